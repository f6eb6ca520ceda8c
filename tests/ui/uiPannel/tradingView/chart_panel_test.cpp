// The chart panel with its real web views over the shipped chart pages and a real chart data
// server of its own (free ports); the K-line helper's subscriptions and queries are recorded at
// its services, the pad's at a recording proxy. Each page's window.__log is read back with
// runJavaScript. Runs under xvfb-run: the web engine needs a display.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineSettings>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest/QTest>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base_msg_def.pb.h"
#include "bussiness/cache_services_provider.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/localData/cache_strategies.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/utils/ui_paths.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "support/recording_host.h"
#include "support/recording_quote_proxy.h"
#include "support/spin_until.h"
#include "ui/uiPannel/tradingView/chart_data_helper.h"
#include "ui/uiPannel/tradingView/chart_panel.h"
#include "ui/uiPannel/tradingView/quote_http_server.h"

namespace norva::pylon::ui {
namespace {

using norva::common::InstrumentInfo;
using test::spinUntil;

// Runs the chart panel with live pages and checks both ends: what a page logged, and what the
// panel asked of its services and its host. A test makes a panel, sets an instrument and calls
// createWeb; the page then connects to the chart server, names itself and receives its pushes. The
// last groups load a page without the panel, against a scripted server that chooses the replies
// and their timing. Pages answer asynchronously, so results are polled with spinUntil, and checks
// that nothing happened wait a fixed time first.
constexpr int kWaitMs = 60000;

// The precision is a number of decimals. In the setSymbol push it becomes a power of ten: EURUSD
// with 5 is sent as 100000.
std::shared_ptr<InstrumentInfo> instrumentOf(int exchange, const char* code, int category, int precision)
{
    auto info = std::make_shared<InstrumentInfo>();
    info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    info->mutable_base()->set_instr_code(code);
    info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    info->set_precision(static_cast<std::uint32_t>(precision));
    return info;
}

// The helper's side of the quote proxy: every subscription as "kline CODE PERIOD 1|0" or
// "min CODE SESSION 1|0", every query by type; queries fail at once (no quote server).
class CRecordingChartServices : public IChartDataServices
{
public:
    explicit CRecordingChartServices(std::shared_ptr<datacenter::IDataCenter> center) : m_center(std::move(center)) {}

    std::shared_ptr<datacenter::IDataCenter> dataCenter() override { return m_center; }
    std::shared_ptr<local::CTaskQueueCore> taskQueue() override { return nullptr; }
    void queryQuote(MessagePtr request, int type, QuoteReply reply) override
    {
        Q_UNUSED(request);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_calls.push_back("query " + std::to_string(type));
        }
        // Replies before queryQuote returns, on the caller's thread. The lock was given up in the
        // block above, because a reply that led to another query would lock m_mutex again, and a
        // std::mutex must not be locked twice by one thread.
        reply(nullptr, std::make_shared<norva::base::ErrorMsg>());
    }
    void subscribeKline(std::shared_ptr<InstrumentInfo> instrument, int period, bool subscribe) override
    {
        // The instrument is used without a check, so a non-null one is a precondition of both
        // subscribe calls.
        add("kline " + instrument->base().instr_code() + " " + std::to_string(period) + (subscribe ? " 1" : " 0"));
    }
    void subscribeKlineMin(std::shared_ptr<InstrumentInfo> instrument, bool subscribe, int sessionType) override
    {
        add("min " + instrument->base().instr_code() + " " + std::to_string(sessionType) + (subscribe ? " 1" : " 0"));
    }

    // Returns a copy made under the lock, so a test can walk through it while further calls are
    // recorded.
    std::vector<std::string> calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.clear();
    }

private:
    // Takes the lock itself, so it must not be called with m_mutex already held.
    void add(std::string call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(std::move(call));
    }

    std::shared_ptr<datacenter::IDataCenter> m_center;
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// QJsonObject keeps its keys sorted, so equal objects give equal text whatever order the page
// wrote them in. Expected strings must therefore list their keys alphabetically, as in "function",
// "interval", "precision". A value that is not an object comes out as {}.
QString compact(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Copies the shipped pages into folder/charting_library.
void installPages(const QString& folder)
{
    const QDir source(QStringLiteral(NORVA_SOURCE_DIR "/assets/charting_library"));
    QDir(folder).mkpath(QStringLiteral("charting_library"));
    for (const QString& name : source.entryList(QDir::Files)) {
        // QFile::copy does not overwrite, so installing twice into one folder leaves the pages of
        // the first time in place.
        QFile::copy(source.filePath(name), folder + QStringLiteral("/charting_library/") + name);
    }
}

// Replaces the whole configuration and loads it into the process-wide manager, where it stays
// until the next Init. The ASSERT leaves only this helper when it fails; the calling test runs on.
void writeSystemConfig(const QString& folder, bool showMt5)
{
    QDir(folder).mkpath(QStringLiteral("config"));
    QFile file(folder + QStringLiteral("/config/sys_config.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root env=\"PRO\" longinType=\"\">\n"
                              "<Systems><item name=\"is_show_mt5\">%1</item></Systems>\n"
                              "<Environment name=\"PRO\"><Urls><Other></Other></Urls></Environment>\n</Root>\n")
                   .arg(showMt5 ? 1 : 0)
                   .toUtf8());
    // Closed before Init so that the text has left the buffer and is on disk when it is read.
    file.close();
    cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(folder.toStdString());
}

// Holds one panel at a time as a child of m_host. The server keeps a raw pointer to the helper,
// and the panel uses both, so the order of destruction matters: panel, server, helper. TearDown
// handles the first two, and the helper goes with the members.
class ChartPanelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { utils::InitMessageTypeRegistry(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_center = std::make_shared<datacenter::CDataCenter>();
        m_fx = instrumentOf(39, "EURUSD", 3, 5);
        m_hk = instrumentOf(15, "00700", 1, 3);
        m_hk->mutable_stock()->set_lotsize(100);
        m_center->getContractData()->addInstruments({m_fx, m_hk});
        m_user = m_center->createUserData("u");
        m_center->setUserData("u", m_user);
        // This provider and the ones below are process-wide and capture the fixture. TearDown
        // replaces them with empty ones, or a later test could call into a fixture that is gone.
        tradehelper::setDataCenterProvider([this] { return std::static_pointer_cast<datacenter::IDataCenter>(m_center); });
        m_proxy = std::make_shared<test::CRecordingProxy>(m_center, 7);
        uicore::setSellOrBuyServices({[this] { return std::static_pointer_cast<datacenter::IDataCenter>(m_center); },
                                      [this] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(m_proxy); },
                                      [] { return nullptr; }});
        m_services = std::make_shared<CRecordingChartServices>(m_center);
        m_helper = std::make_unique<CChartDataHelper>(m_services);
        CQuoteHttpServer::Options options;
        // Port 0 lets the system pick a free port, so runs do not collide. The real numbers exist
        // only after the start, which is why they are checked after the wait.
        options.httpPort = 0;
        options.webSocketPort = 0;
        options.helper = m_helper.get();
        m_server = std::make_unique<CQuoteHttpServer>(options);
        ASSERT_TRUE(spinUntil([&] { return m_server->isStarted(); }, 20000));
        ASSERT_NE(m_server->httpPort(), 0);
        ASSERT_NE(m_server->webSocketPort(), 0);
        // Set after the server has started and before makePanel, so that a panel finds a server
        // with known ports.
        setChartPanelServices({m_server.get(), m_helper.get(), 10});
        useFolder(m_root.path() + QStringLiteral("/app"), false);
        m_host.resize(1000, 640);
        m_host.show();
    }

    void TearDown() override
    {
        // The panel goes first, while the server and helper it uses still exist. Deleting null
        // does nothing, so tests that made no panel, or deleted theirs and reset the pointer, pass
        // through here as well.
        delete m_panel;
        m_panel = nullptr;
        setChartPanelServices({});
        m_server.reset();
        uicore::setSellOrBuyServices({});
        tradehelper::setDataCenterProvider({});
        uicore::setApplicationFolder(QString());
    }

    // May be called again within a test to move to another folder, but before createWeb: the
    // pages, the configuration and the application folder must be in place when a view loads.
    void useFolder(const QString& folder, bool showMt5)
    {
        m_folder = folder;
        QDir().mkpath(folder);
        installPages(folder);
        writeSystemConfig(folder, showMt5);
        uicore::setApplicationFolder(folder);
    }

    // Overwrites m_panel. A test that wants a second panel has to delete the first one, as the
    // loop over is_show_mt5 does; otherwise both would stay on the host.
    CChartPanel* makePanel()
    {
        m_panel = new CChartPanel(2, QStringLiteral("index"), 0, &m_host);
        m_panel->setGeometry(0, 0, 1000, 640);
        m_panel->show();
        return m_panel;
    }

    // The page's log, each entry as its compact JSON text; empty while the page cannot answer.
    QStringList pageLog(int chart)
    {
        QWebEngineView* view = m_panel->view(chart);
        if (view == nullptr) {
            return {};
        }
        bool done = false;
        QStringList entries;
        // The fallback to an empty list covers a page whose script has not run yet. The answer
        // comes through the event loop, so the call spins until it is there.
        view->page()->runJavaScript(QStringLiteral("JSON.stringify(window.__log || [])"), [&](const QVariant& value) {
            for (const QJsonValue& entry : QJsonDocument::fromJson(value.toString().toUtf8()).array()) {
                entries.append(compact(entry));
            }
            done = true;
        });
        spinUntil([&] { return done; }, 10000);
        return entries;
    }
    // The entries of the pushes named, in order.
    QStringList pushes(int chart, const QStringList& functions)
    {
        QStringList found;
        for (const QString& entry : pageLog(chart)) {
            const QJsonObject object = QJsonDocument::fromJson(entry.toUtf8()).object();
            // Entries with "sent" are messages from the page to the server, and some carry a
            // "function" too. Leaving them out keeps only what the server pushed.
            if (functions.contains(object.value(QStringLiteral("function")).toString()) &&
                !object.contains(QStringLiteral("sent"))) {
                found.append(entry);
            }
        }
        return found;
    }
    // Waits for at least count entries, not exactly that many. Tests that care about order
    // therefore compare from the front of the list.
    bool waitPushes(int chart, const QStringList& functions, int count)
    {
        return spinUntil([&] { return pushes(chart, functions).size() >= count; }, kWaitMs);
    }
    // Returns once the script has run in the page. What the page then sends to the server is still
    // under way, so tests poll for its effects. The view of the chart must exist.
    void runInPage(int chart, const QString& script)
    {
        bool done = false;
        m_panel->view(chart)->page()->runJavaScript(script, [&](const QVariant&) { done = true; });
        spinUntil([&] { return done; }, 10000);
    }
    std::vector<std::string> minuteCalls()
    {
        std::vector<std::string> found;
        for (const std::string& call : m_services->calls()) {
            // Matches at position 0 only, so "kline" and "query" records are left out.
            if (call.rfind("min ", 0) == 0) {
                found.push_back(call);
            }
        }
        return found;
    }
    bool waitReady(const QString& page)
    {
        return spinUntil([&] { return m_panel->readyMap().value(page, false); }, kWaitMs);
    }

    QTemporaryDir m_root;
    QString m_folder;
    std::shared_ptr<datacenter::CDataCenter> m_center;
    std::shared_ptr<datacenter::CUserData> m_user;
    std::shared_ptr<InstrumentInfo> m_fx;
    std::shared_ptr<InstrumentInfo> m_hk;
    std::shared_ptr<test::CRecordingProxy> m_proxy;
    std::shared_ptr<CRecordingChartServices> m_services;
    std::unique_ptr<CChartDataHelper> m_helper;
    std::unique_ptr<CQuoteHttpServer> m_server;
    test::CRecordingHost m_host;
    CChartPanel* m_panel = nullptr;
};

// The pushes that steer a page once it has named itself. Tests wait for six: these four, then
// symbol and colour again after the page has taken its language and reported once more.
const QStringList kSteered{QStringLiteral("setSymbol"), QStringLiteral("changeColor"), QStringLiteral("changeLan"),
                           QStringLiteral("setResolution")};

TEST(ChartPanelTexts, KeysLanguagesAndScriptCalls)
{
    const struct
    {
        int key;
        const char* interval;
    } keys[] = {{1, "1"}, {2, "5"}, {3, "15"}, {4, "30"}, {5, "60"}, {6, "1D"}, {7, "1W"}, {8, ""}, {0, ""}, {-1, ""}};
    // Keys 1 to 7 have an interval; 8, 0 and -1 fall outside and give an empty string.
    for (const auto& row : keys) {
        EXPECT_EQ(CChartPanel::intervalOfKey(row.key), QString::fromLatin1(row.interval)) << row.key;
    }
    EXPECT_EQ(CChartPanel::languageName(0), "CHINESE_SIMPLE");
    EXPECT_EQ(CChartPanel::languageName(1), "CHINESE_TRADITIONAL");
    EXPECT_EQ(CChartPanel::languageName(2), "ENGLISH");
    // A number outside 0 to 2 falls back to simplified Chinese.
    EXPECT_EQ(CChartPanel::languageName(7), "CHINESE_SIMPLE");

    // Arguments are written as JSON, so text cannot end the string it stands in: a single quote
    // stays as it is, while double quotes, backslashes and line feeds are escaped. U+2028 is
    // escaped too, because older JavaScript treats it as a line end inside a string.
    const struct
    {
        const char* name;
        QJsonArray arguments;
        QString script;
    } calls[] = {
        {"plain", {"THEME_BLACK", "/opt/norva"}, R"(onThemesChanged("THEME_BLACK","/opt/norva");)"},
        {"quote", {"THEME_WHITE", "/opt/a'b"}, R"(onThemesChanged("THEME_WHITE","/opt/a'b");)"},
        {"double quote and backslash", {"T", "C:\\a\"b"}, R"(onThemesChanged("T","C:\\a\"b");)"},
        {"line ends", {"T", QStringLiteral("a\nb") + QChar(0x2028)}, R"(onThemesChanged("T","a\nb\u2028");)"},
        {"number", {1}, "onThemesChanged(1);"},
    };
    for (const auto& row : calls) {
        EXPECT_EQ(CChartPanel::scriptCall(QStringLiteral("onThemesChanged"), row.arguments), row.script) << row.name;
    }

    // Scheme, host and port have to fit together: http with the first port, 6013, and ws with the
    // second, 6012; swapped ports are refused. "localhost" is refused although it usually means
    // the same machine, since the host is compared as 127.0.0.1. A file URL passes without a host
    // and fails with one.
    const struct
    {
        const char* url;
        bool allowed;
    } requests[] = {
        {"file:///opt/norva/charting_library/chart_page.js", true},
        {"http://127.0.0.1:6013/t/api/index0/history?x=1", true},
        {"ws://127.0.0.1:6012/t", true},
        {"http://127.0.0.1:6012/t", false},
        {"ws://127.0.0.1:6013/t", false},
        {"http://localhost:6013/t", false},
        {"https://127.0.0.1:6013/t", false},
        {"http://example.com/", false},
        {"file://server/share/x.js", false},
        {"ftp://127.0.0.1:6013/", false},
    };
    for (const auto& row : requests) {
        EXPECT_EQ(chartPageMayRequest(QUrl(QString::fromLatin1(row.url)), 6013, 6012), row.allowed) << row.url;
    }
    // Port 0 on both sides would match by plain equality, so an unbound port has to be refused
    // explicitly.
    EXPECT_FALSE(chartPageMayRequest(QUrl("http://127.0.0.1:0/"), 0, 0)) << "no server bound";
}

TEST_F(ChartPanelTest, TheFirstPageIsSteeredInOrderAndAgainWhenItNamesItselfAgain)
{
    // The two turns differ in the last steering push: resolution "1D" with the flag off, "1" with
    // it on.
    for (const bool showMt5 : {false, true}) {
        SCOPED_TRACE(showMt5 ? "is_show_mt5 1" : "is_show_mt5 0");
        writeSystemConfig(m_folder, showMt5);
        m_services->clear();
        makePanel();
        // Set again for each turn, because pushing a symbol to a chart clears this process-wide
        // flag, as checked further down.
        local::g_useDefaultKlinePeriod = true;
        m_panel->SetCode(m_fx);
        EXPECT_TRUE(m_services->calls().empty()) << "nothing is subscribed before a page is ready";
        m_panel->createWeb();
        ASSERT_NE(m_panel->view(1), nullptr);
        EXPECT_EQ(m_panel->view(2), nullptr);

        // Named, steered, and after the language named again: symbol and colour once more.
        ASSERT_TRUE(waitPushes(1, kSteered, 6)) << pageLog(1).join('\n').toStdString();
        const QStringList steered = pushes(1, kSteered);
        // Only the first four pushes are compared in full and in order. The symbol has to come
        // first, and the resolution, which may differ from the interval sent with the symbol,
        // last.
        EXPECT_EQ(steered.mid(0, 4),
                  (QStringList{R"({"function":"setSymbol","interval":"1","precision":100000,"productype":0,"symbol":"FX|EURUSD"})",
                               R"({"colorType":0,"function":"changeColor"})",
                               R"({"function":"changeLan","lanType":"CHINESE_SIMPLE"})",
                               showMt5 ? R"({"function":"setResolution","resolution":"1"})"
                                       : R"({"function":"setResolution","resolution":"1D"})"}))
            << steered.join('\n').toStdString();
        EXPECT_TRUE(steered.at(4).contains("\"function\":\"setSymbol\"")) << steered.at(4).toStdString();
        EXPECT_EQ(steered.at(5), R"({"colorType":0,"function":"changeColor"})");
        // The theme reaches the page as a script call and not over the web socket. Its log entry
        // has "call" in place of "function", so it is looked for in the whole log.
        const QString theme = compact(QJsonObject{{"call", "onThemesChanged"}, {"folder", m_folder}, {"theme", "THEME_BLACK"}});
        EXPECT_TRUE(pageLog(1).contains(theme)) << pageLog(1).join('\n').toStdString();
        EXPECT_FALSE(local::g_useDefaultKlinePeriod.load()) << "a symbol pushed to a chart ends the cache's first-chart period";

        // The seven periods and the session's minute bars are held once, however often the page
        // reports ready; the minute bars are asked for at each report.
        const std::vector<std::string> calls = m_services->calls();
        const std::vector<std::string> held{"kline EURUSD 8 1",  "kline EURUSD 11 1", "kline EURUSD 13 1",
                                            "kline EURUSD 14 1", "kline EURUSD 15 1", "kline EURUSD 18 1",
                                            "kline EURUSD 19 1", "query 17",          "min EURUSD 0 1"};
        ASSERT_GE(calls.size(), held.size());
        // Compares the front of the list, so the order counts: seven periods, the minute-bar
        // query, then the minute subscription.
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + held.size()), held);
        // How often the page reports ready is not fixed. Further queries are therefore allowed,
        // but another subscription would mean that something is held twice.
        for (std::size_t i = held.size(); i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].rfind("query", 0), 0U) << calls[i];
        }

        // A new instrument releases the old one's before holding its own.
        m_services->clear();
        m_panel->SetCode(m_hk);
        const std::vector<std::string> swapped = m_services->calls();
        // At least sixteen: eight releases of the old instrument (seven periods and its minute
        // bars) and eight subscriptions for the new one. Index 7 is the last release and index 8
        // the first new subscription.
        ASSERT_GE(swapped.size(), 16U);
        EXPECT_EQ(swapped.front(), "kline EURUSD 8 0");
        EXPECT_EQ(swapped[7], "min EURUSD 0 0");
        EXPECT_EQ(swapped[8], "kline 00700 8 1");
        // The next turn makes its own panel. The pointer is reset so that TearDown does not delete
        // this one again if a later assertion ends the test.
        delete m_panel;
        m_panel = nullptr;
    }
}

// A futures spread is charted as any contract: its own symbol, its own bars asked and subscribed,
// its code in the title, after another instrument's chart.
TEST_F(ChartPanelTest, ASpreadIsChartedByItsOwnCodeAfterAnotherInstrument)
{
    auto spread = instrumentOf(norva::common::HKFE, "HSIA2703", 2, 0);
    spread->mutable_future()->set_is_spread(true);
    spread->mutable_base()->set_internal_code("HSIA2703");
    // The contract data must know the spread before it is charted: the helper skips fetches and
    // subscriptions for an instrument it cannot find.
    m_center->getContractData()->addInstruments({spread});
    makePanel();
    m_panel->SetCode(m_hk);
    m_panel->createWeb();
    ASSERT_TRUE(waitPushes(1, kSteered, 6));
    // Forgets the first instrument's subscriptions, so a match below belongs to the spread.
    m_services->clear();

    m_panel->SetCode(spread);
    const auto asked = [&] {
        // The page's log still holds the fetches of the first instrument. Both filters must match
        // one entry: a history fetch, and one for the spread's own symbol.
        return pageLog(1).filter(QStringLiteral(R"("fetch":"history")")).filter(QStringLiteral("HKFE|HSIA2703"));
    };
    ASSERT_TRUE(spinUntil([&] { return !asked().isEmpty(); }, kWaitMs)) << pageLog(1).join('\n').toStdString();
    const QStringList symbols = pushes(1, {QStringLiteral("setSymbol")});
    EXPECT_TRUE(symbols.last().contains(R"("symbol":"HKFE|HSIA2703")")) << symbols.last().toStdString();
    const std::vector<std::string> calls = m_services->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "kline HSIA2703 8 1"), calls.end());
    QString title;
    // The inner wait is for one answer of the page, the outer one asks again until the title is
    // right, since the page may write it some time after the push.
    ASSERT_TRUE(spinUntil([&] {
        bool done = false;
        m_panel->view(1)->page()->runJavaScript(QStringLiteral("document.querySelector('#bar .title').textContent"),
                                                [&](const QVariant& value) {
                                                    title = value.toString();
                                                    done = true;
                                                });
        spinUntil([&] { return done; }, 10000);
        return title == QStringLiteral("HKFE|HSIA2703");
    }, kWaitMs)) << title.toStdString();
}

TEST_F(ChartPanelTest, IntervalKeysGoToTheCurrentPageOnly)
{
    makePanel();
    m_panel->SetCode(m_hk);
    m_panel->createWeb();
    ASSERT_TRUE(waitPushes(1, kSteered, 6));
    // A split into four makes views 2 to 4. Each must have its symbol before the keys are pressed,
    // so that late steering is not mixed up with the key pushes.
    m_panel->slotSplitTvItemClicked(4);
    for (int chart = 2; chart <= 4; ++chart) {
        ASSERT_TRUE(waitPushes(chart, {QStringLiteral("setSymbol")}, 1)) << chart;
    }
    // A press in chart item 3 picks "index2" and frames it.
    QWidget* third = m_panel->chartItem(3);
    QTest::mousePress(third, Qt::LeftButton, Qt::NoModifier, third->rect().center());
    QTest::mouseRelease(third, Qt::LeftButton, Qt::NoModifier, third->rect().center());
    EXPECT_EQ(m_panel->currentPageName(), "index2");
    // Read from the skin and not written out, so the test holds for whatever colour the skin
    // defines.
    const QString hover = uicore::CUIResMgr::getInstance()->colorString(QStringLiteral("clr_text_hover_color"));
    for (int chart = 1; chart <= 4; ++chart) {
        // One item has a 1px frame and the other three 0px, so picking a chart must also take the
        // frame off the one picked before.
        EXPECT_EQ(m_panel->chartItem(chart)->styleSheet(),
                  QStringLiteral("border:%1px solid %2;").arg(chart == 3 ? 1 : 0).arg(hover))
            << chart;
    }

    // Chart 1 already has resolution pushes from its steering, so it is compared with this copy.
    // Chart 3 has none, which is why its pushes are read from index 0 below.
    const QStringList before0 = pushes(1, {QStringLiteral("setResolution")});
    const char* expected[] = {"1", "5", "15", "30", "60", "1D", "1W", ""};
    for (int key = 1; key <= 8; ++key) {
        m_panel->setIntervalByKey(key);
    }
    ASSERT_TRUE(waitPushes(3, {QStringLiteral("setResolution")}, 8));
    // Key 8 still sends the page an empty resolution, but it leaves the stored period at the week
    // that key 7 set.
    EXPECT_EQ(bussiness::chartKlinePeriod(), norva::quote::WEEK) << "key 7 was the last with a period";
    const QStringList got = pushes(3, {QStringLiteral("setResolution")});
    for (int key = 1; key <= 8; ++key) {
        EXPECT_EQ(got.at(key - 1), compact(QJsonObject{{"function", "setResolution"}, {"resolution", expected[key - 1]}}));
    }
    // Time for a push to the wrong page to arrive before the checks that there is none.
    QTest::qWait(500);
    EXPECT_EQ(pushes(1, {QStringLiteral("setResolution")}), before0);
    EXPECT_TRUE(pushes(2, {QStringLiteral("setResolution")}).isEmpty());
    EXPECT_TRUE(pushes(4, {QStringLiteral("setResolution")}).isEmpty());

    // Back to one chart: the first item is current and unframed.
    m_panel->slotSplitTvItemClicked(1);
    QWidget* first = m_panel->chartItem(1);
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
    EXPECT_EQ(m_panel->currentPageName(), "index0");
    EXPECT_EQ(first->styleSheet(), QStringLiteral("border:0px solid %1;").arg(hover));
}

TEST_F(ChartPanelTest, LayoutsMakeAndReleaseViewsAfterTheirDelay)
{
    // Long enough for the switches 4, 1, 4 to fit inside it. The waits below add to it, so a
    // release that was due has happened by the time the views are checked.
    constexpr int kDelayMs = 3000;
    makePanel();
    m_panel->setReleaseDelays(kDelayMs, kDelayMs);
    m_panel->SetCode(m_hk);
    m_panel->createWeb();
    ASSERT_TRUE(waitPushes(1, kSteered, 6));

    m_panel->slotSplitTvItemClicked(4);
    // The starting intervals of charts 2, 3 and 4, read with index chart - 2.
    const char* intervals[] = {"15", "30", "1D"};
    // Indexed by chart number; places 0 and 1 stay empty.
    QWebEngineView* views[5] = {};
    for (int chart = 2; chart <= 4; ++chart) {
        views[chart] = m_panel->view(chart);
        ASSERT_NE(views[chart], nullptr);
        ASSERT_TRUE(waitPushes(chart, {QStringLiteral("setSymbol")}, 1)) << chart;
        const QJsonObject symbol =
            QJsonDocument::fromJson(pushes(chart, {QStringLiteral("setSymbol")}).first().toUtf8()).object();
        EXPECT_EQ(symbol.value("interval").toString(), intervals[chart - 2]);
        EXPECT_EQ(symbol.value("symbol").toString(), "SEHK|00700");
        // A mark that a reload would wipe.
        runInPage(chart, QStringLiteral("window.__mark = 1;"));
    }

    // Pages made after the first one's first report get the language at their own, and again
    // at a re-translation.
    for (int chart = 2; chart <= 4; ++chart) {
        ASSERT_TRUE(waitPushes(chart, {QStringLiteral("changeLan")}, 1)) << chart;
    }
    // One more language push for every chart. The counts reach 2 because each had one before:
    // chart 1 from its steering, the others from their own report.
    m_panel->retranslateUi();
    for (int chart = 1; chart <= 4; ++chart) {
        ASSERT_TRUE(waitPushes(chart, {QStringLiteral("changeLan")}, 2)) << chart;
    }

    // 4 -> 1 -> 4 inside the delay: the same pages, nothing reloaded.
    m_panel->slotSplitTvItemClicked(1);
    m_panel->slotSplitTvItemClicked(4);
    // Outlasts the delay started by the switch to one chart. Had the switch back not stopped that
    // release, the views would be gone by now.
    QTest::qWait(kDelayMs + 1500);
    for (int chart = 2; chart <= 4; ++chart) {
        // The same pointer shows that the view was not made anew; the mark read below shows that
        // the page inside it was not loaded again.
        EXPECT_EQ(m_panel->view(chart), views[chart]) << chart;
        bool marked = false;
        bool done = false;
        m_panel->view(chart)->page()->runJavaScript(QStringLiteral("window.__mark === 1"), [&](const QVariant& value) {
            marked = value.toBool();
            done = true;
        });
        ASSERT_TRUE(spinUntil([&] { return done; }, 10000));
        EXPECT_TRUE(marked) << chart;
    }

    // 4 -> 1 and the delay: views 2 to 4 go, their pages stay known.
    m_panel->slotSplitTvItemClicked(1);
    // Counts the child widgets themselves, so a view that was merely hidden would not pass for a
    // released one.
    ASSERT_TRUE(spinUntil([&] { return m_panel->findChildren<QWebEngineView*>().size() == 1; }, kDelayMs + 20000));
    EXPECT_NE(m_panel->view(1), nullptr);
    EXPECT_EQ(m_panel->view(2), nullptr);
    // The names stay in the map although three of the views are gone.
    EXPECT_EQ(m_panel->readyMap().keys(), (QStringList{"index0", "index1", "index2", "index3"}));

    // Hidden and shown again inside the delay: every view stays.
    QWebEngineView* first = m_panel->view(1);
    // Only starts the release timer; createWeb called before it runs out stops it and keeps the
    // view.
    m_panel->releaseWeb();
    EXPECT_TRUE(m_panel->releaseTimerRunning());
    m_panel->createWeb();
    EXPECT_FALSE(m_panel->releaseTimerRunning());
    QTest::qWait(kDelayMs + 1500);
    EXPECT_EQ(m_panel->view(1), first);

    // Hidden for good: every view goes; shown again, the page loads anew.
    m_panel->releaseWeb();
    ASSERT_TRUE(spinUntil([&] { return m_panel->findChildren<QWebEngineView*>().isEmpty(); }, kDelayMs + 20000));
    m_panel->createWeb();
    ASSERT_NE(m_panel->view(1), nullptr);
    EXPECT_NE(m_panel->view(1), first);
    ASSERT_TRUE(waitPushes(1, {QStringLiteral("setSymbol")}, 1));
    // The page loaded anew is told its language too.
    ASSERT_TRUE(waitPushes(1, {QStringLiteral("changeLan")}, 1));
}

TEST_F(ChartPanelTest, ARealTimeSessionClimbsToTheHostAndMovesTheMinuteBars)
{
    makePanel();
    m_panel->SetCode(m_hk);
    m_panel->createWeb();
    ASSERT_TRUE(waitPushes(1, kSteered, 6));
    // Both recorders are emptied after the steering, so what they hold below comes from the
    // session change.
    m_services->clear();
    m_host.clear();

    runInPage(1, QStringLiteral("handleSetIntraday(1);"));
    ASSERT_TRUE(spinUntil([&] { return !m_host.of(5).empty(); }, kWaitMs));
    const auto commands = m_host.of(5);
    // The host is told once, by message 5 with 40 in w and the session in l.
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0].w, 40U);
    EXPECT_EQ(commands[0].l, 1U);
    EXPECT_TRUE(pageLog(1).contains(R"({"sent":"{\"function\":\"onIntradayChange\",\"type\":1,\"klineInterval\":\"realtime\"}"})"))
        << pageLog(1).join('\n').toStdString();
    // The new session is subscribed before the old one is released, the other way round from a
    // change of instrument.
    EXPECT_EQ(minuteCalls(), (std::vector<std::string>{"min 00700 1 1", "min 00700 0 0"}));
    EXPECT_EQ(m_panel->sessionType(), 1);
    EXPECT_EQ(m_panel->intervalMap().value(1), "realtime");

    // The terminal asks the page for the same session: the page has it, nothing moves.
    m_services->clear();
    m_host.clear();
    m_panel->SetIntraday(1);
    // Nothing is expected, so there is no condition to poll; the second is the chance for an
    // unwanted message to turn up.
    QTest::qWait(1000);
    EXPECT_TRUE(m_host.of(5).empty());
    EXPECT_TRUE(minuteCalls().empty());
    // The request did reach the page. It is the page that finds the session unchanged and sends
    // nothing back.
    EXPECT_TRUE(pageLog(1).contains(compact(QJsonObject{{"call", "handleSetIntraday"}, {"type", 1}})));
}

TEST_F(ChartPanelTest, AnApplicationFolderWithAQuoteStillGetsItsTheme)
{
    // Replaces the folder made in SetUp before the panel exists. The quote in the path would end a
    // single-quoted JavaScript string, and the theme call would then be lost.
    useFolder(m_root.path() + QStringLiteral("/a'b"), false);
    makePanel();
    m_panel->SetCode(m_fx);
    m_panel->createWeb();
    const QString theme = compact(QJsonObject{{"call", "onThemesChanged"}, {"folder", m_folder}, {"theme", "THEME_BLACK"}});
    ASSERT_TRUE(spinUntil([&] { return pageLog(1).contains(theme); }, kWaitMs)) << pageLog(1).join('\n').toStdString();
    EXPECT_TRUE(m_folder.endsWith("/a'b"));
}

TEST_F(ChartPanelTest, APageReachesItsServerAndNothingElse)
{
    // Listens but accepts nothing, so a connection that got through would wait in its pending
    // queue.
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    makePanel();
    m_panel->SetCode(m_hk);
    m_panel->createWeb();
    // Its own server answers (no bars here); another local port is never reached.
    ASSERT_TRUE(spinUntil([&] { return pageLog(1).filter(QStringLiteral("\"fetch\":\"history\"")).size() >= 1; }, kWaitMs))
        << pageLog(1).join('\n').toStdString();
    // The recording services fail every query at once and no bars were stored, which the page gets
    // to see as no_data.
    EXPECT_TRUE(pageLog(1).filter(QStringLiteral("\"fetch\":\"history\"")).first().contains("\"status\":\"no_data\""))
        << pageLog(1).join('\n').toStdString();
    // Both outcomes write to the log, so the test can wait for an entry instead of guessing how
    // long the fetch takes.
    runInPage(1, QStringLiteral("fetch('http://127.0.0.1:%1/x').then(() => window.__log.push({probe: 'answered'}),"
                                " () => window.__log.push({probe: 'refused'}));")
                     .arg(other.serverPort()));
    ASSERT_TRUE(spinUntil([&] { return !pageLog(1).filter(QStringLiteral("probe")).isEmpty(); }, kWaitMs));
    EXPECT_EQ(pageLog(1).filter(QStringLiteral("probe")), QStringList{R"({"probe":"refused"})"});
    QTest::qWait(300);
    // A fetch can also fail after it has connected. The empty queue shows that the request did not
    // even get as far as the port.
    EXPECT_FALSE(other.hasPendingConnections());
}

// A chart page alone against a hostile server of the test's own: damaged pushes and history
// answers draw nothing and break nothing; the good answer afterwards draws its bars.
class CScriptedChartServer : public QObject
{
public:
    // Both servers listen on free local ports. One newConnection signal may stand for several
    // connections, so the loops take sockets until none is left. m_page is the socket that
    // connected last, the one the tests push to.
    CScriptedChartServer()
    {
        m_http.listen(QHostAddress::LocalHost, 0);
        m_ws.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_http, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_http.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
        QObject::connect(&m_ws, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket* socket = m_ws.nextPendingConnection()) {
                m_page = socket;
                QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                                 [this](const QString& text) { m_received.append(text); });
            }
        });
    }
    // Passes the token and the two addresses to the page in the URL's fragment, so one and the
    // same page can be pointed at this server or at the real one.
    QString fragment(const QString& token) const
    {
        return QStringLiteral("token=%1&http=http://127.0.0.1:%2&ws=ws://127.0.0.1:%3")
            .arg(token)
            .arg(m_http.serverPort())
            .arg(m_ws.serverPort());
    }
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        // The second word of the request line: "GET /t/history?x=1 HTTP/1.1" gives
        // "/t/history?x=1". The rest of the request is not looked at.
        const QByteArray path = request.split(' ').value(1);
        QByteArray body = "{}";
        if (path.contains("/history")) {
            // Recorded before the hold is looked at, so a test can see that bars were asked for
            // while the answer is still kept back.
            m_historyPaths.append(QString::fromLatin1(path));
            if (m_bHold) {
                m_held.append(socket);
                return;
            }
            // Bodies are used up in the order they were queued, one for each history request; with
            // none left the answer is no_data.
            body = m_history.isEmpty() ? QByteArray("{\"s\":\"no_data\"}") : m_history.takeFirst();
        }
        reply(socket, body);
    }
    // The held history requests answered with body.
    void release(const QByteArray& body)
    {
        // Lowered first, so requests that come after the release are answered at once.
        m_bHold = false;
        for (const QPointer<QTcpSocket>& socket : m_held) {
            // The page may have dropped its request in the meantime; the QPointer is null once
            // that socket is destroyed.
            if (socket) {
                reply(socket, body);
            }
        }
        m_held.clear();
    }
    void reply(QTcpSocket* socket, const QByteArray& body)
    {
        // The page comes from a file URL, so this server is another origin, and without the
        // allow-origin header the browser would keep the body from the script. The length is
        // counted in bytes of the body.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nAccess-Control-Allow-Origin: *\r\n"
                      "Connection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes only after the written bytes have gone out, as Qt's disconnectFromHost waits for
        // them.
        socket->disconnectFromHost();
    }

    QTcpServer m_http;
    QWebSocketServer m_ws{QStringLiteral("test"), QWebSocketServer::NonSecureMode};
    QPointer<QWebSocket> m_page;
    QStringList m_received;
    QList<QByteArray> m_history;
    QStringList m_historyPaths;
    // History requests wait unanswered until release.
    bool m_bHold = false;
    QList<QPointer<QTcpSocket>> m_held;
};

TEST_F(ChartPanelTest, APageSurvivesAHostileServerAndDrawsTheGoodAnswerAfter)
{
    CScriptedChartServer server;
    const QString token = QStringLiteral("00112233445566778899aabbccddeeff");
    QUrl url = QUrl::fromLocalFile(m_folder + QStringLiteral("/charting_library/index1.html"));
    url.setFragment(server.fragment(token));
    QWebEngineView view;
    // A page loaded from a file may not reach http or ws addresses without this attribute. Outside
    // the panel the test has to set it itself.
    view.page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    view.resize(600, 400);
    view.show();
    view.load(url);
    // The page sends its name once its socket is open, so from here on m_page can be used for
    // pushes.
    ASSERT_TRUE(spinUntil([&] { return server.m_received.contains(QStringLiteral("index1")); }, kWaitMs));
    ASSERT_FALSE(server.m_page.isNull());
    const auto log = [&] {
        bool done = false;
        QStringList entries;
        view.page()->runJavaScript(QStringLiteral("JSON.stringify(window.__log || [])"), [&](const QVariant& value) {
            for (const QJsonValue& entry : QJsonDocument::fromJson(value.toString().toUtf8()).array()) {
                entries.append(compact(entry));
            }
            done = true;
        });
        spinUntil([&] { return done; }, 10000);
        return entries;
    };
    const auto histories = [&] { return log().filter(QStringLiteral("\"fetch\":\"history\"")); };

    // Damaged pushes: none is applied, the page keeps listening.
    for (const QString& text : {QStringLiteral("not json"), QStringLiteral("[1,2]"), QStringLiteral("{\"function\":7}"),
                                QString(70 * 1024, QLatin1Char('x')),
                                QStringLiteral("{\"function\":\"setResolution\",\"resolution\":\"13\"}"),
                                QStringLiteral("{\"function\":\"getPriceRance\",\"maxPrice\":\"high\"}")}) {
        server.m_page->sendTextMessage(text);
    }
    // Damaged history answers, then a good one of three daily bars.
    server.m_history = {"{not json", R"({"s":"ok","t":[1,2],"o":[1],"h":[1,2],"l":[1,2],"c":[1,2]})",
                        R"({"s":"ok","t":"x","o":[],"h":[],"l":[],"c":[]})",
                        R"({"s":"ok","t":[1798329600,1798416000,1798502400],"o":[10,11,12],"h":[12,13,14],)"
                        R"("l":[9,10,11],"c":[11,12,11],"v":[5,6,7]})"};
    const QString symbol = QStringLiteral(R"({"function":"setSymbol","interval":"1D","precision":100,"productype":0,"symbol":"SEHK|00700"})");
    // A round pushes the symbol, waits for its history entry and pushes an empty symbol. It uses
    // up one queued body, so entry i of the log belongs to body i: three damaged ones, then the
    // good one.
    for (int i = 0; i < 4; ++i) {
        server.m_page->sendTextMessage(symbol);
        ASSERT_TRUE(spinUntil([&] { return histories().size() > i; }, kWaitMs)) << i;
        // A new symbol each time, so that the page asks again.
        server.m_page->sendTextMessage(QStringLiteral(R"({"function":"setSymbol","interval":"1D","precision":100,"productype":0,"symbol":""})"));
    }
    const QStringList answered = histories();
    // Exactly four: the empty symbols in between ask for no history.
    ASSERT_EQ(answered.size(), 4);
    for (int i = 0; i < 3; ++i) {
        // A damaged answer may be logged as an error or as a load of no bars; both leave the chart
        // empty.
        EXPECT_TRUE(answered[i].contains("\"bars\":0") || answered[i].contains("\"error\"")) << answered[i].toStdString();
    }
    EXPECT_TRUE(answered[3].contains("\"bars\":3")) << answered[3].toStdString();
    // The bar sign in the symbol arrives encoded as %7C.
    EXPECT_TRUE(server.m_historyPaths.first().contains("symbol=SEHK%7C00700&resolution=1D"))
        << server.m_historyPaths.first().toStdString();
    // The page sorts out pushes at different stages, so three of the six damaged ones leave these
    // two kinds of entry.
    EXPECT_EQ(log().filter(QStringLiteral("not a push")).size(), 2);
    EXPECT_EQ(log().filter(QStringLiteral("message dropped")).size(), 1);
}

// The page's candle pixels (in the default rise and fall colours) and its status line.
struct PageLook
{
    // -1 means that the canvas could not be read, which keeps it apart from 0, a chart without
    // candles.
    int candles = -1;
    QString status;
};

// Counts the pixels that have exactly the rise or the fall colour. The number depends on the size
// of the canvas, so tests only ask whether it is zero or above.
PageLook lookOf(QWebEngineView& view)
{
    PageLook look;
    bool done = false;
    view.page()->runJavaScript(
        QStringLiteral("(() => { const c = document.getElementById('chart');"
                       " const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data; let n = 0;"
                       " for (let i = 0; i < d.length; i += 4) {"
                       "   if ((d[i] === 240 && d[i + 1] === 72 && d[i + 2] === 72) ||"
                       "       (d[i] === 44 && d[i + 1] === 190 && d[i + 2] === 104)) n += 1; }"
                       " return JSON.stringify({ candles: n, status: document.getElementById('status').textContent }); })()"),
        [&](const QVariant& value) {
            const QJsonObject object = QJsonDocument::fromJson(value.toString().toUtf8()).object();
            look.candles = object.value(QStringLiteral("candles")).toInt(-1);
            look.status = object.value(QStringLiteral("status")).toString();
            done = true;
        });
    spinUntil([&] { return done; }, 10000);
    return look;
}

// The first chart page in its own view, named to the scripted server.
bool openScriptedPage(CScriptedChartServer& server, QWebEngineView& view, const QString& folder)
{
    QUrl url = QUrl::fromLocalFile(folder + QStringLiteral("/charting_library/index0.html"));
    url.setFragment(server.fragment(QStringLiteral("00112233445566778899aabbccddeeff")));
    view.page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    view.resize(600, 400);
    view.show();
    view.load(url);
    // Needs both: the page has named itself, and its socket is still there to push to.
    return spinUntil([&] { return server.m_received.contains(QStringLiteral("index0")); }, kWaitMs) &&
           !server.m_page.isNull();
}

// Other bars asked for (another period, the same symbol pushed with another interval, another
// session): the last ones leave the canvas the moment they are asked for, not when the answer
// comes, and a load that fails says so over an empty chart; the next good answer draws.
TEST_F(ChartPanelTest, ThePreviousBarsLeaveAtOnceWhenAnotherPeriodOrSessionIsAsked)
{
    CScriptedChartServer server;
    QWebEngineView view;
    ASSERT_TRUE(openScriptedPage(server, view, m_folder));
    // Three bars a day apart; the times are in seconds and 86400 apart.
    const QByteArray bars = R"({"s":"ok","t":[1798329600,1798416000,1798502400],"o":[10,11,12],"h":[12,13,14],)"
                            R"("l":[9,10,11],"c":[11,12,11],"v":[5,6,7]})";
    // Three ways to ask for other bars. The session needs a US symbol with product type 1, so the
    // loop chooses the symbol by productType.
    const struct
    {
        const char* name;
        int productType;
        QString push;
    } roads[] = {
        {"a period pushed", 0, QStringLiteral(R"({"function":"setResolution","resolution":"1D"})")},
        {"the symbol again with another interval", 0,
         QStringLiteral(R"({"function":"setSymbol","interval":"1D","precision":100,"productype":0,"symbol":"SEHK|00388"})")},
        {"a US pre-market session", 1, QStringLiteral(R"({"function":"handleSetIntraday","type":1})")},
    };
    for (const auto& road : roads) {
        // A symbol of its own at 1分, drawn.
        server.m_history = {bars};
        server.m_page->sendTextMessage(
            QStringLiteral(R"({"function":"setSymbol","interval":"1","precision":100,"productype":%1,"symbol":"%2"})")
                .arg(road.productType)
                .arg(road.productType == 1 ? QStringLiteral("NASDAQ|AAPL") : QStringLiteral("SEHK|00388")));
        // Candles have to be on the canvas first, otherwise finding none after the push would
        // prove nothing.
        ASSERT_TRUE(spinUntil([&] { return lookOf(view).candles > 0; }, kWaitMs)) << road.name;
        const int asked = server.m_historyPaths.size();

        // Raised before the push. The answer is kept back, which leaves a moment between request
        // and reply in which the canvas can be read.
        server.m_bHold = true;
        server.m_page->sendTextMessage(road.push);
        ASSERT_TRUE(spinUntil([&] { return server.m_historyPaths.size() > asked; }, kWaitMs)) << road.name;
        const PageLook waiting = lookOf(view);
        EXPECT_EQ(waiting.candles, 0) << road.name << ": the last bars still stand while the new ones load";
        EXPECT_EQ(waiting.status, QStringLiteral("加载中…")) << road.name;
        // Lowers the hold for the next turn too. The error must change the status line but must
        // not bring the last bars back.
        server.release(R"({"s":"error","errmsg":"K-lines could not be loaded"})");
        ASSERT_TRUE(spinUntil([&] { return lookOf(view).status == QStringLiteral("加载失败"); }, kWaitMs)) << road.name;
        EXPECT_EQ(lookOf(view).candles, 0) << road.name;
    }
    // The next good load draws: the page's own period button (back to the regular session first).
    server.m_history = {bars, bars};
    // Set by the script's answer, so the wait below knows that the click has happened before it
    // looks for candles.
    bool clicked = false;
    view.page()->runJavaScript(QStringLiteral("document.querySelector('button[data-resolution=\"1W\"]').click()"),
                               [&](const QVariant&) { clicked = true; });
    ASSERT_TRUE(spinUntil([&] { return clicked; }, 10000));
    ASSERT_TRUE(spinUntil([&] { return lookOf(view).candles > 0; }, kWaitMs));
    EXPECT_EQ(lookOf(view).status, QString());
}

// A symbol pushed empty while the last one's bars are on their way: they never stand under it.
TEST_F(ChartPanelTest, BarsOfTheLastSymbolComingAfterAnEmptyOneDrawNothing)
{
    CScriptedChartServer server;
    QWebEngineView view;
    ASSERT_TRUE(openScriptedPage(server, view, m_folder));
    // On before the first symbol, so its bars are still on their way when the empty symbol
    // arrives.
    server.m_bHold = true;
    server.m_page->sendTextMessage(
        QStringLiteral(R"({"function":"setSymbol","interval":"1D","precision":100,"productype":0,"symbol":"SEHK|00388"})"));
    ASSERT_TRUE(spinUntil([&] { return !server.m_historyPaths.isEmpty(); }, kWaitMs));
    server.m_page->sendTextMessage(
        QStringLiteral(R"({"function":"setSymbol","interval":"1D","precision":100,"productype":0,"symbol":""})"));
    // The status shows that the page has taken the empty symbol. Releasing the bars any sooner
    // would test the usual order instead of the late one.
    ASSERT_TRUE(spinUntil([&] { return lookOf(view).status == QStringLiteral("暂无数据"); }, kWaitMs));
    server.release(R"({"s":"ok","t":[1798329600,1798416000,1798502400],"o":[10,11,12],"h":[12,13,14],)"
                   R"("l":[9,10,11],"c":[11,12,11],"v":[5,6,7]})");
    // Time for the late bars to be drawn, if the page were to accept them.
    QTest::qWait(1500);
    const PageLook look = lookOf(view);
    EXPECT_EQ(look.candles, 0);
    EXPECT_EQ(look.status, QStringLiteral("暂无数据"));
}

// A US session pressed on the page asks for no bars before the server has taken the session (its
// word is the changeLan it sends back): the bars it served until then are the other session's.
TEST_F(ChartPanelTest, APressedSessionAsksForBarsOnlyOnceTheServerHasTakenIt)
{
    CScriptedChartServer server;
    QWebEngineView view;
    ASSERT_TRUE(openScriptedPage(server, view, m_folder));
    // Bars 60 seconds apart, as a session's minute chart has them.
    const QByteArray bars = R"({"s":"ok","t":[1798329600,1798329660,1798329720],"o":[10,11,12],"h":[12,13,14],)"
                            R"("l":[9,10,11],"c":[11,12,11],"v":[5,6,7]})";
    server.m_history = {bars};
    server.m_page->sendTextMessage(
        QStringLiteral(R"({"function":"setSymbol","interval":"1D","precision":100,"productype":1,"symbol":"NASDAQ|AAPL"})"));
    ASSERT_TRUE(spinUntil([&] { return lookOf(view).candles > 0; }, kWaitMs));
    // Also the index of the next request in m_historyPaths, used at the end to look at the first
    // one made after the press.
    const int asked = server.m_historyPaths.size();

    // The fetches the press starts at once.
    QVariant started;
    bool pressed = false;
    // Wraps window.fetch for the click alone and puts it back, so the number returned counts the
    // requests begun within the click itself.
    view.page()->runJavaScript(
        QStringLiteral("(() => { let n = 0; const f = window.fetch; window.fetch = (...a) => { n += 1; return f(...a); };"
                       " document.querySelector('button[data-session=\"1\"]').click(); window.fetch = f; return n; })()"),
        [&](const QVariant& value) {
            started = value;
            pressed = true;
        });
    ASSERT_TRUE(spinUntil([&] { return pressed; }, 10000));
    EXPECT_EQ(started.toInt(), 0);
    const PageLook waiting = lookOf(view);
    EXPECT_EQ(waiting.candles, 0);
    EXPECT_EQ(waiting.status, QStringLiteral("加载中…"));
    const QString change = QStringLiteral(R"({"function":"onIntradayChange","type":1,"klineInterval":"realtime"})");
    // The page has told the server of the press; the push that follows plays the server's consent.
    ASSERT_TRUE(spinUntil([&] { return server.m_received.contains(change); }, kWaitMs));

    // Queued before the push, since the page asks as soon as it has the consent and an empty queue
    // would answer no_data.
    server.m_history = {bars};
    server.m_page->sendTextMessage(QStringLiteral(R"({"function":"changeLan","lanType":"CHINESE_SIMPLE"})"));
    ASSERT_TRUE(spinUntil([&] { return lookOf(view).candles > 0; }, kWaitMs));
    ASSERT_GT(server.m_historyPaths.size(), asked);
    // The "&" belongs to the text looked for: without it "resolution=15" or "resolution=1D" would
    // match as well.
    EXPECT_TRUE(server.m_historyPaths.at(asked).contains(QStringLiteral("resolution=1&"))) << server.m_historyPaths.at(asked).toStdString();
}

TEST_F(ChartPanelTest, StrangePageMessagesAndNamesChangeNothing)
{
    // No createWeb here, so the panel has no views, and the messages are handed straight to its
    // slots.
    makePanel();
    m_panel->SetCode(m_hk);
    m_services->clear();
    for (const char* message : {"not json", "[1,2]", "{\"function\":5}", "{\"function\":\"nothing\"}", "{}",
                                "{\"function\":\"onVisibleRangeChanged\"}"}) {
        m_panel->onTVCommunicateMsg(QStringLiteral("index0"), QString::fromLatin1(message));
    }
    // The panel's pages are index0 to index3, so this name belongs to none of them.
    m_panel->slotChartViewReady(QStringLiteral("index7"));
    m_panel->slotChartViewReady(QStringLiteral("index0"));  // no view made it: not this panel's yet
    EXPECT_TRUE(m_host.of(5).empty());
    EXPECT_TRUE(m_services->calls().empty());
    EXPECT_TRUE(m_panel->readyMap().isEmpty());
    EXPECT_EQ(m_panel->sessionType(), 0);
    m_panel->slotCrossHairMoved(QStringLiteral("{oops"));
    // A message of another type must not replace the instrument; the check after it expects the
    // one set at the start.
    m_panel->slotInstrumentDataChange(std::make_shared<norva::base::ErrorMsg>());
    EXPECT_EQ(m_panel->instrument(), m_hk);
}

}  // namespace
}  // namespace norva::pylon::ui
