// The watch-list outline over the test world's data center with a recording quote proxy: where an
// opened instrument is filed, the market popups, the seeding from the watch-list, the reload after
// an instrument-table update published from another thread, the messages it answers, and the
// clean-up of stale watch-list entries through the real login facade over a scripted middle office.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/support/system_config_fixture.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "bussiness/services/logged_services.h"
#include "client_msg_def.pb.h"
#include "network/engine/asy_task.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/tab_bar.h"
#include "datacenter/contract_data.h"
#include "support/recording_host.h"
#include "ui/uiComponent/quoteTable/mini_userpick.h"
#include "ui/uiComponent/quoteTable/recently_viewed.h"
#include "ui/uiPannel/quote/hpf_custom_code_model.h"
#include "ui/uiPannel/quote/outline/panel_option.h"
#include "ui/uiPannel/quote/outline/panel_quote_outline.h"
#include "ui/uiPannel/quote/outline/panel_recently_view.h"
#include "ui/uiPannel/quote/quote_list_support.h"
#include "ui/uiPannel/quote/select_widget.h"

namespace norva::pylon::ui {
namespace {

namespace pbc = norva::common;
using InstrumentPtr = std::shared_ptr<pbc::InstrumentInfo>;
using datacenter::CCustomCode;

// Stands in for the trade status service the mini user pick is given: a query is dropped and no
// answer ever comes back from it.
class CFakeTradeStatus : public oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string&, int) override {}
};

// The middle office's removals, answered after delayMs on the facade's worker.
class CScriptedMiddleOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    using bussiness::CLoggedZhongTaiHttpClient::DelCustomCode;
    int DelCustomCode(const pbc::InstrumentInfo& instrument) override
    {
        // The sleep comes before the lock on purpose. Held across the delay, the lock would block
        // takeRemoved() on the GUI thread for the same time, and the tick count in the clean-up
        // test would stall.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        std::lock_guard<std::mutex> lock(m_mutex);
        removed.push_back(instrument);
        return 0;
    }
    // Swaps the record for an empty one under the lock, so each removal is handed out once. A
    // caller that polls has to gather the results itself.
    std::vector<pbc::InstrumentInfo> takeRemoved()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(removed, {});
    }
    // Atomic because a test changes it on its own thread while the worker may be reading it;
    // m_mutex does not cover it.
    std::atomic<int> delayMs{0};

private:
    std::mutex m_mutex;
    std::vector<pbc::InstrumentInfo> removed;
};

// Adds product type 1 to what makeInstrument() gives, for category FUTURE alone: HSImain gets it,
// the option HSI25000C does not.
InstrumentPtr instrumentOf(int exchange, const std::string& code, int category)
{
    auto instrument = bussiness_test::makeInstrument(exchange, code, category);
    if (category == pbc::FUTURE) {
        instrument->mutable_proc()->set_product_type(pbc::ProductType(1));
    }
    return instrument;
}

// One instrument for each filing case: two stocks on different exchanges, an index, a forex pair,
// a future and an option. Each call builds new objects, so a test may extend its copy and publish
// it again.
std::vector<InstrumentPtr> instruments()
{
    return {instrumentOf(pbc::SEHK, "00700", pbc::STOCKS),   instrumentOf(pbc::NASDAQ, "AAPL", pbc::STOCKS),
            instrumentOf(pbc::SEHK, "HSI", pbc::INDEX),      instrumentOf(pbc::FX, "EURUSD", pbc::FOREX),
            instrumentOf(pbc::HKFE, "HSImain", pbc::FUTURE), instrumentOf(pbc::HKFE, "HSI25000C", pbc::OPT)};
}

class PanelQuoteOutlineTest : public ::testing::Test
{
protected:
    // Builds everything the panels reach for through the service getters, but no panel: the tests
    // still have to store entries or load a configuration before open().
    PanelQuoteOutlineTest() : world(0)
    {
        // Loaded before a panel exists, so that find("SEHK_00700") and the lists have a table to
        // look in from the start.
        world.center->getContractData()->Initialize(instruments(), false);
        middleOffice = std::make_shared<CScriptedMiddleOffice>();
        facade = std::make_shared<proxy::CProxyClient>(std::make_shared<bussiness::CLoggedServiceFactory>(),
                                                       world.center);
        facade->SetZhongTaiHttpClient(middleOffice);
        worker->start();
        facade->SetAsyTask(worker);
        // The getters own copies of the shared pointers rather than reaching through the fixture,
        // so they stay valid if they are held longer than it lives.
        auto c = world.center;
        auto p = world.proxy;
        auto f = facade;
        setQuotePanelServices({[c] { return c; }, [p] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(p); },
                               [f] { return f; }, {}});
        auto status = std::make_shared<CFakeTradeStatus>();
        // Of these services only the trade status one yields an object. The three QObject getters
        // return null and the last entry is left empty.
        setMiniUserPickServices({[status] { return std::static_pointer_cast<oms::ITradeStatusClient>(status); },
                                 [] { return std::shared_ptr<QObject>(); },
                                 [] { return std::shared_ptr<QObject>(); },
                                 [] { return std::shared_ptr<QObject>(); },
                                 {}});
        // The settings live in a file of the temporary directory, so a run neither reads nor
        // changes a user's own. They are opened before the recently viewed default is written, so
        // that it lands in this store.
        cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(
            profile.filePath(QStringLiteral("setting.ini")).toStdString());
        // A store without entries: the lists start with the default only.
        cfg::CConfigureMgr::getInstance()->getSettingsItem()->setRecentlyView({QStringLiteral("SEHK_00700")});
    }
    // Takes things down from the user to the used: the outline first, then the hooks, then the
    // worker, and the facade's pointer last.
    ~PanelQuoteOutlineTest() override
    {
        outline.reset();
        // The question a test installs captures locals of its body by reference. Left in place, it
        // would point at dead variables when the next test cleans up.
        CPanelOption::setCleanQuestion({});
        setMiniUserPickServices({});
        // Stopped before the facade's pointer is dropped, so that the task is no longer running at
        // that point.
        worker->stop();
        facade.reset();
    }

    // Kept out of the constructor so a test can prepare its data first. Pending events are run so
    // that the outline is shown and laid out on return. The fixture keeps ownership; a second call
    // replaces the outline and makes the earlier pointer invalid.
    CPanelQuoteOutline* open()
    {
        outline = std::make_unique<CPanelQuoteOutline>(0);
        outline->resize(252, 600);
        outline->show();
        QApplication::processEvents();
        return outline.get();
    }

    // Writes a watch-list record straight into the user's data, without a request to the middle
    // office. The key is made from the record, so the fields have to be set before
    // MakeCustomCodeKey() is called.
    void storeCode(int exchange, const std::string& code, const std::string& tab)
    {
        auto record = std::make_shared<CCustomCode>();
        record->set_exchange(exchange);
        record->set_instr_code(code);
        record->set_markettab(tab);
        world.world.m_user->setData(datacenter::recordTypeId<CCustomCode>(), tradehelper::MakeCustomCodeKey(record),
                                    record);
    }

    // Row keys of one recently viewed list, from the top down. A key is the exchange number
    // followed by the code, so SEHK_00700 reads 1500700. Needs open() first; a market outside the
    // lists throws through at().
    std::vector<std::string> recentRows(int market) const
    {
        std::vector<std::string> out;
        CRecentlyViewed* list = outline->recentlyViewPanel()->lists().at(market);
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            out.push_back(list->model()->rowAt(i)->key().toStdString());
        }
        return out;
    }

    // Takes the table's key form, such as NASDAQ_AAPL, not the row form 36AAPL. The result can be
    // null, so callers check it.
    InstrumentPtr find(const std::string& key) const { return world.center->getContractData()->findInstrumentByKey(key); }

    // Declared first and therefore destroyed last, after the outline, the facade and the worker
    // that use its data center.
    test::ListWorld world;
    QTemporaryDir profile;
    std::shared_ptr<CScriptedMiddleOffice> middleOffice;
    std::shared_ptr<utils::CAsyTask> worker = std::make_shared<utils::CAsyTask>("watch list");
    std::shared_ptr<proxy::CProxyClient> facade;
    std::unique_ptr<CPanelQuoteOutline> outline;
};

// Sends each instrument through the outline's own signal and reads the lists back. List 0 takes
// all six, while lists 1 to 5 take only what belongs to them; the index goes to none of these.
TEST_F(PanelQuoteOutlineTest, AnOpenedInstrumentIsFiledIntoAllMarketsAndItsMarketsList)
{
    open();
    struct Case
    {
        const char* key;
        std::vector<int> lists;  // besides "全部", where it is on top
        bool inAll;
    };
    const std::vector<Case> cases{{"SEHK_00700", {1}, true},     {"NASDAQ_AAPL", {2}, true},
                                  {"SEHK_HSI", {}, true},         {"FX_EURUSD", {5}, true},
                                  {"HKFE_HSImain", {3}, true},    {"HKFE_HSI25000C", {4}, true}};
    for (const Case& c : cases) {
        // The contract data keeps no indexes: the index is handed in as the group would.
        InstrumentPtr instrument = find(c.key);
        if (std::string(c.key) == "SEHK_HSI") {
            instrument = instrumentOf(pbc::SEHK, "HSI", pbc::INDEX);
        }
        ASSERT_TRUE(instrument) << c.key;
        // Row counts from before the signal. The top row alone would not show an instrument
        // wrongly added further down a list.
        std::vector<int> before(6);
        for (int market = 0; market < 6; ++market) {
            before[market] = static_cast<int>(recentRows(market).size());
        }
        emit outline->slotInstrumentDataChange(instrument);
        // Built by hand in the row form: for NASDAQ_AAPL, 36 and AAPL give 36AAPL.
        const std::string rowKey = std::to_string(instrument->base().exchange()) + instrument->base().instr_code();
        EXPECT_EQ(!recentRows(0).empty() && recentRows(0).front() == rowKey, c.inAll) << c.key;
        for (int market = 1; market < 6; ++market) {
            // For the index the case's list is empty, so this is false for all of 1 to 5 and each
            // of them must keep its row count.
            const bool expected = std::find(c.lists.begin(), c.lists.end(), market) != c.lists.end();
            const auto rows = recentRows(market);
            EXPECT_EQ(!rows.empty() && rows.front() == rowKey, expected) << c.key << " list " << market;
            if (!expected) {
                EXPECT_EQ(static_cast<int>(rows.size()), before[market]) << c.key << " list " << market;
            }
        }
    }
    EXPECT_TRUE(outline->instrumentSeen());
}

TEST_F(PanelQuoteOutlineTest, TheMarketPopupRenamesTheFirstTabAndShowsThatList)
{
    open();
    CPanelOption* option = outline->optionPanel();
    // Gives the popup a known anchor: centred on the cursor and 10 pixels below it, so its top is
    // at 210 when the cursor is at 200. The checks read the position back instead of relying on
    // the 200.
    QCursor::setPos(QPoint(200, 200));
    option->handleMsg(207, 0, 0, QString(), nullptr);
    CSelectWidget* popup = option->marketPopup();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos().x(), QCursor::pos().x() - popup->width() / 2);
    EXPECT_EQ(popup->pos().y(), QCursor::pos().y() + 10);
    // The choice goes to the popup, but the results are read from the page. This covers the whole
    // way from popup to owner: id 2 renames the first tab and brings up the list of kind 2.
    popup->handleMsg(209, 2, 0, QString(), nullptr);
    EXPECT_EQ(option->tabBar()->tabText(0), QStringLiteral("美股"));
    ASSERT_NE(option->currentList(), nullptr);
    EXPECT_EQ(option->currentList()->kind(), 2);

    CPanelRecentlyView* recent = outline->recentlyViewPanel();
    // Here the page gets the choice directly, in the form a popup reports it: 0 first, then the
    // id, then the text. Id 3 has to lead to the list of kind 3.
    recent->handleMsg(5000041, 0, 3, QStringLiteral("期货"), nullptr);
    EXPECT_EQ(recent->tabBar()->tabText(0), QStringLiteral("期货"));
    ASSERT_NE(recent->currentList(), nullptr);
    EXPECT_EQ(recent->currentList()->kind(), 3);
}

// The popup's own rules under its owner: a choice checks every item of its id (the text of the
// last) and always closes and tells the owner, even when it was checked; leaving tells nothing.
TEST_F(PanelQuoteOutlineTest, TheSelectPopupChecksByIdClosesOnAChoiceAndLeavesWithoutAWord)
{
    norva::test::CRecordingHost owner;
    owner.resize(300, 300);
    owner.show();
    // Builds a shown popup that reports to the owner under 5000039. Id 1 is given to two items on
    // purpose, to see what one choice does to both.
    const auto popupOf = [&] {
        auto* popup = new CSelectWidget("img_global_msg_dialog_bgV6", &owner);
        popup->setNotifyCode(5000039);
        popup->addItem(0, QStringLiteral("全部"));
        popup->addItem(1, QStringLiteral("港股"));
        popup->addItem(1, QStringLiteral("港股通"));
        popup->addItem(2, QStringLiteral("美股"));
        popup->setFixedSize(50, 130);
        popup->show();
        QApplication::processEvents();
        return popup;
    };
    // Tells a checked item by its first colour key. An item without colour keys yields an empty
    // string there and counts as unchecked.
    const auto checkedKeys = [](const CSelectWidget* popup) {
        std::vector<bool> checked;
        for (const uicore::CLabel* item : popup->items()) {
            checked.push_back(item->colorKeys().value(0) == QStringLiteral("clr_tabbar_press"));
        }
        return checked;
    };

    CSelectWidget* popup = popupOf();
    EXPECT_EQ(popup->currentId(), -1) << "nothing checked";
    EXPECT_EQ(checkedKeys(popup), (std::vector<bool>{false, false, false, false}));

    // Both items of id 1 are checked; the last one's text is the choice.
    EXPECT_TRUE(popup->handleMsg(209, 1, 0, QString(), nullptr));
    EXPECT_EQ(popup->currentId(), 1);
    EXPECT_EQ(checkedKeys(popup), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(popup->selectedText(), QStringLiteral("港股通"));
    EXPECT_FALSE(popup->isVisible());
    // Exactly one message, although two items were checked: it carries 0, the id and the last
    // matching text.
    ASSERT_EQ(owner.of(5000039).size(), 1u);
    EXPECT_EQ(owner.of(5000039).back().w, 0u);
    EXPECT_EQ(owner.of(5000039).back().l, 1u);
    EXPECT_EQ(owner.of(5000039).back().text, QStringLiteral("港股通"));

    // The checked item again: still closed and told.
    popup->show();
    QApplication::processEvents();
    EXPECT_TRUE(popup->handleMsg(209, 1, 0, QString(), nullptr));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(owner.of(5000039).size(), 2u);
    EXPECT_EQ(checkedKeys(popup), (std::vector<bool>{false, true, true, false}));

    // The mouse leaving it: closed, nothing told, the choice kept.
    popup->show();
    QApplication::processEvents();
    // Sent by hand, so the result does not depend on where the real cursor is or on how the
    // platform reports its moves.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(popup, &leave);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(owner.of(5000039).size(), 2u);
    EXPECT_EQ(popup->currentId(), 1);
}

// Without is_show_mt5 the second tab of both pages is the blank "--" place of the forex list: two
// spaces in the pressed colour, and a press on it leaves the list shown; the forex lists are built
// but hidden.
TEST_F(PanelQuoteOutlineTest, WithoutForexTheSecondTabIsBlankAndItsPressChangesNothing)
{
    bussiness_test::SystemConfig config;
    config.isShowMt5 = 0;
    // Has to come before open(), since the pages and their tabs are built there.
    bussiness_test::loadSystemConfig(config);
    open();
    CPanelOption* option = outline->optionPanel();
    CPanelRecentlyView* recent = outline->recentlyViewPanel();
    for (uicore::CTabBar* tabs : {option->tabBar(), recent->tabBar()}) {
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("  "));
    }
    QWidget* watchShown = option->currentList();
    QWidget* recentShown = recent->currentList();
    // Without these two checks the comparisons after the press could pass as null equal to null.
    ASSERT_NE(watchShown, nullptr);
    ASSERT_NE(recentShown, nullptr);
    // A press on the tab at index 1, the blank one. Both pages must keep the very same list object
    // as their current one.
    option->handleMsg(206, 0, 1, QString(), nullptr);
    recent->handleMsg(206, 0, 1, QString(), nullptr);
    EXPECT_EQ(option->currentList(), watchShown);
    EXPECT_EQ(recent->currentList(), recentShown);
    EXPECT_FALSE(option->lists().back()->isVisible());
    EXPECT_FALSE(recent->lists().back()->isVisible());
}

// The entry is stored before the first refresh, and the default 00700 is already in the list. AAPL
// in the top row, as 36AAPL, therefore shows that the refresh put it there.
TEST_F(PanelQuoteOutlineTest, TheFirstRefreshSeedsFromTheWatchListOnce)
{
    storeCode(pbc::NASDAQ, "AAPL", "US_STOCK");
    open()->refresh();
    EXPECT_EQ(recentRows(0).front(), "36AAPL");
    EXPECT_TRUE(outline->instrumentSeen());
}

// The first refresh finds nothing to seed from and still marks an instrument as seen. An entry
// stored afterwards must not be picked up by the second refresh, so only the default row 1500700
// remains.
TEST_F(PanelQuoteOutlineTest, AnEmptyWatchListEndsTheSeeding)
{
    open()->refresh();
    EXPECT_TRUE(outline->instrumentSeen());
    storeCode(pbc::NASDAQ, "AAPL", "US_STOCK");
    outline->refresh();
    EXPECT_EQ(recentRows(0), std::vector<std::string>{"1500700"});
}

// Follows three messages to the outline: one that opens a trading page, one passed on as a global
// event, and one that switches the page icons.
TEST_F(PanelQuoteOutlineTest, ItsMessagesReachTheGroup)
{
    open();
    std::vector<int> trading;
    std::vector<int> events;
    QObject::connect(outline.get(), &CPanelQuoteOutline::sigShowTradingPage, [&](int page) { trading.push_back(page); });
    QObject::connect(outline.get(), &CPanelQuoteOutline::sigGlobalEvent, [&](int event) { events.push_back(event); });
    EXPECT_TRUE(outline->handleMsg(5000002, 0, 0, QString(), nullptr));
    EXPECT_EQ(trading, std::vector<int>{2});
    // False here does not mean ignored: the event signal is still sent, and with 0, not with the 1
    // the message carries.
    EXPECT_FALSE(outline->handleMsg(5000011, 0, 1, QString(), nullptr));
    EXPECT_EQ(events, std::vector<int>{0});
    // The last number selects the page. Both icons are checked each time, because the page left
    // behind has to go back to its normal picture.
    outline->handleMsg(56, 0, 0, QString(), nullptr);
    EXPECT_EQ(outline->pageIcon(0), QStringLiteral("img_custom_code_press"));
    EXPECT_EQ(outline->pageIcon(1), QStringLiteral("img_recently_view_code_nomal"));
    outline->handleMsg(56, 0, 1, QString(), nullptr);
    EXPECT_EQ(outline->pageIcon(0), QStringLiteral("img_custom_code_nomal"));
    EXPECT_EQ(outline->pageIcon(1), QStringLiteral("img_recently_view_code_press"));
}

TEST_F(PanelQuoteOutlineTest, AnUpdateFromAnotherThreadReloadsTheListsOnTheGuiThread)
{
    storeCode(pbc::SEHK, "00005", "HK_STOCK");
    open();
    // The watch-list already names 00005, but the instrument table does not know it yet, so the
    // entry gives no row.
    EXPECT_EQ(outline->optionPanel()->lists().at(1)->model()->rowCount(), 0);
    std::vector<InstrumentPtr> more = instruments();
    more.push_back(instrumentOf(pbc::SEHK, "00005", pbc::STOCKS));
    // The full set is published again with 00005 added. Joining first means the update is complete
    // before the wait starts; the wait then runs the event loop in which the GUI thread can
    // reload.
    std::thread loader([&] { world.center->getContractData()->Initialize(more, false); });
    loader.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outline->optionPanel()->lists().at(1)->model()->rowCount() == 1; },
                                20000));
}

// Of the three stored entries only SEHK_09999 is absent from the instrument table, so it alone may
// be asked about and removed. The first round answers no, the second yes.
TEST_F(PanelQuoteOutlineTest, TheCleanUpAsksAndRemovesOnlyStaleEntriesOffTheGuiThread)
{
    storeCode(pbc::SEHK, "00700", "HK_STOCK");
    storeCode(pbc::SEHK, "09999", "HK_STOCK");
    storeCode(pbc::NASDAQ, "AAPL", "US_STOCK");
    QStringList asked;
    bool answer = false;
    // Captures by reference, so changing answer below is enough for the second round and the
    // question need not be installed again.
    CPanelOption::setCleanQuestion([&](QWidget*, const QStringList& entries) {
        asked = entries;
        return answer;
    });
    open();
    outline->optionPanel()->handleMsg(5000042, 0, 0, QString(), nullptr);
    EXPECT_EQ(asked, QStringList{QStringLiteral("SEHK_09999")});
    // Nothing is expected, so there is no event to wait for. With no delay set yet, 200 ms gives a
    // removal sent by mistake time to show up.
    QTest::qWait(200);
    EXPECT_TRUE(middleOffice->takeRemoved().empty());

    answer = true;
    // Makes blocking visible. A timer of 100 ms can fire about 20 times in a removal of 2000 ms;
    // had the call run on the GUI thread, the count would stay near zero. Asking for 10 leaves
    // room for a slow machine.
    middleOffice->delayMs = 2000;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(100);
    outline->optionPanel()->handleMsg(5000042, 0, 0, QString(), nullptr);
    std::vector<pbc::InstrumentInfo> removed;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto more = middleOffice->takeRemoved();
            // takeRemoved() empties its record, so what each poll finds is collected here for the
            // checks after the wait.
            removed.insert(removed.end(), more.begin(), more.end());
            return !removed.empty();
        },
        20000));
    EXPECT_GE(ticks, 10);
    ASSERT_EQ(removed.size(), 1U);
    EXPECT_EQ(removed[0].base().instr_code(), "09999");
    EXPECT_EQ(removed[0].base().exchange(), pbc::SEHK);
    // storeCode() sets no category on the record, yet the request has to carry one.
    EXPECT_EQ(removed[0].proc().category_type(), pbc::STOCKS);
}

// Uses its own world instead of the fixture, which would load the instrument table in its
// constructor.
TEST(PanelOptionCleanTest, NothingIsAskedBeforeTheInstrumentTablesAreLoaded)
{
    test::ListWorld world(0);
    // Taking this record away puts the contract data into the state the test is about, tables not
    // loaded, in which the clean-up must not reach the question.
    world.world.m_dataCenter->getContractData()->removeData(datacenter::recordTypeId<datacenter::QuoterUpdate>(),
                                                           "QUpdate", nullptr);
    int asked = 0;
    CPanelOption::setCleanQuestion([&](QWidget*, const QStringList&) {
        ++asked;
        return true;
    });
    CPanelOption option;
    option.cleanInvalidCodes();
    EXPECT_EQ(asked, 0);
    // No fixture does this here, and the installed question refers to the local counter.
    CPanelOption::setCleanQuestion({});
}

}  // namespace
}  // namespace norva::pylon::ui
