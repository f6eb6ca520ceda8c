// The authentication client's answer handling: its blocking operations against the loopback
// answer server (http_answer_support.h), with a fresh client and data center per input. The
// first byte picks the operation (% 14) and, with its top bit, a user already logged in; the
// rest are the answers its requests get, in order.

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <openssl/evp.h>

#include "bussiness/auth_center/auth_client.h"
#include "bussiness/support/system_config_fixture.h"
#include "client_msg_def.pb.h"
#include "datacenter/data_center.h"
#include "fuzz/http_answer_support.h"

// A login keeps the password's salted hash, 100,000 rounds of key stretching: under ASan that
// is most of a second of work before the request is even sent. Here the hash takes one round
// (the real function, found past this one), so the fuzzer's time goes to the answers.
extern "C" int PKCS5_PBKDF2_HMAC(const char* pass, int passlen, const unsigned char* salt, int saltlen, int,
                                 const EVP_MD* digest, int keylen, unsigned char* out)
{
    using Derive = int (*)(const char*, int, const unsigned char*, int, int, const EVP_MD*, int, unsigned char*);
    static const auto s_real = reinterpret_cast<Derive>(dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC"));
    return s_real(pass, passlen, salt, saltlen, 1, digest, keylen, out);
}

namespace {

using namespace norva::pylon;

void setUpProcess()
{
    if (!fuzz::setUpAnswerProcess()) {
        return;
    }
    bussiness_test::SystemConfig config;
    config.login = fuzz::CAnswerServer::instance().url();
    bussiness_test::loadSystemConfig(config);
}

int run(auth::CAuthClient& client, int operation)
{
    int phase = operation == 6 ? 1 : 2;
    switch (operation) {
    case 0:
        return client.UserLogin("85260000001", "pw-1", 0, "");
    case 1:
        return client.UserLogin("someone@example.com", "pw-2", 1, "7");
    case 2:
        return client.UserSmsCodeLogin("85260000001", "864213", "");
    case 3:
        return client.RefreshToken("ref-token");
    case 4:
        return client.UserQRCodeAutoLogin("ref-token", "user-1");
    case 5:
        return client.GetQRCode();
    case 6:
    case 7:
        return client.GetQRCodeState("state", "code", phase);
    case 8:
        return client.FindPassword("85260000001", "864213", "pw-3", "");
    case 9:
        return client.FindEmailPassword("someone@example.com", "864213", "pw-3", "3");
    case 10:
        return client.UserSendSms("", 1);
    case 11:
        return client.InitPassword("pw-4");
    case 12:
        return client.GetUserDevices();
    default:
        return client.DelUserDevices("DEV-1");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUpProcess();
    if (size < 1) {
        return 0;
    }
    auto center = std::make_shared<datacenter::CDataCenter>();
    if (data[0] & 0x80) {
        auto user = std::make_shared<datacenter::CUserData>(100);
        auto token = std::make_shared<datacenter::CUserBaseInfo>();
        token->set_user_name("85260000001");
        token->set_access_token("acc-token");
        user->setLoginToken(token);
        center->setUserData("85260000001", user);
    }
    fuzz::CAnswerServer::instance().setAnswers(fuzz::answersOf(data, size, 1));
    {
        auth::CAuthClient client(center);
        client.setQRCodePollInterval(std::chrono::milliseconds(0));
        run(client, (data[0] & 0x7f) % 14);
        std::string text;
        client.GetErrorInfo(text);
        (void)client.getCompanyList();
        (void)client.getUserInfo();
    }
    fuzz::CAnswerServer::instance().clear();
    return 0;
}
