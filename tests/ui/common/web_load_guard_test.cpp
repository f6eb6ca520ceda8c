// What a broker's page says when it cannot be opened, in a real web view against the web
// stand-in made silent, refusing and answering again by its controls: the words in the user's
// language after 30 s (shortened here) or at once, the retry, the page shown again, and never the
// engine's own English page; a load that becomes a download fails nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest/QTest>

#include "core/UiCore/Widgets/push_button.h"
#include "peers/peer_process.h"
#include "support/spin_until.h"
#include "support/web_engine_test_env.h"
#include "ui/common/web_load_guard.h"

namespace {

using norva::pylon::ui::CWebLoadGuard;
using norva::test::CPeerProcess;

// The initializer runs the engine's set-up before main() and so before any fixture makes a view.
const bool kWebEngineSetUp = norva::test::setUpWebEngineForTest(norva::test::WebEngineHome::Own);

// The page's text as the user reads it.
QString pageText(QWebEngineView& view)
{
    QString text;
    bool done = false;
    // The text arrives through a callback, so the event loop is run until it has come. After 10
    // seconds without an answer the result is an empty string.
    view.page()->toPlainText([&](const QString& plain) {
        text = plain;
        done = true;
    });
    norva::test::spinUntil([&] { return done; }, 10000);
    return text;
}

// Gives each test its own server process, view and guard. Members are destroyed in reverse order,
// so the view goes before the server that it loads from.
class WebLoadGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no page is loaded
        // without a port.
        ASSERT_GT(m_peer.port(), 0);
        // Has to come before the first web view is made.
        norva::pylon::uicore::prepareWebEngineContext();
        m_view = std::make_unique<QWebEngineView>();
        m_view->resize(800, 500);
        // A child widget counts as visible only when its parents are shown, so shown() needs the
        // view on screen.
        m_view->show();
        m_guard = new CWebLoadGuard(m_view.get());
    }
    // The rest begins with a slash, since it is joined directly to the port. It is filled in last,
    // so a percent sign in it is not taken for a placeholder.
    QUrl url(const QString& rest) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_peer.port()).arg(rest));
    }
    // Sends the command as a JSON array, such as ["silent"], and waits for "done silent". The
    // server has then switched before the test loads its next page.
    void control(const char* command)
    {
        ASSERT_TRUE(m_peer.writeLine(std::string("[\"") + command + "\"]"));
        ASSERT_TRUE(m_peer.waitFor(std::string("done ") + command));
    }
    // Waits, running the event loop, for a line of the stand-in starting with prefix.
    bool seen(const std::string& prefix, int ms = 20000)
    {
        // Lines that have been read are kept in m_lines and searched again in each round, so a
        // line that came before a later call still counts. The prefix "held /news_info" also
        // matches a line that goes on with the query.
        return norva::test::spinUntil(
            [&] {
                for (std::string line = m_peer.readLine(std::chrono::milliseconds(5)); !line.empty();
                     line = m_peer.readLine(std::chrono::milliseconds(5))) {
                    m_lines.push_back(line);
                }
                for (const std::string& line : m_lines) {
                    if (line.rfind(prefix, 0) == 0) {
                        return true;
                    }
                }
                return false;
            },
            ms);
    }
    // The guard may have no panel yet, so the pointer is tested before its visibility.
    bool shown() { return m_guard->failurePanel() != nullptr && m_guard->failurePanel()->isVisible(); }
    // The title is checked too, because a load still under way has not failed either.
    bool pageShown() { return !m_guard->failed() && m_view->title() == QStringLiteral("资讯"); }

    CPeerProcess m_peer{"web_peer.js"};
    std::unique_ptr<QWebEngineView> m_view;
    CWebLoadGuard* m_guard = nullptr;
    std::vector<std::string> m_lines;
};

TEST_F(WebLoadGuardTest, ASilentServerIsToldAfterTheWaitAndThePageComesBackWhenItAnswers)
{
    // The wait is cut to 2 seconds. The 20 second limits below stay under the default of 30, so a
    // guard that ignored this setting would not pass.
    m_guard->setAnswerTimeoutMs(2000);
    control("silent");
    QElapsedTimer clock;
    clock.start();
    m_view->load(url("/news_info?pdf=no"));
    // Makes sure the request has reached the server and is being held there, so what follows is a
    // timeout and not a failed connection.
    ASSERT_TRUE(seen("held /news_info"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return shown(); }, 20000));
    // A margin of 100 ms below the 2000 allows for timers that fire slightly early.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_EQ(m_guard->shownText(), QStringLiteral("页面未能打开：超时"));
    EXPECT_EQ(m_guard->failurePanel()->geometry(), m_view->rect()) << "the whole view is covered";
    ASSERT_NE(m_guard->retryButton(), nullptr);
    EXPECT_EQ(m_guard->retryButton()->text(), QStringLiteral("重新打开"));
    EXPECT_TRUE(m_guard->retryButton()->isVisible());
    // It follows the view's size.
    m_view->resize(640, 400);
    // Read directly after the resize, without running the event loop, so the panel has to follow
    // within the resize itself.
    EXPECT_EQ(m_guard->failurePanel()->geometry(), m_view->rect());

    // Still silent: a retry fails again by the same wait.
    QTest::mouseClick(m_guard->retryButton(), Qt::LeftButton);
    // The limit of 1500 ms is shorter than the wait of 2000, so the panel must go because of the
    // click, before the next timeout can bring it back.
    EXPECT_TRUE(norva::test::spinUntil([&] { return !shown(); }, 1500)) << "the page is asked for again";
    ASSERT_TRUE(norva::test::spinUntil([&] { return shown(); }, 20000));
    EXPECT_EQ(m_guard->shownText(), QStringLiteral("页面未能打开：超时"));

    // The server answers again: the retry shows the page.
    control("answer");
    QTest::mouseClick(m_guard->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(norva::test::spinUntil([&] { return pageShown(); }, 20000)) << m_view->title().toStdString();
    EXPECT_FALSE(shown());
    EXPECT_EQ(m_guard->shownText(), QString());
}

TEST_F(WebLoadGuardTest, ARefusedOrMissingPageIsToldAtOnceInTheUsersWordsNotTheEngines)
{
    control("refuse");
    m_view->load(url("/news_info?pdf=no"));
    // The wait is still the default 30 seconds here, so a panel within 10 seconds comes from the
    // failed load and not from the timeout.
    ASSERT_TRUE(norva::test::spinUntil([&] { return shown(); }, 10000));
    EXPECT_EQ(m_guard->shownText(), QStringLiteral("页面未能打开：加载失败"));
    const QString text = pageText(*m_view);
    EXPECT_FALSE(text.contains(QStringLiteral("ERR_CONNECTION_REFUSED"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("can't be reached"))) << text.toStdString();

    // Asked again by its host once the server answers.
    control("answer");
    m_guard->retryIfFailed();
    ASSERT_TRUE(norva::test::spinUntil([&] { return pageShown(); }, 20000)) << m_view->title().toStdString();
    // The page is open now, so this call must do nothing; the half second gives an unwanted reload
    // time to show itself.
    m_guard->retryIfFailed();
    QTest::qWait(500);
    EXPECT_FALSE(m_guard->failed());

    // The broker's server has no such page.
    m_view->load(url("/no_such_page"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return shown(); }, 10000));
    EXPECT_EQ(m_guard->shownText(), QStringLiteral("页面未能打开：加载失败"));
    EXPECT_FALSE(pageText(*m_view).contains(QStringLiteral("HTTP ERROR")));
}

TEST_F(WebLoadGuardTest, ALoadThatBecomesADownloadFailsNothing)
{
    // A good page is opened first, so that there is something for the download to leave in place.
    m_view->load(url("/news_info?pdf=no"));
    ASSERT_TRUE(norva::test::spinUntil([&] { return pageShown(); }, 20000));
    m_view->load(url("/pdf/offering_document.pdf"));
    ASSERT_TRUE(seen("get /pdf/offering_document.pdf"));
    // The request has been seen, but the guard needs time to tell a download from a failure. Three
    // times its settle time lets a wrong verdict appear.
    QTest::qWait(CWebLoadGuard::kDownloadSettleMs * 3);
    EXPECT_FALSE(m_guard->failed());
    EXPECT_FALSE(shown());
    // The title still belongs to the page opened first, so the download did not replace it.
    EXPECT_EQ(m_view->title(), QStringLiteral("资讯"));
}

TEST_F(WebLoadGuardTest, TheWordsFollowTheLanguage)
{
    const struct
    {
        const char* qm;
        const char* text;
        const char* retry;
    } rows[] = {
        {"norva_pylon_zh_HK.qm", "頁面未能打開：超時", "重新打開"},
        {"norva_pylon_en_US.qm", "The page could not be opened: timed out", "Open again"},
    };
    m_guard->setAnswerTimeoutMs(1000);
    control("silent");
    m_view->load(url("/news_info?pdf=no"));
    // One failure stays on screen for the whole loop: the page is not loaded again, and the words
    // change in place.
    ASSERT_TRUE(norva::test::spinUntil([&] { return shown(); }, 20000));
    for (const auto& row : rows) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/") + QString::fromUtf8(row.qm))) << row.qm;
        QCoreApplication::installTranslator(&translator);
        // Installing a translator posts language change events, which have to be delivered before
        // the texts are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(m_guard->shownText(), QString::fromUtf8(row.text)) << row.qm;
        EXPECT_EQ(m_guard->retryButton()->text(), QString::fromUtf8(row.retry)) << row.qm;
        // Removed while it still exists, so the next language starts from the untranslated words.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::processEvents();
    }
    // Without a translator the panel returns to the source text.
    EXPECT_EQ(m_guard->shownText(), QStringLiteral("页面未能打开：超时"));
    // Pins the default wait, which the tests above shorten for their own guards.
    EXPECT_EQ(CWebLoadGuard::kAnswerTimeoutMs, 30000);
}

}  // namespace
