/*
 * Builds a page of three feature cards above an account-opening button and answers that button's
 * click. The card texts come from one table, which createUI reads to build the labels and
 * retranslateUi reads again to refill them, matched by position. The click arrives in handleMsg,
 * where the account type decides between the configured web page and the QR code dialog that
 * createUI prepared. retranslateUi and handleMsg check for what createUI makes, so they can run
 * before it.
 */
#include "ui/uiPannel/trade/panel_no_acc.h"

#include <QCoreApplication>
#include <QUrl>

#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/exemption_dlg/qrcode_dialog.h"

namespace norva::pylon::ui {

namespace {

// One card: two texts already translated, and the image's resource name, which is the same in
// every language.
struct FeatureCard
{
    QString title;
    QString text;
    const char* image;
};

// The card table, in the interface language of the moment.
QVector<FeatureCard> featureCards()
{
    // The context is spelled out because a free function has no tr() of the class; it must stay
    // the full class name to share the class's translations. A card's position here is its key in
    // m_cards, so both readers need the same order.
    return {
        {QCoreApplication::translate("norva::pylon::ui::CPanelNoAcc", "环球交易"),
         QCoreApplication::translate("norva::pylon::ui::CPanelNoAcc", "一个诺瓦账号即可进行港股,美股,期货交易"), "norva_trading_ico_hqjy"},
        {QCoreApplication::translate("norva::pylon::ui::CPanelNoAcc", "灵活操作"),
         QCoreApplication::translate("norva::pylon::ui::CPanelNoAcc", "出入金,内部转账均可一键在线操作"), "norva_trading_ico_lhcz"},
        {QCoreApplication::translate("norva::pylon::ui::CPanelNoAcc", "安全可靠"),
         QCoreApplication::translate("norva::pylon::ui::CPanelNoAcc", "香港证监会监管,投资者赔偿资金保障"), "norva_trading_ico_aqkk"},
    };
}

}  // namespace

CPanelNoAcc::CPanelNoAcc(QWidget* parent) : CBaseWidget(QStringLiteral("xub_no_acc_panel"), false, parent) {}

void CPanelNoAcc::createUI()
{
    // Made once and left hidden until the button asks for it. The panel is its parent, so Qt
    // deletes it with the panel.
    m_pQrCode = new CQRCodeDialog(this);
    m_pQrCode->setDragAnywhere(true);
    m_pQrCode->setFixedSize(350, 410);

    auto* outer = new uicore::CWidgetList(uicore::CWidgetList::Vertical, "norva_trading_bg", 2, 5, 2, 5, this);
    outer->setObjectName(QStringLiteral("no_acc_outer"));
    // The stretches 1, 3 and 1 centre the content: of 500 pixels of free height, about 300 go to
    // the middle and 100 to each side.
    outer->addStretch(1);
    auto* middle = new uicore::CWidgetList(uicore::CWidgetList::Vertical, outer);
    auto* cards = new uicore::CWidgetList(uicore::CWidgetList::Horizontal, middle);
    cards->setSpacing(0);
    cards->setMargins(0, 0, 0, 0);
    const QVector<FeatureCard> table = featureCards();
    for (int i = 0; i < table.size(); ++i) {
        auto* card = new uicore::CWidgetList(uicore::CWidgetList::Vertical, cards);
        card->setSpacing(10);
        auto* image = new uicore::CImageWidget(QString::fromLatin1(table[i].image), card);
        image->setFixedSize(48, 48);
        card->addWidget(image, 1);
        auto* title = new uicore::CSimpleTextWidget(table[i].title, card);
        title->setObjectName(QStringLiteral("no_acc_title_%1").arg(i));
        title->setColorKey(QStringLiteral("clr_default_white"));
        title->setFontKey(QStringLiteral("fnt_14"));
        auto* text = new uicore::CSimpleTextWidget(table[i].text, card);
        text->setObjectName(QStringLiteral("no_acc_text_%1").arg(i));
        text->setColorKey(QStringLiteral("clr_default_white"));
        text->setFontKey(QStringLiteral("fnt_12"));
        card->addStretchWidget(title, 1, 1);
        card->addStretchWidget(text, 1, 1);
        cards->addStretchWidget(card, 1);
        // Title first, text second: retranslateUi addresses the two labels by that order.
        m_cards.insert(i, {title, text});
    }
    middle->addStretchWidget(cards, 1);

    // kOpenAccountId is what handleMsg later finds in w when this button is clicked.
    m_pOpenAccount = new uicore::CPushButton(QStringLiteral("norva_raduis_btn"), 3, kOpenAccountId, 14, 16, 14, 16, middle);
    m_pOpenAccount->setObjectName(QStringLiteral("no_acc_open_account"));
    m_pOpenAccount->setText(tr("立即开户"));
    m_pOpenAccount->setFixedSize(130, 30);
    m_pOpenAccount->setTextColorKey("clr_default_white");
    m_pOpenAccount->setFontKey("fnt_14");
    middle->addWidget(m_pOpenAccount, 1);

    outer->addStretchWidget(middle, 3);
    outer->addStretch(1);
    setContentWidget(outer);

    const cfg::CUserConfigureItem* user = cfg::CConfigureMgr::getInstance()->getUserItem();
    // Users with a non-zero company do not get the button; without a user item it stays. This is
    // read only once, while the page is built. The button is hidden, not left out, so
    // retranslateUi can still set its text.
    if (user != nullptr && user->getCompany() != 0) {
        m_pOpenAccount->hide();
    }
}

void CPanelNoAcc::retranslateUi()
{
    // The table is built anew because its strings were translated when it was last made and do not
    // follow a change of language.
    const QVector<FeatureCard> table = featureCards();
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        // Skips an entry without a matching card or without both labels, so the fixed accesses
        // below stay in range.
        if (it.key() < table.size() && it.value().size() == 2) {
            it.value().at(0)->setText(table[it.key()].title, 100000);
            it.value().at(1)->setText(table[it.key()].text, 100000);
        }
    }
    if (m_pOpenAccount != nullptr) {
        m_pOpenAccount->setText(tr("立即开户"));
    }
    if (m_pQrCode != nullptr) {
        // The dialog has texts of its own, which it renews itself.
        m_pQrCode->retranslateUi();
    }
}

bool CPanelNoAcc::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == 5 && w == kOpenAccountId) {
        // Account type 3 opens the configured address in the browser; any other type shows the QR
        // code. Without a system configuration, type 3 opens nothing and does not fall back to the
        // dialog.
        if (m_nAccountType == 3) {
            if (const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem()) {
                uicore::openExternalUrl(QUrl(QString::fromStdString(system->getSelfOpenAccount())));
            }
        } else if (m_pQrCode != nullptr) {
            // Qt applies modality when a window is shown, so it is set before show(). show() does
            // not wait for the dialog to close, so the handler goes straight on.
            m_pQrCode->setModal(true);
            m_pQrCode->show();
        }
    }
    // The click is not consumed: the base class gets this message too, like every other.
    return CBaseWidget::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
