/*
 * Pins how the outcome of an HTTP call becomes a result code and a message. CTestApi feeds a body,
 * status and status line into the storing callback of CHttpBase, and checkError then judges that
 * stored record, after which errCode and errMsg repeat its verdict. The record belongs to the
 * calling thread, so storing and checking must happen on the same one. Other cases run a real
 * client against a TLS peer, convert GBK text and decide which plain links may be used.
 */
#include "bussiness/http_client_base/http_base.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "peers/peer_process.h"
#include "peers/test_certs.h"

using norva::pylon::http::CHttpBase;
using norva::pylon::http::GbkToUtf8;
using norva::pylon::http::PlainLinkAllowed;

namespace {

class CTestApi : public CHttpBase
{
public:
    void answer(const std::string& body, int code, const std::string& text)
    {
        storingCallback()(body, code, text);
    }
};

}  // namespace

// One canned outcome and the verdict expected for it: nRet and ishavedata go to checkError, while
// status, statusLine and body go in through the callback.
struct CheckRow
{
    const char* name;
    int nRet;
    int status;
    const char* statusLine;
    const char* body;
    bool ishavedata;
    int result;
    const char* message;
};

class CheckError : public ::testing::TestWithParam<CheckRow>
{
};

TEST_P(CheckError, GivesTheResultCodeAndMessage)
{
    const CheckRow& row = GetParam();
    CTestApi api;
    api.answer(row.body, row.status, row.statusLine);
    EXPECT_EQ(api.checkError(row.nRet, row.ishavedata), row.result);
    EXPECT_EQ(api.errCode(), row.result);
    EXPECT_EQ(api.errMsg(), row.message);
}

// With status 200 the JSON code decides: 1001 comes back as 1001, a missing or null code counts as
// success, and a text code or non-JSON gives -4. Without ishavedata, another non-zero status comes
// back as it is with the status line. With ishavedata, the body's own code and msg take over:
// status 400 with code 5 gives 5 and a fixed text, but without msg it falls back to 400 and "Bad".
// An empty body keeps the status, as 110 shows, and status 0 becomes -5.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckError,
    ::testing::Values(
        CheckRow{"notPerformed", 1, 0, "why", "", false, -1, "why"},
        CheckRow{"code200", 0, 200, "OK", R"({"code":200})", false, 0, ""},
        CheckRow{"logicError", 0, 200, "OK", R"({"code":1001})", false, 1001, ""},
        CheckRow{"noCode", 0, 200, "OK", R"({"data":1})", false, 0, "OK"},
        CheckRow{"nullCode", 0, 200, "OK", R"({"code":null})", false, 0, "OK"},
        CheckRow{"notJson", 0, 200, "OK", "<html>", false, -4, ""},
        CheckRow{"codeNotANumber", 0, 200, "OK", R"({"code":"200"})", false, -4, ""},
        CheckRow{"serverError", 0, 500, "Internal Server Error", "", false, 500, "Internal Server Error"},
        CheckRow{"gbkStatusLine", 0, 500, "\xb4\xed\xce\xf3", "", false, 500, "错误"},
        CheckRow{"watchListParam", 0, 400, "Bad", R"({"code":20210101,"msg":"参数"})", true, 20210101,
                 "参数"},
        CheckRow{"watchListOther", 0, 400, "Bad", R"({"code":5,"msg":"x"})", true, 5,
                 "添加自选失败，参数错误"},
        CheckRow{"watchListServerError", 0, 500, "Internal Server Error", R"({"code":500,"msg":"boom"})", true, 500,
                 "boom"},
        CheckRow{"watchListNoMsg", 0, 400, "Bad", R"({"code":5})", true, 400, "Bad"},
        CheckRow{"watchListNotJson", 0, 400, "Bad", "oops", true, -4, ""},
        CheckRow{"watchListCodeText", 0, 400, "Bad", R"({"code":"x","msg":"m"})", true, -4, "m"},
        CheckRow{"refused", 0, 111, "Connection refused", "", false, 111, "Connection refused"},
        CheckRow{"watchListTimedOut", 0, 110, "request timed out", "", true, 110, "request timed out"},
        CheckRow{"noAnswer", 0, 0, "", "", false, -5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GbkToUtf8, ConvertsGbkAndKeepsUtf8AndAscii)
{
    // These two bytes are not valid UTF-8, so they must be converted; the Chinese text two lines
    // down already is UTF-8 and must come back unchanged.
    EXPECT_EQ(GbkToUtf8("\xc4\xe3"), "你");
    EXPECT_EQ(GbkToUtf8("plain text"), "plain text");
    EXPECT_EQ(GbkToUtf8("已超时"), "已超时");
    EXPECT_EQ(GbkToUtf8(""), "");
}

TEST(PlainLinkAllowed, PlainHttpOnlyToLoopbackUnlessAllowed)
{
    struct Row
    {
        const char* url;
        bool allowPlain;
        bool allowed;
    };
    const Row rows[] = {
        {"https://api.example.com/x", false, true},  {"http://127.0.0.1:8080/x", false, true},
        {"http://127.9.9.9/x", false, true},          {"http://LOCALHOST/x", false, true},
        {"http://[::1]:80/x", false, true},           {"http://api.example.com/x", false, false},
        {"HTTP://10.0.0.1/x", false, false},          {"http://127.0.0.1.example.com/", false, false},
        {"http://api.example.com/x", true, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PlainLinkAllowed(row.url, row.allowPlain), row.allowed) << row.url;
    }
}

struct TlsRow
{
    const char* name;
    const char* cert;
};

class CheckErrorOverTls : public ::testing::TestWithParam<TlsRow>
{
protected:
    // Writing to a connection the peer has closed raises SIGPIPE, whose default action would end
    // the whole test process.
    static void SetUpTestSuite() { signal(SIGPIPE, SIG_IGN); }
    norva::test::CTestCerts m_certs;
};

// The whole path of a JSON call: a certificate the client refuses is never a success.
TEST_P(CheckErrorOverTls, RefusedCertificateIsAFailure)
{
    ASSERT_TRUE(m_certs.ok());
    norva::test::CPeerProcess peer("http_peer.js",
                                   {m_certs.certFile(GetParam().cert), m_certs.keyFile(GetParam().cert)});
    ASSERT_GT(peer.port(), 0);
    CTestApi api;
    norva::pylon::http::CHttpClient client;
    client.SetTlsOptions({m_certs.caFile()});
    // GoogleTest allows one stderr capture at a time, so this one has to be ended by
    // GetCapturedStderr before the next row starts another.
    testing::internal::CaptureStderr();
    const bool notPerformed = client.Start("https://localhost:" + std::to_string(peer.port()) + "/json",
                                           api.storingCallback(), norva::pylon::http::HTTP_GET);
    testing::internal::GetCapturedStderr();
    const int result = api.checkError(notPerformed ? 1 : 0);
    EXPECT_NE(result, 0);
    EXPECT_EQ(result, norva::pylon::http::kHttpErrTls);
    EXPECT_NE(api.errMsg().find("certificate verify failed"), std::string::npos) << api.errMsg();
}

INSTANTIATE_TEST_SUITE_P(Rows, CheckErrorOverTls,
                         ::testing::Values(TlsRow{"expired", "expired"}, TlsRow{"wrongHost", "other"},
                                           TlsRow{"selfSigned", "selfsigned"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckError, EachThreadKeepsItsOwnCall)
{
    CTestApi api;
    api.answer(R"({"code":1001})", 200, "OK");
    std::thread other([&api] {
        // A call on another thread starts with an empty record and leaves this one alone.
        EXPECT_EQ(api.errCode(), 0);
        api.answer("", 502, "Bad Gateway");
        EXPECT_EQ(api.checkError(0), 502);
        EXPECT_EQ(api.errMsg(), "Bad Gateway");
    });
    other.join();
    // The other thread's 502 came later, yet this thread still reads its own body and gets 1001
    // from it.
    EXPECT_EQ(api.rsp(), R"({"code":1001})");
    EXPECT_EQ(api.checkError(0), 1001);
    EXPECT_EQ(api.errCode(), 1001);
}
