// The trading help dialog's page on a real web view (under xvfb-run) against python3's
// http.server, whose log shows the path asked for; OK and the close button end it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "bussiness/support/system_config_fixture.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/uiPannel/trade/trade_help_widget.h"

namespace {

using norva::pylon::ui::CTradeHelpWidget;

// Loads the help dialog's page over real HTTP and judges it from the server's side: SetUp writes
// two small pages, serves them from a child Python process on a local port and points the system
// configuration at them. The first test matches the logged request against the language set before
// the dialog was made; the second clicks inside the dialog's own event loop and checks the code
// exec returns.
class TradeHelpWebTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Static, so the folder handed to the configuration singleton outlives the single test.
        static QTemporaryDir s_user;
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->Init(s_user.path().toStdString());
        ASSERT_TRUE(m_pages.isValid());
        for (const char* name : {"trade_help", "trade_help_hk"}) {
            QFile page(m_pages.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write("<html><body>help</body></html>");
        }
        // Listening on port 0 makes the system pick a free port; closing the probe releases it for
        // the Python server.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        m_nPort = probe.serverPort();
        probe.close();
        // The server writes its requests to stderr and its banner to stdout; log() has to see
        // both.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // Without -u the banner would sit in Python's pipe buffer and the wait for it would time
        // out.
        m_server.start(QStringLiteral("python3"), {"-u", "-m", "http.server", QString::number(m_nPort), "--bind",
                                                    "127.0.0.1", "--directory", m_pages.path()});
        ASSERT_TRUE(m_server.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return log().contains("Serving HTTP"); }, 15000)) << log().toStdString();
        const std::string base = "http://127.0.0.1:" + std::to_string(m_nPort);
        bussiness_test::SystemConfig config;
        config.otherUrls = {{"trade_help", base + "/trade_help"}, {"trade_help_hk", base + "/trade_help_hk"}};
        bussiness_test::loadSystemConfig(config);
    }
    void TearDown() override
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    QString log()
    {
        // readAll hands out each byte once, so the text is kept: a polled condition can then match
        // a line that came in pieces.
        m_log += QString::fromUtf8(m_server.readAll());
        return m_log;
    }

    QTemporaryDir m_pages;
    QProcess m_server;
    QString m_log;
    quint16 m_nPort = 0;
};

TEST_F(TradeHelpWebTest, TheLanguageChoosesThePageTheViewAsksFor)
{
    struct Case
    {
        int language;
        // The closing space keeps /trade_help from matching a request for /trade_help_hk.
        const char* request;
    } cases[] = {{1, "GET /trade_help_hk "}, {0, "GET /trade_help "}, {2, "GET /trade_help "}};
    for (const Case& c : cases) {
        norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->setLanguage(c.language);
        m_log.clear();
        auto* dialog = new CTradeHelpWidget(nullptr);
        EXPECT_EQ(dialog->size(), QSize(420, 265));
        dialog->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return log().contains(c.request); }, 30000))
            << c.language << " " << log().toStdString();
        // Counts requests for any path, so a second load fails here too.
        EXPECT_EQ(log().count("GET /"), 1) << log().toStdString();
        delete dialog;
    }
    norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->setLanguage(0);
}

TEST_F(TradeHelpWebTest, OkEndsWith102AndTheCloseButtonWith101)
{
    for (const bool ok : {true, false}) {
        CTradeHelpWidget dialog(nullptr);
        // Armed before exec blocks; the click then runs in the dialog's nested loop.
        QTimer::singleShot(800, &dialog, [&] {
            norva::pylon::uicore::CPushButton* button = ok ? dialog.okButton() : dialog.closeButton();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), ok ? 102 : 101);
    }
}

}  // namespace
