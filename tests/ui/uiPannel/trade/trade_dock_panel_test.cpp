// The "trade" dock panel with the real trading widget and its placeholder panels, over stub chart,
// outline and instrument page that record their calls: the body built once, the instrument passed
// to every child, the login statuses (delivered from a second thread) turned into mask, forms,
// ticket rows and boxes, the unlock with its channel check against the real clients and their
// stand-ins, one-click orders, typed codes, verification codes and the factory's connections.

#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <string>
#include <thread>

#include "bussiness/services/login_status.h"
#include "ayers_data.pb.h"
#include "common_msg_def.pb.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/global_message_dialog.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_sub.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/forget_psw_stocks.h"
#include "ui/uiDialog/account_login/trade_account_login_new_widget.h"
#include "ui/uiDialog/account_login/trade_vertificate_widget.h"
#include "ui/uiDialog/settings/change_trade_pwd_dialog.h"
#include "ui/uiMain/panel_factory.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiPannel/trade/trade_account_bar.h"
#include "ui/uiPannel/trade/trade_dock_parts.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/trade_panel.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"
#include "ui/uiPannel/trade/tradingwidget.h"
#include "ui/uiPannel/trade/trade_shell_support.h"

namespace trade_shell_test {
namespace {

using norva::pylon::bussiness::EInitAccStatus;
using norva::pylon::data::IMessagePtr;
using norva::pylon::ui::CPanelTrade;
using norva::pylon::ui::CTradeAccountBar;
using norva::pylon::ui::CTradePanelPlaceholder;
using norva::test::CRecordingHost;
using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

// A null instrument gives "-" so that a failed cast or lookup shows up in a call log, as in
// "SetCode -", instead of crashing the test.
QString codeOf(const InstrumentPtr& instrument)
{
    return instrument ? QString::fromStdString(instrument->base().instr_code()) : QStringLiteral("-");
}

// Writes each call down as its name followed by its arguments, so a test can compare the whole
// sequence with a list of strings. The order quantity and prices go the other way: the test sets
// them and the panel asks for them. Q_OBJECT in a .cpp file needs the .moc include at the end.
class CStubChart : public uicore::CBaseWidget, public norva::pylon::ui::ITradeDockChart
{
    Q_OBJECT

public:
    explicit CStubChart(QWidget* parent) : CBaseWidget(parent) {}
    QStringList calls;
    double quantity = 3;

    QWidget* widget() override { return this; }
    void SetCode(InstrumentPtr instrument) override { calls.append("SetCode " + codeOf(instrument)); }
    void setIntervalByKey(int key) override { calls.append(QStringLiteral("setIntervalByKey %1").arg(key)); }
    void SetIntraday(int type) override { calls.append(QStringLiteral("SetIntraday %1").arg(type)); }
    void createWeb() override { calls.append("createWeb"); }
    void releaseWeb() override { calls.append("releaseWeb"); }
    void ChangeUpColor(int mode, bool force) override
    {
        calls.append(QStringLiteral("ChangeUpColor %1 %2").arg(mode).arg(force));
    }
    double orderQuantity() override { return quantity; }
    // The halves show sellPrice and buyPrice for the instrument of the code shownCode.
    double orderPrice(bool sell, const norva::common::InstrumentInfo& instrument) override
    {
        // NaN means that the chart has no price for this instrument, which a plain 0 could not
        // say. With shownCode "MHIM4", sellPrice 18001 and buyPrice 18003, a sell of MHIM4 gets
        // 18001, a buy 18003, and any request for HSIM4 NaN.
        return instrument.base().instr_code() == shownCode ? (sell ? sellPrice : buyPrice)
                                                           : std::numeric_limits<double>::quiet_NaN();
    }
    // Empty until a test sets it, so by default an instrument that has a code gets no price and a
    // one-click order cannot go through by accident.
    std::string shownCode;
    double sellPrice = 0;
    double buyPrice = 0;
    void retranslate() override { calls.append("retranslate"); }
    void updateSkin(int a, int b) override { calls.append(QStringLiteral("updateSkin %1 %2").arg(a).arg(b)); }

signals:
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
};

// Keeps a log like the chart's. Its signals are there for the test to emit, as the real outline
// would, to see whether the panel passes them on to the group.
class CStubOutline : public uicore::CBaseWidget, public norva::pylon::ui::ITradeDockOutline
{
    Q_OBJECT

public:
    explicit CStubOutline(QWidget* parent) : CBaseWidget(parent) {}
    QStringList calls;

    QWidget* widget() override { return this; }
    void addRecentlyViewed(InstrumentPtr instrument) override { calls.append("addRecentlyViewed " + codeOf(instrument)); }
    void settingDataChanged(int type, int value) override
    {
        calls.append(QStringLiteral("settingDataChanged %1 %2").arg(type).arg(value));
    }
    void timerTick(int id, int a, int b) override { calls.append(QStringLiteral("timerTick %1 %2 %3").arg(id).arg(a).arg(b)); }

signals:
    void sigShowTradingPage(int i);
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigGlobalEvent(int event);
    void sigTypeChange(int type);
};

// Its sigDataChange has two overloads, one with a price text and one with a record. Code that
// connects or emits it has to pick one by argument type; the factory test emits the text, which
// must arrive at the group as a price. Its timer tick takes the id alone, without the outline's
// two values.
class CStubReport : public uicore::CBaseWidget, public norva::pylon::ui::ITradeDockReport
{
    Q_OBJECT

public:
    explicit CStubReport(QWidget* parent) : CBaseWidget(parent) {}
    QStringList calls;

    QWidget* widget() override { return this; }
    void SetCode(InstrumentPtr instrument) override { calls.append("SetCode " + codeOf(instrument)); }
    void setSessionType(int type) override { calls.append(QStringLiteral("setSessionType %1").arg(type)); }
    void createWeb() override { calls.append("createWeb"); }
    void releaseWeb() override { calls.append("releaseWeb"); }
    void settingDataChanged(int type, int value) override
    {
        calls.append(QStringLiteral("settingDataChanged %1 %2").arg(type).arg(value));
    }
    void timerTick(int id) override { calls.append(QStringLiteral("timerTick %1").arg(id)); }

signals:
    void sigShowTradingPage(int i);
    void sigDataChange(QString text);
    void sigDataChange(norva::pylon::data::IMessagePtr dataPtr);
};

// Delivers statuses as a trade client does: emitted on a thread of its own, queued to the panel.
class CStatusSource : public QObject
{
    Q_OBJECT

public:
    // The receiver lives on the main thread, so Qt queues the call, and the slot runs only when
    // that thread's event loop turns: the caller has to wait before it checks anything. Joining
    // before the return keeps the captured references valid for the whole life of the thread.
    void emitFromThread(int status, const QString& text)
    {
        std::thread client([&] { emit sigLoginStatus(static_cast<EInitAccStatus>(status), text); });
        client.join();
    }

signals:
    void sigLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
};

// The panel group's side of the factory's "trade" list.
class CGroupSide : public QObject
{
    Q_OBJECT

public:
    // One log for the three slots, so the order across different signals can be checked as well as
    // their arguments.
    QStringList seen;

signals:
    void sigDispatchInstrumentDataChange(norva::pylon::data::IMessagePtr dataPtr);
    void sigSettingDataChanged(int type, int value);
    void sigDispachPriceDataChange(QString price);
    void sigShowTradingPage(int i);
    void sigTradeModifyClicked(QString type, void* row);
    void sigTradeCancelClicked(QString type, void* row);
    void sigOrderHisClicked(int type);
    // The connection table finds these methods by the text of their signature, so the spelling
    // here has to equal the table's letter for letter. A renamed signal would still compile and
    // fail only when the test runs.
    void sigHoldTradeModefyClicked(QString type, void* row);
    void sigHoldTradeCancelClicked(QString type, void* row);
    void sigHoldTradeAllCancelClicked(QString type, void* row);
    void sigSelfTradeClicked(int type);
    void sigKeyChange(int key);
    void sigTradeReleaseWeb();
    void sigTradeCreateWeb();
    void sigGlobalEvent(int event);

public slots:
    void slotTypeChange(int type) { seen.append(QStringLiteral("slotTypeChange %1").arg(type)); }
    void slotDataChange(norva::pylon::data::IMessagePtr dataPtr)
    {
        seen.append("slotDataChange " + codeOf(std::dynamic_pointer_cast<norva::common::InstrumentInfo>(dataPtr)));
    }
    void slotPriceDataChange(QString price) { seen.append("slotPriceDataChange " + price); }
};

InstrumentPtr makeInstrument(int exchange, const char* code, int category)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    // Exchange, category and product type come in as plain integers and are cast here, which lets
    // the test tables hold them as int.
    instrument->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    instrument->mutable_base()->set_instr_code(code);
    instrument->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    // The contract tables keep futures of the outright product types only.
    instrument->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(1));
    return instrument;
}

class TradeDockTest : public TradeLoginTest
{
protected:
    // Puts the recording stubs in place before a panel exists: the chart is made with the panel
    // and the outline with its body, both through this table. The member pointers follow the stub
    // made last. The stubs belong to their parent widget, so a pointer is good only while its host
    // lives.
    void SetUp() override
    {
        TradeLoginTest::SetUp();
        // The reference matters: this is the table the panel itself reads, and changes to a copy
        // would never reach it.
        auto& makers = norva::pylon::ui::tradeDockMakers();
        makers.chart = [this](QWidget* parent) { return m_pChart = new CStubChart(parent); };
        makers.outline = [this](QWidget* parent) { return m_pOutline = new CStubOutline(parent); };
        makers.report = [this](QWidget* parent) { return m_pReport = new CStubReport(parent); };
        // Reads the flag on every call instead of its value now, so a test can let the UI start
        // while its panel already exists.
        makers.uiRunning = [this] { return m_bUiRunning; };
        m_dataCenter->getContractData()->addInstruments(
            {makeInstrument(norva::common::HKFE, "MHIM4", norva::common::FUTURE),
             makeInstrument(norva::common::SEHK, "00700", norva::common::STOCKS),
             makeInstrument(norva::common::FX, "EURUSD", norva::common::FOREX)});
    }
    void TearDown() override
    {
        // The makers hold lambdas that captured this fixture and would outlive it in the shared
        // table, so they go first. The accounts marked for verification and the login origin are
        // shared in the same way and would decide which form the next test sees.
        norva::pylon::ui::tradeDockMakers() = {};
        norva::pylon::ui::verificationRequiredAccounts().clear();
        norva::pylon::ui::setTradeLoginOrigin(0);
        // existing() returns the popup if there is one and creates none, so a test that raised no
        // popup does not get one here.
        if (auto* popup = uicore::CGlobalMessageDialog::existing()) {
            popup->hide();
        }
        TradeLoginTest::TearDown();
    }

    // A shown panel in the host; built when asked.
    CPanelTrade* makePanel(CRecordingHost& host, bool build = true, ui::CTradeLoginServices with = {})
    {
        host.resize(1600, 1000);
        // Services without a data center count as not given and are replaced by the fixture's. A
        // test that wants the data but no trade clients passes the data center with two null
        // pointers.
        auto* panel = new CPanelTrade(0, &host, with.dataCenter ? with : services());
        panel->resize(1600, 1000);
        host.show();
        if (build) {
            // Has to be set before the activation below, because a panel activated while the UI is
            // not yet running builds no body.
            m_bUiRunning = true;
            panel->handleMsg(0, 0, 0, QString(), nullptr);
            // The layout shows the children it took on the next pass of the event loop.
            EXPECT_TRUE(waitFor([panel] { return panel->tradingWidget()->isVisible(); }));
        }
        return panel;
    }
    // Keys are the exchange name, an underscore and the code, as in "SEHK_00700". The three
    // instruments from SetUp are the ones known here; another key gives a null pointer.
    InstrumentPtr instrument(const char* key) { return m_dataCenter->getContractData()->findInstrumentByKey(key); }
    // Kinds are 1 for stock, 2 for futures and 3 for forex. The result is null when the kind's
    // panel is missing or of another class, so callers assert it before use.
    CTradePanelPlaceholder* placeholder(CPanelTrade* panel, int kind)
    {
        return dynamic_cast<CTradePanelPlaceholder*>(panel->tradingWidget()->panel(kind));
    }
    // Changes the flag in the account's record and sends no login status, so what the panel does
    // afterwards comes from the status the test delivers itself.
    void setLoggedIn(const char* number, bool on)
    {
        m_dataCenter->getAccount(number)->getAccountInfo()->set_is_login(on);
    }

    bool m_bUiRunning = false;
    CStubChart* m_pChart = nullptr;
    CStubOutline* m_pOutline = nullptr;
    CStubReport* m_pReport = nullptr;
};

TEST_F(TradeDockTest, TheBodyIsBuiltOnceOnTheFirstActivationAfterTheWindowsAreUpOrTheFirstInstrument)
{
    addAccounts(shellAccounts());
    enum Trigger
    {
        Activation,
        Refresh,
        Code
    };
    for (Trigger trigger : {Activation, Refresh, Code}) {
        m_bUiRunning = false;
        // The pointer still holds the outline of the previous round, whose host is gone. Without
        // the reset the check that nothing was built yet could not work.
        m_pOutline = nullptr;
        CRecordingHost host;
        CPanelTrade* panel = makePanel(host, false);
        ASSERT_NE(m_pChart, nullptr);
        // Wraps the three ways to build the body, so the same steps run for each of them, once for
        // the first build and again to show that a repeat builds nothing. An instrument builds the
        // body even while the UI is not running; the other two have to wait for it.
        const auto fire = [&] {
            if (trigger == Activation) {
                panel->handleMsg(0, 0, 0, QString(), nullptr);
            } else if (trigger == Refresh) {
                panel->refresh();
            } else {
                panel->SetCode(instrument("SEHK_00700"));
            }
        };
        fire();
        if (trigger != Code) {
            // Before the windows are up nothing is built.
            EXPECT_FALSE(panel->isBodyBuilt()) << trigger;
            EXPECT_EQ(m_pOutline, nullptr) << trigger;
            m_bUiRunning = true;
            fire();
        }
        ASSERT_TRUE(panel->isBodyBuilt()) << trigger;
        // Remembered to compare with the pointers after the second trigger and another instrument.
        // The makers would have overwritten m_pOutline had the body been built again.
        CStubOutline* outline = m_pOutline;
        norva::pylon::ui::CTradingWidget* trading = panel->tradingWidget();
        ASSERT_NE(trading, nullptr);
        fire();
        panel->SetCode(instrument("HKFE_MHIM4"));
        EXPECT_EQ(m_pOutline, outline) << trigger;
        EXPECT_EQ(panel->tradingWidget(), trading) << trigger;
        EXPECT_EQ(panel->findChildren<norva::pylon::ui::CTradingWidget*>().size(), 1) << trigger;
        EXPECT_EQ(trading->objectName(), "tradingWidget");
        EXPECT_EQ(trading->minimumHeight(), uicore::CUIResMgr::getInstance()->size("siz_oder_param_fix_height"));
        // The upper limit is 450 but never less than the skin's minimum, since a maximum below the
        // minimum would contradict it. A minimum of 400 gives 450, one of 500 gives 500.
        EXPECT_EQ(trading->maximumHeight(), std::max(450, trading->minimumHeight()));
        EXPECT_EQ(m_pOutline->width(), 252);
        EXPECT_EQ(m_pReport->width(), 340);
        // Left to right: outline, chart over the trading widget, instrument page.
        ASSERT_TRUE(waitFor([&] { return m_pReport->geometry().left() > 0; }));
        EXPECT_LT(m_pOutline->geometry().right(), m_pChart->geometry().left());
        EXPECT_LT(m_pChart->geometry().right(), m_pReport->geometry().left());
        EXPECT_LT(m_pChart->geometry().bottom(), trading->geometry().top());
        // Chart, separator and trading widget fill the column without a band between them.
        EXPECT_EQ(panel->splitStrip()->geometry().top(), m_pChart->geometry().bottom() + 1) << trigger;
        EXPECT_EQ(trading->geometry().top(), panel->splitStrip()->geometry().bottom() + 1) << trigger;
        EXPECT_EQ(trading->geometry().bottom(), panel->height() - 1) << trigger;
        // Both the members and their order are compared: the login form comes first, then the code
        // form. Building the body creates them but leaves the mask down, as the visibility check
        // below shows.
        EXPECT_EQ(panel->maskWidgets(), (QList<QWidget*>{panel->loginForm(), panel->verificationForm()}));
        EXPECT_EQ(panel->loginForm()->id(), 2210);
        EXPECT_FALSE(panel->maskLayer()->isVisible());
        // Every child got the instrument, the outline as recently viewed.
        EXPECT_TRUE(m_pChart->calls.contains("SetCode MHIM4")) << trigger;
        EXPECT_TRUE(m_pOutline->calls.contains("addRecentlyViewed MHIM4")) << trigger;
        EXPECT_TRUE(m_pReport->calls.contains("SetCode MHIM4")) << trigger;
    }
}

// A page of the body that sets itself up on its first activation once the UI runs.
class CDeferredPage : public CCommonPage
{
public:
    using CCommonPage::CCommonPage;
    // Counts the calls instead of building anything, which makes both a set-up that comes too
    // early and a repeated one visible.
    int setUps = 0;

protected:
    void setupUi() override { ++setUps; }
};

// Shown at the start: the first instrument built the body while the windows were still being set
// up, so its pages' first activation came too early. The start of the UI activates them, once; a
// panel not shown (another view's) builds nothing.
// In the main window at its minimum size (1480 x 728 leaves the panel 1420 x 636) the chart keeps
// room for its K-line and quick order box above the trading widget, whose tickets keep to the
// trading widget's height; at full screen the chart has more.
TEST_F(TradeDockTest, AShortPanelLeavesTheChartItsRoomAboveTheTradingWidget)
{
    addAccounts(shellAccounts());
    // Panel size and the least height the chart must get. With the trading widget at 450 and the
    // strip at 10, a height of 636 leaves the chart 176 and one of 988 leaves it 528, both above
    // the bounds of 150 and 450.
    const std::pair<QSize, int> cases[] = {{{1420, 636}, 150}, {{1860, 988}, 450}};
    for (const auto& [size, least] : cases) {
        CRecordingHost host;
        CPanelTrade* panel = makePanel(host);
        // The body already stands at 1600 x 1000, so this asks the layout to give way after the
        // build, as it must when the main window is made smaller.
        host.resize(size);
        panel->resize(size);
        norva::pylon::ui::CTradingWidget* trading = panel->tradingWidget();
        ASSERT_TRUE(waitFor([&] { return m_pChart->height() >= least; })) << size.height() << ": " << m_pChart->height();
        EXPECT_LE(trading->minimumHeight(), 450);
        EXPECT_LT(m_pChart->geometry().bottom(), trading->geometry().top());
        EXPECT_LE(trading->geometry().bottom(), panel->height() - 1) << size.height();
    }
}

TEST_F(TradeDockTest, TheStartOfTheUiActivatesAShownPanelsBodyAndPages)
{
    addAccounts(shellAccounts());
    // Gives the pages the same flag the panel reads. The predicate is static and its lambda
    // captures this test, so it is taken back at the end.
    CCommonPage::setUiReady([this] { return m_bUiRunning; });
    for (const bool shown : {true, false}) {
        m_bUiRunning = false;
        CRecordingHost host;
        CPanelTrade* panel = makePanel(host, false);
        if (!shown) {
            host.hide();
            // The UI flag is still false in this round, and the host is hidden: the start must
            // leave the panel without a body. The rest of the loop needs a body and is skipped.
            panel->onUiStarted();
            EXPECT_FALSE(panel->isBodyBuilt()) << "a hidden panel waits for its view";
            continue;
        }
        panel->SetCode(instrument("SEHK_00700"));
        ASSERT_TRUE(panel->isBodyBuilt());
        ASSERT_TRUE(waitFor([panel] { return panel->tradingWidget()->isVisible(); }));
        auto* page = new CDeferredPage(panel->tradingWidget());
        // Its table tells the page of an activation.
        new uicore::CBaseWidget(page);
        page->show();
        // The layout's activation, while the windows are still being set up.
        panel->setActive(true, false);
        EXPECT_EQ(page->setUps, 0) << "before the UI runs";
        m_bUiRunning = true;
        panel->onUiStarted();
        EXPECT_EQ(page->setUps, 1);
        panel->onUiStarted();
        EXPECT_EQ(page->setUps, 1) << "set up once";
    }
    CCommonPage::setUiReady(nullptr);
}

TEST_F(TradeDockTest, TheFirstActivationTakesTheFirstKnownWatchListEntryElseAnnouncesTheFirstRecentlyViewed)
{
    QTemporaryDir folder;
    auto* settings = norva::pylon::cfg::CConfigureMgr::getInstance()->getSettingsItem();
    // Points the shared settings at a file in the temporary folder, so the entries written here do
    // not end up in the settings of whoever runs the test.
    settings->initSettings(folder.filePath("setting.ini").toStdString());
    settings->setRecentlyView({"HKFE_MHIM4", "SEHK_00700"});
    {
        CRecordingHost host;
        CPanelTrade* panel = makePanel(host, false);
        // Made after the panel and before the refresh, so it counts what the first activation
        // announces. The watch list is empty at this point, which is why the first recently viewed
        // key, HKFE_MHIM4, is the one expected.
        QSignalSpy announced(panel, &CPanelTrade::sigDataChange);
        m_bUiRunning = true;
        panel->refresh();
        ASSERT_EQ(announced.size(), 1);
        EXPECT_EQ(codeOf(std::dynamic_pointer_cast<norva::common::InstrumentInfo>(
                      announced.at(0).at(0).value<IMessagePtr>())),
                  "MHIM4");
        // Only the first activation picks one.
        panel->refresh();
        EXPECT_EQ(announced.size(), 1);
    }
    // Builds a watch list entry, which holds just an exchange and a code. Whether such an
    // instrument exists is decided by the contract data.
    const auto code = [](int exchange, const char* number) {
        auto record = std::make_shared<norva::pylon::datacenter::CCustomCode>();
        record->set_exchange(exchange);
        record->set_instr_code(number);
        return record;
    };
    const int type = norva::pylon::datacenter::recordTypeId<norva::pylon::datacenter::CCustomCode>();
    // The first entry has a code the contract data does not know, so the panel has to pass over it
    // and take 00700. A panel that simply took the first entry would end up without an instrument.
    m_user->setData(type, "15_99999", code(norva::common::SEHK, "99999"));
    m_user->setData(type, "15_00700", code(norva::common::SEHK, "00700"));
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host, false);
    QSignalSpy announced(panel, &CPanelTrade::sigDataChange);
    m_bUiRunning = true;
    panel->refresh();
    EXPECT_EQ(codeOf(panel->currentInstrument()), "00700");
    EXPECT_TRUE(m_pChart->calls.contains("SetCode 00700"));
    EXPECT_TRUE(m_pReport->calls.contains("SetCode 00700"));
    // An entry of the watch list is set on the panel and its children directly, without the
    // signal. The recently viewed instrument of the first half goes out through the signal.
    EXPECT_EQ(announced.size(), 0);
    // The settings object is shared by the whole process, so the keys are removed before another
    // test activates a panel.
    settings->setRecentlyView({});
}

TEST_F(TradeDockTest, AnInstrumentRecordReachesTheChildrenOnceAndOtherRecordsChangeNothing)
{
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host);
    const auto hsi = instrument("HKFE_MHIM4");
    // Sends the same record twice, then a record of another type and then a null pointer. One
    // SetCode may remain in the chart's log, and the current instrument must still be the first
    // record.
    panel->slotInstrumentDataChange(hsi);
    panel->slotInstrumentDataChange(hsi);
    panel->slotInstrumentDataChange(std::make_shared<norva::trade_gateway::UsrLoginRsp>());
    panel->slotInstrumentDataChange(IMessagePtr());
    EXPECT_EQ(m_pChart->calls.filter("SetCode").size(), 1);
    EXPECT_EQ(panel->currentInstrument(), hsi);
}

// One row of the status table: the current account and its login, the status and text, the
// origin, the form up before; then the mask, forms, rows, boxes and popups after.
struct StatusCase
{
    const char* name;
    const char* account;  // current account
    bool loggedIn;
    int status;
    const char* description;
    // 1 when the login was started from the trade panel, 2 when from the account overview. The
    // same status text can open a box for the one and merely set the form's tip for the other.
    int origin;
    const char* formBefore;  // "login", "verify" or "" (mask hidden)
    bool maskAfter;
    const char* formAfter;   // the visible mask form after, or ""
    const char* tip;         // the login form's tip after, or null for unchecked
    // Empty is a check too: the placeholder must then have received no showRowsForOrderType call.
    // box and popup work the same way, empty meaning that none may come up.
    const char* panelCall;   // a call the account's placeholder received, or ""
    const char* box;         // the text of a box that came up, or ""
    const char* popup;       // the popup's text, or ""
    // Unlike the three fields above, empty here means unchecked; the bar's selection and the shown
    // panel are compared only for rows that name an account.
    const char* selected;    // the bar's selected account after, or ""
    bool linkForgot;         // the reset link reads "忘记密码?"
};

TEST_F(TradeDockTest, LoginStatusesTurnIntoMaskFormsTicketRowsBoxesAndPopups)
{
    addAccounts(shellAccounts());
    // Login replies that ask for no password change.
    m_dataCenter->getAccount("F1001")->setData(
        norva::pylon::datacenter::recordTypeId<norva::trade_gateway::UsrLoginRsp>(), "F1001",
        std::make_shared<norva::trade_gateway::UsrLoginRsp>());
    m_dataCenter->getAccount("12345678")->setData(
        norva::pylon::datacenter::recordTypeId<norva::ayers_gateway::ClientAuthRsp>(), "12345678",
        std::make_shared<norva::ayers_gateway::ClientAuthRsp>());
    // Some rows show how a text is taken apart. "Error.InactiveUserLogin#账户未激活" puts the part
    // after the # into the tip and turns the link to a reset. "a:强制修改密码:b" opens a box with the
    // middle part for origin 1, but for origin 2 stays whole in the tip. Rows for order type 272
    // follow a login, 271 the end of a session.
    const StatusCase cases[] = {
        {"21 futures logged in", "F1001", true, 21, "登录成功...", 1, "login", false, "", "", "showRowsForOrderType 272",
         "", "", "F1001", true},
        {"21 futures not logged in", "F1001", false, 21, "", 1, "", false, "", "", "", "", "", "F1001", true},
        {"21 stock logged in", "12345678", true, 21, "", 1, "login", false, "", "", "showRowsForOrderType 272", "", "",
         "12345678", true},
        {"17 inactive, form shown", "12345678", false, 17, "Error.InactiveUserLogin#账户未激活", 1, "login", true, "login",
         "账户未激活", "", "", "", "", false},
        {"17 inactive, form hidden", "12345678", false, 17, "Error.InactiveUserLogin#账户未激活", 1, "", false, "",
         nullptr, "", "", "", "", true},
        {"17 forced change, stock", "12345678", false, 17, "a:强制修改密码:b", 1, "login", false, "", nullptr, "",
         "强制修改密码", "", "", true},
        {"17 forced change from the overview", "12345678", false, 17, "a:强制修改密码:b", 2, "login", true, "login",
         "a:强制修改密码:b", "", "", "", "", true},
        {"17 plain", "12345678", false, 17, "登录失败,原因:密码错误", 1, "login", true, "login",
         "登录失败,原因:密码错误", "", "", "", "", true},
        {"7 logging in", "12345678", false, 7, "正在尝试登录...", 1, "login", true, "login", "正在尝试登录...", "", "", "",
         "", true},
        {"7 with markup", "12345678", false, 7, "<b>网关</b>", 1, "login", true, "login", "<b>网关</b>", "", "", "", "",
         true},
        {"9 futures, first time", "F1001", false, 9, "need a second factor", 1, "", true, "verify", nullptr, "", "", "",
         "", true},
        {"9 stock", "12345678", false, 9, "二次验证", 1, "login", true, "login", "二次验证", "", "", "", "", true},
        {"2 futures taken offline", "F1001", false, 2, "您的期货交易账号在其他设备登录", 1, "", false, "", nullptr,
         "showRowsForOrderType 271", "您的期货交易账号在其他设备登录", "", "", true},
        {"14 futures logged out", "F1001", false, 14, "登出成功", 1, "", false, "", nullptr, "showRowsForOrderType 271", "",
         "", "", true},
        {"0 gateway error", "12345678", false, 0, "网关错误", 1, "login", true, "login", nullptr, "", "", "网关错误", "",
         true},
        {"18 logout failed", "12345678", true, 18, "登出失败,原因:超时", 1, "", false, "", nullptr, "", "",
         "登出失败,原因:超时", "", true},
        {"26 query failed", "12345678", false, 26, "查询失败,原因:超时", 1, "", false, "", nullptr, "", "",
         "查询失败,原因:超时", "", true},
        {"12 cleared", "12345678", false, 12, "", 1, "login", true, "login", "正在建立链接...", "", "", "", "", true},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The futures row with status 9 leaves F1001 marked for verification, and from then on its
        // mask would open with the code form. Cleared here, the rows do not depend on their order.
        norva::pylon::ui::verificationRequiredAccounts().clear();
        setLoggedIn("F1001", false);
        setLoggedIn("12345678", false);
        m_dataCenter->setCurrentAccount(std::string(c.account));
        CRecordingHost host;
        CPanelTrade* panel = makePanel(host, true, {m_dataCenter, nullptr, nullptr});
        CStatusSource source;
        QObject::connect(&source, &CStatusSource::sigLoginStatus, panel, &CPanelTrade::slotLoginStatus);
        const int kind = std::string(c.account) == "F1001" ? 2 : 1;
        if (std::string(c.formBefore) == "login") {
            panel->showLoginMask();
            ASSERT_TRUE(panel->isMaskShowing(panel->loginForm()));
            // A known text to start from: rows whose status must replace the tip show the change,
            // and the row for status 12 shows that the tip is left with this text.
            panel->loginForm()->setTipText("正在建立链接...");
        }
        if (c.status == 17) {
            // Starts the rows of status 17 on the reset link. Where the forgotten-password link is
            // expected afterwards, the status itself must have turned it back.
            panel->loginForm()->setPasswordLinkMode(false);
        }
        // Set after the panel and its form are up, so they start with the account logged out and
        // the status is the first to meet the new flag.
        setLoggedIn(c.account, c.loggedIn);
        norva::pylon::ui::setTradeLoginOrigin(c.origin);
        CTradePanelPlaceholder* ticket = placeholder(panel, kind);
        ASSERT_NE(ticket, nullptr);
        // Drops the calls from the panel's construction, so what is found below was caused by the
        // status.
        ticket->clearCalls();
        if (auto* popup = uicore::CGlobalMessageDialog::existing()) {
            popup->hide();
        }
        CBoxAnswer box;
        // Answers with the cancelling button, so a box that offers a password change does not lead
        // on to a further dialog that nobody would close.
        box.arm(&host, QStringLiteral("取消"));
        source.emitFromThread(c.status, QString::fromUtf8(c.description));
        // Without an expected box there is nothing to wait for, so 300 ms are given for the queued
        // status to arrive and for an unwanted box to appear. With one, the wait below ends as
        // soon as the box is seen.
        QTest::qWait(std::string(c.box).empty() ? 300 : 0);
        if (!std::string(c.box).empty()) {
            ASSERT_TRUE(waitFor([&] { return box.seen; }));
            EXPECT_EQ(box.text, QString::fromUtf8(c.box));
        } else {
            EXPECT_FALSE(box.seen) << box.text.toStdString();
        }
        EXPECT_EQ(panel->maskLayer()->isVisibleTo(panel), c.maskAfter);
        EXPECT_EQ(panel->isMaskShowing(panel->loginForm()), std::string(c.formAfter) == "login");
        EXPECT_EQ(panel->isMaskShowing(panel->verificationForm()), std::string(c.formAfter) == "verify");
        if (c.tip != nullptr) {
            EXPECT_EQ(panel->loginForm()->tipLabel()->text(), QString::fromUtf8(c.tip));
        }
        if (std::string(c.panelCall).empty()) {
            EXPECT_TRUE(ticket->calls().filter("showRowsForOrderType").isEmpty()) << ticket->calls().join(",").toStdString();
        } else {
            EXPECT_TRUE(ticket->calls().contains(c.panelCall)) << ticket->calls().join(",").toStdString();
        }
        auto* popup = uicore::CGlobalMessageDialog::existing();
        // The popup object can exist from an earlier row, so its existence says nothing; whether
        // it is visible decides.
        const bool popupShown = popup != nullptr && popup->isVisible();
        EXPECT_EQ(popupShown, !std::string(c.popup).empty());
        if (popupShown) {
            EXPECT_EQ(popup->contentText()->text(), QString::fromUtf8(c.popup));
            EXPECT_EQ(popup->titleText()->text(), "系统警告");
        }
        if (!std::string(c.selected).empty()) {
            // A login must also bring the account forward: the bar names it, and the panel shown
            // is the one of its kind.
            EXPECT_TRUE(panel->tradingWidget()->accountBar()->selector()->currentText().contains(c.selected));
            EXPECT_EQ(panel->tradingWidget()->shownPanel(), panel->tradingWidget()->panel(kind));
        }
        EXPECT_EQ(panel->loginForm()->passwordLinkMode(), c.linkForgot);
        EXPECT_EQ(panel->loginForm()->resetLink()->text(), c.linkForgot ? "忘记密码?" : "重置密码?");
        // Gateway texts are never markup.
        EXPECT_EQ(panel->loginForm()->tipLabel()->textFormat(), Qt::PlainText);
    }
}

TEST_F(TradeDockTest, AFuturesLoginWhoseReplyAsksForANewPasswordOpensTheFuturesPasswordDialog)
{
    addAccounts(shellAccounts());
    auto reply = std::make_shared<norva::trade_gateway::UsrLoginRsp>();
    // This flag in the stored login reply is what asks for the new password. The status is a plain
    // successful login, so the panel has to look into the reply to know.
    reply->set_is_need_mod_pwd(true);
    m_dataCenter->getAccount("F1001")->setData(
        norva::pylon::datacenter::recordTypeId<norva::trade_gateway::UsrLoginRsp>(), "F1001", reply);
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host, true, {m_dataCenter, nullptr, nullptr});
    setLoggedIn("F1001", true);
    int opened = 0;
    // Registered before the status is delivered, because the modal dialog keeps slotLoginStatus
    // from returning until it is closed. The callback reads the account type and rejects the
    // dialog, after which the checks can follow directly.
    whenReady(&host, [] { return modal<norva::pylon::ui::CChangeTradePwdDialog>() != nullptr; }, [&] {
        opened = modal<norva::pylon::ui::CChangeTradePwdDialog>()->accountType();
        modal<norva::pylon::ui::CChangeTradePwdDialog>()->reject();
    });
    panel->slotLoginStatus(static_cast<EInitAccStatus>(21), QStringLiteral("登录成功..."));
    EXPECT_EQ(opened, 1002);
    // The login itself succeeded, so the ticket changes to its logged-in rows although the
    // password dialog was dismissed.
    EXPECT_TRUE(placeholder(panel, 2)->calls().contains("showRowsForOrderType 272"));
}

TEST_F(TradeDockTest, AnExpiredPasswordFromTheTradePanelOffersTheResetOfTheFormsAccount)
{
    addAccounts(shellAccounts());
    m_dataCenter->setCurrentAccount(std::string("12345678"));
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host, true, {m_dataCenter, nullptr, nullptr});
    panel->showLoginMask();
    ASSERT_TRUE(panel->isMaskShowing(panel->loginForm()));
    CBoxAnswer box;
    // Two modal windows come one after the other here. The box is answered with the button for the
    // change, which opens the reset dialog, and that one is handled by the callback below. Both
    // have to be prepared before the status, since the call returns only after the second is
    // closed.
    box.arm(&host, QStringLiteral("修改"));
    QString resetAccount;
    whenReady(&host, [] { return modal<norva::pylon::ui::CForgetPswStocks>() != nullptr; }, [&] {
        resetAccount = modal<norva::pylon::ui::CForgetPswStocks>()->account();
        // The result 102 tells the panel that a reset was asked for; the countdown checked at the
        // end starts because of it.
        modal<norva::pylon::ui::CForgetPswStocks>()->done(102);
    });
    panel->slotLoginStatus(static_cast<EInitAccStatus>(17), QStringLiteral("登录失败,原因:密码已过期"));
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, "登录失败,原因:密码已过期");
    EXPECT_EQ(box.captions, (QStringList{"修改", "取消"}));
    EXPECT_EQ(resetAccount, "12345678");
    // The reset was asked for: the form's link counts down.
    EXPECT_TRUE(panel->loginForm()->countdownTimer()->isActive());
    EXPECT_EQ(panel->loginForm()->tipLabel()->text(), "登录失败,原因:密码已过期");
}

TEST_F(TradeDockTest, ASecondVerificationRequestForAFuturesAccountShowsTheCodeFormAndALogoutForgetsIt)
{
    addAccounts(shellAccounts());
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host, true, {m_dataCenter, nullptr, nullptr});
    // Status 9 does two things for a futures account: it shows the code form and remembers the
    // number, so that the next unlock asks for a code again. In the status table the same status
    // for a stock account merely sets the login form's tip.
    panel->slotLoginStatus(static_cast<EInitAccStatus>(9), QStringLiteral("need a second factor"));
    EXPECT_TRUE(panel->isMaskShowing(panel->verificationForm()));
    EXPECT_EQ(norva::pylon::ui::verificationRequiredAccounts().count("F1001"), 1u);
    EXPECT_EQ(norva::pylon::ui::tradeLoginOrigin(), 1);
    // A failed code: the form says so.
    panel->slotLoginStatus(static_cast<EInitAccStatus>(17), QStringLiteral("登录失败,原因:code"));
    EXPECT_EQ(panel->verificationForm()->messageText()->text(), "二次验证失败");
    // Its close hides the mask; the next unlock shows the code form again until a logout.
    panel->handleMsg(5000001, 2214, 0, QString(), nullptr);
    EXPECT_FALSE(panel->maskLayer()->isVisibleTo(panel));
    panel->showLoginMask();
    EXPECT_TRUE(panel->isMaskShowing(panel->verificationForm()));
    // A logout ends the session the code belonged to, so the number is forgotten and the next
    // unlock starts over with the login form.
    panel->slotLoginStatus(static_cast<EInitAccStatus>(14), QStringLiteral("登出成功"));
    EXPECT_EQ(norva::pylon::ui::verificationRequiredAccounts().count("F1001"), 0u);
    panel->showLoginMask();
    EXPECT_TRUE(panel->isMaskShowing(panel->loginForm()));
    EXPECT_TRUE(panel->loginForm()->accountLine()->text().endsWith("F1001"));
}

TEST_F(TradeDockTest, AForcedPasswordChangeOfAForexAccountOpensTheTradePasswordDialog)
{
    addAccounts(shellAccounts());
    m_dataCenter->setCurrentAccount(std::string("M3001"));
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host, true, {m_dataCenter, nullptr, nullptr});
    // Brings the forex account into the bar as well as into the data center. The assertion after
    // it makes sure that bar and current account agree before the status arrives.
    panel->tradingWidget()->accountBar()->selectAccountFor(3, 39);
    ASSERT_EQ(panel->tradingWidget()->accountBar()->getAccountTexts().value(1), "M3001");
    // Has to be the trade panel's origin: with 2 the same text would go into the form's tip and no
    // dialog would open.
    norva::pylon::ui::setTradeLoginOrigin(1);
    int opened = 0;
    whenReady(&host, [] { return modal<norva::pylon::ui::CChangeTradePwdDialog>() != nullptr; }, [&] {
        opened = modal<norva::pylon::ui::CChangeTradePwdDialog>()->accountType();
        modal<norva::pylon::ui::CChangeTradePwdDialog>()->reject();
    });
    panel->slotLoginStatus(static_cast<EInitAccStatus>(17), QStringLiteral("a:强制修改密码:b"));
    // 1006 is the forex account type. The futures dialog opens with 1002, so the value shows that
    // the dialog was opened for the right kind of account.
    EXPECT_EQ(opened, 1006);
}

TEST_F(TradeDockTest, UnlockChecksTheTradeChannelOfTheCurrentAccount)
{
    addAccounts(shellAccounts());
    startClients();
    // Stops both peers first, so neither link is up when the panel is asked to unlock. Later one
    // of them comes back while the other stays down.
    ASSERT_TRUE(m_trade->tell(json::array({"stop"})));
    ASSERT_TRUE(m_omsPeer->tell(json::array({"stop"})));
    CRecordingHost host;
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CPanelTrade* panel = makePanel(host);
    ASSERT_FALSE(m_zhongTai->IsConnected());
    // socket.io down.
    CBoxAnswer box;
    box.arm(&host);
    // True means that the request was dealt with here, by refusing it with a box. The forex case
    // further down returns false because the login mask opens instead.
    EXPECT_TRUE(panel->handleMsg(5, 271, 0, QString(), nullptr));
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, "交易通道未连接，请在连接成功后重试！");
    EXPECT_FALSE(panel->maskLayer()->isVisibleTo(panel));
    // An OMS account with the OMS link down and socket.io up: the same.
    ASSERT_TRUE(m_trade->tell(json::array({"restart"})));
    // Brings up the socket.io link alone. The assertion that OMS is still down matters: with both
    // links up the box below would have no cause.
    m_zhongTai->DoConnect([](IMessagePtr, IMessagePtr, const bool&) {});
    ASSERT_TRUE(waitFor([&] { return m_zhongTai->IsConnected(); }));
    ASSERT_FALSE(m_oms->IsConnected());
    CBoxAnswer again;
    again.arm(&host);
    EXPECT_TRUE(panel->handleMsg(5, 271, 0, QString(), nullptr));
    ASSERT_TRUE(again.seen);
    EXPECT_EQ(again.text, "交易通道未连接，请在连接成功后重试！");
    // A forex account with the OMS link down: the login mask, from the trade panel.
    norva::pylon::ui::setTradeLoginOrigin(2);
    m_dataCenter->setCurrentAccount(std::string("M3001"));
    panel->tradingWidget()->accountBar()->selectAccountFor(3, 39);
    // Armed without a box being expected: after 300 ms it shows that a forex account is not held
    // up by the missing OMS link.
    CBoxAnswer none;
    none.arm(&host);
    EXPECT_FALSE(panel->handleMsg(5, 271, 0, QString(), nullptr));
    QTest::qWait(300);
    EXPECT_FALSE(none.seen);
    EXPECT_TRUE(panel->isMaskShowing(panel->loginForm()));
    EXPECT_TRUE(panel->loginForm()->accountLine()->text().endsWith("M3001"));
    EXPECT_EQ(norva::pylon::ui::tradeLoginOrigin(), 1);
    // The form's close hides it and clears its tip.
    panel->loginForm()->setTipText("x");
    panel->handleMsg(5000001, 2210, 0, QString(), nullptr);
    EXPECT_FALSE(panel->maskLayer()->isVisibleTo(panel));
    EXPECT_TRUE(panel->loginForm()->tipLabel()->text().isEmpty());
    // The forms' notices stop here: the window above would take a sent login for its own
    // forex form's; another form's climb on.
    host.clear();
    panel->loginForm()->deliverMsg(5000000, 2210, 0, QString(), nullptr);
    panel->verificationForm()->deliverMsg(5000001, 2214, 0, QString(), nullptr);
    EXPECT_TRUE(host.messages().empty());
    // An id that belongs to neither of the panel's forms is not consumed, and the false lets it go
    // on to the parent.
    EXPECT_FALSE(panel->handleMsg(5000000, 999, 0, QString(), nullptr));
}

TEST_F(TradeDockTest, OneClickOrdersGoToTheLoggedInPanelOfTheInstrumentsMarket)
{
    addAccounts({{"12345678", "STOCK", "SECURITIES_CASH", "OPEN"}, {"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host, true, {m_dataCenter, nullptr, nullptr});
    // No forex account: refused, nothing shown.
    panel->slotInstrumentDataChange(instrument("FX_EURUSD"));
    // False here, as there is no account the order could go to. A futures account that is merely
    // logged out gives true below, because the panel answers that press with the login mask.
    EXPECT_FALSE(panel->handleMsg(5, 10111, 0, QString(), nullptr));
    EXPECT_FALSE(panel->maskLayer()->isVisibleTo(panel));
    // A futures account not logged in: the trading widget and the login mask.
    panel->slotInstrumentDataChange(instrument("HKFE_MHIM4"));
    // Hidden first, so that the press has to bring the trading widget back before it puts the
    // login mask up.
    panel->tradingWidget()->hide();
    EXPECT_TRUE(panel->handleMsg(5, 10111, 0, QString(), nullptr));
    EXPECT_TRUE(panel->tradingWidget()->isVisibleTo(panel));
    EXPECT_TRUE(panel->isMaskShowing(panel->loginForm()));
    // Takes the mask down again; the last check of the test relies on it to show that no later
    // press raised it.
    panel->hideHelpOverlay();
    // Logged in: the futures panel shows its fast order form with the chart's quantity and the
    // price of the half pressed, for the ticket's instrument; a pad on another (right after a
    // change of either) or on the instrument before its first quote opens none and says why, and
    // the press is still taken.
    setLoggedIn("F1001", true);
    CTradePanelPlaceholder* futures = placeholder(panel, 2);
    ASSERT_NE(futures, nullptr);
    futures->clearCalls();
    // The ticket and the chart are set to the same instrument. The fast order form opens only
    // while both agree, so an order never carries the price of one contract and the code of
    // another.
    futures->setInstrument(instrument("HKFE_MHIM4"));
    // Differs from the stub's default of 3, so the 7 in the expected calls must have been read
    // from the chart when the button was pressed.
    m_pChart->quantity = 7;
    m_pChart->shownCode = "MHIM4";
    m_pChart->sellPrice = 18001;
    m_pChart->buyPrice = 18003;
    EXPECT_TRUE(panel->handleMsg(5, 10111, 0, QString(), nullptr));
    EXPECT_TRUE(panel->handleMsg(5, 10112, 0, QString(), nullptr));
    const struct
    {
        const char* name;
        const char* shownCode;
        double buyPrice;
    } unpriced[] = {{"a pad on another instrument", "HSIM4", 18003},
                    {"a pad before the instrument's first quote", "MHIM4", std::numeric_limits<double>::quiet_NaN()}};
    for (const auto& c : unpriced) {
        SCOPED_TRACE(c.name);
        m_pChart->shownCode = c.shownCode;
        m_pChart->buyPrice = c.buyPrice;
        CBoxAnswer box;
        box.arm(&host);
        EXPECT_TRUE(panel->handleMsg(5, 10112, 0, QString(), nullptr));
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(box.text, QStringLiteral("最新行情未到，请稍后下单"));
    }
    // The arguments are quantity, a sell flag and price: 10111 sells at 18001 and 10112 buys at
    // 18003. The list is compared as a whole, so the two presses without a price must have added
    // nothing.
    EXPECT_EQ(futures->calls().filter("showFastOrderForm"),
              (QStringList{"showFastOrderForm 7 1 18001", "showFastOrderForm 7 0 18003"}));
    EXPECT_FALSE(panel->maskLayer()->isVisibleTo(panel));
}

TEST_F(TradeDockTest, ATypedCodeOfTwoPartsIsLookedUpAndAnnouncedAndAnyOtherIsConsumed)
{
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host);
    QSignalSpy announced(panel, &CPanelTrade::sigDataChange);
    const struct
    {
        const char* text;
        int emitted;
        // The text must split at the bar into two parts. "HKFE|NOPE" and "|" do, fail the lookup
        // and are announced as a null record, written "-". "a|b|c" and the empty text do not, and
        // nothing is announced. handleMsg returns true for every row.
        const char* code;
    } cases[] = {{"HKFE|MHIM4", 1, "MHIM4"}, {"HKFE|NOPE", 1, "-"}, {"a|b|c", 0, ""}, {"", 0, ""}, {"|", 1, "-"}};
    for (const auto& c : cases) {
        announced.clear();
        EXPECT_TRUE(panel->handleMsg(5000003, 0, 0, QString::fromUtf8(c.text), nullptr)) << c.text;
        // Asserted rather than expected, because the next lines read the first announcement and
        // must not run when there is none.
        ASSERT_EQ(announced.size(), c.emitted) << c.text;
        if (c.emitted != 0) {
            EXPECT_EQ(codeOf(std::dynamic_pointer_cast<norva::common::InstrumentInfo>(
                          announced.at(0).at(0).value<IMessagePtr>())),
                      c.code)
                << c.text;
        }
    }
}

TEST_F(TradeDockTest, AVerificationCodeGoesToTheOmsGatewayForAnOmsAccountElseToSocketIo)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true}});
    startClients();
    m_zhongTai->DoConnect([](IMessagePtr, IMessagePtr, const bool&) {});
    ASSERT_TRUE(waitFor([&] { return m_zhongTai->IsConnected(); }));
    ASSERT_TRUE(norva::pylon::ui::startTradeLogin(services(), "F1001", kPassword));
    // The login has to be complete before the codes are sent, so that both gateways are up and the
    // account is on the OMS one.
    ASSERT_TRUE(waitFor([&] { return m_dataCenter->getAccount("F1001")->getAccountInfo()->is_login(); }));
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host);
    // An empty code must not be sent. The count of one request after the real code shows that this
    // call produced none.
    panel->handleMsg(5000033, 2214, 0, QString(), nullptr);
    panel->handleMsg(5000033, 2214, 0, QStringLiteral("246810"), nullptr);
    const json oms = m_omsPeer->waitCarrier("cmd", "SET_VERTIFICATE_CODE_REQ");
    ASSERT_TRUE(oms.is_object());
    EXPECT_EQ(oms["inner"].value("vertificateCode", ""), "246810");
    EXPECT_EQ(m_omsPeer->carriers("cmd", "SET_VERTIFICATE_CODE_REQ").size(), 1u);
    // The code must go to one gateway and not to both, so the other peer's log is checked for
    // having stayed empty.
    EXPECT_TRUE(m_trade->carriers("cmd /futures", "SET_VERTIFICATE_CODE_REQ").empty());
    // A futures account without the flag: socket.io.
    m_dataCenter->getAccount("F1001")->getAccountInfo()->mutable_future()->set_is_connect_gts(false);
    panel->handleMsg(5000033, 2214, 0, QStringLiteral("135790"), nullptr);
    const json sio = m_trade->waitCarrier("cmd /futures", "SET_VERTIFICATE_CODE_REQ");
    ASSERT_TRUE(sio.is_object());
    EXPECT_EQ(sio["inner"].value("vertificateCode", ""), "135790");
    // Still one request at the OMS peer, the first code; the second went to socket.io alone.
    EXPECT_EQ(m_omsPeer->carriers("cmd", "SET_VERTIFICATE_CODE_REQ").size(), 1u);
}

TEST_F(TradeDockTest, TheSeparatorIsDrawnInTheSkinsColoursOfItsKeys)
{
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host);
    QWidget* strip = panel->splitStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->height(), 10);
    // Renders the strip into an image, so the colours are checked as painted and not as
    // configured.
    const QImage image = strip->grab().toImage();
    const auto* skin = uicore::CUIResMgr::getInstance();
    const QColor fill = skin->color("clr_trade_split_bg");
    const QColor line = skin->color("clr_trade_split_line");
    // If the skin gave both keys the same colour, the two pixel checks could not tell the line
    // from the fill. Sampled are row 2 for the fill and the last row for the line, both in the
    // middle column.
    ASSERT_NE(fill, line);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 2).rgb(), fill.rgb());
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 1).rgb(), line.rgb());
}

TEST_F(TradeDockTest, EverySignalOfTheFactorysTradeListReachesItsTarget)
{
    addAccounts(shellAccounts());
    CRecordingHost host;
    m_dataCenter->setCurrentAccount(std::string("M3001"));
    CPanelTrade* panel = makePanel(host, true, {m_dataCenter, nullptr, nullptr});
    CGroupSide group;
    using norva::pylon::ui::connectBySignature;
    const struct
    {
        // Gives the direction: true when the panel emits and the group receives, false the other
        // way round. The first method named belongs to the panel in either case.
        bool fromPanel;
        const char* panelMethod;
        const char* groupMethod;
    } links[] = {
        {true, "sigTypeChange(int)", "slotTypeChange(int)"},
        {false, "slotInstrumentDataChange(IMessagePtr)", "sigDispatchInstrumentDataChange(IMessagePtr)"},
        {false, "slotSettingDataChanged(int,int)", "sigSettingDataChanged(int,int)"},
        {false, "slotPriceDataChange(QString)", "sigDispachPriceDataChange(QString)"},
        {false, "slotShowTradingPage(int)", "sigShowTradingPage(int)"},
        {false, "slotTradeModifyClicked(QString,void*)", "sigTradeModifyClicked(QString,void*)"},
        {false, "slotTradeCancelClicked(QString,void*)", "sigTradeCancelClicked(QString,void*)"},
        {false, "slotOrderHisClicked(int)", "sigOrderHisClicked(int)"},
        {false, "slotHoldTradeModifyClicked(QString,void*)", "sigHoldTradeModefyClicked(QString,void*)"},
        {false, "slotHoldTradeCancelClicked(QString,void*)", "sigHoldTradeCancelClicked(QString,void*)"},
        {false, "slotHoldTradeAllCancelClicked(QString,void*)", "sigHoldTradeAllCancelClicked(QString,void*)"},
        {false, "slotSelfTradeClicked(int)", "sigSelfTradeClicked(int)"},
        {false, "KeyChangeSLOT(int)", "sigKeyChange(int)"},
        {false, "slotChartReleaseWeb()", "sigTradeReleaseWeb()"},
        {false, "slotChartCreateWeb()", "sigTradeCreateWeb()"},
        {true, "sigDataChange(IMessagePtr)", "slotDataChange(IMessagePtr)"},
        {true, "sigGlobalEvent(int)", "sigGlobalEvent(int)"},
        {true, "sigDataChangePrice(QString)", "slotPriceDataChange(QString)"},
    };
    for (const auto& link : links) {
        // Connecting by text is checked only at run time, so the returned flag is the proof that
        // both names exist and their arguments fit. IMessagePtr is written here without its
        // namespace although the methods are declared with it.
        EXPECT_TRUE(link.fromPanel ? connectBySignature(panel, link.panelMethod, &group, link.groupMethod)
                                   : connectBySignature(&group, link.groupMethod, panel, link.panelMethod))
            << link.panelMethod;
    }
    QSignalSpy events(&group, &CGroupSide::sigGlobalEvent);
    // Its address serves as the row argument, which the signals carry as an untyped pointer.
    int row = 0;
    auto* trading = panel->tradingWidget();
    // The futures and forex panels have to exist before their placeholders are fetched, because
    // the logs are read through those pointers without a null check.
    trading->ensureLoggedInPanel(2);
    trading->ensureLoggedInPanel(3);
    CTradePanelPlaceholder* futures = placeholder(panel, 2);
    CTradePanelPlaceholder* forex = placeholder(panel, 3);
    emit group.sigDispatchInstrumentDataChange(instrument("HKFE_MHIM4"));
    emit group.sigSettingDataChanged(5000006, 1);
    emit group.sigHoldTradeCancelClicked("FOREX", &row);
    emit group.sigTradeModifyClicked("FUTURES", &row);
    emit group.sigTradeCancelClicked("FUTURES", &row);
    emit group.sigHoldTradeAllCancelClicked("FUTURES", &row);
    emit group.sigDispachPriceDataChange("19850");
    emit group.sigOrderHisClicked(2);
    emit group.sigKeyChange(3);
    emit group.sigTradeCreateWeb();
    emit group.sigTradeReleaseWeb();
    // Hidden first so that page 1 visibly shows the widget. Page 3 leaves it shown and page 0
    // hides it.
    trading->hide();
    emit group.sigShowTradingPage(1);
    EXPECT_TRUE(trading->isVisibleTo(panel));
    emit group.sigShowTradingPage(3);
    EXPECT_TRUE(trading->isVisibleTo(panel));
    emit group.sigShowTradingPage(0);
    EXPECT_FALSE(trading->isVisibleTo(panel));
    emit group.sigSelfTradeClicked(3);
    // Compares the complete log, so the order counts and a surplus call fails the test. The one
    // setting change reaches the chart as ChangeUpColor 1 1 and the instrument page unchanged, as
    // settingDataChanged 5000006 1.
    EXPECT_EQ(m_pChart->calls, (QStringList{"SetCode MHIM4", "ChangeUpColor 1 1", "setIntervalByKey 3", "createWeb",
                                            "releaseWeb"}));
    EXPECT_EQ(m_pReport->calls, (QStringList{"SetCode MHIM4", "settingDataChanged 5000006 1", "createWeb", "releaseWeb"}));
    EXPECT_TRUE(futures->calls().contains("setPrice 19850")) << futures->calls().join(",").toStdString();
    // For the futures panel a modification arrives as action 1, a cancellation as 0 and cancelling
    // all held trades as 1. The first signal of the four named FOREX and must be missing here; it
    // reaches the forex panel as action 3.
    EXPECT_EQ(futures->calls().filter("onTableAction"),
              (QStringList{"onTableAction 1", "onTableAction 0", "onTableAction 1"}));
    EXPECT_EQ(forex->calls().filter("onTableAction"), (QStringList{"onTableAction 3"}));
    EXPECT_EQ(trading->accountBar()->getAccountTexts().value(1), "M3001");
    // The panel's own and its children's signals reach the group.
    emit m_pOutline->sigGlobalEvent(8);
    emit m_pOutline->sigTypeChange(4);
    emit m_pReport->sigDataChange(QStringLiteral("123.4"));
    emit m_pChart->sigDataChange(instrument("SEHK_00700"));
    emit m_pOutline->sigDataChange(instrument("HKFE_MHIM4"));
    // The last entry expected in the group's log comes from this message: its l value, 2, goes out
    // as the new type.
    panel->handleMsg(5000011, 292, 2, QString(), nullptr);
    EXPECT_EQ(events.size(), 1);
    // One list for three different slots, in the order of emission. It shows that signals of the
    // outline, the instrument page and the chart are passed on through the panel, the group being
    // connected to the panel alone.
    EXPECT_EQ(group.seen, (QStringList{"slotTypeChange 4", "slotPriceDataChange 123.4", "slotDataChange 00700",
                                       "slotDataChange MHIM4", "slotTypeChange 2"}));
    // The timer tick reaches the outline with its values and the page with its id.
    panel->timerTick(16, 1, 2);
    EXPECT_TRUE(m_pOutline->calls.contains("timerTick 16 1 2"));
    EXPECT_TRUE(m_pReport->calls.contains("timerTick 16"));
    // A theme switch reaches the children.
    panel->updateSkin(1, 0);
    EXPECT_TRUE(m_pChart->calls.contains("updateSkin 1 0"));
}

// A trade link that comes back logs its accounts in again on its own; the account bar keeps the
// account the trader shows, and the data center keeps it current, whichever link it was.
TEST_F(TradeDockTest, ALinkThatComesBackLeavesTheAccountBarOnTheShownAccount)
{
    struct Case
    {
        const char* name;
        const char* shown;
        int category;
        int exchange;
        bool omsLink;  // else the socket.io link
    };
    const Case cases[] = {
        {"the OMS link under the stock account", "S2001", 1, norva::common::SEHK, true},
        {"the OMS link under the forex account", "M3001", 3, norva::common::FX, true},
        {"the socket.io link under the OMS futures account", "F1001", 2, norva::common::HKFE, false},
        {"the socket.io link under the stock account", "S2001", 1, norva::common::SEHK, false},
    };
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"},
                 {"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true},
                 {"M3001", "FOREX", "MT5", "OPEN"}});
    startClients();
    // Tests each pointer before the flag, so waiting for an account without a record simply goes
    // on instead of crashing.
    const auto loggedIn = [this](const char* number) {
        const auto account = m_dataCenter->getAccount(number);
        return account && account->getAccountInfo() && account->getAccountInfo()->is_login();
    };
    // Each account is logged in before the panel is made. A dropped link then has a session to
    // restore, which is what could pull the bar to another account.
    for (const char* number : {"F1001", "S2001", "M3001"}) {
        ASSERT_TRUE(norva::pylon::ui::startTradeLogin(services(), number, kPassword)) << number;
        ASSERT_TRUE(waitFor([&] { return loggedIn(number); })) << number;
    }
    CRecordingHost host;
    CPanelTrade* panel = makePanel(host);
    CTradeAccountBar* bar = panel->tradingWidget()->accountBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dataCenter->setCurrentAccount(std::string(c.shown));
        bar->selectAccountFor(c.category, c.exchange);
        ASSERT_EQ(bar->currentNumber(), c.shown);
        // Picks the link to break and the login request expected on it when it returns. In the
        // first case the OMS link drops while S2001 is shown: F1001 logs in again behind it, and
        // the bar must not follow.
        CReportingPeer& peer = c.omsLink ? *m_omsPeer : *m_trade;
        const char* prefix = c.omsLink ? "cmd" : "cmd /stock";
        const char* login = c.omsLink ? "LOGIN_REQ" : "CLIENT_AUTH_REQ";
        // The peer's log keeps growing over the cases, so a new login is recognised by a higher
        // count and not by the mere presence of a request.
        const size_t before = peer.carriers(prefix, login).size();
        ASSERT_TRUE(peer.tell(json::array({"drop"})));
        // The link has to notice the loss, reconnect and send its login again by itself, which is
        // why up to 20 seconds are allowed.
        ASSERT_TRUE(waitFor([&] { return peer.carriers(prefix, login).size() > before; }, 20000));
        // The login reply, its status and what the panel makes of it.
        ASSERT_TRUE(waitFor([&] { return loggedIn(c.omsLink ? "F1001" : "S2001"); }));
        // A fixed wait, because the thing to prove is that nothing changes: a wait for a condition
        // would end at once, before a late status could move the selection.
        QTest::qWait(1500);
        EXPECT_EQ(bar->currentNumber(), c.shown);
        EXPECT_EQ(bar->getAccountTexts().value(1), c.shown);
        // For the forex case only the bar is checked; the account current in the data center is
        // compared for stock and futures.
        if (c.category != 3) {
            const auto current = m_dataCenter->getCurrentAccount();
            ASSERT_TRUE(current && current->getAccountInfo());
            EXPECT_EQ(current->getAccountInfo()->tradeaccountnumber(), c.shown);
        }
    }
}

// The main window's panel table wires the trade panel by signature: every row resolves on it.
TEST(TradePanelLinksTest, EveryLinkOfTheTradeRowResolvesOnThePanel)
{
    // Works on the class's meta object, so neither a panel nor the login fixture is needed. The
    // result lists the links that did not resolve, so a failure prints their names.
    EXPECT_EQ(norva::pylon::ui::unresolvedPanelLinks(QStringLiteral("trade"), CPanelTrade::staticMetaObject),
              QStringList());
}

}  // namespace
}  // namespace trade_shell_test

#include "trade_dock_panel_test.moc"
