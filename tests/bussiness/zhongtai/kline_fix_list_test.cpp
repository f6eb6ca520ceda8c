// The K-line fix-file list: the request, and the one record its reply leaves in the user data.

#include "common/net/log_capture.h"
#include "tests/bussiness/zhongtai/zhong_tai_fixture.h"

namespace {

using namespace zhongtai_test;
using bussiness_test::replies;

class KlineFixListTest : public MiddleOfficeTest
{
protected:
    // Returns every record of this type the user holds, so a test can tell a replaced record from
    // a second one added beside it.
    std::vector<std::shared_ptr<datacenter::FixKlineInfo>> records(const std::shared_ptr<datacenter::CUserData>& user)
    {
        return user->getDataListAs<datacenter::FixKlineInfo>(typeId<datacenter::FixKlineInfo>());
    }
    static std::vector<std::string> names(const datacenter::FixKlineInfo& info)
    {
        // Copies the repeated protobuf field into a vector, which gives the tests a plain == with
        // an expected list.
        return {info.strfilename().begin(), info.strfilename().end()};
    }
};

TEST_F(KlineFixListTest, TheRequestIsAGetWithTheCommonHeadersAndItsUrlsAreKeptInOrder)
{
    auto user = login();
    m_peer.script("GET", "/operation/file/list",
                  replies({json{{"code", 200},
                                {"msg", kBodyMarker},
                                {"data", json::array({{{"sourceUrls", {"https://h/a/fix-1.csv", "https://h/b/fix-2.csv"}}},
                                                      {{"id", 3}, {"sourceUrls", {"https://h/c/fix-3.csv"}}}})}}}));
    // The executable's capture holds the logger: stop it, log here, hand it back.
    norva::logutils::norva_logger::instance().shutdown();
    auto capture = ::CLogCapture::attach();
    // The reply has two elements with two and one addresses. They end up in one record as fix-1,
    // fix-2, fix-3: element order first, then the order inside each element.
    EXPECT_EQ(m_client->QueryFixKlineFileList(), 0);
    const auto lines = capture->finish();
    bussiness_test::CLogCapture::current()->resume();

    // The query string is part of the target, and a GET has neither a body nor a Content-Length
    // header.
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/operation/file/list?businessType=KLINE");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(headerNames(requests[0]),
              (std::vector<std::string>{"Host", "Connection", "Authorization", "Content-Type", "Device-Id", "Platform",
                                        "Request-Origion", "Version", "accept"}));
    const auto stored = records(user);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->strrootpath(), "");
    EXPECT_EQ(names(*stored[0]),
              (std::vector<std::string>{"https://h/a/fix-1.csv", "https://h/b/fix-2.csv", "https://h/c/fix-3.csv"}));
    // The address is logged, the reply and the token are not.
    bool api = false;
    // The address has to appear in at least one line, so it is gathered with "or"; the three texts
    // that must not appear are checked on each line. kBodyMarker sits in the reply's msg, so a
    // line quoting the reply would be caught even if it left the addresses out.
    for (const auto& line : lines) {
        api = api || line.find(" api:" + m_peer.url() + "/operation/file/list?businessType=KLINE param:") !=
                         std::string::npos;
        EXPECT_EQ(line.find("fix-1.csv"), std::string::npos) << line;
        EXPECT_EQ(line.find(kAccessToken), std::string::npos) << line;
        EXPECT_EQ(line.find(kBodyMarker), std::string::npos) << line;
    }
    EXPECT_TRUE(api);
}

TEST_F(KlineFixListTest, RepliesAreStoredOnlyWhenWholeAndCode200)
{
    struct Case
    {
        const char* name;
        json body;
        int status;
        bool stored;                      // a new record replaces the earlier one
        // Compared only when stored is true; otherwise the earlier record's single name is
        // expected.
        std::vector<std::string> files;
    };
    // A missing or wrongly typed sourceUrls skips just that element: of {}, "x" and ["u1"] only u1
    // remains. A wrong type inside a list, as in ["u1", 7], or an element that is no object
    // rejects the whole reply, so even the good u1 is not kept. The code must be the number 200;
    // the text "200" does not count.
    const Case cases[] = {
        {"data null: an empty record", {{"code", 200}, {"data", nullptr}}, 200, true, {}},
        {"elements without an address list add nothing",
         {{"code", 200}, {"data", json::array({json::object(), {{"sourceUrls", "x"}}, {{"sourceUrls", {"u1"}}}})}},
         200, true, {"u1"}},
        {"an address that is a number stores nothing",
         {{"code", 200}, {"data", json::array({{{"sourceUrls", {"u1", 7}}}})}}, 200, false, {}},
        {"an element that is no object stores nothing", {{"code", 200}, {"data", json::array({"u1"})}}, 200, false, {}},
        {"code not 200", {{"code", 500}, {"data", json::array({{{"sourceUrls", {"u1"}}}})}}, 200, false, {}},
        {"code a text", {{"code", "200"}, {"data", json::array()}}, 200, false, {}},
        {"HTTP failure", {{"code", 200}, {"data", json::array({{{"sourceUrls", {"u1"}}}})}}, 503, false, {}},
        {"body not JSON", "not json", 200, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto user = login();
        // A record planted before each call makes both outcomes visible. One record must be there
        // afterwards: holding the new files if the reply was taken, or "earlier" if it was not.
        auto earlier = std::make_shared<datacenter::FixKlineInfo>();
        earlier->add_strfilename("earlier");
        user->setData(typeId<datacenter::FixKlineInfo>(), "", earlier);
        m_peer.script("GET", "/operation/file/list", json::array({{{"status", c.status}, {"body", c.body}}}));
        // The return value is not compared, since the cases are about the stored record only.
        m_client->QueryFixKlineFileList();
        const auto stored = records(user);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(names(*stored[0]), c.stored ? c.files : std::vector<std::string>{"earlier"});
    }
}

}  // namespace
