/*
 * Keeps a currency selector and five money figures in step with the current futures account.
 * Account records reach slotUpdateData through the relay subscriptions, through updateAccountData,
 * or from handleMsg when the selector changes. slotUpdateData first lets updateCurrencyList extend
 * the selector from the account's stored balances, then copies the entry matching the selected
 * view into the figures. The relay has to exist before an account is subscribed, and changes made
 * to the selector by this code are wrapped in signal blockers so that they do not come back as a
 * user's choice.
 */
#include "ui/uiPannel/trade/future/account_info_widget.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cfloat>
#include <cmath>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/trade_account_item.h"

namespace norva::pylon::ui {

namespace {

namespace tg = norva::trade_gateway;

// Currency code that retranslateUi puts into the label of the summary item.
constexpr int kHkd = 3;
// Key under which the account store holds the base-currency summary among its balances; the other
// balances are reached by walking the whole list.
const char* const kSummaryKey = "HKDSum";

QString money(double value)
{
    return uicore::formatNumber(value, 2, uicore::FormatThousands);
}

QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

// Protobuf gives an empty name for a number the enum does not have, so a label built with this
// then shows just the text put in front of it.
QString currencyName(int code)
{
    return QString::fromStdString(norva::trade::common::CurrencyType_Name(static_cast<norva::trade::common::CurrencyType>(code)));
}

}  // namespace

// Builds the child widgets first, then the relay and its connections, and subscribes the already
// open accounts last. By then everything slotUpdateData touches exists, so a record may arrive as
// soon as a subscription is made.
CAccountInfoWidget::CAccountInfoWidget(QWidget* parent, CTradeLoginServices services)
    : CImageWidget(QString(), 2, 4, 2, 4, parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("CAccountInfoWidget"));
    // A bundle without a data center is replaced as a whole, so a zhongTai client passed in with
    // it is dropped too. The data center may still be null afterwards, which is why the methods
    // below test it on each use.
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    m_pCurrency = new uicore::CComboBox(kCurrencyId, this);
    m_pCurrency->setObjectName(QStringLiteral("order_param_combobox"));
    m_pCurrency->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pCurrency->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pCurrency->setFixedHeight(uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_combox_height")));
    m_pCurrencyCaption = new uicore::CLabel(this);
    m_pCurrencyCaption->setFontKey("fnt_14");
    m_pCurrencyCaption->setColorKey("clr_default_gray");
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(m_pCurrencyCaption);
    row->addWidget(m_pCurrency);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 18);
    layout->setSpacing(12);
    layout->addLayout(row);
    // Iterates by reference to fill the array itself. The items are children of this widget, which
    // deletes them; the array holds plain pointers.
    for (CTradeAccountItem*& item : m_figures) {
        item = new CTradeAccountItem(this);
        layout->addWidget(item);
    }
    // Sets the titles, so it has to come after the figures are created. The selector is still
    // empty here, so its relabelling part does nothing.
    retranslateUi();

    m_pRelay = datacenter::CGuiRecordRelay::create();
    // A relayed record is sent on as sigUpdateData, so slotUpdateData stays the single place that
    // reads it. Connected before the first subscription below, so that no record finds the relay
    // without a listener.
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigUpdateData(std::move(record)); });
    connect(this, &CAccountInfoWidget::sigUpdateData, this, &CAccountInfoWidget::slotUpdateData);
    connect(this, &CAccountInfoWidget::sigLogSuccess, this, &CAccountInfoWidget::slotLogSuccess, Qt::QueuedConnection);
    // Queued: the subscription table is the GUI thread's.
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CAccountInfoWidget::slotLoginStatus, Qt::QueuedConnection);
    }
    // Covers accounts that were open before this widget was made, for which no login status will
    // come; later logins subscribe in slotLoginStatus.
    if (m_services.dataCenter) {
        std::vector<datacenter::AccountPtr> accounts;
        m_services.dataCenter->getAccountsByType("FUTURES", accounts);
        for (const auto& store : accounts) {
            const auto info = store ? store->getAccountInfo() : nullptr;
            if (info && m_services.dataCenter->isAccountOpen(store)) {
                subscribeAccount(store, info->tradeaccountnumber());
            }
        }
    }
}

// The subscription handles go first, while the relay they were made with is still held here, and
// both go before the base class takes the child widgets down.
CAccountInfoWidget::~CAccountInfoWidget()
{
    m_subscriptions.clear();
    m_pRelay.reset();
}

// A row outside 0 to 4 gives an empty string, which differs from the "--" of a figure that has
// been cleared.
QString CAccountInfoWidget::figureText(int row) const
{
    return row >= 0 && row < static_cast<int>(m_figures.size()) ? m_figures[static_cast<size_t>(row)]->value() : QString();
}

void CAccountInfoWidget::subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store, const std::string& account)
{
    const int type = datacenter::recordTypeId<datacenter::CAccountInfo>();
    // One handle is kept per record type and account number. Logging in again with the same
    // account assigns over the old handle instead of adding a second one.
    m_subscriptions[type][account] = datacenter::CGuiRecordRelay::subscribeLatest(m_pRelay, store, type, account);
}

std::shared_ptr<datacenter::CAccountInfo> CAccountInfoWidget::currentInfo() const
{
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentFutureAccount() : nullptr;
    return store ? store->getAccountInfo() : nullptr;
}

void CAccountInfoWidget::clearData()
{
    clearFigures();
}

// Clears when the current futures account's session has ended. With no current futures account at
// all, the figures stay as they are.
void CAccountInfoWidget::sessionChanged()
{
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentFutureAccount() : nullptr;
    if (store && store->sessionEnded()) {
        clearFigures();
    }
}

// m_strAccount is left alone. The next updateCurrencyList for the same account still puts the
// summary back, because it tests for an empty selector and not just for a changed account.
void CAccountInfoWidget::clearFigures()
{
    // Emptied, not refilled by its own index change.
    const QSignalBlocker blocker(m_pCurrency);
    m_pCurrency->clear();
    for (CTradeAccountItem* item : m_figures) {
        item->setValue(QStringLiteral("--"));
    }
}

// Reacts to a completed login while the current account is a futures one; other states and account
// kinds are ignored. An account without its info yet is skipped, since the account number is
// needed as the subscription key.
void CAccountInfoWidget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    if (center == nullptr || status != bussiness::IAS_LOGGED_IN || !center->isCurrentAccountFuture()) {
        return;
    }
    const auto store = center->getCurrentAccount();
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    emit sigLogSuccess(true);
    subscribeAccount(store, info->tradeaccountnumber());
}

// Clears on false; true leaves the figures shown as they are.
void CAccountInfoWidget::slotLogSuccess(bool bSuccess)
{
    if (!bSuccess) {
        clearData();
    }
}

// Adds what is missing and removes nothing, unless the account number has changed: then the
// selector is emptied and rebuilt for the new account. Without account info it leaves everything
// untouched.
void CAccountInfoWidget::updateCurrencyList()
{
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentFutureAccount() : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    if (info->tradeaccountnumber() != m_strAccount) {
        const QSignalBlocker blocker(m_pCurrency);
        m_pCurrency->clear();
        m_strAccount = info->tradeaccountnumber();
    }
    const int type = datacenter::recordTypeId<tg::FutureBalance>();
    const auto summary = store->getDataAs<tg::FutureBalance>(type, kSummaryKey);
    // The summary is inserted while the list is still empty, which gives it index 0. Its figures
    // are shown from the stored balance at once; an account record handled afterwards overwrites
    // them.
    if (m_pCurrency->count() == 0 && summary) {
        {
            const QSignalBlocker blocker(m_pCurrency);
            m_pCurrency->addItem(tr("基币汇总-") + currencyName(summary->currency()), static_cast<int>(summary->currency()));
        }
        showSumBalance(summary);
    }
    for (const auto& balance : store->getDataListAs<tg::FutureBalance>(type)) {
        // The summary is recognised by pointer, not by currency, so a separate balance in the same
        // currency still gets an item of its own.
        if (!balance || balance == summary) {
            continue;
        }
        const int code = balance->currency();
        bool known = false;
        // With a summary the search starts at 1, because item 0 carries the summary's currency
        // code. If the summary has code 3 and a plain balance also has code 3, a search from 0
        // would call that balance known and leave it out.
        for (int i = summary ? 1 : 0; i < m_pCurrency->count(); ++i) {
            known = known || m_pCurrency->itemData(i).toInt() == code;
        }
        if (!known) {
            // Qt moves the index to 0 when the first item enters an empty combo box; the blocker
            // keeps that from being announced while the list is still being built.
            const QSignalBlocker blocker(m_pCurrency);
            m_pCurrency->addItem(tradehelper::getCurrencyText(code, false) + currencyName(code), code);
        }
    }
}

// Fills the five figures from a stored balance, whose amounts are integers multiplied by
// 10^precision: an equity of 1234567 with precision 2 is shown from 12345.67. A null balance
// changes nothing.
void CAccountInfoWidget::showSumBalance(const std::shared_ptr<tg::FutureBalance>& balance)
{
    if (!balance) {
        return;
    }
    const double scale = std::pow(10.0, balance->precision());
    const double equity = static_cast<double>(balance->equity()) / scale;
    const double margin = static_cast<double>(balance->initial_margin()) / scale;
    const double available = static_cast<double>(balance->available()) / scale;
    m_figures[0]->setValue(money(equity));
    m_figures[1]->setValue(money(static_cast<double>(balance->position_profit()) / scale));
    m_figures[2]->setValue(std::fabs(available - DBL_MAX) < 1e-10 ? QStringLiteral("--") : money(available));
    m_figures[3]->setValue(money(static_cast<double>(balance->close_profit()) / scale));
    // The risk rate is equity over initial margin. Without margin there is no ratio, and the test
    // on the raw integer avoids a division by zero.
    m_figures[4]->setValue(balance->initial_margin() != 0
                               ? uicore::formatNumber(equity / margin, 2, uicore::FormatPercent)
                               : QStringLiteral("--"));
}

void CAccountInfoWidget::slotUpdateData(data::IMessagePtr messagePtr)
{
    const auto info = std::dynamic_pointer_cast<datacenter::CAccountInfo>(messagePtr);
    // Only the current futures account's figures are this bar's, and none of an ended session.
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentFutureAccount() : nullptr;
    const auto current = store ? store->getAccountInfo() : nullptr;
    // True for an account record that belongs to the current futures account; a message of another
    // type fails the cast and leaves it false.
    const bool own = info && current && current->tradeaccountnumber() == info->tradeaccountnumber();
    if (own && store->sessionEnded()) {
        return;
    }
    // Runs before the ownership test on purpose of order: the selector is read from the current
    // account's store, not from this record, and the selected view must be known before an entry
    // can be picked below.
    updateCurrencyList();
    if (!own || !info->has_future()) {
        return;
    }
    const bool summary = m_pCurrency->currentText().contains(tr("基币汇总-"));
    const int chosen = m_pCurrency->currentData().toInt();
    for (const auto& entry : info->future().total_info()) {
        bool ok = false;
        const int zone = QString::fromStdString(entry.zone()).toInt(&ok);
        // The summary view takes the zone "ALL", a currency view the zone whose number equals the
        // item's code, so "3" matches code 3. The ok flag matters because toInt turns text such as
        // "ALL" into 0, which would otherwise match a chosen code of 0.
        if (summary ? entry.zone() != "ALL" : !(ok && zone == chosen)) {
            continue;
        }
        m_figures[0]->setValue(orDash(money(entry.equity())));
        m_figures[1]->setValue(money(entry.position_profit()));
        m_figures[2]->setValue(orDash(money(entry.max_available())));
        m_figures[3]->setValue(money(entry.close_profit()));
        m_figures[4]->setValue(orDash(uicore::formatNumber(entry.risk_rate(), 2, uicore::FormatPercent)));
    }
}

bool CAccountInfoWidget::handleMsg(std::uint32_t msg, std::uint32_t w, std::uint32_t l, QString text, void* result)
{
    // Message 62 ends here whatever its sender, and goes to the base class in no case. For the
    // currency selector the current account's stored info is run through slotUpdateData again,
    // which passes the ownership test and shows the newly chosen view.
    if (msg == 62) {
        if (w == kCurrencyId) {
            if (const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentFutureAccount() : nullptr) {
                if (const auto info = store->getAccountInfo()) {
                    slotUpdateData(info);
                }
            }
        }
        return true;
    }
    return CImageWidget::handleMsg(msg, w, l, std::move(text), result);
}

void CAccountInfoWidget::retranslateUi()
{
    m_pCurrencyCaption->setText(tr("币种"));
    m_figures[0]->setTitle(tr("当前权益"));
    m_figures[1]->setTitle(tr("持仓盈亏"));
    m_figures[2]->setTitle(tr("可用保证金"));
    m_figures[3]->setTitle(tr("平仓盈亏"));
    m_figures[4]->setTitle(tr("风险率"));
    // Item texts are rebuilt from the currency codes kept as item data. The summary text has to
    // follow the language too, because slotUpdateData recognises the summary view by its
    // translated prefix.
    if (currentInfo() && m_pCurrency->count() > 0) {
        m_pCurrency->setItemText(0, tr("基币汇总-") + currencyName(kHkd));
        for (int i = 1; i < m_pCurrency->count(); ++i) {
            const int code = m_pCurrency->itemData(i).toInt();
            m_pCurrency->setItemText(i, tradehelper::getCurrencyText(code, false) + currencyName(code));
        }
    }
}

}  // namespace norva::pylon::ui
