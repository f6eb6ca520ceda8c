/*
 * Builds a dock panel whose login form lies on an overlay of the background image, and passes
 * messages and settings changes on to that form or to listeners. The constructor creates
 * background, overlay and form in that order, as each is made inside the one before it, and shows
 * the overlay last. Later resizes and language changes reach the overlay and the form through the
 * two pointers kept there.
 */
#include "ui/uiPannel/trade/mt5/mt5_mask_panel.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"

namespace norva::pylon::ui {

namespace {

constexpr int kPanelFlags = 512;
constexpr int kLoginFormId = 999;
constexpr int kForexKind = 2;
constexpr std::uint32_t kMsgTypeChange = 5000011;
constexpr int kSettingLanguage = 5000005;

}  // namespace

CMaskPanel::CMaskPanel(int instanceNumber, QWidget* parent, CTradeLoginServices services)
    : ITradeDockableWidget(false, QStringLiteral("mt5Mask"), instanceNumber, kPanelFlags, parent)
{
    setObjectName(QStringLiteral("CMaskPanel"));
    m_pBackground = new uicore::CImageWidget(QStringLiteral("panel_raduis_bg"), 18, 20, 18, 20, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_pBackground);
    uicore::CMaskingWidget* mask =
        m_pBackground->createHelpOverlay(0, QStringLiteral("panel_raduis_bg_mask"), 18, 20, 18, 20, 0, QString());
    m_pLoginForm = new CTradeAccountLoginWidget(kLoginFormId, kForexKind, mask, std::move(services));
    auto* layout = new QVBoxLayout(mask);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the form to the overlay's layout makes the overlay its Qt parent, so the form is
    // deleted with it.
    layout->addWidget(m_pLoginForm, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    m_pBackground->showHelpOverlay();
}

CMaskPanel::~CMaskPanel() = default;

bool CMaskPanel::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == kMsgTypeChange) {
        // The signal does not consume the message: the base class still gets it and gives the
        // return value. A message 5000011 with l = 2 emits sigTypeChange(2) first.
        emit sigTypeChange(static_cast<int>(l));
    }
    return ITradeDockableWidget::handleMsg(code, w, l, text, data);
}

void CMaskPanel::retranslateUi()
{
    ITradeDockableWidget::retranslateUi();
    if (m_pLoginForm != nullptr) {
        m_pLoginForm->retranslateUi();
    }
}

void CMaskPanel::slotSettingDataChanged(int type, int value)
{
    Q_UNUSED(value);
    if (type == kSettingLanguage) {
        retranslateUi();
    }
}

void CMaskPanel::slotInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr)
{
    Q_UNUSED(dataPtr);
}

void CMaskPanel::resizeEvent(QResizeEvent* event)
{
    ITradeDockableWidget::resizeEvent(event);
    // The overlay was sized once: it follows the background.
    if (m_pBackground != nullptr && m_pBackground->helpOverlay() != nullptr) {
        // The outer layout has no margins, so the background fills the panel and the panel's new
        // size fits the overlay too. A margin added there would make the overlay too large.
        m_pBackground->helpOverlay()->setFixedSize(event->size());
    }
}

}  // namespace norva::pylon::ui
