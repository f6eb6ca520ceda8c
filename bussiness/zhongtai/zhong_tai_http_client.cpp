/*
 * Talks to the middle office over HTTP: accounts, watch-list, periodic device and notice checks. A
 * public call fills a Request and gives it to perform, which sends it through exchange, judges the
 * result with checkResult and, on success, lets parasRespone pick the parser for the request id.
 * The parsers write into the data center and the user data, whose handles are copied out under
 * m_handleMutex. The outcome stays in callResult(), where GetLastErrMsg reads it. The timers only
 * post their checks to m_asyTask, and after Close no further request is sent.
 */
#include "bussiness/zhongtai/zhong_tai_http_client.h"

#include <cerrno>
#include <map>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/zhongtai/zhong_tai_json.h"
#include "client_msg_def.pb.h"
#include "common/http/http_client.h"
#include "common/http/http_file_downloader.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/url_join.h"
#include "datacenter/account_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::zhongtai {

namespace {

using nlohmann::json;
using datacenter::CAccountInfo;
using datacenter::CCustomCode;
using datacenter::CMarket;
using namespace json_read;

// The one header table of the process; SetUserData writes it, every request reads it.
std::mutex g_headMutex;
// The ids are what the code goes by: SetUserData fills 2 and 5, and feedCommonHead keeps the value
// of 2 out of the log. An entry with an empty value is left out of a request, so before a login
// neither Authorization nor Device-Id is sent.
std::vector<CommonHeadItem> g_commonHeads = {
    {1, "Content-Type", "application/json", true}, {2, "Authorization", "", true},
    {3, "Platform", "PC", true},                   {4, "Access-Key", "", true},
    {5, "Device-Id", "", true},                    {6, "Version", "v1.0.0", true},
};

cfg::CSystemConfigureItem* systemItem()
{
    return cfg::CConfigureMgr::getInstance()->getSystemItem();
}

// A line break inside a value would end the header and begin another one. The length 3 is needed
// because a plain C string would stop before the NUL and leave it out of the search.
bool unsafeHeaderValue(const std::string& value)
{
    return value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// The completion of a request: the body is kept, never logged.
void keepReply(http::CHttpCallResult& record, std::string body, int code, std::string text)
{
    NLOG_INFO << " err_code= " << code << " err_msg= " << text;
    record.m_rsp = std::move(body);
    // The code is either an HTTP status or a transport error. A 404 is kept both as status and as
    // error code; a transport error leaves the status at 0, which watchListFailureText reads as no
    // answer from a server.
    record.m_nHttpStatus = http::IsHttpStatus(code) ? code : 0;
    record.m_errCode = code;
    record.m_errMsg = std::move(text);
}

// The add's with-body rule gave the middle office's own words (a request it refused with a "msg"):
// its text stands as told.
bool refusedInItsOwnWords(const http::CHttpCallResult& record)
{
    // A 4xx is a refusal the middle office can explain, such as a 400 whose body has a non-empty
    // msg. A 5xx with the same body gives false, and the general text is used instead.
    if (record.m_nHttpStatus < 400 || record.m_nHttpStatus >= 500) {
        return false;
    }
    // With exceptions switched off, a body that is not JSON gives a discarded value, for which
    // is_object is false.
    const json body = json::parse(record.m_rsp, nullptr, false);
    return body.is_object() && body.contains("msg") && body["msg"].is_string() &&
           !body["msg"].get_ref<const std::string&>().empty();
}

// What the trader is told of a failed watch-list change: what failed and why, the server's fault
// told as the server's, never as his input's.
std::string watchListFailureText(bool add, const http::CHttpCallResult& record)
{
    // The context must be the one named in the QT_TRANSLATE_NOOP marks, and the literals must stay
    // inside those marks, or the translation tools and this lookup no longer meet.
    const auto text = [](const char* source) { return QCoreApplication::translate("QObject", source); };
    const int code = record.m_errCode;
    const int status = record.m_nHttpStatus;
    QString reason;
    // Without a status no HTTP answer came, so the reason is told from the transport code. Codes
    // not named here share the general connection text.
    if (status == 0) {
        switch (code) {
        case http::kHttpErrTimedOut:
            reason = text(QT_TRANSLATE_NOOP("QObject", "网络连接超时"));
            break;
        case http::kHttpErrTls:
            reason = text(QT_TRANSLATE_NOOP("QObject", "证书校验失败，连接不安全"));
            break;
        case ECANCELED:
            reason = text(QT_TRANSLATE_NOOP("QObject", "请求已取消"));
            break;
        default:
            reason = text(QT_TRANSLATE_NOOP("QObject", "网络连接失败"));
            break;
        }
    } else if (status != 200) {
        // The server answered with another status than 200 and that number is shown: a 502 gives
        // 服务器错误（502）, which the sentence built below then encloses.
        reason = text(QT_TRANSLATE_NOOP("QObject", "服务器错误（%1）")).arg(status);
    } else if (code == http::CHttpBase::kInvalidJson) {
        reason = text(QT_TRANSLATE_NOOP("QObject", "数据解析异常"));
    } else {
        // The HTTP exchange itself went well here, so showing the status would say 200. The number
        // that tells the failure is the record's error code.
        reason = text(QT_TRANSLATE_NOOP("QObject", "服务器错误（%1）")).arg(code);
    }
    const QString shown = add ? text(QT_TRANSLATE_NOOP("QObject", "添加自选失败，%1")).arg(reason)
                              : text(QT_TRANSLATE_NOOP("QObject", "删除自选失败，%1")).arg(reason);
    return shown.toStdString();
}

// The members are read with at() and get, so one that is missing or of another type throws. The
// callers catch outside their loops: accounts before the faulty element are kept, and the rest of
// the list is not read.
std::shared_ptr<CAccountInfo> accountOf(const json& element)
{
    auto account = std::make_shared<CAccountInfo>();
    account->set_status(element.at("status").get<std::string>());
    account->set_tradeaccountnumber(element.at("tradeAccountNumber").get<std::string>());
    account->set_tradeaccounttype(element.at("tradeAccountType").get<std::string>());
    account->set_type(element.at("type").get<std::string>());
    // A stock account starts with one total per zone, HK and US. A futures account is marked as an
    // OMS account and takes the GTS switch from the system settings. Other types get neither part.
    if (account->type() == "STOCK") {
        account->mutable_stock()->add_total_info()->set_zone("HK");
        account->mutable_stock()->add_total_info()->set_zone("US");
    } else if (account->type() == "FUTURES") {
        account->mutable_future()->set_is_oms_account(true);
        account->mutable_future()->set_is_connect_gts(systemItem()->getIsConnectGts());
    }
    return account;
}

// Address and port are required and throw when absent, while the token is optional. Rights are
// read only on request, as for the sub market and not for history.
std::shared_ptr<CMarket> marketOf(const json& object, const char* name, bool withRights)
{
    auto market = std::make_shared<CMarket>();
    market->set_market(name);
    market->set_ip(object.at("ip").get<std::string>());
    market->set_port(integerOf<std::int32_t>(object.at("port")));
    if (const json* token = objectMember(object, "token")) {
        market->set_accesstoken(token->at("accessToken").get<std::string>());
        market->set_expiresin(integerOf<std::int64_t>(token->at("expiresIn")));
    }
    const json* rights = withRights ? arrayMember(object, "rights") : nullptr;
    // The conditional yields a temporary, a copy of the list or an empty array, and the loop keeps
    // it alive to its end. An absent list therefore simply gives no rights.
    for (const json& right : rights ? *rights : json::array()) {
        auto* entry = market->add_rights();
        entry->set_markettype(right.at("marketType").get<std::string>());
        entry->set_type(right.at("type").get<std::string>());
    }
    return market;
}

// The "datas" entries of a watch-list reply whose "code" is 200; null otherwise.
const json* watchListEntries(const json& doc)
{
    // The pointer returned at the end leads into doc, so the document must outlive its use. Null
    // covers a failed code as well as missing data, and callers then store nothing.
    if (!codeIs200(doc)) {
        return nullptr;
    }
    const json* data = objectMember(doc, "data");
    return data ? arrayMember(*data, "datas") : nullptr;
}

// The members every watch-list reply's entry carries.
std::shared_ptr<CCustomCode> customCodeOf(const json& element)
{
    // The exchange travels as its enum name and is turned back into the value here, the reverse of
    // what AddCustomCode sends.
    auto code = std::make_shared<CCustomCode>();
    code->set_instr_code(element.at("code").get<std::string>());
    code->set_markettab(element.at("marketTab").get<std::string>());
    code->set_name(element.at("name").get<std::string>());
    code->set_no(integerOf<std::int64_t>(element.at("no")));
    code->set_exchange(utils::GetExchangeByName(element.at("exchangeType").get<std::string>()));
    return code;
}

// A query's entries in the order their preNo/nextNo links give: from each entry that nothing
// known comes before, along its nextNo links. Entries the links do not reach (a broken or
// circular chain) follow in the order they came.
std::vector<std::shared_ptr<CCustomCode>> watchListOrderOf(const std::vector<std::shared_ptr<CCustomCode>>& codes)
{
    // emplace keeps the first entry for a number. A second one with the same number cannot be
    // reached through links, but still gets its place as a head or among the leftovers.
    std::map<std::int64_t, std::size_t> byNumber;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        byNumber.emplace(codes[i]->no(), i);
    }
    // A link counts if it is not 0, does not point at the entry itself and names a number in this
    // reply. A link to an entry the reply lacks is treated as an end, so part of a list can still
    // be ordered.
    const auto linked = [&byNumber](std::int64_t number, std::int64_t self) {
        return number != 0 && number != self && byNumber.count(number) != 0;
    };
    std::vector<std::shared_ptr<CCustomCode>> ordered;
    ordered.reserve(codes.size());
    std::vector<bool> taken(codes.size(), false);
    // Take entry 5 (preNo 7, nextNo 0) followed by entry 7 (preNo 0, nextNo 5). Entry 5 is passed
    // over because 7 is known, then 7 starts a chain and leads on to 5, giving 7, 5.
    for (std::size_t head = 0; head < codes.size(); ++head) {
        if (taken[head] || linked(codes[head]->preno(), codes[head]->no())) {
            continue;
        }
        // Testing taken on each step ends the walk when a link leads back to an entry already
        // placed, so a circular chain cannot loop forever.
        for (std::size_t at = head; !taken[at];) {
            taken[at] = true;
            ordered.push_back(codes[at]);
            const std::int64_t next = codes[at]->nextno();
            if (!linked(next, codes[at]->no())) {
                break;
            }
            at = byNumber.at(next);
        }
    }
    // Two entries that name each other as predecessor have no head and are reached by no walk.
    // They are appended here, so the result has as many entries as the input.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (!taken[i]) {
            ordered.push_back(codes[i]);
        }
    }
    return ordered;
}

// The longest list a reply may carry depends on what was asked. parasRespone applies this bound
// before a parser sees the document; a request id not named here gets the general one.
std::size_t listBoundOf(unsigned int reqId)
{
    switch (reqId) {
    case ID_INSTR_DATA_REQ:
    case ID_LAST_INSTR_DATA_REQ:
        return kMaxInstrumentListElements;
    case ID_USER_AND_ACC_REQ:
    case ID_GET_ACCOUNT_INFO_REQ:
        return kMaxAccountListElements;
    case ID_ADD_CUSTOM_CODE_REQ:
    case ID_QUERY_CUSTOM_CODE_REQ:
    case ID_DEL_CUSTOM_CODE_REQ:
        return kMaxWatchListElements;
    default:
        return kMaxListElements;
    }
}

// Setting 1 gives zh-HK and 2 gives en-US. Any other value, as well as missing user settings,
// gives zh-CN.
std::string acceptLanguage()
{
    const auto* userItem = cfg::CConfigureMgr::getInstance()->getUserItem();
    const int language = userItem != nullptr ? userItem->getLanguage() : 0;
    return language == 1 ? "zh-HK" : language == 2 ? "en-US" : "zh-CN";
}

}  // namespace

// The order of the tests decides: futures and forex go by category, then SEHK and the US exchanges
// by exchange whatever the category. An option on SEHK thus goes to HK_STOCK, and the option rule
// below gets just those on other exchanges.
WatchListMarket watchListMarketOf(const norva::common::InstrumentInfo& instrument)
{
    const int exchange = instrument.base().exchange();
    const int category = instrument.proc().category_type();
    if (category == norva::common::FUTURE) {
        // The range tests rely on the order of the exchange enum: a value added between NYMEX and
        // CME would count as a Chicago exchange, and one between NYSE and IEX further down as a US
        // stock exchange.
        if (exchange >= norva::common::NYMEX && exchange <= norva::common::CME) {
            return {"FUTURE", "CHICAGO_FUTURES"};
        }
        if (exchange == norva::common::SGX) {
            return {"FUTURE", "SINGAPORE_FUTURES"};
        }
        if (exchange == norva::common::HKFE) {
            return {"FUTURE", "HK_FUTURES"};
        }
        // The tab is known but the type is not. AddCustomCode needs both and refuses such a
        // future, while a removal needs the tab alone and goes ahead.
        return {"FUTURE", ""};
    }
    if (category == norva::common::FOREX) {
        return {"FOREX", "FOREX"};
    }
    if (exchange == norva::common::SEHK) {
        return {"HK_STOCK", "HK_STOCK"};
    }
    if (exchange == norva::common::ASE || (exchange >= norva::common::NYSE && exchange <= norva::common::IEX)) {
        return {"US_STOCK", "US_STOCK"};
    }
    if (category == norva::common::OPT) {
        return {"FUTURE", "HK_FUTURES"};
    }
    // An empty tab tells the callers that the watch-list has no place for this instrument; they
    // answer with kNotPerformed.
    return {};
}

// The worker starts before the timers exist, so a tick finds it running. The timers are only
// prepared here and stay idle until StartTimers. A QTimer belongs to the thread that creates it,
// so the client has to be built, and its timers started and stopped, in a thread with an event
// loop.
CZhongTaiHttpClient::CZhongTaiHttpClient(int deviceIntervalMs, int noticeIntervalMs)
{
    m_asyTask.start();
    m_deviceTimer = std::make_unique<QTimer>();
    m_deviceTimer->setObjectName("CZhongTaiHttpClient");
    // The lambda runs in the client's thread and merely posts the check, so a slow server does not
    // hold up that thread's event loop.
    connect(m_deviceTimer.get(), &QTimer::timeout, this,
            [this]() { postTimerCheck(m_bDeviceCheckRunning, &CZhongTaiHttpClient::QuereyDeveiceLevel); });
    m_deviceTimer->setInterval(deviceIntervalMs);
    m_noticeTimer = std::make_unique<QTimer>();
    m_noticeTimer->setObjectName("CZhongTaiHttpClientNoticeTimer");
    connect(m_noticeTimer.get(), &QTimer::timeout, this,
            [this]() { postTimerCheck(m_bNoticeCheckRunning, &CZhongTaiHttpClient::QuereyNotice); });
    m_noticeTimer->setInterval(noticeIntervalMs);
}

CZhongTaiHttpClient::~CZhongTaiHttpClient()
{
    // A running job (a broker attempt, news, a timer's check) uses the members below; it ends
    // before they go, at once rather than at its request's deadline.
    CancelRequests();
    m_asyTask.stop();
}

void CZhongTaiHttpClient::postTimerCheck(std::atomic<bool>& running, int (CZhongTaiHttpClient::*check)())
{
    // A check that hangs until its deadline must not queue the next ones behind it.
    if (running.exchange(true)) {
        NLOG_INFO << " the last check still runs; this tick is skipped";
        return;
    }
    // The job holds a reference to the flag and a pointer to the client, so neither may go before
    // the job ends; the destructor stops the worker for that reason.
    m_asyTask.post([this, &running, check] {
        struct Done
        {
            std::atomic<bool>& flag;
            // Clearing the flag in a destructor also covers a check that throws. Were it left set,
            // each later tick would be skipped.
            ~Done() { flag = false; }
        } done{running};
        (this->*check)();
    });
}

void CZhongTaiHttpClient::StartTimers()
{
    // Calling start on a running QTimer begins its interval anew, so repeated calls without this
    // test could keep pushing the next check back.
    if (!m_deviceTimer->isActive()) {
        m_deviceTimer->start();
    }
    if (!m_noticeTimer->isActive()) {
        m_noticeTimer->start();
    }
}

void CZhongTaiHttpClient::StopTimers()
{
    if (m_deviceTimer->isActive()) {
        m_deviceTimer->stop();
    }
    // The notice timer has its own stop function so that it can be ended while the device check
    // goes on.
    StopNoticeTimer();
}

void CZhongTaiHttpClient::StopNoticeTimer()
{
    if (m_noticeTimer->isActive()) {
        m_noticeTimer->stop();
    }
}

void CZhongTaiHttpClient::SetDataCenter(std::shared_ptr<datacenter::IDataCenter> dataCenter)
{
    // The mutex guards just the pointer. Users take a copy through dataCenter() and work on it
    // unlocked, so a swap here does not disturb a parser already under way.
    std::lock_guard<std::mutex> lock(m_handleMutex);
    m_dataCenter = std::move(dataCenter);
}

void CZhongTaiHttpClient::SetUserData(std::shared_ptr<datacenter::CUserData> userData)
{
    // The token is fetched before either lock is taken, and the two locks below follow one another
    // without nesting, so no lock order has to be kept between them.
    const auto token = userData ? userData->getLoginToken() : nullptr;
    {
        std::lock_guard<std::mutex> lock(m_handleMutex);
        m_userData = std::move(userData);
    }
    if (token) {
        std::lock_guard<std::mutex> lock(g_headMutex);
        for (CommonHeadItem& item : g_commonHeads) {
            if (!item.enabled) {
                continue;
            }
            if (item.id == 2) {
                item.value = m_bearerPrefix + token->access_token();
            } else if (item.id == 5) {
                item.value = token->deviceid();
            }
        }
    }
    m_isReady = true;
}

std::vector<CommonHeadItem> CZhongTaiHttpClient::commonHeads()
{
    // A copy of the table is returned, so a request walks its own list and a login in the meantime
    // cannot change it halfway.
    std::lock_guard<std::mutex> lock(g_headMutex);
    return g_commonHeads;
}

void CZhongTaiHttpClient::clearUserHeadsForTests()
{
    std::lock_guard<std::mutex> lock(g_headMutex);
    for (CommonHeadItem& item : g_commonHeads) {
        // Clears just the two values SetUserData fills, Authorization and Device-Id. The fixed
        // entries stay as the table sets them.
        if (item.id == 2 || item.id == 5) {
            item.value.clear();
        }
    }
}

std::shared_ptr<datacenter::CUserData> CZhongTaiHttpClient::userData() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_userData;
}

std::shared_ptr<datacenter::IDataCenter> CZhongTaiHttpClient::dataCenter() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_dataCenter;
}

// Puts the common headers on the request. False means that a value was unfit and exchange must not
// send; the headers added up to then go with the discarded client object.
bool CZhongTaiHttpClient::feedCommonHead(http::CHttpClient& request)
{
    for (const CommonHeadItem& item : commonHeads()) {
        if (!item.enabled || item.value.empty()) {
            continue;
        }
        if (unsafeHeaderValue(item.value)) {
            NLOG_ERR << " header " << item.name << " holds a line break or NUL; request not sent";
            return false;
        }
        request.AddHeader(item.name, item.value);
        // The Authorization value is the login token, so only its name is logged.
        if (item.id == 2) {
            NLOG_INFO << "key:" << item.name;
        } else {
            NLOG_INFO << "key:" << item.name << " value:" << item.value;
        }
    }
    return true;
}

void CZhongTaiHttpClient::onHttpRsp(std::string body, int code, std::string text)
{
    keepReply(callResult(), std::move(body), code, std::move(text));
}

void CZhongTaiHttpClient::Close()
{
    // The flag is set before the running requests are cancelled, so a job the worker takes up
    // afterwards finds it set and sends nothing. Stopping the worker comes last, when the
    // cancelled job can end soon.
    m_bClosed = true;
    CancelRequests();
    // A worker storing a long list (a broker list of its bound's length takes seconds) would
    // still write the user data and the log while the program's statics go.
    m_asyTask.stop();
    NLOG_INFO << " closed: no request is sent from now on";
}

// Sends one request and fills the record; 0 means the transfer went through and 1 that it failed
// or was refused beforehand. A refusal leaves its reason in m_errMsg and the status unset.
int CZhongTaiHttpClient::exchange(const Request& request, http::CHttpCallResult& record)
{
    // Emptied first, so that a request refused below does not leave the previous reply to be taken
    // for its own.
    record = http::CHttpCallResult();
    if (m_bClosed.load()) {
        NLOG_INFO << " api:" << request.url << " not sent: the client is closed";
        record.m_errMsg = "request cancelled";
        return 1;
    }
    http::CHttpClient client;
    if (!feedCommonHead(client)) {
        record.m_errMsg = "header value refused";
        return 1;
    }
    if (request.commonExtras) {
        client.AddHeader("Request-Origion", "SwaggerBootstrapUi");
        client.AddHeader("accept", "*/*");
    }
    if (request.acceptLanguage) {
        client.AddHeader("Accept-Language", acceptLanguage());
    }
    // Both lists get the same check but are entered differently: headers go through AddHeader,
    // while setHeaders are assigned by name and replace a value already held under it. Because
    // setHeaders come second, they have the last word.
    for (const auto* list : {&request.headers, &request.setHeaders}) {
        for (const auto& [name, value] : *list) {
            if (unsafeHeaderValue(value)) {
                NLOG_ERR << " header " << name << " holds a line break or NUL; request not sent";
                record.m_errMsg = "header value refused";
                return 1;
            }
            if (list == &request.headers) {
                client.AddHeader(name, value);
            } else {
                client.headers()[name] = value;
            }
        }
    }
    // Tested before Start, so a refused link costs no connection and the headers, token included,
    // do not leave the program.
    if (!http::PlainLinkAllowed(request.url, systemItem()->getAllowPlainHttp())) {
        NLOG_ERR << " api:" << request.url << " refused: plain http to a host that is not loopback";
        record.m_errMsg = "plain http refused";
        return 1;
    }
    client.SetBody(request.body);
    client.SetTimeoutSeconds(m_nTimeoutSecond.load());
    // The request remembers the epoch it began in and ends as soon as the counter differs. A
    // request begun after a cancel reads the new value and is not affected by it.
    const unsigned epoch = m_nCancelEpoch.load();
    client.SetCancelCheck([this, epoch] { return m_nCancelEpoch.load() != epoch; });
    // Lets the log line carry the name of the calling function; without one it shows this
    // function's own name.
    const char* function = request.logFunction != nullptr ? request.logFunction : __func__;
    // The body is logged only when there is one and the request allows it, so a caller with
    // confidential content can turn logBody off.
    if (request.body.empty() || !request.logBody) {
        NLOG_FUNC(norva::logutils::LEVEL_INFO, function) << request.apiLabel << request.url << request.logSuffix;
    } else {
        NLOG_FUNC(norva::logutils::LEVEL_INFO, function)
            << request.apiLabel << request.url << request.logSuffix << " param:" << request.body;
    }
    // The callback writes to the caller's record through a reference, and perform judges that
    // record straight after the return, so Start has to deliver before it returns.
    const bool failed = client.Start(
        request.url,
        [&record](std::string body, int code, std::string text) {
            keepReply(record, std::move(body), code, std::move(text));
        },
        request.method);
    return failed ? 1 : 0;
}

int CZhongTaiHttpClient::perform(const Request& request)
{
    http::CHttpCallResult& record = callResult();
    const int started = exchange(request, record);
    // Turns the transfer's outcome and the reply's content into the one result callers see. A
    // parser runs only on 0 and only for a request that carries an id.
    const int result = checkResult(record, started, request.withBody);
    if (request.logResult) {
        NLOG_INFO << " ret:" << result;
        if (result != 0) {
            NLOG_ERR << " zhong tai ret error:" << result;
        }
    }
    if (result == 0 && request.reqId != 0) {
        // The parser cannot change the result: parasRespone returns nothing and catches its own
        // exceptions. A 0 therefore tells that the request succeeded, not that its data was
        // stored.
        parasRespone(request.reqId);
    }
    return result;
}

void CZhongTaiHttpClient::parasRespone(unsigned int reqId)
{
    try {
        json doc = json::parse(callResult().m_rsp);
        NLOG_INFO << " reqId:" << reqId;
        // Comes before the dispatch, so that no parser walks a list the bound has not been applied
        // to.
        boundLists(doc, listBoundOf(reqId), " reqId " + std::to_string(reqId));
        // A reply without a code is dropped here, so the parsers can rely on an object whose code
        // is present and not null.
        if (!doc.is_object() || !doc.contains("code") || doc["code"].is_null()) {
            return;
        }
        switch (reqId) {
        case ID_USER_AND_ACC_REQ:
            parseUserAndAccData(doc);
            break;
        case ID_ADD_CUSTOM_CODE_REQ:
            parasAddCustomCodeData(doc);
            break;
        case ID_QUERY_CUSTOM_CODE_REQ:
            parseQueryCustomCodeData(doc);
            break;
        case ID_DEL_CUSTOM_CODE_REQ:
            parasDelCustomCodeData(doc);
            break;
        case ID_GET_ACCOUNT_INFO_REQ:
            paraseAccountInfoData(doc);
            break;
        case ID_FIX_KLINE_FILE_LIST_REQ:
            parseFixKlineFileListData(doc);
            break;
        // login-time checks, notices, agreements and the version upgrade
        case ID_BATCH_STATUS_REQ:
            paraseBatchStatusData(doc);
            break;
        case ID_US_STOCK_IDENTIFICATION_REQ:
            paraseUsStocksIdentificationData(doc);
            break;
        case ID_DEVICE_LOGIN_CHECK_REQ:
            parseDeviceUseData(doc);
            break;
        case ID_QUERY_HK_LEVEL1_REQ:
            parseQuHKLevel1PremisionData(doc);
            break;
        case ID_USE_HK_LEVEL1_REQ:
            parseUseHKLevel1PremisionData(doc);
            break;
        case ID_NOTICE_LIST_REQ:
            parseNoticeData(doc);
            break;
        case ID_VER_UPGRADE_REQ:
            parasVerUpgradeCodeData(doc);
            break;
        default:
            // Request ids not listed above belong to the reference data replies, which have a
            // dispatcher of their own.
            dispatchReferenceReply(reqId, doc);
            break;
        }
    } catch (const std::exception& e) {
        NLOG_ERR << e.what() << "\n";
    }
}

// Reads the record of the last request, so it has to be called before another one overwrites it.
// After a failed watch-list change the text is the sentence meant for the trader, while the
// returned code is still the original one.
int CZhongTaiHttpClient::GetLastErrMsg(std::string& text)
{
    const http::CHttpCallResult& record = callResult();
    text = record.m_errMsg;
    return record.m_errCode;
}

// ---- account information ----

int CZhongTaiHttpClient::GetAccountInfo()
{
    Request request;
    request.url = cfg::joinUrl(systemItem()->getAccount(), "/norva/info/new");
    request.commonExtras = false;
    // This id makes perform pass a successful reply on to paraseAccountInfoData.
    request.reqId = ID_GET_ACCOUNT_INFO_REQ;
    request.logResult = true;
    return perform(request);
}

void CZhongTaiHttpClient::paraseAccountInfoData(const nlohmann::json& doc)
{
    NLOG_INFO << "ID_GET_ACCOUNT_INFO_REQ -->>";
    try {
        // The accounts are rebuilt only from a reply that carries them: a failed one keeps them.
        if (!codeIs200(doc)) {
            return;
        }
        const auto center = dataCenter();
        const auto user = userData();
        if (!center || !user) {
            NLOG_ERR << " no data center or user data; account information dropped";
            return;
        }
        // Both handles are checked before this point, so the accounts are not cleared when there
        // is nowhere to put new ones.
        center->clearAccounts();
        const json* data = objectMember(doc, "data");
        if (data == nullptr) {
            return;
        }
        if (const json* userJson = objectMember(*data, "user")) {
            // The texts are read through textOrNull, while the three flags must be present as
            // booleans. A missing flag throws to the catch below and ends the reading of this
            // reply there.
            auto info = std::make_shared<datacenter::CUserConfigInfo>();
            info->set_address(textOrNull(*userJson, "address"));
            info->set_customerstatement(textOrNull(*userJson, "customerStatement"));
            info->set_email(textOrNull(*userJson, "email"));
            info->set_firstname(textOrNull(*userJson, "firstName"));
            info->set_gender(textOrNull(*userJson, "gender"));
            info->set_isaccountopening(userJson->at("isAccountOpening").get<bool>());
            info->set_isneedduediligence(userJson->at("isNeedDueDiligence").get<bool>());
            info->set_isopenbanksubaccount(userJson->at("isOpenBankSubAccount").get<bool>());
            info->set_issuingcountry(textOrNull(*userJson, "issuingCountry"));
            info->set_lastname(textOrNull(*userJson, "lastName"));
            info->set_mobile(textOrNull(*userJson, "mobile"));
            info->set_name(textOrNull(*userJson, "name"));
            info->set_phoneareacode(textOrNull(*userJson, "phoneAreaCode"));
            // Area code and number joined without a separator: 852 and 123 give 852123.
            info->set_premobile(info->phoneareacode() + info->mobile());
            user->setAccountInfo(info);
        }
        if (const json* list = arrayMember(*data, "tradingAccountList")) {
            const bool showMt5 = systemItem()->getIsShowMt5();
            for (const json& element : *list) {
                // Forex accounts are passed over before a store is made for them, so with MT5
                // hidden neither the user data nor the data center learns of them.
                if (!showMt5 && element.at("type").get<std::string>() == "FOREX") {
                    continue;
                }
                const auto account = accountOf(element);
                const std::string number = account->tradeaccountnumber();
                // The user data and the account's store receive the same object, so changing it
                // through one holder would show in the other.
                user->setData(typeIdOf<CAccountInfo>(), number, account);
                auto store = std::make_shared<datacenter::CAccountData>(3000);
                store->setAccountInfo(account);
                center->addAccount(number, store);
                const std::string& type = account->type();
                // The first account of its type to qualify becomes the current one. For futures
                // and stock it must be open: of a closed stock account followed by an open one,
                // the second is chosen. For forex the first one is taken without that test.
                if ((type == "FUTURES" && !center->getCurrentFutureAccount() && center->isAccountOpen(store)) ||
                    (type == "STOCK" && !center->getCurrentStockAccount() && center->isAccountOpen(store)) ||
                    (type == "FOREX" && !center->getCurrentFxAccount())) {
                    center->setCurrentAccount(store);
                }
                NLOG_INFO << "tradeAccount " << utils::messageToSingleLine(*account);
            }
        }
        const json* market = objectMember(*data, "market");
        // Accounts are already in place here, so a reply without market data still counts for
        // them.
        if (market == nullptr) {
            return;
        }
        if (const json* history = objectMember(*market, "history")) {
            const auto record = marketOf(*history, "history", false);
            user->setData(typeIdOf<CMarket>(), record->market(), record);
            NLOG_INFO << utils::messageToSingleLine(*record);
        }
        if (const json* sub = objectMember(*market, "sub")) {
            const auto record = marketOf(*sub, "sub", true);
            user->setData(typeIdOf<CMarket>(), record->market(), record);
            // A copy is needed because renaming the filed object would also change the record held
            // under sub. The user data ends up with the same connection data under both names.
            auto old = std::make_shared<CMarket>(*record);
            old->set_market("oldSub");
            user->setData(typeIdOf<CMarket>(), old->market(), old);
            NLOG_INFO << utils::messageToSingleLine(*record);
        }
    } catch (const std::exception& e) {
        NLOG_ERR << e.what();
    }
}

// Rebuilds the accounts only; the user's own data and the markets are not touched, so the data
// center handle is enough. Unlike paraseAccountInfoData it takes forex accounts in whatever the
// MT5 setting is.
void CZhongTaiHttpClient::parseUserAndAccData(const nlohmann::json& doc)
{
    try {
        if (!codeIs200(doc)) {
            return;
        }
        const auto center = dataCenter();
        if (!center) {
            return;
        }
        center->clearAccounts();
        const json* data = objectMember(doc, "data");
        const json* list = data ? arrayMember(*data, "tradingAccountList") : nullptr;
        std::shared_ptr<datacenter::CAccountData> first;
        for (const json& element : list ? *list : json::array()) {
            const auto account = accountOf(element);
            auto store = std::make_shared<datacenter::CAccountData>(3000);
            store->setAccountInfo(account);
            center->addAccount(account->tradeaccountnumber(), store);
            // Only the first account is remembered, whatever its type and whether or not it is
            // open, and it becomes the current one after all have been added.
            if (!first) {
                first = store;
            }
            NLOG_INFO << utils::messageToSingleLine(*account);
        }
        if (first) {
            center->setCurrentAccount(first);
        }
    } catch (const std::exception& e) {
        NLOG_ERR << e.what();
    }
}

// ---- watch-list ----

void CZhongTaiHttpClient::flagHotList(const std::string& code, int flag)
{
    // A watch-list change still queued at the close neither goes out nor marks the settings,
    // which end with the application.
    auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    if (settings == nullptr || m_bClosed.load()) {
        return;
    }
    // Works on a copy of the list and writes it back as a whole after the first match. A code that
    // is not on the hot list leaves the settings unwritten.
    std::vector<std::pair<QString, int>> list;
    settings->getHotList(list);
    const QString wanted = QString::fromStdString(code);
    for (auto& [hotCode, hotFlag] : list) {
        if (hotCode == wanted) {
            hotFlag = flag;
            settings->setHotList(list);
            return;
        }
    }
}

// Answers 0 for a null instrument without sending anything, so 0 alone does not prove that an
// entry was added.
int CZhongTaiHttpClient::AddCustomCode(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    if (!instrument) {
        return 0;
    }
    flagHotList(instrument->base().instr_code(), 1);
    const WatchListMarket market = watchListMarketOf(*instrument);
    if (market.tab.empty() || market.type.empty()) {
        NLOG_ERR << "marketTab or marketType is empty";
        // The record gets the same code as the return value, so GetLastErrMsg does not report the
        // request before this one.
        callResult() = http::CHttpCallResult{std::string(), kNotPerformed, std::string()};
        return kNotPerformed;
    }
    const auto& base = instrument->base();
    // The exchange is sent by its enum name, which customCodeOf reads back from the reply.
    const json body = {
        {"code", base.instr_code()},
        {"exchangeType", utils::GetEnumValueName(base, "exchange", base.exchange())},
        {"marketTab", market.tab},
        {"marketType", market.type},
        {"name", tradehelper::GetInstrDisplayName(instrument).toStdString()},
    };
    Request request;
    // dump throws when a string is not valid UTF-8, which an instrument's name might not be. The
    // change then ends as not performed.
    try {
        request.body = body.dump();
    } catch (const json::exception& e) {
        NLOG_ERR << " body not written: " << e.what();
        callResult() = http::CHttpCallResult{std::string(), kNotPerformed, std::string()};
        return kNotPerformed;
    }
    request.method = http::HTTP_POST;
    request.url = cfg::joinUrl(systemItem()->getAccount(), "/norva/optional/add");
    request.acceptLanguage = true;
    // Chooses the check under which the words of a refusal become the error text;
    // tellWatchListFailure counts on this and lets them stand for an add.
    request.withBody = true;
    request.reqId = ID_ADD_CUSTOM_CODE_REQ;
    return tellWatchListFailure(true, perform(request));
}

// Replaces the technical error text of a failed change with one for the trader and passes the
// result through unchanged.
int CZhongTaiHttpClient::tellWatchListFailure(bool add, int result)
{
    http::CHttpCallResult& record = callResult();
    // Nothing sent (no market for the instrument, the client closed): as the check left it.
    if (result == 0 || result == kNotPerformed || (add && refusedInItsOwnWords(record))) {
        return result;
    }
    NLOG_ERR << (add ? " add" : " remove") << " failed " << result << " (http " << record.m_nHttpStatus
             << "): " << record.m_errMsg;
    // The technical text is overwritten here, so it has to be logged before this line.
    record.m_errMsg = watchListFailureText(add, record);
    return result;
}

// Finds the number under which the middle office knows the entry. Without user data the answer is
// -1; with user data but no stored entry it is the caller's fallback, which is 0 in one
// DelCustomCode and -1 in the other.
std::int64_t CZhongTaiHttpClient::removeNumber(const norva::common::InstrumentInfo& instrument,
                                               const std::string& tab, std::int64_t fallback)
{
    const auto center = dataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    if (!user) {
        return -1;
    }
    // A partial record, filled just enough to build the key: code, exchange and tab. If
    // MakeCustomCodeKey came to use a further field, it would have to be set here too.
    auto key = std::make_shared<CCustomCode>();
    key->set_instr_code(instrument.base().instr_code());
    key->set_exchange(instrument.base().exchange());
    key->set_markettab(tab);
    const auto stored =
        std::dynamic_pointer_cast<CCustomCode>(user->getData(typeIdOf<CCustomCode>(), tradehelper::MakeCustomCodeKey(key)));
    return stored ? stored->no() : fallback;
}

int CZhongTaiHttpClient::sendRemove(std::int64_t number, const std::string& logSuffix)
{
    Request request;
    request.url = cfg::joinUrl(systemItem()->getAccount(), "/norva/optional/remove?no=" + std::to_string(number));
    request.logSuffix = logSuffix;
    request.reqId = ID_DEL_CUSTOM_CODE_REQ;
    return tellWatchListFailure(false, perform(request));
}

// Takes any message and acts only on an instrument; null or another type gives 0 without a
// request.
int CZhongTaiHttpClient::DelCustomCode(std::shared_ptr<google::protobuf::Message> record)
{
    const auto instrument = std::dynamic_pointer_cast<norva::common::InstrumentInfo>(record);
    if (!instrument) {
        return 0;
    }
    flagHotList(instrument->base().instr_code(), 0);
    const auto center = dataCenter();
    const bool loggedIn = center && center->getUserData(std::string());
    std::int64_t number = -1;
    // The tab is needed only for looking up the stored entry, so it is tested only when there is
    // user data. Without it the request goes out with the number -1.
    if (loggedIn) {
        const std::string tab = watchListMarketOf(*instrument).tab;
        if (tab.empty()) {
            NLOG_ERR << "marketTab is empty";
            callResult() = http::CHttpCallResult{std::string(), kNotPerformed, std::string()};
            return kNotPerformed;
        }
        number = removeNumber(*instrument, tab, 0);
    }
    return sendRemove(number, std::string());
}

int CZhongTaiHttpClient::DelCustomCode(const norva::common::InstrumentInfo& instrument)
{
    flagHotList(instrument.base().instr_code(), 0);
    // Unlike the overload above, the tab is required here whether or not there is user data.
    const std::string tab = watchListMarketOf(instrument).tab;
    if (tab.empty()) {
        NLOG_ERR << "marketTab is empty";
        callResult() = http::CHttpCallResult{std::string(), kNotPerformed, std::string()};
        return kNotPerformed;
    }
    const std::int64_t number = removeNumber(instrument, tab, -1);
    return sendRemove(number, " " + instrument.base().instr_code() + " " +
                                  std::to_string(static_cast<int>(instrument.base().exchange())));
}

int CZhongTaiHttpClient::QueryCustomCode(const std::string& market)
{
    Request request;
    request.url = cfg::joinUrl(systemItem()->getAccount(), "/norva/optional/query?lastUpdTime=&marketTab=" + market);
    // The reply ends in parseQueryCustomCodeData, which puts the entries in the user's order
    // before storing them.
    request.reqId = ID_QUERY_CUSTOM_CODE_REQ;
    return perform(request);
}

// Shared by add and remove: the reply lists the entries concerned, and the flag says whether they
// go into the stored list or out of it.
void CZhongTaiHttpClient::storeChangedCodes(const nlohmann::json& doc, bool deleted)
{
    const json* list = watchListEntries(doc);
    const auto user = userData();
    if (list == nullptr || !user) {
        return;
    }
    const int typeId = typeIdOf<CCustomCode>();
    for (const json& element : *list) {
        const std::string tab = element.at("marketTab").get<std::string>();
        // Only entries of these two tabs are stored. One marked HK_STOCK is passed over, and one
        // marked ALL is taken.
        if (tab != "ALL" && tab != "FOREX") {
            continue;
        }
        auto code = customCodeOf(element);
        code->set_deleted(deleted);
        const std::string key = tradehelper::MakeCustomCodeKey(code);
        if (deleted) {
            // The record marked as deleted is set first, so the store receives the mark, and is
            // then removed. The other way round the deleted entry would remain in the list.
            user->setData(typeId, key, code);
            user->removeData(typeId, key, code);
        } else {
            // A new entry stands first, as the lists show it and the middle office puts it; one
            // the list holds keeps its place.
            user->setDataFirst(typeId, key, code);
        }
    }
}

void CZhongTaiHttpClient::parasAddCustomCodeData(const nlohmann::json& doc)
{
    NLOG_INFO << "ID_ADD_CUSTOM_CODE_REQ -->>";
    try {
        // Entries are stored one at a time, so those before a malformed element stay stored when
        // the exception arrives here.
        storeChangedCodes(doc, false);
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what();
    }
}

void CZhongTaiHttpClient::parasDelCustomCodeData(const nlohmann::json& doc)
{
    NLOG_INFO << "ID_DEL_CUSTOM_CODE_REQ -->>";
    try {
        storeChangedCodes(doc, true);
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what();
    }
}

void CZhongTaiHttpClient::parseQueryCustomCodeData(const nlohmann::json& doc)
{
    const auto user = userData();
    std::vector<std::shared_ptr<CCustomCode>> codes;
    try {
        const json* list = watchListEntries(doc);
        // This test precedes the reading of entries, so codes can hold something only if user is
        // set. The storing loop after the catch depends on that.
        if (list == nullptr || !user) {
            return;
        }
        for (const json& element : *list) {
            auto code = customCodeOf(element);
            code->set_deleted(element.at("deleted").get<bool>());
            code->set_lastupdatetime(element.at("lastUpdTime").get<std::string>());
            code->set_nextno(integerOf<std::int64_t>(element.at("nextNo")));
            code->set_preno(integerOf<std::int64_t>(element.at("preNo")));
            // The member must be present but may be null; an id is added only from an object.
            const json& norvaId = element.at("norvaId");
            if (norvaId.is_object()) {
                code->add_norvaid(norvaId.at("id").get<std::string>());
            }
            codes.push_back(std::move(code));
        }
    } catch (const std::exception& e) {
        // Entries read before the malformed one remain in codes and are still ordered and stored
        // below.
        NLOG_ERR << "errMsg:" << e.what() << "\n";
    }
    // The reply's entries in the user's order, each moved to the end of the stored list, so the
    // list reads as the middle office holds it whatever order the records were stored in before.
    const int typeId = typeIdOf<CCustomCode>();
    for (const auto& code : watchListOrderOf(codes)) {
        const std::string key = tradehelper::MakeCustomCodeKey(code);
        user->removeData(typeId, key, code);
        user->setData(typeId, key, code);
    }
}

// ---- user level, new device ----

void CZhongTaiHttpClient::UpdateHkQuoteLevel()
{
    const auto center = dataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    // Without user data the level keeps its last value instead of falling back to none.
    if (user) {
        m_hkQuoteLevel = user->getMarketTypeRightLevel("HK_STOCK", false);
    }
}

void CZhongTaiHttpClient::NotifyNewDeviceLogin()
{
    const auto center = dataCenter();
    const auto user = center ? center->getUserData(std::string()) : nullptr;
    QString platform;
    {
        std::lock_guard<std::mutex> lock(m_handleMutex);
        // Copied under the lock and announced after it is released. A slot connected directly runs
        // inside emit, and if it called back into a function that takes this mutex, it would
        // block.
        platform = m_newDevicePlatform;
    }
    // simplified strips white space, so a platform text of nothing but blanks is not announced.
    if (user && user->isNewDeviceAccess() && !platform.simplified().isEmpty()) {
        emit NewDeviceLoginsignal(platform);
    }
}

void CZhongTaiHttpClient::StopDownload()
{
    std::shared_ptr<net::CHttpFileDownloader> downloader;
    {
        std::lock_guard<std::mutex> lock(m_handleMutex);
        // The copy keeps the downloader alive through Stop even if the member is replaced
        // meanwhile, and calling Stop outside the lock leaves the other handles reachable while it
        // works.
        downloader = m_downloader;
    }
    if (downloader) {
        downloader->Stop();
    }
}

}  // namespace norva::pylon::zhongtai
