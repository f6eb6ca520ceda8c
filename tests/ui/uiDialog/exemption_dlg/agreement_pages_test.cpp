// The agreement form and its pages, under a real X server (the web engine needs one): what the
// form sends to the middle-office stand-in, a page that runs no script and goes nowhere, the
// bounded page fetch against a plain loopback stand-in (too big, silent, refused addresses, then
// a good page), the US declaration's first-login agreement and the news window's addresses.

#include <QOpenGLContext>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/push_button.h"
#include "peers/peer_process.h"
#include "ui/common/web_load_guard.h"
#include "tests/ui/uiDialog/exemption_dlg/exemption_test_support.h"
#include "ui/uiDialog/exemption_dlg/agreement_dialogs.h"
#include "ui/uiDialog/exemption_dlg/agreement_page_fetch.h"
#include "ui/uiDialog/exemption_dlg/notices_info_dialg.h"
#include "ui/uiDialog/exemption_dlg/stock_us_identify_dlg.h"
#include "support/web_engine_test_env.h"

namespace {

using namespace norva::pylon;
using namespace norva::pylon::ui;
using namespace exemption_test;
using bussiness_test::replies;
using nlohmann::json;

// Runs during static initialisation, ahead of any test body, so the web engine's setup is done
// before the first view is created.
const bool kWebEngineSetUp = norva::test::setUpWebEngineForTest();

// The plain-HTTP scripted stand-in on loopback that serves the pages.
norva::test::CPeerProcess& pages()
{
    // Created on first use and then shared by every test in this program. Scripted pages and the
    // request log therefore outlive a single test, which is why the tests each use paths of their
    // own.
    static norva::test::CPeerProcess s_pages("middle_office_peer.js");
    return s_pages;
}

QString pageBase()
{
    // The port is read anew on each call. The tests assert that it is above 0 first, because
    // without a port the address built here leads nowhere.
    return QString("http://127.0.0.1:%1").arg(pages().port());
}

void scriptPage(const std::string& path, const json& replyList)
{
    norva::pylon::http::CHttpClient client;
    client.SetBody(json{{"method", "GET"}, {"path", path}, {"replies", replyList}}.dump());
    client.Start(pageBase().toStdString() + "/__control/script", [](std::string, int, std::string) {},
                 norva::pylon::http::HTTP_POST);
}

// A user's click; past the buttons' 150 ms guard against a second one.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    // The wait runs the event loop, so timers and queued work can already act on the dialog before
    // click() returns.
    QTest::qWait(170);
}

// As typed: the field's text changes, and so its change notices go up.
void type(uicore::CLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->setText(text);
}

class AgreementPagesTest : public ExemptionFixture
{
protected:
    // SetUp of the base class calls this while it fills the served configuration, so the override
    // must work before any test body runs. It takes the place of the base's two QR addresses
    // instead of adding to them.
    std::vector<std::pair<std::string, std::string>> extraUrls() const override
    {
        return {{"us_stock_first_login", (pageBase() + "/us_first_login").toStdString()},
                {"us_stock_first_login_hk", (pageBase() + "/us_first_login_hk").toStdString()}};
    }
    // What one fetch reported. done tells a callback that came with empty texts from a callback
    // that never came.
    struct Fetched
    {
        bool done = false;
        QString html;
        QString failure;
    };
    // Runs the event loop until the callback has come or waitMs is over. After a timeout done is
    // still false, so callers check it before they look at the texts.
    Fetched fetch(const QString& address, int waitMs = 20000)
    {
        Fetched out;
        QObject context;
        fetchAgreementPage(QUrl(address), &context, [&out](const QString& html, const QString& failure) {
            out.done = true;
            out.html = html;
            out.failure = failure;
        });
        waitFor([&] { return out.done; }, waitMs);
        return out;
    }
};

// Goes through three dialogs: a filled form that posts once, a form that is closed, and a dialog
// without the form. Only the first may leave a request in the office log.
TEST_F(AgreementPagesTest, TheFormSendsTheTrimmedTextsAndCloseSendsNothing)
{
    ASSERT_GT(pages().port(), 0);
    login("13800138000", "");
    const char* const path = "/account/norva/futures/agreement";
    s_office->script("POST", path, replies({{{"code", 200}}}));
    {
        CAgreementHtmlDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), QString("期货市场数据订阅协议"));
        // The view gets what the 520 high dialog leaves: 520 - 160 = 360 without the form, and 520
        // - 215 = 305 once the form is shown.
        EXPECT_EQ(dialog.webView()->height(), 520 - 160);
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        dialog.setFormVisible(true);
        EXPECT_EQ(dialog.webView()->height(), 520 - 215);
        dialog.SetHtml("<p>协议</p>");
        dialog.show();
        // Showing the form makes OK depend on its fields; without the form it was enabled a few
        // lines above.
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        type(dialog.nameEdit(), "   ");
        type(dialog.addressEdit(), "  ");
        // The message is handed to the dialog directly under the address field's id, and blank
        // text in both fields must still leave OK disabled.
        dialog.handleMsg(80, CAgreementHtmlDlg::IdAddress, 0, QString(), nullptr);
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        click(dialog.okButton());
        EXPECT_TRUE(dialog.isVisible());  // spaces are no name
        type(dialog.nameEdit(), "  Zhang ");
        type(dialog.addressEdit(), "HK");
        dialog.handleMsg(80, CAgreementHtmlDlg::IdAddress, 0, QString(), nullptr);
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        // The view follows a resize of the dialog.
        dialog.setFixedSize(700, 600);
        // Lets the pending resize and layout events run before the height is read; the form is
        // still shown, so 600 - 215 = 385 is expected.
        QApplication::processEvents();
        EXPECT_EQ(dialog.webView()->height(), 600 - 215);
        // Has to be armed before exec(), which blocks in its own loop; the click then comes from a
        // timer inside that loop.
        whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] { click(dialog.okButton()); });
        EXPECT_EQ(dialog.exec(), 1);
    }
    // The post is asynchronous and the dialog is already destroyed here, so the request has to
    // outlive the dialog that started it.
    ASSERT_TRUE(waitFor([&] { return !officeRequests(path).empty(); }));
    EXPECT_EQ(officeRequests(path)[0].body,
              R"({"address":"HK","platform":"PC","platformVersion":"2.7.14","userName":"Zhang"})");
    {
        CAgreementHtmlDlg dialog;
        dialog.setFormVisible(true);
        whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] { click(dialog.closeButton()); });
        EXPECT_EQ(dialog.exec(), 0);
    }
    {
        // The view-only dialog sends nothing on OK.
        CAgreementHtmlDlg dialog;
        whenReady(&dialog, [&] { return dialog.isVisible(); }, [&] { click(dialog.okButton()); });
        EXPECT_EQ(dialog.exec(), 1);
    }
    // Gives a stray post half a second to arrive. Without the wait the count could be read too
    // early and pass for the wrong reason.
    settle(500);
    EXPECT_EQ(officeRequests(path).size(), 1u);
}

TEST_F(AgreementPagesTest, APageRunsNoScriptAndGoesNowhere)
{
    ASSERT_GT(pages().port(), 0);
    // The trap is a real page, so a navigation that got out would be answered and logged instead
    // of failing unseen.
    scriptPage("/trap", replies({"<p>trap</p>"}));
    CAgreementHtmlDlg dialog;
    dialog.show();
    QWebEngineSettings* settings = dialog.webView()->page()->settings();
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    const QString trap = pageBase() + "/trap";
    // A single arg() fills all three places marked %1: the refresh, the link and the script.
    dialog.SetHtml(QString("<meta http-equiv=\"refresh\" content=\"0;url=%1\"><a id=a href=\"%1\">x</a>"
                           "<script>document.title='ran'; location='%1';</script><p>page</p>")
                       .arg(trap));
    bool loaded = false;
    QObject::connect(dialog.webView(), &QWebEngineView::loadFinished, &dialog, [&] { loaded = true; });
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    // The refresh is due after 0 seconds, so this leaves ample time for it, or for the script, to
    // act after the load has finished.
    settle(1500);
    EXPECT_NE(dialog.webView()->title(), QString("ran"));
    EXPECT_NE(dialog.webView()->url().toString(), trap);
    norva::pylon::http::CHttpClient client;
    std::string recorded;
    // The log is read directly after Start(), so the check counts on the reply having been
    // delivered by the time Start() returns.
    client.Start(pageBase().toStdString() + "/__control/requests",
                 [&recorded](std::string text, int, std::string) { recorded = std::move(text); },
                 norva::pylon::http::HTTP_GET);
    EXPECT_EQ(recorded.find("/trap"), std::string::npos) << recorded;
}

TEST_F(AgreementPagesTest, TheFetchIsBoundedAndAGoodPageStillArrivesAfter)
{
    ASSERT_GT(pages().port(), 0);
    // A short limit lets the silent server's row end quickly. The setting lives outside the
    // fixture, so the test sets it to 0 at its end for the tests that follow.
    setAgreementPageTimeoutMs(800);
    // A hostile server that streams a page without end.
    QTcpServer endless;
    ASSERT_TRUE(endless.listen(QHostAddress::LocalHost));
    // The server lives on the test's own thread and moves on only while fetch() runs the event
    // loop.
    QObject::connect(&endless, &QTcpServer::newConnection, &endless, [&endless] {
        QTcpSocket* socket = endless.nextPendingConnection();
        // There is no Content-Length, so the client cannot refuse the page by its announced size
        // and has to count what arrives.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n");
        auto* pump = new QTimer(socket);
        QObject::connect(pump, &QTimer::timeout, socket, [socket] {
            // A socket buffers whatever is written to it. Adding 256 KiB only while less than 1
            // MiB is waiting keeps the buffer below 1.25 MiB, however slowly the client reads.
            if (socket->bytesToWrite() < 1024 * 1024) {
                socket->write(QByteArray(256 * 1024, 'a'));
            }
        });
        pump->start(1);
    });
    scriptPage("/silent", json::array({{{"hang", true}}}));
    scriptPage("/gone", json::array({{{"status", 404}, {"body", "no"}}}));
    scriptPage("/good", replies({"<p>条款 ✓</p>"}));
    const struct
    {
        QString address;
        bool ok;
    } rows[] = {
        {QString("http://127.0.0.1:%1/big").arg(endless.serverPort()), false},
        {pageBase() + "/silent", false},
        {pageBase() + "/gone", false},
        {"http://agreements.example.com/p", false},  // plain http off loopback
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/p", false},
        {pageBase() + "/good", true},
    };
    // The order matters: the good page comes last, so it also shows that six failed fetches leave
    // the next one working.
    for (const auto& row : rows) {
        QElapsedTimer clock;
        clock.start();
        const Fetched fetched = fetch(row.address);
        ASSERT_TRUE(fetched.done) << row.address.toStdString();
        // Ten seconds is half of the time fetch() is ready to wait, so the end must come from the
        // fetch's own limits.
        EXPECT_LT(clock.elapsed(), 10000);
        // An empty failure text is the sign of success. A failed fetch must hand over no part of
        // the page.
        EXPECT_EQ(fetched.failure.isEmpty(), row.ok) << row.address.toStdString();
        if (row.ok) {
            EXPECT_EQ(fetched.html, QString("<p>条款 ✓</p>"));
        } else {
            EXPECT_TRUE(fetched.html.isEmpty());
        }
    }
    setAgreementPageTimeoutMs(0);
}

TEST_F(AgreementPagesTest, TheDeclarationsLinkShowsTheFirstLoginAgreementViewOnly)
{
    ASSERT_GT(pages().port(), 0);
    login("13800138000", "");
    scriptPage("/us_first_login", replies({"<h1>首次登录</h1>"}));
    CStockUsIdentifyDlg declaration;
    declaration.show();
    QString title;
    QString html;
    QSize size;
    // Starts as true, so the later EXPECT_FALSE can pass only if the callback has really read the
    // dialog.
    bool formShown = true;
    whenReady(&declaration, [&] { return declaration.agreementDialog() != nullptr && declaration.agreementDialog()->isVisible(); },
              [&] {
                  // Everything is copied out before the click, because OK ends the agreement and
                  // agreementDialog() is null afterwards.
                  auto* agreement = static_cast<CAgreementHtmlDlg*>(declaration.agreementDialog());
                  title = agreement->windowTitle();
                  html = agreement->html();
                  size = agreement->size();
                  formShown = agreement->isFormVisible();
                  click(agreement->okButton());
              });
    // The click returns at once; the page is fetched without a nested loop.
    declaration.handleMsg(209, CStockUsIdentifyDlg::IdLink, 0, QString(), nullptr);
    EXPECT_EQ(declaration.agreementDialog(), nullptr);
    // The title is set first, but waitFor() looks again only when the whole callback has returned,
    // so html, size and formShown are filled by then.
    ASSERT_TRUE(waitFor([&] { return !title.isEmpty(); }));
    EXPECT_EQ(title, QString("首次登录协议"));
    EXPECT_EQ(html, QString("<h1>首次登录</h1>"));
    EXPECT_EQ(size, QSize(700, 701));
    EXPECT_FALSE(formShown);
    ASSERT_TRUE(waitFor([&] { return declaration.agreementDialog() == nullptr; }));
    EXPECT_TRUE(declaration.isVisible());
}

TEST_F(AgreementPagesTest, TheNewsWindowLoadsOnlyWebAddresses)
{
    ASSERT_GT(pages().port(), 0);
    scriptPage("/news/1", replies({"<p>新闻</p>"}));
    CNewsInfoDialg news;
    EXPECT_EQ(news.size(), QSize(820, 820));
    // A local file, a script, inline data and an empty address are each refused at once by the
    // return value, before anything is loaded.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,<p>x</p>", ""}) {
        EXPECT_FALSE(news.loadUrl(address)) << address;
    }
    news.show();
    bool loaded = false;
    // Takes over the load's own result, so a load that fails leaves loaded false and the wait
    // below runs into its timeout.
    QObject::connect(news.webView(), &QWebEngineView::loadFinished, &news, [&](bool ok) { loaded = ok; });
    EXPECT_TRUE(news.loadUrl(pageBase() + "/news/1"));
    ASSERT_TRUE(waitFor([&] { return loaded; }));
}

}  // namespace

namespace {

TEST_F(AgreementPagesTest, TheNewsWindowClosesOnEscapeAndSaysWhenItsPageCannotBeOpened)
{
    ASSERT_GT(pages().port(), 0);
    scriptPage("/news/2", replies({"<p>新闻二</p>"}));
    CNewsInfoDialg news;
    news.show();
    news.activateWindow();
    // Key presses and focus need an active window, so the test stops here if the window does not
    // become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&news, 10000));
    bool loaded = false;
    QObject::connect(news.webView(), &QWebEngineView::loadFinished, &news, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(news.loadUrl(pageBase() + "/news/2"));
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    // The keys are the page's: its focus is in the view, as after a click into the article.
    news.webView()->setFocus();
    // The web view takes its keys in an inner widget, its focus proxy, which may not exist yet
    // right after the load. Escape is sent to that widget, so the window must catch it from there.
    ASSERT_TRUE(waitFor([&] { return news.webView()->focusProxy() != nullptr; }));
    QWidget* keys = news.webView()->focusProxy();
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !news.isVisible(); }, 5000)) << "Escape closes the article";

    // A server that refuses: the window says so in the user's words.
    quint16 closed = 0;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of the block, so
        // nothing listens there any more and a connection is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closed = probe.serverPort();
    }
    news.show();
    // The address itself is acceptable, so loadUrl() says true; the refusal is reported later,
    // through the load guard.
    ASSERT_TRUE(news.loadUrl(QStringLiteral("http://127.0.0.1:%1/news/3").arg(closed)));
    ASSERT_NE(news.loadGuard(), nullptr);
    ASSERT_TRUE(waitFor([&] { return news.loadGuard()->failed(); }, 15000));
    EXPECT_EQ(news.loadGuard()->shownText(), QStringLiteral("页面未能打开：加载失败"));
}

}  // namespace
