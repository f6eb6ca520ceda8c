/*
 * Keeps the MT5 account bar in step with the current forex account. Records of subscribed accounts
 * come through the relay, are re-emitted as sigUpdateData and end in slotUpdateData, which checks
 * whose record it is before writing the figures. Subscriptions start in two places: the
 * constructor takes accounts that are already open, slotLoginStatus takes the one that logs in
 * later. The rows of m_figures are addressed by index, so the names in the constructor, the titles
 * in retranslateUi and the values in slotUpdateData share one order.
 */
#include "ui/uiPannel/trade/mt5/account_info_mt5_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/account_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "ui/uiDialog/trade_confirm/trade_account_item.h"

namespace norva::pylon::ui {

namespace {

constexpr int kCurrencyId = 304;
constexpr int kUsd = 2;

// An empty result from the formatter becomes a plain dash text without a percent sign. The sign is
// only appended, the value is not multiplied: a text of "85.00" becomes "85.00%".
QString figure(double value, bool percent)
{
    const QString text = uicore::formatNumber(value, 2, uicore::FormatThousands);
    if (text.isEmpty()) {
        return QStringLiteral("--");
    }
    return percent ? text + QStringLiteral("%") : text;
}

}  // namespace

CAccountInfoMt5Widget::CAccountInfoMt5Widget(QWidget* parent, CTradeLoginServices services)
    : CImageWidget(QString(), 2, 4, 2, 4, parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("CAccountInfoMt5Widget"));
    // Without a data center the whole services set is replaced, so a zhongTai client passed alone
    // is replaced too.
    if (!m_services.dataCenter) {
        m_services = CTradeLoginServices::fromCenter();
    }
    m_pCurrencyCaption = new uicore::CLabel(this);
    m_pCurrencyCaption->setFontKey("fnt_14");
    m_pCurrencyCaption->setColorKey("clr_default_gray");
    m_pCurrency = new uicore::CComboBox(kCurrencyId, this);
    m_pCurrency->setObjectName(QStringLiteral("order_param_combobox"));
    m_pCurrency->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pCurrency->setFixedHeight(uicore::CUIResMgr::getInstance()->size(QStringLiteral("size_trade_combox_height")));
    m_pCurrency->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 18);
    layout->setSpacing(12);
    auto* currencyRow = new QHBoxLayout();
    currencyRow->setContentsMargins(0, 0, 0, 0);
    currencyRow->setSpacing(5);
    currencyRow->addWidget(m_pCurrencyCaption);
    currencyRow->addWidget(m_pCurrency);
    layout->addLayout(currencyRow);
    // Needs at least as many names as m_figures has rows, since the loop runs to the size of the
    // array.
    const char* const names[] = {"mt5_balance", "mt5_equity", "mt5_margin", "mt5_margin_level", "mt5_profit"};
    for (size_t i = 0; i < m_figures.size(); ++i) {
        m_figures[i] = new CTradeAccountItem(this);
        m_figures[i]->setObjectName(QLatin1String(names[i]));
        layout->addWidget(m_figures[i]);
    }
    // Has to follow the creation of the caption, the combo and the figure items, all of which it
    // uses without a check.
    retranslateUi();

    // The relay and its connections come before the subscriptions below, so a record delivered as
    // soon as one is made already has a receiver.
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](std::shared_ptr<google::protobuf::Message> record) { emit sigUpdateData(std::move(record)); });
    connect(this, &CAccountInfoMt5Widget::sigUpdateData, this, &CAccountInfoMt5Widget::slotUpdateData);
    // Queued: the client reports on its own thread, and the subscription table is the GUI thread's.
    if (m_services.zhongTai) {
        connect(m_services.zhongTai.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, this,
                &CAccountInfoMt5Widget::slotLoginStatus, Qt::QueuedConnection);
    }
    if (m_services.dataCenter) {
        std::vector<datacenter::AccountPtr> accounts;
        // Covers accounts whose login was reported before this widget existed. Empty stores,
        // stores without account info and accounts that are not open are skipped.
        m_services.dataCenter->getAccountsByMarket("FOREX", accounts);
        for (const auto& store : accounts) {
            const auto info = store ? store->getAccountInfo() : nullptr;
            if (info && m_services.dataCenter->isAccountOpen(store)) {
                subscribeAccount(store, info->tradeaccountnumber());
            }
        }
    }
}

CAccountInfoMt5Widget::~CAccountInfoMt5Widget()
{
    // The handles go first, so the subscriptions end while the relay they were made with is still
    // held here.
    m_subscriptions.clear();
    m_pRelay.reset();
}

size_t CAccountInfoMt5Widget::subscriptionCount() const
{
    // Adds up the accounts under each record type; one type with two accounts gives 2.
    size_t count = 0;
    for (const auto& entry : m_subscriptions) {
        count += entry.second.size();
    }
    return count;
}

QString CAccountInfoMt5Widget::figureText(int row) const
{
    return row >= 0 && row < static_cast<int>(m_figures.size()) ? m_figures[static_cast<size_t>(row)]->value()
                                                                  : QString();
}

void CAccountInfoMt5Widget::subscribeAccount(const std::shared_ptr<datacenter::CDataSub>& store,
                                             const std::string& account)
{
    const int type = datacenter::recordTypeId<datacenter::CAccountInfo>();
    // Replacing the handle ends the older subscription of the same account.
    m_subscriptions[type][account] = datacenter::CGuiRecordRelay::subscribeLatest(m_pRelay, store, type, account);
}

// An empty string means there is no current forex account or it has no info yet; slotUpdateData
// and retranslateUi test for that.
std::string CAccountInfoMt5Widget::currentFxNumber() const
{
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentFxAccount() : nullptr;
    const auto info = store ? store->getAccountInfo() : nullptr;
    return info ? info->tradeaccountnumber() : std::string();
}

void CAccountInfoMt5Widget::slotLoginStatus(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    datacenter::IDataCenter* center = m_services.dataCenter.get();
    // The status does not say which account it concerns, so the current account is taken, and only
    // if it is a forex one.
    if (center == nullptr || status != bussiness::IAS_LOGGED_IN || !center->isCurrentAccountFx()) {
        return;
    }
    const auto store = center->getCurrentAccount();
    const auto info = store ? store->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    slotLogSuccess(true);
    subscribeAccount(store, info->tradeaccountnumber());
}

void CAccountInfoMt5Widget::slotLogSuccess(bool bSuccess)
{
    // Success needs no action here, as new figures arrive with the next record; only failure
    // clears the bar.
    if (!bSuccess) {
        clearFigures();
    }
}

void CAccountInfoMt5Widget::clearData()
{
    clearFigures();
}

void CAccountInfoMt5Widget::sessionChanged()
{
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentFxAccount() : nullptr;
    // Clears only when the session has ended. A change of session with no current forex account
    // leaves the bar as it is.
    if (store && store->sessionEnded()) {
        clearFigures();
    }
}

void CAccountInfoMt5Widget::clearFigures()
{
    // Leaves m_strAccount alone; the combo comes back with the next record that reaches
    // fillCurrency.
    m_pCurrency->clear();
    for (CTradeAccountItem* item : m_figures) {
        item->setValue(QStringLiteral("--"));
    }
}

void CAccountInfoMt5Widget::fillCurrency()
{
    // Refilling would otherwise emit index changes for what is the same single entry. The earlier
    // blocking state is restored, not simply switched off, so a caller's own block survives.
    const bool blocked = m_pCurrency->blockSignals(true);
    m_pCurrency->clear();
    m_pCurrency->addItem(tradehelper::getCurrencyText(kUsd, true), kUsd);
    m_pCurrency->blockSignals(blocked);
}

void CAccountInfoMt5Widget::slotUpdateData(data::IMessagePtr messagePtr)
{
    const std::string current = currentFxNumber();
    const auto record = std::dynamic_pointer_cast<datacenter::CAccountInfo>(messagePtr);
    // An ended session's account shows nothing until it logs in again (the account's own state).
    const auto store = m_services.dataCenter ? m_services.dataCenter->getCurrentFxAccount() : nullptr;
    const auto live = store ? store->getAccountInfo() : nullptr;
    // Must come before the currency is refilled, or a late record would put the currency back on a
    // bar that sessionChanged has cleared. A non-null live implies a non-null store, so the last
    // test can use it.
    if (record && live && record->tradeaccountnumber() == live->tradeaccountnumber() && store->sessionEnded()) {
        return;
    }
    // Runs before the ownership test below, so the currency depends on there being a current forex
    // account and not on whose record arrived.
    if (!current.empty()) {
        if (current != m_strAccount) {
            m_pCurrency->clear();
            m_strAccount = current;
        }
        fillCurrency();
    }
    const auto info = std::dynamic_pointer_cast<datacenter::CAccountInfo>(messagePtr);
    // Only the current forex account's figures are this bar's.
    if (!info || current.empty() || info->tradeaccountnumber() != current || !info->has_fx()) {
        return;
    }
    // Every entry writes the same five rows, so the last one stands; an empty list leaves the
    // figures unchanged.
    for (const auto& entry : info->fx().total_info()) {
        m_figures[0]->setValue(figure(entry.balance(), false));
        m_figures[1]->setValue(figure(entry.equity(), false));
        m_figures[2]->setValue(figure(entry.margin(), false));
        m_figures[3]->setValue(figure(entry.leverage(), true));
        m_figures[4]->setValue(figure(entry.profit(), false));
    }
}

void CAccountInfoMt5Widget::retranslateUi()
{
    m_pCurrencyCaption->setText(tr("币种"));
    m_figures[0]->setTitle(tr("账户余额"));
    m_figures[1]->setTitle(tr("权益数"));
    m_figures[2]->setTitle(tr("保证金"));
    m_figures[3]->setTitle(tr("保证金维持率"));
    m_figures[4]->setTitle(tr("总持仓盈亏"));
    // Refills to pick up the new language, but only if the combo already has an entry, so a
    // cleared bar stays cleared.
    if (!currentFxNumber().empty() && m_pCurrency->count() > 0) {
        fillCurrency();
    }
}

}  // namespace norva::pylon::ui
