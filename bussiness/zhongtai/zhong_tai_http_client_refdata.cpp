// Reference data and content of the middle office: the trade error-code texts, the broker names,
// an instrument's news, coupons, the IPO-centre summary and the instrument-list replies.

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bussiness/calculator/tradehelper/trade_texts.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "bussiness/zhongtai/zhong_tai_json.h"
#include "client_msg_def.pb.h"
#include "common/http/http_client.h"
#include "common/log/norva_log.h"
#include "common/msg/message_text.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/time_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/url_join.h"
#include "datacenter/contract_data.h"
#include "datacenter/global_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"

namespace norva::pylon::zhongtai {

namespace {

using nlohmann::json;
using namespace json_read;

// Used only for the log line of QueryErrorCodeList; that request is not given a reqId.
constexpr int kErrorCodeListId = 53;
// Stands in for a missing list in the loop of storeBrokers. It has the same type as the real list,
// so the conditional there yields a reference and copies no JSON.
const json kNoEntries = json::array();
constexpr int kBrokerAttempts = 3;

// One series of broker attempts for the whole process: attempts left and whether one stored a
// broker. Overlapping series share it.
std::mutex g_brokerMutex;
// Both values are read and changed under g_brokerMutex. The count can pass below zero: with 1
// left, two overlapping attempts take it to 0 and then -1, so the end of a series is tested with
// <= 0.
int g_brokerAttemptsLeft = kBrokerAttempts;
bool g_brokerReceived = false;

cfg::CSystemConfigureItem* systemItem()
{
    return cfg::CConfigureMgr::getInstance()->getSystemItem();
}

// The member of an object, null when absent or when value is not an object.
const json* memberOf(const json& value, const char* key)
{
    if (!value.is_object()) {
        return nullptr;
    }
    const auto it = value.find(key);
    // A member that is present but null comes back as a pointer to a null value, not as nullptr.
    // Callers therefore test the type as well as the pointer.
    return it != value.end() ? &*it : nullptr;
}

// Optional members: copied only when present and of the type named.
template <typename Setter>
void copyText(const json& object, const char* key, Setter set)
{
    const json* value = memberOf(object, key);
    if (value != nullptr && value->is_string()) {
        set(value->get<std::string>());
    }
}

// T appears in no parameter, so each call must name it, and it should match the width of the field
// being set.
template <typename T, typename Setter>
void copyInteger(const json& object, const char* key, Setter set)
{
    const json* value = memberOf(object, key);
    // The test accepts signed and unsigned integers but not a float: 12 is copied, while 12.0 or
    // "12" leaves the field unset.
    if (value != nullptr && value->is_number_integer()) {
        set(integerOf<T>(*value));
    }
}

// "int" of the instrument lists: an integer keeps its low 32 bits, a boolean gives 0 or 1, a
// fraction is cut (outside int32 it throws); anything else throws.
std::int32_t int32Of(const json& value)
{
    // A plain get would cast the double directly, which is undefined when the value lies outside
    // int32. Floats take the route through integerOf for that reason; 2.9 gives 2.
    if (value.is_number_float()) {
        return integerOf<std::int32_t>(value);
    }
    // For integers this is a narrowing cast: 4294967301, which is 2^32 + 5, comes out as 5.
    return value.get<std::int32_t>();
}

// "int, widened": the same, sign-extended into a 64-bit field.
std::uint64_t widenedOf(const json& value)
{
    // The step through int64 makes the sign extension explicit. An input of -1 becomes
    // 18446744073709551615, and so does 4294967295, because int32Of has already turned it into -1.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(int32Of(value)));
}

// The list an error-code entry came from.
struct ErrorCodeList
{
    // The name of the object inside "data" whose "add" array holds the entries.
    const char* member;
    // Written into each record of the list and also used in its storage key.
    client::ZhongtaiErrorCodeType type;
};
// The lists are read in this order. An exception in one of them also ends those after it, so the
// order decides what is kept from a damaged reply.
constexpr ErrorCodeList kErrorCodeLists[] = {
    {"futures", client::FUTURES},
    {"params", client::PARAMS},
    {"stock", client::STOCK},
    {"mtfive", client::FOREX},
};

// The members of a news item's related stock, shared by its stock and rating records.
template <typename T>
void fillStockNames(const json& element, T& record)
{
    // The element need not be an object: memberOf then gives nullptr for each name, and the record
    // simply stays without names.
    copyText(element, "exchangeName", [&](std::string text) { record.set_exchange_name(std::move(text)); });
    copyText(element, "exchangeType", [&](std::string text) { record.set_exchange_type(std::move(text)); });
    copyText(element, "instrCode", [&](std::string text) { record.set_instr_code(std::move(text)); });
    copyText(element, "marketName", [&](std::string text) { record.set_market_name(std::move(text)); });
    copyText(element, "marketType", [&](std::string text) { record.set_market_type(std::move(text)); });
    copyText(element, "cnFullName", [&](std::string text) { record.set_cn_full_name(std::move(text)); });
    copyText(element, "cnSimpleName", [&](std::string text) { record.set_cn_simple_name(std::move(text)); });
    copyText(element, "enFullName", [&](std::string text) { record.set_en_full_name(std::move(text)); });
    copyText(element, "enSimpleName", [&](std::string text) { record.set_en_simple_name(std::move(text)); });
    copyText(element, "tcFullName", [&](std::string text) { record.set_tc_full_name(std::move(text)); });
    copyText(element, "tcSimpleName", [&](std::string text) { record.set_tc_simple_name(std::move(text)); });
}

// An absent or mistyped text member leaves its field unset and the item goes on. Exceptions pass
// to the caller, which then stores nothing of the page.
void fillNewsItem(const json& element, datacenter::CContent& item)
{
    copyText(element, "coverUri", [&](std::string text) { item.set_cover_uri(std::move(text)); });
    copyText(element, "label", [&](std::string text) { item.set_label(std::move(text)); });
    if (const json* labels = memberOf(element, "labelList"); labels != nullptr && labels->is_array()) {
        for (const json& label : *labels) {
            item.add_labellist(label.get<std::string>());  // a label that is no text abandons the reply
        }
    }
    if (const json* vip = memberOf(element, "vip"); vip != nullptr && vip->is_boolean()) {
        item.set_vip(vip->get<bool>());
    }
    // The count must be a JSON integer; one sent as text is skipped like a missing one.
    copyInteger<std::int64_t>(element, "reading", [&](std::int64_t number) { item.set_reading(number); });
    copyText(element, "author", [&](std::string text) { item.set_author(std::move(text)); });
    copyText(element, "authorUri", [&](std::string text) { item.set_authoruri(std::move(text)); });
    copyText(element, "summary", [&](std::string text) { item.set_summary(std::move(text)); });
    copyText(element, "informationId", [&](std::string text) { item.set_information_id(std::move(text)); });
    copyText(element, "informationSource", [&](std::string text) { item.set_information_source(std::move(text)); });
    copyText(element, "title", [&](std::string text) { item.set_title(std::move(text)); });
    copyText(element, "releaseTime", [&](std::string text) { item.set_release_time(std::move(text)); });
    copyText(element, "investmentColumn", [&](std::string text) { item.set_investment_column(std::move(text)); });
    copyText(element, "textPdf", [&](std::string text) { item.set_text_pdf(std::move(text)); });
    if (const json* stocks = memberOf(element, "stockList"); stocks != nullptr && stocks->is_array()) {
        for (const json& stock : *stocks) {
            // The record is added before the element is read, so an element that is not an object
            // still takes a place in the list, as an empty record.
            fillStockNames(stock, *item.add_stock_list());
        }
    }
    if (const json* ratings = memberOf(element, "ratingList"); ratings != nullptr && ratings->is_array()) {
        for (const json& rating : *ratings) {
            auto& record = *item.add_stock_rating();
            // The names shared with the stock records come first; the four texts below exist only
            // on a rating.
            fillStockNames(rating, record);
            // The price is kept as text. A price sent as a JSON number is skipped, since copyText
            // takes strings only.
            copyText(rating, "price", [&](std::string text) { record.set_price(std::move(text)); });
            copyText(rating, "reportTime", [&](std::string text) { record.set_report_time(std::move(text)); });
            copyText(rating, "stockName", [&](std::string text) { record.set_stock_name(std::move(text)); });
            copyText(rating, "stockRating", [&](std::string text) { record.set_stock_rating(std::move(text)); });
        }
    }
}

// The "start" and "end" texts of a list of trading times, each entry added before it is read.
void fillTimespins(const json& list,
                   google::protobuf::RepeatedPtrField<norva::common::TradingTimespin>& spans)
{
    for (const json& element : list) {
        auto& span = *spans.Add();
        // Both "start" and "end" are required. If "end" is missing, at throws and the entry stays
        // in spans with its start set. The converted number is cut to 32 bits.
        span.set_start(static_cast<std::uint32_t>(utils::dateTimeTextToNumber(element.at("start").get<std::string>())));
        span.set_end(static_cast<std::uint32_t>(utils::dateTimeTextToNumber(element.at("end").get<std::string>())));
    }
}

}  // namespace

// ---- posted requests ----

void CZhongTaiHttpClient::QueryBrokerListAsync()
{
    // The task holds a bare this pointer, so the client must outlive the tasks it has posted. The
    // result of the query is dropped; brokerSeriesState shows how the series stands.
    m_asyTask.post([this]() { QueryBrokerList(); });
}

// The 0 says that the task was posted, not that the query succeeded, whose result is dropped.
int CZhongTaiHttpClient::QueryErrorCodeListAsync()
{
    m_asyTask.post([this]() { QueryErrorCodeList(); });
    return 0;
}

int CZhongTaiHttpClient::QueryOptionalNewsAsync(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    // Moving the pointer into the task keeps the instrument alive until the task has run. A null
    // instrument is accepted, as QueryOptionalNews tests for it.
    m_asyTask.post([this, instrument = std::move(instrument)]() { QueryOptionalNews(instrument); });
    return 0;
}

// ---- trade error codes ----

int CZhongTaiHttpClient::QueryErrorCodeList()
{
    Request request;
    request.url = cfg::joinUrl(systemItem()->getInfo(), "/trans/errorCode/list");
    request.commonExtras = false;
    // On a worker beside other requests: the reply stays in this call.
    http::CHttpCallResult reply;
    // The exchange is an argument of checkResult, so it has finished and filled the reply before
    // the check begins. A non-zero result leaves before the body is parsed.
    const int result = checkResult(reply, exchange(request, reply), false);
    if (result != 0) {
        return result;
    }
    // With exceptions switched off, a body that is not JSON gives a discarded value. That value is
    // no object, so the parser below is skipped and the method still returns 0: the result covers
    // the exchange, not the storing.
    json doc = json::parse(reply.m_rsp, nullptr, false);
    NLOG_INFO << " reqId:" << kErrorCodeListId;
    // The limit is applied before the parser walks the lists.
    boundLists(doc, kMaxReferenceListElements, " error codes");
    // The order of the tests matters: doc is not const, so doc["code"] would insert a null member
    // if the name were absent.
    if (doc.is_object() && doc.contains("code") && !doc["code"].is_null()) {
        parseErrorCodeListData(doc);
    }
    return 0;
}

void CZhongTaiHttpClient::parseErrorCodeListData(const nlohmann::json& doc)
{
    try {
        // The data center can be absent, so the global data is asked for only when there is one.
        // The test comes first because without it nothing below could be stored.
        const auto center = dataCenter();
        const auto global = center ? center->getGlobalData() : nullptr;
        if (!global) {
            NLOG_ERR << " no data center; error codes dropped";
            return;
        }
        if (!codeIs200(doc)) {
            return;
        }
        const json* data = objectMember(doc, "data");
        if (data == nullptr) {
            return;
        }
        const int typeId = typeIdOf<datacenter::CZhongtaiErrorCodeInfo>();
        for (const ErrorCodeList& list : kErrorCodeLists) {
            // A list that is missing, or has no "add" array, is passed over and the remaining
            // lists are still read.
            const json* object = objectMember(*data, list.member);
            const json* entries = object ? arrayMember(*object, "add") : nullptr;
            if (entries == nullptr) {
                continue;
            }
            // Stored one by one: a damaged entry keeps what came before it.
            for (const json& entry : *entries) {
                // Tested before each entry so that closing the client ends a long list midway.
                // Records already stored stay.
                if (m_bClosed.load()) {
                    NLOG_INFO << " error codes left: the client is closed";
                    return;
                }
                auto record = std::make_shared<datacenter::CZhongtaiErrorCodeInfo>();
                // The try encloses both loops, so an exception from any of these reads ends this
                // list and the ones after it.
                record->set_code(textOrNull(entry, "code"));
                record->set_oms_code(textOrNull(entry, "omsCode"));
                record->set_en_error_desc(textOrNull(entry, "enErrorDesc"));
                record->set_cn_error_desc(textOrNull(entry, "cnErrorDesc"));
                record->set_tc_error_desc(textOrNull(entry, "tcErrorDesc"));
                record->set_type(list.type);
                // The key is made from the list type and the code together, because the four lists
                // share one record type. It reads the code back from the record, so the record
                // must be filled first.
                global->setData(typeId, tradehelper::MakeErrorCodeKey(list.type, record->code()), record);
            }
        }
    } catch (const std::exception& e) {
        NLOG_ERR << e.what();
    }
}

// ---- broker list ----

std::pair<int, bool> CZhongTaiHttpClient::brokerSeriesState()
{
    // One lock covers both reads, so the pair belongs to a single moment of the series.
    std::lock_guard<std::mutex> lock(g_brokerMutex);
    return {g_brokerAttemptsLeft, g_brokerReceived};
}

// Gives the number of brokers stored, also when an exception cut the list short. Standard
// exceptions are logged here and do not reach the caller, which learns of success through
// g_brokerReceived.
int CZhongTaiHttpClient::storeBrokers(const std::string& body)
{
    int count = 0;
    try {
        // Unlike the error-code query, this parse throws on a body that is not JSON; the handler
        // below logs it and the count stays 0.
        json doc = json::parse(body);
        boundLists(doc, kMaxReferenceListElements, " brokers");
        if (integerOf<std::int64_t>(doc.at("code")) == 200) {
            const auto user = userData();
            const auto data = doc.find("data");
            const json* list = nullptr;
            // An object is searched for its "add" list. A missing "data" or an array means no
            // brokers and is no error: {"code":200,"data":[]} ends with a count of 0. Anything
            // else, null included, throws.
            if (data != doc.end() && data->is_object()) {
                list = arrayMember(*data, "add");
            } else if (data != doc.end() && !data->is_array()) {
                throw std::invalid_argument(std::string("\"data\" is ") + data->type_name());
            }
            // User data is required only when there is a list to store, so a reply without one is
            // not reported as a failure.
            if (list != nullptr && !user) {
                throw std::runtime_error("no user data");
            }
            const int typeId = typeIdOf<datacenter::BrokerInfo>();
            for (const json& element : list != nullptr ? *list : kNoEntries) {
                if (m_bClosed.load()) {
                    NLOG_INFO << " broker list left at " << count << ": the client is closed";
                    break;
                }
                // An element of the wrong kind is skipped, but an object lacking one of the names
                // below throws and ends the list, keeping the brokers before it.
                if (!element.is_object()) {
                    continue;
                }
                auto broker = std::make_shared<datacenter::BrokerInfo>();
                broker->set_broker_code(element.at("brokerCode").get<std::string>());
                broker->set_broker_name_cn(element.at("cnSimpleName").get<std::string>());
                // The lookup needs exactly this spelling: at throws when the reply has no member
                // of that name.
                broker->set_broker_name_tc(element.at("tcSimpileName").get<std::string>());
                broker->set_broker_name_en(element.at("enSimpleName").get<std::string>());
                broker->set_broker_name_cn_full(element.at("cnFullName").get<std::string>());
                broker->set_broker_name_tc_full(element.at("tcFullName").get<std::string>());
                broker->set_broker_name_en_full(element.at("enFullName").get<std::string>());
                // The user pointer is not null here: the loop body runs only for a real list, and
                // that case was checked above.
                user->setData(typeId, broker->broker_code(), broker);
                NLOG_DEBUG << " broker info:" << utils::messageToSingleLine(*broker);
                ++count;
            }
            // An empty list leaves the flag unset, and so does an exception, which skips this
            // block even when some brokers were stored. In both cases the series goes on while
            // attempts remain. A list left because the client closed does set it.
            if (count > 0) {
                std::lock_guard<std::mutex> lock(g_brokerMutex);
                g_brokerReceived = true;
            }
        } else {
            NLOG_ERR << " broker dump_data:";
        }
        NLOG_INFO << " broker info count:" << count;
    } catch (const std::exception& e) {
        NLOG_ERR << " broker exception:" << e.what();
    }
    return count;
}

// Makes one attempt and posts itself again if needed. When no attempt stores a broker, the count
// goes from 3 to 2, 1 and 0; the third attempt then puts it back to 3 and the series ends.
int CZhongTaiHttpClient::QueryBrokerList()
{
    int left = 0;
    {
        // The lock covers the decrement alone. Holding it longer would block other attempts during
        // the exchange, and storeBrokers takes the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_brokerMutex);
        left = --g_brokerAttemptsLeft;
    }
    NLOG_INFO << "QueryBrokerList start, left time=" << left;
    int result = 0;
    try {
        Request request;
        request.url = cfg::joinUrl(systemItem()->getInfo(), "/market/queryBrokerList");
        request.headers = {{"Accept-Language", "en-US"}};
        // On a worker beside other requests: the reply stays in this attempt.
        http::CHttpCallResult reply;
        // Kept apart from the checked result so that the log line below can show both.
        const int started = exchange(request, reply);
        result = checkResult(reply, started, false, " broker:");
        NLOG_INFO << " broker: api:" << request.url << " ret= " << started << " errCode:" << result;
        if (result == 0) {
            storeBrokers(reply.m_rsp);
        }
    } catch (const std::exception& e) {
        NLOG_ERR << 1729 << " broker exception:" << "errMsg:" << e.what() << "\n";
        // An exception is reported to the caller as 0. Whether to try again does not depend on
        // this value, only on the shared flag and the count.
        result = 0;
    }
    bool again = false;
    {
        std::lock_guard<std::mutex> lock(g_brokerMutex);
        // Either condition ends the series. Both values are reset under the same lock that read
        // them, so the next QueryBrokerList starts a fresh series of three attempts.
        if (g_brokerReceived || g_brokerAttemptsLeft <= 0) {
            g_brokerReceived = false;
            g_brokerAttemptsLeft = kBrokerAttempts;
        } else {
            again = true;
        }
    }
    // The decision was copied into a local, so the post happens outside the lock. Posting instead
    // of calling lets this attempt return before the next one starts.
    if (again) {
        m_asyTask.post([this]() { QueryBrokerList(); });
    }
    return result;
}

// ---- news ----

namespace {
// The key of the instrument whose news page this thread is parsing; empty outside
// QueryOptionalNews. Per thread, as the call results are.
thread_local std::string t_newsKey;
// Set by the parser when the page was stored whole.
thread_local bool t_newsStored = false;
}  // namespace

int CZhongTaiHttpClient::QueryOptionalNews(std::shared_ptr<norva::common::InstrumentInfo> instrument)
{
    Request request;
    request.url = cfg::joinUrl(systemItem()->getInfo(), "/news/optional/stock");
    // A code from the quote service; one holding a line break is refused with the header rule.
    request.headers = {{"codes", instrument ? instrument->base().instr_code() : std::string()}};
    // The request is given no reqId; the reply is parsed by the explicit parasRespone call below.
    int result = perform(request);
    NLOG_INFO << " api:" << request.url << " ret= " << result;
    // The parser receives only the JSON document, so the key reaches it through a thread-local. An
    // exchange named X and the code 700 give "X_700"; with no instrument or no code the key stays
    // empty.
    if (result == 0) {
        // The page is also filed under the instrument it is about, for the lists of that page.
        t_newsKey = instrument && !instrument->base().instr_code().empty()
                           ? norva::common::ExchangeType_Name(instrument->base().exchange()) + "_" +
                                 instrument->base().instr_code()
                           : std::string();
        // Reset before parsing, as a true left by an earlier page on this thread would hide a
        // refusal of this one.
        t_newsStored = false;
        // The parsing has to happen on this thread: the parser reads the key and reports back
        // through thread-local variables.
        parasRespone(ID_QUERY_COLLECTION_NEWS_REQ);
        // Cleared at once, so that a news reply parsed later on this thread is not filed under
        // this instrument.
        t_newsKey.clear();
        if (!t_newsStored) {
            NLOG_ERR << " news page refused: the list keeps its rows";
            // The exchange succeeded but its content was not stored, so the 0 is replaced to let
            // the caller see the failure.
            result = http::kHttpErrBadAnswer;
        }
    }
    return result;
}

void CZhongTaiHttpClient::paraseQueryCollectionNewsData(const nlohmann::json& doc)
{
    NLOG_INFO << "ID_QUERY_COLLECTION_NEWS_REQ -->>";
    try {
        // This return leaves t_newsStored false, and QueryOptionalNews then reports a bad answer.
        if (!codeIs200(doc)) {
            return;
        }
        // Stored only whole: a damaged reply leaves the previous record in place.
        auto news = std::make_shared<datacenter::CCollectionNews>();
        // "data" is required here: when it is missing, at throws, and when it is null the type
        // test below does.
        const json& data = doc.at("data");
        if (!data.is_object()) {
            throw std::invalid_argument(std::string("\"data\" is ") + data.type_name());
        }
        // Without a "content" list the page is stored with no headlines; that is not treated as
        // damage.
        if (const json* content = arrayMember(data, "content")) {
            std::size_t index = 0;
            for (const json& element : *content) {
                if (!element.is_object()) {
                    // A damaged entry, not an empty headline.
                    NLOG_ERR << " news entry " << index << " is " << element.type_name() << ", not an object: skipped";
                } else {
                    fillNewsItem(element, *news->add_content());
                }
                // Skipped entries are counted too, so the index in the log is the position in the
                // reply.
                ++index;
            }
        }
        // The paging numbers are optional: one that is missing or not an integer leaves its field
        // unset and the page is still stored.
        copyInteger<std::int64_t>(data, "totalElements", [&](std::int64_t n) { news->set_total_elements(n); });
        copyInteger<std::int32_t>(data, "totalPages", [&](std::int32_t n) { news->set_total_pages(n); });
        copyInteger<std::int32_t>(data, "page", [&](std::int32_t n) { news->set_page(n); });
        copyInteger<std::int32_t>(data, "size", [&](std::int32_t n) { news->set_size(n); });
        copyInteger<std::int32_t>(data, "offset", [&](std::int32_t n) { news->set_offset(n); });
        const auto center = dataCenter();
        const auto global = center ? center->getGlobalData() : nullptr;
        if (!global) {
            NLOG_ERR << " no data center; news dropped";
            return;
        }
        // Each accepted page goes under this fixed key, whatever instrument it is about. If
        // t_newsKey is set, the same record is filed a second time under the instrument's key.
        global->setData(typeIdOf<datacenter::CCollectionNews>(), std::string(), news);
        if (!t_newsKey.empty()) {
            global->setData(typeIdOf<datacenter::CCollectionNews>(), t_newsKey, news);
        }
        // Set last, after storing, so any return or exception above leaves it false.
        t_newsStored = true;
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what();
    }
}

void CZhongTaiHttpClient::paraseAddCollectionNewsData(const nlohmann::json& doc)
{
    // __func__ is taken here, not in the helper, so that the log lines carry the name of this
    // handler.
    readCodeOnly(doc, __func__, "ID_ADD_COLLECTION_NEWS_REQ -->>");
}

void CZhongTaiHttpClient::paraseDelCollectionNewsData(const nlohmann::json& doc)
{
    readCodeOnly(doc, __func__, "ID_DEL_COLLECTION_NEWS_REQ -->>");
}

void CZhongTaiHttpClient::readCodeOnly(const nlohmann::json& doc, const char* handler, const char* entry)
{
    NLOG_FUNC(::norva::logutils::LEVEL_INFO, handler) << entry;
    try {
        // The value is read only to check that "code" exists and can be read as an integer. A code
        // other than 200 passes without a log line, and nothing is stored.
        static_cast<void>(integerOf<std::int64_t>(doc.at("code")));
    } catch (const std::exception& e) {
        NLOG_FUNC(::norva::logutils::LEVEL_ERR, handler) << "errMsg:" << e.what();
    }
}

// ---- coupons ----

void CZhongTaiHttpClient::paraseQueryCouponsListData(const nlohmann::json& doc)
{
    NLOG_INFO << "ID_QUERY_COUPONS_LIST_REQ -->>";
    try {
        const auto center = dataCenter();
        const auto global = center ? center->getGlobalData() : nullptr;
        if (!global) {
            NLOG_ERR << " no data center; coupons dropped";
            return;
        }
        if (!codeIs200(doc)) {
            return;
        }
        // A reply with no "data", or with null there, counts as having no coupons and ends without
        // an error line.
        const auto data = doc.find("data");
        if (data == doc.end() || data->is_null()) {
            return;
        }
        if (!data->is_array() && !data->is_object()) {
            throw std::invalid_argument(std::string("\"data\" is ") + data->type_name());
        }
        // An object's members come in byte order of their names. Stored one by one: a damaged
        // coupon keeps those before it.
        const int typeId = typeIdOf<datacenter::CCouponInfo>();
        // Iterating a JSON object yields its member values, so the same loop serves the array form
        // and the object form.
        for (const json& element : *data) {
            auto coupon = std::make_shared<datacenter::CCouponInfo>();
            // A coupon is filled completely before it is stored, so a missing or mistyped member
            // leaves no half-read record. It does end the loop, and the coupons after it are not
            // read.
            coupon->set_convert_time(element.at("convertTime").get<std::string>());
            coupon->set_convert_way(element.at("convertWay").get<std::string>());
            coupon->set_coupon_instruction(element.at("couponInstruction").get<std::string>());
            coupon->set_coupon_name(element.at("couponName").get<std::string>());
            coupon->set_coupon_type(element.at("couponType").get<std::string>());
            // The markets are optional, unlike the members around them, but a market that is not
            // text throws like any other damaged member.
            if (const json* markets = arrayMember(element, "linkedMarkets")) {
                for (const json& market : *markets) {
                    coupon->add_linked_markets(market.get<std::string>());
                }
            }
            coupon->set_order_id(element.at("orderId").get<std::string>());
            coupon->set_status(element.at("status").get<std::string>());
            // The order id is the key, so two coupons with the same id in one reply are stored
            // under one key.
            global->setData(typeId, coupon->order_id(), coupon);
        }
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what();
    }
}

void CZhongTaiHttpClient::paraseRedeemCouponsCRMData(const nlohmann::json& doc)
{
    readCodeOnly(doc, __func__, "ID_REDEEM_COUPONS_CRM_REQ -->>");
}

void CZhongTaiHttpClient::paraseAcceptCouponsCRMData(const nlohmann::json& doc)
{
    readCodeOnly(doc, __func__, "ID_ACCEPT_COUPONS_CRM_REQ -->>");
}

void CZhongTaiHttpClient::paraseRedeemCouponsData(const nlohmann::json& doc)
{
    readCodeOnly(doc, __func__, "ID_REDEEM_COUPONS_REQ -->>");
}

// ---- IPO centre ----

int CZhongTaiHttpClient::QueryNewStocksSummaryInfo()
{
    Request request;
    request.url = cfg::joinUrl(systemItem()->getOperation(), "/ipo/stock/center");
    request.commonExtras = false;
    // dispatchReferenceReply leads from this id to paraseQueryNewStocksSummaryInfoData.
    request.reqId = ID_NEW_STOCKS_SUMMARY_INFO_REQ;
    return perform(request);
}

void CZhongTaiHttpClient::paraseQueryNewStocksSummaryInfoData(const nlohmann::json& doc)
{
    NLOG_INFO << "ID_NEW_STOCKS_SUMMARY_INFO_REQ -->>";
    try {
        const auto center = dataCenter();
        const auto global = center ? center->getGlobalData() : nullptr;
        if (!global) {
            NLOG_ERR << " no data center; summary dropped";
            return;
        }
        if (!codeIs200(doc)) {
            return;
        }
        // Stored only whole: a damaged reply leaves the previous summary in place.
        auto summary = std::make_shared<datacenter::CNewStocksSummaryInfo>();
        const json& data = doc.at("data");
        if (!data.is_object()) {
            throw std::invalid_argument(std::string("\"data\" is ") + data.type_name());
        }
        // The list may be absent, but each entry in it needs all four texts; one entry without a
        // "name" abandons the whole summary.
        if (const json* dark = arrayMember(data, "dark")) {
            for (const json& element : *dark) {
                auto& entry = *summary->add_dark();
                entry.set_exchange_code(element.at("exchangeCode").get<std::string>());
                entry.set_market_code(element.at("marketCode").get<std::string>());
                entry.set_name(element.at("name").get<std::string>());
                entry.set_stock_code(element.at("stockCode").get<std::string>());
            }
        }
        // This is a list named "data" inside the outer "data" object, so the entries sit at
        // data.data in the reply.
        if (const json* entries = arrayMember(data, "data")) {
            for (const json& element : *entries) {
                auto& entry = *summary->add_data();
                entry.set_amount(element.at("amount").get<std::string>());
                entry.set_status(element.at("status").get<std::string>());
            }
        }
        // Both notice texts are required, even when the lists above are empty. A number in place
        // of the amount throws, because get accepts only a string here.
        summary->set_notice_amount(data.at("noticeAmount").get<std::string>());
        summary->set_notice_text(data.at("noticeText").get<std::string>());
        // There is one summary, under a fixed key. Readers have to use the same spelling to find
        // it.
        global->setData(typeIdOf<datacenter::CNewStocksSummaryInfo>(), "unknow", summary);
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what();
    }
}

// ---- instrument lists ----

void CZhongTaiHttpClient::parseInstrData(const nlohmann::json& doc)
{
    try {
        const auto code = integerOf<std::int64_t>(doc.at("code"));
        if (code != 200) {
            NLOG_ERR << "error code = " << code;
            return;
        }
        // This overload takes the whole reply and checks its code. The one with a key takes the
        // "data" object and handles a single list; "results" is the key that ends in Initialize.
        applyInstrumentLists(doc, {"results"});
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what() << "\n";
    }
}

void CZhongTaiHttpClient::parseTradeDateData(const nlohmann::json& doc)
{
    try {
        const auto code = integerOf<std::int64_t>(doc.at("code"));
        if (code != 200) {
            NLOG_ERR << "error code = " << code;
            return;
        }
        NLOG_INFO << "parseInstrData:";
        // Takes the same route as the instrument data reply, so a "results" list found here also
        // goes to Initialize.
        applyInstrumentLists(doc, {"results"});
    } catch (const std::exception& e) {
        NLOG_DEBUG << "errMsg:" << e.what() << "\n";
    }
}

void CZhongTaiHttpClient::parseLastInstrData(const nlohmann::json& doc)
{
    try {
        if (integerOf<std::int64_t>(doc.at("code")) != 200) {
            return;
        }
        // The keys are handled in this order: additions are applied before removals, and removals
        // before updates.
        applyInstrumentLists(doc, {"add", "del", "upd"});
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what() << "\n";
    }
}

void CZhongTaiHttpClient::applyInstrumentLists(const nlohmann::json& doc, std::initializer_list<const char*> keys)
{
    if (const json* data = objectMember(doc, "data")) {
        for (const char* key : keys) {
            parseInstrData(*data, key);
        }
    } else {
        // With no "data" object the reply is taken as an error reply and its description goes into
        // the call result, which is kept per thread. If the description is missing or not text,
        // the exception goes to the calling parser, which logs it.
        callResult().m_errMsg = doc.at("error_description").get<std::string>();
    }
}

void CZhongTaiHttpClient::parseInstrData(const nlohmann::json& data, const std::string& key)
{
    const json* elements = arrayMember(data, key.c_str());
    // A missing list is logged and left with a return, not an exception, so the caller goes on to
    // the next key.
    if (elements == nullptr) {
        NLOG_INFO << "itResults is not array";
        return;
    }
    std::vector<datacenter::InstrumentPtr> list;
    list.reserve(elements->size());
    for (const json& element : *elements) {
        auto info = std::make_shared<norva::common::InstrumentInfo>();
        // Each of the four helpers catches its own exceptions, so one damaged part does not stop
        // the others and the instrument still joins the list. All four read from the same flat
        // JSON element.
        formartInstrumentInfo(element, *info);
        formartInstrBaseInfo(element, *info->mutable_base());
        formartProductInfo(element, *info->mutable_proc());
        formartExternalData(element, *info->mutable_future());
        list.push_back(std::move(info));
    }
    NLOG_INFO << key << " " << static_cast<std::uint64_t>(list.size());
    const auto center = dataCenter();
    const auto contracts = center ? center->getContractData() : nullptr;
    // Looked up after the list is built, so without contract data the size is still logged and the
    // list is then dropped as a whole.
    if (!contracts) {
        NLOG_ERR << " no data center; " << key << " dropped";
        return;
    }
    // The key selects the operation on the contract data. A new key passed to applyInstrumentLists
    // needs a branch here, as otherwise its list is built and then discarded.
    if (key == "results") {
        contracts->Initialize(list, false);
    } else if (key == "add") {
        contracts->addInstruments(list);
    } else if (key == "del") {
        contracts->removeInstruments(list);
    } else if (key == "upd") {
        contracts->updateInstruments(list);
    }
}

void CZhongTaiHttpClient::formartInstrumentInfo(const nlohmann::json& element, norva::common::InstrumentInfo& info)
{
    try {
        // The fields are set in the order read, and the first exception leaves the rest unset.
        // With "tradeAble" missing, the lot size, price tick and denominator are kept while
        // precision, dates and stamp are not.
        info.set_lot_size(static_cast<std::uint32_t>(int32Of(element.at("lotSize"))));
        info.set_price_tick(widenedOf(element.at("priceTick")));
        info.set_denoinator(widenedOf(element.at("instrDenoinator")));
        info.set_trade_able(element.at("tradeAble").get<bool>());
        info.set_precision(static_cast<std::uint32_t>(int32Of(element.at("instrPrecision"))));
        info.set_create_date(element.at("instrCreateDate").get<std::string>());
        info.set_open_date(element.at("instrOpenDate").get<std::string>());
        info.set_update_stamp(widenedOf(element.at("instrUpdateStamp")));
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what() << "\n";
    }
}

void CZhongTaiHttpClient::formartInstrBaseInfo(const nlohmann::json& element, norva::common::InstrBaseInfo& base)
{
    try {
        // The enum text is resolved through the message and the name of its field, so the name
        // given here has to be that of the field being set.
        base.set_instr_type(static_cast<norva::common::InstrType>(
            utils::GetEnumValueByName(base, "instr_type", element.at("instrType").get<std::string>())));
        base.set_exchange(static_cast<norva::common::ExchangeType>(
            utils::GetEnumValueByName(base, "exchange", element.at("exchangeType").get<std::string>())));
        // These texts are all required; a missing one leaves the ones after it unset, including
        // the names.
        base.set_series_id(element.at("seriesId").get<std::string>());
        base.set_instr_code(element.at("instrCode").get<std::string>());
        base.set_internal_code(element.at("internalCode").get<std::string>());
        base.set_counter_code(element.at("counterCode").get<std::string>());
        base.set_cn_full_name(element.at("cnName").get<std::string>());
        base.set_tc_full_name(element.at("zhTwName").get<std::string>());
        base.set_en_full_name(element.at("enName").get<std::string>());
        NLOG_INFO << "info:";
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what() << "\n";
    }
}

void CZhongTaiHttpClient::formartProductInfo(const nlohmann::json& element, norva::common::ProductInfo& product)
{
    try {
        product.set_category_type(static_cast<norva::common::CategoryType>(
            utils::GetEnumValueByName(product, "category_type", element.at("categoryType").get<std::string>())));
        product.set_product_type(static_cast<norva::common::ProductType>(
            utils::GetEnumValueByName(product, "product_type", element.at("productType").get<std::string>())));
        product.set_code(element.at("code").get<std::string>());
        // The three names come from the same members as those of the base info, so product and
        // instrument carry the same texts.
        product.set_cn_full_name(element.at("cnName").get<std::string>());
        product.set_tc_full_name(element.at("zhTwName").get<std::string>());
        product.set_en_full_name(element.at("enName").get<std::string>());
        product.set_timespin(element.at("timespin").get<std::string>());
        // The member must exist, since at throws otherwise, but a value that is no array, such as
        // null, is passed over. An exception in this list also skips the trading times below.
        if (const json& callMarket = element.at("callMarketArray"); callMarket.is_array()) {
            fillTimespins(callMarket, *product.mutable_call_market());
        }
        if (const json& trade = element.at("tradeArray"); trade.is_array()) {
            fillTimespins(trade, *product.mutable_trade());
        }
    } catch (const std::exception& e) {
        NLOG_ERR << "errMsg:" << e.what() << "\n";
    }
}

void CZhongTaiHttpClient::formartExternalData(const nlohmann::json& element, norva::common::FutureInstr& future)
{
    try {
        // The flags must be JSON booleans: get throws on 0 or 1, and the fields after it then stay
        // unset.
        future.set_is_master_instr(element.at("masterInstr").get<bool>());
        future.set_related_instr(element.at("relatedInstr").get<std::string>());
        future.set_contract_multiplier(widenedOf(element.at("contractMultiplier")));
        future.set_is_enable(element.at("enable").get<bool>());
    } catch (const std::exception&) {
        NLOG_ERR << "errMsg:";
    }
}

// The result tells whether the id belongs to this group, not whether the reply was good: the
// parsers return nothing and log their own failures. Error codes and brokers have no case here, as
// their queries parse the reply themselves.
bool CZhongTaiHttpClient::dispatchReferenceReply(unsigned int reqId, const nlohmann::json& doc)
{
    switch (reqId) {
    case ID_INSTR_DATA_REQ:
        parseInstrData(doc);
        return true;
    case ID_LAST_INSTR_DATA_REQ:
        parseLastInstrData(doc);
        return true;
    case ID_TRADE_DATE_REQ:
        parseTradeDateData(doc);
        return true;
    case ID_ADD_COLLECTION_NEWS_REQ:
        paraseAddCollectionNewsData(doc);
        return true;
    case ID_DEL_COLLECTION_NEWS_REQ:
        paraseDelCollectionNewsData(doc);
        return true;
    // When this is reached outside QueryOptionalNews, t_newsKey is empty and the page is stored
    // under the fixed key alone.
    case ID_QUERY_COLLECTION_NEWS_REQ:
        paraseQueryCollectionNewsData(doc);
        return true;
    case ID_REDEEM_COUPONS_CRM_REQ:
        paraseRedeemCouponsCRMData(doc);
        return true;
    case ID_ACCEPT_COUPONS_CRM_REQ:
        paraseAcceptCouponsCRMData(doc);
        return true;
    case ID_REDEEM_COUPONS_REQ:
        paraseRedeemCouponsData(doc);
        return true;
    case ID_QUERY_COUPONS_LIST_REQ:
        paraseQueryCouponsListData(doc);
        return true;
    case ID_NEW_STOCKS_SUMMARY_INFO_REQ:
        paraseQueryNewStocksSummaryInfoData(doc);
        return true;
    default:
        // Leaves the document untouched, so the caller is free to offer it to another handler.
        return false;
    }
}

}  // namespace norva::pylon::zhongtai
