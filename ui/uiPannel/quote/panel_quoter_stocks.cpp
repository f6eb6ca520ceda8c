/*
 * Fills a stock list with one row per instrument and keeps those rows current from pushed records.
 * reloadRows rebuilds the rows from the contract data, while slotPushQuoteData takes instrument
 * records and quotes as they arrive; both put instrument records through applyInstrument. A stored
 * row is not edited in place: a clone takes the change and replaces it in the model. subscribeRows
 * takes or gives up the stored records and the proxy subscription for a set of instruments, using
 * the user's market right to choose the quote level.
 */
#include "ui/uiPannel/quote/panel_quoter_stocks.h"

#include <typeinfo>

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
#include "ui/uiPannel/quote/hpf_quoter_stocks_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
using Message = std::shared_ptr<google::protobuf::Message>;

constexpr int kUsZone = 2;
constexpr int kCategoryStocks = 1;

// Asks for the data center at each call and keeps no pointer to it; the result is null while there
// is none, so callers test it.
std::shared_ptr<datacenter::CContractData> contractData()
{
    const auto center = quotePanelDataCenter();
    return center ? center->getContractData() : nullptr;
}

// The three (type id, key) pairs of an instrument's quotes.
std::vector<std::pair<int, std::string>> quoteKeys(const QuoteInstrumentPtr& instrument, int level)
{
    const int exchange = instrument->base().exchange();
    const std::string& code = instrument->base().instr_code();
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    basic->mutable_common_info()->set_instr_code(code);
    // Only the fields set here go into the keys. The level is set on the snapshot alone, with the
    // session fixed to INTRADAY; the basic info and the order book are told apart by exchange and
    // code.
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    *snapshot->mutable_common_info() = basic->common_info();
    snapshot->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
    snapshot->set_session_type(pbq::INTRADAY);
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = basic->common_info();
    return {{datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic)},
            {datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot)},
            {datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book)}};
}

}  // namespace

CPanelQuoterStocks::CPanelQuoterStocks(int panelId, int zone, int plate, int exchange, QWidget* parent)
    : CPanelQuoterListBase(panelId, "CPanelQuoterStocks", parent), m_nZone(zone), m_nPlate(plate), m_nExchange(exchange)
{
    setObjectName(QStringLiteral("CPanelQuoterStocks"));
}

// The release is made here because a virtual call from the base destructor would no longer reach
// this class's overrides, such as subscribeRows.
CPanelQuoterStocks::~CPanelQuoterStocks()
{
    // A closed list leaves the proxy counting no gone subscriber.
    releaseAllSubscriptions(m_pTable, m_mapSubscribedRows);
}

uicore::IBaseHpfTableModel* CPanelQuoterStocks::createModel()
{
    // The typed pointer is kept beside the returned interface because the row code needs it;
    // reloadRows and slotPushQuoteData return early while it is null.
    m_pModel = new CHpfQuoterStocksTableModel(true, this);
    return m_pModel;
}

void CPanelQuoterStocks::reloadRows()
{
    const auto contracts = contractData();
    std::vector<std::shared_ptr<norva::common::InstrBaseInfo>> records;
    if (contracts) {
        // The exchange outranks the plate: with exchange 3 and plate 7 the last branch loads
        // exchange 3 and the plate is ignored. With exchange 0, plate 7 loads that plate of the
        // zone, and plate 0 the zone's whole stock list.
        if (m_nExchange == 0 && m_nPlate == 0) {
            contracts->getStockList(m_nZone, records);
        } else if (m_nExchange == 0) {
            contracts->getPlateInstruments(m_nZone, m_nPlate, records);
        } else {
            std::vector<QuoteInstrumentPtr> instruments;
            contracts->getInstrumentsByCategory(m_nExchange, kCategoryStocks, instruments);
            for (const auto& instrument : instruments) {
                // This source gives instruments rather than base records, so each base is copied
                // into a record of its own and applyInstrument gets the same type from all three
                // sources.
                records.push_back(std::make_shared<norva::common::InstrBaseInfo>(instrument->base()));
            }
        }
    }
    if (m_pModel == nullptr) {
        return;
    }
    // Cleared even when no record was found, so rows of an earlier load don't remain. Without user
    // data the list also stays empty.
    m_pModel->clear();
    if (m_pUserData) {
        for (const auto& record : records) {
            if (record) {
                applyInstrument(record);
            }
        }
    }
    // For zone 2, a plate or exchange list is sorted by column 0 once all rows are in. The
    // whole-zone list, with both numbers 0, keeps the order in which getStockList gave it.
    if (m_nZone == kUsZone && (m_nExchange != 0 || m_nPlate != 0)) {
        m_pModel->sortByColumn(0, 0);
    }
    if (m_pTable != nullptr) {
        m_pTable->refreshTable();
    }
}

// Adds or renews the row of one instrument. The record must hold an InstrBaseInfo, as the cast
// result is used unchecked; both callers see to that. A record whose instrument the contract data
// doesn't know is dropped.
void CPanelQuoterStocks::applyInstrument(const Message& record)
{
    const auto base = std::dynamic_pointer_cast<norva::common::InstrBaseInfo>(record);
    const auto contracts = contractData();
    const auto instrument = contracts ? contracts->findInstrument(base->exchange(), base->instr_code()) : nullptr;
    if (!instrument) {
        return;
    }
    // Rows are looked up by code alone, without the exchange.
    const auto found = std::dynamic_pointer_cast<CHpfQuoterStocksData>(m_pModel->findRow(uicore::toQString(base->instr_code())));
    std::shared_ptr<CHpfQuoterStocksData> row;
    if (found) {
        // Code and name anew; category and product type stay.
        row = std::static_pointer_cast<CHpfQuoterStocksData>(found->cloneRow());
    } else {
        row = std::make_shared<CHpfQuoterStocksData>();
        row->setKindOf(*instrument);
    }
    // The common info is copied before it is changed, because a cloned row may still share the
    // message with the row on screen.
    auto common = std::make_shared<pbq::QuoteCommonInfo>(*row->commonInfo);
    common->set_exchange(base->exchange());
    common->set_instr_code(base->instr_code());
    row->commonInfo = std::move(common);
    row->setBaseInfo(base);
    row->instrument = instrument;
    if (found) {
        m_pModel->updateRow(row);
    } else {
        m_pModel->addRow(row);
    }
}

void CPanelQuoterStocks::slotPushQuoteData(Message priceData)
{
    if (m_pModel == nullptr || !priceData) {
        return;
    }
    // The generated classes are final: the dynamic type is the whole check, cheaper than a cast
    // that searches, at every push of a flood.
    const google::protobuf::Message& message = *priceData;
    const std::type_info& type = typeid(message);
    // An instrument record can add a row, so the whole list is repainted; a quote further down
    // repaints just the row it changed.
    if (type == typeid(norva::common::InstrBaseInfo)) {
        applyInstrument(priceData);
        scheduleRepaint();
        return;
    }
    // At most one of the three pointers below is set. common points into that message, which
    // priceData keeps alive until the slot returns.
    const pbq::QuoteCommonInfo* common = nullptr;
    auto basic = type == typeid(pbq::QuoteBasicInfo) ? std::static_pointer_cast<pbq::QuoteBasicInfo>(priceData) : nullptr;
    auto snapshot = type == typeid(pbq::QuoteSnapshot) ? std::static_pointer_cast<pbq::QuoteSnapshot>(priceData) : nullptr;
    auto book =
        type == typeid(pbq::QuoteOrderBookData) ? std::static_pointer_cast<pbq::QuoteOrderBookData>(priceData) : nullptr;
    if (basic) {
        common = &basic->common_info();
    } else if (snapshot) {
        common = &snapshot->common_info();
    } else if (book) {
        common = &book->common_info();
    } else {
        return;
    }
    // The row is found once: the new row is made from the stored one where it is replaced.
    bool applied = false;
    // The callback returns an empty pointer for a push it doesn't take; applied then stays false
    // and no repaint is scheduled.
    const int shown = m_pModel->replaceRow(uicore::toQString(common->instr_code()), [&](const uicore::HpfRowPtr& stored) {
        const auto* found = dynamic_cast<const CHpfQuoterStocksData*>(stored.get());
        if (found == nullptr) {
            return uicore::HpfRowPtr();
        }
        // The row's instrument: a contract search per push cost a flooded list a quarter of its time.
        const auto matched = [&](const auto& message) {
            // The row's own instrument serves only if its exchange equals the push's, since the
            // row was found by code alone. Otherwise, or without user data, the slower check on
            // the message itself decides.
            if (found->instrument && m_pUserData && found->instrument->base().exchange() == common->exchange()) {
                return tradehelper::isSubQuoteTypeMatched(message->sub_quote_type(), found->instrument, *m_pUserData,
                                                          false);
            }
            return tradehelper::isSubQuoteTypeMatched(message, false);
        };
        // Basic info is taken at any level; a snapshot or order book must match the user's quote
        // type.
        if (basic) {
            NLOG_DEBUG << "QuoteBasicInfo->" << basic->ShortDebugString();
        } else if (snapshot && matched(snapshot)) {
            NLOG_DEBUG << "QuoteSnapshot->" << snapshot->ShortDebugString();
        } else if (book && matched(book)) {
            NLOG_DEBUG << "QuoteOrderBookData->" << book->ShortDebugString();
        } else {
            return uicore::HpfRowPtr();
        }
        // The shown row stays as it is: the push goes into a copy that replaces it.
        auto row = std::static_pointer_cast<CHpfQuoterStocksData>(found->cloneRow());
        // Runs before recalcData, so it acts on the cells as cloned and not on what this push
        // changes.
        row->expireCellBackgrounds();
        row->commonInfo = std::make_shared<pbq::QuoteCommonInfo>(*common);
        if (basic) {
            row->recalcData(basic);
        } else if (snapshot) {
            row->recalcData(snapshot);
        } else {
            row->recalcData(book);
        }
        applied = true;
        return uicore::HpfRowPtr(std::move(row));
    });
    if (applied) {
        scheduleRowRepaint(shown);
    }
}

void CPanelQuoterStocks::subscribeRows(uicore::IBaseTable* table, const QList<QuoteInstrumentPtr>& instruments,
                                       bool subscribe)
{
    Q_UNUSED(table);
    std::vector<QuoteInstrumentPtr> list;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        list.push_back(instrument);
        // Level 1 with the market right, 0 without it or without user data; it is worked out anew
        // at each call.
        const int level = m_pUserData && m_pUserData->hasMarketRight(instrument, false) ? 1 : 0;
        // Done before the proxy is looked up, so the records are held or released even when there
        // is no proxy.
        holdQuoteRecords(quoteKeys(instrument, level), subscribe);
    }
    const auto proxy = quotePanelQuoteProxy();
    if (!proxy) {
        return;
    }
    proxy::CProxyQuoteClient::InstrumentList request;
    // The same instruments are requested under each of the three child types. Null entries were
    // left out above.
    request[pbq::SubChildMsgType(1)] = list;
    request[pbq::SubChildMsgType(2)] = list;
    request[pbq::SubChildMsgType(3)] = list;
    // One call serves both directions, with subscribe telling them apart. The callback captures
    // nothing of the panel, so a late answer can arrive after the panel is gone.
    proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(4),
                     [](Message error, proxy::CProxyQuoteClient::InstrumentList, const bool&) {
                         if (error) {
                             NLOG_DEBUG << "subQuoteData " << error->ShortDebugString();
                         }
                     },
                     subscribe, pbq::SessionType(0));
}

}  // namespace norva::pylon::ui
