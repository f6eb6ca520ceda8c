// The chart data server with curl as the datafeed client and Python websockets as the pages.

#include <QElapsedTimer>
#include <QThread>

#include "support/sqlite_shell.h"
#include "tests/common/net/log_capture.h"
#include "tests/ui/uiPannel/tradingView/datafeed_fakes.h"
#include "ui/uiPannel/tradingView/quote_http_server.h"
#include "ui/uiPannel/tradingView/trading_view_interface.h"

namespace {

using namespace datafeed_test;
using norva::pylon::ui::CQuoteHttpServer;
using norva::pylon::ui::TradingViewInterface;

// Qt writes the keys of a JSON object in sorted order, so the answer can be compared as plain
// text, provided this literal keeps its keys sorted too.
const std::string kConfig =
    R"({"supported_resolutions":["1","5","15","30","60","1D","1W"],"supports_group_request":false,)"
    R"("supports_marks":false,"supports_search":true,"supports_time":true})";

// Runs a real server for each test and records its two signals, so a test can wait for a page to
// name itself or for a relayed text. The base fixture provides the helper and the fake services
// behind it.
class QuoteHttpServerTest : public DatafeedWorldTest
{
protected:
    // The base comes first because start() passes its m_helper to the server. Zero for both ports
    // lets the system choose them.
    void SetUp() override
    {
        DatafeedWorldTest::SetUp();
        start(0, 0);
    }
    // The server holds a plain pointer to the helper, so it has to be gone before the base fixture
    // is torn down.
    void TearDown() override
    {
        m_server.reset();
        DatafeedWorldTest::TearDown();
    }
    // Can be called again within a test: the old server is destroyed before the new one binds. The
    // new server has no interface until install() is called. A failed ASSERT leaves this function
    // but not the calling test.
    void start(std::uint16_t httpPort, std::uint16_t wsPort)
    {
        m_server.reset();
        CQuoteHttpServer::Options options;
        options.httpPort = httpPort;
        options.webSocketPort = wsPort;
        options.helper = m_helper.get();
        m_server = std::make_unique<CQuoteHttpServer>(options);
        ASSERT_TRUE(waitQt([&] { return m_server->isStarted(); }));
        // A direct connection runs the lambda in whichever thread emits the signal, without
        // needing an event loop on the test side. That is why both lists are guarded by m_mutex
        // and read through copies.
        QObject::connect(m_server.get(), &CQuoteHttpServer::sigReady, m_server.get(), [this](const QString& name) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ready.push_back(name);
        }, Qt::DirectConnection);
        QObject::connect(m_server.get(), &CQuoteHttpServer::recvMessage, m_server.get(),
                         [this](const QString& name, const QString& text) {
                             std::lock_guard<std::mutex> lock(m_mutex);
                             m_received.emplace_back(name, text);
                         }, Qt::DirectConnection);
    }
    // The helper is set before the interface is handed over, so a request cannot reach an
    // interface that lacks it. The fixture does not delete the interface itself.
    TradingViewInterface* install()
    {
        auto* tvInterface = new TradingViewInterface();
        tvInterface->setHelper(m_helper.get());
        m_server->setTvInterface(tvInterface);
        return tvInterface;
    }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_server->httpPort()) + path;
    }
    // The token is the first path segment, so a routed URL reads "/<token>/api/index0/config".
    std::string routed(const std::string& rest) const { return url("/" + m_server->token().toStdString() + rest); }
    QString socketUrl(const QString& path) const
    {
        return QStringLiteral("ws://127.0.0.1:%1%2").arg(m_server->webSocketPort()).arg(path);
    }
    QString pageUrl() const { return socketUrl(QLatin1Char('/') + m_server->token()); }
    // Returns a copy made under the lock, so the test can index it while the server goes on adding
    // names.
    std::vector<QString> ready()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ready;
    }
    std::vector<std::pair<QString, QString>> received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

    std::unique_ptr<CQuoteHttpServer> m_server;
    std::mutex m_mutex;
    std::vector<QString> m_ready;
    std::vector<std::pair<QString, QString>> m_received;
};

TEST_F(QuoteHttpServerTest, RoutesAnswerOnlyUnderTheTokenWithTheFourHeaders)
{
    ASSERT_EQ(m_server->token().size(), 32);
    ASSERT_NE(m_server->httpPort(), 0);
    // The route and token are right here, but no interface is installed, so the server says 503
    // and not 404.
    EXPECT_EQ(curl(routed("/api/index0/config")).status, 503) << "no interface yet";
    install();

    const std::string token = m_server->token().toStdString();
    std::string other = token;
    // Changes the first character and nothing else, so the wrong token has the right length and
    // differs in one place.
    other[0] = other[0] == 'a' ? 'b' : 'a';
    // Besides a missing and a wrong token, the list has page names outside index0 to index3, a
    // cut-off action, an extra segment, a missing slash after the token, the token alone and the
    // root.
    for (const std::string& path : std::vector<std::string>{
             "/api/index0/config", "/" + other + "/api/index0/config", "/" + token + "/api/index/config",
          "/" + token + "/api/index_self/history", "/" + token + "/api/index4/time", "/" + token + "/api/index0/conf",
          "/" + token + "/api/index0/config/x", "/" + token + "api/index0/config", "/" + token, "/"}) {
        const CurlAnswer answer = curl(url(path));
        EXPECT_EQ(answer.status, 404) << path;
        // A refused path must not carry the Server header either, so nothing in the answer tells
        // which server it is.
        EXPECT_EQ(answer.headers.count("server"), 0u) << path;
    }

    for (const std::string method : {"GET", "POST", "OPTIONS", "PUT", "DELETE", "HEAD"}) {
        // HEAD needs -I: with "-X HEAD" curl would wait for a body that never comes.
        CurlAnswer answer = curl(routed("/api/index0/config"), method == "HEAD" ? "-I" : "-X " + method);
        EXPECT_EQ(answer.status, 200) << method;
        EXPECT_EQ(answer.headers["server"], "NorvaChartServer") << method;
        EXPECT_EQ(answer.headers["access-control-allow-origin"], "*") << method;
        EXPECT_EQ(answer.headers["access-control-allow-headers"], "x-requested-with") << method;
        EXPECT_EQ(answer.headers["access-control-allow-methods"], "POST, GET, OPTIONS") << method;
        // With -I curl puts the header text where the body would be, so the body comparison makes
        // no sense for HEAD.
        if (method != "HEAD") {
            EXPECT_EQ(answer.body, kConfig) << method;
            EXPECT_EQ(answer.headers["content-type"], "application/json") << method;
        }
    }
    for (const char* id : {"index1", "index2", "index3"}) {
        EXPECT_EQ(curl(routed(std::string("/api/") + id + "/config")).body, kConfig) << id;
    }
    const CurlAnswer time = curl(routed("/api/index2/time"));
    // Two seconds of slack cover the time between the server's clock reading and this one.
    EXPECT_LE(std::llabs(std::atoll(time.body.c_str()) - static_cast<long long>(std::time(nullptr))), 2) << time.body;

    const QJsonObject symbol =
        QJsonDocument::fromJson(QByteArray::fromStdString(curl(routed("/api/index0/symbols?symbol=NASDAQ%7CAAPL")).body))
            .object();
    EXPECT_EQ(symbol.value("name").toString(), "NASDAQ|AAPL");
    EXPECT_EQ(symbol.value("pricescale").toInt(), 100);
    EXPECT_EQ(symbol.value("type").toString(), "stock");
    // 240 is not among the supported resolutions. The refusal is a normal JSON body with
    // "no_data", which the chart can read, and not an HTTP error.
    EXPECT_EQ(curl(routed("/api/index3/history?symbol=SEHK%7C00700&resolution=240&from=1&to=2")).body,
              R"({"nextTime":0,"s":"no_data"})");
}

// The steps build on each other: socket "a" ends up as index1 and index0, "b" takes over index1,
// "c" stays unnamed and "d" takes index2 and index3. The message counts are running totals, so a
// step added in the middle shifts the numbers after it.
TEST_F(QuoteHttpServerTest, PageSocketsNameThemselvesAndTakePushesAndOthersAreClosed)
{
    install();
    CPageSockets pages;
    // Without the token: closed with 1008 before a name counts.
    pages.open("stranger", socketUrl("/"));
    pages.open("guess", socketUrl("/0123456789abcdef0123456789abcdef"));
    ASSERT_TRUE(pages.waitEvent("closed", "stranger"));
    ASSERT_TRUE(pages.waitEvent("closed", "guess"));
    for (const QJsonObject& report : pages.reports()) {
        if (report.value("event").toString() == QLatin1String("closed")) {
            EXPECT_EQ(report.value("code").toInt(), 1008) << report.value("id").toString().toStdString();
        }
    }
    // This name comes from a refused socket and must not register. If it did, the exact ready()
    // counts below, 1, 2 and finally 5, would be off by one.
    pages.send("stranger", "index1");

    pages.open("a", pageUrl());
    ASSERT_TRUE(pages.waitEvent("open", "a"));
    pages.send("a", "index1");
    // A push reaches a page by its name, so the test waits for the name to be registered before it
    // calls setLan().
    ASSERT_TRUE(waitQt([&] { return ready().size() == 1; }));
    EXPECT_EQ(ready()[0], "index1");
    m_server->setLan("index1", "CHINESE_SIMPLE");
    ASSERT_TRUE(pages.waitFor([&](const QJsonObject&) { return pages.messagesOf("a").size() == 1; }));
    EXPECT_EQ(pages.messagesOf("a")[0], R"({"function":"changeLan","lanType":"CHINESE_SIMPLE"})");

    // A second "index1" takes the pushes.
    pages.open("b", pageUrl());
    ASSERT_TRUE(pages.waitEvent("open", "b"));
    pages.send("b", "index1");
    ASSERT_TRUE(waitQt([&] { return ready().size() == 2; }));
    m_server->setUpColor("index1", 1);
    ASSERT_TRUE(pages.waitFor([&](const QJsonObject&) { return pages.messagesOf("b").size() == 1; }));
    EXPECT_EQ(pages.messagesOf("b")[0], R"({"colorType":1,"function":"changeColor"})");
    // "a" still has just its first message, so the colour went to the newer index1 and not to
    // both.
    EXPECT_EQ(pages.messagesOf("a").size(), 1u);

    // An unnamed socket's text is relayed as "index0", UTF-8 intact; a socket named twice speaks
    // under the greater name.
    pages.open("c", pageUrl());
    ASSERT_TRUE(pages.waitEvent("open", "c"));
    const QString utf8 = QStringLiteral(R"({"function":"note","text":"港股 ü €  🚀"})");
    pages.send("c", utf8);
    pages.send("a", "index0");
    pages.open("d", pageUrl());
    ASSERT_TRUE(pages.waitEvent("open", "d"));
    // Messages on one socket keep their order, so both names are in place when the hello arrives.
    // "index3" is the greater text and becomes the name it is relayed under.
    pages.send("d", "index2");
    pages.send("d", "index3");
    pages.send("d", R"({"function":"hello"})");
    ASSERT_TRUE(waitQt([&] { return received().size() == 2; }));
    // The two texts come from different sockets and may arrive in either order, so each is
    // searched for and not expected at a fixed place.
    const auto relayed = received();
    EXPECT_NE(std::find(relayed.begin(), relayed.end(), std::make_pair(QStringLiteral("index0"), utf8)), relayed.end());
    EXPECT_NE(std::find(relayed.begin(), relayed.end(),
                        std::make_pair(QStringLiteral("index3"), QStringLiteral(R"({"function":"hello"})"))),
              relayed.end());
    // Five names in all: index1 from "a", index1 from "b", index0 from "a", then index2 and index3
    // from "d". The relayed texts do not count as names.
    EXPECT_EQ(ready().size(), 5u);

    // A push with non-Latin-1 text arrives intact.
    m_server->setLan("index0", QStringLiteral("繁體中文"));
    ASSERT_TRUE(pages.waitFor([&](const QJsonObject&) { return pages.messagesOf("a").size() == 2; }));
    EXPECT_EQ(pages.messagesOf("a")[1], QStringLiteral(R"({"function":"changeLan","lanType":"繁體中文"})"));

    // "{}" is never sent: a visible range with no answered bars.
    m_server->setSymbol("index1", instrumentOf(norva::common::SEHK, "00700"), "15", 1000, 0);
    ASSERT_TRUE(pages.waitFor([&](const QJsonObject&) { return pages.messagesOf("b").size() == 2; }));
    EXPECT_EQ(pages.messagesOf("b")[1],
              R"({"function":"setSymbol","interval":"15","precision":1000,"productype":0,"symbol":"SEHK|00700"})");
    m_server->passVisibleRangeChange("index1", R"({"function":"onVisibleRangeChanged","beginTime":1,"endTime":2,"resolution":"15"})");
    // This push is a marker: it arrives as the third message of "b", directly after the symbol,
    // which shows that the visible range call before it sent nothing.
    m_server->setResolution("index1", "60");
    ASSERT_TRUE(pages.waitFor([&](const QJsonObject&) { return pages.messagesOf("b").size() == 3; }));
    EXPECT_EQ(pages.messagesOf("b")[2], R"({"function":"setResolution","resolution":"60"})");

    // A page over the message cap is closed; the others go on.
    pages.command({{"id", "c"}, {"sendBytes", 200 * 1024}});
    ASSERT_TRUE(pages.waitEvent("closed", "c"));
    m_server->setUpColor("index1", 0);
    ASSERT_TRUE(pages.waitFor([&](const QJsonObject&) { return pages.messagesOf("b").size() == 4; }));

    // A closed socket loses its names: pushes to them are dropped, the other page still hears.
    pages.command({{"id", "b"}, {"close", true}});
    ASSERT_TRUE(pages.waitEvent("closed", "b"));
    // The page side may report the close before the server has dealt with it; the pause gives the
    // server time to drop the names of "b".
    QThread::msleep(100);
    m_server->setUpColor("index1", 1);
    // Sent after the index1 push, so once "a" has received it the earlier push has been dealt with
    // as well, and "b" can be checked for having stayed at four.
    m_server->setUpColor("index0", 1);
    ASSERT_TRUE(pages.waitFor([&](const QJsonObject&) { return pages.messagesOf("a").size() == 3; }));
    EXPECT_EQ(pages.messagesOf("b").size(), 4u);
}

TEST_F(QuoteHttpServerTest, LanguageMessagesAreSentAgainWhenBarsAppearOrTheSessionChanges)
{
    install();
    CPageSockets pages;
    pages.open("a", pageUrl());
    ASSERT_TRUE(pages.waitEvent("open", "a"));
    pages.send("a", "index2");
    ASSERT_TRUE(waitQt([&] { return ready().size() == 1; }));
    auto count = [&] { return pages.messagesOf("a").size(); };
    // Waits for an exact total. The repeated language messages have identical text, so the count
    // is what tells a new one from an old one.
    auto waitCount = [&](std::size_t n) { return pages.waitFor([&](const QJsonObject&) { return count() == n; }, 3000); };

    // No language message yet: bars appearing send nothing.
    emit m_helper->setKlineUpdate("index2");
    // Gives the page its symbol and also acts as a marker: a total of 1 shows that the bar update
    // before it produced no message.
    m_server->setSymbol("index2", instrumentOf(norva::common::NASDAQ, "AAPL"), "1", 100, 1);
    ASSERT_TRUE(waitCount(1));
    m_server->setLan("index2", "ENGLISH");
    ASSERT_TRUE(waitCount(2));
    const QString lan = R"({"function":"changeLan","lanType":"ENGLISH"})";
    emit m_helper->setKlineUpdate("index2");
    // The total goes from symbol and language to a third message, the language text sent again
    // without another setLan() call.
    ASSERT_TRUE(waitCount(3));
    EXPECT_EQ(pages.messagesOf("a")[2], lan);

    const char* regular = R"({"function":"onIntradayChange","type":0,"klineInterval":"1"})";
    const char* pre = R"({"function":"onIntradayChange","type":1,"klineInterval":"1"})";
    m_server->passIntradayChange("index2", regular);  // first: recorded, nothing sent
    m_server->passIntradayChange("index2", regular);  // same type: nothing
    m_server->passIntradayChange("index2", pre);      // changed: the language again
    ASSERT_TRUE(waitCount(4));
    EXPECT_EQ(pages.messagesOf("a")[3], lan);
    m_server->passIntradayChange("index2", pre);
    // The colour push closes the sequence: it arrives as the fifth message, right after the
    // repeated language, so the second "pre" message sent nothing to the page.
    m_server->setUpColor("index2", 5);
    ASSERT_TRUE(waitCount(5));
    EXPECT_EQ(pages.messagesOf("a")[4], R"({"colorType":5,"function":"changeColor"})");
    // The interface recorded the page's session and asked for its minute bars.
    EXPECT_EQ(m_services->m_queries.size(), 4u);
}

TEST_F(QuoteHttpServerTest, ATakenPortMakesTheServerBindAnotherAndSayWhich)
{
    // Two ports held by another process.
    QProcess holder;
    // The script lets the system pick two ports, prints them on one line and then blocks on its
    // standard input. Both ports stay taken until the test closes that channel.
    holder.start("/usr/bin/python3",
                 {"-c", "import socket,sys,time\n"
                        "a=socket.socket(); a.bind(('127.0.0.1',0)); a.listen()\n"
                        "b=socket.socket(); b.bind(('127.0.0.1',0)); b.listen()\n"
                        "print(a.getsockname()[1], b.getsockname()[1], flush=True)\n"
                        "sys.stdin.read()\n"});
    // canReadLine() makes sure the whole line is there. waitForReadyRead() lets QProcess take in
    // output for up to 50 ms per round, so the check does not depend on an event loop.
    ASSERT_TRUE(waitQt([&] { return holder.canReadLine() || (holder.waitForReadyRead(50) && holder.canReadLine()); }));
    const QList<QByteArray> ports = holder.readLine().trimmed().split(' ');
    ASSERT_EQ(ports.size(), 2);
    const auto httpTaken = static_cast<std::uint16_t>(ports[0].toUInt());
    const auto wsTaken = static_cast<std::uint16_t>(ports[1].toUInt());

    // Attached before start(), because the lines about the taken ports are written while the new
    // server binds.
    auto capture = CLogCapture::attach();
    start(httpTaken, wsTaken);
    // start() has replaced the server from SetUp, and the new one needs an interface of its own
    // before it can serve the configuration.
    install();
    const std::uint16_t httpPort = m_server->httpPort();
    const std::uint16_t wsPort = m_server->webSocketPort();
    EXPECT_NE(httpPort, 0);
    EXPECT_NE(httpPort, httpTaken);
    EXPECT_NE(wsPort, 0);
    EXPECT_NE(wsPort, wsTaken);
    EXPECT_EQ(curl(routed("/api/index0/config")).body, kConfig);
    CPageSockets pages;
    pages.open("a", pageUrl());
    EXPECT_TRUE(pages.waitEvent("open", "a"));
    // The token is copied because the server is destroyed next; the ports were copied above for
    // the same reason.
    const std::string token = m_server->token().toStdString();
    // Destroying the server before finish() brings its shutdown lines into the capture, so the
    // search for the token covers the server's whole life.
    m_server.reset();
    const auto lines = capture->finish();
    auto logged = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged(" chart HTTP port " + std::to_string(httpTaken) + " is taken; listening on " +
                       std::to_string(httpPort)));
    EXPECT_TRUE(logged(" chart WebSocket port " + std::to_string(wsTaken) + " is taken"));
    EXPECT_TRUE(logged("WebSocket 127.0.0.1:" + std::to_string(wsPort)));
    EXPECT_FALSE(logged(token)) << "the token is never logged";
    // End of input lets sys.stdin.read() return, so the script ends by itself and frees both
    // ports.
    holder.closeWriteChannel();
    holder.waitForFinished(5000);
}

// Here the interface keeps its normal wait of a second between tries, so this test takes about six
// seconds. Three stored bars are too few for a direct answer, and the config request has to queue
// behind the waiting history.
TEST_F(QuoteHttpServerTest, AShortHistoryIsAnsweredAfterItsWaitsAndAConfigRequestMeanwhileRightAfter)
{
    install();
    const auto keys = minuteKeys(20240105094500, 15, 3);
    m_services->storeBars("00700", norva::quote::FIFTEEN_MIN, keys);
    norva::test::CScratchDir dir;
    // from and to are Unix seconds, while msOf() gives milliseconds, hence the division. The URL
    // is put in single quotes for the shell below because of its "&".
    const std::string history = routed("/api/index0/history?symbol=SEHK%7C00700&resolution=15&from=" +
                                       std::to_string(msOf(keys.front()) / 1000) +
                                       "&to=" + std::to_string(msOf(keys.back()) / 1000));
    QElapsedTimer timer;
    timer.start();
    // The date command runs once curl has finished, so history_done holds the moment the answer
    // was complete, in nanoseconds.
    norva::test::runShell("(curl -s --max-time 60 '" + history + "' > " + dir.file("history") + "; date +%s%N > " +
                          dir.file("history_done") + ") >/dev/null 2>&1 &");
    // Half a second's head start, so the history request is already being handled when the config
    // request arrives.
    QThread::msleep(500);
    const CurlAnswer config = curl(routed("/api/index1/config"));
    const auto configDone = std::stoll(norva::test::runShell("date +%s%N"));
    EXPECT_EQ(config.body, kConfig);
    // The shell creates the file before date has written to it, so the test waits for content and
    // not for existence.
    ASSERT_TRUE(waitQt([&] { return !norva::test::runShell("cat " + dir.file("history_done") + " 2>/dev/null").empty(); },
                       std::chrono::seconds(30)));
    const auto historyDone = std::stoll(norva::test::runShell("cat " + dir.file("history_done")));
    // Six waits make 6000 ms; the bound of 5500 leaves room for timers that fire a little early.
    EXPECT_GE(timer.elapsed(), 5500) << "six waits of a second";
    // Nanoseconds divided by 1000000 give milliseconds. Had the config been answered at once, at
    // about half a second, the two times would lie more than five seconds apart and the bound of
    // 3000 would fail.
    EXPECT_LT(std::llabs(configDone - historyDone) / 1000000, 3000) << "the config answer right after the history";
    const QJsonObject answer =
        QJsonDocument::fromJson(QByteArray::fromStdString(norva::test::runShell("cat " + dir.file("history")))).object();
    EXPECT_EQ(answer.value("t").toArray().size(), 3);
}

}  // namespace
