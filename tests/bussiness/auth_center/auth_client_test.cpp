#include <gtest/gtest.h>

#include <QByteArray>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/support/auth_peer_fixture.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/device_info.h"
#include "common/utils/password_hash.h"
#include "datacenter/data_center.h"

namespace {

using namespace norva::pylon;
using bussiness_test::kSecrets;
using bussiness_test::replies;
using bussiness_test::tokenBody;
using nlohmann::json;

const ::testing::Environment* const kLogCapture =
    ::testing::AddGlobalTestEnvironment(new bussiness_test::CLogCapture);

std::string mac()
{
    char buffer[16] = {0};
    utils::GetMacAddress(buffer, sizeof(buffer));
    return buffer;
}

class AuthClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.ok());
        bussiness_test::SystemConfig config;
        config.env = "QA";
        m_peer.configure(config);
        m_dataCenter = std::make_shared<datacenter::CDataCenter>();
        m_client = std::make_unique<auth::CAuthClient>(m_dataCenter);
        m_client->setQRCodePollInterval(std::chrono::milliseconds(10));
    }

    std::shared_ptr<datacenter::CUserBaseInfo> registeredToken(const std::string& name)
    {
        auto user = m_dataCenter->getUserData(name);
        return user ? user->getLoginToken() : nullptr;
    }

    bussiness_test::CAuthPeer m_peer;
    std::shared_ptr<datacenter::CDataCenter> m_dataCenter;
    std::unique_ptr<auth::CAuthClient> m_client;
};

// The method, path, headers and the order of the body's names, operation by operation.
struct RequestRow
{
    const char* name;
    std::function<void(auth::CAuthClient&)> call;
    const char* method;
    const char* path;
    const char* contentType;
    const char* authorization;  // "client", "default", "bearer" or "<none>"
    const char* paramNames;
};

class AuthRequests : public AuthClientTest, public ::testing::WithParamInterface<RequestRow>
{
};

TEST_P(AuthRequests, CarryTheirMethodPathHeadersAndFields)
{
    const RequestRow& row = GetParam();
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    ASSERT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), 0);
    m_peer.reset();
    row.call(*m_client);
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, row.method);
    EXPECT_EQ(request.path, row.path);
    EXPECT_EQ(request.header("Content-type"), row.contentType);
    const std::string auth = row.authorization;
    const std::string expected = auth == "client" || auth == "default" ? "Basic cXJfamtid2lmOnRzZWMx"
                                 : auth == "bearer"                    ? "Bearer acc-tok-7f3a"
                                                                       : "<none>";
    EXPECT_EQ(request.header("Authorization"), expected);
    EXPECT_EQ(request.paramNames(), row.paramNames);
    EXPECT_EQ(request.header("UserType"), "<none>");
}

constexpr const char* kForm = "application/x-www-form-urlencoded";

INSTANTIATE_TEST_SUITE_P(
    Operations, AuthRequests,
    ::testing::Values(
        RequestRow{"UserLogin", [](auth::CAuthClient& c) { c.UserLogin("a@b.c", "x", 0, "C9"); }, "POST",
                   "/v2/token", kForm, "client",
                   "scope,grant_type,login_type,username,pwd_type,password,device_id,device_name,company_id"},
        RequestRow{"UserSmsCodeLogin", [](auth::CAuthClient& c) { c.UserSmsCodeLogin("852", "1", ""); },
                   "POST", "/v2/token", kForm, "client",
                   "scope,grant_type,login_type,username,pwd_type,password,device_id,device_name"},
        RequestRow{"RefreshToken", [](auth::CAuthClient& c) { c.RefreshToken("r"); }, "POST", "/v2/token",
                   kForm, "client", "grant_type,scope,refresh_token,device_id"},
        RequestRow{"GetQRCode", [](auth::CAuthClient& c) { c.GetQRCode(); }, "POST", "/v2/qrcode/code", kForm,
                   "default", "client_id,redirect_uri,device_id,state,device_name"},
        RequestRow{"GetQRCodeState",
                   [](auth::CAuthClient& c) {
                       int phase = 1;
                       c.GetQRCodeState("S", "C", phase);
                   },
                   "GET", "/v2/qrcode/status", kForm, "client", "code,state,exp"},
        RequestRow{"FindPassword", [](auth::CAuthClient& c) { c.FindPassword("852", "1", "p", "C9"); }, "PUT",
                   "/v2/password", kForm, "<none>",
                   "phone_number,sms_code,password,device_id,validate_type,company_id"},
        RequestRow{"FindEmailPassword",
                   [](auth::CAuthClient& c) { c.FindEmailPassword("a@b", "1", "p", ""); }, "PUT",
                   "/v2/password", kForm, "<none>", "email,sms_code,password,device_id,validate_type"},
        RequestRow{"InitPassword", [](auth::CAuthClient& c) { c.InitPassword("p"); }, "POST", "/v2/password",
                   kForm, "bearer", "password"},
        RequestRow{"UserSendSmsLogin", [](auth::CAuthClient& c) { c.UserSendSms("852", 0); }, "GET",
                   "/v2/sms-code", kForm, "client", "device_id,phone,send_type"},
        RequestRow{"UserSendSmsEmail", [](auth::CAuthClient& c) { c.UserSendSms("a@b", 3); }, "GET",
                   "/v2/email-code", kForm, "client", "device_id,email,send_type"},
        RequestRow{"UserSendSmsOther", [](auth::CAuthClient& c) { c.UserSendSms("852", 4); }, "GET",
                   "/v2/sms-code", kForm, "client", "device_id,phone"},
        RequestRow{"GetUserDevices", [](auth::CAuthClient& c) { c.GetUserDevices(); }, "GET", "/v2/devices",
                   "<none>", "bearer", ""},
        RequestRow{"DelUserDevices", [](auth::CAuthClient& c) { c.DelUserDevices("A1"); }, "DELETE",
                   "/v2/device", "application/json;charset=UTF-8", "bearer", R"({"device_id":"A1"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthClientTest, FieldValuesArePercentEncodedAndArriveUnchanged)
{
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    ASSERT_EQ(m_client->UserLogin("a&b=c+d é", "a&b=c+d é", 0, ""), 0);
    const auto request = m_peer.requests().at(0);
    EXPECT_NE(request.body.find("&username=a%26b%3Dc%2Bd%20%C3%A9&"), std::string::npos) << request.body;
    EXPECT_EQ(request.param("password"), "a&b=c+d é");
    EXPECT_EQ(request.param("login_type"), "phone");
    EXPECT_EQ(request.param("device_id"), mac());
    EXPECT_EQ(request.param("device_name"), utils::GetLocalHostName());
    EXPECT_EQ(request.param("company_id"), "<none>");

    m_client->UserLogin("someone@norva.test", "x", 0, "C9");
    EXPECT_EQ(m_peer.requests().at(1).param("login_type"), "email");
    EXPECT_EQ(m_peer.requests().at(1).param("company_id"), "C9");
}

TEST_F(AuthClientTest, EnvironmentChoosesTheClientCredential)
{
    const struct
    {
        const char* env;
        const char* credential;
    } rows[] = {
        {"PRO", "Basic bm9ydmFfcHlsb25fcHJvZF9jbGllbnQ6dGVzdC1zZWNyZXQtbm90LWluLXVzZQ=="},
        {"pro", "Basic cXJfamtid2lmOnRzZWMx"},
        {"PRO ", "Basic cXJfamtid2lmOnRzZWMx"},
        {"", "Basic cXJfamtid2lmOnRzZWMx"},
    };
    for (const auto& row : rows) {
        bussiness_test::SystemConfig config;
        config.env = row.env;
        m_peer.configure(config);
        m_peer.reset();
        auth::CAuthClient client(m_dataCenter);
        client.RefreshToken("r");
        client.GetQRCode();
        const auto requests = m_peer.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].header("Authorization"), row.credential) << row.env;
        // The QR code always goes with the default client.
        EXPECT_EQ(requests[1].header("Authorization"), "Basic cXJfamtid2lmOnRzZWMx") << row.env;
    }
}

// Results and GetErrorInfo after a password login, by the server's answer.
struct ResultRow
{
    const char* name;
    json reply;  // one scripted step
    int result;
    int code;
    const char* text;
};

class LoginResults : public AuthClientTest, public ::testing::WithParamInterface<ResultRow>
{
};

TEST_P(LoginResults, GiveTheTableCodeAndText)
{
    const ResultRow& row = GetParam();
    m_peer.script("POST", "/v2/token", json::array({row.reply}));
    EXPECT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), row.result);
    std::string text;
    EXPECT_EQ(m_client->GetErrorInfo(text), row.code);
    EXPECT_EQ(text, row.text);
    // Nobody is registered after a failure.
    EXPECT_EQ(m_dataCenter->getUserData("85260000001") != nullptr, row.result == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LoginResults,
    ::testing::Values(
        ResultRow{"success", {{"body", tokenBody()}}, 0, 0, "成功"},
        ResultRow{"wrongPassword", {{"body", {{"code", 2011104}}}}, 2011104, 2011104, "用户名密码不匹配"},
        ResultRow{"needSms", {{"body", {{"code", 2011102}}}}, 2011102, 2011102, "需要请求手机验证码"},
        ResultRow{"codeWithoutRow", {{"body", {{"code", 4242424}}}}, 4242424, 4242424, "登录失败（错误码 4242424）"},
        ResultRow{"badGateway",
                  {{"status", 502}, {"reason", "Bad Gateway"}, {"body", "x"}},
                  502,
                  502,
                  "服务器错误（502）"},
        ResultRow{"serverErrorPage",
                  {{"status", 500}, {"reason", "Internal Server Error"}, {"body", "<html>oops</html>"}},
                  500,
                  500,
                  "服务器错误（500）"},
        // A token answer must carry the access token and its lifetime; nothing is stored without.
        ResultRow{"withoutData", {{"body", {{"code", 200}}}}, -4, -4, "数据解析异常"},
        ResultRow{"withoutLifetime", {{"body", tokenBody({{"access_token", "t"}})}}, -4, -4, "数据解析异常"},
        ResultRow{"emptyAccessToken",
                  {{"body", tokenBody({{"access_token", ""}, {"expires_in", 7200}})}},
                  -4,
                  -4,
                  "数据解析异常"},
        ResultRow{"notJson", {{"body", "<html>"}}, -4, -4, "数据解析异常"},
        ResultRow{"noCode", {{"body", {{"data", {{"access_token", "t"}}}}}}, -4, -4, "数据解析异常"},
        ResultRow{"array", {{"body", json::array({1, 2})}}, -4, -4, "数据解析异常"},
        ResultRow{"tokenNotText", {{"body", tokenBody({{"access_token", 5}})}}, -4, -4, "数据解析异常"},
        ResultRow{"dataNotObject", {{"body", {{"code", 200}, {"data", "x"}}}}, -4, -4, "数据解析异常"},
        ResultRow{"companyIdText",
                  {{"body", tokenBody({{"company_list", {{{"id", "1"}}}}})}},
                  -4,
                  -4,
                  "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthClientTest, RefusedConnectionGivesTheSocketErrorText)
{
    bussiness_test::SystemConfig config;
    config.login = "http://127.0.0.1:1";
    bussiness_test::loadSystemConfig(config);
    EXPECT_EQ(m_client->RefreshToken("r"), 111);
    std::string text;
    EXPECT_EQ(m_client->GetErrorInfo(text), 111);
    EXPECT_EQ(text, "网络连接失败");
}

// A self-signed certificate: refused with the user's words, the OpenSSL reason only in the log.
TEST_F(AuthClientTest, SelfSignedCertificateGivesTheUsersWords)
{
    const norva::test::CTestCerts& certs = bussiness_test::testCerts();
    norva::test::CPeerProcess untrusted(
        "auth_peer.js", std::vector<std::string>{certs.certFile("selfsigned"), certs.keyFile("selfsigned")});
    ASSERT_GT(untrusted.port(), 0);
    bussiness_test::SystemConfig config;
    config.env = "QA";
    config.login = "https://localhost:" + std::to_string(untrusted.port());
    bussiness_test::loadSystemConfig(config);
    EXPECT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), EPROTO);
    std::string text;
    EXPECT_EQ(m_client->GetErrorInfo(text), EPROTO);
    EXPECT_EQ(text, "证书校验失败，连接不安全");
    EXPECT_FALSE(m_dataCenter->getUserData("85260000001"));
}

TEST_F(AuthClientTest, UnansweredRequestEndsAtItsDeadlineAndCancelEndsItAtOnce)
{
    EXPECT_EQ(auth::CAuthClient::kRequestTimeoutSecond, 30);
    m_peer.script("POST", "/v2/token", json::array({{{"hang", true}}}));
    m_client->setRequestTimeoutSeconds(1);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), ETIMEDOUT);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    std::string text;
    EXPECT_EQ(m_client->GetErrorInfo(text), ETIMEDOUT);
    EXPECT_EQ(text, "网络连接超时");
    EXPECT_FALSE(m_dataCenter->getUserData("85260000001"));

    m_client->setRequestTimeoutSeconds(30);
    std::thread cancel([&] {
        while (m_peer.requests().size() < 2u) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        m_client->CancelRequests();
    });
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), ECANCELED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    cancel.join();
    EXPECT_FALSE(m_dataCenter->getUserData("85260000001"));
    // The stand-in still serves a good login afterwards.
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    EXPECT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), 0);
}

// A malformed or incomplete sys_config.xml names no login server: the user reads which file is
// wrong, not an unknown error, and nothing is sent.
TEST_F(AuthClientTest, NoConfiguredServerNamesTheConfigurationFile)
{
    bussiness_test::SystemConfig config;
    config.login = "";
    const QString file = bussiness_test::loadSystemConfig(config);
    EXPECT_EQ(m_client->RefreshToken("r"), http::CHttpBase::kConfigError);
    std::string text;
    EXPECT_EQ(m_client->GetErrorInfo(text), http::CHttpBase::kConfigError);
    EXPECT_EQ(QString::fromStdString(text), QStringLiteral("配置文件错误：") + file);
}

TEST_F(AuthClientTest, PlainHttpToAnotherHostIsRefusedUnlessAllowed)
{
    char ip[64] = {0};
    ASSERT_EQ(utils::GetLocalIp(ip, sizeof(ip)), 0);
    if (std::string(ip).rfind("127.", 0) == 0) {
        GTEST_SKIP() << "no address besides loopback";
    }
    bussiness_test::SystemConfig config;
    config.login = std::string("http://") + ip + ":1";
    bussiness_test::loadSystemConfig(config);
    EXPECT_EQ(m_client->RefreshToken("r"), -1);
    std::string text;
    EXPECT_EQ(m_client->GetErrorInfo(text), -1);
    // The development setting lets the request go out (and find nobody there).
    config.allowPlainHttp = 1;
    bussiness_test::loadSystemConfig(config);
    EXPECT_EQ(m_client->RefreshToken("r"), 111);
}

TEST_F(AuthClientTest, TokenRepliesFillTheRecordOrTheCompanyList)
{
    m_peer.script(
        "POST", "/v2/token",
        replies({tokenBody(),
                 tokenBody({{"company_list",
                             {{{"id", 65537}, {"name", "A"}, {"uuid", "u-1"}, {"code", nullptr}}}}}),
                 tokenBody({{"company_list", json::array()}, {"access_token", "new-acc-5c2e"}, {"expires_in", 3600}}),
                 {{"code", 200}}}));
    ASSERT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), 0);
    auto info = m_client->getUserInfo();
    EXPECT_EQ(info->access_token(), "acc-tok-7f3a");
    EXPECT_EQ(info->over_time(), 7200);
    EXPECT_TRUE(utils::VerifyPasswordHash(kSecrets[0], info->psw()));
    EXPECT_EQ(info->psw().find(kSecrets[0]), std::string::npos);

    EXPECT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), 2011103);
    const auto companies = m_client->getCompanyList();
    ASSERT_EQ(companies.size(), 1u);
    EXPECT_EQ(companies[0]->id, 1);
    EXPECT_EQ(companies[0]->uuid, "u-1");
    EXPECT_EQ(companies[0]->code, "");
    EXPECT_EQ(m_client->getUserInfo()->access_token(), "acc-tok-7f3a");

    // An empty list is ignored; without refresh_token the refresh token stays.
    EXPECT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, "u-1"), 0);
    EXPECT_EQ(m_client->getUserInfo()->access_token(), "new-acc-5c2e");
    EXPECT_EQ(m_client->getUserInfo()->over_time(), 3600);
    EXPECT_EQ(m_client->getCompanyList().size(), 1u);
    m_client->ClearCompanyList();
    EXPECT_TRUE(m_client->getCompanyList().empty());

    // code 200 without data fails the login and changes no token; ParseToken alone takes it.
    EXPECT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), -4);
    EXPECT_EQ(m_client->getUserInfo()->refresh_token(), "ref-tok-91bd");
    EXPECT_EQ(m_client->ParseToken(R"({"code":200})"), 0);
    // The registered user saw each change through its own record.
    EXPECT_EQ(registeredToken("85260000001")->access_token(), "new-acc-5c2e");
}

TEST_F(AuthClientTest, RenewalReachesTheRegisteredUserAndTheLockCheckRegistersNobody)
{
    m_peer.script("POST", "/v2/token",
                  replies({tokenBody(), tokenBody({{"access_token", "new-acc-5c2e"}, {"expires_in", 3600}}),
                           tokenBody({{"access_token", "acc-tok-7f3a"}, {"expires_in", 7200}})}));
    ASSERT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), 0);
    const auto user = m_dataCenter->getUserData("");
    ASSERT_TRUE(user);
    const auto before = user->getLoginToken();
    ASSERT_EQ(m_client->RefreshToken("ref-tok-91bd"), 0);
    EXPECT_EQ(m_peer.requests().back().param("refresh_token"), "ref-tok-91bd");
    EXPECT_EQ(m_dataCenter->getUserData("")->getLoginToken()->access_token(), "new-acc-5c2e");
    EXPECT_EQ(m_dataCenter->getUserData("")->getLoginToken()->over_time(), 3600);
    // The record a reader held is never changed under it.
    EXPECT_EQ(before->access_token(), "acc-tok-7f3a");

    // The unlock (lock flag) keeps the login's account, takes the accepted password's hash, and
    // a refused one leaves the record as it was.
    ASSERT_EQ(m_client->UserLogin("85260000001", kSecrets[7], 1, ""), 0);
    EXPECT_EQ(m_dataCenter->getUserData(""), user);
    EXPECT_EQ(user->getLoginToken()->access_token(), "acc-tok-7f3a");
    EXPECT_TRUE(utils::VerifyPasswordHash(kSecrets[7], user->getLoginToken()->psw()));
    m_peer.script("POST", "/v2/token", replies({{{"code", 2011213}}}));
    EXPECT_NE(m_client->UserLogin("85260099999", kSecrets[0], 1, ""), 0);
    EXPECT_EQ(user->getLoginToken()->user_name(), "85260000001");
    EXPECT_TRUE(utils::VerifyPasswordHash(kSecrets[7], user->getLoginToken()->psw()));
    EXPECT_FALSE(utils::VerifyPasswordHash(kSecrets[0], user->getLoginToken()->psw()));
}

TEST_F(AuthClientTest, RenewalWithoutARegisteredUserSkipsTheRegistration)
{
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    EXPECT_EQ(m_client->RefreshToken("ref-tok-91bd"), 0);
    EXPECT_FALSE(m_dataCenter->getUserData(""));
    m_peer.script("POST", "/v2/token", replies({tokenBody({{"company_list", {{{"id", 1}}}}})}));
    EXPECT_EQ(m_client->RefreshToken("ref-tok-91bd"), -4);
}

TEST_F(AuthClientTest, SmsLoginRegistersOnTokensAndKeepsTheNeedPasswordFlag)
{
    m_peer.script("POST", "/v2/token",
                  replies({tokenBody(), tokenBody({{"access_token", "a"}, {"expires_in", 60}, {"need_pwd", true}}),
                           tokenBody({{"access_token", "b"}, {"expires_in", 60}, {"need_pwd", false}}),
                           tokenBody({{"access_token", "c"}, {"expires_in", 60}, {"need_pwd", "yes"}})}));
    // No need_pwd: the user is registered all the same.
    ASSERT_EQ(m_client->UserSmsCodeLogin("85260000001", kSecrets[2], ""), 0);
    EXPECT_TRUE(m_dataCenter->getUserData("85260000001"));
    EXPECT_FALSE(m_client->isNeedPwd());
    // The code is no password: the record keeps none, so the idle lock asks the service.
    EXPECT_TRUE(m_client->getUserInfo()->psw().empty());
    ASSERT_EQ(m_client->UserSmsCodeLogin("85260000001", kSecrets[2], ""), 0);
    EXPECT_TRUE(m_client->isNeedPwd());
    ASSERT_EQ(m_client->UserSmsCodeLogin("85260000001", kSecrets[2], ""), 0);
    EXPECT_FALSE(m_client->isNeedPwd());
    EXPECT_EQ(m_client->UserSmsCodeLogin("85260000001", kSecrets[2], ""), -4);
    EXPECT_EQ(m_client->getUserInfo()->access_token(), "b");

    // An empty name sends the held one and leaves the name empty.
    m_client->UserSmsCodeLogin("", kSecrets[2], "");
    EXPECT_EQ(m_peer.requests().back().param("username"), "85260000001");
    EXPECT_EQ(m_client->getUserInfo()->user_name(), "");
}

TEST_F(AuthClientTest, SmsLoginFirstLoginCarriesTokensOrFails)
{
    m_peer.script(
        "POST", "/v2/token",
        replies({{{"code", -7}, {"data", {{"access_token", "new-acc-5c2e"}, {"refresh_token", "r"}, {"expires_in", 60}}}},
                 {{"code", -7}}}));
    ASSERT_EQ(m_client->UserSmsCodeLogin("85260000001", kSecrets[2], ""), -7);
    std::string text;
    EXPECT_EQ(m_client->GetErrorInfo(text), -7);
    EXPECT_EQ(text, "初次登录,需设置密码");
    EXPECT_TRUE(m_client->isNeedPwd());
    ASSERT_TRUE(registeredToken("85260000001"));
    EXPECT_EQ(registeredToken("85260000001")->access_token(), "new-acc-5c2e");

    EXPECT_EQ(m_client->UserSmsCodeLogin("85260000002", kSecrets[2], ""), -4);
    EXPECT_FALSE(m_dataCenter->getUserData("85260000002"));
}

TEST_F(AuthClientTest, AutomaticQrLoginRegistersBeforeTheRenewal)
{
    m_peer.script("POST", "/v2/token", replies({{{"code", 2010115}}}));
    EXPECT_EQ(m_client->UserQRCodeAutoLogin("ref-tok-91bd", "u77"), 2010115);
    EXPECT_TRUE(m_dataCenter->getUserData("u77"));
    EXPECT_EQ(m_client->getUserInfo()->deviceid(), mac());
}

TEST_F(AuthClientTest, QrCodeIsPublishedWithItsState)
{
    const int typeId = utils::GetMessageTypeId(std::make_shared<datacenter::QRCodeInfo>());
    m_peer.script(
        "POST", "/v2/qrcode/code",
        replies({{{"code", 200}, {"data", json::object()}},
                 {{"code", 200}, {"data", {{"redirect_uri", "https://x/home?c=1"}, {"code", "C1"}}}},
                 {{"code", 200}, {"data", {{"redirect_uri", "u"}}}}}));
    EXPECT_EQ(m_client->GetQRCode(), 0);
    EXPECT_FALSE(m_dataCenter->getGlobalData()->getData(typeId, "QRCode"));
    EXPECT_EQ(m_client->GetQRCode(), 0);
    auto info = std::dynamic_pointer_cast<datacenter::QRCodeInfo>(
        m_dataCenter->getGlobalData()->getData(typeId, "QRCode"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->qrcode_url(), "https://x/home?c=1");
    EXPECT_EQ(info->qrcode_code(), "C1");
    EXPECT_EQ(info->qrcode_state(), m_peer.requests().back().param("state"));
    EXPECT_EQ(info->qrcode_state().size(), 10u);
    EXPECT_EQ(info->qrcode_state().find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
              std::string::npos);
    EXPECT_EQ(m_peer.requests().back().param("redirect_uri"), "https://web.norva.invalid/home");
    EXPECT_EQ(m_client->GetQRCode(), -4);
}

TEST_F(AuthClientTest, QrStatePollsUntilAFinalState)
{
    const auto status = [](int value) { return json{{"code", 200}, {"data", {{"status", value}}}}; };
    m_peer.script("GET", "/v2/qrcode/status", replies({status(0), status(0), status(1)}));
    int phase = 1;
    EXPECT_EQ(m_client->GetQRCodeState("S", "C", phase), 1);
    EXPECT_EQ(m_peer.requests().size(), 3u);
    EXPECT_EQ(m_peer.requests().back().param("exp"), "1");

    // Phase 2: status 2 returns 2 even when the tokens do not parse; nobody is registered then.
    m_peer.reset();
    m_peer.script(
        "GET", "/v2/qrcode/status",
        replies({{{"code", 200}},
                 status(1),
                 {{"code", 200}, {"data", {{"status", 2}, {"userId", "u9"}, {"access_token", 3}}}}}));
    phase = 2;
    EXPECT_EQ(m_client->GetQRCodeState("S", "C", phase), 2);
    EXPECT_EQ(m_peer.requests().size(), 3u);
    EXPECT_FALSE(m_dataCenter->getUserData("u9"));
    EXPECT_EQ(m_client->getUserInfo()->user_name(), "u9");

    m_peer.script(
        "GET", "/v2/qrcode/status",
        replies({{{"code", 200},
                  {"data", {{"status", 2}, {"userId", "u10"}, {"access_token", "t"}, {"expires_in", 60}}}}}));
    EXPECT_EQ(m_client->GetQRCodeState("S", "C", phase), 2);
    EXPECT_TRUE(m_dataCenter->getUserData("u10"));

    // A failed poll ends with the request's own result; a wrongly typed status fails.
    m_peer.script("GET", "/v2/qrcode/status", replies({{{"code", 2010111}}}));
    EXPECT_EQ(m_client->GetQRCodeState("S", "C", phase), 0);
    std::string text;
    EXPECT_EQ(m_client->GetErrorInfo(text), 2010111);
    m_peer.script("GET", "/v2/qrcode/status", replies({{{"code", 200}, {"data", {{"status", "2"}}}}}));
    EXPECT_EQ(m_client->GetQRCodeState("S", "C", phase), -4);
    phase = 3;
    EXPECT_EQ(m_client->GetQRCodeState("S", "C", phase), 0);
}

TEST_F(AuthClientTest, QrPollIsPacedAndStopsForANewerRequest)
{
    m_client->setQRCodePollInterval(std::chrono::milliseconds(100));
    m_peer.script("GET", "/v2/qrcode/status", replies({{{"code", 200}, {"data", {{"status", 0}}}}}));
    std::atomic<int> result{0};
    std::thread poll([&] {
        int phase = 1;
        result = m_client->GetQRCodeState("S", "C", phase);
    });
    const auto start = std::chrono::steady_clock::now();
    while (m_peer.requests().size() < 3u) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Three polls at least one pause apart.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    m_peer.script("POST", "/v2/qrcode/code", replies({{{"code", 200}}}));
    EXPECT_EQ(m_client->GetQRCode(), 0);
    poll.join();
    EXPECT_EQ(result.load(), auth::CAuthClient::kPollStopped);

    std::thread again([&] {
        int phase = 2;
        result = m_client->GetQRCodeState("S", "C", phase);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    m_client->StopQRCodePoll();
    again.join();
    EXPECT_EQ(result.load(), auth::CAuthClient::kPollStopped);
}

// A poll starts one pause after the previous one ended, across the two phases and across waits
// that overlap (a newer wait ends the older one's poll at once): never two in flight.
TEST_F(AuthClientTest, QrPollsKeepTheirPauseAcrossPhasesAndWaits)
{
    constexpr int kPauseMs = 200;
    m_client->setQRCodePollInterval(std::chrono::milliseconds(kPauseMs));
    const auto status = [](int value) { return json{{"code", 200}, {"data", {{"status", value}}}}; };
    const auto expectPaced = [this] {
        const auto requests = m_peer.requests();
        for (size_t i = 1; i < requests.size(); ++i) {
            EXPECT_GE(requests[i].at - requests[i - 1].at, kPauseMs - 5) << i;
        }
        return requests.size();
    };
    // Answered at once: scanned at the second poll, refused at the fourth.
    m_peer.script("GET", "/v2/qrcode/status", replies({status(0), status(1), status(0), status(3)}));
    int phase = 1;
    EXPECT_EQ(m_client->GetQRCodeState("S", "C", phase), 1);
    phase = 2;
    EXPECT_EQ(m_client->GetQRCodeState("S", "C", phase), 3);
    EXPECT_EQ(expectPaced(), 4u);

    m_peer.reset();
    m_peer.script("GET", "/v2/qrcode/status", json::array({{{"body", status(0)}, {"delay", 300}}}));
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    std::thread older([&] {
        int p = 1;
        first = m_client->GetQRCodeState("S", "C", p);
    });
    while (m_peer.requests().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::thread newer([&] {
        int p = 1;
        second = m_client->GetQRCodeState("S2", "C2", p);
    });
    older.join();
    EXPECT_EQ(first.load(), auth::CAuthClient::kPollStopped);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    m_client->StopQRCodePoll();
    newer.join();
    EXPECT_EQ(second.load(), auth::CAuthClient::kPollStopped);
    EXPECT_GE(expectPaced(), 3u);
}

TEST_F(AuthClientTest, LoginAndQrPollOnTwoThreadsKeepTheirOwnResults)
{
    m_peer.script("POST", "/v2/token", replies({{{"code", 2011104}, {"delay", 30}}}));
    m_peer.script("POST", "/v2/token", json::array({{{"body", {{"code", 2011104}}}, {"delay", 30}}}));
    m_peer.script("GET", "/v2/qrcode/status",
                  json::array({{{"status", 502}, {"reason", "Bad Gateway"}, {"delay", 20}}}));
    std::thread poll([&] {
        for (int i = 0; i < 5; ++i) {
            int phase = 1;
            EXPECT_EQ(m_client->GetQRCodeState("S", "C", phase), 0);
            std::string text;
            EXPECT_EQ(m_client->GetErrorInfo(text), 502);
            EXPECT_EQ(text, "服务器错误（502）");
        }
    });
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), 2011104);
        std::string text;
        EXPECT_EQ(m_client->GetErrorInfo(text), 2011104);
        EXPECT_EQ(text, "用户名密码不匹配");
    }
    poll.join();
}

TEST_F(AuthClientTest, SmsCodeRequestsFollowTheirType)
{
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    m_client->UserSmsCodeLogin("85260000001", kSecrets[2], "");
    m_peer.reset();
    m_client->UserSendSms("", 1);
    m_client->UserSendSms("a@b.c", 3);
    const auto requests = m_peer.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].param("phone"), "85260000001");
    EXPECT_EQ(requests[0].param("send_type"), "find_pwd");
    EXPECT_EQ(requests[0].param("device_id"), mac());
    EXPECT_EQ(requests[0].header("Accept-Language"), "zh-CN");
    EXPECT_EQ(requests[1].param("email"), "a@b.c");
    EXPECT_EQ(requests[1].param("send_type"), "find_pwd");
}

TEST_F(AuthClientTest, DevicesAreStoredWithTheLocalOneMarked)
{
    m_peer.script("POST", "/v2/token", replies({tokenBody()}));
    ASSERT_EQ(m_client->UserLogin("85260000001", kSecrets[0], 0, ""), 0);
    std::string lower = mac();
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto device = [](const std::string& id) {
        return json{{"device_id", id}, {"device_name", "d-" + id}, {"operated_at", "2026-01-01"}};
    };
    const auto list = [](json devices) { return json{{"code", 200}, {"data", {{"device_list", devices}}}}; };
    m_peer.script(
        "GET", "/v2/devices",
        replies({list(json::array()), list(json::array({device(mac()), device("X1")})),
                 list(json::array({device(lower)})),
                 list(json::array({device("Y1"), json{{"device_id", "Y2"}, {"operated_at", "x"}}}))}));
    const auto user = m_dataCenter->getUserData("");
    const int typeId = utils::GetMessageTypeId(std::make_shared<datacenter::DevicesItems>());
    EXPECT_EQ(m_client->GetUserDevices(), 0);
    EXPECT_TRUE(user->getDataList(typeId).empty());
    EXPECT_EQ(m_client->GetUserDevices(), 0);
    EXPECT_EQ(m_peer.requests().back().header("x-api-key"), "dGVzdC1hcGkta2V5");
    auto local = std::dynamic_pointer_cast<datacenter::DevicesItems>(user->getData(typeId, mac()));
    auto other = std::dynamic_pointer_cast<datacenter::DevicesItems>(user->getData(typeId, "X1"));
    ASSERT_TRUE(local && other);
    EXPECT_TRUE(local->islocaldevice());
    EXPECT_FALSE(other->islocaldevice());
    EXPECT_EQ(other->device_name(), "d-X1");
    EXPECT_EQ(m_client->GetUserDevices(), 0);
    EXPECT_FALSE(
        std::dynamic_pointer_cast<datacenter::DevicesItems>(user->getData(typeId, lower))->islocaldevice());
    // An element without its name fails the whole list.
    EXPECT_EQ(m_client->GetUserDevices(), -4);
    EXPECT_FALSE(user->getData(typeId, "Y1"));

    m_peer.reset();
    EXPECT_EQ(m_client->DelUserDevices("A1"), 404);
    EXPECT_EQ(m_peer.requests().at(0).body, R"({"device_id":"A1"})");
    EXPECT_EQ(m_peer.requests().at(0).body.size(), 18u);
}

TEST_F(AuthClientTest, PasswordResetTakesTokensOrAsksForACompany)
{
    m_peer.script("PUT", "/v2/password",
                  replies({tokenBody(), tokenBody({{"company_list", {{{"id", 2}}}}}), {{"code", 2011213}}}));
    EXPECT_EQ(m_client->FindPassword("85260000001", kSecrets[2], kSecrets[7], ""), 0);
    EXPECT_EQ(m_client->getUserInfo()->access_token(), "acc-tok-7f3a");
    EXPECT_FALSE(m_dataCenter->getUserData(""));
    EXPECT_EQ(m_client->FindEmailPassword("a@b.c", kSecrets[2], kSecrets[7], ""), 2011103);
    EXPECT_EQ(m_client->FindPassword("85260000001", kSecrets[2], kSecrets[7], "u"), 2011213);
    EXPECT_EQ(m_peer.requests().back().param("password"), kSecrets[7]);
}

TEST_F(AuthClientTest, ErrorTableHoldsTheCodesAndReloads)
{
    const struct
    {
        int code;
        const char* text;
    } rows[] = {{0, "成功"},
                {-2, "数据解析异常"},
                {11001, "网络连接失败"},
                {2011101, "目前不支持此账户在Norva Pylon登入"},
                {2011216, "密码错误次数过多，需用短信登陆一次"},
                {2011219, "没设置密码"},
                {2011220, ""},
                {2011223, ""},
                {2011224, "邮箱验证码错误"},
                {2011226, "短信验证超过当日限制"},
                {-4, ""}};
    m_client->ReloadErrorMap();
    for (const auto& row : rows) {
        EXPECT_EQ(m_client->errorText(row.code), row.text) << row.code;
    }
}

}  // namespace
