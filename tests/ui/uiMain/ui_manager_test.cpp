/*
 * Checks how CUiManager turns stored layouts into main windows and then drives the panels' clock.
 * The fixture swaps its services for fakes, so a test sets m_now and calls slotTimeout itself
 * instead of waiting for the real timer. Evidence comes from three records: the panel journal, the
 * windows seen by the show recorder, and the steps noted when the lists are requested. Tests that
 * start the manager load a layout first and then call init.
 */
#include "ui/uiMain/ui_manager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "ui/uiMain/main_window.h"
#include "ui/uiMain/ui_main_test_support.h"

namespace norva::test {

namespace {

using pylon::ui::CMainWindow;
using pylon::ui::CUiManager;

// Notes the start and the ticks beside the routed slots, and whether the manager ran by then.
class CTickPanel : public CRecordingPanel
{
    Q_OBJECT

public:
    using CRecordingPanel::CRecordingPanel;

    // Static because the factories pass a panel just its key and number; returned by reference so
    // that the fixture can set and clear it.
    static CUiManager*& manager()
    {
        static CUiManager* s_manager = nullptr;
        return s_manager;
    }

    void onUiStarted() override
    {
        // The state is read at the moment of the call, so the suffix proves the manager was
        // already running when the panel started.
        journal().append({this, manager() != nullptr && manager()->isRunning() ? "onUiStarted running" : "onUiStarted"});
    }
    // The id becomes part of the text, which ticks() compares as a whole.
    void onTimerTick(int timerId) override { journal().append({this, QStringLiteral("onTimerTick %1").arg(timerId)}); }
};

// One main window per group with a stored layout; a panel in each.
const QByteArray kTwoGroups = R"(
<Global enabledockdrag="1"/>
<DefaultLayout/>
<Layout>
  <PanelGroup panelgroup_id="3" trade_type="1" last_trade_type="1" navtree="">
    <TypedLayout trade_type="1">
      <LayoutWindow screen_id="0" is_main="1" maximized="0" left="40" top="40" width="1500" height="760">
        <Widget factor="1"><Page id="news" param=""/></Widget>
      </LayoutWindow>
    </TypedLayout>
  </PanelGroup>
  <PanelGroup panelgroup_id="0" trade_type="1" last_trade_type="1" navtree="">
    <TypedLayout trade_type="1">
      <LayoutWindow screen_id="0" is_main="1" maximized="0" left="20" top="20" width="1500" height="760">
        <Widget factor="1"><Page id="quoterList" param=""/></Widget>
      </LayoutWindow>
    </TypedLayout>
  </PanelGroup>
</Layout>)";

// Records the main windows in the order they are shown.
class CShowRecorder : public QObject
{
public:
    QList<CMainWindow*> shown;

protected:
    // Installed on the application, so it sees the events of every object in the main thread; the
    // cast keeps main windows and drops their child widgets. The base result lets the event travel
    // on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<CMainWindow*>(watched)) {
                shown.append(window);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

class UiManagerTest : public UiMainTest
{
protected:
    void SetUp() override
    {
        UiMainTest::SetUp();
        // Has to follow the base SetUp, which registers the plain recording panel under these same
        // keys.
        for (const QString& key : pylon::ui::panelKeys()) {
            pylon::ui::registerPanelClass(key, [key](int n) { return new CTickPanel(key, n); });
        }
        pylon::ui::MainWindowServices services;
        services.idleMs = [] { return std::int64_t(0); };
        services.settings = [] { return pylon::ui::MainWindowSettings{}; };
        CMainWindow::setServices(services);
        m_manager = std::make_unique<CUiManager>();
        // Set before init creates panels, so their first call can already ask it.
        CTickPanel::manager() = m_manager.get();
        CUiManager::Services fakes;
        fakes.versionQuery = [this] { ++m_nVersionQueries; };
        // Takes a snapshot when the lists are requested: "sync: running, timer, 2 shown" means
        // that start, timer and both windows came earlier.
        fakes.syncLists = [this] {
            QStringList state;
            state << (m_manager->isRunning() ? "running" : "stopped");
            state << (m_manager->timer()->isActive() ? "timer" : "no timer");
            state << QString::number(m_shows.shown.size()) + " shown";
            m_steps << "sync: " + state.join(", ");
        };
        // Reads m_now at each call, so a new value counts from the next slotTimeout.
        fakes.clockSeconds = [this] { return m_now; };
        m_manager->setServices(fakes);
        qApp->installEventFilter(&m_shows);
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&m_shows);
        // The groups let go of their panels while the manager still exists. The static pointer is
        // cleared before the manager is destroyed, so a panel awaiting deferred deletion cannot
        // reach a dangling one.
        for (auto* g : pylon::ui::CPanelGroupCenter::panelGroups()) {
            g->resetPanels();
        }
        CTickPanel::manager() = nullptr;
        m_manager.reset();
        runDeferredDeletes();
        CMainWindow::setServices({});
        UiMainTest::TearDown();
    }

    static int ticks(const QString& key)
    {
        int n = 0;
        for (const auto& entry : CRecordingPanel::journal()) {
            // Exact match: a tick with another timer id is not counted.
            n += entry.first->key() == key && entry.second == "onTimerTick 16" ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<CUiManager> m_manager;
    CShowRecorder m_shows;
    QStringList m_steps;
    int m_nVersionQueries = 0;
    // Seconds with fractions, moved only by the tests.
    double m_now = 100.0;
};

TEST_F(UiManagerTest, ALayoutWithoutGroupsGivesNoWindowButTheClockRuns)
{
    loadLayoutFile("<Global enabledockdrag=\"1\"/><DefaultLayout/><Layout/>");
    m_manager->init();
    EXPECT_TRUE(m_shows.shown.isEmpty());
    EXPECT_EQ(m_manager->mainWindowOfDefaultGroup(), nullptr);
    EXPECT_TRUE(m_manager->isRunning());
    EXPECT_TRUE(m_manager->timer()->isActive());
    EXPECT_EQ(m_manager->timer()->interval(), 500);
    EXPECT_EQ(m_manager->timer()->objectName(), "CUiManager");
    // The lists are requested exactly once, even with no window to show.
    EXPECT_EQ(m_steps, QStringList{"sync: running, timer, 0 shown"});
}

// Groups 0 and 3 get a main window each, 0's shown first; the panels start once the manager
// runs, and the plate lists are asked for last.
TEST_F(UiManagerTest, TwoGroupsGiveTwoWindowsInGroupOrderThenRunningStartTimerAndLists)
{
    // The file stores group 3 before group 0, so the order checked below cannot simply be file
    // order.
    loadLayoutFile(kTwoGroups);
    m_manager->init();
    ASSERT_EQ(m_shows.shown.size(), 2);
    EXPECT_EQ(m_shows.shown[0], group(0)->mainWindow());
    EXPECT_EQ(m_shows.shown[1], group(3)->mainWindow());
    EXPECT_EQ(m_shows.shown[0]->group(), group(0));
    EXPECT_EQ(m_shows.shown[1]->group(), group(3));
    EXPECT_EQ(m_manager->mainWindowOfDefaultGroup(), group(0)->mainWindow());

    QStringList started;
    for (const auto& entry : CRecordingPanel::journal()) {
        if (entry.second.startsWith("onUiStarted")) {
            started << entry.first->key() + " " + entry.second;
        }
    }
    // Sorted because the order in which panels start is not part of the check.
    started.sort();
    EXPECT_EQ(started, (QStringList{"news onUiStarted running", "quoterList onUiStarted running"}));
    EXPECT_EQ(m_steps, QStringList{"sync: running, timer, 2 shown"});
}

// A broadcast needs a whole second since the last one; the version query goes once, on the
// first tick; after stop nothing reaches the panels.
TEST_F(UiManagerTest, TicksReachThePanelsOnceASecondAndTheFirstAsksForTheVersion)
{
    loadLayoutFile(kTwoGroups);
    m_manager->init();
    // init alone sends no query, even though the timer is already active.
    EXPECT_EQ(m_nVersionQueries, 0);

    m_now = 100.0;
    m_manager->slotTimeout();
    EXPECT_EQ(ticks("quoterList"), 1);
    EXPECT_EQ(ticks("news"), 1);
    EXPECT_EQ(m_nVersionQueries, 1);

    // 0.9 s after the broadcast at 100.0, so this call is swallowed.
    m_now = 100.9;
    m_manager->slotTimeout();
    EXPECT_EQ(ticks("quoterList"), 1);

    // 1.4 s after 100.0. The swallowed call at 100.9 must not have moved the reference, or only
    // 0.5 s would have passed and the count would stay at 1.
    m_now = 101.4;
    m_manager->slotTimeout();
    EXPECT_EQ(ticks("quoterList"), 2);
    EXPECT_EQ(ticks("news"), 2);

    // Both values round alike as doubles, so the difference from 101.4 is exactly 1.0 and tests
    // the inclusive bound.
    m_now = 102.4;  // exactly a second later
    m_manager->slotTimeout();
    EXPECT_EQ(ticks("quoterList"), 3);
    EXPECT_EQ(m_nVersionQueries, 1);

    m_manager->stop();
    EXPECT_FALSE(m_manager->isRunning());
    EXPECT_FALSE(m_manager->timer()->isActive());
    // 7.6 s after the last broadcast, so the silence comes from stop and not from the interval.
    m_now = 110.0;
    m_manager->slotTimeout();
    EXPECT_EQ(ticks("quoterList"), 3);
}

// The slot is called directly because the stopped timer no longer fires; a first call at this same
// m_now does send the query while the manager runs.
TEST_F(UiManagerTest, StoppedBeforeTheFirstTickNeverAsksForTheVersion)
{
    loadLayoutFile("<Global enabledockdrag=\"1\"/><DefaultLayout/><Layout/>");
    m_manager->init();
    m_manager->stop();
    m_manager->slotTimeout();
    EXPECT_EQ(m_nVersionQueries, 0);
}

TEST_F(UiManagerTest, AnswersItsInterfaceByName)
{
    // qt_metacast returns an untyped pointer, so it has to equal the address of the interface
    // part, which may differ from that of the whole object.
    EXPECT_EQ(m_manager->qt_metacast("IUiManager"), static_cast<pylon::ui::IUiManager*>(m_manager.get()));
}

}  // namespace

}  // namespace norva::test

#include "ui_manager_test.moc"
