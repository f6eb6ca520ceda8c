/*
 * Holds what the compact watch-lists share: key and badge helpers, quote subscriptions, position
 * marks and the list widget's base class. Each visible-row pass subscribes what came on screen and
 * releases what left; records come back through a relay to the derived list, and applyQuoteRecord
 * updates the model row and the cell texts. Account records take a second relay to CPositionMarks,
 * which turns them into badges on the name column. The derived class must call startServices once
 * it is set up and releaseRows in its destructor, because both lead to its virtual functions. The
 * US session held by the list ties these together, as it decides the extra subscriptions and the
 * second lines.
 */
#include "ui/uiComponent/quoteTable/watch_list_support.h"

#include <QEvent>
#include <QVBoxLayout>

#include "ayers_data.pb.h"
#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/omsClient/trade_login_signal.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "bussiness/services/i_zhongtai_http_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Widgets/widget_geometry.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "mt5_msg.pb.h"
#include "quote_msg_def.pb.h"
#include "trade_msg_def.pb.h"
#include "ui/common/hpf_data_table.h"
#include "ui/uiComponent/quoteTable/mini_userpick.h"
#include "ui/uiComponent/quoteTable/multi_row_delegate.h"
#include "ui/uiPannel/quote/hpf_custom_code_model.h"
#include "ui/uiPannel/quote/quote_panel_services.h"
#include "ui/uiPannel/quote/select_widget.h"

namespace norva::pylon::ui {

namespace {

MiniUserPickServices& services()
{
    static MiniUserPickServices s_services;
    return s_services;
}

}  // namespace

// Replaces the whole set, so a function left unset goes back to the business center. Lists fetch
// their clients in startServices and keep them, so a later change does not reach those.
void setMiniUserPickServices(MiniUserPickServices services_)
{
    services() = std::move(services_);
}

}  // namespace norva::pylon::ui

namespace norva::pylon::ui::watchlist {

namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
namespace dc = norva::pylon::datacenter;

constexpr int kCategoryStocks = 1;
constexpr int kCategoryFuture = 2;
constexpr int kCategoryForex = 3;
constexpr int kCategoryOpt = 4;
constexpr int kCategoryIndex = 8;
constexpr int kSehk = 15;
constexpr std::uint32_t kRowClicked = 39;
constexpr std::uint32_t kRowDoubleClicked = 41;
constexpr std::uint32_t kHeaderClicked = 47;
constexpr int kLanguageSetting = 5000005;
constexpr int kColourSetting = 5000006;
constexpr int kUsStatusExchange = 35;

// Can be null; the callers test it before asking for a client.
bussiness::CBussinessCenter* center()
{
    return bussiness::CBussinessCenter::getInstance();
}

}  // namespace

// The order is fixed by writeNameCell, which writes the index as the badge: 0 futures, 1 Hong
// Kong, 2 US, 3 forex, 4 options. Moving an icon means changing the numbers there too.
const QStringList& marketImages()
{
    static const QStringList keys{"icon_fut", "icon_hk", "icon_us", "icon_fx", "icon_opt"};
    return keys;
}

// Position and delay have a single image each, so their index is 0 for shown and -1 for none.
void setBadgeImages(CBaseTableColumnMultiRowDelegate* delegate)
{
    delegate->setMarketImages(marketImages(), 1);
    delegate->setPositionImages({QStringLiteral("icon_chicang")}, 1);
    delegate->setDelayImages({QStringLiteral("icon_yan")}, 1);
}

// There is no separator: exchange 15 and code "00700" give "1500700". Model rows, delegate records
// and position marks are all matched by this text.
QString rowKey(std::int64_t exchange, const std::string& code)
{
    return QString::number(exchange) + QString::fromStdString(code);
}

QString rowKey(const pbc::InstrumentInfo& instrument)
{
    return rowKey(static_cast<std::int64_t>(instrument.base().exchange()), instrument.base().instr_code());
}

bool isUs(const pbc::InstrumentInfo& instrument)
{
    return tradehelper::isUsExchange(static_cast<int>(instrument.base().exchange()));
}

int categoryOf(const pbc::InstrumentInfo& instrument)
{
    return static_cast<int>(instrument.proc().category_type());
}

// Fills a temporary message with just the exchange and code, so that the shared helper makes the
// key and its format is not repeated here.
std::string basicKey(const pbc::InstrumentInfo& instrument)
{
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(instrument.base().exchange());
    basic->mutable_common_info()->set_instr_code(instrument.base().instr_code());
    return tradehelper::GetBasicInfoKey(basic);
}

// The session is part of the message given to the helper; pass the session the quotes were
// subscribed under, as subscribeRowQuotes and pushCachedQuotes do.
std::string snapshotKey(const pbc::InstrumentInfo& instrument, int session)
{
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_common_info()->set_exchange(instrument.base().exchange());
    snapshot->mutable_common_info()->set_instr_code(instrument.base().instr_code());
    snapshot->set_session_type(static_cast<pbq::SessionType>(session));
    return tradehelper::MakeSnapshotKey(snapshot);
}

std::shared_ptr<dc::CContractData> contracts()
{
    const auto data = quotePanelDataCenter();
    return data ? data->getContractData() : nullptr;
}

// A function that is set decides alone: a null result from it is returned as it is, without
// falling back to the business center. The three getters below work the same way.
std::shared_ptr<oms::ITradeStatusClient> newTradeStatusClient()
{
    if (services().tradeStatusClient) {
        return services().tradeStatusClient();
    }
    return center() ? center()->createTradeStatusClient() : nullptr;
}

std::shared_ptr<QObject> zhongTaiClient()
{
    if (services().zhongTaiTradeClient) {
        return services().zhongTaiTradeClient();
    }
    return center() ? std::static_pointer_cast<QObject>(center()->zhongTaiTradeClient()) : nullptr;
}

std::shared_ptr<QObject> omsClient()
{
    if (services().omsTradeClient) {
        return services().omsTradeClient();
    }
    return center() ? std::static_pointer_cast<QObject>(center()->omsTradeClient()) : nullptr;
}

std::shared_ptr<QObject> middleOfficeClient()
{
    if (services().middleOfficeClient) {
        return services().middleOfficeClient();
    }
    return center() ? std::static_pointer_cast<QObject>(center()->getZhongTaiHttpClient()) : nullptr;
}

// The callback is handed only to the proxy client. When the service function is set, or there is
// no proxy client, done is not called, so callers must not depend on it.
void requestDelCustomCode(const pbc::InstrumentInfo& instrument, QObject* receiver,
                          std::function<void(int, QString)> done)
{
    if (services().delCustomCode) {
        services().delCustomCode(instrument);
        return;
    }
    if (const auto client = quotePanelProxyClient()) {
        client->DelCustomCode(instrument, receiver, std::move(done));
    }
}

// Gives 0 for delayed quotes and -1 otherwise. An index instrument needs the user's right level to
// be 1, so without a user it gets no badge by that rule.
int delayIndexFor(const InstrumentPtr& instrument, const std::shared_ptr<dc::CUserData>& user)
{
    if (!instrument) {
        return -1;
    }
    if (tradehelper::isHkStockLevelOneRight(instrument)) {
        return 0;
    }
    if (categoryOf(*instrument) == kCategoryIndex && user && user->getQuoteRightLevel(instrument) == 1) {
        return 0;
    }
    return -1;
}

void writeNameCell(CBaseTableColumnMultiRowDelegate* delegate, const RowPtr& row, bool created, bool optionBadge,
                   const std::shared_ptr<dc::CUserData>& user)
{
    if (delegate == nullptr || !row->m_pInstrument) {
        return;
    }
    const pbc::InstrumentInfo& instrument = *row->m_pInstrument;
    const QString key = rowKey(instrument);
    // Starting from the existing record keeps what is not written here, above all the position
    // badge that an account record may have set earlier.
    ST_MultiRowInfo info = delegate->record(key);
    const int category = categoryOf(instrument);
    const int exchange = static_cast<int>(instrument.base().exchange());
    // Instruments that match no branch keep 3, the forex icon. An option gets market 0 and kind 2
    // when optionBadge is false, but 4 and 4 when it is true.
    int market = 3;
    int kind = 3;
    const bool sehk = exchange == kSehk && (category == kCategoryStocks || category == kCategoryIndex);
    if (sehk) {
        market = 1;
        kind = 1;
    } else if (tradehelper::isUsExchange(exchange) && (category == kCategoryStocks || category == kCategoryIndex)) {
        market = 2;
        kind = 1;
    } else if (category == kCategoryFuture || (!optionBadge && category == kCategoryOpt)) {
        market = 0;
        kind = 2;
    } else if (category == kCategoryOpt) {
        market = 4;
        kind = 4;
    }
    info.marketIndex = market;
    // Only a newly created row takes its category from here; AddData passes false and has already
    // set the instrument's own category.
    if (created) {
        row->m_nCategory = kind;
    }
    if (sehk) {
        // Cleared as well when the rule no longer holds: improved rights show real-time quotes.
        info.delayIndex = delayIndexFor(row->m_pInstrument, user);
    }
    info.secondLine = tradehelper::isShowInternalCode(row->m_pInstrument)
                          ? QString::fromStdString(instrument.base().internal_code())
                          : QString::fromStdString(instrument.base().instr_code());
    info.firstLine = tradehelper::GetInstrDisplayName(row->m_pInstrument);
    delegate->setRecord(key, info);
    delegate->setBadgeSwitch(true);
    // Visibility comes last, so the row is not painted before its texts and badges are in place.
    delegate->setVisible(key, true);
}

// Writes one line of a cell and keeps the other: session 0 fills the first line and its colour, an
// extended session the second line. Regular and extended records may therefore arrive in either
// order.
void writeQuoteCell(CBaseTableColumnMultiRowDelegate* delegate, const RowPtr& row, const QString& key, int column,
                    int session, int listSession)
{
    if (delegate == nullptr) {
        return;
    }
    ST_MultiRowInfo info = delegate->record(key);
    QString text = row->cellText(column, session == 0);
    if (session != 0) {
        // The label goes only before the change columns' text, and only for the session the list
        // is in. It must stay at the very start, because retranslateUi finds and replaces it
        // there.
        if ((column == 2 || column == 3) && session == listSession) {
            text = tradehelper::getSessionTypeText(session) + text;
        }
        info.secondLine = text;
    } else {
        info.colorKey = row->getRiseFallColorName(row->m_dChange, 0);
        info.firstLine = text;
    }
    info.offset = 3;
    delegate->setRecord(key, info);
    // The badge switch and the text flags belong to the delegate, so these two calls set them for
    // the whole column, not for this row.
    delegate->setBadgeSwitch(false);
    delegate->setTextFlags(2);
    delegate->setVisible(key, true);
}

QList<InstrumentPtr> usInstruments(const QList<InstrumentPtr>& instruments)
{
    QList<InstrumentPtr> us;
    for (const auto& instrument : instruments) {
        if (instrument && isUs(*instrument)) {
            us.push_back(instrument);
        }
    }
    return us;
}

// Works on two levels: handles keep the local record subscriptions that feed the relay, and the
// proxy request starts or stops the data itself. The caller must release with the same session and
// subscriber id it subscribed with.
void subscribeRowQuotes(SubscriptionMap& handles, const std::shared_ptr<dc::CGuiRecordRelay>& relay,
                        const std::shared_ptr<dc::CUserData>& user, const QList<InstrumentPtr>& instruments,
                        bool subscribe, int session, int subscriberId, const char* caller)
{
    if (!user || instruments.isEmpty()) {
        return;
    }
    const int basicType = dc::recordTypeId<pbq::QuoteBasicInfo>();
    const int snapshotType = dc::recordTypeId<pbq::QuoteSnapshot>();
    std::vector<InstrumentPtr> list;
    for (const auto& instrument : instruments) {
        if (!instrument) {
            continue;
        }
        list.push_back(instrument);
        const std::pair<int, std::string> keys[] = {{basicType, basicKey(*instrument)},
                                                    {snapshotType, snapshotKey(*instrument, session)}};
        for (const auto& [type, key] : keys) {
            auto& held = handles[type];
            if (subscribe) {
                // A key already held keeps its handle, so subscribing twice does not deliver
                // records twice; the proxy request below is still sent.
                if (held.count(key) == 0) {
                    held[key] = dc::CGuiRecordRelay::subscribeLatest(relay, user, type, key);
                }
            } else {
                held.erase(key);
            }
        }
    }
    const auto proxy = quotePanelQuoteProxy();
    // Without a proxy the local handles have still been changed, so cached or later records can
    // reach the list.
    if (!proxy || list.empty()) {
        return;
    }
    proxy::CProxyQuoteClient::InstrumentList request;
    request[pbq::SUB_BASIC] = list;
    request[pbq::SUB_SNAPSHOT] = list;
    // The callback owns a copy of the name, so it does not depend on the caller's pointer when it
    // runs later.
    const std::string who = caller;
    const auto logError = [who](std::shared_ptr<google::protobuf::Message> error,
                                proxy::CProxyQuoteClient::InstrumentList, const bool&) {
        if (error) {
            NLOG_DEBUG << who << "::subscribeQuotes " << error->ShortDebugString();
        }
    };
    proxy->Subscribe(subscriberId, request, pbq::SUB_WITH_MSG_DATA, logError, subscribe,
                     static_cast<pbq::SessionType>(session));
}

// Returns true only when a row was updated. Other record types, snapshots that fail the type match
// and instruments without a row leave everything untouched.
bool applyQuoteRecord(CHpfCustomCodeModel* model, const std::shared_ptr<google::protobuf::Message>& record,
                      const DelegateAt& delegateAt, int lastColumn, int listSession)
{
    const pbq::QuoteCommonInfo* common = nullptr;
    int session = 0;
    const auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(record);
    const auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(record);
    // Basic info has no session and keeps 0, so it refreshes the first lines.
    if (basic) {
        common = &basic->common_info();
    } else if (snapshot && tradehelper::isSubQuoteTypeMatched(snapshot, false)) {
        common = &snapshot->common_info();
        session = static_cast<int>(snapshot->session_type());
    } else {
        return false;
    }
    const QString key = rowKey(static_cast<std::int64_t>(common->exchange()), common->instr_code());
    const auto found = std::dynamic_pointer_cast<CHpfCustomCodeData>(model->findRow(key));
    if (!found) {
        return false;
    }
    // The model's row is not edited in place: the copy gets the new values and is then exchanged
    // through updateRow, so holders of the old row never see it half changed.
    auto row = found->cloneRow();
    row->m_nPrecision = static_cast<int>(common->precision());
    if (basic) {
        row->updateBasicInfo(basic);
    } else {
        row->updateSnapshot(snapshot);
    }
    model->updateRow(row);
    // Column 0 is the name cell and is left out. With lastColumn 2, columns 1 and 2 are written.
    for (int column = 1; column < row->columnCount() && column <= lastColumn; ++column) {
        writeQuoteCell(delegateAt(column), row, key, column, session, listSession);
    }
    return true;
}

void clearSessionLines(const DelegateAt& delegateAt, const std::vector<InstrumentPtr>& rows)
{
    for (int column : {1, 2}) {
        CBaseTableColumnMultiRowDelegate* delegate = delegateAt(column);
        if (delegate == nullptr) {
            continue;
        }
        for (const InstrumentPtr& instrument : rows) {
            if (!instrument) {
                continue;
            }
            const QString key = rowKey(*instrument);
            ST_MultiRowInfo info = delegate->record(key);
            // simplified() makes the single space of a fresh record count as empty, so a row
            // without a session line is not written and causes no repaint.
            if (!info.secondLine.simplified().isEmpty()) {
                info.secondLine.clear();
                delegate->setRecord(key, info);
            }
        }
    }
}

// The record's type alone tells the market. A null record or any other type gives -1, which
// applyRecord treats as nothing to mark.
int CPositionMarks::marketOf(const std::shared_ptr<google::protobuf::Message>& record)
{
    if (std::dynamic_pointer_cast<norva::ayers_gateway::PortfolioRsp>(record)) {
        return kStock;
    }
    if (std::dynamic_pointer_cast<norva::trade_gateway::PositionInfo>(record)) {
        return kFutures;
    }
    if (std::dynamic_pointer_cast<norva::mt5::PositionRsp>(record)) {
        return kForex;
    }
    return -1;
}

// Treats the portfolio as the complete holdings: rows it does not list lose their mark, then each
// listed product sets or clears its own. If it lists only 00700 with quantity 100, an AAPL row is
// unmarked and 00700 marked.
std::vector<PositionMark> CPositionMarks::stockMarks(const std::shared_ptr<google::protobuf::Message>& record,
                                                     const std::vector<InstrumentPtr>& rows) const
{
    std::vector<PositionMark> marks;
    const auto portfolio = std::dynamic_pointer_cast<norva::ayers_gateway::PortfolioRsp>(record);
    if (!portfolio) {
        return marks;
    }
    const auto store = contracts();
    for (const auto& instrument : rows) {
        if (!instrument) {
            continue;
        }
        const int category = categoryOf(*instrument);
        bool listed = false;
        for (const auto& product : portfolio->product()) {
            listed = listed || product.product_code() == instrument->base().instr_code();
        }
        // Futures and forex rows are left alone, because their marks come from other accounts and
        // a stock portfolio says nothing about them.
        if (!listed && category != kCategoryFuture && category != kCategoryForex) {
            marks.push_back({instrument, false});
        }
    }
    for (const auto& product : portfolio->product()) {
        // Products are looked up in the contract store and not in the rows, so an instrument not
        // in the list gets its mark kept for when its row is added.
        if (const InstrumentPtr instrument = store ? store->findInstrumentByCode(product.product_code()) : nullptr) {
            marks.push_back({instrument, product.qty() >= 1});
        }
    }
    return marks;
}

// Each record concerns one instrument, so other rows keep their marks, unlike with a stock
// portfolio.
std::vector<PositionMark> CPositionMarks::futuresMarks(const std::shared_ptr<google::protobuf::Message>& record) const
{
    const auto position = std::dynamic_pointer_cast<norva::trade_gateway::PositionInfo>(record);
    const auto store = contracts();
    if (!position || !store) {
        return {};
    }
    NLOG_DEBUG << "slotPostionSub: exchange:" << static_cast<int>(position->exchange())
               << " instr_code:" << position->instr_code() << " position:" << position->position();
    // The store is searched by exchange name, so the enum's name is read through reflection: HKFE
    // with code HSImain gives "HKFE_HSImain".
    const auto* field = position->GetDescriptor()->FindFieldByName("exchange");
    const auto* value = field != nullptr ? position->GetReflection()->GetEnum(*position, field) : nullptr;
    if (value == nullptr) {
        return {};
    }
    const InstrumentPtr instrument = store->findInstrumentByKey(value->name() + "_" + position->instr_code());
    if (!instrument) {
        return {};
    }
    return {{instrument, position->position() >= 1}};
}

// Positions are kept by symbol and then by position number, and a symbol is held while one of them
// remains. If numbers 7 and 8 are open and 7 arrives with volume 0, 7 is erased and the badge
// stays; closing 8 removes it.
std::vector<PositionMark> CPositionMarks::mt5Marks(const std::shared_ptr<google::protobuf::Message>& record)
{
    const auto position = std::dynamic_pointer_cast<norva::mt5::PositionRsp>(record);
    const auto store = contracts();
    if (!position || !store) {
        return {};
    }
    NLOG_DEBUG << "slotPostionSub: symbol_:" << position->symbol() << " position:" << position->position();
    const InstrumentPtr instrument = store->findInstrumentByCode(position->symbol());
    // A symbol unknown to the store returns before the bookkeeping, so its position is not
    // recorded either.
    if (!instrument) {
        return {};
    }
    // A closed position comes with its side reversed and no volume: one held nowhere here is no
    // position of the other side.
    auto symbol = m_mt5Positions.find(position->symbol());
    if (symbol != m_mt5Positions.end()) {
        auto ticket = symbol->second.find(position->position());
        if (ticket != symbol->second.end() &&
            (ticket->second->action() != position->action() || position->volume() == 0)) {
            symbol->second.erase(ticket);
            // Dropping the emptied symbol keeps the rule that a symbol in the map has at least one
            // open position. The iterator is dead afterwards and is not used again.
            if (symbol->second.empty()) {
                m_mt5Positions.erase(symbol);
            }
        } else if (position->volume() != 0) {
            symbol->second[position->position()] = position;
        }
    } else if (position->volume() != 0) {
        m_mt5Positions[position->symbol()][position->position()] = position;
    }
    // The mark reports the state after the update, not what this one record says.
    return {{instrument, holdsMt5(position->symbol())}};
}

void CPositionMarks::apply(CBaseTableColumnMultiRowDelegate* delegate, const PositionMark& mark, int market)
{
    if (delegate == nullptr || !mark.instrument) {
        return;
    }
    const QString key = rowKey(*mark.instrument);
    delegate->setPositionIndex(key, mark.held ? 0 : -1);
    // Keys are remembered per market so that clear can remove one market's badges without touching
    // the others. A mark with market -1 sets the badge but is not remembered, so clear does not
    // take it back.
    if (market >= 0 && market < 3) {
        if (mark.held) {
            m_markedKeys[market].insert(key);
        } else {
            m_markedKeys[market].remove(key);
        }
    }
}

void CPositionMarks::clear(CBaseTableColumnMultiRowDelegate* delegate, int market)
{
    if (market < 0 || market >= 3) {
        return;
    }
    // The forex positions are built up from single records, so they must go with the badges;
    // otherwise an old position would keep a symbol marked for the next account.
    if (market == kForex) {
        m_mt5Positions.clear();
    }
    if (delegate != nullptr) {
        for (const QString& key : m_markedKeys[market]) {
            delegate->setPositionIndex(key, -1);
        }
    }
    // Emptied even without a delegate, so a later clear does not work on keys of an earlier
    // account.
    m_markedKeys[market].clear();
}

// Clears the market's badges only when the account differs from the last one followed. A repeated
// login signal for the same account changes nothing here and returns false.
bool CPositionMarks::follow(CBaseTableColumnMultiRowDelegate* delegate, int market, const std::string& account)
{
    if (market < 0 || market >= 3 || m_followedAccount[market] == account) {
        return false;
    }
    clear(delegate, market);
    m_followedAccount[market] = account;
    return true;
}

// Each reset status clears just its own market; other statuses leave the marks as they are. The
// followed account is not forgotten here.
void CPositionMarks::reset(CBaseTableColumnMultiRowDelegate* delegate, bussiness::EInitAccStatus status)
{
    switch (status) {
    case bussiness::IAS_FUTURE_RESET:
        clear(delegate, kFutures);
        break;
    case bussiness::IAS_STOCK_RESET:
        clear(delegate, kStock);
        break;
    case bussiness::IAS_FX_RESET:
        clear(delegate, kForex);
        break;
    default:
        break;
    }
}

// Follows the market of the current account, and only if the list wants that market, so one call
// subscribes to one kind of position at most. Without account information nothing changes.
void CPositionMarks::followCurrentAccount(CBaseTableColumnMultiRowDelegate* delegate, SubscriptionMap& handles,
                                          const std::shared_ptr<dc::CGuiRecordRelay>& relay, bool futures,
                                          bool stock, bool forex)
{
    const auto data = quotePanelDataCenter();
    const auto account = data ? data->getCurrentAccount() : nullptr;
    const auto info = account ? account->getAccountInfo() : nullptr;
    if (!info) {
        return;
    }
    const std::string number = info->tradeaccountnumber();
    const auto followMarket = [&](int market, int handleType, const std::string& handleKey, int recordType) {
        // Another account of the market became current: the previous one's holdings go.
        follow(delegate, market, number);
        // Follows the clearing, so records delivered by the new subscription are not wiped. The
        // handle sits in the same map as the quote handles, and releaseRows drops it with them.
        handles[handleType][handleKey] =
            account->subscribe(recordType, std::string(), dc::CGuiRecordRelay::callbackFor(relay));
    };
    if (data->isCurrentAccountFuture() && futures) {
        followMarket(kFutures, dc::recordTypeId<dc::CAccountInfo>(), number,
               dc::recordTypeId<norva::trade_gateway::PositionInfo>());
    } else if (data->isCurrentAccountStock() && stock) {
        followMarket(kStock, dc::recordTypeId<norva::ayers_gateway::PortfolioRsp>(), std::string(),
               dc::recordTypeId<norva::ayers_gateway::PortfolioRsp>());
    } else if (data->isCurrentAccountFx() && forex) {
        followMarket(kForex, dc::recordTypeId<dc::CAccountInfo>(), number, dc::recordTypeId<norva::mt5::PositionRsp>());
    }
}

bool CPositionMarks::applyRecord(CBaseTableColumnMultiRowDelegate* delegate,
                                 const std::shared_ptr<google::protobuf::Message>& record,
                                 const std::vector<InstrumentPtr>& rows)
{
    const norva::pylon::net::CSlowLog slow(300, -50, QStringLiteral("CPositionMarks::applyRecord"));
    const int market = marketOf(record);
    std::vector<PositionMark> marks;
    if (market == kStock) {
        marks = stockMarks(record, rows);
    } else if (market == kFutures) {
        marks = futuresMarks(record);
    } else if (market == kForex) {
        marks = mt5Marks(record);
    }
    for (const auto& mark : marks) {
        apply(delegate, mark, market);
    }
    // True means the record concerned some instrument, even if its badge was already right; the
    // caller then repaints.
    return !marks.empty();
}

// The record's deleted flag is turned round: deleted means not held. The market is passed as -1,
// so account changes leave these marks alone.
bool CPositionMarks::applyHanded(CBaseTableColumnMultiRowDelegate* delegate,
                                 const std::shared_ptr<google::protobuf::Message>& record)
{
    const auto mark = std::dynamic_pointer_cast<dc::CCustomCode>(record);
    const auto store = contracts();
    const InstrumentPtr instrument =
        mark && store ? store->findInstrument(static_cast<int>(mark->exchange()), mark->instr_code()) : nullptr;
    if (!instrument) {
        return false;
    }
    apply(delegate, {instrument, !mark->deleted()}, -1);
    return true;
}

// The list widget

CWatchListBase::CWatchListBase(int kind, const ListShape& shape, QWidget* parent)
    : CBaseWidget(parent), m_nKind(kind), m_shape(shape)
{
    m_pTable = new CMiniPriceDataTable(4, this, shape.tableOptions);
    // Bits are cleared first and added afterwards, so one named in both masks ends up set.
    m_pTable->setTableOptions(uicore::TableOptions((m_pTable->tableOptions().value() & ~shape.clearedOptions) |
                                                   shape.addedOptions));
    // The model has no parent here, so the destructor deletes it.
    m_pModel = new CHpfCustomCodeModel(false);
    m_pTable->setModel(m_pModel);
    // Columns up to lastValueColumn get the badge images, and those from 1 on also the smaller
    // value fonts. Higher columns keep the delegate's default fonts.
    for (int column = 0; column < shape.delegateColumns; ++column) {
        auto* delegate = new CBaseTableColumnMultiRowDelegate(column, m_pTable);
        if (column <= shape.lastValueColumn) {
            setBadgeImages(delegate);
        }
        if (column >= 1 && column <= shape.lastValueColumn) {
            delegate->setBadgeSwitch(false);
            delegate->setFonts(QStringLiteral("fnt_default_normal"), QStringLiteral("fnt_11"),
                               QStringLiteral("clr_default"));
        }
        m_pTable->setColumnDelegate(column, delegate);
    }
    applyRowHeight();

    m_pSelectWidget = new CSelectWidget("img_global_msg_dialog_bgV6", this);
    m_pSelectWidget->setMessageId(static_cast<int>(shape.chooserMessage));
    m_pSelectWidget->addItem(2, m_pModel->headerText(2));
    m_pSelectWidget->addItem(3, m_pModel->headerText(3));
    // Column 2 is the change column at the start, in step with the columns a derived list shows.
    m_pSelectWidget->setItemChecked(2, true);
    m_pSelectWidget->setFixedSize(66, 63);
    m_pSelectWidget->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTable, 1);
    if (QWidget* rows = m_pTable->hpfPanel()) {
        // Presses are watched on the inner panel, so that eventFilter can tell a double-click's
        // second press before handleMsg gets the row click.
        rows->installEventFilter(this);
    }

    // Quotes and positions use separate relays. The quote relay is connected by the derived class,
    // as CRecentlyViewed does; only the position relay is connected here.
    m_pRelay = dc::CGuiRecordRelay::create();
    m_pPositionRelay = dc::CGuiRecordRelay::create();
    connect(m_pPositionRelay.get(), &dc::CGuiRecordRelay::sigRecord, this, &CWatchListBase::applyPositionRecord);
}

CWatchListBase::~CWatchListBase()
{
    // The relays go first, so no record is handed on to a list that is being taken apart.
    m_pRelay.reset();
    m_pPositionRelay.reset();
    m_tradeStatusClient.reset();
    if (m_pTable != nullptr) {
        // The table is a child widget and outlives this body, so it must let go of the model
        // before the model is deleted.
        m_pTable->setModel(nullptr);
    }
    delete m_pModel;
}

// To be called from the derived constructor, not from the base one: slots connected here reach
// quoteUser and subscriberFor, which would not yet resolve to the derived class.
void CWatchListBase::startServices()
{
    m_zhongTaiClient = zhongTaiClient();
    m_omsTrdClient = omsClient();
    for (const auto& client : {m_zhongTaiClient, m_omsTrdClient}) {
        // Queued from the clients' threads.
        oms::connectTradeLoginStatus(client.get(), this, &CWatchListBase::slotPostionSub);
    }
    m_middleOffice = middleOfficeClient();
    // A client that is null or of another type makes the cast null, and the list then goes without
    // this signal.
    if (auto* middle = qobject_cast<zhongtai::IZhongTaiHttpClient*>(m_middleOffice.get())) {
        connect(middle, &zhongtai::IZhongTaiHttpClient::UpdateCountUI, this, &CWatchListBase::slotUpdateCountUI);
    }
    m_tradeStatusClient = newTradeStatusClient();
    // Connected before the query is sent, so that its answer is not missed.
    if (m_tradeStatusClient) {
        connect(m_tradeStatusClient.get(), &oms::ITradeStatusClient::sigUpdateTradeStatus, this,
                [this](pbc::ProductTradeStatus status) {
                    slotUsStockSessionType(static_cast<pbq::SessionType>(tradehelper::usPriceSession(status)));
                });
        m_tradeStatusClient->QueryTradeStatus("DIA", kUsStatusExchange);
    }
}

// The instruments are collected before the map is cleared, then released for the regular session
// and, for US ones, the current extended session. Clearing the handles last also ends the position
// subscriptions.
void CWatchListBase::releaseRows()
{
    QList<InstrumentPtr> held;
    for (const auto& row : m_visibleRows) {
        held.push_back(row.instrument);
    }
    m_visibleRows.clear();
    if (!held.isEmpty()) {
        subscribeInstruments(held, false);
    }
    m_subHandles.clear();
}

// Null for a column that has no delegate of this type, which depends on the list's shape; callers
// check it.
CBaseTableColumnMultiRowDelegate* CWatchListBase::columnDelegate(int column) const
{
    return m_pTable ? dynamic_cast<CBaseTableColumnMultiRowDelegate*>(m_pTable->columnDelegate(column)) : nullptr;
}

// One id serves all sessions unless a derived list overrides this, as CMiniUserPick does to keep
// the extended sessions apart.
int CWatchListBase::subscriberFor(int session) const
{
    Q_UNUSED(session);
    return m_nSubscriberId;
}

double CWatchListBase::currentTime() const
{
    return m_clock ? m_clock() : norva::pylon::utils::GetTickCountMs();
}

InstrumentPtr CWatchListBase::rowInstrument(int viewIndex) const
{
    const auto row = std::dynamic_pointer_cast<CHpfCustomCodeData>(m_pModel->rowAt(viewIndex));
    return row ? row->m_pInstrument : nullptr;
}

// Rows without an instrument are skipped, so callers may dereference each entry without a test.
std::vector<InstrumentPtr> CWatchListBase::rowInstruments() const
{
    std::vector<InstrumentPtr> out;
    for (const auto& row : m_pModel->allRows()) {
        const auto code = std::dynamic_pointer_cast<CHpfCustomCodeData>(row);
        if (code && code->m_pInstrument) {
            out.push_back(code->m_pInstrument);
        }
    }
    return out;
}

void CWatchListBase::repaintRows()
{
    CPanelQuoterBase::repaintTable(m_pTable);
}

// A height given by the shape wins; otherwise the skin's size applies and has to be read again
// after a skin change. A size of zero or less leaves the table as it is.
void CWatchListBase::applyRowHeight()
{
    const int height = m_shape.rowHeight > 0
                           ? m_shape.rowHeight
                           : uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_option_table_item_height"));
    if (height > 0) {
        m_pTable->setRowHeight(height);
    }
}

// Builds the table's layout text from "column-shown-width" entries in display order. With widths
// 179, 102, 102 and 102, item 3 gives "0-1-179,1-1-102,3-1-102,2-0-102"; other items show column 2
// and hide column 3.
void CWatchListBase::applyChangeColumn(int item)
{
    const auto entry = [this](int column, bool shown) {
        return QStringLiteral("%1-%2-%3").arg(column).arg(shown ? 1 : 0).arg(m_pTable->columnWidth(column));
    };
    QStringList entries{entry(0, true), entry(1, true)};
    if (item == 3) {
        entries << entry(3, true) << entry(2, false);
    } else {
        entries << entry(2, true) << entry(3, false);
    }
    m_pTable->applyLayoutText(entries.join(QLatin1Char(',')));
}

// Quotes

void CWatchListBase::updateVisibleSubscription(double now)
{
    const auto instrumentAt = [](uicore::IBaseHpfTableModel* model, int index) -> QuoteInstrumentPtr {
        const auto row = std::dynamic_pointer_cast<CHpfCustomCodeData>(model->rowAt(index));
        return row ? row->m_pInstrument : nullptr;
    };
    // The comparison needs the rows held so far, the time and the inactive flag; what it reports
    // as added or released is passed straight to the subscriptions.
    const ST_VisibleRowChange change =
        diffVisibleRows(m_pTable, m_pModel, now, m_visibleRows, m_bInactive, instrumentAt, &m_visibleSeen);
    if (!change.added.isEmpty()) {
        subscribeInstruments(change.added, true);
    }
    if (!change.released.isEmpty()) {
        subscribeInstruments(change.released, false);
    }
}

// Every instrument gets the regular session, and US ones the extended session as well. Releasing
// uses the session of the moment, so slotUsStockSessionType has to move the held rows whenever the
// session changes.
void CWatchListBase::subscribeInstruments(const QList<InstrumentPtr>& instruments, bool subscribe)
{
    const QList<InstrumentPtr> us = usInstruments(instruments);
    if (m_sessType != 0 && !us.isEmpty()) {
        subscribeQuotes(us, subscribe, m_sessType);
    }
    subscribeQuotes(instruments, subscribe, 0);
}

void CWatchListBase::subscribeQuotes(const QList<InstrumentPtr>& instruments, bool subscribe, int session)
{
    subscribeRowQuotes(m_subHandles, m_pRelay, quoteUser(), instruments, subscribe, session, subscriberFor(session),
                       metaObject()->className());
}

// Fills a new row from the data already held, through the same deliverQuote path as live records,
// so it need not wait for the next quote. The extended snapshot is replayed only in sessions 1 and
// 2.
void CWatchListBase::pushCachedQuotes(const InstrumentPtr& instrument)
{
    const auto user = quoteUser();
    if (!user || !instrument) {
        return;
    }
    if (auto basic = user->getData(dc::recordTypeId<pbq::QuoteBasicInfo>(), basicKey(*instrument))) {
        deliverQuote(basic);
    }
    const int snapshotType = dc::recordTypeId<pbq::QuoteSnapshot>();
    if (auto snapshot = user->getData(snapshotType, snapshotKey(*instrument, 0))) {
        deliverQuote(snapshot);
    }
    if (isUs(*instrument) && (m_sessType == 1 || m_sessType == 2)) {
        if (auto snapshot = user->getData(snapshotType, snapshotKey(*instrument, m_sessType))) {
            deliverQuote(snapshot);
        }
    }
}

void CWatchListBase::slotUsStockSessionType(pbq::SessionType sessType)
{
    const int next = static_cast<int>(sessType);
    // A repeated status ends here, which keeps the session lines and avoids subscribing again.
    if (next == m_sessType) {
        return;
    }
    NLOG_INFO << " m_sessType new= " << next << " old= " << m_sessType;
    const int old = m_sessType;
    m_sessType = next;
    m_shownSessionLabel = sessionLabel();
    // The second lines belong to the session that ended, so they are emptied before quotes of the
    // new one arrive.
    clearSessionLines();
    QList<InstrumentPtr> us;
    if (m_shape.sessionMovesAllRows) {
        for (const InstrumentPtr& instrument : rowInstruments()) {
            us.push_back(instrument);
        }
        us = usInstruments(us);
    } else {
        // Only the rows the visible-row pass holds are subscribed, so only those move.
        for (const auto& row : m_visibleRows) {
            if (row.instrument && isUs(*row.instrument)) {
                us.push_back(row.instrument);
            }
        }
    }
    if (us.isEmpty()) {
        return;
    }
    // From 1 to 2, session 1 is released and 2 subscribed. From 0 to 1 nothing is released,
    // because the regular quotes must keep running.
    if (old != 0) {
        subscribeQuotes(us, false, old);
    }
    // On a return to 0 the rows on screen still have their regular subscription, so only lists
    // that move all rows subscribe here.
    if (next != 0 || m_shape.sessionMovesAllRows) {
        subscribeQuotes(us, true, next);
    }
}

void CWatchListBase::clearSessionLines()
{
    watchlist::clearSessionLines([this](int column) { return columnDelegate(column); }, rowInstruments());
}

// Badges

void CWatchListBase::slotUpdateCountUI()
{
    CBaseTableColumnMultiRowDelegate* delegate = columnDelegate(0);
    if (delegate == nullptr) {
        return;
    }
    const auto user = quoteUser();
    for (const InstrumentPtr& instrument : rowInstruments()) {
        const QString key = rowKey(*instrument);
        ST_MultiRowInfo info = delegate->record(key);
        const int delay = delayIndexFor(instrument, user);
        // Written only when the badge changes, since each setRecord asks for a repaint.
        if (info.delayIndex != delay) {
            info.delayIndex = delay;
            delegate->setRecord(key, info);
        }
    }
    m_pTable->refreshData();
}

void CWatchListBase::slotPostionSub(bussiness::EInitAccStatus status, QString description)
{
    Q_UNUSED(description);
    // The reset comes before following, so marks brought by the new subscription are not cleared
    // by the same signal.
    m_marks.reset(columnDelegate(0), status);
    repaintRows();
    m_marks.followCurrentAccount(columnDelegate(0), m_subHandles, m_pPositionRelay, m_shape.followsFutures,
                                 m_shape.followsStock, m_shape.followsForex);
}

void CWatchListBase::applyPositionRecord(const IMessagePtr& record)
{
    std::vector<InstrumentPtr> rows;
    for (int index = m_pModel->rowCount() - 1; index >= 0; --index) {
        // Entries may be null here, unlike those from rowInstruments; stockMarks skips them.
        rows.push_back(rowInstrument(index));
    }
    if (m_marks.applyRecord(columnDelegate(0), record, rows)) {
        repaintRows();
    }
}

// Messages, sizes, skin, language and colours

bool CWatchListBase::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a double-click event in place of the second press, so the flag marks exactly that
    // press, and the next ordinary press clears it. The event is passed on either way.
    if (event->type() == QEvent::MouseButtonDblClick) {
        m_bSecondPress = true;
    } else if (event->type() == QEvent::MouseButtonPress) {
        m_bSecondPress = false;
    }
    return CBaseWidget::eventFilter(watched, event);
}

bool CWatchListBase::handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data)
{
    if (code == kRowClicked) {
        // A double-click's second press is the same choice: the first one handed the row over,
        // and the row now under the pointer may be another one the list moved there since.
        if (m_bSecondPress) {
            return true;
        }
        // For a row click, l is the row's index in the view; an index without an instrument emits
        // nothing, but the message still counts as handled.
        if (const InstrumentPtr instrument = rowInstrument(static_cast<int>(l))) {
            emit sigDataChange(instrument);
        }
        return true;
    }
    if (code == kRowDoubleClicked) {
        m_bSecondPress = false;
    }
    if (code == kHeaderClicked && m_shape.chooser) {
        // Puts the chooser below the change column, which starts after the first two: widths 179
        // and 102 give x 281. The position is then fitted to the screen.
        const int x = m_pTable->columnWidth(0) + m_pTable->columnWidth(1);
        const int y = m_pTable->hpfPanel() != nullptr ? m_pTable->hpfPanel()->y() : 0;
        m_pSelectWidget->move(uicore::fitPopupToScreen(mapToGlobal(QPoint(x, y)), this, m_pSelectWidget));
        m_pSelectWidget->show();
        m_pSelectWidget->raise();
    } else if (code == m_shape.chooserMessage) {
        // Here l carries the chosen item's id, which is the column to show, 2 or 3.
        applyChangeColumn(static_cast<int>(l));
    }
    return CBaseWidget::handleMsg(code, w, l, std::move(text), data);
}

void CWatchListBase::resizeEvent(QResizeEvent* event)
{
    // A quarter of the width goes to each value column and half to the name. At width 400 with the
    // extras 2 and -21, value columns get 102 and the name 179, so three visible columns take 383.
    const int q = width() / 4;
    for (int column = 1; column < m_pModel->columnCount(); ++column) {
        m_pTable->setColumnWidth(column, q + m_shape.valueExtra);
    }
    m_pTable->setColumnWidth(0, 2 * q + m_shape.nameExtra);
    CBaseWidget::resizeEvent(event);
}

bool CWatchListBase::setActive(bool on, bool force)
{
    // Only noted here; it takes effect at the next visible-row pass.
    m_bInactive = !on;
    return CBaseWidget::setActive(on, force);
}

void CWatchListBase::updateSkin(int a, int b)
{
    m_pTable->updateSkin(a, b);
    // The height may come from the skin, so it is set again after the table has changed over.
    applyRowHeight();
}

void CWatchListBase::updateSkin()
{
    if (CBaseTableColumnMultiRowDelegate* names = columnDelegate(0)) {
        // Images are rebuilt from the same keys in the same order, so the indexes in the records
        // stay valid.
        setBadgeImages(names);
    }
    CBaseWidget::updateSkin();
}

QString CWatchListBase::sessionLabel() const
{
    return m_sessType == 0 ? QString() : tradehelper::getSessionTypeText(m_sessType);
}

void CWatchListBase::retranslateUi()
{
    updateSkin();
    const std::vector<InstrumentPtr> rows = rowInstruments();
    if (CBaseTableColumnMultiRowDelegate* names = columnDelegate(0)) {
        for (const InstrumentPtr& instrument : rows) {
            const QString key = rowKey(*instrument);
            ST_MultiRowInfo info = names->record(key);
            // Names are stored as finished text in the delegate's records, so each must be fetched
            // again; the other fields of the record are kept.
            info.firstLine = tradehelper::GetInstrDisplayName(instrument);
            names->setRecord(key, info);
        }
    }
    // The session label leads the change columns' second lines: the one they carry, in the
    // language before, gives way to this language's (its length differs between them).
    const QString label = sessionLabel();
    for (int column : {2, 3}) {
        CBaseTableColumnMultiRowDelegate* delegate = columnDelegate(column);
        if (delegate == nullptr || m_shownSessionLabel.isEmpty()) {
            continue;
        }
        for (const InstrumentPtr& instrument : rows) {
            const QString key = rowKey(*instrument);
            ST_MultiRowInfo info = delegate->record(key);
            // Only lines that begin with the old label are changed, so plain figures stay as they
            // are. With old label "ABC" and new "WXYZ", "ABC1.20" becomes "WXYZ1.20".
            if (info.secondLine.startsWith(m_shownSessionLabel)) {
                info.secondLine = label + info.secondLine.mid(m_shownSessionLabel.size());
                delegate->setRecord(key, info);
            }
        }
    }
    // Updated after the loop, which still needs the old label for its search.
    m_shownSessionLabel = label;
    m_pTable->retranslateUi();
    // The chooser's items repeat the headers of columns 2 and 3, so they are read after the table
    // has its new texts.
    m_pSelectWidget->setItemText(2, m_pModel->headerText(2));
    m_pSelectWidget->setItemText(3, m_pModel->headerText(3));
}

void CWatchListBase::settingDataChanged(int kind, int value)
{
    if (kind == kLanguageSetting) {
        retranslateUi();
        return;
    }
    if (kind != kColourSetting) {
        return;
    }
    for (const auto& row : m_pModel->allRows()) {
        if (const auto code = std::dynamic_pointer_cast<CHpfCustomCodeData>(row)) {
            // Each row is replaced by a recoloured copy, as with quotes, so the model is told of
            // the change.
            auto copy = code->cloneRow();
            copy->setUpColorMode(value);
            m_pModel->updateRow(copy);
        }
    }
    m_pTable->refreshTable();
    // The rows are read again because the loop above replaced them; the old objects still have the
    // former colour mode.
    for (const auto& row : m_pModel->allRows()) {
        const auto code = std::dynamic_pointer_cast<CHpfCustomCodeData>(row);
        if (!code || !code->m_pInstrument) {
            continue;
        }
        const QString key = rowKey(*code->m_pInstrument);
        for (int column : {1, 2, 3}) {
            if (CBaseTableColumnMultiRowDelegate* delegate = columnDelegate(column)) {
                ST_MultiRowInfo info = delegate->record(key);
                // The delegates keep a resolved colour key, not the change itself, so it has to be
                // worked out again or cells would keep the old colour until the next regular
                // quote.
                info.colorKey = code->getRiseFallColorName(code->m_dChange, 0);
                delegate->setRecord(key, info);
            }
        }
    }
    repaintRows();
}

}  // namespace norva::pylon::ui::watchlist
