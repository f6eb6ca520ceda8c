/*
 * Lays out the QR login page, shows the code and its two overlays as callers direct, and keeps the
 * auto-login choice and the QR user in the saved-user list. The overlays are children of the code
 * label and are switched on and off separately from the code itself. Box and list are kept in step
 * from both sides: showEvent reads the list into the box, while handleMsg and setAutoLogin write
 * the choice back. slotQRCodeSuccess needs the login token to be in the data center already;
 * without one it saves nothing.
 */
#include "ui/uiDialog/login_new/qrcode_login_widget.h"

#include "bussiness/bussiness_center.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/check_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "common/log/norva_log.h"
#include "ui/uiComponent/qrcode/qrcode_pixmap.h"
#include "ui/uiDialog/login_new/login_ids.h"

namespace norva::pylon::ui {

namespace {

// The id the check box is created with and handleMsg compares against; the two uses must stay the
// same.
constexpr std::uint32_t kAutoLoginId = 1;
constexpr std::uint32_t kMessageId = 111;
constexpr int kQuietMargin = 12;  // about two modules of a version-2 code

// Builds a hidden label the size of the code. As a child of the code label it moves with it, and
// its 30% white background lets the code show through. The caller decides when it appears.
uicore::CLabel* makeOverlay(int id, const QString& imageKey, QWidget* area)
{
    auto* overlay = new uicore::CLabel(id, area);
    overlay->setImageKey(imageKey);
    overlay->setFixedSize(CQRCodeLoginWidget::kCodeSize, CQRCodeLoginWidget::kCodeSize);
    overlay->move(0, 0);
    overlay->setStyleSheet(QStringLiteral("QLabel{background-color: rgba(255, 255, 255, 30%);}"));
    overlay->hide();
    return overlay;
}

}  // namespace

// Widgets are created first and added to the column at the end, in display order. retranslateUi
// comes last because it writes to the prompt and the check box and remeasures the lists they sit
// in.
CQRCodeLoginWidget::CQRCodeLoginWidget(int pageKind, QWidget* parent, bussiness::CBussinessCenter* center)
    : CLoginPageBase(pageKind, kMessageId, "fnt_14", parent),
      m_pCenter(center != nullptr ? center : bussiness::CBussinessCenter::getInstance())
{
    using uicore::CWidgetList;
    auto* column = makeColumn(360, 30, 0, 15, 15);

    m_pPrompt = new uicore::CLabel(column);
    m_pPrompt->setTextFormat(Qt::RichText);
    m_pPrompt->setAlignment(Qt::AlignCenter);
    m_pPrompt->setColorKey("clr_default_black");
    m_pPrompt->setFontKey("fnt_14");

    // The code has no quiet zone of its own: a white margin around the area gives a phone the light
    // border it needs on a dark skin too.
    auto* margin = new uicore::CBaseWidget(column);
    // 144 + 2 * 12 = 168 px square, so the code label, moved 12 px in, has the same white border
    // on all four sides.
    margin->setFixedSize(kCodeSize + 2 * kQuietMargin, kCodeSize + 2 * kQuietMargin);
    // Qt paints a plain child widget's palette background only with auto-fill on; without it the
    // white set below would not show.
    margin->setAutoFillBackground(true);
    QPalette white = margin->palette();
    white.setColor(QPalette::Window, Qt::white);
    margin->setPalette(white);
    m_pCode = new uicore::CLabel(margin);
    m_pCode->setObjectName(QStringLiteral("qr_code"));
    m_pCode->move(kQuietMargin, kQuietMargin);
    m_pCode->setFixedSize(kCodeSize, kCodeSize);
    m_pCode->setMargin(0);
    m_pCode->setAlignment(Qt::AlignCenter);
    m_pCode->setStyleSheet(QStringLiteral("QLabel{border-width: 1px;border-style: solid;border-color: rgba(230, 233, "
                                          "240, 1);background-color: rgba(255, 255, 255, 30%);}"));
    m_pRefresh = makeOverlay(login::IdQrRefresh, QStringLiteral("refrsh_qrcode"), m_pCode);
    m_pRefresh->setClickable(true);
    // Created after the refresh overlay, so it is stacked above it if both are shown. Unlike that
    // one it has no command id of its own and is not made clickable here.
    m_pScanSuccess = makeOverlay(-1, QStringLiteral("scan_success"), m_pCode);
    m_pScanSuccess->setObjectName(QStringLiteral("qr_scan_success"));

    auto* choices = new CWidgetList(CWidgetList::Horizontal, column);
    choices->setFixedSize(290, 20);
    choices->setMargins(80, 0, 0, 0);
    choices->setSpacing(0);
    m_pAutoLogin = new uicore::CCheckBox(kAutoLoginId, QString(), choices);
    m_pAutoLogin->setMinimumSize(80, 20);
    m_pAutoLogin->setFocusPolicy(Qt::NoFocus);
    m_pAutoLogin->setFont(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    choices->addWidget(m_pAutoLogin, 1);
    choices->addStretch(1);

    column->addWidget(m_pPrompt, 3);
    column->addSpacing(5);
    column->addWidget(margin, 1);
    column->addWidget(choices, 0);
    column->addWidget(messageLine(), 1);
    retranslateUi();
}

// Renders the text at the label's own size and keeps the pixmap for qrPixmap(). The overlays stay
// as they are, so a caller that replaces an expired code hides the refresh overlay itself.
void CQRCodeLoginWidget::setQRCode(const QString& text)
{
    m_pixmap = qrCodePixmap(text, kCodeSize);
    m_pCode->setPixmap(m_pixmap);
}

void CQRCodeLoginWidget::setRefreshVisible(bool visible)
{
    m_pRefresh->setVisible(visible);
}

void CQRCodeLoginWidget::setScanSuccessVisible(bool visible)
{
    m_pScanSuccess->setVisible(visible);
}

// Asks for the overlay's own hidden flag. isVisible() would also be false while the page or the
// dialog around it is not on screen.
bool CQRCodeLoginWidget::isRefreshVisible() const
{
    return !m_pRefresh->isHidden();
}

bool CQRCodeLoginWidget::isScanSuccessVisible() const
{
    return !m_pScanSuccess->isHidden();
}

// Stores the choice explicitly instead of relying on the click message that handleMsg waits for.
void CQRCodeLoginWidget::setAutoLogin(bool on)
{
    m_pAutoLogin->setChecked(on);
    savedUsers()->setAutoLogin(m_pAutoLogin->isChecked());
}

void CQRCodeLoginWidget::slotQRCodeSuccess()
{
    // Each step may yield null and passes it on, so one check of the token covers a missing
    // center, data center, user or token.
    const auto data = m_pCenter != nullptr ? m_pCenter->getDataCenter() : nullptr;
    const auto user = data ? data->getUserData("") : nullptr;
    const auto token = user ? user->getLoginToken() : nullptr;
    if (!token) {
        NLOG_ERR << "QR login done without a login record: no saved user";
        return;
    }
    cfg::CSavedUser saved;
    saved.type = QStringLiteral("3");
    saved.namePre = QStringLiteral("QRcode");
    saved.name = QString::fromStdString(token->user_name());
    // A QR login has one identifier here: the token's user name serves both as the displayed name
    // and as the QR user id.
    saved.qrcodeUserID = saved.name;
    // The saved-user list keeps the token in the desktop keyring alone.
    saved.qrcodeRefreshToken = QString::fromStdString(token->refresh_token());
    // Taken from the box as it stands now, as text: "1" when checked, "0" when not.
    saved.autologin = m_pAutoLogin->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    savedUsers()->AddUser(saved);
}

void CQRCodeLoginWidget::retranslateUi()
{
    // Leading of its own (a Chinese font's lines otherwise touch) and a height that holds both lines.
    const QString prompt = tr("打开Norva Pylon手机APP\n扫一扫登录").toHtmlEscaped().replace(QLatin1Char('\n'), "<br>");
    m_pPrompt->setText(QStringLiteral("<div style=\"line-height:140%;\">%1</div>").arg(prompt));
    // The size hint depends on the text, so the height is taken after setText, and the column is
    // told to remeasure after that.
    m_pPrompt->setFixedHeight(m_pPrompt->sizeHint().height());
    if (auto* column = qobject_cast<uicore::CWidgetList*>(m_pPrompt->parentWidget())) {
        column->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
    }
    m_pAutoLogin->setText(tr("自动登录"));
    // The box fits its caption ("Log in automatically" is longer than its 80 px), its row anew.
    m_pAutoLogin->adjustSize();
    if (auto* row = qobject_cast<uicore::CWidgetList*>(m_pAutoLogin->parentWidget())) {
        row->handleMsg(uicore::msg::MsgRemeasure, 0, 0, QString(), nullptr);
    }
}

// Saves a click on the box at once, l being non-zero for checked. The message still goes on to the
// base class, as do all others.
bool CQRCodeLoginWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCheckClicked && w == kAutoLoginId) {
        savedUsers()->setAutoLogin(l != 0);
    }
    return CLoginPageBase::handleMsg(code, w, l, text, data);
}

void CQRCodeLoginWidget::showEvent(QShowEvent* event)
{
    // Reloaded on each show, since the saved choice may have changed while the page was hidden.
    m_pAutoLogin->setChecked(savedUsers()->isAutoLogin());
    CLoginPageBase::showEvent(event);
}

}  // namespace norva::pylon::ui
