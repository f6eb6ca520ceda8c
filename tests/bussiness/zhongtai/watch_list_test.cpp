/*
 * Tests the user's watch list against a scripted middle office: adding, removing and querying
 * codes, and the hot list flags in setting.ini. A typical test logs in, scripts a reply, calls the
 * client and then checks the return value, the requests the peer recorded and the CCustomCode
 * records in the user's data. Those records are keyed by exchange and code, as in SEHK_00700. A
 * removal takes the number it sends from them, so a query has to store the entry first. Request
 * bodies and the ini file are checked through Python, independently of the client's own writers.
 */
#include "tests/bussiness/zhongtai/zhong_tai_fixture.h"

namespace {

using namespace zhongtai_test;
using bussiness_test::replies;

constexpr const char* kAddPath = "/account/norva/optional/add";
// A removal is a GET. The script is registered under this bare path, while the recorded target
// also carries the number, as in ?no=31.
constexpr const char* kRemovePath = "/account/norva/optional/remove";

// The body the add must send, as Python's json module writes it.
std::string oracleBody(const std::string& code, const std::string& exchange, const std::string& tab,
                       const std::string& type, const std::string& name)
{
    // sort_keys gives the order code, exchangeType, marketTab, marketType, name; the separators
    // leave out spaces, and ensure_ascii=False keeps names as raw UTF-8. The client's body has to
    // match byte for byte, so end='' is needed to keep print from adding a newline.
    return python(
        "import json,sys\n"
        "a=sys.argv[1:]\n"
        "print(json.dumps({'code':a[0],'exchangeType':a[1],'marketTab':a[2],'marketType':a[3],'name':a[4]},"
        "separators=(',',':'),sort_keys=True,ensure_ascii=False),end='')",
        {QString::fromStdString(code), QString::fromStdString(exchange), QString::fromStdString(tab),
         QString::fromStdString(type), QString::fromStdString(name)});
}

// The [HotList] group of setting.ini as Python's configparser reads it, "code=flag;..." in order.
std::string hotListOnDisk(const std::string& file)
{
    // optionxform=str keeps the case of the codes, which configparser would otherwise lower, and
    // interpolation=None takes percent signs literally. A missing file or group gives an empty
    // string. Items come in file order, so the comparison covers the order of writing too.
    return python(
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding='utf-8')\n"
        "print(';'.join(k+'='+v for k,v in c['HotList'].items()) if 'HotList' in c else '',end='')",
        {QString::fromStdString(file)});
}

struct MarketRow
{
    const char* name;
    int exchange;
    // In the rows below 1 is a stock, 2 a future, 3 forex and 4 an option.
    int category;
    const char* tab;   // "" when nothing may be sent
    const char* type;
};

class AddMarkets : public MiddleOfficeTest, public ::testing::WithParamInterface<MarketRow>
{
};

// Sends one add per market and compares the whole request. For an instrument without a tab the
// client has to return -1 and leave the peer untouched.
TEST_P(AddMarkets, BodyCarriesTabAndType)
{
    const MarketRow& row = GetParam();
    login();
    m_peer.script("POST", kAddPath, replies({datasReply(json::array())}));
    // The name goes beyond ASCII on both counts that matter: it must not be escaped in the body,
    // and 名稱 takes six bytes for two characters, so a Content-Length counted in characters would
    // be too small.
    const auto info = instrument(row.exchange, row.category, "C1", "名稱 é");
    const int result = m_client->AddCustomCode(info);
    const auto requests = m_peer.requests();
    if (std::string(row.tab).empty()) {
        EXPECT_EQ(result, -1);
        EXPECT_TRUE(requests.empty());
        return;
    }
    EXPECT_EQ(result, 0);
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, kAddPath);
    // The instrument holds the exchange as a number while the body names it, so the expected text
    // is looked up from the enum value.
    const std::string exchange = utils::GetEnumValueName(info->base(), "exchange", row.exchange);
    EXPECT_EQ(request.body, oracleBody("C1", exchange, row.tab, row.type, "名稱 é"));
    EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
    EXPECT_EQ(request.header("Accept-Language"), "zh-CN");
    EXPECT_EQ(request.header("Request-Origion"), "SwaggerBootstrapUi");
}

// The category alone does not decide the tab: an option on exchange 16 goes to FUTURE like the
// future there, one on exchange 15 to HK_STOCK like the stock. Exchanges 13 and 10 share the type
// CHICAGO_FUTURES. The rows for exchanges 1 and 6 have no tab, so nothing may be sent for them.
INSTANTIATE_TEST_SUITE_P(
    Instruments, AddMarkets,
    ::testing::Values(MarketRow{"CmeFuture", 13, 2, "FUTURE", "CHICAGO_FUTURES"},
                      MarketRow{"NymexFuture", 10, 2, "FUTURE", "CHICAGO_FUTURES"},
                      MarketRow{"SgxFuture", 14, 2, "FUTURE", "SINGAPORE_FUTURES"},
                      MarketRow{"HkfeFuture", 16, 2, "FUTURE", "HK_FUTURES"},
                      MarketRow{"ShfeFuture", 1, 2, "", ""},
                      MarketRow{"Forex", 39, 3, "FOREX", "FOREX"},
                      MarketRow{"SehkOption", 15, 4, "HK_STOCK", "HK_STOCK"},
                      MarketRow{"HkfeOption", 16, 4, "FUTURE", "HK_FUTURES"},
                      MarketRow{"SehkStock", 15, 1, "HK_STOCK", "HK_STOCK"},
                      MarketRow{"AseStock", 17, 1, "US_STOCK", "US_STOCK"},
                      MarketRow{"IexStock", 38, 1, "US_STOCK", "US_STOCK"},
                      MarketRow{"SseStock", 6, 1, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The add's failures with the with-body rule: (code, message) as the facade reads them.
struct AddFailureRow
{
    const char* name;
    json reply;
    // Expected twice, as the return value of the call and as the code from GetLastErrMsg.
    int result;
    const char* message;
};

class AddFailures : public MiddleOfficeTest, public ::testing::WithParamInterface<AddFailureRow>
{
};

TEST_P(AddFailures, ReportCodeAndMessage)
{
    const AddFailureRow& row = GetParam();
    auto user = login();
    m_peer.script("POST", kAddPath, json::array({row.reply}));
    EXPECT_EQ(m_client->AddCustomCode(instrument(15, 1, "00700")), row.result);
    std::string text;
    EXPECT_EQ(m_client->GetLastErrMsg(text), row.result);
    EXPECT_EQ(text, row.message);
    // A failed add must not leave a record behind, whatever the reason was.
    EXPECT_TRUE(tradehelper::GetCustomCodeList(user, typeId<datacenter::CCustomCode>()).empty());
}

// Code and text are chosen separately. Under status 400 the reply's own msg is shown for 20210101,
// while code 7 gets a fixed text about parameters. Without a msg the result falls back to the
// status, 400. A body that is not JSON returns -4, yet its text still names the status, as with
// 503; under status 200 it speaks of unreadable data instead. With status 200 and code 1001, that
// code appears in both result and text.
INSTANTIATE_TEST_SUITE_P(
    Replies, AddFailures,
    ::testing::Values(
        AddFailureRow{"KnownCode", replyOf(400, {{"code", 20210101}, {"msg", "m"}}, "Bad Request"), 20210101, "m"},
        AddFailureRow{"OtherCode", replyOf(400, {{"code", 7}, {"msg", "m"}}, "Bad Request"), 7, "添加自选失败，参数错误"},
        AddFailureRow{"NoMsg", replyOf(400, {{"code", 7}}, "Bad Request"), 400, "添加自选失败，服务器错误（400）"},
        AddFailureRow{"NotJson", replyOf(400, "<html>", "Bad Request"), -4, "添加自选失败，服务器错误（400）"},
        AddFailureRow{"Status200NotJson", replyOf(200, "<html>"), -4, "添加自选失败，数据解析异常"},
        // The server's own failure is no parameter error of the trader's.
        AddFailureRow{"ServerError", replyOf(500, {{"code", 500}, {"msg", "Internal error"}}, "Internal Server Error"),
                      500, "添加自选失败，服务器错误（500）"},
        AddFailureRow{"ServerErrorPage", replyOf(503, "<html>", "Service Unavailable"), -4,
                      "添加自选失败，服务器错误（503）"},
        AddFailureRow{"EnvelopeCode", replyOf(200, {{"code", 1001}}), 1001, "添加自选失败，服务器错误（1001）"}),
    [](const auto& info) { return std::string(info.param.name); });

// An add or a removal the middle office fails, or does not answer within the request's time,
// is told with that reason; nothing is stored or removed.
struct ChangeFailureRow
{
    const char* name;
    // Chooses call and endpoint: true adds 00005, false removes 00700.
    bool add;
    json reply;
    int result;
    const char* message;
};

class ChangeFailures : public MiddleOfficeTest, public ::testing::WithParamInterface<ChangeFailureRow>
{
};

TEST_P(ChangeFailures, AreToldWithTheirReason)
{
    const ChangeFailureRow& row = GetParam();
    auto user = login();
    // Stores 00700 first, so that a failed removal has a record it could wrongly drop. 00005 is
    // the one a failed add could wrongly store.
    m_peer.script("GET", "/account/norva/optional/query",
                  replies({datasReply(json::array({watchEntry("00700", "SEHK", "ALL", 31)}))}));
    ASSERT_EQ(m_client->QueryCustomCode("ALL"), 0);
    m_peer.script(row.add ? "POST" : "GET", row.add ? kAddPath : kRemovePath, json::array({row.reply}));
    // One second against the scripted delay of 2500 ms forces the timeout. It is set after the
    // login and the query, so those two do not run under the short limit.
    m_client->setRequestTimeoutSeconds(1);
    const int result =
        row.add ? m_client->AddCustomCode(instrument(15, 1, "00005")) : m_client->DelCustomCode(*instrument(15, 1, "00700"));
    EXPECT_EQ(result, row.result);
    std::string text;
    EXPECT_EQ(m_client->GetLastErrMsg(text), row.result);
    EXPECT_EQ(text, row.message);
    EXPECT_TRUE(stored(user, "SEHK_00700"));
    EXPECT_FALSE(stored(user, "SEHK_00005"));
}

// The timed-out rows would get a good reply if the client waited longer, so the time limit alone
// makes them fail. The text starts with the action, adding or removing, and then gives the same
// reason for both.
INSTANTIATE_TEST_SUITE_P(
    Replies, ChangeFailures,
    ::testing::Values(
        ChangeFailureRow{"AddServerError", true, replyOf(500, {{"code", 500}, {"msg", "boom"}}, "Internal Server Error"),
                         500, "添加自选失败，服务器错误（500）"},
        ChangeFailureRow{"AddTimedOut", true, {{"delay", 2500}, {"body", datasReply(json::array())}}, norva::pylon::http::kHttpErrTimedOut,
                         "添加自选失败，网络连接超时"},
        ChangeFailureRow{"RemoveServerError", false, replyOf(500, "", "Internal Server Error"), 500,
                         "删除自选失败，服务器错误（500）"},
        ChangeFailureRow{"RemoveRefused", false, replyOf(200, {{"code", 1001}, {"msg", "no"}}), 1001,
                         "删除自选失败，服务器错误（1001）"},
        ChangeFailureRow{"RemoveTimedOut", false, {{"delay", 2500}, {"body", datasReply(json::array())}},
                         norva::pylon::http::kHttpErrTimedOut, "删除自选失败，网络连接超时"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiddleOfficeTest, AddStoresTheAllAndForexEntriesOfItsReply)
{
    auto user = login();
    int published = 0;
    // Subscribed while the list is still empty, so there is no replay and the counter shows just
    // what the two adds publish.
    auto handle = user->subscribe(typeId<datacenter::CCustomCode>(), "",
                                  [&published](const std::shared_ptr<google::protobuf::Message>&) { ++published; });
    m_peer.script("POST", kAddPath,
                  replies({datasReply(json::array({watchEntry("00700", "SEHK", "HK_STOCK", 1)})),
                           datasReply(json::array({watchEntry("00700", "SEHK", "ALL", 5.9),
                                                   watchEntry("EURUSD", "NOPE", "FOREX", 6)}))}));
    ASSERT_EQ(m_client->AddCustomCode(instrument(15, 1, "00700")), 0);
    // The first reply holds the entry under HK_STOCK alone, so the add succeeds but stores
    // nothing.
    EXPECT_FALSE(stored(user, "SEHK_00700"));
    ASSERT_EQ(m_client->AddCustomCode(instrument(15, 1, "00700")), 0);
    const auto hk = stored(user, "SEHK_00700");
    ASSERT_TRUE(hk);
    // The reply's number 5.9 is cut to 5, not rounded.
    EXPECT_EQ(hk->no(), 5);
    EXPECT_FALSE(hk->deleted());
    EXPECT_EQ(hk->norvaid_size(), 0);
    EXPECT_TRUE(stored(user, "UNKNOWN_EURUSD"));  // an unknown exchange name keys as UNKNOWN
    EXPECT_EQ(published, 2);
    // A null instrument counts as done: the call returns 0 and no third request goes out.
    EXPECT_EQ(m_client->AddCustomCode(nullptr), 0);
    EXPECT_EQ(m_peer.requests().size(), 2u);
}

// The two forms of DelCustomCode differ for a code that is not stored: the pointer form sends
// no=0, the reference form no=-1. A stored code goes out with the number from its record, here 31.
TEST_F(MiddleOfficeTest, RemovesSendTheStoredNumberAndDropTheRecord)
{
    auto user = login();
    m_peer.script("GET", "/account/norva/optional/query",
                  replies({datasReply(json::array({watchEntry("00700", "SEHK", "HK_STOCK", 31)}))}));
    ASSERT_EQ(m_client->QueryCustomCode("ALL"), 0);
    std::vector<bool> seenDeleted;
    auto handle = user->subscribe(typeId<datacenter::CCustomCode>(), "",
                                  [&seenDeleted](const std::shared_ptr<google::protobuf::Message>& record) {
                                      // The flag is read inside the callback, because the list no
                                      // longer holds the record once the removal returns.
                                      seenDeleted.push_back(
                                          std::static_pointer_cast<datacenter::CCustomCode>(record)->deleted());
                                  });
    seenDeleted.clear();  // the replay of what is stored
    // The reply to the first removal lists 00700 again; the check after the call shows that this
    // does not bring the record back.
    m_peer.script("GET", kRemovePath,
                  replies({datasReply(json::array({watchEntry("00700", "SEHK", "ALL", 31)})), datasReply(json::array())}));

    std::shared_ptr<google::protobuf::Message> held = instrument(15, 1, "00700");
    EXPECT_EQ(m_client->DelCustomCode(held), 0);
    EXPECT_FALSE(stored(user, "SEHK_00700"));
    // One publication with the flag set: subscribers learn of the removal through a record marked
    // deleted.
    EXPECT_EQ(seenDeleted, std::vector<bool>{true});
    std::shared_ptr<google::protobuf::Message> notHeld = instrument(15, 1, "00005");
    EXPECT_EQ(m_client->DelCustomCode(notHeld), 0);
    EXPECT_EQ(m_client->DelCustomCode(*instrument(15, 1, "00005")), 0);
    EXPECT_EQ(m_client->DelCustomCode(*instrument(6, 1, "600000")), -1);  // no tab: nothing sent
    // An empty CCustomCode in place of an instrument returns 0 without a request.
    EXPECT_EQ(m_client->DelCustomCode(std::shared_ptr<google::protobuf::Message>(
                  std::make_shared<datacenter::CCustomCode>())),
              0);

    const auto requests = m_peer.requests();
    // One query and three removals; the instrument without a tab and the CCustomCode add none.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].target, "/account/norva/optional/remove?no=31");
    EXPECT_EQ(requests[2].target, "/account/norva/optional/remove?no=0");
    EXPECT_EQ(requests[3].target, "/account/norva/optional/remove?no=-1");
    EXPECT_EQ(requests[3].header("Accept-Language"), "<none>");
}

TEST_F(MiddleOfficeTest, RemoveWithoutAUserSendsMinusOne)
{
    // There is no login in this test, so no stored list can supply a number and the pointer form
    // sends -1 as well.
    m_peer.script("GET", kRemovePath, replies({datasReply(json::array())}));
    std::shared_ptr<google::protobuf::Message> noTab = instrument(6, 1, "600000");
    // The pointer form sends although exchange 6 has no tab. The reference form on the next line
    // returns -1 for the same instrument and sends nothing, which leaves one request in all.
    EXPECT_EQ(m_client->DelCustomCode(noTab), 0);
    EXPECT_EQ(m_client->DelCustomCode(*instrument(6, 1, "600000")), -1);
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/account/norva/optional/remove?no=-1");
}

TEST_F(MiddleOfficeTest, QueryStoresEveryTabAndStopsAtADamagedEntry)
{
    auto user = login();
    // Has the same key as the first entry of the reply but comes later, so its name and tab are
    // the ones that remain.
    json twice = watchEntry("00700", "SEHK", "ALL", 1);
    twice["name"] = "last";
    // A missing norvaId counts as damage and ends the reading. 00001 behind it is therefore not
    // stored either, although the query still returns 0.
    json noId = watchEntry("00005", "SEHK", "HK_STOCK", 4);
    noId.erase("norvaId");
    // A norvaId of the wrong type is tolerated: the entry is stored with an empty id list.
    json stringId = watchEntry("AAPL", "NASDAQ", "US_STOCK", 2);
    stringId["norvaId"] = "N-x";
    json deleted = watchEntry("TSLA", "NASDAQ", "US_STOCK", 3);
    deleted["deleted"] = true;
    // Written as a floating-point number, yet it has to be read as 2.
    deleted["preNo"] = 2.0;
    deleted["nextNo"] = 4;
    m_peer.script("GET", "/account/norva/optional/query",
                  replies({datasReply(json::array({watchEntry("00700", "SEHK", "HK_STOCK", 1), stringId, deleted,
                                                   twice, noId, watchEntry("00001", "SEHK", "HK_STOCK", 5)}))}));
    ASSERT_EQ(m_client->QueryCustomCode("ALL"), 0);
    ASSERT_TRUE(stored(user, "SEHK_00700"));
    EXPECT_EQ(stored(user, "SEHK_00700")->name(), "last");
    EXPECT_EQ(stored(user, "SEHK_00700")->markettab(), "ALL");
    ASSERT_TRUE(stored(user, "NASDAQ_AAPL"));
    EXPECT_EQ(stored(user, "NASDAQ_AAPL")->norvaid_size(), 0);
    ASSERT_TRUE(stored(user, "NASDAQ_TSLA"));
    EXPECT_TRUE(stored(user, "NASDAQ_TSLA")->deleted());
    EXPECT_EQ(stored(user, "NASDAQ_TSLA")->preno(), 2);
    EXPECT_EQ(stored(user, "NASDAQ_TSLA")->nextno(), 4);
    EXPECT_FALSE(stored(user, "SEHK_00005"));
    EXPECT_FALSE(stored(user, "SEHK_00001"));
    // 00700, AAPL and TSLA. The entry that the reply marks as deleted is stored and listed too.
    EXPECT_EQ(tradehelper::GetCustomCodeList(user, typeId<datacenter::CCustomCode>()).size(), 3u);
}

// A reply's entry: its number and the numbers of the entries before and after it.
json linkedEntry(const std::string& code, std::int64_t no, std::int64_t preNo, std::int64_t nextNo)
{
    // A link of 0 means no neighbour: number 3 with preNo 0 and nextNo 2 stands first and is
    // followed by number 2.
    json entry = watchEntry(code, "SEHK", "ALL", no);
    entry["preNo"] = preNo;
    entry["nextNo"] = nextNo;
    return entry;
}

struct ChainRow
{
    const char* name;
    std::vector<std::string> stored;  // codes stored before the query
    json datas;
    std::vector<std::string> order;   // the stored list after it
};

// GoogleTest uses this to print a row; without it the bytes of the struct would be dumped.
void PrintTo(const ChainRow& row, std::ostream* os)
{
    *os << row.name;
}

class QueryOrder : public MiddleOfficeTest, public ::testing::WithParamInterface<ChainRow>
{
};

TEST_P(QueryOrder, StoresTheEntriesInTheUsersOrder)
{
    const ChainRow& row = GetParam();
    auto user = login();
    const int type = typeId<datacenter::CCustomCode>();
    for (const std::string& code : row.stored) {
        auto record = std::make_shared<datacenter::CCustomCode>();
        // Exchange 15 gives these records the same SEHK keys as the reply's entries, so a code
        // found in both is one record and not two.
        record->set_exchange(15);
        record->set_instr_code(code);
        user->setData(type, tradehelper::MakeCustomCodeKey(record), record);
    }
    int published = 0;
    auto handle = user->subscribe(type, "", [&published](const std::shared_ptr<google::protobuf::Message>&) {
        ++published;
    });
    published = 0;  // the replay of what is stored
    m_peer.script("GET", "/account/norva/optional/query", replies({datasReply(row.datas)}));
    ASSERT_EQ(m_client->QueryCustomCode("ALL"), 0);
    std::vector<std::string> order;
    for (const auto& record : tradehelper::GetCustomCodeList(user, type)) {
        order.push_back(record->instr_code());
    }
    EXPECT_EQ(order, row.order);
    EXPECT_EQ(published, static_cast<int>(row.datas.size()));  // each entry told once
}

// In StoredEntryMoves the links run 1, 3, 2, that is A, C, B: the stored C moves behind A, while X
// is not in the reply and stays in front. The fallback rows break the chain in different ways: in
// Circle no entry has a preNo of 0 to begin with, in LinkToAnUnknownEntry the numbers 9 and 7
// belong to no entry, and in NoLinks both entries look like the first.
INSTANTIATE_TEST_SUITE_P(
    Links, QueryOrder,
    ::testing::Values(
        ChainRow{"InReplyOrder", {}, json::array({linkedEntry("A", 1, 0, 2), linkedEntry("B", 2, 1, 3),
                                                  linkedEntry("C", 3, 2, 0)}),
                 {"A", "B", "C"}},
        // A server answers by number; the links give the user's order (the newest on top).
        ChainRow{"ByNumberNotByLink", {}, json::array({linkedEntry("A", 1, 2, 0), linkedEntry("B", 2, 3, 1),
                                                       linkedEntry("C", 3, 0, 2)}),
                 {"C", "B", "A"}},
        // An entry already stored (an add's reply) moves to the place the links give it.
        ChainRow{"StoredEntryMoves", {"C", "X"}, json::array({linkedEntry("A", 1, 0, 3), linkedEntry("C", 3, 1, 2),
                                                             linkedEntry("B", 2, 3, 0)}),
                 {"X", "A", "C", "B"}},
        // Without links, or with a broken or circular chain, the reply's order stands.
        ChainRow{"NoLinks", {}, json::array({linkedEntry("B", 2, 0, 0), linkedEntry("A", 1, 0, 0)}), {"B", "A"}},
        ChainRow{"LinkToAnUnknownEntry", {}, json::array({linkedEntry("B", 2, 9, 1), linkedEntry("A", 1, 2, 7)}),
                 {"B", "A"}},
        ChainRow{"Circle", {}, json::array({linkedEntry("A", 1, 2, 2), linkedEntry("B", 2, 1, 1)}), {"A", "B"}},
        ChainRow{"SelfLink", {}, json::array({linkedEntry("A", 1, 1, 1), linkedEntry("B", 2, 0, 0)}), {"A", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiddleOfficeTest, AnAddedEntryStandsFirstAndAKnownOneKeepsItsPlace)
{
    auto user = login();
    m_peer.script("GET", "/account/norva/optional/query",
                  replies({datasReply(json::array({linkedEntry("00700", 1, 0, 2), linkedEntry("00388", 2, 1, 0)}))}));
    ASSERT_EQ(m_client->QueryCustomCode("ALL"), 0);
    m_peer.script("POST", kAddPath,
                  replies({datasReply(json::array({watchEntry("00005", "SEHK", "ALL", 7)})),
                           datasReply(json::array({watchEntry("00388", "SEHK", "ALL", 2)})),
                           datasReply(json::array({watchEntry("00001", "SEHK", "ALL", 8)}))}));
    // The steps build on each other, so their order matters. 00005 goes in front of the two
    // queried codes, 00388 is already listed and changes nothing, and 00001 then goes in front of
    // 00005.
    const struct
    {
        const char* code;
        std::vector<std::string> order;
    } adds[] = {
        {"00005", {"00005", "00700", "00388"}},
        {"00388", {"00005", "00700", "00388"}},
        {"00001", {"00001", "00005", "00700", "00388"}},
    };
    for (const auto& add : adds) {
        // Names the code in a failure message, since the rounds share the same check lines.
        SCOPED_TRACE(add.code);
        ASSERT_EQ(m_client->AddCustomCode(instrument(15, 1, add.code)), 0);
        std::vector<std::string> order;
        for (const auto& record : tradehelper::GetCustomCodeList(user, typeId<datacenter::CCustomCode>())) {
            order.push_back(record->instr_code());
        }
        EXPECT_EQ(order, add.order);
    }
}

TEST_F(MiddleOfficeTest, HotListIsFlaggedBeforeAnythingIsSent)
{
    auto* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    // Given out of order; the file is expected to list the codes sorted.
    settings->setHotList({{"00700", 1}, {"00175", 1}, {"00080", 0}});
    ASSERT_EQ(hotListOnDisk(settingsFile()), "00080=0;00175=1;00700=1");
    login();
    m_peer.script("GET", kRemovePath, replies({datasReply(json::array())}));
    // The removal turns the flag of 00175 from 1 to 0 in the file.
    EXPECT_EQ(m_client->DelCustomCode(*instrument(15, 1, "00175")), 0);
    EXPECT_EQ(m_client->AddCustomCode(instrument(1, 2, "00700")), -1);  // SHFE: flagged, not sent
    // A code that is missing from the hot list is not added to it, as the unchanged three entries
    // below show.
    EXPECT_EQ(m_client->AddCustomCode(instrument(1, 2, "NOHOT")), -1);
    // Only the codes: the end pair of the read list is not written back.
    EXPECT_EQ(hotListOnDisk(settingsFile()), "00080=0;00175=0;00700=1");
    // After the program's close a change still queued neither goes out nor touches the list.
    m_client->Close();
    // The codes are picked so that a change would show: 00700 still has 1, which a removal would
    // clear, and 00175 has 0, which an add would set. Close comes last because later calls to the
    // client fail.
    EXPECT_NE(m_client->DelCustomCode(*instrument(15, 1, "00700")), 0);
    EXPECT_NE(m_client->AddCustomCode(instrument(15, 1, "00175")), 0);
    EXPECT_EQ(hotListOnDisk(settingsFile()), "00080=0;00175=0;00700=1");
}

}  // namespace
