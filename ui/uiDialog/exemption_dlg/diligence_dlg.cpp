/*
 * Asks a yes/no question and posts the answer as a fixed word. Both buttons arrive in handleMsg as
 * commands, which first end the dialog with its result and then call answer, where a copy of the
 * record goes to the middle office. Other messages go to the base class and post nothing.
 */
#include "ui/uiDialog/exemption_dlg/diligence_dlg.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "bussiness/proxy/proxy_client.h"
#include "client_msg_def.pb.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiDialog/exemption_dlg/middle_office_post.h"

namespace norva::pylon::ui {

CDiligenceDlg::CDiligenceDlg(QWidget* parent)
    : uicore::CCommonDialog(parent), m_pInfo(std::make_shared<datacenter::CDueDiligenceInfo>())
{
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(420, 310);
    m_pText = new uicore::CSimpleTextWidget(QString(), this);
    // The text is several sentences in a fixed-size box, so it needs word wrap; the explicit line
    // breaks only separate its parts.
    m_pText->setTextFlags(Qt::AlignLeft | Qt::TextWordWrap);
    m_pText->setColorKey("clr_default_gray");
    m_pText->setFontKey("fnt_14");
    m_pText->setContentsMargins(0, 0, 0, 0);
    m_pText->setFixedSize(380, 150);
    m_pYes = new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, CmdOk, 2, 4, 2, 4, this);
    m_pYes->setFixedSize(80, 30);
    m_pYes->setTextColorKey("clr_dialog_ok_btn_color");
    m_pYes->setFontKey("fnt_14");
    m_pNo = new uicore::CPushButton(QStringLiteral("bg_button_gray"), 3, CmdCancel, 2, 4, 2, 4, this);
    m_pNo->setFixedSize(80, 30);
    m_pNo->setTextColorKey("clr_dialog_cancel_btn_color");
    m_pNo->setFontKey("fnt_14");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    row->addStretch(1);
    row->addWidget(m_pYes);
    row->addWidget(m_pNo);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 40);
    layout->setSpacing(0);
    layout->addSpacing(65);
    layout->addWidget(m_pText);
    layout->addSpacing(20);
    layout->addLayout(row);
    retranslateUi();
}

CDiligenceDlg::~CDiligenceDlg() = default;

void CDiligenceDlg::retranslateUi()
{
    setTitle(tr("客户尽职审查"));
    m_pText->setText(tr("根据香港证监会《打击洗钱及恐怖分子资金筹集指引》，持牌法团需定期为客户进行[客户尽职审查]。\n"
                        "阁下的交易账户已有一段时间没有任何活动，如阁下仍然想维持其交易账户，请尽快确认阁下最新的个人资料，"
                        "否则阁下的交易账户将会被冻结。\n阁下的个人资料与开户申请时所提交的数据是否相同？"));
    m_pYes->setText(tr("是"));
    m_pNo->setText(tr("否"));
}

void CDiligenceDlg::resizeEvent(QResizeEvent* event)
{
    // The text box has a fixed size that the layout cannot change. At 420 by 310 it becomes 390 by
    // 150, which leaves room for the 65 px on top, the buttons and the bottom margin.
    m_pText->setFixedSize(width() - 30, height() - 160);
    uicore::CCommonDialog::resizeEvent(event);
}

// fileDiff is the word the middle office receives. The posted call keeps its own copy of the
// record, so it can run after this dialog is gone.
void CDiligenceDlg::answer(const char* fileDiff)
{
    m_pInfo->set_filediff(fileDiff);
    auto record = std::make_shared<datacenter::CDueDiligenceInfo>(*m_pInfo);
    postToMiddleOffice("DueDiligence", [record](proxy::CProxyClient& facade) { facade.DueDiligence(record); });
}

bool CDiligenceDlg::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == uicore::msg::MsgCommand && w == CmdOk) {
        done(1);
        answer("IDENTICAL");
        return true;
    }
    if (code == uicore::msg::MsgCommand && w == CmdCancel) {
        // The result is set and the answer posted before the message box opens, so neither waits
        // for the customer to dismiss it. The box is a reminder with OK only, and its return value
        // is not used.
        done(0);
        answer("INCONSISTENT");
        uicore::CMessageBox::question(this, QString(), tr("提示"),
                                      tr("如阁下个人资料有更新，请尽快联络客服\n及提交资料更改申请表。"),
                                      uicore::CMessageBox::Ok, uicore::CMessageBox::Ok);
        return true;
    }
    // The title bar's close is not handled above, so it ends in the base class without an answer
    // being posted.
    return uicore::CCommonDialog::handleMsg(code, w, l, text, data);
}

}  // namespace norva::pylon::ui
