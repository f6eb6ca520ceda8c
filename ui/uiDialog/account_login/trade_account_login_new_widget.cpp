/*
 * Lays out a password form for one account that is given from outside rather than chosen in the
 * form. setAccount writes caption and number into the account line, and that text is the only
 * place they are kept: the getters split it again, and the account type is looked up from the
 * number. The password box, login button, reset link and tip come from the base class, which must
 * have built them before this constructor arranges them.
 */
#include "ui/uiDialog/account_login/trade_account_login_new_widget.h"

#include <QTimer>
#include <QVBoxLayout>

#include "client_msg_def.pb.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"

namespace norva::pylon::ui {

namespace {
// Joins caption and number in setAccount and splits them in the getters. A caption must not
// contain two blanks in a row, or the second part would no longer be the number.
const QString kSeparator = QStringLiteral("  ");
}

CTradeAccountLoginNewWidget::CTradeAccountLoginNewWidget(int id, int marketKind, QWidget* parent,
                                                         CTradeLoginServices services)
    : CTradeLoginFormBase(id, marketKind, std::move(services), parent),
      m_pAccountLine(new uicore::CSimpleTextWidget(QString(), this)),
      m_pHintTitle(new uicore::CLabel(this)),
      m_pHintText(new uicore::CLabel(this))
{
    setFixedSize(310, 380);
    m_pAccountLine->setFixedSize(230, 30);
    m_pAccountLine->setFontKey(QStringLiteral("fnt_14"));
    m_pAccountLine->setColorKey(QStringLiteral("clr_default"));
    m_pPassword->setFixedSize(230, 30);
    m_pPassword->setAlignment(Qt::AlignCenter);
    m_pLogin->setFixedSize(244, 30);
    // The hint members are declared as QLabel but are created as CLabel in the initialiser list,
    // which is what makes this cast valid. It is needed for the font and colour keys, which QLabel
    // does not have.
    auto* hintTitle = static_cast<uicore::CLabel*>(m_pHintTitle);
    hintTitle->setFixedSize(60, 20);
    hintTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hintTitle->setFontKey("fnt_14");
    hintTitle->setColorKey("clr_lineedit_hint_text");
    auto* hintText = static_cast<uicore::CLabel*>(m_pHintText);
    hintText->setFixedSize(270, 40);
    hintText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hintText->setWordWrap(true);
    hintText->setFontKey("fnt_14");
    hintText->setColorKey("clr_lineedit_hint_text");
    m_pTip->setFixedWidth(270);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(0);
    layout->addSpacing(45);
    layout->addWidget(m_pAccountLine, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(m_pPassword, 0, Qt::AlignHCenter);
    layout->addSpacing(35);
    layout->addWidget(m_pLogin, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(m_pResetLink, 0, Qt::AlignRight);
    layout->addSpacing(20);
    layout->addWidget(m_pHintTitle, 0, Qt::AlignLeft);
    layout->addSpacing(10);
    layout->addWidget(m_pHintText, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(m_pTip, 0, Qt::AlignHCenter);
    layout->addStretch();

    // Comes last because it sets text on widgets built above. During construction the call cannot
    // reach an override in a derived class, and the qualified name makes that plain.
    CTradeAccountLoginNewWidget::retranslateUi();
}

// ("Cash", "123") is stored as "Cash:  123", from which getCurrentAccount reads "123" and
// getAccountCaption "Cash:". Texts after the second are ignored.
void CTradeAccountLoginNewWidget::setAccount(const QStringList& texts)
{
    if (texts.size() < 2) {
        return;
    }
    m_pAccountLine->setText(texts[0] + QStringLiteral(":") + kSeparator + texts[1]);
}

// Before setAccount has run, the line splits into a single part and the result is an empty string.
QString CTradeAccountLoginNewWidget::getCurrentAccount() const
{
    const QStringList parts = m_pAccountLine->text().split(kSeparator);
    return parts.size() < 2 ? QString() : parts[1].trimmed();
}

QString CTradeAccountLoginNewWidget::getAccountCaption() const
{
    return m_pAccountLine->text().split(kSeparator).value(0).trimmed();
}

// Looks the type up afresh from the number on each call, and is empty if the account has no
// record.
QString CTradeAccountLoginNewWidget::currentAccountTypeKey() const
{
    const auto info = accountInfoOf(m_services, getCurrentAccount());
    return info ? QString::fromStdString(info->tradeaccounttype()) : QString();
}

// Tips up to 40 high fit the form's built height of 380. Taller ones add their excess: 41 gives
// 381 and 60 gives 400.
int CTradeAccountLoginNewWidget::heightForTip(int labelHeight) const
{
    return labelHeight > 40 ? labelHeight + 340 : 380;
}

void CTradeAccountLoginNewWidget::retranslateUi()
{
    CTradeLoginFormBase::retranslateUi();
    m_pHintTitle->setText(tr("温馨提示"));
    m_pHintText->setText(tr("开户成功后，交易账户的初始密码已发送至您的邮箱，首次登录请使用该密码登入。"));
    // Sets the two-line box again after the text change, so a longer or shorter translation does
    // not alter the layout.
    m_pHintText->setFixedSize(270, 40);
}

}  // namespace norva::pylon::ui
