// The bound on the lists of a middle-office reply.
#include "bussiness/zhongtai/zhong_tai_json.h"
#include "common/net/log_capture.h"
#include "tests/bussiness/zhongtai/zhong_tai_fixture.h"

namespace {

using namespace zhongtai_test;
using norva::pylon::zhongtai::json_read::boundLists;
using norva::pylon::zhongtai::json_read::kMaxWatchListElements;

// Counts up from 0, so a longer list cut to its first three elements equals numbers(3). A cut that
// kept the wrong end would compare unequal.
json numbers(int count)
{
    json list = json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back(i);
    }
    return list;
}

// What the calls log; the executable's capture holds the logger and gets it back after.
template <typename Calls>
std::vector<std::string> logOf(Calls&& calls)
{
    // The order matters: stop the logger, attach the new capture, run the calls, finish the
    // capture, and only then resume the one that watches the whole executable. A failed ASSERT
    // inside calls leaves just the lambda, so the hand-back still runs.
    norva::logutils::norva_logger::instance().shutdown();
    auto capture = ::CLogCapture::attach();
    calls();
    std::vector<std::string> lines = capture->finish();
    bussiness_test::CLogCapture::current()->resume();
    return lines;
}

// Plain substring search, so the expected parts can leave out the time and level text of a line.
// An empty list of lines gives false.
bool anyLine(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(MiddleOfficeListBound, EveryListAtAnyDepthIsCutToTheLimitAndEachCutLogged)
{
    const struct
    {
        const char* name;
        json doc;
        // Number of lists shortened, not of elements dropped: cutting 9 urls to 3 counts as 1.
        int cuts;
        json expected;
        // Part of an error line that must appear; nullptr means no error line may appear at all.
        const char* logged;
    } rows[] = {
        {"within", {{"data", numbers(3)}}, 0, {{"data", numbers(3)}}, nullptr},
        {"the reply itself", numbers(5), 1, numbers(3), "the list (the reply) holds 5 elements"},
        {"nested in objects", {{"data", {{"datas", numbers(4)}, {"n", 1}}}}, 1,
         {{"data", {{"datas", numbers(3)}, {"n", 1}}}}, "the list data.datas holds 4 elements"},
        {"inside a kept element", {{"data", json::array({json{{"urls", numbers(9)}}})}}, 1,
         {{"data", json::array({json{{"urls", numbers(3)}}})}}, "the list data[].urls holds 9"},
        {"two lists", {{"a", numbers(4)}, {"b", numbers(6)}}, 2, {{"a", numbers(3)}, {"b", numbers(3)}},
         "the list b holds 6"},
    };
    for (const auto& row : rows) {
        // boundLists shortens the document in place, so each row works on a copy. Paths in the log
        // join member names with dots and write [] for a list element, whatever its index.
        json doc = row.doc;
        const std::vector<std::string> lines =
            logOf([&] { EXPECT_EQ(boundLists(doc, 3, " test"), row.cuts) << row.name; });
        EXPECT_EQ(doc, row.expected) << row.name;
        if (row.logged != nullptr) {
            EXPECT_TRUE(anyLine(lines, row.logged)) << row.name;
            EXPECT_TRUE(anyLine(lines, "[ERR]")) << row.name;
        } else {
            EXPECT_FALSE(anyLine(lines, "[ERR]")) << row.name;
        }
    }
}

TEST(MiddleOfficeListBound, AFloodOfCutListsIsLoggedInAFewLines)
{
    json doc = json::object();
    for (int i = 0; i < 50; ++i) {
        // Each list has 5 elements against a limit of 3, so all 50 are cut and the return value
        // must count them all, although few are logged one by one.
        doc["list" + std::to_string(i)] = numbers(5);
    }
    const std::vector<std::string> lines = logOf([&] { EXPECT_EQ(boundLists(doc, 3, " test"), 50); });
    int errors = 0;
    for (const std::string& line : lines) {
        errors += line.find("[ERR]") != std::string::npos ? 1 : 0;
    }
    EXPECT_LE(errors, 4);
    EXPECT_TRUE(anyLine(lines, "50 lists cut to 3 elements in all"));
}

TEST_F(MiddleOfficeTest, AWatchListLongerThanTheBoundKeepsItsFirstEntries)
{
    auto user = login();
    json datas = json::array();
    // Five entries too many. Codes run from C0 upwards and are distinct, so the number stored
    // equals the number kept; the first code cut off is C followed by the limit itself.
    const int count = static_cast<int>(kMaxWatchListElements) + 5;
    for (int i = 0; i < count; ++i) {
        datas.push_back(watchEntry("C" + std::to_string(i), "SEHK", "HK_STOCK", i + 1));
    }
    m_peer.script("GET", "/account/norva/optional/query", bussiness_test::replies({datasReply(datas)}));
    // Cutting is not a failure: the query still returns 0, and the log names the length before the
    // cut.
    const std::vector<std::string> lines = logOf([&] { EXPECT_EQ(m_client->QueryCustomCode("ALL"), 0); });
    EXPECT_TRUE(anyLine(lines, "holds " + std::to_string(count) + " elements"));
    EXPECT_EQ(tradehelper::GetCustomCodeList(user, typeId<datacenter::CCustomCode>()).size(), kMaxWatchListElements);
    EXPECT_TRUE(stored(user, "SEHK_C0"));
    EXPECT_FALSE(stored(user, "SEHK_C" + std::to_string(kMaxWatchListElements)));
}

}  // namespace
