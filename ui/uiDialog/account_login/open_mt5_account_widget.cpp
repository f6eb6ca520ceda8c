/*
 * Shows a fixed-size card with a title bar, one line of text and a button that opens the
 * account-opening page. Clicks arrive in handleMsg, which opens the page if that button was
 * pressed and then asks the owner to close the card; the card does not hide or delete itself. The
 * close button belongs to no layout, so resizeEvent places it over the title bar.
 */
#include "ui/uiDialog/account_login/open_mt5_account_widget.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/external_url.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::ui {

namespace {
// Message code of the close request; the owner must listen for this same value.
constexpr std::uint32_t kCloseRequest = 5000001;
}

// The owner id is kept only to be sent back with the close request, so that the receiver can tell
// which window the card belongs to.
COpenMt5AccountWidget::COpenMt5AccountWidget(int ownerId, QWidget* parent)
    : uicore::CImageWidget(QStringLiteral("norva_bg_popup"), 10, 20, 10, 12, parent),
      m_nOwnerId(ownerId),
      m_pTitle(new uicore::CSimpleTextWidget(QString(), this)),
      m_pClose(new uicore::CPushButton(QStringLiteral("norva_login_close"), 3, CloseId, this)),
      m_pText(new uicore::CSimpleTextWidget(QString(), this)),
      m_pOpen(new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, OpenId, 2, 4, 2, 4, this)),
      m_pLogo(new uicore::CLabel(this))
{
    setFixedSize(360, 200);
    m_pTitle->setFontKey(QStringLiteral("fnt_16"));
    m_pTitle->setColorKey(QStringLiteral("clr_default"));
    m_pClose->setFixedSize(30, 30);
    m_pText->setFontKey(QStringLiteral("fnt_14"));
    m_pText->setColorKey(QStringLiteral("clr_default_gray"));
    m_pText->setFixedSize(130, 16);
    m_pOpen->setFontKey("fnt_12");
    m_pOpen->setTextColorKey("clr_dialog_ok_btn_color");
    m_pOpen->setFixedSize(270, 30);
    m_pLogo->setImageKey(QStringLiteral("logo"));

    auto* header = new uicore::CBaseWidget(this);
    header->setFixedSize(360, 50);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setSpacing(5);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addStretch();
    // Logo and title were created as children of the card; they move into the header because its
    // row lays them out.
    m_pLogo->setParent(header);
    m_pTitle->setParent(header);
    headerRow->addWidget(m_pLogo, 0, Qt::AlignVCenter);
    headerRow->addWidget(m_pTitle, 0, Qt::AlignVCenter);
    // A stretch at either end of the row keeps logo and title together in the middle of the 360
    // wide bar.
    headerRow->addStretch();

    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, this);
    line->setFixedHeight(1);

    auto* body = new QVBoxLayout;
    body->setSpacing(30);
    body->setContentsMargins(0, 39, 0, 36);
    body->addWidget(m_pText, 0, Qt::AlignHCenter);
    body->addWidget(m_pOpen, 0, Qt::AlignHCenter);
    body->addStretch();

    auto* card = new QVBoxLayout(this);
    card->setSpacing(0);
    card->setContentsMargins(0, 0, 0, 0);
    card->addWidget(header);
    card->addWidget(line);
    card->addLayout(body);
    card->addStretch();

    // Laid over the header by resizeEvent.
    m_pClose->raise();
    retranslateUi();
}

void COpenMt5AccountWidget::retranslateUi()
{
    m_pTitle->setText(tr("开通交易账号"));
    m_pText->setText(tr("您暂未开通外汇账户"));
    m_pOpen->setText(tr("立即开通"));
}

// Only command messages from the two buttons have an effect. Everything else is answered with true
// as well, which marks it as handled here.
bool COpenMt5AccountWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t, QString, void*)
{
    if (code != uicore::msg::MsgCommand || (w != CloseId && w != OpenId)) {
        return true;
    }
    if (w == OpenId) {
        // Without a system configuration item no page is opened, yet the close request below still
        // goes out.
        if (const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem()) {
            // A missing or refused address is logged there; the card closes all the same.
            uicore::openExternalUrl(QUrl(QString::fromStdString(system->getSelfOpenAccount())));
        }
    }
    // Sent last, after the address has been read and opened. No member is used after it, so the
    // card needs nothing more from itself once the owner has reacted.
    deliverMsg(kCloseRequest, static_cast<std::uint32_t>(m_nOwnerId), 0, QString(), nullptr);
    return true;
}

void COpenMt5AccountWidget::resizeEvent(QResizeEvent* event)
{
    // Keeps 10 from the right and the top: at width 360 the 30 wide button stands at x 320, and
    // from y 10 to 40 it is centred in the 50 high header.
    m_pClose->move(width() - m_pClose->width() - 10, 10);
    m_pClose->raise();
    uicore::CImageWidget::resizeEvent(event);
}

}  // namespace norva::pylon::ui
