/*
 * Lists US stocks with live quotes, one row per stock, in a table model keyed by stock code.
 * reloadRows builds the rows from the contract data. Pushed messages enter at slotPushQuoteData,
 * which hands instrument records to applyInstrument and quotes to applyQuote; both replace a row
 * by a changed copy and leave painting to a scheduled repaint. subscribeRows tells the local
 * record store and the quote proxy which stocks are wanted. The model is null until createModel
 * has run, so the entry points that may come earlier test for it.
 */
#include "ui/uiPannel/quote/panel_quoter_us_stocks.h"

#include <algorithm>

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
#include "ui/uiPannel/quote/hpf_quoter_stocks_us_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
using Message = std::shared_ptr<google::protobuf::Message>;

constexpr int kUsZone = 2;
constexpr int kCategoryStocks = 1;

std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

}  // namespace

CPanelQuoterUsStocks::CPanelQuoterUsStocks(int panelId, int zone, int plate, int exchange, QWidget* parent)
    : CPanelQuoterListBase(panelId, "CPanelQuoterStocks", parent), m_nZone(zone), m_nPlate(plate), m_nExchange(exchange)
{
    setObjectName(QStringLiteral("CPanelQuoterUsStocks"));
}

// The release has to be made here: once the base destructor runs, a virtual call no longer reaches
// this class's subscribeRows.
CPanelQuoterUsStocks::~CPanelQuoterUsStocks()
{
    // A closed list leaves the proxy counting no gone subscriber.
    releaseAllSubscriptions(m_pTable, m_mapSubscribedRows);
}

uicore::IBaseHpfTableModel* CPanelQuoterUsStocks::createModel()
{
    m_pModel = new CHpfQuoterStocksUSTableModel(true, this);
    return m_pModel;
}

// Rebuilds the whole list instead of merging into it: the rows are cleared and built again from
// base data. The stocks are gathered first, sorted if the list calls for it, and then added one by
// one through addInstrumentRow.
void CPanelQuoterUsStocks::reloadRows()
{
    const auto contracts = contractData();
    // Each stock's base record with its instrument; a record the contract data does not know
    // adds no row.
    std::vector<std::pair<const norva::common::InstrBaseInfo*, QuoteInstrumentPtr>> stocks;
    // These two vectors own the records that the raw pointers in stocks refer to, so they must
    // stay alive and unchanged until the row loop is done.
    std::vector<std::shared_ptr<norva::common::InstrBaseInfo>> records;
    std::vector<QuoteInstrumentPtr> instruments;
    if (contracts) {
        // The exchange wins over the plate, and the plate over the zone. With plate 5 and exchange
        // 0 the plate's members are read; with plate 5 and exchange 3 the plate is ignored and the
        // stocks of exchange 3 are read.
        if (m_nExchange == 0 && m_nPlate == 0) {
            contracts->getStockList(m_nZone, records);
        } else if (m_nExchange == 0) {
            contracts->getPlateInstruments(m_nZone, m_nPlate, records);
        } else {
            contracts->getInstrumentsByCategory(m_nExchange, kCategoryStocks, instruments);
        }
        for (const auto& record : records) {
            if (record) {
                stocks.emplace_back(record.get(), contracts->findInstrument(record->exchange(), record->instr_code()));
            }
        }
        for (const auto& instrument : instruments) {
            if (instrument) {
                stocks.emplace_back(&instrument->base(), instrument);
            }
        }
    }
    if (m_pModel == nullptr) {
        return;
    }
    m_pModel->clear();
    // "全部美股" keeps the contract data's order; the others stand in code order, and rows added in
    // that order are placed without moving the ones before them.
    const bool byCode = m_nZone == kUsZone && (m_nExchange != 0 || m_nPlate != 0);
    if (byCode) {
        // Codes compare as plain strings, so "AAL" stands before "AAPL" because L comes before P.
        // Records with equal codes keep the order in which they were gathered.
        std::stable_sort(stocks.begin(), stocks.end(), [](const auto& a, const auto& b) {
            return a.first->instr_code() < b.first->instr_code();
        });
    }
    // Without user data the list stays empty, but the table is still refreshed below so that the
    // cleared rows leave the screen.
    if (m_pUserData) {
        for (const auto& [base, instrument] : stocks) {
            if (instrument) {
                addInstrumentRow(*base, instrument);
            }
        }
    }
    if (byCode) {
        m_pModel->sortByColumn(0, 0);
    }
    if (m_pTable != nullptr) {
        m_pTable->refreshTable();
    }
}

// The caller has already made the same cast with success, so base is not null here; a new caller
// must check that first. A record whose instrument the contract data does not hold leaves the rows
// as they are.
void CPanelQuoterUsStocks::applyInstrument(const Message& record)
{
    const auto base = std::dynamic_pointer_cast<norva::common::InstrBaseInfo>(record);
    const auto contracts = contractData();
    const auto instrument = contracts ? contracts->findInstrument(base->exchange(), base->instr_code()) : nullptr;
    if (instrument) {
        addInstrumentRow(*base, instrument);
    }
}

// Adds a stock or renews the base data of its row. An existing row is cloned, so the quote figures
// it carries pass into the clone, and updateRow swaps the clone in; a new row takes its kind from
// the instrument before anything else is filled.
void CPanelQuoterUsStocks::addInstrumentRow(const norva::common::InstrBaseInfo& base,
                                            const QuoteInstrumentPtr& instrument)
{
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterStocksUsData>(m_pModel->findRow(uicore::toQString(base.instr_code())));
    std::shared_ptr<CHpfQuoterStocksUsData> row;
    if (found) {
        row = std::static_pointer_cast<CHpfQuoterStocksUsData>(found->cloneRow());
    } else {
        row = std::make_shared<CHpfQuoterStocksUsData>();
        row->setKindOf(*instrument);
    }
    // The common info is copied, changed and then swapped in, so whoever still holds the earlier
    // object sees no half-made change.
    auto common = std::make_shared<pbq::QuoteCommonInfo>(*row->commonInfo);
    common->set_exchange(base.exchange());
    common->set_instr_code(base.instr_code());
    row->commonInfo = std::move(common);
    row->setBaseInfo(base);
    if (found) {
        m_pModel->updateRow(row);
    } else {
        m_pModel->addRow(row);
    }
}

void CPanelQuoterUsStocks::slotPushQuoteData(Message priceData)
{
    if (m_pModel == nullptr || !priceData) {
        return;
    }
    if (std::dynamic_pointer_cast<norva::common::InstrBaseInfo>(priceData)) {
        applyInstrument(priceData);
        scheduleRepaint();
        return;
    }
    if (applyQuote(priceData)) {
        scheduleRepaint();
    }
}

// Finds the message's type, then its row, then the recalculation that fits its session. False
// comes back only when no branch takes the message; a quote without a row here, or of a session
// left out, still returns true and so asks for a repaint.
bool CPanelQuoterUsStocks::applyQuote(const Message& priceData)
{
    const pbq::QuoteCommonInfo* common = nullptr;
    auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(priceData);
    auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(priceData);
    auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(priceData);
    // Snapshots and order books must match the user's quote level, while basic info is taken at
    // any level. common ends up pointing into the message, which priceData keeps alive for the
    // whole call.
    if (basic) {
        NLOG_DEBUG << "QuoteBasicInfo->" << basic->ShortDebugString();
        common = &basic->common_info();
    } else if (snapshot && tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        NLOG_DEBUG << "QuoteSnapshot->" << snapshot->ShortDebugString();
        common = &snapshot->common_info();
    } else if (book && tradehelper::isSubQuoteTypeMatched(book, false)) {
        NLOG_DEBUG << "QuoteOrderBookData->" << book->ShortDebugString();
        common = &book->common_info();
    } else {
        // Another quote level than the user's, or not a quote: no repaint.
        return false;
    }
    const auto found =
        std::dynamic_pointer_cast<CHpfQuoterStocksUsData>(m_pModel->findRow(uicore::toQString(common->instr_code())));
    if (!found) {
        return true;
    }
    // A snapshot of a session the list does not show (the full hours) changes no figure.
    if (snapshot && snapshot->session_type() != pbq::INTRADAY && snapshot->session_type() != pbq::PRE_MARKET &&
        snapshot->session_type() != pbq::POST_MARKET) {
        return true;
    }
    auto row = std::static_pointer_cast<CHpfQuoterStocksUsData>(found->cloneRow());
    // This comes before the recalculation so that it deals with the flashes of earlier pushes, not
    // with those of the push being applied.
    row->expireCellBackgrounds();
    row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(*common);
    // When the message is neither basic info nor an order book it must be a snapshot, since
    // anything else has returned above; that is why the last branches use snapshot without a test.
    if (basic) {
        row->recalcData(basic);
    } else if (book) {
        row->recalcData(book);
    } else if (snapshot->session_type() == pbq::PRE_MARKET) {
        row->recalcPreMarket(snapshot);
    } else if (snapshot->session_type() == pbq::POST_MARKET) {
        row->recalcPostMarket(snapshot);
    } else {
        row->recalcData(snapshot);
    }
    m_pModel->updateRow(row);
    return true;
}

// Works on two levels: holdQuoteRecords takes or drops the local records of each stock, and the
// proxy is then told about the whole list. The local part is done even when there is no proxy.
void CPanelQuoterUsStocks::subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                                         bool subscribe)
{
    Q_UNUSED(table);
    // Without a logged-in user's data there is nothing to deliver to.
    if (!m_pUserData) {
        return;
    }
    std::vector<QuoteInstrumentPtr> list;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        list.push_back(instrument);
        holdQuoteRecords(sessionQuoteKeys(instrument), subscribe);
    }
    const auto proxy = quotePanelQuoteProxy();
    if (!proxy) {
        return;
    }
    const auto logError = [](Message error, proxy::CProxyQuoteClient::InstrumentList, const bool&) {
        if (error) {
            NLOG_DEBUG << "subQuoteData " << error->ShortDebugString();
        }
    };
    // Intraday asks for three kinds of quote, the two outer sessions for snapshots alone, which
    // makes five subscriptions per stock. Releasing sends the same lists with subscribe false, so
    // a kind added here is released by the same code.
    proxy::CProxyQuoteClient::InstrumentList intraday;
    intraday[pbq::SUB_BASIC] = list;
    intraday[pbq::SUB_SNAPSHOT] = list;
    intraday[pbq::SUB_ORDER_BOOK] = list;
    proxy->Subscribe(m_nSubscriberId, intraday, pbq::SUB_WITH_MSG_DATA, logError, subscribe, pbq::INTRADAY);
    proxy::CProxyQuoteClient::InstrumentList snapshots;
    snapshots[pbq::SUB_SNAPSHOT] = list;
    proxy->Subscribe(m_nSubscriberId, snapshots, pbq::SUB_WITH_MSG_DATA, logError, subscribe, pbq::PRE_MARKET);
    proxy->Subscribe(m_nSubscriberId, snapshots, pbq::SUB_WITH_MSG_DATA, logError, subscribe, pbq::POST_MARKET);
}

}  // namespace norva::pylon::ui
