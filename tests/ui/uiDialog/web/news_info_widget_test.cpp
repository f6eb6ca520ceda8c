/*
 * Checks the news panel end to end: a real web view loads pages from a local peer process, and the
 * tests count the requests that peer prints. The fixture writes a configuration whose news address
 * carries the peer's port, then starts a channel whose port the panel adds to that address. Each
 * panel test builds its own panel and drives its slots by hand, as a host window would. Loads are
 * asynchronous, so an expected request is awaited by spinning the event loop, while an unwanted
 * one is ruled out by a fixed wait followed by a count.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebEngineView>
#include <QtTest/QTest>

#include "common/utils/singleton_t.h"
#include "configure/configure_mgr.h"
#include "peers/peer_process.h"
#include "support/spin_until.h"
#include "ui/common/h5helper.h"
#include "ui/common/web_load_guard.h"
#include "ui/uiDialog/web/nvWebDlg.h"
#include "ui/uiPannel/newsInfo/news_info_widget.h"

namespace {

using norva::pylon::ui::CH5Helper;
using norva::pylon::ui::CNewsInfoWidget;
using norva::test::CPeerProcess;
namespace proxy = norva::pylon::proxy;

// A port free now: the pages here never reach a channel of a terminal running beside the tests.
quint16 freePort()
{
    // Port 0 lets the system choose. The probe closes when it goes out of scope, so the number
    // returned is no longer held and the caller can bind it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST(NewsPageUrlTest, ThePortJoinsTheConfiguredQuery)
{
    EXPECT_EQ(CNewsInfoWidget::newsPageUrl("https://news.example.test/h5/news", 12345).toString(),
              "https://news.example.test/h5/news?port=12345");
    // The port goes after the existing parameters and before the fragment, so "#top" stays last.
    EXPECT_EQ(
        CNewsInfoWidget::newsPageUrl("https://news.example.test/news?lang=zh&x=1#top", 12346).toString(),
        "https://news.example.test/news?lang=zh&x=1&port=12346#top");
    // A port already in the configured query is replaced, not repeated: port=1 becomes port=12347.
    EXPECT_EQ(CNewsInfoWidget::newsPageUrl("https://news.example.test/news?port=1", 12347).toString(),
              "https://news.example.test/news?port=12347");
    // Only a web address is accepted here; a local file gives an empty URL rather than one with a
    // port added.
    EXPECT_TRUE(CNewsInfoWidget::newsPageUrl("file:///etc/news.html", 12345).isEmpty());
    EXPECT_TRUE(CNewsInfoWidget::newsPageUrl("", 12345).isEmpty());
}

// Gives each test a fresh peer, configuration folder and listening channel. Panels are locals of
// the test bodies, so they are gone before these members are destroyed.
class NewsPanelTest : public ::testing::Test
{
protected:
    // The order matters: the peer must have its port before the configuration can name it, and the
    // configuration must be loaded before a test constructs a panel.
    void SetUp() override
    {
        ASSERT_GT(m_peer.port(), 0);
        QDir(m_folder.path()).mkpath("config");
        QFile file(m_folder.path() + "/config/sys_config.xml");
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root env=\"PRO\" longinType=\"\">\n"
                           "<Environment name=\"PRO\"><Urls><Other>"
                           "<item name=\"news_info\">http://127.0.0.1:%1/news_info?pdf=no</item>"
                           "</Other></Urls></Environment>\n</Root>\n")
                .arg(m_peer.port())
                .toUtf8());
        file.close();
        norva::pylon::cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(m_folder.path().toStdString());
        // A channel of the tests' own: told the first port, the page would reach a terminal's.
        m_channel = std::make_shared<CH5Helper>(nullptr, freePort());
        // A return of 0 means the channel got the port it asked for; the test with a taken port
        // sees 1 instead.
        ASSERT_EQ(m_channel->Init(nullptr), 0);
    }
    // Counts requests since the test began, not since the last call. It first drains the peer's
    // output until no line arrives within 20 ms, then matches by prefix, so "/news_info" also
    // counts "/news_info?pdf=no&port=5000". It does not wait for a request still under way, hence
    // the spinning or waiting around its calls.
    int gets(const std::string& path)
    {
        for (std::string line = m_peer.readLine(std::chrono::milliseconds(20)); !line.empty();
             line = m_peer.readLine(std::chrono::milliseconds(20))) {
            m_lines.push_back(line);
        }
        int n = 0;
        for (const std::string& line : m_lines) {
            n += line.rfind("get " + path, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    QTemporaryDir m_folder;
    CPeerProcess m_peer{"web_peer.js"};
    std::shared_ptr<CH5Helper> m_channel;
    // Lines read so far are kept because reading consumes them: a line drained while counting one
    // path may be needed later for another.
    std::vector<std::string> m_lines;
};

TEST_F(NewsPanelTest, APageThatCannotBeOpenedSaysSoAndIsAskedAgainWhenThePanelShowsAgain)
{
    ASSERT_TRUE(m_peer.writeLine(R"(["silent"])"));
    ASSERT_TRUE(m_peer.waitFor("done silent"));
    CNewsInfoWidget panel(0, m_channel);
    panel.resize(1250, 500);
    panel.show();
    panel.slotCreateWeb();
    QWebEngineView* view = panel.webView();
    ASSERT_NE(view, nullptr);
    norva::pylon::ui::CWebLoadGuard* guard = panel.loadGuard();
    ASSERT_NE(guard, nullptr);
    // The guard is reached through the panel once the view has been created. The short limit makes
    // the silent server count as a timeout well inside the 20 s allowed below.
    guard->setAnswerTimeoutMs(1500);
    ASSERT_TRUE(norva::test::spinUntil([&] { return guard->failed(); }, 20000));
    EXPECT_EQ(guard->shownText(), QStringLiteral("页面未能打开：超时"));
    EXPECT_TRUE(guard->failurePanel()->isVisible());

    // The server answers again; the panel shown again within 10 s asks for its page anew.
    ASSERT_TRUE(m_peer.writeLine(R"(["answer"])"));
    ASSERT_TRUE(m_peer.waitFor("done answer"));
    panel.slotReleaseWeb();
    QTest::qWait(300);
    panel.slotCreateWeb();
    EXPECT_EQ(panel.webView(), view);
    // The cleared failure alone could mean just that a new attempt has begun; the title shows that
    // the page itself arrived, in the same view.
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return !guard->failed() && view->title() == QStringLiteral("资讯"); }, 20000))
        << view->title().toStdString();
    EXPECT_FALSE(guard->failurePanel()->isVisible());
}

TEST_F(NewsPanelTest, TheViewLivesWhileShownAndTenSecondsAfter)
{
    CNewsInfoWidget panel(0, m_channel);
    EXPECT_EQ(panel.pageUrl().toString(), QStringLiteral("http://127.0.0.1:%1/news_info?pdf=no&port=%2")
                                              .arg(m_peer.port())
                                              .arg(m_channel->getPort()));
    EXPECT_EQ(panel.webView(), nullptr);
    panel.resize(1250, 500);
    panel.show();
    panel.slotCreateWeb();
    QWebEngineView* first = panel.webView();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/news_info") == 1; }, 20000));

    // Away and back within 10 s: the same view, nothing reloaded.
    panel.slotReleaseWeb();
    QTest::qWait(1000);
    panel.slotCreateWeb();
    EXPECT_EQ(panel.webView(), first);
    // Showing the panel again must cancel the pending release, or the view would vanish while in
    // use.
    EXPECT_FALSE(panel.releaseTimerRunning());
    QTest::qWait(300);
    EXPECT_EQ(gets("/news_info"), 1);

    // The user went on to another page; two releases start the timer once, counted from the first.
    first->load(QUrl(QStringLiteral("http://127.0.0.1:%1/privacy_policy").arg(m_peer.port())));
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/privacy_policy") == 1; }, 20000));
    // The server sees the request before the view takes on the new address, so the release has to
    // wait for both.
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return first->url().path() == QStringLiteral("/privacy_policy"); }, 10000))
        << first->url().path().toStdString();
    QElapsedTimer clock;
    clock.start();
    panel.slotReleaseWeb();
    QTest::qWait(3000);
    panel.slotReleaseWeb();
    EXPECT_TRUE(panel.releaseTimerRunning());
    // About 3 s are already spent, so this limit is long enough for a timer restarted by the
    // second release to finish too. The upper bound below tells them apart: with a 10 s delay,
    // counting from the first release ends near 10000 ms, a restart near 13000 ms, beyond the
    // 11500 allowed.
    ASSERT_TRUE(norva::test::spinUntil([&] { return panel.webView() == nullptr; }, 12000));
    EXPECT_LT(clock.elapsed(), CNewsInfoWidget::kReleaseMs + 1500);
    EXPECT_GE(clock.elapsed(), CNewsInfoWidget::kReleaseMs - 100);

    // A new view loads the page reached, not the start page.
    panel.slotCreateWeb();
    ASSERT_NE(panel.webView(), nullptr);
    // Two in total: the load made by hand earlier and the one made by the new view.
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/privacy_policy") == 2; }, 20000));
    EXPECT_EQ(gets("/news_info"), 1);
}

TEST_F(NewsPanelTest, APageLoadedBeforeTheChannelMovedPortFollowsIt)
{
    CNewsInfoWidget panel(3, m_channel);
    panel.show();
    panel.slotCreateWeb();
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/news_info") == 1; }, 20000));
    const QString moved = QString::number(freePort());
    // The slot is called directly; the channel itself stays on its port. The panel must replace
    // the port in its address, keep the other parameters and load again.
    panel.slotChannelPort(moved.toUShort());
    EXPECT_EQ(QUrlQuery(panel.pageUrl()).queryItemValue("port"), moved);
    EXPECT_EQ(QUrlQuery(panel.pageUrl()).queryItemValue("pdf"), "no");
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/news_info") == 2; }, 20000));
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return QUrlQuery(panel.webView()->url()).queryItemValue("port") == moved; }, 10000));
    // The same port again reloads nothing.
    panel.slotChannelPort(moved.toUShort());
    QTest::qWait(600);
    EXPECT_EQ(gets("/news_info"), 2);
}

// A view made before the channel listens loads nothing: told the port the channel was to take,
// taken by another program here, the page would reach that program. Once the channel listens (on
// a later port) the page loads, told that port, once.
TEST_F(NewsPanelTest, APageWaitsForItsChannelAndIsToldThePortItListensOn)
{
    // Held until the test ends, so the channel cannot get its first port.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    auto channel = std::make_shared<CH5Helper>(nullptr, taken.serverPort());
    CNewsInfoWidget panel(4, channel);
    panel.show();
    panel.slotCreateWeb();
    ASSERT_NE(panel.webView(), nullptr);
    QTest::qWait(800);
    EXPECT_EQ(gets("/news_info"), 0);
    // 1 reports that the first port was not obtained. Listening starts later, while the spin below
    // runs the event loop.
    EXPECT_EQ(channel->Init(nullptr), 1);
    ASSERT_TRUE(norva::test::spinUntil([&] { return channel->isListening(); }, 20000));
    EXPECT_NE(channel->getPort(), taken.serverPort());
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/news_info") == 1; }, 20000));
    ASSERT_TRUE(norva::test::spinUntil(
        [&] { return QUrlQuery(panel.webView()->url()).queryItemValue("port") == QString::number(channel->getPort()); },
        10000));
    // Time for a surplus load to show up: learning the port must cause one request, not a load
    // followed by a reload.
    QTest::qWait(600);
    EXPECT_EQ(gets("/news_info"), 1);
}

TEST_F(NewsPanelTest, AQuoteRequestSwitchesToTradeAndAnUnknownCodeGoesNoFurther)
{
    CNewsInfoWidget panel(2, m_channel);
    QSignalSpy type(&panel, &CNewsInfoWidget::sigTypeChange);
    QSignalSpy instrument(&panel, &CNewsInfoWidget::sigDataChange);
    panel.slotEnterQuotation(QStringLiteral("SEHK"), QStringLiteral("NOSUCH"));
    panel.slotEnterQuotation(QString(), QString());
    // Both calls announce the type change, though neither leads to an instrument; no view is
    // needed for this.
    ASSERT_EQ(type.count(), 2);
    EXPECT_EQ(type.at(0).at(0).toInt(), 2);
    EXPECT_EQ(instrument.count(), 0);
}

TEST_F(NewsPanelTest, AConnectionThatComesBackReloadsOnceAndClosesThePopup)
{
    CNewsInfoWidget panel(1, m_channel);
    panel.show();
    panel.slotCreateWeb();
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/news_info") == 1; }, 20000));
    // The popup is one shared instance, so the test shows it by hand and later checks that the
    // panel closed it.
    auto* popup = norva::pylon::utils::CSingletonT<norva::pylon::ui::CNvWebPopup>::getInstance();
    popup->show();
    panel.slotShowConnectStatus(proxy::PCS_SUCCESS, QString());
    QTest::qWait(800);
    EXPECT_EQ(gets("/news_info"), 1) << "13 after another status changes nothing";
    EXPECT_TRUE(popup->isVisible());
    // The reload hangs on the change from error to success. Of the three successes sent here, only
    // the one that follows the error adds a request, taking the count from 1 to 2.
    panel.slotShowConnectStatus(proxy::PCS_ERROR, QStringLiteral("查询中心连接失败..."));
    panel.slotShowConnectStatus(proxy::PCS_SUCCESS, QStringLiteral("查询中心连接成功..."));
    ASSERT_TRUE(norva::test::spinUntil([&] { return gets("/news_info") == 2; }, 20000));
    EXPECT_FALSE(popup->isVisible());
    panel.slotShowConnectStatus(proxy::PCS_SUCCESS, QString());
    QTest::qWait(800);
    EXPECT_EQ(gets("/news_info"), 2);
}

}  // namespace
