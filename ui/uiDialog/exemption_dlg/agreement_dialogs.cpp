/*
 * Builds two frameless dialogs: one shows HTML handed to it in a locked web view, the other a text
 * file from the config folder. In the first, fields and buttons report through handleMsg: a field
 * message rechecks the OK button, and OK ends the dialog and, while the form is shown, posts the
 * name and address. The form's hidden flag is the mode switch, read by the sizing, the OK check
 * and the sending alike. The second does its loading in the constructor and stops early when the
 * file is unusable, so its widget pointers can stay null.
 */
#include "ui/uiDialog/exemption_dlg/agreement_dialogs.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "bussiness/proxy/proxy_client.h"
#include "common/log/norva_log.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/web_engine_context.h"
#include "core/UiCore/utils/ui_paths.h"
#include "client_msg_def.pb.h"
#include "ui/common/locked_web_page.h"
#include "ui/uiDialog/exemption_dlg/middle_office_post.h"

namespace norva::pylon::ui {

namespace {

// Treated the same as code 79 in handleMsg: either one from a form field rechecks the OK button.
constexpr std::uint32_t kMsgEditingFinished = 80;

// Adds one caption and edit pair to the form. The id comes back as w in handleMsg, so it must
// differ between fields. The row belongs to parent and the widgets to the row, so the caller
// deletes nothing; captionOut is written unconditionally and must not be null.
uicore::CLineEdit* addFieldRow(QHBoxLayout* form, const QString& caption, int id, QWidget* parent,
                               uicore::CSimpleTextWidget** captionOut)
{
    auto* row = new uicore::CBaseWidget(parent);
    row->setFixedHeight(32);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new uicore::CSimpleTextWidget(caption, row);
    text->setColorKey("clr_default_gray");
    text->setFontKey("fnt_14");
    auto* edit = new uicore::CLineEdit(id, "norva_bg_lineedit_input", 14, 16, 14, 16, row);
    edit->setTextColorKey("clr_default_gray");
    edit->setUnitFontKey("fnt_14");
    edit->setFixedSize(280, 30);
    layout->addWidget(text);
    layout->addWidget(edit);
    layout->addStretch(1);
    form->addWidget(row);
    *captionOut = text;
    return edit;
}

}  // namespace

CAgreementHtmlDlg::CAgreementHtmlDlg(QWidget* parent)
    : uicore::CCommonDialog(parent), m_pInfo(std::make_shared<datacenter::CFutureAgreementInfo>())
{
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(700, 520);
    // Kept ahead of the QWebEngineView constructor, so that the web engine is prepared before the
    // first use here.
    uicore::prepareWebEngineContext();
    m_pView = new QWebEngineView(this);
    auto* page = CLockedWebPage::givenContentOnly(m_pView);
    m_pView->setPage(page);
    m_pView->setContextMenuPolicy(Qt::NoContextMenu);

    m_pForm = new uicore::CBaseWidget(this);
    m_pForm->setFixedHeight(40);
    auto* form = new QHBoxLayout(m_pForm);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(20);
    uicore::CSimpleTextWidget* caption = nullptr;
    m_pName = addFieldRow(form, tr("姓名"), IdName, m_pForm, &caption);
    m_pAddress = addFieldRow(form, tr("地址"), IdAddress, m_pForm, &caption);
    form->addStretch(1);

    m_pOk = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, CmdOk, 2, 4, 2, 4, this);
    m_pOk->setFixedSize(80, 30);
    m_pOk->setTextColorKey("clr_dialog_ok_btn_color");
    m_pOk->setFontKey("fnt_14");
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(20);
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 40);
    layout->setSpacing(0);
    layout->addSpacing(65);
    layout->addWidget(m_pView);
    layout->addWidget(m_pForm);
    layout->addSpacing(20);
    layout->addLayout(buttons);

    // The dialog starts view-only. The form is hidden before fitView runs, because the view's
    // height depends on it, and OK is enabled since there is nothing to fill in.
    m_pForm->hide();
    fitView();
    m_pOk->setEnabled(true);
    retranslateUi();
}

CAgreementHtmlDlg::~CAgreementHtmlDlg() = default;

// An empty page is logged but still loaded, so it replaces what was shown before. The empty base
// URL gives relative links in the page nothing to resolve against.
void CAgreementHtmlDlg::SetHtml(const QString& html)
{
    if (html.isEmpty()) {
        NLOG_WARN << "html's content is empty!";
    }
    m_strHtml = html;
    m_pView->setHtml(html, QUrl());
}

// Switches between view-only and form mode. The form may already hold text when it is shown, so OK
// follows the present field contents; hiding the form enables OK whatever the fields contain.
void CAgreementHtmlDlg::setFormVisible(bool visible)
{
    m_pForm->setVisible(visible);
    fitView();
    if (visible) {
        updateOk();
    } else {
        m_pOk->setEnabled(true);
    }
}

// Asks isHidden, not isVisible: a child of a dialog that is not on screen counts as not visible
// even if it was never hidden itself. This way the mode is right before the dialog is shown and
// still right after done has closed it.
bool CAgreementHtmlDlg::isFormVisible() const
{
    return !m_pForm->isHidden();
}

void CAgreementHtmlDlg::fitView()
{
    // Spacing, button and bottom margin take 65 + 20 + 30 + 40 = 155 px, and the form another 40.
    // At a height of 520 the view gets 360 px without the form and 305 with it. A change to the
    // layout's heights needs a change here.
    m_pView->setFixedSize(width() - 30, height() - (isFormVisible() ? 215 : 160));
}

void CAgreementHtmlDlg::updateOk()
{
    // Trimmed: a field of spaces is no name.
    m_pOk->setEnabled(!m_pName->text().trimmed().isEmpty() && !m_pAddress->text().trimmed().isEmpty());
}

void CAgreementHtmlDlg::resizeEvent(QResizeEvent* event)
{
    // The view has a fixed size, so the layout cannot stretch it and it must be refitted on each
    // resize.
    fitView();
    uicore::CCommonDialog::resizeEvent(event);
}

void CAgreementHtmlDlg::retranslateUi()
{
    setTitle(tr("期货市场数据订阅协议"));
    m_pOk->setText(tr("确定"));
}

bool CAgreementHtmlDlg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    // Messages from the two fields end here even while the form is hidden; then OK is left alone,
    // because view-only mode keeps it enabled.
    if (code == kMsgEditingFinished || code == 79) {
        if (w == IdName || w == IdAddress) {
            if (isFormVisible()) {
                updateOk();
            }
            return true;
        }
    }
    if (code == uicore::msg::MsgCommand) {
        if (w == CmdOk) {
            // The button's enabled state doubles as the validity check: a CmdOk that arrives while
            // a field is blank is swallowed and the dialog stays open.
            if (isFormVisible() && !m_pOk->isEnabled()) {
                return true;
            }
            // QDialog::done hides the dialog and sets its result without destroying the children,
            // so the fields can still be read below.
            done(1);
            if (isFormVisible()) {
                m_pInfo->set_name(m_pName->text().trimmed().toStdString());
                m_pInfo->set_address(m_pAddress->text().trimmed().toStdString());
                // The posted call holds its own copy, so it depends neither on the dialog's
                // lifetime nor on later changes to m_pInfo.
                auto record = std::make_shared<datacenter::CFutureAgreementInfo>(*m_pInfo);
                postToMiddleOffice("FuturesAgreement",
                                   [record](proxy::CProxyClient& facade) { facade.FuturesAgreement(record); });
            }
        } else if (w == CmdClose) {
            done(0);
        }
        // Commands with other ids are consumed here too; the base class sees none of them.
        return true;
    }
    return uicore::CCommonDialog::handleMsg(code, w, l, text, data);
}

QString CQuoteDisclaimerDlg::disclaimerFile(int language)
{
    // English has no file of its own: the simplified text keeps the dialog readable.
    return QDir(uicore::configPath()).filePath(language == 1 ? QStringLiteral("quote_disclaimer_hk.txt")
                                                             : QStringLiteral("quote_disclaimer_cn.txt"));
}

CQuoteDisclaimerDlg::CQuoteDisclaimerDlg(QWidget* parent) : uicore::CCommonDialog(parent)
{
    setFixedSize(700, 520);
    setWindowFlags(Qt::FramelessWindowHint);
    setTitle(tr("使用实时行情免责声明"));
    // The language is read once, here. retranslateUi later changes the title, heading and button
    // but does not reload the file.
    const int language = cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
    QFile file(disclaimerFile(language));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        NLOG_ERR << "quote disclaimer: cannot open " << file.fileName().toStdString();
        return;
    }
    // A file of exactly 1048576 bytes still passes. The read below has the same cap, so a file
    // that grows after this check cannot bring in more.
    if (file.size() > kMaxFileBytes) {
        NLOG_ERR << "quote disclaimer: " << file.fileName().toStdString() << " is over " << kMaxFileBytes << " bytes";
        return;
    }
    const QString text = QString::fromUtf8(file.read(kMaxFileBytes));
    m_pHeading = new uicore::CSimpleTextWidget(tr("使用实时行情免责声明"), this);
    m_pHeading->setFixedHeight(20);
    m_pHeading->setFontKey("fnt_14");
    auto* scroll = new QScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(335);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background-color:transparent;}"
                                         "QScrollBar::handle:horizontal{background-color:rgb(48, 59, 73);min-width:25px;}"
                                         "QScrollBar::handle:horizontal:hover{background-color:rgb(67, 78, 92);}"));
    scroll->viewport()->setStyleSheet(QStringLiteral("background-color:transparent;"));
    // Created without a parent because QScrollArea::setWidget takes ownership of it.
    m_pContent = new uicore::CSimpleTextWidget(text, nullptr);
    m_pContent->setFontKey("fnt_14");
    m_pContent->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
    // The content is 400 px high in a scroll area of 335, so 65 px of it are reached by scrolling.
    m_pContent->setFixedSize(655, 400);
    scroll->setWidget(m_pContent);
    m_pOk = new uicore::CPushButton(QStringLiteral("img_btn_medium_normal"), 4, CmdOk, 2, 4, 2, 4, this);
    m_pOk->setFixedSize(80, 30);
    m_pOk->setTextColorKey("clr_dialog_ok_btn_color");
    m_pOk->setFontKey("fnt_14");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 61, 1, 0);
    layout->addWidget(m_pHeading, 0, Qt::AlignHCenter);
    layout->addSpacing(15);
    layout->addWidget(scroll);
    layout->addSpacing(15);
    layout->addWidget(m_pOk, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    retranslateUi();
}

void CQuoteDisclaimerDlg::retranslateUi()
{
    setTitle(tr("使用实时行情免责声明"));
    // Both pointers are null when the constructor returned early, and only the title is set then.
    if (m_pHeading != nullptr) {
        m_pHeading->setText(tr("使用实时行情免责声明"));
    }
    if (m_pOk != nullptr) {
        m_pOk->setText(tr("确定"));
    }
}

}  // namespace norva::pylon::ui
