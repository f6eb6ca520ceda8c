/*
 * Two stacked price tables are built on demand and kept supplied with quotes here. Contracts and
 * quotes both enter through sigQuoterData: a contract record creates or updates a row in
 * applyContract, while a quote record can change a row that is already there. handleMsg and
 * refresh pass the painted rows to updateVisibleSubscription, which calls back into subscribeRows;
 * that opens data-store handles bound to one of three relays and asks the quote proxy for the
 * contracts. The handle map and the subscriber id serve both tables, so a release first looks at
 * the other table's row map. Until setUp has run there are no models, and pushes and reloads
 * change nothing.
 */
#include "ui/uiPannel/quote/panel_quoter.h"

#include <QAction>
#include <QTimer>

#include <algorithm>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/utils/text_convert.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiComponent/smartKeyboard/stock_code_smart_keyboard_widget.h"
#include "ui/uiPannel/quote/hpf_quoter_future_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbc = norva::common;
namespace pbq = norva::quote;
using Message = data::IMessagePtr;

constexpr int kCategoryFuture = 2;
constexpr int kRiseColourSetting = 5000006;
constexpr int kMainPaneHeight = 400;
constexpr int kSplitLine = 8;

// Gives null when there is no data center, so callers test the result before using it.
std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

std::shared_ptr<datacenter::CUserData> currentUserData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getUserData(std::string()) : nullptr;
}

// The test is a case-sensitive substring search: "ABmain" passes, "AB2406" and "ABMAIN" do not.
// subQuoteData and subscribeRows rely on it to find the codes that may stand in both tables.
bool isMainCode(const std::string& code)
{
    return code.find("main") != std::string::npos;
}

// The three (type id, key) pairs of a contract's quotes: basic info, intraday snapshot, book.
std::vector<std::pair<int, std::string>> quoteKeys(const QuoteInstrumentPtr& instrument)
{
    // The key helpers take whole messages, so bare ones are built with just the fields that
    // identify the contract. The instrument must not be null; both callers skip null entries
    // before they get here.
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(instrument->base().exchange());
    basic->mutable_common_info()->set_instr_code(instrument->base().instr_code());
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    *snapshot->mutable_common_info() = basic->common_info();
    // Only the intraday session is keyed here, whereas sessionQuoteKeys in the base class lists
    // three sessions.
    snapshot->set_session_type(pbq::INTRADAY);
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = basic->common_info();
    return {{datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic)},
            {datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot)},
            {datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book)}};
}

// Falls back to 0 when the settings are absent or not open, and turns a stored -1 into 0 as well.
// Other modes pass through unchanged, so 2 stays 2.
int currentUpColor()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    const int mode = settings->getUpColor();
    return mode == -1 ? 0 : mode;
}

// The common info a contract gives its row: exchange, code and product code.
void setContractCommon(pbq::QuoteCommonInfo& common, const pbc::InstrumentInfo& contract)
{
    common.set_exchange(contract.base().exchange());
    common.set_instr_code(contract.base().instr_code());
    common.set_product_code(contract.proc().code());
}

}  // namespace

CPanelQuoter::CPanelQuoter(int panelId, int exchange, int category, int productType, QWidget* parent)
    : CPanelQuoterBase(parent),
      m_nPanelId(panelId),
      m_nExchange(exchange),
      m_nCategory(category),
      m_nProductType(productType)
{
    setObjectName(QStringLiteral("CPanelQuoter"));
    // Sender and receiver are the same object, so an emit from the GUI thread runs the slot before
    // it returns. subQuoteData and reloadRows count on that: the rows are in the model by the time
    // the table is repainted.
    connect(this, &CPanelQuoter::sigQuoterData, this, &CPanelQuoter::slotPushQuoteData);
    m_pSplitContainer = new uicore::CSplitContainer(2, kSplitLine, this);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("CPanelQuoter"));
    // One tick a second is enough to take off expired flashes. The timer is started in setUp, once
    // there are tables to look at.
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CPanelQuoter::slotCheckBgStatus);

    // The relay decides which table a stored record reaches: the flag in its handler becomes
    // isMain in slotPushQuoteData. subscribeRows picks the relay when it opens a handle, and that
    // choice stands until the handle is dropped.
    m_pMainRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pMainRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](Message record) { emit sigQuoterData(std::move(record), true); });
    m_pRelatedRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelatedRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
            [this](Message record) { emit sigQuoterData(std::move(record), false); });
    m_pBothRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pBothRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, [this](Message record) {
        // The record goes out twice, so the first emit passes a copy of the pointer and the second
        // may move it. Moving it first would hand the related table a null record.
        emit sigQuoterData(record, true);
        emit sigQuoterData(std::move(record), false);
    });

    // A scratch message: the enum names are looked up through a message and a field name, and go
    // into the subscriber name below.
    pbc::InstrumentInfo probe;
    probe.mutable_base()->set_exchange(static_cast<pbc::ExchangeType>(m_nExchange));
    probe.mutable_proc()->set_category_type(static_cast<pbc::CategoryType>(m_nCategory));
    probe.mutable_proc()->set_product_type(static_cast<pbc::ProductType>(m_nProductType));
    m_strExchangeName = utils::GetEnumValueName(probe.base(), "exchange", m_nExchange);
    // An exchange number without a name gives a subscriber name that starts with
    // "CPanelQuoter_UNKNOWN_". The category name gets no such fallback.
    if (m_strExchangeName.empty()) {
        m_strExchangeName = "UNKNOWN";
    }
    m_strCategoryName = utils::GetEnumValueName(probe.proc(), "category_type", m_nCategory);
    // Without a proxy the subscriber id stays at -1.
    if (const auto proxy = quotePanelQuoteProxy()) {
        m_nSubscriberId = proxy->RegisterSubscriber("CPanelQuoter_" + m_strExchangeName + "_" + m_strCategoryName, false);
    }
}

CPanelQuoter::~CPanelQuoter()
{
    // A closed list leaves the proxy counting no gone subscriber.
    releaseAllSubscriptions(m_pTable, m_mapSubscribedRows);
    // The first call skipped the contracts that the related table's map still held. The main map
    // is empty by now, so this second call finds no other holder and releases those too. Both
    // calls need m_pUserData and the relays, which is why they come before the resets.
    releaseAllSubscriptions(m_pRelatedTable, m_mapSubscribedRows2);
    // Remaining store handles are dropped before the relays they deliver through.
    m_mapDataSub.clear();
    m_pMainRelay.reset();
    m_pRelatedRelay.reset();
    m_pBothRelay.reset();
    // Tables and models are destroyed after this body, by the base classes. Detaching them here
    // means neither order of destruction leaves a table with a model that is gone.
    if (m_pTable != nullptr) {
        m_pTable->setModel(nullptr);
    }
    if (m_pRelatedTable != nullptr) {
        m_pRelatedTable->setModel(nullptr);
    }
}

void CPanelQuoter::resizeEvent(QResizeEvent* event)
{
    // The split container is in no layout, so the panel gives it the full rectangle on each
    // resize.
    CPanelQuoterBase::resizeEvent(event);
    m_pSplitContainer->setGeometry(rect());
}

// Builds one pane: a title row over a table with its own model and two extra menu entries. Both
// panes come from here and differ only in table id, caption and title alignment. The returned
// struct merely carries the pointers to setUp; the objects belong to their Qt parents.
CPanelQuoter::TableBlock CPanelQuoter::makeBlock(int tableId, const QString& caption, int titleAlignment)
{
    TableBlock out;
    out.block = new uicore::CWidgetList(2, m_pSplitContainer);
    out.block->setSpacing(10);
    out.block->setMargins(0, 10, 0, 0);
    auto* titleRow = new uicore::CWidgetList(1, out.block);
    titleRow->setMargins(10, 0, 0, 0);
    out.title = new uicore::CSimpleTextWidget(caption, titleRow);
    out.title->setFontKey(QStringLiteral("fnt_14"));
    out.title->setColorKey(QStringLiteral("clr_default"));
    titleRow->addWidget(out.title, titleAlignment, true);
    titleRow->addStretch(1);
    out.block->addWidget(titleRow, 3, true);

    out.table = new CPriceDataTable(tableId, out.block, 16);
    out.table->setTableOptions(out.table->tableOptions().without(uicore::StatisticsRow).without(uicore::Sorting));
    // A null action is allowed for here and again in retranslateUi. Both tables connect to the
    // same two slots, which find the table in question through the action's parent.
    out.addCustom = out.table->addMenuAction(tr("添加自选"));
    if (out.addCustom != nullptr) {
        connect(out.addCustom, &QAction::triggered, this, &CPanelQuoterBase::slotAddCustomCode);
    }
    out.quickTrade = out.table->addMenuAction(tr("快捷交易"));
    if (out.quickTrade != nullptr) {
        connect(out.quickTrade, &QAction::triggered, this, &CPanelQuoterBase::slotQuickTrade);
    }
    out.block->addStretchWidget(out.table, 1, 3, true);
    out.model = new CHpfQuoterFutureTableModel(true, this);
    out.table->setModel(out.model);
    out.table->setColumnWidth(1, 150);
    out.table->setColumnLocked(0, true);
    out.table->setColumnLocked(1, true);
    out.table->setVisible(true);
    out.table->updateSkin(0, 0);
    return out;
}

void CPanelQuoter::setUp()
{
    // Set before anything is built, so a code 0 message that arrives during the building does not
    // start a second set of tables.
    m_bInited = true;
    const TableBlock main = makeBlock(kMainTableId, tr("期货主连"), 0);
    m_pMainTitle = main.title;
    m_pTable = main.table;
    m_pModel = main.model;
    m_pAddCustomAction = main.addCustom;
    m_pQuickTradeAction = main.quickTrade;
    const TableBlock related = makeBlock(kRelatedTableId, tr("相关合约"), 1);
    m_pRelatedTitle = related.title;
    m_pRelatedTable = related.table;
    m_pRelatedModel = related.model;
    m_pRelatedAddCustomAction = related.addCustom;
    m_pRelatedQuickTradeAction = related.quickTrade;
    // The main pane gets at least 400 pixels, or more if the container's minimum asks for it: a
    // hint of 250 gives 400, a hint of 520 gives 520.
    m_pSplitContainer->setWidgets(main.block, related.block, true,
                                  std::max(kMainPaneHeight, m_pSplitContainer->minimumSizeHint().height()));
    m_pSplitContainer->setGeometry(rect());
    // The panel may have been activated before these tables existed, so they are given its present
    // state now.
    m_pSplitContainer->setActive(isActive(), false);
    // This is the one place where the member is filled. subscribeRows does nothing while it is
    // null, so it has to be in place before the first paint or refresh.
    m_pUserData = currentUserData();
    reloadRows();
    m_pTimer->start();
    onSettingChanged(kRiseColourSetting, currentUpColor());
}

void CPanelQuoter::updateSkin(int a, int b)
{
    if (m_pTable != nullptr) {
        m_pTable->updateSkin(a, b);
    }
    if (m_pRelatedTable != nullptr) {
        m_pRelatedTable->updateSkin(a, b);
    }
}

void CPanelQuoter::retranslateUi()
{
    // setUp stores the title together with its table, so this one check covers both. The menu
    // actions can be null on their own and are tested separately.
    if (m_pTable != nullptr) {
        m_pMainTitle->setText(tr("期货主连"), 100000);
        if (m_pAddCustomAction != nullptr) {
            m_pAddCustomAction->setText(tr("添加自选"));
        }
        if (m_pQuickTradeAction != nullptr) {
            m_pQuickTradeAction->setText(tr("快捷交易"));
        }
        m_pTable->retranslateUi();
    }
    if (m_pRelatedTable != nullptr) {
        m_pRelatedTitle->setText(tr("相关合约"), 100000);
        if (m_pRelatedAddCustomAction != nullptr) {
            m_pRelatedAddCustomAction->setText(tr("添加自选"));
        }
        if (m_pRelatedQuickTradeAction != nullptr) {
            m_pRelatedQuickTradeAction->setText(tr("快捷交易"));
        }
        m_pRelatedTable->retranslateUi();
    }
}

bool CPanelQuoter::setActive(bool on, bool force)
{
    // Leaving the page arms both paint flags, so that the first paint after coming back subscribes
    // at once instead of waiting for refresh. The release itself is left to the next refresh,
    // through m_bUnsubscribeAll. The flags are set before the base call, so whatever that call
    // triggers already sees the new state.
    if (!on) {
        m_bNeedSubDataAfterMainPaint = true;
        m_bNeedSubDataAfterRelativePaint = true;
    }
    m_bUnsubscribeAll = !on;
    return CPanelQuoterBase::setActive(on, force);
}

void CPanelQuoter::refresh()
{
    // Both tables are compared against one clock reading. The release flag is cleared after the
    // second table; clearing it earlier would leave the related table's rows subscribed.
    const double now = utils::GetTickCountMs();
    updateVisibleSubscription(m_pTable, m_pModel, now, m_mapSubscribedRows);
    updateVisibleSubscription(m_pRelatedTable, m_pRelatedModel, now, m_mapSubscribedRows2);
    m_bUnsubscribeAll = false;
}

void CPanelQuoter::updateConstract(std::vector<QuoteInstrumentPtr>& out) const
{
    // Zero means "not given" for exchange and product type, and the pair picks the query. Exchange
    // 3 with product 7 asks for that product on that exchange, 3 with 0 for the whole category
    // there, 0 with 7 for foreign futures of that product, and 0 with 0 for the foreign contracts
    // of the category. The vector is not cleared here, so the caller passes an empty one.
    const auto contracts = contractData();
    if (contracts) {
        if (m_nExchange != 0 && m_nProductType != 0) {
            contracts->getMasterInstrumentsByProduct(m_nExchange, m_nCategory, m_nProductType, out);
        } else if (m_nExchange != 0) {
            contracts->getMasterInstruments(m_nExchange, m_nCategory, out);
        } else if (m_nProductType != 0) {
            contracts->getForeignMasterFutures(m_nProductType, out);
        } else {
            contracts->getForeignMasterInstruments(m_nCategory, out);
        }
    }
    // Also reached when there is no contract data at all. The list then stays empty and the
    // failure shows in the log alone.
    if (out.empty()) {
        NLOG_ERR << "get futures main contract exchange:" << m_nExchange << " categoryType:" << m_nCategory
                 << " productType:" << m_nProductType << "error!";
    }
    for (const auto& contract : out) {
        NLOG_DEBUG << (contract ? contract->ShortDebugString() : std::string());
    }
}

void CPanelQuoter::applyFilterFile(std::vector<QuoteInstrumentPtr>& contracts)
{
    // Read anew each time: an entry taken out of the file no longer filters.
    m_listFilter = readFutureFilterList(futureFilterFilePath());
    for (const QString& entry : m_listFilter) {
        // An entry matches anywhere in the code and case counts: "AB" takes out "ABmain" and
        // "XAB2406" but keeps "abmain". Null contracts are dropped in the same pass, so with an
        // empty filter list they stay in and subQuoteData has to skip them.
        const std::string text = entry.toStdString();
        contracts.erase(std::remove_if(contracts.begin(), contracts.end(),
                                       [&text](const QuoteInstrumentPtr& contract) {
                                           return !contract ||
                                                  contract->base().instr_code().find(text) != std::string::npos;
                                       }),
                        contracts.end());
    }
}

void CPanelQuoter::reloadRows()
{
    std::vector<QuoteInstrumentPtr> contracts;
    updateConstract(contracts);
    if (m_nCategory == kCategoryFuture) {
        applyFilterFile(contracts);
    }
    // Before setUp there is nothing to fill. The contracts have been read and filtered by then, so
    // filterEntries is up to date even so.
    if (m_pModel == nullptr || m_pRelatedModel == nullptr) {
        return;
    }
    // Both models are emptied before rows are posted, because applyContract looks rows up by code
    // and would otherwise update old ones and leave delisted ones standing. loadRelatedContracts
    // clears the related model too, but it is not called when the list is empty.
    m_pModel->clear();
    m_pRelatedModel->clear();
    subQuoteData(contracts, true);
    // The related table starts with the first main contract, until a message for another main row
    // replaces it.
    if (!contracts.empty()) {
        loadRelatedContracts(contracts.front());
    }
    repaintTable(m_pTable);
    repaintTable(m_pRelatedTable);
}

void CPanelQuoter::subQuoteData(const std::vector<QuoteInstrumentPtr>& contracts, bool isMain)
{
    if (!currentUserData()) {
        return;
    }
    for (const auto& contract : contracts) {
        if (!contract) {
            continue;
        }
        NLOG_DEBUG << contract->base().instr_code() << " " << contract->base().cn_full_name();
        // A "main" code in the related list is posted to the main table as well. There it updates
        // the row with that code, or adds one if there is none.
        if (!isMain && isMainCode(contract->base().instr_code())) {
            emit sigQuoterData(contract, true);
        }
        emit sigQuoterData(contract, isMain);
    }
}

std::vector<QuoteInstrumentPtr> CPanelQuoter::contractsOfMain(const QuoteInstrumentPtr& contract) const
{
    // A null contract gives an empty list. loadRelatedContracts uses this on its first call, when
    // no main contract has been selected yet and there is nothing to release.
    std::vector<QuoteInstrumentPtr> out;
    const auto contracts = contractData();
    if (contract && contracts) {
        contracts->getMainContractGroup(datacenter::CContractData::groupKeyOf(*contract), out,
                                        contract->base().instr_code(), true);
    }
    return out;
}

void CPanelQuoter::loadRelatedContracts(const QuoteInstrumentPtr& contract)
{
    const std::vector<QuoteInstrumentPtr> related = contractsOfMain(contract);
    // The old group is worked out from m_ptrSelectedMain, so this has to run before the member
    // takes the new contract further down.
    unsubscribeContracts(contractsOfMain(m_ptrSelectedMain));
    // The whole old group has just been released. If its keys stayed in the map, the next
    // comparison of painted rows would take them as subscribed, and a contract shown again would
    // get no quotes.
    m_mapSubscribedRows2.clear();
    if (m_pRelatedModel != nullptr) {
        m_pRelatedModel->clear();
    }
    subQuoteData(related, false);
    m_ptrSelectedMain = contract;
    repaintTable(m_pRelatedTable);
}

void CPanelQuoter::unsubscribeContracts(const std::vector<QuoteInstrumentPtr>& contracts)
{
    if (!currentUserData()) {
        return;
    }
    // Works on the whole group, painted or not. Erasing a key that has no handle does nothing, so
    // rows that were never on screen are harmless here.
    std::vector<QuoteInstrumentPtr> released;
    for (const auto& contract : contracts) {
        // The main table may hold a "main" code of the list: it stays subscribed for it.
        if (!contract || m_mapSubscribedRows.contains(instrumentKey(contract))) {
            continue;
        }
        released.push_back(contract);
        for (const auto& [type, key] : quoteKeys(contract)) {
            m_mapDataSub[type].erase(key);
        }
    }
    sendSubscribe(released, false);
}

void CPanelQuoter::subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                                 bool subscribe)
{
    if (!m_pUserData) {
        return;
    }
    // A null table counts as the main one.
    const bool isMain = table == nullptr || table != static_cast<uicore::IBaseTable*>(m_pRelatedTable);
    // One handle map and one subscriber id for both tables: what the other table holds stays.
    const SubscribedRowMap& other = isMain ? m_mapSubscribedRows2 : m_mapSubscribedRows;
    std::vector<QuoteInstrumentPtr> list;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        // On a release the row has already left its own table's map, so the other map alone tells
        // whether someone still needs the contract.
        if (!subscribe && other.contains(instrumentKey(instrument))) {
            continue;
        }
        list.push_back(instrument);
        // A "main" code may stand in both tables, whichever subscribed it first: its records go to
        // both, and a table without its row drops them.
        const auto& relay =
            isMainCode(instrument->base().instr_code()) ? m_pBothRelay : (isMain ? m_pMainRelay : m_pRelatedRelay);
        // Take "ABmain" painted in both tables. The first table opens three handles on the shared
        // relay; for the second, the keys are found and the handles stay. When the first table
        // scrolls it away, the check above skips it, and the handles are erased once the second
        // table lets go as well.
        for (const auto& [type, key] : quoteKeys(instrument)) {
            auto& handles = m_mapDataSub[type];
            if (subscribe) {
                if (handles.count(key) == 0) {
                    handles[key] = datacenter::CGuiRecordRelay::subscribeLatest(relay, m_pUserData, type, key);
                }
            } else {
                handles.erase(key);
            }
        }
    }
    // When the other table holds all of the contracts, or the entries were null, no request is
    // sent.
    if (list.empty()) {
        return;
    }
    sendSubscribe(list, subscribe);
}

void CPanelQuoter::sendSubscribe(const std::vector<QuoteInstrumentPtr>& contracts, bool subscribe)
{
    // Without a proxy no request goes out, though the store handles opened by the caller remain.
    const auto proxy = quotePanelQuoteProxy();
    if (!proxy) {
        return;
    }
    // One request names the same contracts under three message types, so the three kinds are
    // subscribed and released together.
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SubChildMsgType(1)] = contracts;
    request[pbq::SubChildMsgType(2)] = contracts;
    request[pbq::SubChildMsgType(3)] = contracts;
    // The callback captures nothing, so it may run after the panel is gone. It only logs: a
    // refused request does not undo the handles or the row map.
    proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(4),
                     [](Message error, proxy::CProxyQuoteClient::InstrumentList, const bool&) {
                         if (error) {
                             NLOG_DEBUG << error->ShortDebugString();
                         }
                     },
                     subscribe, pbq::SessionType(0));
}

void CPanelQuoter::applyContract(const std::shared_ptr<pbc::InstrumentInfo>& contract, bool isMain)
{
    // The model is used unchecked; slotPushQuoteData has already made sure that it exists.
    CHpfQuoterFutureTableModel* model = isMain ? m_pModel : m_pRelatedModel;
    // Rows are found by instrument code alone, without the exchange.
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterFutureData>(model->findRow(uicore::toQString(contract->base().instr_code())));
    std::shared_ptr<CHpfQuoterFutureData> row =
        found ? std::static_pointer_cast<CHpfQuoterFutureData>(found->cloneRow()) : std::make_shared<CHpfQuoterFutureData>();
    // The common info is copied, changed and then swapped in, so a row that shares the old object
    // keeps its values. A newly made row must come with commonInfo set, since it is dereferenced
    // here.
    auto common = std::make_shared<pbq::QuoteCommonInfo>(*row->commonInfo);
    setContractCommon(*common, *contract);
    row->commonInfo = std::move(common);
    row->setInstrumentInfo(contract);
    if (found) {
        model->updateRow(row);
    } else {
        // A new row takes the colour mode here; later changes reach it through onSettingChanged.
        row->setUpColorMode(currentUpColor());
        model->addRow(row);
    }
}

void CPanelQuoter::slotPushQuoteData(Message priceData, bool isMain)
{
    CHpfQuoterFutureTableModel* model = isMain ? m_pModel : m_pRelatedModel;
    CPriceDataTable* table = isMain ? m_pTable : m_pRelatedTable;
    if (model == nullptr || !priceData) {
        return;
    }
    // The list's own contract records fill the rows whether or not the page is on screen.
    if (const auto contract = std::dynamic_pointer_cast<pbc::InstrumentInfo>(priceData)) {
        applyContract(contract, isMain);
        repaintTable(table);
        return;
    }
    // Quotes that arrive while the page is inactive are dropped, not kept for later.
    if (!isActive()) {
        return;
    }
    const pbq::QuoteCommonInfo* common = nullptr;
    // A message has one concrete type, so at most one of these three pointers is set. A snapshot
    // or book that isSubQuoteTypeMatched turns down ends in the return below, like a record of
    // another type.
    auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(priceData);
    auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData);
    auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(priceData);
    if (basic) {
        common = &basic->common_info();
    } else if (snapshot && tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        common = &snapshot->common_info();
    } else if (book && tradehelper::isSubQuoteTypeMatched(book, false)) {
        common = &book->common_info();
    } else {
        return;
    }
    // Rows come from contract records only: a late quote of a contract the table no longer lists
    // (the related table refilled) must not bring it back.
    const auto found = std::dynamic_pointer_cast<CHpfQuoterFutureData>(model->findRow(uicore::toQString(common->instr_code())));
    if (!found) {
        return;
    }
    // The shown row stays as it is: the push goes into a copy that replaces it.
    auto row = std::static_pointer_cast<CHpfQuoterFutureData>(found->cloneRow());
    // An expired flash is cleared first, so the same move flashes again.
    row->expireCellBackgrounds();
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(*common);
    // The checks above leave exactly one kind of record, so the last branch can take the book
    // without testing it.
    if (basic) {
        row->recalcData(basic);
    } else if (snapshot) {
        row->recalcData(snapshot);
    } else {
        row->recalcData(book);
    }
    model->updateRow(row);
    repaintTable(table);
}

void CPanelQuoter::slotCheckBgStatus()
{
    // With a tick a second, a flash can stay up to about a second past its time. The timer is not
    // stopped when the page goes inactive.
    takeOffDueFlashes(m_pTable, m_pModel);
    takeOffDueFlashes(m_pRelatedTable, m_pRelatedModel);
}

bool CPanelQuoter::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    switch (code) {
    case 0:
        // If the UI is not ready yet, nothing is marked as done and the next code 0 message tries
        // again.
        if (!m_bInited && quotePanelUiReady()) {
            setUp();
        }
        return true;
    case 5:
        return true;
    case 39:
        if (w == kMainTableId && m_pModel != nullptr) {
            // Here w carries the table id and l the row. An index without a quoter row gives null
            // and leaves the related table as it is.
            const auto row = std::dynamic_pointer_cast<CHpfQuoterFutureData>(m_pModel->rowAt(static_cast<int>(l)));
            if (row) {
                // The contract is made from the row's exchange and code alone, the two fields the
                // row is known by.
                auto contract = std::make_shared<pbc::InstrumentInfo>();
                contract->mutable_base()->set_exchange(row->commonInfo->exchange());
                contract->mutable_base()->set_instr_code(row->commonInfo->instr_code());
                loadRelatedContracts(contract);
                // The refilled table has not been painted yet, so its visible rows are still
                // unknown. The flag has the next paint message for it subscribe them.
                m_bNeedSubDataAfterRelativePaint = true;
            }
        }
        return true;
    case 41:
        // A table id that is neither of the two passes a null model, which OnItemDoubleClicked
        // ignores.
        OnItemDoubleClicked(w == kMainTableId ? m_pModel : (w == kRelatedTableId ? m_pRelatedModel : nullptr),
                            static_cast<int>(l), false);
        return true;
    case 55:
        // A table subscribes straight from its paint message once, then the flag is cleared. Later
        // paints, such as those of scrolling, leave the work to refresh, so that not each repaint
        // compares the rows.
        if (w == kRelatedTableId && m_bNeedSubDataAfterRelativePaint) {
            NLOG_DEBUG << " m_bNeedSubDataAfterRelativePaint:" << m_bNeedSubDataAfterRelativePaint;
            updateVisibleSubscription(m_pRelatedTable, m_pRelatedModel, utils::GetTickCountMs(), m_mapSubscribedRows2);
            m_bNeedSubDataAfterRelativePaint = false;
        } else if (w == kMainTableId && m_bNeedSubDataAfterMainPaint) {
            NLOG_DEBUG << " m_bNeedSubDataAfterMainPaint:" << m_bNeedSubDataAfterMainPaint;
            updateVisibleSubscription(m_pTable, m_pModel, utils::GetTickCountMs(), m_mapSubscribedRows);
            m_bNeedSubDataAfterMainPaint = false;
        }
        return true;
    default:
        return CPanelQuoterBase::handleMsg(code, w, l, text, data);
    }
}

void CPanelQuoter::onSettingChanged(int kind, int value)
{
    if (kind != kRiseColourSetting) {
        return;
    }
    if (m_pTable != nullptr && m_pModel != nullptr) {
        // Unlike pushed values, the mode is written into the shown rows in place. It has no
        // bearing on what is subscribed, and the rows keep their addresses, which diffVisibleRows
        // compares.
        for (const auto& row : m_pModel->allRows()) {
            row->setUpColorMode(value);
        }
        repaintTable(m_pTable);
    }
    if (m_pRelatedTable != nullptr && m_pRelatedModel != nullptr) {
        for (const auto& row : m_pRelatedModel->allRows()) {
            row->setUpColorMode(value);
        }
        repaintTable(m_pRelatedTable);
    }
}

}  // namespace norva::pylon::ui
