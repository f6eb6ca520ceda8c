// The IPO page in a real web view against the page stand-in (web_peer.js), the page channel and,
// where a login runs, the trade client against the socket.io gateway stand-in: what the page is
// told is what the stand-in reports; the login overlay, the prompts and the reloads as a user
// meets them.
#include <QApplication>
#include <QStackedLayout>
#include <QTcpServer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "ayers_data.pb.h"
#include "bussiness/support/system_config_fixture.h"
#include "common/net/log_capture.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "ui/common/h5helper.h"
#include "ui/uiDialog/account_login/trade_account_login_widget.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiDialog/exemption_dlg/qrcode_dialog.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiPannel/quote/hk_stock_ipo.h"

namespace trade_login_test {
namespace {

using norva::pylon::ui::CH5Helper;
using norva::pylon::ui::CHKStocksIpo;
using norva::test::CPeerProcess;
namespace bz = norva::pylon::bussiness;
namespace proxy = norva::pylon::proxy;

// Web views share GL contexts; set before the application exists.
const bool s_sharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    return true;
}();

// A stand-in's lines, read while the event loop runs.
class CLines
{
public:
    explicit CLines(CPeerProcess& peer) : m_peer(peer) {}
    void pump()
    {
        for (std::string line = m_peer.readLine(std::chrono::milliseconds(5)); !line.empty();
             line = m_peer.readLine(std::chrono::milliseconds(5))) {
            m_lines.push_back(line);
        }
    }
    std::vector<std::string> starting(const std::string& prefix)
    {
        pump();
        std::vector<std::string> out;
        for (const std::string& line : m_lines) {
            if (line.rfind(prefix, 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }
    int count(const std::string& prefix) { return static_cast<int>(starting(prefix).size()); }
    // Waits, running the event loop, until count(prefix) reaches n.
    bool waitCount(const std::string& prefix, int n, int ms = 30000)
    {
        return waitFor([&] { return count(prefix) >= n; }, ms);
    }
    // Runs the event loop for ms, reading lines.
    void idle(int ms)
    {
        waitFor([] { return false; }, ms);
        pump();
    }

private:
    CPeerProcess& m_peer;
    std::vector<std::string> m_lines;
};

class HkStocksIpoTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        TradeLoginTest::SetUp();
        ASSERT_GT(m_web.port(), 0);
        m_ipoUrl = QStringLiteral("http://127.0.0.1:%1/self_hk_stock_ipo_url").arg(m_web.port());
        useConfig();
        m_helper = std::make_shared<CH5Helper>(nullptr, h5Port());
        m_helper->setDataCenter(m_dataCenter);
        ASSERT_EQ(m_helper->Init(nullptr), 0);
        norva::pylon::ui::setTradeLoginOrigin(0);
    }

    void TearDown() override
    {
        delete m_page;
        m_helper.reset();
        TradeLoginTest::TearDown();
    }

    static quint16 h5Port()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // The configuration: the IPO page and another page of the stand-in (another origin) whose
    // connections the channel admits, and the gateways when they run.
    void useConfig()
    {
        bussiness_test::SystemConfig config;
        if (m_trade) {
            config.tradeChannel = "http://127.0.0.1:" + std::to_string(m_trade->port());
            config.futureOmsTrade = "ws://127.0.0.1:" + std::to_string(m_omsPeer->port());
        }
        config.otherUrls = {{"self_hk_stock_ipo_url", m_ipoUrl.toStdString()},
                            {"news_info", "http://localhost:" + std::to_string(m_web.port()) + "/news_info"}};
        bussiness_test::loadSystemConfig(config);
    }

    void withClients()
    {
        startClients();
        useConfig();
    }

    // The page shown at 1000 x 700 with its view, loading the IPO address as the dock's first load.
    void openPage(const QString& query = QStringLiteral("lang=zh-hans"), QWidget* parent = nullptr)
    {
        m_page = new CHKStocksIpo(parent, {services(), m_helper, nullptr});
        m_page->resize(1000, 700);
        m_page->show();
        ASSERT_TRUE(m_page->createWeb());
        m_page->loadUrl(m_ipoUrl + QStringLiteral("?port=%1&").arg(m_helper->getPort()) + query);
    }

    void ask() { m_page->webView()->page()->runJavaScript(QStringLiteral("askLogin()")); }

    std::vector<std::string> answers() { return m_lines.starting("report ipo account "); }

    void loginThroughTheForm(const char* account)
    {
        auto* form = m_page->loginForm();
        for (int i = 0; i < form->accountBox()->count(); ++i) {
            if (form->accountBox()->itemData(i).toString().startsWith(QString::fromUtf8(account) + "  ")) {
                form->setCurrentAccountIndex(i);
            }
        }
        ASSERT_EQ(form->getCurrentAccount(), account);
        form->passwordField()->setFocus();
        QTest::keyClicks(form->passwordField(), kPassword);
        QTest::mouseClick(form->loginButton(), Qt::LeftButton);
    }

    // Logs the account in through the overlay, answering the expiry question "取消" (its second
    // button); whether it was asked.
    bool loginAnsweringCancel(const char* account)
    {
        withClients();
        addAccounts({{account, "STOCK", "SECURITIES_CASH", "OPEN"}});
        openPage();
        EXPECT_TRUE(waitFor([&] { return m_page->loginPaneShown(); }, 30000));
        bool asked = false;
        whenReady(m_page, [] { return modal<norva::pylon::uicore::CMessageBox>() != nullptr; }, [&asked] {
            auto* open = modal<norva::pylon::uicore::CMessageBox>();
            EXPECT_EQ(open->textWidget()->text(), "您的密码即将过期,是否前往修改密码?");
            asked = true;
            open->buttons().at(1)->click();
        });
        loginThroughTheForm(account);
        EXPECT_TRUE(m_lines.waitCount("report ipo account ", 1)) << account;
        m_lines.idle(500);
        const auto told = answers();
        EXPECT_EQ(told.size(), 1u);
        if (!told.empty()) {
            EXPECT_NE(told[0].find(std::string("\"trade_account\":\"") + account + "\""), std::string::npos)
                << told[0];
        }
        EXPECT_EQ(m_page->changePasswordDialog(), nullptr);
        return asked;
    }

    CPeerProcess m_web{"web_peer.js"};
    CLines m_lines{m_web};
    QString m_ipoUrl;
    std::shared_ptr<CH5Helper> m_helper;
    CHKStocksIpo* m_page = nullptr;
};

TEST_F(HkStocksIpoTest, OnlyTheIpoViewsOwnAskIsAnsweredAndOnlyToIt)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    auto capture = CLogCapture::attach();
    // Another page of the channel, of another origin, asks while the IPO page is shown: no login
    // shows over the view, nothing is sent anywhere.
    CPeerProcess other("channel_client.js",
                       {std::to_string(m_helper->getPort()), "http://localhost:" + std::to_string(m_web.port())});
    CLines otherLines(other);
    ASSERT_TRUE(otherLines.waitCount("objects h5api", 1));
    openPage(QStringLiteral("lang=zh-hans&ask=no"));
    ASSERT_TRUE(m_lines.waitCount("report ipo connected zh-hans", 1));
    EXPECT_EQ(m_lines.starting("ipo get "),
              (std::vector<std::string>{"ipo get ?port=" + std::to_string(m_helper->getPort()) +
                                        "&lang=zh-hans&ask=no"}));
    other.writeLine("call startLogin {\"callback\":\"stolen\"}");
    otherLines.idle(1500);
    EXPECT_FALSE(m_page->loginPaneShown());
    EXPECT_EQ(norva::pylon::ui::tradeLoginOrigin(), 0);

    // With the account logged in, the IPO page's own ask is answered, to it alone.
    m_dataCenter->getAccount("S2001")->updateAccountInfo([](dc::CAccountInfo& info) { info.set_is_login(true); });
    ask();
    ASSERT_TRUE(m_lines.waitCount("report ipo account ", 1));
    ASSERT_EQ(answers().size(), 1u);
    EXPECT_EQ(answers()[0],
              "report ipo account {\"account_type\":\"B\",\"callback\":\"ipoLogin\",\"login_state\":true,"
              "\"trade_account\":\"S2001\"} token true");
    other.writeLine("call startLogin {\"callback\":\"stolen\"}");
    otherLines.idle(1500);
    EXPECT_EQ(otherLines.count("signal sigStartLogin ["), 0);
    EXPECT_EQ(answers().size(), 1u);
    EXPECT_FALSE(m_page->loginPaneShown());

    // Hidden, the IPO page is not answered either.
    m_page->hide();
    ask();
    ASSERT_TRUE(m_lines.waitCount("report ipo asked", 2));
    m_lines.idle(1500);
    EXPECT_EQ(answers().size(), 1u);
    int refused = 0;
    for (const std::string& line : capture->finish()) {
        if (line.find("start-login") != std::string::npos) {
            EXPECT_EQ(line.find("S2001"), std::string::npos) << line;
        }
        refused += line.find("ignored: the connection is of another page") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(refused, 2);
}

// The dock's part in closing the login: the pane goes on the form's close message.
class CIpoHost : public norva::pylon::uicore::CMsgWidgetT<QWidget>
{
public:
    bool handleMsg(std::uint32_t code, std::uint32_t w, std::uint32_t l, QString text, void* data) override
    {
        if (code == norva::pylon::uicore::msg::MsgFormClose && w == CHKStocksIpo::kLoginFormId && page != nullptr) {
            ++closes;
            page->closeLoginPane();
            return true;
        }
        return CMsgWidgetT::handleMsg(code, w, l, text, data);
    }
    CHKStocksIpo* page = nullptr;
    int closes = 0;
};

TEST_F(HkStocksIpoTest, TheLoginFormOverThePageClosesByItsButtonAndByEscape)
{
    withClients();
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    auto host = std::make_unique<CIpoHost>();
    host->resize(1000, 700);
    host->show();
    openPage(QStringLiteral("lang=zh-hans"), host.get());
    host->page = m_page;
    ASSERT_TRUE(waitFor([&] { return m_page->loginPaneShown(); }, 30000));
    auto* form = m_page->loginForm();
    auto* close = form->closeButton();
    ASSERT_TRUE(close->isVisible()) << "the form's close button is shown over the IPO page";
    EXPECT_TRUE(form->rect().contains(close->geometry()));
    EXPECT_EQ(m_page->focusWidget(), form->passwordField()) << "the keys go to the form";
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(host->closes, 1);
    EXPECT_FALSE(m_page->loginPaneShown());
    EXPECT_FALSE(m_page->maskPage()->isVisible());

    // Asked again, the form comes back; Escape in it takes it away by the same road.
    ask();
    ASSERT_TRUE(waitFor([&] { return m_page->loginPaneShown(); }, 30000));
    QTest::keyClick(form->passwordField(), Qt::Key_Escape);
    EXPECT_EQ(host->closes, 2);
    EXPECT_FALSE(m_page->loginPaneShown());
    // Escape without the form changes nothing.
    QTest::keyClick(m_page, Qt::Key_Escape);
    EXPECT_EQ(host->closes, 2);
    delete m_page;
    m_page = nullptr;
}

TEST_F(HkStocksIpoTest, WithoutALoggedInAccountTheLoginLaysOverTheViewAndItsSuccessAnswers)
{
    withClients();
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    openPage();
    ASSERT_TRUE(waitFor([&] { return m_page->loginPaneShown(); }, 30000));
    EXPECT_TRUE(m_page->loginForm()->isVisible());
    EXPECT_EQ(m_page->loginForm()->id(), 999);
    EXPECT_TRUE(m_page->maskPage()->isVisible());
    EXPECT_EQ(norva::pylon::ui::tradeLoginOrigin(), 3);
    EXPECT_TRUE(answers().empty());

    loginThroughTheForm("S2001");
    ASSERT_TRUE(m_trade->waitCarrier("cmd /stock", "CLIENT_AUTH_REQ").is_object());
    ASSERT_TRUE(m_lines.waitCount("report ipo account ", 1));
    EXPECT_NE(answers()[0].find("\"trade_account\":\"S2001\""), std::string::npos) << answers()[0];
    EXPECT_FALSE(m_page->loginPaneShown());
    EXPECT_FALSE(m_page->maskPage()->isVisible());
    m_lines.idle(1000);
    EXPECT_EQ(answers().size(), 1u) << "one answer per ask";
}

// A password about to expire: "取消" still renews its date at the gateway and the page gets the
// account.
TEST_F(HkStocksIpoTest, AnExpiringPasswordAsksAndCancelStillRenewsAndAnswers)
{
    EXPECT_TRUE(loginAnsweringCancel("SEXPIRE"));
    const json renewal = m_trade->waitCarrier("cmd /stock", "UPDATE_PWD_DATE_REQ");
    ASSERT_TRUE(renewal.is_object());
    EXPECT_EQ(renewal["inner"].value("client_acc_code", ""), "SEXPIRE");
    EXPECT_EQ(m_trade->carriers("cmd /stock", "UPDATE_PWD_DATE_REQ").size(), 1u);
}

// One already past: the account without a question or a renewal.
TEST_F(HkStocksIpoTest, AnExpiredDateAnswersWithoutAQuestion)
{
    EXPECT_FALSE(loginAnsweringCancel("SEXPIRED"));
    EXPECT_TRUE(m_trade->carriers("cmd /stock", "UPDATE_PWD_DATE_REQ").empty());
}

// The trade client's statuses on a shown login form, as the form's tip, link and the popups show them.
TEST_F(HkStocksIpoTest, LoginStatusesShowAsTipsLinksAndWarnings)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    openPage();
    ASSERT_TRUE(waitFor([&] { return m_page->loginPaneShown(); }, 30000));
    auto* form = m_page->loginForm();

    m_page->slotLoginStatus(bz::IAS_LOGIN_FAILED, QStringLiteral("Error.InactiveUserLogin#账户未激活，请重置密码"));
    EXPECT_EQ(form->tipLabel()->text(), "账户未激活，请重置密码");
    EXPECT_FALSE(form->passwordLinkMode());
    EXPECT_EQ(form->resetLink()->text(), "重置密码?");

    // A forced change while another UI started the login: the text under the form, no dialog.
    norva::pylon::ui::setTradeLoginOrigin(1);
    m_page->slotLoginStatus(bz::IAS_LOGIN_FAILED, QStringLiteral("登录失败，原因：强制修改密码"));
    EXPECT_EQ(form->tipLabel()->text(), "登录失败，原因：强制修改密码");
    EXPECT_TRUE(form->passwordLinkMode());
    EXPECT_EQ(m_page->changePasswordDialog(), nullptr);

    m_page->slotLoginStatus(bz::IAS_LOGOUT_FAILED, QStringLiteral("登出失败,原因:<b>网络</b>"));
    auto* popup = norva::pylon::uicore::CGlobalMessageDialog::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->titleText()->text(), "系统警告");
    EXPECT_EQ(popup->contentText()->text(), "登出失败,原因:<b>网络</b>");
    popup->hide();

    // 21 while hidden clears the overlay and sends nothing.
    m_page->hide();
    m_dataCenter->getAccount("S2001")->updateAccountInfo([](dc::CAccountInfo& info) { info.set_is_login(true); });
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    m_page->slotLoginStatus(bz::IAS_LOGGED_IN, QStringLiteral("登录成功..."));
    EXPECT_FALSE(m_page->loginPaneShown());
    EXPECT_TRUE(form->tipLabel()->text().isEmpty());
    m_lines.idle(1000);
    EXPECT_TRUE(answers().empty());
}

// A page asking without any securities account: the enterprise message, else the QR code.
TEST_F(HkStocksIpoTest, WithoutASecuritiesAccountAnEnterpriseGetsTheMessageOthersTheQrCode)
{
    auto* user = norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    user->setCompany(7);
    CBoxWatch box;
    box.arm(QCoreApplication::instance());
    openPage();
    ASSERT_TRUE(waitFor([&] { return box.seen; }, 30000));
    EXPECT_EQ(box.text, "该企业账户未开户，请开户后使用");
    EXPECT_FALSE(m_page->loginPaneShown());

    user->setCompany(0);
    bool qr = false;
    whenReady(m_page, [] { return modal<norva::pylon::ui::CQRCodeDialog>() != nullptr; }, [&qr] {
        auto* dialog = modal<norva::pylon::ui::CQRCodeDialog>();
        qr = dialog->size() == QSize(350, 410);
        dialog->reject();
    });
    ask();
    ASSERT_TRUE(waitFor([&] { return qr; }, 30000));
    EXPECT_FALSE(m_page->loginPaneShown());
    EXPECT_TRUE(answers().empty());
}

// One view however often it is asked for, the reload only when the link came back, the release
// 10 s after the page was left.
TEST_F(HkStocksIpoTest, OneViewReloadedAfterALossAndReleasedTenSecondsAfterLeaving)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
    openPage(QStringLiteral("lang=zh-hans&ask=no"));
    QWebEngineView* view = m_page->webView();
    EXPECT_FALSE(m_page->createWeb());
    EXPECT_EQ(m_page->webView(), view);
    EXPECT_EQ(m_page->findChildren<QWebEngineView*>().size(), 1);
    ASSERT_TRUE(m_lines.waitCount("report ipo connected", 1));

    m_page->slotShowConnectStatus(proxy::PCS_SUCCESS, QStringLiteral("查询中心连接成功..."));
    m_lines.idle(1500);
    EXPECT_EQ(m_lines.count("ipo get "), 1) << "13 after 13 reloads nothing";
    m_page->slotShowConnectStatus(proxy::PCS_ERROR, QStringLiteral("查询中心连接失败..."));
    m_page->slotShowConnectStatus(proxy::PCS_SUCCESS, QStringLiteral("查询中心连接成功..."));
    ASSERT_TRUE(m_lines.waitCount("ipo get ", 2));
    ASSERT_TRUE(m_lines.waitCount("report ipo connected", 2));
    m_lines.idle(1000);
    EXPECT_EQ(m_lines.count("ipo get "), 2);

    // Back within 10 s: the same view; the second release does not restart the clock.
    QElapsedTimer clock;
    clock.start();
    m_page->releaseWeb();
    QTest::qWait(1000);
    EXPECT_FALSE(m_page->createWeb());
    EXPECT_FALSE(m_page->releaseTimerRunning());
    clock.restart();
    m_page->releaseWeb();
    QTest::qWait(2000);
    m_page->releaseWeb();
    ASSERT_TRUE(waitFor([&] { return m_page->webView() == nullptr; }, 60000));
    EXPECT_GE(clock.elapsed(), CHKStocksIpo::kReleaseMs - 100);
    EXPECT_TRUE(m_page->findChildren<QWebEngineView*>().isEmpty());
    EXPECT_EQ(m_page->currentUrl(), m_ipoUrl + QStringLiteral("?port=%1&lang=zh-hans&ask=no").arg(m_helper->getPort()));
    // Without a view nothing loads; a plain address elsewhere never does.
    m_page->loadUrl(m_ipoUrl);
    EXPECT_TRUE(m_page->createWeb());
    m_page->loadUrl(QStringLiteral("http://ipo.example.test/ipo?port=1&lang=zh-hans"));
    m_lines.idle(800);
    EXPECT_EQ(m_lines.count("ipo get "), 2);
    EXPECT_FALSE(CHKStocksIpo::ipoAddressAllowed(QUrl("http://ipo.example.test/ipo")));
    EXPECT_TRUE(CHKStocksIpo::ipoAddressAllowed(QUrl("https://ipo.example.test/ipo")));
    EXPECT_FALSE(CHKStocksIpo::ipoAddressAllowed(QUrl("file:///tmp/ipo.html")));
}

}  // namespace
}  // namespace trade_login_test
