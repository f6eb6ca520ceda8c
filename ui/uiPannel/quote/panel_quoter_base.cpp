/*
 * Painted table rows are turned into quote subscriptions here, and the row actions that quote
 * lists share are carried out. diffVisibleRows compares the rows on screen with a map of
 * subscribed ones, and updateVisibleSubscription passes the difference to the virtual
 * subscribeRows, where the derived panel does the subscribing. The map is updated before that
 * call, so an override sees the state after the change. The double-click and menu handlers go from
 * a row to its contract through the contract data, then either announce the contract to the rest
 * of the UI or ask the server to add it to the watch list.
 */
#include "ui/uiPannel/quote/panel_quoter_base.h"

#include <QAction>
#include <QDebug>

#include <algorithm>

#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Table/high_performance_table.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/message_box.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "datacenter/i_data_center.h"
#include "quote_msg_def.pb.h"
#include "ui/uiPannel/quote/hpf_quoter_base_data.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

constexpr std::uint32_t kSwitchPanelType = 5000011;
constexpr std::uint32_t kShowTradingPage = 5000002;
// Milliseconds, counted from the moment a row was subscribed, not from when it left the screen.
constexpr double kKeepSubscribedMs = 1000;

// A row knows just its exchange and code; the full contract is looked up in the contract data. The
// result is null for a row of another kind, a row without common info, or when there is no data
// center.
QuoteInstrumentPtr findRowInstrument(const uicore::HpfRowPtr& row)
{
    const auto quoter = std::dynamic_pointer_cast<CHpfQuoterBaseData>(row);
    if (!quoter || !quoter->commonInfo) {
        return nullptr;
    }
    const auto center = quotePanelDataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    return contracts ? contracts->findInstrument(quoter->commonInfo->exchange(), quoter->commonInfo->instr_code())
                     : nullptr;
}

}  // namespace

CPanelQuoterBase::CPanelQuoterBase(QWidget* parent) : CImageWidget(QString(), 2, 4, 2, 4, parent) {}

CPanelQuoterBase::~CPanelQuoterBase() = default;

QuoteInstrumentPtr CPanelQuoterBase::modelRowInstrument(uicore::IBaseHpfTableModel* model, int row)
{
    return model ? findRowInstrument(model->rowAt(row)) : nullptr;
}

QuoteInstrumentPtr CPanelQuoterBase::rowInstrument(uicore::IBaseTable* table, int row)
{
    // A missing table, panel or model ends in a null instrument, so callers need one check on the
    // result.
    uicore::CBaseHpfTablePanel* panel = table ? table->hpfPanel() : nullptr;
    return modelRowInstrument(panel ? panel->model() : nullptr, row);
}

std::vector<std::pair<int, std::string>> CPanelQuoterBase::sessionQuoteKeys(const QuoteInstrumentPtr& instrument)
{
    namespace pbq = norva::quote;
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(instrument->base().exchange());
    basic->mutable_common_info()->set_instr_code(instrument->base().instr_code());
    const int snapshotType = datacenter::recordTypeId<pbq::QuoteSnapshot>();
    // Gives five pairs: basic info, three snapshots and the book. The three snapshots share one
    // type id and differ in their key, so the type alone does not identify a pair. The instrument
    // must not be null.
    std::vector<std::pair<int, std::string>> keys{
        {datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic)}};
    for (const pbq::SessionType session : {pbq::INTRADAY, pbq::PRE_MARKET, pbq::POST_MARKET}) {
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        *snapshot->mutable_common_info() = basic->common_info();
        snapshot->set_session_type(session);
        keys.emplace_back(snapshotType, tradehelper::MakeSnapshotKey(snapshot));
    }
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = basic->common_info();
    keys.emplace_back(datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book));
    return keys;
}

// The exchange name is part of the key, so code 123 on exchanges X and Y gives "X_123" and "Y_123"
// and the two stay apart. A null instrument gives an empty string.
QString CPanelQuoterBase::instrumentKey(const QuoteInstrumentPtr& instrument)
{
    if (!instrument) {
        return QString();
    }
    return QString::fromStdString(utils::GetExchangeName(instrument->base()) + "_" + instrument->base().instr_code());
}

namespace {

// The rows standing at the painted places, in the order of the places.
std::vector<uicore::HpfRowPtr> rowsAtPlaces(const uicore::IBaseHpfTableModel* model, const QSet<int>& places)
{
    std::vector<uicore::HpfRowPtr> rows;
    if (places.isEmpty()) {
        return rows;
    }
    // A QSet has no order, and both the range below and the comparison of row lists in
    // diffVisibleRows need a fixed one. The empty set has returned above, so front and back are
    // valid.
    std::vector<int> sorted(places.cbegin(), places.cend());
    std::sort(sorted.begin(), sorted.end());
    std::vector<uicore::HpfRowPtr> range;
    // One call fetches the whole span. Places 7, 3 and 5 give a start of 3 and a count of 5, that
    // is rows 3 to 7, and place 5 is then found at index 2. The index is not checked, so
    // copyViewRows has to fill the full count.
    model->copyViewRows(sorted.front(), sorted.back() - sorted.front() + 1, range);
    rows.reserve(sorted.size());
    for (const int place : sorted) {
        rows.push_back(range[static_cast<std::size_t>(place - sorted.front())]);
    }
    return rows;
}

}  // namespace

ST_VisibleRowChange diffVisibleRows(uicore::IBaseTable* table, uicore::IBaseHpfTableModel* model, double now,
                                    SubscribedRowMap& subscribed, bool releaseAll, const RowInstrumentFn& rowInstrument,
                                    ST_VisibleRowsSeen* seen)
{
    ST_VisibleRowChange change;
    // Without a table, model or lookup function the result is empty and the map is left untouched.
    if (model == nullptr || table == nullptr || !rowInstrument) {
        return change;
    }
    const bool active = table->isActive();
    if (!active) {
        model->stampPaintedRows(now);
    }
    std::vector<uicore::HpfRowPtr> rows;
    // With a memory of the last call, an unchanged table is recognised here without looking up
    // contracts or building keys. isSharedWith holds only while the map has not been written to
    // since it was remembered, so clearing it elsewhere, as loadRelatedContracts does, also forces
    // the full comparison.
    if (seen != nullptr) {
        rows = rowsAtPlaces(model, model->paintedRows());
        // A row's address stands for its contents: a pushed value makes a new row.
        if (seen->valid && !releaseAll && !seen->waiting && seen->model == model && seen->active == active &&
            seen->subscribed.isSharedWith(subscribed) && seen->painted == model->paintedRows() && seen->rows == rows) {
            return change;
        }
    }
    // The rows on screen, by instrument: what stands at a painted index now.
    QMap<QString, QuoteInstrumentPtr> visible;
    // Rows whose contract is not found are left out and get no subscription. Two painted rows of
    // the same instrument fall together into one entry.
    for (int row : model->paintedRows()) {
        if (QuoteInstrumentPtr instrument = rowInstrument(model, row)) {
            visible.insert(CPanelQuoterBase::instrumentKey(instrument), std::move(instrument));
        }
    }
    for (auto it = subscribed.begin(); it != subscribed.end();) {
        // A row subscribed at 5000 that leaves the screen at 5400 stays until a call at 6000 or
        // later, which spares quick scrolling a release and a new request. One that leaves at 9000
        // is let go at the next call, since its second has long passed.
        const bool release =
            releaseAll || (!visible.contains(it.key()) && now - it.value().time >= kKeepSubscribedMs);
        if (release) {
            change.released.push_back(it.value().instrument);
            it = subscribed.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = visible.cbegin(); it != visible.cend(); ++it) {
        if (!subscribed.contains(it.key())) {
            change.added.push_back(it.value());
            subscribed.insert(it.key(), {it.value(), now});
        }
    }
    if (seen != nullptr) {
        seen->valid = true;
        seen->model = model;
        seen->active = active;
        seen->painted = model->paintedRows();
        seen->rows = std::move(rows);
        // The copy shares its data with the caller's map, so it costs little. The first later
        // write to the map separates the two, which is what isSharedWith detects.
        seen->subscribed = subscribed;
        // By now the visible instruments are all in the map, so a larger map means that some rows
        // are off screen and still waiting out their second: 12 subscribed and 10 visible leave 2.
        // Nothing on screen has to change for them to fall due, so the early return must stay off
        // until they are gone.
        seen->waiting = subscribed.size() > visible.size();
    }
    return change;
}

void CPanelQuoterBase::updateVisibleSubscription(uicore::IBaseTable* table, uicore::IBaseHpfTableModel* model,
                                                 double now, SubscribedRowMap& subscribed)
{
    // The memory is filed under the address of the map, so a panel with two tables has one for
    // each of them.
    const ST_VisibleRowChange change = diffVisibleRows(table, model, now, subscribed, m_bUnsubscribeAll,
                                                       &CPanelQuoterBase::modelRowInstrument, &m_visibleSeen[&subscribed]);
    if (!change.added.isEmpty()) {
        subscribeRows(table, change.added, true);
    }
    if (!change.released.isEmpty()) {
        subscribeRows(table, change.released, false);
    }
}

void CPanelQuoterBase::releaseAllSubscriptions(uicore::IBaseTable* table, SubscribedRowMap& subscribed)
{
    // Call this from the derived class's destructor: once the base destructor runs, the virtual
    // subscribeRows no longer reaches the override.
    QList<QuoteInstrumentPtr> released;
    for (const ST_SubscribedRow& row : subscribed) {
        released.push_back(row.instrument);
    }
    // Cleared before the call below, so an override that checks its maps does not find these rows
    // still held.
    subscribed.clear();
    if (!released.isEmpty()) {
        subscribeRows(table, released, false);
    }
}

void CPanelQuoterBase::repaintTable(uicore::IBaseTable* table)
{
    if (table == nullptr) {
        return;
    }
    table->refreshTable();
    if (uicore::CBaseHpfTablePanel* panel = table->hpfPanel()) {
        panel->update();
    }
}

void CPanelQuoterBase::takeOffDueFlashes(uicore::IBaseTable* table, uicore::IBaseHpfTableModel* model)
{
    if (table == nullptr || model == nullptr) {
        return;
    }
    std::vector<int> redrawn;
    bool moved = false;
    // keys() gives a separate list, so replacing rows inside the loop cannot disturb the
    // iteration.
    for (int index : model->paintTimes().keys()) {
        const auto row = std::dynamic_pointer_cast<CHpfQuoterBaseData>(model->rowAt(index));
        if (!row || !row->hasDueFlash()) {
            continue;
        }
        // The shown row is never changed: its copy, the flashes retired, takes its place.
        const int shown = model->replaceRow(row->key(), [](const uicore::HpfRowPtr& stored) -> uicore::HpfRowPtr {
            const auto* quoter = dynamic_cast<const CHpfQuoterBaseData*>(stored.get());
            // The stored row is looked at again inside the model's own call. Returning null offers
            // no replacement for a row of another kind.
            if (quoter == nullptr) {
                return nullptr;
            }
            auto copy = quoter->cloneRow();
            copy->expireCellBackgrounds();
            return copy;
        });
        // A result of zero or more is the row's place in the view. If a replacement reordered the
        // view, the places gathered so far may be wrong, and the whole table is repainted instead.
        if (shown >= 0) {
            redrawn.push_back(shown);
        } else if (shown == uicore::IBaseHpfTableModel::kViewReordered) {
            moved = true;
        }
    }
    uicore::CBaseHpfTablePanel* panel = table->hpfPanel();
    // If nothing was due, neither branch runs and the tick costs no painting.
    if (moved || panel == nullptr) {
        repaintTable(table);
    } else if (!redrawn.empty()) {
        panel->updateRows(redrawn);
    }
}

std::vector<std::pair<int, std::string>> CPanelQuoterBase::quoteRecordKeys(const QuoteInstrumentPtr& instrument)
{
    namespace pbq = norva::quote;
    // Like sessionQuoteKeys, but with the intraday snapshot alone, so three pairs instead of five.
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(instrument->base().exchange());
    basic->mutable_common_info()->set_instr_code(instrument->base().instr_code());
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    *snapshot->mutable_common_info() = basic->common_info();
    snapshot->set_session_type(pbq::INTRADAY);
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = basic->common_info();
    return {{datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic)},
            {datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot)},
            {datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book)}};
}

void CPanelQuoterBase::sendQuoteSubscribe(int subscriberId, const std::vector<QuoteInstrumentPtr>& instruments,
                                          bool subscribe)
{
    namespace pbq = norva::quote;
    const auto proxy = quotePanelQuoteProxy();
    // An empty list sends nothing, so callers may pass one without checking.
    if (!proxy || instruments.empty()) {
        return;
    }
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SUB_BASIC] = instruments;
    request[pbq::SUB_SNAPSHOT] = instruments;
    request[pbq::SUB_ORDER_BOOK] = instruments;
    // The callback holds no reference to the panel and may run after it is gone. An error is
    // logged and changes nothing else.
    proxy->Subscribe(subscriberId, request, pbq::SUB_WITH_MSG_DATA,
                     [](std::shared_ptr<google::protobuf::Message> error, proxy::CProxyQuoteClient::InstrumentList,
                        const bool&) {
                         if (error) {
                             NLOG_DEBUG << error->ShortDebugString();
                         }
                     },
                     subscribe, pbq::INTRADAY);
}

int CPanelQuoterBase::currentUpColorMode()
{
    // Missing or closed settings and a stored -1 all give mode 0.
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    return mode == -1 ? 0 : mode;
}

void CPanelQuoterBase::OnItemDoubleClicked(uicore::IBaseHpfTableModel* model, int row, bool quick)
{
    if (model == nullptr) {
        return;
    }
    // An index with no quoter row behind it stops here, before a page switch is sent.
    const uicore::HpfRowPtr chosen = model->rowAt(row);
    if (!std::dynamic_pointer_cast<CHpfQuoterBaseData>(chosen)) {
        return;
    }
    const QuoteInstrumentPtr instrument = findRowInstrument(chosen);
    // The page switch goes out first, then the instrument, and the trading page last and only for
    // a quick trade. The instrument is null when the contract data does not know the row, so
    // listeners have to expect that.
    deliverMsg(kSwitchPanelType, 0, 2, QString(), nullptr);
    emit sigDataChange(instrument);
    if (quick) {
        deliverMsg(kShowTradingPage, 0, 0, QString(), nullptr);
    }
}

uicore::CBaseHighPerformanceTable* CPanelQuoterBase::senderTable() const
{
    // sender() is meaningful only inside a slot that a signal has called, so this works for the
    // two menu slots and gives null on a direct call. The table is taken from the action's parent.
    const auto* action = qobject_cast<const QAction*>(sender());
    return action ? dynamic_cast<uicore::CBaseHighPerformanceTable*>(action->parent()) : nullptr;
}

void CPanelQuoterBase::slotQuickTrade()
{
    uicore::CBaseHighPerformanceTable* table = senderTable();
    uicore::CBaseHpfTablePanel* panel = table ? table->hpfPanel() : nullptr;
    if (panel == nullptr || panel->model() == nullptr) {
        return;
    }
    // The menu entry acts on the panel's current row and takes the double-click path with the
    // trading page added.
    OnItemDoubleClicked(panel->model(), panel->currentRow(), true);
}

void CPanelQuoterBase::slotAddCustomCode()
{
    uicore::CBaseHighPerformanceTable* table = senderTable();
    uicore::CBaseHpfTablePanel* panel = table ? table->hpfPanel() : nullptr;
    if (panel == nullptr || panel->model() == nullptr) {
        return;
    }
    const uicore::HpfRowPtr row = panel->model()->rowAt(panel->currentRow());
    if (!std::dynamic_pointer_cast<CHpfQuoterBaseData>(row)) {
        return;
    }
    const QuoteInstrumentPtr instrument = findRowInstrument(row);
    if (!instrument) {
        return;
    }
    const auto center = quotePanelDataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    // Without user data the duplicate check is skipped and the request is still sent.
    if (user) {
        const int type = datacenter::recordTypeId<datacenter::CCustomCode>();
        for (const auto& code : tradehelper::GetCustomCodeList(user, type)) {
            // Entries marked deleted do not count, so a code that was taken off the list can be
            // added again.
            if (!code || code->deleted() || code->instr_code() != instrument->base().instr_code()) {
                continue;
            }
            QString text;
            switch (instrument->proc().category_type()) {
            case 1:
                text = tr("自选列表已有此股票");
                break;
            case 2:
                text = tr("自选列表已有此合约");
                break;
            case 3:
                text = tr("自选列表已有此外汇");
                break;
            case 4:
                text = tr("自选列表已有此期权");
                break;
            default:
                // A listed contract of another category ends here too: no box is shown and no
                // request is sent.
                return;
            }
            uicore::CMessageBox::warning(this, QString(), tr("提示"), text, uicore::CMessageBox::Ok, 0, false);
            return;
        }
    }
    const auto client = quotePanelProxyClient();
    if (!client) {
        return;
    }
    // Each request brings its own answer back, to this panel only while it lives.
    client->AddCustomCode(std::make_shared<norva::common::InstrumentInfo>(*instrument), this,
                          [this](int nRet, QString text) { slotAddCustomResult(nRet, std::move(text)); });
}

void CPanelQuoterBase::slotAddCustomResult(int nRet, QString errormsg)
{
    // Zero means success and is only logged. A failure without a text shows no box, since there
    // would be nothing to read in it.
    if (nRet == 0) {
        qDebug() << "add success ";
        return;
    }
    if (errormsg.isEmpty()) {
        return;
    }
    // The box's text widget is plain text: markup from the middle office shows literally.
    uicore::CMessageBox::warning(this, QString(), tr("提示"), errormsg, uicore::CMessageBox::Ok, 0, false);
}

}  // namespace norva::pylon::ui
