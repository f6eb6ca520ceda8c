/*
 * A small fixed-size dialog that lists four customer service contacts, each a caption beside a
 * value, above a confirm button. The constructor reads the values once from the system
 * configuration and builds the widgets; retranslateUi() supplies every caption and can be run
 * again after a language change.
 */
#include "ui/uiDialog/account_login/forget_psw_future.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "configure/configure_mgr.h"
#include "configure/system_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::ui {

CForgetPswFuture::CForgetPswFuture(QWidget* parent)
    : uicore::CCommonDialog(parent),
      m_pOk(new uicore::CPushButton(QStringLiteral("bg_button_blue"), 4, CmdOk, 2, 4, 2, 4, this))
{
    setFixedSize(300, 236);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    std::string values[4];
    // Without a system item the four strings stay empty, and the dialog still opens with captions
    // but blank values.
    if (const cfg::CSystemConfigureItem* system = cfg::CConfigureMgr::getInstance()->getSystemItem()) {
        values[0] = system->getCsPhoneAccount();
        values[1] = system->getCsPhoneApp();
        values[2] = system->getCsEmailHk();
        values[3] = system->getCsEmailOther();
    }
    auto* labelColumn = new QVBoxLayout;
    auto* valueColumn = new QVBoxLayout;
    for (QVBoxLayout* column : {labelColumn, valueColumn}) {
        column->setSpacing(4);
        column->setContentsMargins(0, 0, 0, 0);
    }
    for (int row = 0; row < 4; ++row) {
        // Created without text; retranslateUi() fills it in. The row index ties caption and value
        // together, so the order of values above must match the order of captions there.
        m_labels[row] = new uicore::CSimpleTextWidget(QString(), this);
        m_labels[row]->setFontKey(QStringLiteral("fnt_14"));
        m_labels[row]->setColorKey(QStringLiteral("clr_default_gray"));
        labelColumn->addWidget(m_labels[row], 0, Qt::AlignLeft);
        // Contact values are shown as configured, never translated.
        m_values[row] = new uicore::CSimpleTextWidget(QString::fromStdString(values[row]), this);
        m_values[row]->setFontKey(QStringLiteral("fnt_14"));
        m_values[row]->setColorKey(QStringLiteral("clr_default"));
        valueColumn->addWidget(m_values[row], 0, Qt::AlignLeft);
    }
    auto* rows = new QHBoxLayout;
    rows->setSpacing(6);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(labelColumn);
    rows->addLayout(valueColumn);

    m_pOk->setFixedSize(80, 30);
    m_pOk->setTextColorKey("clr_dialog_ok_btn_color");
    m_pOk->setFontKey("fnt_14");

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(18);
    layout->setContentsMargins(12, 62, 12, 30);
    layout->addLayout(rows);
    layout->addWidget(m_pOk, 0, Qt::AlignHCenter);
    // Has to come last, because it writes through the label pointers set in the loop above.
    retranslateUi();
}

void CForgetPswFuture::retranslateUi()
{
    setTitle(tr("联系客服（工作日 9:00-18:00）"));
    // Rows 0 and 1 are the phone numbers for accounts and for the app, rows 2 and 3 the Hong Kong
    // and other mail addresses.
    m_labels[0]->setText(tr("账户管理或交易相关"));
    m_labels[1]->setText(tr("APP技术及操作支援"));
    m_labels[2]->setText(tr("邮箱（香港客户）"));
    m_labels[3]->setText(tr("邮箱（非香港客户）"));
    m_pOk->setText(tr("确定"));
}

}  // namespace norva::pylon::ui
