// The agreement links of the login dialog: the page of the saved language fetched from the
// configured address (http_peer.js echoes what it was asked), shown in a web view that runs no
// script and stays on its page; a failed fetch shows its reason instead (a silent server at the
// 30 s limit), and a click during a fetch starts nothing. The web engine runs without its sandbox and GPU.

#include <QFile>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>

#include "login_test_support.h"
#include "peers/peer_process.h"
#include "ui/uiDialog/login_new/login_agree_widget.h"
#include "ui/uiDialog/login_new/login_dialog.h"
#include "ui/uiDialog/login_new/login_ids.h"
#include "support/web_engine_test_env.h"

namespace {

using namespace norva::pylon::ui;
using namespace norva::pylon::ui::login;
using login_test::waitFor;
using login_test::whenReady;
using nlohmann::json;

// Being a namespace-scope constant, this makes the set-up call run while the program's statics are
// built, ahead of any test body. Nothing here reads the value; the call is what counts.
const bool kWebEngineSetUp = norva::test::setUpWebEngineForTest();

// What open() copied from the agreement dialog while it was up. The tests check these values after
// the dialog has been answered and hidden again.
struct Shown
{
    // Stays false when the dialog did not come up in time. Tests assert it first, because the
    // other fields' empty defaults would otherwise look like a real result, for example an empty
    // html after a failed fetch.
    bool seen = false;
    QString title;
    QString html;
    QString failure;
    QSize size;
};

class LoginAgreementTest : public login_test::LoginDialogFixture
{
protected:
    // The system configuration with the four agreement addresses under base.
    void configureAgreements(const QString& privacy, const QString& service)
    {
        const QString folder = appFolder();
        QDir().mkpath(folder + "/config");
        QFile file(folder + "/config/sys_config.xml");
        // A failed ASSERT records the failure and leaves this helper only; the calling test goes
        // on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // %2 and %3 stand twice, so one base gives two addresses: ".../echo/privacy_policy" also
        // yields ".../echo/privacy_policy_hk". The three-argument arg() fills them in a single
        // pass, so a percent sign inside an address is not taken for a placeholder.
        const QString xml = QString(
                                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root env=\"PRO\" longinType=\"\">\n"
                                "<Systems><item name=\"allow_plain_http\">0</item></Systems>\n"
                                "<Environment name=\"PRO\"><Urls><Auth><item name=\"login\">%1</item></Auth>"
                                "<Other><item name=\"privacy_policy\">%2</item>"
                                "<item name=\"privacy_policy_hk\">%2_hk</item>"
                                "<item name=\"service_agreement\">%3</item>"
                                "<item name=\"service_agreement_hk\">%3_hk</item></Other></Urls></Environment>\n"
                                "</Root>\n")
                                .arg(QString::fromStdString(s_peer->url()), privacy, service);
        file.write(xml.toUtf8());
        // Closing flushes the buffered text, so the file is complete on disk before Init is given
        // the folder.
        file.close();
        norva::pylon::cfg::CConfigureMgr::getInstance()->getSystemItem()->Init(folder.toStdString());
    }

    // Clicks the link and answers the agreement dialog once it is up.
    Shown open(CLoginDialog& dialog, std::uint32_t link, int waitMs = 20000)
    {
        Shown shown;
        // The answer is armed before the click: the agreement dialog runs a modal loop, and only
        // something already waiting can act inside it.
        whenReady(
            &dialog, [&] { return dialog.agreementDialog()->isVisible(); },
            [&] {
                CLoginAgreeWidget* agree = dialog.agreementDialog();
                shown.seen = true;
                shown.title = agree->windowTitle();
                shown.html = agree->html();
                shown.failure = agree->failureText();
                shown.size = agree->size();
                // This hides the dialog, so everything wanted from it has to be copied first.
                agree->handleMsg(5, 102, 0, QString(), nullptr);
            });
        dialog.handleMsg(209, link, 0, QString(), nullptr);
        // The wait's own result is dropped. A time-out reaches the caller as seen still being
        // false.
        waitFor([&] { return shown.seen; }, waitMs);
        return shown;
    }
};

// Whether a GL driver is mapped into this process.
bool glDriverLoaded()
{
    // Linux lists every file mapped into the process here, and Mesa's driver files end in
    // "_dri.so". The answer is also false when the list cannot be opened.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("_dri.so");
}

// First in the file: the process's first page. A dialog up with its agreement box costs no web
// engine; the page itself composites in software, so neither it nor the window hosting it ever
// makes a GL context or maps a GL driver.
TEST_F(LoginAgreementTest, NoGlContextOrDriverBeforeOrWithTheFirstPage)
{
    norva::test::CPeerProcess http("http_peer.js");
    ASSERT_GT(http.port(), 0);
    const QString base = QString("http://127.0.0.1:%1/echo/").arg(http.port());
    configureAgreements(base + "privacy_policy", base + "service_agreement");
    CLoginDialog dialog(nullptr, m_center.get());
    dialog.show();
    // Gives work queued by show() time to run, so anything started eagerly would already be
    // visible to the checks below.
    QTest::qWait(200);
    ASSERT_FALSE(norva::pylon::uicore::webPagesUseGl());
    // An ASSERT because the pointer is dereferenced after the page is up. The shared context may
    // exist as an object without ever having become a valid GL context, and that difference is
    // what the test relies on.
    ASSERT_NE(QOpenGLContext::globalShareContext(), nullptr);
    EXPECT_FALSE(norva::pylon::uicore::webEngineContextCreated());
    // The view is made with the first page, not with the dialog; the same call gives a view
    // further down.
    EXPECT_EQ(dialog.agreementDialog()->webView(), nullptr);
    ASSERT_NE(dialog.windowHandle(), nullptr);
    // A widget that draws through OpenGL would turn its whole top-level window into an OpenGL
    // surface, so the surface type shows whether one has crept in.
    EXPECT_EQ(dialog.windowHandle()->surfaceType(), QSurface::RasterSurface);
    EXPECT_FALSE(glDriverLoaded());

    const Shown shown = open(dialog, IdPrivacy);
    ASSERT_TRUE(shown.seen);
    // A page that arrived is needed here, or the checks after it would say nothing about showing
    // one.
    EXPECT_FALSE(shown.html.isEmpty());
    EXPECT_TRUE(norva::pylon::uicore::webEngineContextCreated());
    EXPECT_FALSE(QOpenGLContext::globalShareContext()->isValid());
    EXPECT_NE(dialog.agreementDialog()->webView(), nullptr);
    ASSERT_NE(dialog.agreementDialog()->windowHandle(), nullptr);
    EXPECT_EQ(dialog.agreementDialog()->windowHandle()->surfaceType(), QSurface::RasterSurface);
    EXPECT_FALSE(glDriverLoaded());
}

TEST_F(LoginAgreementTest, ThePageOfTheSavedLanguageIsFetchedAndShown)
{
    norva::test::CPeerProcess http("http_peer.js");
    ASSERT_GT(http.port(), 0);
    const QString base = QString("http://127.0.0.1:%1/echo/").arg(http.port());
    configureAgreements(base + "privacy_policy", base + "service_agreement");
    struct Row
    {
        int language;
        std::uint32_t link;
        // The closing quote is part of the search text. Without it "/echo/privacy_policy" would
        // also be found in "/echo/privacy_policy_hk", and the first row would pass with the wrong
        // language.
        const char* path;
        const char* title;
    };
    const Row rows[] = {
        {0, IdPrivacy, "/echo/privacy_policy\"", "隐私政策"},
        {1, IdPrivacy, "/echo/privacy_policy_hk\"", "隐私政策"},
        {0, IdService, "/echo/service_agreement\"", "服务协议"},
    };
    for (const Row& row : rows) {
        // The language is saved before the dialog is made, and each row gets a new dialog, so no
        // row sees the language or page of the one before.
        writeUsers(json{{"isPhone", 1}, {"language", row.language}}, {});
        CLoginDialog dialog(nullptr, m_center.get());
        dialog.show();
        const Shown shown = open(dialog, row.link);
        ASSERT_TRUE(shown.seen) << row.path;
        EXPECT_NE(shown.html.indexOf(row.path), -1) << shown.html.toStdString();
        EXPECT_EQ(shown.title, QString::fromUtf8(row.title));
        EXPECT_EQ(shown.size, QSize(700, 520));
        EXPECT_TRUE(shown.failure.isEmpty());
        EXPECT_FALSE(dialog.agreementDialog()->isVisible());
    }
}

TEST_F(LoginAgreementTest, AFailedFetchShowsItsReasonInsteadOfAPage)
{
    norva::test::CPeerProcess http("http_peer.js");
    ASSERT_GT(http.port(), 0);
    // Listening lets the system pick a free port; closing at once leaves a port number with no
    // listener, so a connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    configureAgreements(QString("http://127.0.0.1:%1/status/404").arg(http.port()),
                        QString("http://127.0.0.1:%1/service_agreement").arg(closedPort));
    CLoginDialog dialog(nullptr, m_center.get());
    dialog.show();
    struct Row
    {
        std::uint32_t link;
        const char* reason;
    };
    const Row rows[] = {
        {IdPrivacy, "HTTP 404 Not Found"},
        {IdService, "Connection refused"},
    };
    // Both links go through the same dialog, so the second reason has to replace the first.
    for (const Row& row : rows) {
        const Shown shown = open(dialog, row.link);
        ASSERT_TRUE(shown.seen) << row.reason;
        EXPECT_TRUE(shown.html.isEmpty());
        EXPECT_EQ(shown.failure, QString::fromUtf8("页面未能打开：%1").arg(row.reason));
    }
    // A page that comes afterwards replaces the reason.
    dialog.agreementDialog()->setHtml("<p>x</p>");
    EXPECT_TRUE(dialog.agreementDialog()->failureText().isEmpty());
}

TEST_F(LoginAgreementTest, ASilentServerGivesATimeOutAtTheLimitAndOneFetchAtATime)
{
    norva::test::CPeerProcess silent("hostile_peer.js", {"silent"});
    ASSERT_GT(silent.port(), 0);
    configureAgreements(QString("http://127.0.0.1:%1/privacy_policy").arg(silent.port()),
                        QString("http://127.0.0.1:%1/service_agreement").arg(silent.port()));
    CLoginDialog dialog(nullptr, m_center.get());
    dialog.show();
    Shown shown;
    whenReady(
        &dialog, [&] { return dialog.agreementDialog()->isVisible(); },
        [&] {
            shown.seen = true;
            shown.html = dialog.agreementDialog()->html();
            shown.failure = dialog.agreementDialog()->failureText();
            // Closed with 101 here, where open() uses 102.
            dialog.agreementDialog()->handleMsg(5, 101, 0, QString(), nullptr);
        });
    // Started before the click, so the measured time covers the whole fetch.
    QElapsedTimer clock;
    clock.start();
    dialog.handleMsg(209, IdPrivacy, 0, QString(), nullptr);
    // True as soon as handleMsg returns: the fetch runs in the background and the click does not
    // wait for it.
    ASSERT_TRUE(dialog.isAgreementFetchRunning());
    ASSERT_TRUE(silent.waitFor("connection 1"));
    // A second click while the first waits: no second request, no second dialog.
    dialog.handleMsg(209, IdService, 0, QString(), nullptr);
    QTest::qWait(500);
    // The peer reports each connection as a line, as with "connection 1" above. An empty read
    // after the 500 ms wait means the second click opened none.
    EXPECT_EQ(silent.readLine(std::chrono::milliseconds(200)), "");
    EXPECT_FALSE(shown.seen);
    // 45 s leaves 15 s beyond the 30 s limit for a slow machine, while the 29 s lower bound below
    // catches a fetch given up early.
    ASSERT_TRUE(waitFor([&] { return shown.seen; }, 45000));
    EXPECT_GE(clock.elapsed(), 29000);
    EXPECT_TRUE(shown.html.isEmpty());
    EXPECT_EQ(shown.failure, QString::fromUtf8("页面未能打开：超时"));
    EXPECT_FALSE(dialog.isAgreementFetchRunning());
}

TEST_F(LoginAgreementTest, ADialogClosedDuringAFetchOpensNothing)
{
    norva::test::CPeerProcess silent("hostile_peer.js", {"silent"});
    ASSERT_GT(silent.port(), 0);
    configureAgreements(QString("http://127.0.0.1:%1/privacy_policy").arg(silent.port()),
                        QString("http://127.0.0.1:%1/service_agreement").arg(silent.port()));
    // Held by pointer so that the test can destroy the dialog in the middle of the fetch.
    auto dialog = std::make_unique<CLoginDialog>(nullptr, m_center.get());
    dialog->show();
    dialog->handleMsg(209, IdPrivacy, 0, QString(), nullptr);
    // The request must have reached the server first, or the reset below would not interrupt a
    // running fetch.
    ASSERT_TRUE(silent.waitFor("connection 1"));
    // Were the aborted fetch's end to open the page, its modal loop would never return here.
    dialog.reset();
    // Lets events left over from the aborted fetch be delivered, so a late opening would show in
    // the next check.
    QTest::qWait(200);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(LoginAgreementTest, PlainAddressesElsewhereAreRefusedAndTheViewRunsNoScript)
{
    // The first address is plain http to another host while the configuration has allow_plain_http
    // at 0; the second has a scheme that is refused even for the local machine.
    configureAgreements("http://agreements.example.com/privacy", "ftp://127.0.0.1/service");
    CLoginDialog dialog(nullptr, m_center.get());
    dialog.show();
    for (std::uint32_t link : {IdPrivacy, IdService}) {
        const Shown shown = open(dialog, link, 5000);
        ASSERT_TRUE(shown.seen);
        EXPECT_TRUE(shown.html.isEmpty());
        EXPECT_EQ(shown.failure, QString::fromUtf8("页面未能打开：地址不是 https"));
    }
    EXPECT_TRUE(agreementUrlAllowed(QUrl("https://broker.example.com/p"), false));
    EXPECT_TRUE(agreementUrlAllowed(QUrl("http://127.0.0.1:1/p"), false));
    EXPECT_TRUE(agreementUrlAllowed(QUrl("http://broker.example.com/p"), true));
    EXPECT_FALSE(agreementUrlAllowed(QUrl("http://broker.example.com/p"), false));
    EXPECT_FALSE(agreementUrlAllowed(QUrl("file:///etc/passwd"), true));

    // The page's script does not run, and its redirect goes nowhere.
    CLoginAgreeWidget agree;
    agree.show();
    QWebEngineView* before = agree.webView();
    EXPECT_EQ(before, nullptr);
    agree.setHtml("<html><head><title>start</title>"
                  "<meta http-equiv=\"refresh\" content=\"0;url=https://127.0.0.1:1/away\"></head>"
                  "<body><script>document.title='ran';</script>text</body></html>");
    ASSERT_NE(agree.webView(), nullptr);
    // The view exists only after setHtml, so the spy cannot be attached earlier. Loading is
    // asynchronous, so loadFinished is still to come.
    QSignalSpy loaded(agree.webView(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(30000));
    // The page asks for a redirect after 0 seconds; one more second gives it the chance to happen
    // before the address is checked.
    QTest::qWait(1000);
    EXPECT_FALSE(agree.webView()->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    // The script would have changed the title to "ran", so "start" shows that it did not run.
    EXPECT_EQ(agree.webView()->title(), "start");
    EXPECT_NE(agree.webView()->url().scheme(), "https");
}

}  // namespace
