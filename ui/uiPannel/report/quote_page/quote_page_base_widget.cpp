/*
 * Keeps the state of one instrument's quote page and brings its records to the derived pages.
 * SetCode switches instruments: it unsubscribes the old one, clears the widgets, then subscribes
 * at the data center for delivery and at the quote server for pushes. Records return through a
 * relay to onRelayed and dispatchQuoteData, which stores most of them in a member and emits the
 * matching signal for the derived page's slot. Subscribing at the data center again replaces the
 * relay, so a late reply for the old instrument finds its relay gone. Helpers for the header and
 * tabs serve the derived pages.
 */
#include "ui/uiPannel/report/quote_page/quote_page_base_widget.h"

#include <QVBoxLayout>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "common/log/norva_log.h"
#include "common/log/slow_log.h"
#include "common/utils/time_utils.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "datacenter/contract_data.h"
#include "datacenter/gui_relay.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "ui/uiPannel/report/quote_detail_widget.h"
#include "ui/uiPannel/report/report_services.h"

namespace norva::pylon::ui {

namespace {

namespace pbq = norva::quote;
using Message = std::shared_ptr<google::protobuf::Message>;

constexpr double kSlowMs = 300;
constexpr int kSlowEvent = -50;
constexpr int kTradeStatusQuery = 70;
// For these two categories queryTradeStatus asks by product code instead of instrument code.
constexpr int kCategoryFuture = 2;
constexpr int kCategoryOption = 4;
constexpr int kStatusConnected = 13;
constexpr int kStatusFailed = 15;
constexpr int kSubWithData = 4;

#define SETCODE_LOG NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "SetCode")

std::shared_ptr<datacenter::CUserData> pageUserData()
{
    const auto center = reportDataCenter();
    return center ? center->getUserData(std::string()) : nullptr;
}

// The slow-log label of a record delivered from the store; none for the basic information.
QString slowLabel(const google::protobuf::Message& record)
{
    if (const auto* snapshot = dynamic_cast<const pbq::QuoteSnapshot*>(&record)) {
        switch (snapshot->session_type()) {
        case 1:
            return QStringLiteral("CQuotePageBaseWidget::QuoteSnapshot  pre");
        case 2:
            return QStringLiteral("CQuotePageBaseWidget::QuoteSnapshot post");
        default:
            return QStringLiteral("CQuotePageBaseWidget::QuoteSnapshot");
        }
    }
    if (dynamic_cast<const pbq::QuoteOrderBookData*>(&record)) {
        return QStringLiteral("CQuotePageBaseWidget::QuoteOrderBookData");
    }
    if (dynamic_cast<const pbq::TradeTick*>(&record)) {
        return QStringLiteral("CQuotePageBaseWidget::QuoteTradeData");
    }
    if (dynamic_cast<const pbq::KlineDataMin*>(&record)) {
        return QStringLiteral("CQuotePageBaseWidget::PushKLineMinData");
    }
    if (dynamic_cast<const pbq::PushBrokerSnapshot*>(&record)) {
        return QStringLiteral("CQuotePageBaseWidget::PushBrokerSnapshot");
    }
    // Basic information and trade status end here; onRelayed takes the empty label as the sign to
    // dispatch without a slow log.
    return QString();
}

}  // namespace

CQuotePageBaseWidget::CQuotePageBaseWidget(QWidget* parent)
    : CImageWidget(QStringLiteral("norva_panel_bg_white"), 3, 7, 3, 7, parent)
{
    // Direct, so SetCode goes on only after the slot has given the widgets the new instrument, and
    // records delivered later meet widgets that know it. The slots are virtual: connecting the
    // base's pointer still runs the derived override.
    connect(this, &CQuotePageBaseWidget::sigUpdateInstInfo, this, &CQuotePageBaseWidget::slotUpdateInstInfo,
            Qt::DirectConnection);
    connect(this, &CQuotePageBaseWidget::sigUpdateQuoteBs, this, &CQuotePageBaseWidget::slotUpdateQuoteBs);
    connect(this, &CQuotePageBaseWidget::sigUpdateSnapShot, this, &CQuotePageBaseWidget::slotUpdateSnapShot);
    connect(this, &CQuotePageBaseWidget::sigUpdateSnapShotPre, this, &CQuotePageBaseWidget::slotUpdateSnapShotPre);
    connect(this, &CQuotePageBaseWidget::sigUpdateSnapShotPost, this, &CQuotePageBaseWidget::slotUpdateSnapShotPost);
    connect(this, &CQuotePageBaseWidget::sigUpdateOrderBook, this, &CQuotePageBaseWidget::slotUpdateOrderBook);
    connect(this, &CQuotePageBaseWidget::sigUpdateTradeData, this, &CQuotePageBaseWidget::slotUpdateTradeData);
    connect(this, &CQuotePageBaseWidget::sigUpdateUSTradeData, this, &CQuotePageBaseWidget::slotUpdateUSTradeData);
    connect(this, &CQuotePageBaseWidget::sigUpdateTradeStatus, this, &CQuotePageBaseWidget::slotUpdateTradeStatus);
    connect(this, &CQuotePageBaseWidget::sigUpdateCustomCode, this, &CQuotePageBaseWidget::slotUpdateCustomCode);
    connect(this, &CQuotePageBaseWidget::sigUpdateKLineMinData, this, &CQuotePageBaseWidget::slotUpdateKLineMinData);
    connect(this, &CQuotePageBaseWidget::sigUpdateBrokerSnapshot, this,
            &CQuotePageBaseWidget::slotUpdateBrokerSnapShot);
    if (const auto client = reportProxyClient()) {
        connect(client.get(), &proxy::CProxyClient::sigConnectStatus, this,
                &CQuotePageBaseWidget::slotResubscribeQuote);
    }
}

CQuotePageBaseWidget::~CQuotePageBaseWidget()
{
    // Entries and relays end before the members they would write.
    m_mapDataSub.clear();
    m_vecCustomCodeSub.clear();
    m_pRelay.reset();
    m_pCustomRelay.reset();
}

// Returns true on every path, also for a null instrument, which leaves the page as it is. The same
// code and exchange count as no change, and the new object is then not stored; the same code on
// another exchange is a change. The order of the steps is binding: the old instrument must still
// be stored while it is unsubscribed, and the new one must be stored before anything is subscribed
// for it.
bool CQuotePageBaseWidget::SetCode(const QuoteInstrumentPtr& instrument)
{
    if (!instrument) {
        return true;
    }
    const std::string& code = instrument->base().instr_code();
    if (m_msgInstrumentInfo) {
        SETCODE_LOG << " m_msgInstrumentInfo = " << m_msgInstrumentInfo->base().instr_code() << " code = " << code;
    }
    SETCODE_LOG << " code= " << code;
    if (m_msgInstrumentInfo && m_msgInstrumentInfo->base().instr_code() == code &&
        m_msgInstrumentInfo->base().exchange() == instrument->base().exchange()) {
        return true;
    }
    double start = utils::GetTickCountMs();
    // Moves start on after each line, so every step logs its own time: steps that end after 5 and
    // 12 ms log 5 and 7.
    const auto step = [&start](const char* text) {
        const double now = utils::GetTickCountMs();
        SETCODE_LOG << text << now - start;
        start = now;
    };
    // The previous instrument released at the quote server.
    m_bSubDone = false;
    m_bSubscribe = false;
    subscribeQuote();
    step(" check op:");
    resetData();
    m_msgInstrumentInfo = instrument;
    step(" reset op:");
    emit sigUpdateInstInfo();
    step(" update data op:");
    // Fills m_vecSubChildType, which subscribeChildren reads, and makes the relay that
    // queryTradeStatus needs, so it comes before both.
    subscribeDataCenter();
    step(" sub from datacenter op:");
    queryTradeStatus();
    step(" request data op:");
    // The release above may have raised this flag, and the futures page sends nothing while it is
    // up, so it is lowered again for the new subscription.
    m_bSubDone = false;
    m_bSubscribe = true;
    subscribeQuote();
    if (tradehelper::isHkStockLevelOneRight(instrument)) {
        if (const auto client = reportProxyClient()) {
            client->UseHKlevel1Premision();
        }
    }
    step(" finish op:");
    return true;
}

// Folds the user's market right into the two-valued flag that goes into the snapshot, order-book
// and tick keys: levels 1 and 2 give 1, any other level gives 0, so 3 gives 0. Without a user or
// an instrument it is 0 too.
int CQuotePageBaseWidget::quoteLevelFlag() const
{
    const auto user = pageUserData();
    if (!user || !m_msgInstrumentInfo) {
        return 0;
    }
    const int level = user->getMarketRightLevel(m_msgInstrumentInfo, false);
    return level == 1 || level == 2 ? 1 : 0;
}

// Rebuilds the store subscriptions for the current instrument. For each kind of record a sample
// message is filled in just far enough to compute its key; the sample itself is not sent. The old
// entries are dropped before the new relay takes the place of the old one, and the new entries are
// tied to the new relay. Without a user or an instrument nothing is changed.
void CQuotePageBaseWidget::subscribeDataCenter()
{
    const auto user = pageUserData();
    if (!user || !m_msgInstrumentInfo) {
        return;
    }
    m_vecSubChildType.clear();
    m_mapDataSub.clear();
    m_pRelay = datacenter::CGuiRecordRelay::create();
    connect(m_pRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this, &CQuotePageBaseWidget::onRelayed);
    const auto level = static_cast<pbq::SubQuoteMsgType>(quoteLevelFlag());
    const auto exchange = m_msgInstrumentInfo->base().exchange();
    const std::string& code = m_msgInstrumentInfo->base().instr_code();
    const std::string& product = m_msgInstrumentInfo->proc().code();
    pbq::QuoteCommonInfo common;
    common.set_exchange(exchange);
    common.set_product_code(product);
    common.set_instr_code(code);

    // For records of which only the newest counts. The entry is held in the map under its type and
    // key, and erasing it there ends that one subscription.
    const auto latest = [this, user](int type, const std::string& key) {
        m_mapDataSub[type][key] = datacenter::CGuiRecordRelay::subscribeLatest(m_pRelay, user, type, key);
    };
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    *basic->mutable_common_info() = common;
    latest(datacenter::recordTypeId<pbq::QuoteBasicInfo>(), tradehelper::GetBasicInfoKey(basic));
    // The numbers 1, 2 and 3 pushed in this method stand for basic information, snapshot and order
    // book, the kinds subscribeChildren then requests from the server. Ticks, minute data and
    // broker snapshots add none here.
    m_vecSubChildType.push_back(1);
    // Three sessions give three snapshot subscriptions, and only session 0 carries the level flag.
    // dispatchQuoteData sorts the records into three members by the same numbers.
    for (int session : {0, 1, 2}) {
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        *snapshot->mutable_common_info() = common;
        if (session == 0) {
            snapshot->set_sub_quote_type(level);
        }
        snapshot->set_session_type(static_cast<pbq::SessionType>(session));
        latest(datacenter::recordTypeId<pbq::QuoteSnapshot>(), tradehelper::MakeSnapshotKey(snapshot));
    }
    m_vecSubChildType.push_back(2);
    auto book = std::make_shared<pbq::QuoteOrderBookData>();
    *book->mutable_common_info() = common;
    book->set_sub_quote_type(level);
    latest(datacenter::recordTypeId<pbq::QuoteOrderBookData>(), tradehelper::GetOrderBookKey(book));
    m_vecSubChildType.push_back(3);
    // Every tick counts: each one is relayed, none stands for the last.
    auto trade = std::make_shared<pbq::QuoteTradeData>();
    *trade->mutable_common_info() = common;
    trade->set_sub_quote_type(level);
    const int tickType = datacenter::recordTypeId<pbq::TradeTick>();
    const std::string tickKey = tradehelper::MakeTradeDataKey(trade);
    m_mapDataSub[tickType][tickKey] = user->subscribe(tickType, tickKey, datacenter::CGuiRecordRelay::callbackFor(m_pRelay));
    auto minute = std::make_shared<pbq::PushKLineMinData>();
    minute->set_exchange(exchange);
    minute->set_code(product);
    minute->set_session_type(pbq::SessionType(0));
    latest(datacenter::recordTypeId<pbq::KlineDataMin>(), tradehelper::MakeKlineMinKey(minute));
    auto broker = std::make_shared<pbq::PushBrokerSnapshot>();
    broker->set_exchange(exchange);
    broker->set_code(code);
    latest(datacenter::recordTypeId<pbq::PushBrokerSnapshot>(), tradehelper::MakeBrokerSnapshotKey(broker));
}

// Works with a relay of its own, made on the first call, so it outlasts a change of instrument,
// which replaces m_pRelay. Each call adds one more entry.
void CQuotePageBaseWidget::subscribeCustomCode()
{
    const auto user = pageUserData();
    if (!user) {
        return;
    }
    if (!m_pCustomRelay) {
        m_pCustomRelay = datacenter::CGuiRecordRelay::create();
        connect(m_pCustomRelay.get(), &datacenter::CGuiRecordRelay::sigRecord, this,
                &CQuotePageBaseWidget::onCustomCode);
    }
    m_vecCustomCodeSub.push_back(user->subscribe(datacenter::recordTypeId<datacenter::CCustomCode>(), std::string(),
                                                 datacenter::CGuiRecordRelay::callbackFor(m_pCustomRelay)));
}

// Adds or drops the tick entry of one session for the current instrument. The key is rebuilt on
// each call, so an entry is dropped by passing the sessionType it was added with. The session
// counts only on US exchanges: elsewhere a sessionType of 2 becomes 0. Dropping an entry that is
// not there does nothing.
void CQuotePageBaseWidget::subscribeTradeData(bool subscribe, int sessionType)
{
    const auto user = pageUserData();
    if (!user || !m_msgInstrumentInfo || !m_pRelay) {
        return;
    }
    auto trade = std::make_shared<pbq::QuoteTradeData>();
    trade->mutable_common_info()->set_exchange(m_msgInstrumentInfo->base().exchange());
    trade->mutable_common_info()->set_product_code(m_msgInstrumentInfo->proc().code());
    trade->mutable_common_info()->set_instr_code(m_msgInstrumentInfo->base().instr_code());
    trade->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(quoteLevelFlag()));
    trade->set_session_type(static_cast<pbq::SessionType>(
        tradehelper::isUsExchange(m_msgInstrumentInfo->base().exchange()) ? sessionType : 0));
    const int type = datacenter::recordTypeId<pbq::TradeTick>();
    const std::string key = tradehelper::MakeTradeDataKey(trade);
    if (subscribe) {
        m_mapDataSub[type][key] = user->subscribe(type, key, datacenter::CGuiRecordRelay::callbackFor(m_pRelay));
    } else if (auto found = m_mapDataSub.find(type); found != m_mapDataSub.end()) {
        found->second.erase(key);
    }
}

// False without an instrument, so the branches that ask here drop records that come before the
// first SetCode.
bool CQuotePageBaseWidget::isCurrent(int exchange, const std::string& code) const
{
    return m_msgInstrumentInfo && m_msgInstrumentInfo->base().exchange() == exchange &&
           m_msgInstrumentInfo->base().instr_code() == code;
}

void CQuotePageBaseWidget::onRelayed(const Message& record)
{
    if (!record) {
        return;
    }
    const QString label = slowLabel(*record);
    if (label.isEmpty()) {
        dispatchQuoteData(record);
        return;
    }
    // The object lives to the end of the method, so it spans the dispatch and the slots that run
    // within it.
    net::CSlowLog slow(kSlowMs, kSlowEvent, label);
    dispatchQuoteData(record);
}

void CQuotePageBaseWidget::onCustomCode(const Message& record)
{
    net::CSlowLog slow(kSlowMs, kSlowEvent, QStringLiteral("CQuotePageBaseWidget::CCustomCode"));
    dispatchQuoteData(record);
}

// Tries the record types in turn; the first match handles the record, and an unlisted type is
// ignored. Members are set before their signal is emitted, because the slots get no record and
// read the member. Basic information, snapshots, order books and broker snapshots are checked
// against the current instrument; ticks, minute data and trade status are not, and rest on the
// subscription key or on the relay made for the instrument.
void CQuotePageBaseWidget::dispatchQuoteData(const Message& record)
{
    if (!record) {
        return;
    }
    if (auto basic = std::dynamic_pointer_cast<pbq::QuoteBasicInfo>(record)) {
        if (isCurrent(basic->common_info().exchange(), basic->common_info().instr_code())) {
            m_msgQuoteBasicInfo = std::move(basic);
            emit sigUpdateQuoteBs();
        }
        return;
    }
    if (auto snapshot = std::dynamic_pointer_cast<pbq::QuoteSnapshot>(record)) {
        if (!isCurrent(snapshot->common_info().exchange(), snapshot->common_info().instr_code()) ||
            !tradehelper::isSubQuoteTypeMatched(snapshot, true)) {
            return;
        }
        switch (snapshot->session_type()) {
        case 0:
            m_msgSnapShot = std::move(snapshot);
            emit sigUpdateSnapShot();
            break;
        case 1:
            m_msgSnapShotPre = std::move(snapshot);
            emit sigUpdateSnapShotPre();
            break;
        case 2:
            m_msgSnapShotPost = std::move(snapshot);
            emit sigUpdateSnapShotPost();
            break;
        default:
            break;
        }
        return;
    }
    if (auto book = std::dynamic_pointer_cast<pbq::QuoteOrderBookData>(record)) {
        if (isCurrent(book->common_info().exchange(), book->common_info().instr_code()) &&
            tradehelper::isSubQuoteTypeMatched(book, true)) {
            m_msgOrderBook = std::move(book);
            emit sigUpdateOrderBook();
        }
        return;
    }
    if (auto tick = std::dynamic_pointer_cast<pbq::TradeTick>(record)) {
        // Only the last tick is kept, so a slot that needs every one must take it during the
        // signal, before the next overwrites it.
        m_msgTradeTick = std::move(tick);
        emit sigUpdateTradeData();
        return;
    }
    if (auto custom = std::dynamic_pointer_cast<datacenter::CCustomCode>(record)) {
        if (m_msgInstrumentInfo && custom->instr_code() == m_msgInstrumentInfo->base().instr_code()) {
            m_msgCustomCode = std::move(custom);
            emit sigUpdateCustomCode();
        }
        return;
    }
    if (auto minute = std::dynamic_pointer_cast<pbq::KlineDataMin>(record)) {
        m_msgKLineMin = std::move(minute);
        emit sigUpdateKLineMinData();
        return;
    }
    if (auto broker = std::dynamic_pointer_cast<pbq::PushBrokerSnapshot>(record)) {
        if (isCurrent(broker->exchange(), broker->code())) {
            m_msgBrokerSnapshot = std::move(broker);
            emit sigUpdateBrokerSnapshot();
        }
        return;
    }
    if (auto status = std::dynamic_pointer_cast<pbq::TradeStatusData>(record)) {
        // Trade status is kept in no member; it travels as the signal's argument.
        emit sigUpdateTradeStatus(*status);
    }
}

// Asks the quote server for the trade status and feeds the answer back as an ordinary record,
// through the relay to dispatchQuoteData. It needs the relay, so subscribeDataCenter has to run
// first. An error, a reply of another type, an unreadable one or one without entries delivers
// nothing.
void CQuotePageBaseWidget::queryTradeStatus()
{
    const auto proxy = reportQuoteProxy();
    if (!proxy || !m_msgInstrumentInfo || !m_pRelay) {
        return;
    }
    auto request = std::make_shared<pbq::QueryTradeStatusMsgReq>();
    request->set_exchange(m_msgInstrumentInfo->base().exchange());
    const int category = m_msgInstrumentInfo->proc().category_type();
    // Category 2 or 4 sends the product code, so the contracts of one product ask for the same
    // entry; other categories send the instrument's own code.
    request->add_productlist(category == kCategoryFuture || category == kCategoryOption
                                 ? m_msgInstrumentInfo->proc().code()
                                 : m_msgInstrumentInfo->base().instr_code());
    // The reply comes on the quote link's thread: it reaches the page only through this
    // instrument's relay, held weakly.
    auto deliver = datacenter::CGuiRecordRelay::callbackFor(m_pRelay);
    proxy->QueryQuoteData(request, kTradeStatusQuery, [deliver](Message reply, Message error, const bool&) {
        if (error) {
            return;
        }
        const auto carrier = std::dynamic_pointer_cast<pbq::QuoteMsgCarrier>(reply);
        if (!carrier) {
            return;
        }
        pbq::QueryTradeStatusMsgRsp parsed;
        if (!parsed.ParseFromString(carrier->data())) {
            NLOG_ERR << " QUERY_TRADE_STATUS_RSP: unreadable reply of " << carrier->data().size() << " bytes";
            return;
        }
        NLOG_FUNC(::norva::logutils::LEVEL_DEBUG, "operator ()")
            << " QUERY_TRADE_STATUS_RSP:" << "structid=" << datacenter::recordTypeId<pbq::QueryTradeStatusMsgRsp>()
            << ",data=" << parsed.ShortDebugString();
        // The request named a single product or instrument, so the first entry is the one taken.
        if (parsed.data_size() > 0) {
            deliver(std::make_shared<pbq::TradeStatusData>(parsed.data(0)));
        }
    });
}

// Keeps the last two states, because the step between them decides. From 15 to 13 the store
// subscriptions are renewed and then the link is reported as back; from 13 to 15 it is reported as
// lost; from 0 to 13, a first connection, neither happens.
void CQuotePageBaseWidget::slotResubscribeQuote(proxy::EProxyConnectionStatus eStatus, QString sDescription)
{
    Q_UNUSED(sDescription);
    m_ePrevConnStatus = m_eConnStatus;
    m_eConnStatus = eStatus;
    if (m_ePrevConnStatus == kStatusFailed && m_eConnStatus == kStatusConnected) {
        subscribeDataCenter();
    }
    if (m_eConnStatus == kStatusFailed) {
        quoteLinkChanged(false);
    } else if (m_eConnStatus == kStatusConnected && m_ePrevConnStatus != 0) {
        // Connected again, after a failure or without one said: pushes of the time between are lost.
        quoteLinkChanged(true);
    }
}

// Hands out a copy, so the request does not share the page's own message; the list is empty
// without an instrument.
std::vector<QuoteInstrumentPtr> CQuotePageBaseWidget::requestInstruments() const
{
    if (!m_msgInstrumentInfo) {
        return {};
    }
    return {std::make_shared<norva::common::InstrumentInfo>(*m_msgInstrumentInfo)};
}

uicore::CImageWidget* CQuotePageBaseWidget::createLine(QWidget* parent)
{
    auto* line = new uicore::CImageWidget(QStringLiteral("norva_line_hor"), 2, 4, 0, 1, parent);
    line->setFixedHeight(1);
    return line;
}

// Makes members that derived pages build on, so it runs before they use m_pQuoteTab, and only
// once, because a Qt widget takes a single layout.
void CQuotePageBaseWidget::createHeaderAndTab(const QString& quoteTitle, int gap)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pQuoteDetail = new CQuoteDetailWidget(this);
    m_pQuoteDetail->setMinimumHeight(83);
    m_pTopLine = createLine(this);
    m_pTabControl = new uicore::CStandardTabControl(this);
    m_pTabControl->setTabSpacing(uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_trade_tab_header_space")));
    m_pQuoteTab = new uicore::CBaseWidget(this);
    m_pQuoteTabPage = addQuoteTab(m_pTabControl, quoteTitle, m_pQuoteTab, true);
    layout->addWidget(m_pQuoteDetail);
    layout->addSpacing(gap);
    layout->addWidget(m_pTopLine);
    layout->addWidget(m_pTabControl, 1);
}

// Sends one request that maps each type in m_vecSubChildType to the same instrument list: types 1,
// 2 and 3 with one instrument give three entries of one instrument each. The types come from
// subscribeDataCenter, which must have run before. With subscribe false the same set is withdrawn,
// and without a proxy nothing is sent.
void CQuotePageBaseWidget::subscribeChildren(const std::vector<QuoteInstrumentPtr>& instruments, bool subscribe,
                                             int session)
{
    const auto proxy = reportQuoteProxy();
    if (!proxy) {
        return;
    }
    proxy::CProxyQuoteClient::InstrumentList request;
    for (int type : m_vecSubChildType) {
        request[static_cast<pbq::SubChildMsgType>(type)] = instruments;
    }
    proxy->Subscribe(m_nSubscriberId, request, pbq::SubscribeMsgType(kSubWithData), onSubscribeListReply, subscribe,
                     static_cast<pbq::SessionType>(session));
}

// The header takes a shared message, so the status received by value is copied into one. The null
// check covers a page on which createHeaderAndTab has not run.
void CQuotePageBaseWidget::slotUpdateTradeStatus(pbq::TradeStatusData data)
{
    if (m_pQuoteDetail != nullptr) {
        m_pQuoteDetail->slotUpdateTradeStatus(std::make_shared<pbq::TradeStatusData>(data));
    }
}

void CQuotePageBaseWidget::slotUpdateCustomCode()
{
    if (m_pQuoteDetail != nullptr) {
        m_pQuoteDetail->updateCustomCode(m_msgCustomCode);
    }
}

// The tab gets the frame, and the layout makes the content a child of it. The returned page is
// kept by the caller to set the title again when the language changes.
uicore::CBaseTabPage* CQuotePageBaseWidget::addQuoteTab(uicore::CStandardTabControl* control, const QString& title,
                                                       QWidget* content, bool withIcons)
{
    // The content sits in a frame of the panel's background.
    auto* frame = new uicore::CImageWidget(QStringLiteral("norva_panel_bg_white"), 2, 5, 2, 5, control);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    uicore::CBaseTabPage* page = control->addTabPage(title, 388, frame);
    uicore::CBaseWidget::initTabControlSkin(page, withIcons);
    return page;
}

// Only a failure is logged; the quotes themselves reach the page through the data center entries,
// not through this reply.
void CQuotePageBaseWidget::onSubscribeListReply(
    Message error, const std::map<pbq::SubChildMsgType, std::vector<QuoteInstrumentPtr>>& instruments, const bool& first)
{
    Q_UNUSED(instruments);
    Q_UNUSED(first);
    if (error) {
        NLOG_DEBUG << " subscribe failed: " << error->ShortDebugString();
    }
}

void CQuotePageBaseWidget::onSubscribeReply(Message reply, Message error, const bool& first)
{
    Q_UNUSED(reply);
    Q_UNUSED(first);
    if (error) {
        NLOG_DEBUG << " subscribe failed: " << error->ShortDebugString();
    }
}

}  // namespace norva::pylon::ui
