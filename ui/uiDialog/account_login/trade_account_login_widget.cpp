/*
 * Lets the user pick one of the bound trade accounts and enter its password. fillAccountList turns
 * the records that suit the form's market into combo entries, each with a visible text and a
 * language-independent data string. The getters read the data string, while the edit line shows a
 * shortened form of the text. A language change rebuilds the entries and finds the former
 * selection again through that data.
 */
#include "ui/uiDialog/account_login/trade_account_login_widget.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "client_msg_def.pb.h"
#include "core/UiCore/Widgets/base_widget.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/account_login/item_delegates.h"

namespace norva::pylon::ui {

namespace {

// Separates the fields in both the visible text and the data string, and CAccItemDelegate splits
// at the same two blanks. A field that contained them would shift those after it.
const QString kSeparator = QStringLiteral("  ");

// Maps the form's numeric kind to the market name in the records: 0 futures, 1 stock, 2 forex. Any
// other kind lets accounts of all markets through.
bool suitsMarketKind(int kind, const std::string& market)
{
    switch (kind) {
    case 0:
        return market == "FUTURES";
    case 1:
        return market == "STOCK";
    case 2:
        return market == "FOREX";
    default:
        return true;
    }
}

uicore::CLabel* textLabel(QWidget* parent, const char* font, const char* color)
{
    auto* label = new uicore::CLabel(parent);
    label->setFontKey(font);
    label->setColorKey(color);
    return label;
}

}  // namespace

CTradeAccountLoginWidget::CTradeAccountLoginWidget(int id, int marketKind, QWidget* parent,
                                                   CTradeLoginServices services)
    : CTradeLoginFormBase(id, marketKind, std::move(services), parent),
      m_pTitle(textLabel(this, "fnt_16", "clr_default")),
      m_pAccountLabel(textLabel(this, "fnt_14", "clr_default")),
      m_pAccountBox(new uicore::CAccountComboBox(AccountBoxId, this)),
      m_pNoAccount(new uicore::CSimpleTextWidget(QString(), this)),
      m_pAccountField(new uicore::CLineEdit(PasswordId, this)),
      m_pPasswordLabel(textLabel(this, "fnt_14", "clr_default")),
      m_pLogo(new uicore::CLabel(this))
{
    setFixedSize(360, 260);
    countdownTimer()->setObjectName(QStringLiteral("CTradeAccountLoginWidget"));

    auto* header = new uicore::CBaseWidget(this);
    header->setFixedSize(360, 50);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setSpacing(5);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addStretch();
    m_pLogo->setImageKey(QStringLiteral("logo"));
    headerRow->addWidget(m_pLogo, 0, Qt::AlignVCenter);
    headerRow->addWidget(m_pTitle, 0, Qt::AlignVCenter);
    headerRow->addStretch();
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, this);
    line->setFixedHeight(1);

    m_pAccountBox->setObjectName(QStringLiteral("currency_select_combobox"));
    // The box is the delegate's parent and so deletes it; setting a delegate does not by itself
    // hand over ownership.
    m_pAccountBox->setItemDelegate(new CAccItemDelegate(m_pAccountBox));
    // The box has an edit line so that it can show a text shorter than the entry, without the
    // status. Read-only stops the user from typing an account that is not in the list.
    m_pAccountBox->lineEdit()->setReadOnly(true);
    // Box, notice and input field all start hidden; fillAccountList then shows the box or the
    // notice.
    m_pAccountBox->hide();
    m_pNoAccount->setFontKey(QStringLiteral("fnt_14"));
    m_pNoAccount->setColorKey(QStringLiteral("clr_default_gray"));
    m_pNoAccount->hide();
    m_pAccountField->hide();

    auto* accountRow = new QHBoxLayout;
    accountRow->setSpacing(10);
    accountRow->setContentsMargins(0, 0, 0, 0);
    accountRow->addSpacing(15);
    accountRow->addWidget(m_pAccountLabel);
    accountRow->addWidget(m_pAccountBox);
    accountRow->addWidget(m_pNoAccount);
    accountRow->addWidget(m_pAccountField);
    accountRow->addStretch();

    auto* passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(10);
    passwordRow->setContentsMargins(0, 0, 0, 0);
    passwordRow->addSpacing(15);
    passwordRow->addWidget(m_pPasswordLabel);
    passwordRow->addWidget(m_pPassword);
    passwordRow->addSpacing(15);

    m_pTip->setFixedWidth(300);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(30, 0, 30, 15);
    body->setSpacing(0);
    body->addSpacing(25);
    body->addLayout(accountRow);
    body->addSpacing(20);
    body->addLayout(passwordRow);
    body->addSpacing(4);
    body->addWidget(m_pResetLink, 0, Qt::AlignRight);
    body->addSpacing(20);
    body->addWidget(m_pLogin, 0, Qt::AlignHCenter);
    body->addSpacing(10);
    body->addWidget(m_pTip, 0, Qt::AlignHCenter);
    body->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(line);
    layout->addLayout(body);

    // This also fills the account list for the first time, so it has to follow the creation and
    // hiding of the widgets that the fill shows.
    CTradeAccountLoginWidget::retranslateUi();
}

// Type, number and status, in the order CAccItemDelegate::pieces expects. Both separators are
// written even if the status text is empty, so the delegate still finds its three fields.
QString CTradeAccountLoginWidget::entryText(const datacenter::CAccountInfo& info)
{
    return tradehelper::getAccTypeText(info.tradeaccounttype()) + kSeparator +
           QString::fromStdString(info.tradeaccountnumber()) + kSeparator + tradehelper::getAccStatusText(info.status());
}

// Holds the raw type key, not its translated name, so the string stays equal across languages and
// can be used to find the selection again. Both values go in with one arg call, which leaves
// percent signs inside them alone.
QString CTradeAccountLoginWidget::entryData(const datacenter::CAccountInfo& info)
{
    return QStringLiteral("%1  %2").arg(QString::fromStdString(info.tradeaccountnumber()),
                                        QString::fromStdString(info.tradeaccounttype()));
}

// Drops the status: "Cash  123  Open" becomes "Cash  123". A text without a separator is returned
// whole.
QString CTradeAccountLoginWidget::editTextOf(const QString& entryText, bool trimmed)
{
    const QStringList parts = entryText.split(kSeparator);
    QString text = parts.value(0);
    if (parts.size() > 1) {
        text += kSeparator + parts[1];
    }
    return trimmed ? text.trimmed() : text;
}

// Reads the first field of the data string, not the text on screen. With nothing selected the data
// is empty and so is the result; the same holds for the type below.
QString CTradeAccountLoginWidget::getCurrentAccount() const
{
    return m_pAccountBox->currentData().toString().split(kSeparator).value(0).trimmed();
}

QString CTradeAccountLoginWidget::getCurrentAccountType() const
{
    return m_pAccountBox->currentData().toString().split(kSeparator).value(1).trimmed();
}

// A tip up to 32 high leaves the built height of 260; a taller one gives its own height plus 248,
// so 50 leads to 298.
int CTradeAccountLoginWidget::heightForTip(int labelHeight) const
{
    return labelHeight > 32 ? labelHeight + 248 : 260;
}

// Ignores an index outside the list or the one already current. A real change goes through
// currentIndexChanged and so updates the edit text and the account state.
void CTradeAccountLoginWidget::setCurrentAccountIndex(int index)
{
    if (index >= 0 && index < m_pAccountBox->count() && index != m_pAccountBox->currentIndex()) {
        m_pAccountBox->setCurrentIndex(index);
    }
}

void CTradeAccountLoginWidget::showEditText(bool trimmed)
{
    const QString text = editTextOf(m_pAccountBox->itemText(m_pAccountBox->currentIndex()), trimmed);
    // Fitted to the text whole, the type and the number never scrolled out of view.
    m_pAccountBox->setEditText(text, true);
    // Shows the beginning of the text, where the type stands, should the line be narrower than the
    // text.
    m_pAccountBox->lineEdit()->setCursorPosition(0);
}

// Rebuilds the entries from the data center. The order matters: remember the selection, cut the
// signals, clear and refill, restore the selection, then connect again.
void CTradeAccountLoginWidget::fillAccountList()
{
    // Must be read before clear, which discards the entry data.
    const QString remembered = m_pAccountBox->currentData().toString();
    // Cuts the connections from the box to this form. Otherwise clearing and refilling would run
    // the handlers on half-built lists, and connecting again below would make them run twice per
    // change.
    disconnect(m_pAccountBox, nullptr, this, nullptr);
    m_pAccountBox->clear();
    const bool first = !m_bFilled;
    m_bFilled = true;

    std::vector<datacenter::AccountPtr> accounts;
    if (m_services.dataCenter) {
        m_services.dataCenter->getTradeAccounts(accounts);
    }
    if (accounts.empty()) {
        if (first) {
            m_pAccountBox->hide();
            m_pNoAccount->show();
        }
        return;
    }
    m_pAccountBox->show();
    m_pNoAccount->hide();
    int chosen = -1;
    int widest = 0;
    const QFontMetrics metrics(m_pAccountBox->font());
    for (const auto& store : accounts) {
        const auto info = store ? store->getAccountInfo() : nullptr;
        // Skips null stores, stores without info and accounts of another market, so the box can
        // end up with fewer entries than there are accounts, or none.
        if (!info || !suitsMarketKind(m_nMarketKind, info->type())) {
            continue;
        }
        const QString text = entryText(*info);
        const QString data = entryData(*info);
        m_pAccountBox->addItem(text, data);
        if (data == remembered) {
            chosen = m_pAccountBox->count() - 1;
        }
        // Measured with the box's font over the full text, status included, because the popup
        // shows the status that the edit line leaves out.
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    m_pAccountBox->view()->setFixedWidth(widest);
    if (m_pAccountBox->count() > 0) {
        // Falls back to the first entry when the remembered account is gone or nothing was
        // selected before.
        m_pAccountBox->setCurrentIndex(chosen < 0 ? 0 : chosen);
        // Called directly because the signals are still cut. Selecting an entry puts its whole
        // text, status included, into the edit line, and this shortens it.
        showEditText(true);
    }
    // Runs on a change of index by the user or by code. The box has already put the full entry
    // text into its edit line, so the short text is set again before the state is refreshed.
    connect(m_pAccountBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) {
                showEditText(true);
                refreshAccountState();
            });
    // Qt emits activated on a user's choice even if the same entry is picked again, when
    // currentIndexChanged stays silent. The short text is therefore set here as well.
    connect(m_pAccountBox, qOverload<int>(&QComboBox::activated), this, [this](int) { showEditText(false); });
}

void CTradeAccountLoginWidget::retranslateUi()
{
    CTradeLoginFormBase::retranslateUi();
    m_pTitle->setText(tr("登录交易账号"));
    m_pAccountLabel->setText(tr("交易账号:"));
    m_pPasswordLabel->setText(tr("交易密码:"));
    m_pNoAccount->setText(tr("该用户未绑定交易账号"));
    m_pAccountField->setHintText(tr("请输入账号"));
    // Entry texts contain translated type and status names, so the list has to be rebuilt with the
    // labels. The selected account is kept if it is still listed.
    fillAccountList();
}

}  // namespace norva::pylon::ui
