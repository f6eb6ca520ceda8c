#include <gtest/gtest.h>

#include <QSignalSpy>

#include "common/net/log_capture.h"
#include "support/python_lines.h"
#include "ui/common/h5_test_support.h"
#include "ui/common/h5api.h"

namespace {

using norva::pylon::ui::CH5Aip;

QString lastText(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QStringLiteral("<none>") : spy.last().at(0).toString();
}

// The oracle's serialisation: compact, keys sorted, UTF-8 as it is.
QString pythonDump(const QByteArray& json)
{
    const QList<QByteArray> lines = norva::test::pythonLines(
        "import json,sys\n"
        "print(json.dumps(json.loads(sys.stdin.read()),separators=(',',':'),sort_keys=True,ensure_ascii="
        "False))\n",
        json);
    return lines.isEmpty() ? QString() : QString::fromUtf8(lines.first());
}

class H5ApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_config.writeSystem(QStringLiteral("https://news.example.test/news"),
                             QStringLiteral("https://ipo.example.test/ipo"));
        m_config.writeSettings(0, 0, 0);
        m_user.setToken("device-7f3a", "phone-secret-51d2");
    }

    h5_test::CH5Config m_config;
    h5_test::CLoggedUser m_user;
};

TEST_F(H5ApiTest, AppInfoIsOneCompactObjectInKeyOrder)
{
    CH5Aip api(m_user.dataCenter);
    QSignalSpy spy(&api, &CH5Aip::sigGetAppInfo);
    api.getAppInfo(QStringLiteral("{\"callback\":\"cb\"}"));
    EXPECT_EQ(
        lastText(spy),
        "{\"appTheme\":\"dark\",\"appVersion\":\"2.7.14\",\"callback\":\"cb\",\"channel\":\"bu dong a\","
        "\"deviceId\":\"device-7f3a\",\"isInternational\":false,\"klineTheme\":\"redRiseGreenFall\","
        "\"language\":\"zh-hans\",\"osType\":\"PC\",\"osVersion\":\"win10\"}");

    // A callback that is not a text, none at all, or a request that is no object: an empty one.
    for (const char* request : {"{\"callback\":12}", "{}", "[1]", "not json", ""}) {
        api.getAppInfo(QString::fromUtf8(request));
        EXPECT_TRUE(lastText(spy).contains("\"callback\":\"\","))
            << request << " -> " << lastText(spy).toStdString();
    }

    // Light, green rise, traditional Chinese; then values outside the known ones give empty texts.
    m_config.writeSettings(1, 1, 1);
    api.getAppInfo(QStringLiteral("{\"callback\":\"x\"}"));
    EXPECT_TRUE(lastText(spy).contains("\"appTheme\":\"light\"")) << lastText(spy).toStdString();
    EXPECT_TRUE(lastText(spy).contains("\"klineTheme\":\"greenRiseRedFall\""));
    EXPECT_TRUE(lastText(spy).contains("\"language\":\"zh-hant\""));
    m_config.writeSettings(7, 9, 2);
    api.getAppInfo(QStringLiteral("{\"callback\":\"x\"}"));
    EXPECT_TRUE(lastText(spy).contains("\"appTheme\":\"\",")) << lastText(spy).toStdString();
    EXPECT_TRUE(lastText(spy).contains("\"klineTheme\":\"\",\"language\":\"\","));
}

TEST_F(H5ApiTest, SettingsPushCarriesThemeColourAndLanguage)
{
    EXPECT_EQ(CH5Aip::settingsPush(),
              "{\"appTheme\":\"dark\",\"klineTheme\":\"redRiseGreenFall\",\"language\":\"zh-hans\"}");
    m_config.writeSettings(0, 0, 2);
    EXPECT_EQ(CH5Aip::settingsPush(),
              "{\"appTheme\":\"dark\",\"klineTheme\":\"redRiseGreenFall\",\"language\":\"\"}");
}

TEST_F(H5ApiTest, AccessTokenComesFromTheSubscriptionRecordOnly)
{
    CH5Aip none(m_user.dataCenter);
    QSignalSpy noneSpy(&none, &CH5Aip::sigGetAccessToken);
    none.getAccessToken(QStringLiteral("{\"callback\":\"q\"}"));
    EXPECT_EQ(lastText(noneSpy), "null");

    m_user.addMarket("history", "history-secret", {{"HK", "REAL"}});
    none.getAccessToken(QStringLiteral("{\"callback\":\"q\"}"));
    EXPECT_EQ(lastText(noneSpy), "null") << "a record not named \"sub\" is not used";

    m_user.addMarket("sub", "quote-secret-88c1", {{"港股", "REAL"}, {"US", "DELAYED"}, {"X", "OTHER"}});
    CH5Aip api(m_user.dataCenter);
    QSignalSpy spy(&api, &CH5Aip::sigGetAccessToken);
    auto capture = CLogCapture::attach();
    api.getAccessToken(QStringLiteral("{\"type\":\"hk\",\"callback\":\"q\"}"));
    const QString expected = pythonDump(
        "{\"callback\":\"q\",\"phone_token\":\"phone-secret-51d2\",\"quotation_expired_time\":7200,"
        "\"quotation_ip\":\"127.0.0.1\",\"quotation_port\":18001,\"quotation_token\":\"quote-secret-88c1\","
        "\"rights\":[{\"market_type\":\"港股\",\"right\":\"REALTIME\"},{\"market_type\":\"US\",\"right\":"
        "\"DELAYED\"}]}");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(lastText(spy), expected);

    // Only rights of an unknown type: "rights" is null.
    m_user.addMarket("sub", "quote-secret-88c1", {{"X", "OTHER"}});
    api.getAccessToken(QStringLiteral("{\"callback\":\"q\"}"));
    EXPECT_TRUE(lastText(spy).endsWith("\"rights\":null}")) << lastText(spy).toStdString();

    api.getMt5Acc();
    api.startLogin(QStringLiteral("{\"callback\":\"login\"}"));
    api.sendAccountNumberSLOT(QStringLiteral("880012"));
    for (const std::string& line : capture->finish()) {
        EXPECT_EQ(line.find("quote-secret-88c1"), std::string::npos) << line;
        EXPECT_EQ(line.find("phone-secret-51d2"), std::string::npos) << line;
    }
}

TEST_F(H5ApiTest, WatchListMt5AccountAndStartLogin)
{
    CH5Aip api(m_user.dataCenter);
    QSignalSpy watch(&api, &CH5Aip::sigGetOptionalStock);
    api.getOptionalStock(QStringLiteral("{\"callback\":\"w\"}"));
    EXPECT_EQ(lastText(watch), "{\"callback\":\"w\",\"data\":null}");
    m_user.addWatch(15, "00700");
    m_user.addWatch(36, "AAPL");
    api.getOptionalStock(QStringLiteral("{\"callback\":\"w\"}"));
    EXPECT_EQ(lastText(watch),
              "{\"callback\":\"w\",\"data\":[{\"marketType\":15,\"securityCode\":\"00700\"},"
              "{\"marketType\":36,\"securityCode\":\"AAPL\"}]}");

    QSignalSpy mt5(&api, &CH5Aip::sigMt5Acc);
    api.getMt5Acc();
    EXPECT_EQ(
        lastText(mt5),
        "{\"account\":\"\",\"token\":\"phone-secret-51d2\",\"url\":\"https://mo.example.test/account\"}");
    auto account = std::make_shared<h5_test::dc::CAccountData>(16);
    auto info = std::make_shared<h5_test::dc::CAccountInfo>();
    info->set_tradeaccountnumber("MT5-20931");
    info->set_type("FOREX");
    account->setAccountInfo(info);
    m_user.dataCenter->setCurrentFxAccount(account);
    api.getMt5Acc();
    EXPECT_TRUE(lastText(mt5).startsWith("{\"account\":\"MT5-20931\",")) << lastText(mt5).toStdString();

    QSignalSpy toPc(&api, &CH5Aip::sigStartLoginMessageToPc);
    QSignalSpy login(&api, &CH5Aip::sigStartLogin);
    api.startLogin(QStringLiteral("{\"callback\":\"first\"}"));
    api.startLogin(QStringLiteral("{\"callback\":\"second\"}"));
    EXPECT_EQ(toPc.count(), 2);
    EXPECT_TRUE(login.isEmpty());
    api.sendAccountNumberSLOT(QStringLiteral("880012"));
    api.sendAccountNumberSLOT(QStringLiteral("880013"));
    ASSERT_EQ(login.count(), 2);
    EXPECT_EQ(login.at(0).at(0).toString(),
              "{\"account_type\":\"B\",\"callback\":\"second\",\"login_state\":true,"
              "\"phone_token\":\"phone-secret-51d2\",\"trade_account\":\"880012\"}");
    EXPECT_TRUE(login.at(1).at(0).toString().contains("\"callback\":\"second\""));
}

TEST_F(H5ApiTest, RequestsToOpenThingsReadTheirKeysOrDefaults)
{
    CH5Aip api(m_user.dataCenter);
    QSignalSpy quote(&api, &CH5Aip::sigEnterQuotation);
    struct Row
    {
        const char* name;
        const char* request;
        const char* exchange;
        const char* product;
    };
    const Row rows[] = {
        {"second of two",
         R"({"new_stock":[{"exchange_code":"SEHK","product_code":"00700"},{"exchange_code":"NASDAQ","product_code":"AAPL"}],"position":1})",
         "NASDAQ", "AAPL"},
        {"fraction truncated",
         R"({"new_stock":[{"exchange_code":"SEHK","product_code":"00700"}],"position":0.9})", "SEHK",
         "00700"},
        {"past the end",
         R"({"new_stock":[{"exchange_code":"A","product_code":"1"},{"exchange_code":"B","product_code":"2"}],"position":2})",
         "", ""},
        {"negative", R"({"new_stock":[{"exchange_code":"A","product_code":"1"}],"position":-1})", "", ""},
        {"position as text", R"({"new_stock":[{"exchange_code":"A","product_code":"1"}],"position":"0"})", "",
         ""},
        {"codes not texts", R"({"new_stock":[{"exchange_code":15,"product_code":null}],"position":0})", "",
         ""},
        {"element not an object", R"({"new_stock":[7],"position":0})", "", ""},
        {"not JSON", "{\"new_stock\":", "", ""},
    };
    for (const Row& row : rows) {
        quote.clear();
        api.enterQuotation(QString::fromUtf8(row.request));
        ASSERT_EQ(quote.count(), 1) << row.name;
        EXPECT_EQ(quote.at(0).at(0).toString(), row.exchange) << row.name;
        EXPECT_EQ(quote.at(0).at(1).toString(), row.product) << row.name;
    }

    QSignalSpy pdf(&api, &CH5Aip::sigNotfiyOpenPdf);
    api.openPdf(QStringLiteral("{\"pdfUrl\":\"https://news.example.test/a.pdf\",\"callback\":\"c\"}"));
    ASSERT_EQ(pdf.count(), 1);
    EXPECT_EQ(pdf.at(0).at(0).toString(), "https://news.example.test/a.pdf");
    EXPECT_EQ(pdf.at(0).at(1).toString(), "");
    EXPECT_EQ(pdf.at(0).at(2).toBool(), false);

    QSignalSpy web(&api, &CH5Aip::sigNotfiyStartNvWeb);
    api.startNvWeb(QStringLiteral("not json at all"));
    api.startNvWeb(QStringLiteral("{\"url\":\"https://news.example.test/p?token=abc\",\"theme\":\"light\"}"));
    ASSERT_EQ(web.count(), 2);
    EXPECT_EQ(web.at(0).at(0).toString(), "");
    EXPECT_EQ(web.at(0).at(1).toString(), "");
    EXPECT_EQ(web.at(0).at(2).toString(), "");
    EXPECT_EQ(web.at(1).at(0).toString(), "https://news.example.test/p?token=abc");
    EXPECT_EQ(web.at(1).at(2).toString(), "");
}

}  // namespace
