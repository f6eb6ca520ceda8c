/*
 * Lets a business user pick one company from the list held by the auth client and hands its uuid
 * on in a message. The constructor builds the widgets, fills the list and only then places it in
 * the scroll area. Buttons and uuids live in two lists with matching indexes, and an exclusive
 * button group holds the selection. setMode() decides the wording and whether the choice is
 * delivered for a login or a reset. Every way out handled here ends through finish() with result
 * 0, so the delivered message, not the result, tells a confirmation from a close.
 */
#include "ui/uiDialog/login_new/business_user_widget.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/proxy/proxy_client.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/login_new/login_ids.h"

namespace norva::pylon::ui {

namespace {

// Widest company name in pixels before it is cut with an ellipsis; the buttons themselves are 240
// wide.
constexpr int kNameWidth = 180;

}  // namespace

CBusinessUserWidget::CBusinessUserWidget(QWidget* parent, bussiness::CBussinessCenter* center)
    : uicore::CCustomDialog(4, 38, "img_float_widget_bg_filter", 10, 20, 10, 12, parent),
      m_pCenter(center != nullptr ? center : bussiness::CBussinessCenter::getInstance())
{
    // The order matters: fillCompanies() adds to the list widget and the button group that
    // buildUi() creates.
    buildUi();
    fillCompanies();
    m_pScroll->setWidget(m_pList);
    // The scroll area does not resize its widget, so the list must take its full size once the
    // buttons are in. Three buttons need 3 * 34 + 2 * 5 = 112 and fit the 138 of the area; four
    // need 151 and scroll.
    m_pList->adjustSize();
    if (m_pCenter != nullptr) {
        if (auto facade = m_pCenter->getProxyClient()) {
            // With this dialog as the receiver, Qt drops the connection when the dialog is
            // destroyed. Without a proxy client it simply does not follow the login status.
            connect(facade.get(), &proxy::CProxyClient::sigLoginStatus, this,
                    &CBusinessUserWidget::slotShowLoginStatus);
        }
    }
}

void CBusinessUserWidget::buildUi()
{
    using uicore::CWidgetList;
    setBgImageKey("icon_perorbus_mainbk");
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | windowFlags());
    setFixedSize(775, 500);
    setDragAnywhere(false);

    auto* root = new CWidgetList(CWidgetList::Vertical, this);
    root->setMargins(238, 113, 0, 0);
    root->setSpacing(0);
    setContentWidget(root, true);
    auto* card = new CWidgetList(CWidgetList::Vertical, "img_wihte_bg", 4, 8, 4, 8, root);
    card->setFixedSize(300, 275);
    card->setMargins(0, 0, 0, 0);
    card->setSpacing(5);
    root->addWidget(card, 0);

    auto* closeRow = new CWidgetList(CWidgetList::Horizontal, card);
    closeRow->setFixedHeight(25);
    closeRow->setMargins(0, 0, 0, 0);
    closeRow->setSpacing(0);
    m_pClose = new uicore::CPushButton(QStringLiteral("norva_login_close_new"), 3, login::IdClose, closeRow);
    m_pClose->setObjectName(QStringLiteral("loginMaxButton"));
    m_pClose->setRaiseOnHover(true);
    m_pClose->setFocusPolicy(Qt::NoFocus);
    m_pClose->setFixedSize(25, 25);
    closeRow->addStretch(1);
    closeRow->addWidget(m_pClose, 1);

    m_pTitle = new uicore::CLabel(card);
    m_pTitle->setFontKey("fnt_16_bold");
    m_pTitle->setClickable(false);
    m_pTitle->setAlignment(Qt::AlignCenter);
    m_pTitle->setFixedSize(250, 30);

    m_pScroll = new QScrollArea(card);
    m_pScroll->setFixedSize(250, 138);
    m_pScroll->setWidgetResizable(false);
    m_pScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    m_pScroll->setStyleSheet(QStringLiteral(
        "QScrollArea{background:transparent;}QScrollArea > QWidget > QWidget{background:transparent;}"
        "QScrollBar:vertical{width:6px;background:#FFFFFF;padding-top:4px;padding-bottom:4px;border:none;}"
        "QScrollBar::handle:vertical{background:#E2E2E2;border-radius:2px;min-height:20px;}"
        "QScrollBar::handle:vertical:hover{background:#E2E2E2;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}"));
    // Has no parent yet; setWidget() in the constructor hands it to the scroll area, which then
    // owns it.
    m_pList = new QWidget;
    auto* layout = new QVBoxLayout(m_pList);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    m_pGroup = new QButtonGroup(this);
    m_pGroup->setExclusive(true);
    // The buttons sit in the scroll area's viewport, where the message chain ends: their group
    // tells which one is on.
    connect(m_pGroup, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), this, [this] {
        // A change of selection toggles two buttons, so the look of each is set again from its
        // checked flag.
        for (uicore::CPushButton* button : m_buttons) {
            button->setState(button->isChecked() ? uicore::CPushButton::StateChecked : uicore::CPushButton::StateNormal);
        }
    });

    m_pConfirm = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, login::IdLogin, 2, 4, 2, 4, card);
    m_pConfirm->setFixedSize(250, 36);
    m_pConfirm->setTextColorKey("clr_dialog_ok_btn_color");
    m_pConfirm->setFontKey("fnt_12");

    card->addWidget(closeRow, 3);
    card->addWidget(m_pTitle, 1);
    card->addWidget(m_pScroll, 1);
    card->addWidget(m_pConfirm, 1);
    // Comes last because it writes to the title and the confirm button.
    retranslateUi();
}

void CBusinessUserWidget::fillCompanies()
{
    const auto auth = m_pCenter != nullptr ? m_pCenter->getAuthClient() : nullptr;
    // Without an auth client the list stays empty, and confirming would then deliver an empty id.
    if (!auth) {
        return;
    }
    for (const auto& company : auth->getCompanyList()) {
        if (company) {
            addCompanyButton(QString::fromStdString(company->name), QString::fromStdString(company->uuid));
        }
    }
    if (!m_buttons.isEmpty()) {
        // With one button on from the start, the exclusive group does not let a click switch it
        // off, so a filled list always has a selection.
        m_buttons.first()->setChecked(true);
        m_buttons.first()->setState(uicore::CPushButton::StateChecked);
    }
}

void CBusinessUserWidget::addCompanyButton(const QString& name, const QString& uuid)
{
    auto* button = new uicore::CPushButton(QStringLiteral("icon_perorbus_bk"), 4, login::IdCompany, 2, 4, 2, 4, m_pList);
    button->setCheckable(true);
    button->setFixedSize(240, 34);
    button->setFontKey("fnt_12");
    button->setTextColorKeys("clr_lineedit_border", "clr_ratio_buy", "clr_ratio_buy", "clr_lineedit_border");
    button->setTextMargins(5, 10, 50, 10);
    // Must be the font the button uses, or the cut would not match the text as drawn.
    const QFontMetrics metrics(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_12")));
    const QString shown = metrics.elidedText(name, Qt::ElideRight, kNameWidth);
    button->setText(shown);
    // Plain text; shown only when the name had to be cut.
    button->setToolTipText(name);
    button->setShowToolTip(shown != name);
    m_pGroup->addButton(button);
    m_pList->layout()->addWidget(button);
    m_buttons.append(button);
    // Appended together with the button, so that index i means the same company in both lists;
    // selectedCompanyId() depends on it.
    m_uuids.append(uuid);
}

// Zero stands for login, any other value for reset. Each call, even with 0, also switches the
// title to "企业账户列表", and nothing here switches it back.
void CBusinessUserWidget::setMode(int mode)
{
    m_nMode = mode;
    m_bTitled = true;
    retranslateUi();
}

QString CBusinessUserWidget::selectedCompanyId() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isChecked()) {
            return m_uuids.value(i);
        }
    }
    // Reached only when no button is checked, as with an empty list.
    return QString();
}

QString CBusinessUserWidget::title() const
{
    return m_pTitle->text();
}

void CBusinessUserWidget::retranslateUi()
{
    m_pTitle->setText(m_bTitled ? tr("企业账户列表") : tr("企业用户登录"));
    m_pConfirm->setText(m_nMode != 0 ? tr("确定修改") : tr("确定登录"));
}

void CBusinessUserWidget::finish()
{
    done(0);
}

bool CBusinessUserWidget::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand) {
        if (w == login::IdLogin) {
            const std::uint32_t kind = m_nMode != 0 ? login::CompanyForReset : login::CompanyForLogin;
            // Mode and selection are read before the dialog closes, and the message goes out
            // afterwards, so its receiver finds this dialog already finished.
            const QString id = selectedCompanyId();
            finish();
            deliverMsg(uicore::msg::MsgCommand, login::IdLogin, kind, id, nullptr);
            return true;
        }
        if (w == login::IdClose) {
            finish();
            return true;
        }
    }
    return uicore::CCustomDialog::handleMsg(code, w, l, text, data);
}

void CBusinessUserWidget::slotShowLoginStatus(proxy::EProxyConnectionStatus eStatus, QString sDescription)
{
    Q_UNUSED(sDescription);
    // Status 15 is the only one that closes the dialog; on any other it stays open and shows
    // nothing of the change.
    if (static_cast<int>(eStatus) == 15) {
        finish();
    }
}

}  // namespace norva::pylon::ui
