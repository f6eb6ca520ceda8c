#pragma once

// The authentication stand-in over HTTPS with the test certificates, the configuration pointing
// at it, and the scripting and recording calls of its control paths.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bussiness/support/system_config_fixture.h"
#include "common/http/http_client.h"
#include "common/log/log_test_support.h"
#include "common/msg/message_type_registry.h"
#include "peers/peer_process.h"
#include "peers/test_certs.h"

namespace bussiness_test {

// The words no log line may carry; the tests use them as passwords, codes and tokens.
inline const char* const kSecrets[] = {"Secret&pw=1+2 é", "a%26b%3Dc",    "864213",       "acc-tok-7f3a",
                                       "ref-tok-91bd",    "new-acc-5c2e", "new-ref-0d4f", "Reset#pw9"};

// Every line the executables' logger wrote, at DEBUG; at the end none may hold a secret.
class CLogCapture : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_writer = std::make_shared<norva::logutils::test::CMemoryWriter>();
        current() = this;
        resume();
    }
    // A test that logs to a writer of its own stops the logger, starts it on its writer and hands
    // it back here when it is done.
    void resume() { norva::logutils::norva_logger::instance().initialize(m_writer, norva::logutils::LEVEL_DEBUG); }
    // The lines written so far, oldest first.
    std::vector<std::string> lines() const { return m_writer->lines(); }
    static CLogCapture*& current()
    {
        static CLogCapture* s_capture = nullptr;
        return s_capture;
    }
    void TearDown() override
    {
        norva::logutils::norva_logger::instance().shutdown();
        for (const std::string& line : m_writer->lines()) {
            for (const char* secret : kSecrets) {
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
            }
        }
    }

private:
    std::shared_ptr<norva::logutils::test::CMemoryWriter> m_writer;
};

struct Recorded
{
    std::string method;
    std::string target;
    std::string path;
    std::string body;
    nlohmann::json rawHeaders;
    nlohmann::json params;
    double at = 0;  // ms since the epoch when the stand-in had the whole request

    std::string header(const std::string& name) const
    {
        for (size_t i = 0; i + 1 < rawHeaders.size(); i += 2) {
            if (rawHeaders[i].get<std::string>() == name) {
                return rawHeaders[i + 1].get<std::string>();
            }
        }
        return "<none>";
    }
    std::string param(const std::string& name) const
    {
        for (const auto& pair : params) {
            if (pair[0].get<std::string>() == name) {
                return pair[1].get<std::string>();
            }
        }
        return "<none>";
    }
    std::string paramNames() const
    {
        std::string names;
        for (const auto& pair : params) {
            names += (names.empty() ? "" : ",") + pair[0].get<std::string>();
        }
        return names;
    }
};

// The certificates of every stand-in of the executable; the HTTP clients trust their CA.
inline norva::test::CTestCerts& testCerts()
{
    static norva::test::CTestCerts s_certs;
    return s_certs;
}

// One scripted HTTPS stand-in (see scripted_http.js): the authentication one unless named.
class CAuthPeer
{
public:
    explicit CAuthPeer(const std::string& script = "auth_peer.js")
    {
        const norva::test::CTestCerts& certs = testCerts();
        m_peer = std::make_unique<norva::test::CPeerProcess>(
            script, std::vector<std::string>{certs.certFile("localhost"), certs.keyFile("localhost")});
        norva::event_wrap::CTlsOptions tls;
        tls.m_caFile = certs.caFile();
        norva::pylon::http::CHttpClient::SetDefaultTlsOptions(tls);
        static bool s_registry = false;
        if (!s_registry) {
            s_registry = true;
            norva::pylon::utils::InitMessageTypeRegistry();
        }
    }

    bool ok() const { return m_peer->port() > 0; }
    std::string url() const { return "https://localhost:" + std::to_string(m_peer->port()); }

    // Loads a configuration that points at the peer.
    void configure(SystemConfig config = {}) const
    {
        config.login = url();
        loadSystemConfig(config);
    }

    // replies: a JSON array of {status, reason, body, delay}.
    void script(const std::string& method, const std::string& path, const nlohmann::json& replies) const
    {
        control("/__control/script",
                nlohmann::json{{"method", method}, {"path", path}, {"replies", replies}}.dump());
    }
    void reset() const { control("/__control/reset", ""); }

    std::vector<Recorded> requests() const
    {
        const std::string body = control("/__control/requests", "", norva::pylon::http::HTTP_GET);
        std::vector<Recorded> out;
        for (const auto& item : nlohmann::json::parse(body, nullptr, false)) {
            out.push_back(Recorded{item["method"], item["target"], item["path"], item["body"],
                                   item["rawHeaders"], item["params"], item.value("at", 0.0)});
        }
        return out;
    }

private:
    std::string control(const std::string& path, const std::string& body,
                        int method = norva::pylon::http::HTTP_POST) const
    {
        norva::pylon::http::CHttpClient client;
        client.SetBody(body);
        std::string reply;
        client.Start(
            url() + path, [&reply](std::string text, int, std::string) { reply = std::move(text); }, method);
        return reply;
    }

    std::unique_ptr<norva::test::CPeerProcess> m_peer;
};

// A token reply with the given members of "data".
inline nlohmann::json tokenBody(nlohmann::json data = {{"access_token", "acc-tok-7f3a"},
                                                       {"refresh_token", "ref-tok-91bd"},
                                                       {"expires_in", 7200}})
{
    return nlohmann::json{{"code", 200}, {"data", std::move(data)}};
}

inline nlohmann::json replies(std::initializer_list<nlohmann::json> bodies)
{
    nlohmann::json out = nlohmann::json::array();
    for (const auto& body : bodies) {
        out.push_back({{"body", body}});
    }
    return out;
}

}  // namespace bussiness_test
