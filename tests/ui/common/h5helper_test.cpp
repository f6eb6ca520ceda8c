#include <gtest/gtest.h>

#include <unistd.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include "common/net/log_capture.h"
#include "support/spin_until.h"
#include "ui/common/h5_test_support.h"
#include "ui/common/h5api.h"
#include "ui/common/h5helper.h"

namespace {

using norva::pylon::ui::CH5Helper;
using norva::pylon::ui::pageOriginAllowed;
using norva::test::CPeerProcess;
namespace proxy = norva::pylon::proxy;

bool anyLine(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(PageOriginTest, OnlyTheConfiguredPagesOriginsPass)
{
    const QStringList pages = {QStringLiteral("https://news.example.test/h5/news?lang=1"),
                               QStringLiteral("http://127.0.0.1:18030/self_hk_stock_ipo_url")};
    struct Row
    {
        const char* origin;
        bool plain;
        bool allowed;
    };
    const Row rows[] = {
        {"https://news.example.test", false, true},
        {"https://NEWS.example.test:443", false, true},
        {"https://news.example.test:8443", false, false},
        {"http://news.example.test", false, false},
        {"https://evil.example.test", false, false},
        {"https://news.example.test.evil.test", false, false},
        {"http://127.0.0.1:18030", false, true},
        {"http://localhost:18030", false, false},
        {"http://127.0.0.1:18031", false, false},
        {"https://news.example.test/h5", false, false},
        {"https://user@news.example.test", false, false},
        {"null", false, false},
        {"", false, false},
        {"file://", false, false},
        {"chrome-extension://abc", false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(pageOriginAllowed(QString::fromUtf8(row.origin), pages, row.plain), row.allowed)
            << row.origin;
    }
    // A plain page address elsewhere than loopback lets its origin in only with allow_plain_http.
    const QStringList plainPages = {QStringLiteral("http://news.example.test/news")};
    EXPECT_FALSE(pageOriginAllowed(QStringLiteral("http://news.example.test"), plainPages, false));
    EXPECT_TRUE(pageOriginAllowed(QStringLiteral("http://news.example.test"), plainPages, true));
    EXPECT_FALSE(pageOriginAllowed(QStringLiteral("http://news.example.test"),
                                   {QStringLiteral("ftp://news.example.test/")}, true));
}

class H5ChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_config.writeSettings(0, 0, 0);
        m_user.setToken("device-7f3a", "phone-secret-51d2");
        m_user.addMarket("sub", "quote-secret-88c1", {{"HK", "REAL"}});
        makeHelper(h5_test::freePort());
    }

    void makeHelper(quint16 port)
    {
        m_port = port;
        m_helper = std::make_unique<CH5Helper>(nullptr, m_port);
        m_helper->setPageUrls({m_page, QStringLiteral("https://ipo.example.test/ipo")}, false);
        m_helper->setDataCenter(m_user.dataCenter);
    }

    std::unique_ptr<CPeerProcess> page(const std::string& origin, quint16 port = 0)
    {
        return std::make_unique<CPeerProcess>(
            "channel_client.js",
            std::vector<std::string>{std::to_string(port ? port : m_helper->getPort()), origin});
    }

    h5_test::CH5Config m_config;
    h5_test::CLoggedUser m_user;
    const QString m_page = QStringLiteral("http://127.0.0.1:18030/news_info");
    const std::string m_origin = "http://127.0.0.1:18030";
    quint16 m_port = 0;
    std::unique_ptr<CH5Helper> m_helper;
};

TEST_F(H5ChannelTest, OpensAtTheFirstLoginAndPublishesTheApi)
{
    QTemporaryDir start;
    const QString before = QDir::currentPath();
    QDir::setCurrent(start.path());
    auto early = page(m_origin);
    h5_test::CPeerLines earlyLines(*early);
    EXPECT_NE(earlyLines.waitFor("error"), "") << "nothing listens before the login";

    m_helper->slotShowLoginStatus(proxy::PCS_LOGGING_IN, QStringLiteral("登录中"));
    EXPECT_FALSE(m_helper->isListening());
    m_helper->slotShowLoginStatus(proxy::PCS_SUCCESS, QStringLiteral("成功登录..."));
    ASSERT_TRUE(m_helper->isListening());
    EXPECT_EQ(m_helper->Init(nullptr), 0);
    m_helper->slotShowLoginStatus(proxy::PCS_SUCCESS, QStringLiteral("成功登录..."));
    EXPECT_EQ(m_helper->getPort(), m_port);
    // The page script comes from the pages' server: nothing is written where the program started.
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/qwebchannel.js"));

    auto client = page(m_origin);
    h5_test::CPeerLines lines(*client);
    EXPECT_EQ(lines.waitFor("objects"), "objects h5api");
    const std::string members = lines.waitFor("members");
    for (const char* slot :
         {"getAccessToken", "getAppInfo", "getMt5Acc", "getOptionalStock", "openPdf", "startLogin",
          "startNvWeb", "enterQuotation", "receiveText", "sendAccountNumberSLOT"}) {
        EXPECT_NE(members.find(slot), std::string::npos) << slot << " in " << members;
    }
    client->writeLine("call getAppInfo {\"callback\":\"cb\"}");
    EXPECT_EQ(lines.waitFor("signal sigGetAppInfo"),
              "signal sigGetAppInfo "
              "[\"{\\\"appTheme\\\":\\\"dark\\\",\\\"appVersion\\\":\\\"2.7.14\\\",\\\"callback\\\":"
              "\\\"cb\\\",\\\"channel\\\":\\\"bu dong "
              "a\\\",\\\"deviceId\\\":\\\"device-7f3a\\\",\\\"isInternational\\\":"
              "false,\\\"klineTheme\\\":\\\"redRiseGreenFall\\\",\\\"language\\\":\\\"zh-hans\\\","
              "\\\"osType\\\":\\\"PC\\\","
              "\\\"osVersion\\\":\\\"win10\\\"}\"]");
    QDir::setCurrent(before);
}

TEST_F(H5ChannelTest, ATakenPortIsRetriedEveryHalfSecondAndUpTo65535Only)
{
    // The first port is one this test holds, not one found free a moment ago.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    makeHelper(holder.serverPort());
    // The next port is held here until the first attempt has failed, so that the retry nearly always
    // finds it free; another program may still take it, and then the helper goes on to the one after.
    QTcpServer next;
    next.listen(QHostAddress::LocalHost, m_port + 1);
    auto capture = CLogCapture::attach();
    QSignalSpy listening(m_helper.get(), &CH5Helper::sigListening);
    EXPECT_EQ(m_helper->Init(nullptr), 1);
    next.close();
    EXPECT_FALSE(m_helper->isListening());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(norva::test::spinUntil([&] { return m_helper->isListening(); }, 10000));
    const quint16 port = m_helper->getPort();
    ASSERT_GT(port, m_port);
    EXPECT_LT(clock.elapsed(), 500 * (port - m_port) + 1000);
    ASSERT_EQ(listening.count(), 1);
    EXPECT_EQ(listening.at(0).at(0).value<quint16>(), port);
    const std::vector<std::string> lines = capture->finish();
    for (quint16 taken = m_port; taken < port; ++taken) {
        EXPECT_TRUE(anyLine(lines, " Failed to open web socket server:" + std::to_string(taken) + " Retry"))
            << taken;
    }
    // A port taken and retried is no failure of the terminal's.
    EXPECT_FALSE(anyLine(lines, "[ERR]"));
    EXPECT_TRUE(anyLine(lines, " SUCCESS to open web socket server:" + std::to_string(port) + " continue"));
    auto* timer = m_helper->findChild<QTimer*>(QStringLiteral("mt5ListenTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    auto client = page(m_origin);
    h5_test::CPeerLines clientLines(*client);
    EXPECT_EQ(clientLines.waitFor("objects"), "objects h5api");

    // The last port taken: the retries stop rather than wrap to port 0.
    QTcpServer last;
    last.listen(QHostAddress::LocalHost, 65535);  // taken either way when this fails
    CH5Helper top(nullptr, 65535);
    auto topCapture = CLogCapture::attach();
    EXPECT_EQ(top.Init(nullptr), 1);
    QTest::qWait(1300);
    EXPECT_FALSE(top.isListening());
    EXPECT_EQ(top.getPort(), 65535);
    EXPECT_FALSE(top.findChild<QTimer*>(QStringLiteral("mt5ListenTimer"))->isActive());
    EXPECT_TRUE(anyLine(topCapture->finish(), "no free port up to 65535"));
}

TEST_F(H5ChannelTest, ForeignOriginsAreRefusedAndEachReplyGoesToTheAskingPageOnly)
{
    ASSERT_EQ(m_helper->Init(nullptr), 0);
    auto capture = CLogCapture::attach();
    for (const std::string& origin :
         {std::string("https://evil.example.test"), std::string("http://127.0.0.1:1"), std::string("null"),
          std::string("-")}) {
        auto foreign = page(origin);
        h5_test::CPeerLines lines(*foreign);
        EXPECT_NE(lines.waitFor("closed"), "") << origin;
        EXPECT_EQ(lines.count("objects"), 0) << origin;
    }
    EXPECT_EQ(m_helper->connectionCount(), 0);

    auto first = page(m_origin);
    auto second = page(m_origin);
    h5_test::CPeerLines firstLines(*first);
    h5_test::CPeerLines secondLines(*second);
    ASSERT_EQ(firstLines.waitFor("objects"), "objects h5api");
    ASSERT_EQ(secondLines.waitFor("objects"), "objects h5api");
    EXPECT_EQ(m_helper->connectionCount(), 2);
    first->writeLine("call getAccessToken {\"type\":\"hk\",\"callback\":\"t1\"}");
    const std::string reply = firstLines.waitFor("signal sigGetAccessToken");
    EXPECT_NE(reply.find("quote-secret-88c1"), std::string::npos) << reply;
    secondLines.pump(600);
    EXPECT_EQ(secondLines.count("signal sigGetAccessToken"), 0);

    // The settings push reaches both.
    m_config.writeSettings(0, 0, 2);
    m_helper->slotSettingDataChanged();
    const std::string push =
        "signal sigConfigChange [\"{\\\"appTheme\\\":\\\"dark\\\",\\\"klineTheme\\\":"
        "\\\"redRiseGreenFall\\\",\\\"language\\\":\\\"\\\"}\"]";
    EXPECT_EQ(firstLines.waitFor("signal sigConfigChange"), push);
    EXPECT_EQ(secondLines.waitFor("signal sigConfigChange"), push);

    // A start-login answered for the second page reaches the second page alone.
    QSignalSpy startLogin(m_helper.get(), &CH5Helper::sigStartLogin);
    second->writeLine("call startLogin {\"callback\":\"ipoLogin\"}");
    ASSERT_TRUE(norva::test::spinUntil([&] { return startLogin.count() == 1; }, 5000)) << startLogin.count();
    EXPECT_EQ(startLogin.at(0).at(1).toString(), QString::fromStdString(m_origin));
    emit m_helper->sigSendAccountNumber(QStringLiteral("880012"), startLogin.at(0).at(0).toULongLong());
    EXPECT_NE(secondLines.waitFor("signal sigStartLogin [").find("ipoLogin"), std::string::npos);
    firstLines.pump(400);
    EXPECT_EQ(firstLines.count("signal sigStartLogin ["), 0);

    // Relayed requests carry their connection and origin.
    QSignalSpy pdf(m_helper.get(), &CH5Helper::sigNotfiyOpenPdf);
    first->writeLine(
        "call openPdf {\"pdfUrl\":\"http://127.0.0.1:18030/pdf/a.pdf\",\"pdfTitle\":\"招股书\"}");
    ASSERT_TRUE(norva::test::spinUntil([&] { return pdf.count() == 1; }, 5000)) << pdf.count();
    EXPECT_EQ(pdf.at(0).at(1).toString(), QStringLiteral("招股书"));
    EXPECT_NE(pdf.at(0).at(3).toULongLong(), startLogin.at(0).at(0).toULongLong());
    EXPECT_EQ(pdf.at(0).at(4).toString(), QString::fromStdString(m_origin));

    const std::vector<std::string> lines = capture->finish();
    EXPECT_TRUE(anyLine(lines, "refused a page of origin https://evil.example.test:443"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("quote-secret-88c1"), std::string::npos) << line;
        EXPECT_EQ(line.find("phone-secret-51d2"), std::string::npos) << line;
    }
}

TEST_F(H5ChannelTest, HostileMessagesLeaveTheChannelServing)
{
    ASSERT_EQ(m_helper->Init(nullptr), 0);
    auto hostile = page(m_origin);
    h5_test::CPeerLines hostileLines(*hostile);
    ASSERT_EQ(hostileLines.waitFor("objects"), "objects h5api");
    for (const char* text :
         {"raw not json", "raw [1,2,3]", "raw {\"type\":6,\"object\":\"h5api\",\"method\":9999,\"args\":[]}",
          "raw {\"type\":7,\"object\":\"nothing\",\"property\":1,\"value\":2}",
          "call getAppInfo {\"callback\":", "call enterQuotation {\"new_stock\":[],\"position\":1e308}"}) {
        hostile->writeLine(text);
    }
    hostile->writeLine("call getAppInfo {\"callback\":\"still\"}");
    EXPECT_NE(hostileLines.waitFor("signal sigGetAppInfo").find("\\\"callback\\\":\\\"\\\""),
              std::string::npos);
    EXPECT_NE(hostileLines.waitFor("signal sigGetAppInfo").find("still"), std::string::npos);

    // A page that deletes its own page API harms only itself.
    auto other = page(m_origin);
    h5_test::CPeerLines otherLines(*other);
    ASSERT_EQ(otherLines.waitFor("objects"), "objects h5api");
    other->writeLine("call deleteLater");
    other->writeLine("call getAppInfo {\"callback\":\"gone\"}");
    otherLines.pump(500);
    hostile->writeLine("call getAppInfo {\"callback\":\"after\"}");
    EXPECT_NE(hostileLines.waitFor("signal sigGetAppInfo").find("after"), std::string::npos);

    // A message over the size limit ends that connection; a new page is served.
    hostile->writeLine("raw " + std::string(CH5Helper::kMaxMessageBytes + 10, 'x'));
    EXPECT_NE(hostileLines.waitFor("closed"), "");
    auto good = page(m_origin);
    h5_test::CPeerLines goodLines(*good);
    ASSERT_EQ(goodLines.waitFor("objects"), "objects h5api");
    good->writeLine("call getOptionalStock {\"callback\":\"w\"}");
    EXPECT_EQ(goodLines.waitFor("signal sigGetOptionalStock"),
              "signal sigGetOptionalStock [\"{\\\"callback\\\":\\\"w\\\",\\\"data\\\":null}\"]");
}

// A raw client run as another user: a correct handshake with the allowed origin, then the
// channel's init message. A served connection answers it; this one must be cut unanswered.
TEST_F(H5ChannelTest, AnotherUsersClientIsCutWithoutData)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "runuser needs root";
    }
    ASSERT_EQ(m_helper->Init(nullptr), 0);
    const char* script =
        "import socket,sys,os,base64\n"
        "s=socket.create_connection(('127.0.0.1',int(sys.argv[1])),timeout=5)\n"
        "key=base64.b64encode(os.urandom(16)).decode()\n"
        "s.sendall(('GET / HTTP/1.1\\r\\nHost: 127.0.0.1\\r\\nUpgrade: websocket\\r\\nConnection: "
        "Upgrade\\r\\n'"
        "'Sec-WebSocket-Key: '+key+'\\r\\nSec-WebSocket-Version: 13\\r\\nOrigin: "
        "'+sys.argv[2]+'\\r\\n\\r\\n').encode())\n"
        "head=b''\n"
        "while b'\\r\\n\\r\\n' not in head:\n"
        "  c=s.recv(1)\n"
        "  if not c: break\n"
        "  head+=c\n"
        "print('status', head.split(b'\\r\\n')[0].decode() if head else 'none')\n"
        "body=b'{\"type\":3,\"id\":0}'\n"
        "mask=os.urandom(4)\n"
        "s.sendall(bytes([0x81,0x80|len(body)])+mask+bytes(b^mask[i%4] for i,b in enumerate(body)))\n"
        "data=b''\n"
        "try:\n"
        "  while True:\n"
        "    c=s.recv(4096)\n"
        "    if not c: break\n"
        "    data+=c\n"
        "except Exception as e:\n"
        "  print('timeout')\n"
        "print('answer', b'h5api' in data)\n";
    QProcess other;
    other.start(QStringLiteral("runuser"),
                {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                 QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"), QString::fromUtf8(script),
                 QString::number(m_helper->getPort()), QString::fromStdString(m_origin)});
    auto capture = CLogCapture::attach();
    ASSERT_TRUE(norva::test::spinUntil([&] { return other.state() == QProcess::NotRunning; }, 15000));
    const QString output = QString::fromUtf8(other.readAllStandardOutput());
    EXPECT_TRUE(output.contains("answer False")) << output.toStdString();
    EXPECT_FALSE(output.contains("timeout")) << "the connection was left open: " << output.toStdString();
    EXPECT_TRUE(anyLine(capture->finish(), "socket of another user"));
    EXPECT_EQ(m_helper->connectionCount(), 0);

    // The same client as this user is served.
    QProcess own;
    own.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral("-c"), QString::fromUtf8(script), QString::number(m_helper->getPort()),
               QString::fromStdString(m_origin)});
    ASSERT_TRUE(norva::test::spinUntil([&] { return own.state() == QProcess::NotRunning; }, 15000));
    EXPECT_TRUE(QString::fromUtf8(own.readAllStandardOutput()).contains("answer True"));
}

// A website in the user's browser tries the port: refused by origin. The same page allowed by
// configuration connects, so the refusal is the origin check's.
TEST_F(H5ChannelTest, AForeignSiteInABrowserIsRefused)
{
    ASSERT_EQ(m_helper->Init(nullptr), 0);
    CPeerProcess site("web_peer.js");
    ASSERT_GT(site.port(), 0);
    const QString siteUrl =
        QStringLiteral("http://127.0.0.1:%1/probe.html?port=%2").arg(site.port()).arg(m_helper->getPort());
    QTemporaryDir profile;
    const auto browse = [&] {
        QProcess browser;
        browser.start(
            QStringLiteral("chromium"),
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--user-data-dir=") + profile.path(), QStringLiteral("--dump-dom"), siteUrl});
        h5_test::CPeerLines lines(site);
        for (int i = 0; i < 600 && browser.state() != QProcess::NotRunning; ++i) {
            lines.pump(50);
        }
        browser.waitForFinished(1000);
        return QString::fromUtf8(browser.readAllStandardOutput());
    };
    const QString refused = browse();
    EXPECT_TRUE(refused.contains("<title>refused</title>")) << refused.left(400).toStdString();
    EXPECT_EQ(m_helper->connectionCount(), 0);

    m_helper->setPageUrls({QStringLiteral("http://127.0.0.1:%1/probe.html").arg(site.port())}, false);
    const QString opened = browse();
    EXPECT_TRUE(opened.contains("<title>open</title>")) << opened.left(400).toStdString();
}

}  // namespace
