/*
 * Fills a forex quote list from the contract data and keeps its rows current from pushed messages.
 * reloadRows rebuilds the model from the instruments that match the panel's exchange, category and
 * product. After that slotPushQuoteData sorts each push by message type: instruments and snapshots
 * go into rows, while basic information and order books lead at most to a repaint. Rows are found
 * by symbol code, copied, changed and put back through the model. The base's visible-row pass
 * calls subscribeRows, which holds the local records and then sends the proxy request.
 */
#include "ui/uiPannel/quote/panel_quoter_forex.h"

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/utils/text_convert.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiPannel/quote/hpf_quoter_forex_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
using Message = std::shared_ptr<google::protobuf::Message>;

constexpr int kFx = 39;
constexpr int kCategoryForex = 3;

// Null while there is no data center, so callers test the result before looking anything up.
std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

// The three (type id, key) pairs of a symbol's quotes; the snapshot and book keys carry the level.
std::vector<std::pair<int, std::string>> quoteKeys(const QuoteInstrumentPtr& instrument, int level)
{
    // These messages exist only to be handed to the key helpers, so exchange and code are all they
    // need. The instrument must not be null; subscribeRows skips null ones before it calls this.
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(instrument->base().exchange());
    basic->mutable_common_info()->set_instr_code(instrument->base().instr_code());
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    *snapshot->mutable_common_info() = basic->common_info();
    snapshot->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = basic->common_info();
    book->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    return {{datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic)},
            {datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot)},
            {datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book)}};
}

}  // namespace

// Only stores the filter. The model and its rows come later, when the base's setUp calls
// createModel and then reloadRows.
CPanelQuoterForex::CPanelQuoterForex(int panelId, int exchangeType, int categoryType, int productType,
                                     QWidget* parent)
    : CPanelQuoterListBase(panelId, "CPanelQuoterForex", parent),
      m_nExchangeType(exchangeType),
      m_nCategoryType(categoryType),
      m_nProductType(productType)
{
    setObjectName(QStringLiteral("CPanelQuoterForex"));
}

CPanelQuoterForex::~CPanelQuoterForex()
{
    // A closed list leaves the proxy counting no gone subscriber.
    releaseAllSubscriptions(m_pTable, m_mapSubscribedRows);
}

// Called once from setUp. The same object is kept here under its own type and in the base as
// m_pListModel; until then m_pModel is null, which reloadRows and slotPushQuoteData test for.
uicore::IBaseHpfTableModel* CPanelQuoterForex::createModel()
{
    m_pModel = new CHpfQuoterForexTableModel(true, this);
    return m_pModel;
}

bool CPanelQuoterForex::listsInstrument(const norva::common::InstrumentInfo& instrument) const
{
    // The same gate as in reloadRows: a panel opened on neither the forex exchange nor the forex
    // category lists nothing. With exchange 39, category 3 and product 0 any product of that
    // category passes; with product 5 only product 5 does.
    if (m_nExchangeType != kFx && m_nCategoryType != kCategoryForex) {
        return false;
    }
    return instrument.base().exchange() == m_nExchangeType && instrument.proc().category_type() == m_nCategoryType &&
           (m_nProductType == 0 || instrument.proc().product_type() == m_nProductType);
}

void CPanelQuoterForex::reloadRows()
{
    const auto contracts = contractData();
    std::vector<QuoteInstrumentPtr> instruments;
    if (contracts && (m_nExchangeType == kFx || m_nCategoryType == kCategoryForex)) {
        // Product 0 stands for the whole category.
        if (m_nProductType != 0) {
            contracts->getInstrumentsByProduct(m_nExchangeType, m_nCategoryType, m_nProductType, instruments);
        } else {
            contracts->getInstrumentsByCategory(m_nExchangeType, m_nCategoryType, instruments);
        }
    }
    if (m_pModel == nullptr) {
        return;
    }
    // Cleared even when nothing was found, so a reload without contract data or matches leaves an
    // empty list and not the old rows.
    m_pModel->clear();
    if (instruments.empty()) {
        repaintTable(m_pTable);
        return;
    }
    // Without user data no row is added, so setUp has to fetch it before its first reload.
    if (m_pUserData) {
        for (const auto& instrument : instruments) {
            if (instrument) {
                applyInstrument(instrument);
            }
        }
    }
    // Rows were added in the order the contract data gave them, so the sort comes after the last
    // one.
    m_pModel->sortByColumn(0, 0);
    repaintTable(m_pTable);
}

// Adds the instrument's row or refreshes the one it has. An existing row is cloned and the clone
// handed to updateRow, so whoever still holds the old row sees no half-changed values. The lookup
// goes by code alone, without the exchange.
void CPanelQuoterForex::applyInstrument(const std::shared_ptr<norva::common::InstrumentInfo>& instrument)
{
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterForexData>(m_pModel->findRow(uicore::toQString(instrument->base().instr_code())));
    std::shared_ptr<CHpfQuoterForexData> row;
    if (found) {
        row = std::static_pointer_cast<CHpfQuoterForexData>(found->cloneRow());
    } else {
        row = std::make_shared<CHpfQuoterForexData>();
        row->category = instrument->proc().category_type();
    }
    // The common info is shared through a pointer, so it is copied before the write; the fields
    // not set here keep their values. A new row must therefore come with a commonInfo that is not
    // null.
    auto common = std::make_shared<pbq::QuoteCommonInfo>(*row->commonInfo);
    common->set_exchange(instrument->base().exchange());
    common->set_instr_code(instrument->base().instr_code());
    row->commonInfo = std::move(common);
    row->setInstrumentInfo(instrument);
    if (found) {
        m_pModel->updateRow(row);
    } else {
        m_pModel->addRow(row);
    }
}

// Takes the pushes of both the relay and sigQuoterData. The first type that fits ends the
// dispatch; a null message, an unknown type or a push before setUp changes nothing.
void CPanelQuoterForex::slotPushQuoteData(Message priceData)
{
    if (m_pModel == nullptr || !priceData) {
        return;
    }
    if (const auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(priceData)) {
        applyInstrument(instrument);
        scheduleRepaint();
        return;
    }
    // Nothing of the message is stored in a row; it only asks for a repaint.
    if (std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(priceData)) {
        NLOG_INFO << "QuoteBasicInfo->";
        scheduleRepaint();
        return;
    }
    if (const auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData)) {
        if (applySnapshot(snapshot)) {
            scheduleRepaint();
        }
        return;
    }
    // A book of the delayed kind is ignored. A matching one is logged and causes a repaint, but
    // its contents are not written to a row here.
    if (const auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(priceData)) {
        if (tradehelper::isSubQuoteTypeMatched(book, false)) {
            NLOG_INFO << "QuoteOrderBookData->" << book->ShortDebugString();
            scheduleRepaint();
        }
    }
}

bool CPanelQuoterForex::applySnapshot(const std::shared_ptr<pbq::QuoteSnapshot>& snapshot)
{
    // Forex is always real time: a delayed snapshot is dropped.
    if (!tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        return false;
    }
    NLOG_INFO << "QuoteSnapshot->" << snapshot->ShortDebugString();
    const auto& common = snapshot->common_info();
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterForexData>(m_pModel->findRow(uicore::toQString(common.instr_code())));
    std::shared_ptr<CHpfQuoterForexData> row;
    if (found) {
        row = std::static_pointer_cast<CHpfQuoterForexData>(found->cloneRow());
        // Runs on the copy and before recalcData, so the old cell backgrounds are dealt with
        // before the new prices are worked in.
        row->expireCellBackgrounds();
    } else {
        // A symbol of this list that came after the reload gets its row, with its symbol shown;
        // another list's symbol gets none.
        const auto contracts = contractData();
        const auto instrument = contracts ? contracts->findInstrument(common.exchange(), common.instr_code()) : nullptr;
        if (!instrument || !listsInstrument(*instrument)) {
            return true;
        }
        row = std::make_shared<CHpfQuoterForexData>();
        row->category = instrument->proc().category_type();
        row->setInstrumentInfo(instrument);
    }
    // Here the snapshot's common info replaces the row's as a whole, unlike applyInstrument, which
    // sets two fields and keeps the rest.
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(common);
    row->recalcData(snapshot);
    if (found) {
        m_pModel->updateRow(row);
    } else {
        m_pModel->addRow(row);
    }
    return true;
}

// Called by the visible-row pass with the rows that came on screen or left it, and on closing with
// all that are still held. Without user data neither the records nor the proxy are touched.
void CPanelQuoterForex::subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                                      bool subscribe)
{
    Q_UNUSED(table);
    if (!m_pUserData) {
        return;
    }
    std::vector<QuoteInstrumentPtr> list;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        list.push_back(instrument);
        // Level 1 with the market right, 0 without. It becomes part of the snapshot and book keys,
        // so it decides which records are held.
        const int level = m_pUserData->hasMarketRight(instrument, false) ? 1 : 0;
        // The local records are held or dropped before the proxy is asked, and also when there is
        // no proxy.
        holdQuoteRecords(quoteKeys(instrument, level), subscribe);
    }
    const auto proxy = quotePanelQuoteProxy();
    if (!proxy) {
        return;
    }
    // Snapshots and books only: a forex symbol has no basic information to ask for.
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SUB_SNAPSHOT] = list;
    request[pbq::SUB_ORDER_BOOK] = list;
    // The callback captures nothing of the panel, so a reply that comes after the list is closed
    // does not reach into it. A non-null error is only logged; the rows stay marked as subscribed.
    proxy->Subscribe(m_nSubscriberId, request, pbq::SUB_WITH_MSG_DATA,
                     [](Message error, proxy::CProxyQuoteClient::InstrumentList, const bool&) {
                         if (error) {
                             NLOG_DEBUG << "subQuoteData " << error->ShortDebugString();
                         }
                     },
                     subscribe, pbq::INTRADAY);
}

}  // namespace norva::pylon::ui
