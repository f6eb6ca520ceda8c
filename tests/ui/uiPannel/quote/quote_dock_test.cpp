/*
 * Drives the quote dock through its tab rows, slots and messages and compares what reaches the
 * pages behind it. recordingMaker() builds those pages and replaces their hooks, so each call the
 * dock makes ends as a line in the PageJournal, while DialogRecorder swaps the dock's shared
 * dialog hooks for counters. A test usually clears one of these records, acts on the dock and
 * compares the new entries. The later fixture adds a logged-in user, a stored agreement record and
 * local peer processes, so that selecting a market runs the real agreement download. Journal and
 * recorder must outlive the dock, because its hooks point into them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <map>
#include <set>

#include "bussiness/bussiness_center.h"
#include "bussiness/localData/cache_strategies.h"
#include "bussiness/support/system_config_fixture.h"
#include "client_msg_def.pb.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "peers/peer_process.h"
#include "peers/test_certs.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "common/net/log_capture.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "ui/uiMain/panel_factory.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiPannel/quote/quote_disclaimer_widget.h"
#include "ui/uiPannel/quote/quotewidget.h"

namespace norva::test {
namespace {

using pylon::data::IMessagePtr;
using pylon::ui::QuotePage;
using pylon::ui::QuotePageInfo;

// Every call a stub page received: "refresh 2003", "setting 2003 5000006 1", ...
struct PageJournal
{
    // The first word names the call and the second, for calls that belong to a page, is its tab
    // id. idsOf() depends on this layout.
    QStringList calls;
    // Holds by tab id what the dock handed over to be told of data changes. Calling an entry plays
    // a page reporting one.
    std::map<int, std::function<void(IMessagePtr)>> dataCallbacks;

    // Collects the ids of all lines with exactly this first word. Duplicates stay in the result,
    // so a page called twice fails a comparison with a list that names it once; the order of the
    // calls is lost by the sorting.
    QList<int> idsOf(const QString& call) const
    {
        QList<int> ids;
        for (const QString& line : calls) {
            const QStringList parts = line.split(' ');
            if (parts.value(0) == call) {
                ids.append(parts.value(1).toInt());
            }
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// The IPO page as the dock sees it: a view that exists until expire() (its 10 s release), the
// address it loads, its calls in the journal ("createWeb", "load URL", ...).
class CFakeIpoPage : public QWidget, public pylon::ui::IIpoWebPage
{
public:
    // Two things are kept apart here: whether a view exists and which address was loaded last.
    // Only expire() ends the view, so a test decides whether the dock comes back before or after
    // the release.
    CFakeIpoPage(PageJournal* journal, QWidget* parent) : QWidget(parent), m_journal(journal) {}
    // Returns true only when a view had to be made. With an old view still there it returns false,
    // and the tests then expect no load after it.
    bool createWeb() override
    {
        m_journal->calls.append(QStringLiteral("createWeb"));
        const bool made = !m_bView;
        m_bView = true;
        return made;
    }
    // Only noted: the view lives on until expire(), as the real one does during its delay.
    void releaseWeb() override { m_journal->calls.append(QStringLiteral("releaseWeb")); }
    // A load without a view is still logged, but the address is not kept, so currentUrl() goes on
    // answering the earlier one.
    void loadUrl(const QString& url) override
    {
        m_journal->calls.append(QStringLiteral("load ") + url);
        if (m_bView) {
            m_url = url;
        }
    }
    QString currentUrl() const override { return m_url; }
    void closeLoginPane() override { m_journal->calls.append(QStringLiteral("closeLoginPane")); }
    void expire() { m_bView = false; }

private:
    PageJournal* m_journal;
    bool m_bView = false;
    QString m_url;
};

// The hooks keep the raw journal pointer, so the journal has to outlive every dock built with this
// maker.
pylon::ui::QuotePageMaker recordingMaker(PageJournal* journal)
{
    return [journal](const QuotePageInfo& info, QWidget* parent) {
        QuotePage page;
        if (info.kind == pylon::ui::QuotePageKind::Ipo) {
            // One object serves as the page's widget and as its IPO interface; the widget parent
            // owns it.
            auto* fake = new CFakeIpoPage(journal, parent);
            page.widget = fake;
            page.ipo = fake;
        } else {
            // Every other page is the real widget. Only the hooks the dock calls are replaced
            // below, so messages sent from such a page still travel up as usual.
            page = pylon::ui::makeQuotePage(info, parent);
        }
        const int id = info.tabId;
        page.refresh = [journal, id] { journal->calls.append(QStringLiteral("refresh %1").arg(id)); };
        page.onSettingChanged = [journal, id](int type, int value) {
            journal->calls.append(QStringLiteral("setting %1 %2 %3").arg(id).arg(type).arg(value));
        };
        page.setActive = [journal, id](bool on, bool force) {
            // The two flags are written as 1 or 0: switching page 1001 on without force gives
            // "active 1001 1 0".
            journal->calls.append(QStringLiteral("active %1 %2 %3").arg(id).arg(on).arg(force));
        };
        page.retranslateUi = [journal, id] { journal->calls.append(QStringLiteral("retranslate %1").arg(id)); };
        page.updateSkin = [journal, id](int, int) { journal->calls.append(QStringLiteral("skin %1").arg(id)); };
        // Stores the callback instead of connecting it, so no real data change reaches the dock
        // and a test can fire one at a chosen moment.
        page.connectDataChange = [journal, id](QObject*, std::function<void(IMessagePtr)> callback) {
            journal->dataCallbacks[id] = std::move(callback);
        };
        return page;
    };
}

// Both ends are included: range(4001, 4003) gives 4001, 4002 and 4003.
QList<int> range(int first, int last)
{
    QList<int> out;
    for (int id = first; id <= last; ++id) {
        out.append(id);
    }
    return out;
}

// Read from the page table itself, so it follows the table when pages are added. The fixed count
// of pages is checked separately in the fan-out test.
QList<int> allPages()
{
    QList<int> ids;
    for (const QuotePageInfo& info : pylon::ui::quotePageInfos()) {
        ids.append(info.tabId);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The watchlists and every list: what refresh re-diffs.
QList<int> refreshedPages()
{
    // The ranges ascend, so the result matches the sorted ids of idsOf(). These are 33 of the 37
    // pages; 2001, 2008, 3001 and 7000 are left out.
    return range(1001, 1007) + range(2002, 2007) + range(3002, 3007) + range(4001, 4003) + range(5001, 5006) +
           range(6001, 6005);
}

// Opens no dialog; counts what would have opened.
struct DialogRecorder
{
    // The hooks are shared by all docks. The old set is saved before the first one is replaced,
    // and the new ones point at this object, so it must stay in place and put the old set back
    // when it ends.
    DialogRecorder()
    {
        saved = CQuoteWidget::dialogs();
        CQuoteWidget::dialogs().disclaimer = [this] { ++disclaimers; };
        CQuoteWidget::dialogs().usQuestionnaire = [this] { ++questionnaires; };
        CQuoteWidget::dialogs().futuresAgreement = [this](const QString& html) { agreements.append(html); };
        CQuoteWidget::dialogs().warning = [this](QWidget*, const QString& text) { warnings.append(text); };
    }
    ~DialogRecorder() { CQuoteWidget::dialogs() = saved; }

    QuoteDockDialogs saved;
    int disclaimers = 0;
    int questionnaires = 0;
    QStringList agreements;
    QStringList warnings;
};

class QuoteDockTest : public ::testing::Test
{
protected:
    // Messages are looked up by registered type, and signals that carry an IMessagePtr need the
    // type known to Qt by name. Both have to be done before the first dock exists.
    static void SetUpTestSuite()
    {
        pylon::utils::InitMessageTypeRegistry();
        qRegisterMetaType<IMessagePtr>("norva::pylon::data::IMessagePtr");
    }

    // Can be called again within a test. The new dock is built first and the previous one is
    // destroyed after that.
    void makeDock()
    {
        dock = std::make_unique<CQuoteWidget>(0, recordingMaker(&journal));
        dock->resize(900, 600);
    }

    // Journal and recorder are declared before the dock and therefore destroyed after it, so hooks
    // that fire while the dock is torn down still find them.
    PageJournal journal;
    DialogRecorder dialogs;
    std::unique_ptr<CQuoteWidget> dock;
};

TEST_F(QuoteDockTest, BuildsEveryMarketAndCategoryOnIndexZeroWithoutADialog)
{
    makeDock();
    auto* market = dock->marketRow();
    ASSERT_EQ(market->count(), 7);
    const QStringList texts = {"自选", "港股", "美股", "香港期货", "环球期货", "期权", "外汇"};
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(market->page(i)->text(), texts.at(i)) << i;
    }
    EXPECT_EQ(market->id(), CQuoteWidget::kMarketRowId);
    EXPECT_EQ(dock->categoryRow(2000)->id(), CQuoteWidget::kHkRowId);
    // Together with the option board, which has no categories of its own, these 36 categories make
    // up the 37 pages.
    const std::map<int, int> counts = {{1000, 7}, {2000, 8}, {3000, 7}, {4000, 3}, {5000, 6}, {6000, 5}};
    for (const auto& [tab, count] : counts) {
        ASSERT_NE(dock->categoryRow(tab), nullptr) << tab;
        EXPECT_EQ(dock->categoryRow(tab)->count(), count) << tab;
        EXPECT_EQ(dock->categoryRow(tab)->currentIndex(), 0) << tab;
    }
    EXPECT_EQ(market->currentIndex(), 0);
    // The option board is the options tab's page itself.
    EXPECT_EQ(dock->tabPage(7000)->widget(), dock->pageWidget(7000));
    EXPECT_EQ(dock->tabPage(2003)->text(), "全部港股");
    EXPECT_EQ(dock->tabPage(6005)->text(), "外汇Ref");
    EXPECT_EQ(dialogs.disclaimers + dialogs.questionnaires + dialogs.agreements.size() + dialogs.warnings.size(), 0);
    EXPECT_FALSE(dock->gatePending());
}

// Which page gets which call: the forex watchlist and the forex lists take part like the others.
TEST_F(QuoteDockTest, FansRefreshTicksSettingsSkinAndLanguageOutToTheirPages)
{
    makeDock();
    // Building the dock may already have called pages, so the journal is emptied before the calls
    // under test.
    journal.calls.clear();
    dock->refresh();
    EXPECT_EQ(journal.idsOf("refresh"), refreshedPages());

    journal.calls.clear();
    // A tick refreshes the same pages as refresh() and also the option board, 7000.
    dock->timerTick(16);
    QList<int> ticked = refreshedPages() + QList<int>{7000};
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(journal.idsOf("refresh"), ticked);

    for (const int kind : {5000005, 5000006, 5000007}) {
        journal.calls.clear();
        dock->slotSettingDataChanged(kind, 1);
        EXPECT_EQ(journal.idsOf("setting"), allPages()) << kind;
        // Checks that kind and value arrive unchanged and not only that some setting call was
        // made; a forex page is used for it.
        EXPECT_TRUE(journal.calls.contains(QStringLiteral("setting 6003 %1 1").arg(kind))) << kind;
        // A language change re-translates the dock and every page after the handlers ran.
        EXPECT_EQ(journal.idsOf("retranslate"), kind == 5000005 ? allPages() : QList<int>{}) << kind;
    }

    journal.calls.clear();
    dock->updateSkin(0, 0);
    EXPECT_EQ(journal.idsOf("skin"), allPages());
    // allPages() comes from the same table the dock is built from, so a lost entry would vanish
    // from both sides of the comparisons above. The fixed number catches that.
    EXPECT_EQ(allPages().size(), 37);
}

TEST_F(QuoteDockTest, PageMessagesBecomeTheDockSignalsAndStopThere)
{
    makeDock();
    QSignalSpy types(dock.get(), &CQuoteWidget::sigTypeChange);
    QSignalSpy trading(dock.get(), &CQuoteWidget::sigShowTradingPage);
    // recordingMaker() leaves this page real, so it can send messages up to the dock as it does in
    // the running program.
    auto* page = dynamic_cast<pylon::uicore::CMsgDeliver*>(dock->pageWidget(3003));
    ASSERT_NE(page, nullptr);
    page->deliverMsg(5000011, 0, 2, QString(), nullptr);
    page->deliverMsg(5000002, 0, 7, QString(), nullptr);
    ASSERT_EQ(types.count(), 1);
    EXPECT_EQ(types.at(0).at(0).toInt(), 2);
    ASSERT_EQ(trading.count(), 1);
    // The message carried 7, yet the signal has to report 2, so the dock does not simply pass on
    // the value it was given.
    EXPECT_EQ(trading.at(0).at(0).toInt(), 2);
}

// The cache files the change under the dock's own task kinds only while the dock re-emits it.
TEST_F(QuoteDockTest, SelectionFlagIsSetOnlyInsideTheDataChangeEmission)
{
    makeDock();
    // Cleared first, so a true seen inside the slot can only have been set by the dock for that
    // emission.
    pylon::local::g_useDefaultKlinePeriod = false;
    QList<bool> seen;
    IMessagePtr received;
    // A lambda connected without a context object runs directly within the emission, so it reads
    // the flag at the very moment other receivers would.
    QObject::connect(dock.get(), &CQuoteWidget::sigDataChange, [&](IMessagePtr data) {
        seen.append(pylon::local::g_useDefaultKlinePeriod.load());
        received = data;
    });
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_instr_code("00700");
    // Looked up with count() first, because operator[] would insert an empty callback for an
    // unknown page and calling that throws.
    ASSERT_TRUE(journal.dataCallbacks.count(2003) == 1 && journal.dataCallbacks.count(7000) == 1);
    journal.dataCallbacks[2003](info);
    EXPECT_EQ(seen, QList<bool>{true});
    EXPECT_EQ(received, info);
    EXPECT_FALSE(pylon::local::g_useDefaultKlinePeriod.load());
    journal.dataCallbacks[7000](info);
    EXPECT_EQ(seen.size(), 2);
    // The flag belongs to the process and the dock leaves it false, so it is set to true for the
    // tests that run later.
    pylon::local::g_useDefaultKlinePeriod = true;
}

// Without is_show_mt5 the forex tabs are hidden and take no press, yet their pages get the calls.
TEST_F(QuoteDockTest, ForexTabsFollowTheSwitchAndTheirPagesAreServedEitherWay)
{
    for (const int on : {0, 1}) {
        bussiness_test::SystemConfig config;
        config.isShowMt5 = on;
        // Loaded before the dock is built, with a new dock for each value, so every dock sees one
        // setting from its start.
        bussiness_test::loadSystemConfig(config);
        makeDock();
        dock->show();
        // The switch covers two places: the forex market tab, 6000, and the forex category of the
        // watchlists, 1007. The Hong Kong market, 2000, must stay visible in both rounds.
        for (const int id : {6000, 1007}) {
            EXPECT_EQ(dock->tabPage(id)->isHidden(), on == 0) << id << " " << on;
            EXPECT_EQ(dock->tabPage(id)->isInteractive(), on == 1) << id << " " << on;
        }
        EXPECT_FALSE(dock->tabPage(2000)->isHidden());
        journal.calls.clear();
        dock->refresh();
        dock->slotSettingDataChanged(5000006, 1);
        EXPECT_EQ(journal.idsOf("refresh"), refreshedPages()) << on;
        EXPECT_EQ(journal.idsOf("setting"), allPages()) << on;
    }
}

TEST_F(QuoteDockTest, FirstShowActivatesTheAllWatchlistOnce)
{
    makeDock();
    dock->show();
    dock->hide();
    dock->show();
    // Three visibility changes may leave one single line: page 1001 switched on, not forced. A
    // second activation on the later show, or a deactivation on hiding, would add another.
    EXPECT_EQ(journal.calls.filter("active"), QStringList{"active 1001 1 0"});
}

// Text (not icon) clicks ask for the disclaimer; in a wide dock the strip sits at the frame's top right.
TEST_F(QuoteDockTest, DisclaimerStripPlacedTopRightAndOnlyItsTextOpensTheDialog)
{
    makeDock();
    dock->resize(1100, 700);
    dock->show();
    QApplication::processEvents();
    CQuoteDisclaimerWidget* strip = dock->disclaimer();
    // The strip is 180 px wide and starts 190 px before the frame's right edge, which leaves a
    // margin of 10. The check is repeated after a resize because the position has to follow the
    // frame.
    EXPECT_EQ(strip->geometry(), QRect(dock->panelFrame()->width() - 190, 5, 180, 30));
    dock->resize(1200, 700);
    QApplication::processEvents();
    EXPECT_EQ(strip->geometry(), QRect(dock->panelFrame()->width() - 190, 5, 180, 30));
    EXPECT_EQ(strip->label()->text(), "使用实时行情免责声明");

    QTest::mouseClick(strip->iconButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.disclaimers, 0);
    QTest::mouseClick(strip->label(), Qt::LeftButton);
    EXPECT_EQ(dialogs.disclaimers, 1);
}

// The row's shown tabs in the frame, each checked to read whole and apart from the one before.
QList<QRect> shownTabs(pylon::uicore::CBaseTabControl* row, QWidget* frame, const std::string& where)
{
    QList<QRect> tabs;
    for (int i = 0; row != nullptr && i < row->count(); ++i) {
        pylon::uicore::CBaseTabPage* page = row->page(i);
        if (page->isHidden()) {
            continue;
        }
        // tabRect() is relative to its page, so its corner is mapped to the frame and the size
        // taken as it is.
        const QRect tab(page->mapTo(frame, page->tabRect().topLeft()), page->tabRect().size());
        const std::string name = where + " " + page->text().toStdString();
        EXPECT_EQ(tab.width(), page->tabWidth()) << name;
        // QRect::right() is the last pixel inside the rectangle, so in a frame 900 px wide the
        // limit is 899.
        EXPECT_LE(tab.right(), frame->width() - 1) << name << " runs out of the dock";
        if (!tabs.isEmpty()) {
            // Neighbours may share their border pixel.
            EXPECT_GE(tab.left(), tabs.last().right()) << name;
        }
        tabs.append(tab);
    }
    return tabs;
}

// From a laptop's dock (a window 1366 px wide) to a desktop's (1920) on every market, the market
// tabs read whole and the disclaimer keeps clear of every tab: whole where there is room, else cut
// with its tip, and still clickable.
TEST_F(QuoteDockTest, DisclaimerKeepsClearOfTheTabsAtEveryWidth)
{
    makeDock();
    dock->show();
    CQuoteDisclaimerWidget* strip = dock->disclaimer();
    QWidget* frame = dock->panelFrame();
    const QString full = "使用实时行情免责声明";
    int clicks = 0;
    bool cut = false;
    // Goes down to 760 and then back to 1084, so that a text cut in a narrow dock is also shown to
    // become whole again.
    for (const int width : {1084, 1000, 900, 858, 800, 790, 760, 1084}) {
        dock->resize(width, 700);
        QApplication::processEvents();
        for (int market = 0; market < dock->marketRow()->count(); ++market) {
            if (dock->marketRow()->page(market)->isHidden()) {
                continue;
            }
            dock->marketRow()->setCurrentIndex(market);
            QApplication::processEvents();
            const std::string where = std::to_string(width) + " " + dock->marketRow()->page(market)->text().toStdString();
            ASSERT_TRUE(strip->isVisible()) << where;
            // The label's rectangle, not the strip's, since the words are what must stay clear of
            // the tabs.
            const QRect text(strip->label()->mapTo(frame, QPoint(0, 0)), strip->label()->size());
            EXPECT_LE(text.right(), frame->width() - 1) << where;
            QList<QRect> tabs = shownTabs(dock->marketRow(), frame, where);
            // The market's tab id is read from its object name, from the eleventh character on,
            // and leads to the category row shown beneath it.
            tabs += shownTabs(dock->categoryRow(dock->marketRow()->page(market)->objectName().mid(10).toInt()),
                              frame, where);
            for (const QRect& tab : tabs) {
                EXPECT_FALSE(tab.intersects(text)) << where << ": a tab at " << tab.left() << ".." << tab.right()
                                                   << ", the disclaimer at " << text.left() << ".." << text.right();
            }
            const QString shown = strip->label()->text();
            if (shown == full) {
                EXPECT_TRUE(strip->label()->toolTip().isEmpty()) << where;
                EXPECT_GE(strip->label()->width(), QFontMetrics(strip->label()->font()).horizontalAdvance(full)) << where;
            } else {
                cut = true;
                // A cut text is a beginning of the full one plus a single ellipsis character, so
                // without its last character it must be a prefix of the full text.
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << where << " " << shown.toStdString();
                EXPECT_TRUE(full.startsWith(shown.left(shown.size() - 1))) << where << " " << shown.toStdString();
                EXPECT_EQ(strip->label()->toolTip(), full) << where;
            }
            if (width >= 1084) {
                EXPECT_EQ(shown, full) << where;
                EXPECT_EQ(strip->geometry(), QRect(frame->width() - 190, 5, 180, 30)) << where;
            }
            // Clicks close to the label's left edge, a point it still covers when it is narrow.
            // The count must rise by exactly one each time, over all widths and markets.
            QTest::mouseClick(strip->label(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 8));
            EXPECT_EQ(dialogs.disclaimers, ++clicks) << where;
        }
    }
    // If no width shortened the text, the checks for the cut form would never have run and the
    // test would pass without them.
    EXPECT_TRUE(cut) << "no width was narrow enough to cut the text";
}

class UpperTranslator : public QTranslator
{
public:
    // Marks the texts of the dock's two contexts with "T:" and returns a null string for all
    // others, for which Qt goes on to use the source text.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString text = QString::fromUtf8(source);
        if (QLatin1String(context) == QLatin1String("CQuoteDisclaimerWidget") ||
            QLatin1String(context) == QLatin1String("CQuoteWidget")) {
            return QStringLiteral("T:") + text;
        }
        return QString();
    }
    // No translation file is loaded, so the base class would report this translator as empty.
    bool isEmpty() const override { return false; }
};

TEST_F(QuoteDockTest, LanguageChangeRetitlesEveryTabAndTheStrip)
{
    makeDock();
    UpperTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The texts are fetched while the translator is installed and stored in the widgets, so they
    // can be checked after it is removed.
    dock->slotSettingDataChanged(5000005, 2);
    QCoreApplication::removeTranslator(&translator);
    // The longer text is cut to the strip's label, whole in its tip.
    const QString shown = dock->disclaimer()->label()->text();
    // Takes the label's text if it fitted whole and its tip if it was cut, so the check does not
    // depend on the width of the font.
    EXPECT_EQ(shown == "T:使用实时行情免责声明" ? shown : dock->disclaimer()->label()->toolTip(), "T:使用实时行情免责声明");
    EXPECT_TRUE(shown.startsWith("T:使用")) << shown.toStdString();
    EXPECT_EQ(dock->tabPage(1000)->text(), "T:自选");
    EXPECT_EQ(dock->tabPage(7000)->text(), "T:期权");
    EXPECT_EQ(dock->tabPage(5002)->text(), "T:纽约NYMEX");
    EXPECT_EQ(dock->tabPage(1007)->text(), "T:外汇");
}

// The IPO category: its view made and loaded from the configured address with the channel's port
// and the language the first time, the remembered address later, released on every way out.
TEST_F(QuoteDockTest, IpoCategoryMakesLoadsAndReleasesItsView)
{
    bussiness_test::SystemConfig config;
    // The address already has a query of its own, so port and language must be joined with "&" and
    // must not replace it.
    config.otherUrls = {{"self_hk_stock_ipo_url", "https://ipo.example.test/hk/ipo?from=pc"}};
    bussiness_test::loadSystemConfig(config);
    auto* user = pylon::cfg::CConfigureMgr::getInstance()->getUserItem();
    user->setLanguage(0);
    makeDock();
    auto* ipo = dynamic_cast<CFakeIpoPage*>(dock->pageWidget(2008));
    ASSERT_NE(ipo, nullptr);
    EXPECT_TRUE(dock->ipoFirstLoad());
    const QString first = "https://ipo.example.test/hk/ipo?from=pc&port=12345&lang=zh-hans";
    // Runs one action and returns only the page calls it caused, as a copy that later steps do not
    // alter.
    const auto step = [&](const std::function<void()>& act) {
        journal.calls.clear();
        act();
        return journal.calls;
    };
    auto* hk = dock->categoryRow(2000);
    // The link has to select the second market and its eighth category by itself. A release comes
    // first, then a view is made, and as it is new the address is loaded into it.
    EXPECT_EQ(step([&] { dock->slotIPOSubcription(); }), (QStringList{"releaseWeb", "createWeb", "load " + first}));
    EXPECT_EQ(dock->marketRow()->currentIndex(), 1);
    EXPECT_EQ(hk->currentIndex(), 7);
    EXPECT_FALSE(dock->ipoFirstLoad());
    EXPECT_TRUE(dock->ipoTabCurrent());
    // Away and back within 10 s: the view stays and nothing is loaded.
    EXPECT_EQ(step([&] { hk->setCurrentIndex(2); }), QStringList{"releaseWeb"});
    EXPECT_FALSE(dock->ipoTabCurrent());
    // The fake's view still exists, so createWeb() returns false and no load may follow.
    EXPECT_EQ(step([&] { hk->setCurrentIndex(7); }), QStringList{"createWeb"});
    // After the release a new view loads the remembered address.
    hk->setCurrentIndex(2);
    // Plays the end of the delay: from here on the next createWeb() makes a new view and the
    // address has to be loaded again.
    ipo->expire();
    EXPECT_EQ(step([&] { hk->setCurrentIndex(7); }), (QStringList{"createWeb", "load " + first}));
    // Another market releases it; Hong Kong again brings it back while IPO is its category.
    EXPECT_EQ(step([&] { dock->marketRow()->setCurrentIndex(0); }), QStringList{"releaseWeb"});
    ipo->expire();
    EXPECT_EQ(step([&] { dock->marketRow()->setCurrentIndex(1); }),
              (QStringList{"releaseWeb", "createWeb", "load " + first}));
    // Traditional Chinese reloads the page with "zh-hant".
    user->setLanguage(1);
    // The same change also logs setting and retranslate lines for the pages, so only the presence
    // of the load is checked.
    EXPECT_TRUE(step([&] { dock->slotSettingDataChanged(5000005, 1); })
                    .contains("load https://ipo.example.test/hk/ipo?from=pc&port=12345&lang=zh-hant"));
    // The dock is not told of this change. The load expected from slotIPOCreateWeb() below still
    // ends in "zh-hans", so the language is read anew for each load and not taken from the
    // remembered address.
    user->setLanguage(0);
    // The group's trade-type switches.
    EXPECT_EQ(step([&] { dock->slotIPOReleaseWeb(); }), QStringList{"releaseWeb"});
    ipo->expire();
    EXPECT_EQ(step([&] { dock->slotIPOCreateWeb(); }),
              (QStringList{"createWeb", "load https://ipo.example.test/hk/ipo?from=pc&port=12345&lang=zh-hans"}));
    // The login form's close button closes the pane; another form's does nothing.
    EXPECT_EQ(step([&] { EXPECT_TRUE(dock->handleMsg(5000001, 999, 0, QString(), nullptr)); }),
              QStringList{"closeLoginPane"});
    // The message counts as handled even for a form that is not the login form; only the closing
    // is left out.
    EXPECT_TRUE(step([&] { EXPECT_TRUE(dock->handleMsg(5000001, 31, 0, QString(), nullptr)); }).isEmpty());
    hk->setCurrentIndex(0);
    EXPECT_TRUE(step([&] { dock->slotIPOCreateWeb(); }).isEmpty()) << "IPO is not the current category";
}

TEST(QuoteDockIpoUrlTest, PortAndLanguageJoinTheQuery)
{
    // A first load starts from the configured address and takes the given port 12346; later ones
    // start from the remembered address, keep its port 12345 and renew only the language. In the
    // second row the old "lang=en" and "port=1" are dropped, "a=b" stays, and the new pair goes to
    // the end. An empty configured address gives the bare query.
    struct Row
    {
        bool first;
        const char* configured;
        const char* remembered;
        const char* language;
        const char* url;
    } rows[] = {
        {true, "https://ipo.example.test/ipo", "", "zh-hans", "https://ipo.example.test/ipo?port=12346&lang=zh-hans"},
        {true, "https://ipo.example.test/ipo?lang=en&port=1&a=b", "", "zh-hant",
         "https://ipo.example.test/ipo?a=b&port=12346&lang=zh-hant"},
        {true, "", "", "zh-hans", "?port=12346&lang=zh-hans"},
        {false, "", "https://ipo.example.test/ipo?port=12345&lang=zh-hans", "zh-hant",
         "https://ipo.example.test/ipo?port=12345&lang=zh-hant"},
        {false, "", "https://ipo.example.test/ipo?port=12345", "zh-hans",
         "https://ipo.example.test/ipo?port=12345&lang=zh-hans"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CQuoteWidget::ipoPageUrl(row.first, row.configured, 12346, row.remembered, row.language)
                      .toStdString(),
                  row.url)
            << row.configured << row.remembered;
    }
}

// The factory's "quoterList" row finds all seven of the dock's signals and slots.
TEST_F(QuoteDockTest, FactoryConnectsAllSevenLinks)
{
    // Attached before the panel is created, because the links are made during the creation and
    // complaints about them go to the log.
    auto capture = CLogCapture::attach();
    PageJournal* pages = &journal;
    pylon::ui::registerPanelClass(QStringLiteral("quoterList"),
                                  [pages](int n) { return new CQuoteWidget(n, recordingMaker(pages)); });
    pylon::ui::CPanelGroup group(77);
    QObject* panel = group.createWidget(QStringLiteral("quoterList"), pylon::client::QUOTE_TYPE);
    ASSERT_NE(qobject_cast<CQuoteWidget*>(panel), nullptr);
    journal.calls.clear();
    // Sends one signal through the group to prove that a link really carries data to a page,
    // beyond the log staying quiet.
    emit group.sigSettingDataChanged(5000006, 1);
    EXPECT_TRUE(journal.calls.contains("setting 2003 5000006 1"));
    const auto lines = capture->finish();
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(" has no "), std::string::npos) << line;
    }
    // The registered maker holds a pointer to this test's journal, so it is taken out again before
    // the fixture and the journal are gone.
    pylon::ui::registerPanelClass(QStringLiteral("quoterList"), nullptr);
    delete panel;
}

// The agreement gate against stand-ins over https: only a 200 with a page opens the signing
// dialog, every other outcome a warning box; the GUI thread never waits.
class QuoteGateTest : public QuoteDockTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base class's one of the same name, so the message
        // registration has to be called explicitly.
        QuoteDockTest::SetUpTestSuite();
        auto* center = pylon::bussiness::CBussinessCenter::getInstance();
        center->Init();
        const auto data = center->getDataCenter();
        // The same name, gate_user, is used by storeAgreement() as the user of the record and as
        // its key; the three have to stay alike.
        data->setUserData("gate_user", data->createUserData("gate_user"));
        auto token = std::make_shared<pylon::datacenter::CUserBaseInfo>();
        token->set_user_name("gate_user");
        data->getUserData("")->setLoginToken(token);
        s_certs = new CTestCerts();
        // Adds the test authority to the default list instead of replacing it, so https requests
        // made later accept the local peers' certificates.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(s_certs->caFile())));
        QSslConfiguration::setDefaultConfiguration(ssl);
    }

    // The certificates' folder goes with them.
    static void TearDownTestSuite()
    {
        delete s_certs;
        s_certs = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_certs->ok());
        // Short enough for a silent server to be given up well within the 8000 ms the tests wait.
        CQuoteWidget::agreementTimeoutMs() = 1500;
        makeDock();
    }

    void TearDown() override
    {
        // The dock goes first, so the timeout and the stored record are reset with no dock left
        // that could use them.
        dock.reset();
        CQuoteWidget::agreementTimeoutMs() = 30000;
        storeAgreement({});
    }

    // Stores a whole new record under the user's key. An empty list leaves a record without items,
    // which asks for no agreement at all.
    static void storeAgreement(const std::vector<std::pair<std::string, bool>>& items)
    {
        auto record = std::make_shared<pylon::datacenter::CBatchAgreementInfo>();
        record->set_user_name("gate_user");
        for (const auto& [type, need] : items) {
            auto* item = record->add_items();
            item->set_type(type);
            item->set_needagreeable(need);
        }
        const int type = pylon::utils::GetMessageTypeId(record);
        pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter()->getUserData("")->setData(
            type, "gate_user", record);
    }

    // Starts from a fresh configuration on each call, so nothing set by an earlier test step is
    // carried over except what the fixture's defaults contain.
    static void useAddress(const std::string& url)
    {
        bussiness_test::SystemConfig config;
        config.futureDataSubscribe = url;
        bussiness_test::loadSystemConfig(config);
    }

    // The certificate is issued for "localhost", so https tests must address the peer by that name
    // and not by 127.0.0.1.
    std::vector<std::string> httpsArgs() const
    {
        return {s_certs->certFile("localhost"), s_certs->keyFile("localhost")};
    }

    // Selects global futures and waits until the gate is done; counts GUI timer ticks meanwhile.
    int selectFuturesAndWait(int waitMs = 8000)
    {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(20);
        dock->marketRow()->setCurrentIndex(4);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !dock->gatePending(); }, waitMs));
        return ticks;
    }

    static CTestCerts* s_certs;
};

CTestCerts* QuoteGateTest::s_certs = nullptr;

TEST_F(QuoteGateTest, UsQuestionnaireAtEverySelectionWhileTheItemNeedsIt)
{
    struct Case
    {
        std::vector<std::pair<std::string, bool>> items;
        int questionnaires;
    };
    // Each case selects the US market twice, with Hong Kong in between, so an open item gives two
    // questionnaires. An item that is already settled, one for another agreement, or no item gives
    // none.
    const std::vector<Case> cases = {
        {{{"US_LOGIN_AGREEMENT", true}}, 2},
        {{{"US_LOGIN_AGREEMENT", false}}, 0},
        {{{"FUTURE_SUBSCRIBE_AGREEMENT", true}}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        storeAgreement(c.items);
        dialogs.questionnaires = 0;
        dock->marketRow()->setCurrentIndex(2);
        dock->marketRow()->setCurrentIndex(1);
        dock->marketRow()->setCurrentIndex(2);
        EXPECT_EQ(dialogs.questionnaires, c.questionnaires) << c.items.size();
        EXPECT_EQ(dock->marketRow()->currentIndex(), 2);
        dock->marketRow()->setCurrentIndex(0);
    }
    // Only the US item: the futures market asks nothing and fetches nothing.
    storeAgreement({{"US_LOGIN_AGREEMENT", true}});
    // An address where no agreement could come from. A fetch started by mistake would leave the
    // gate pending right after the selection.
    useAddress("https://127.0.0.1:1/never");
    dock->marketRow()->setCurrentIndex(4);
    EXPECT_FALSE(dock->gatePending());
    EXPECT_TRUE(dialogs.agreements.isEmpty() && dialogs.warnings.isEmpty());
}

TEST_F(QuoteGateTest, FuturesAgreementSignedOnlyFromAPageThatCame)
{
    storeAgreement({{"FUTURE_SUBSCRIBE_AGREEMENT", true}});
    CPeerProcess peer("http_peer.js", httpsArgs());
    ASSERT_GT(peer.port(), 0);
    const std::string base = "https://localhost:" + std::to_string(peer.port());

    // The peer sends back the body given in the query, here the percent-encoded form of the page
    // expected two lines below.
    useAddress(base + "/json?body=%3Cp%3E%E5%8D%8F%E8%AE%AE%3C%2Fp%3E");
    EXPECT_GT(selectFuturesAndWait(), 0);
    EXPECT_EQ(dialogs.agreements, QStringList{"<p>协议</p>"});
    EXPECT_TRUE(dialogs.warnings.isEmpty());

    struct Failure
    {
        std::string path;
        const char* name;
    };
    // Covers a reply without a body, one of only a space and a line feed, and two error statuses.
    // The 500 does carry a page, so the status alone must be enough to refuse it.
    for (const Failure& f : {Failure{"/json", "empty body"}, Failure{"/json?body=%20%0A", "blank body"},
                             Failure{"/status/500?body=%3Cp%3Eno%3C%2Fp%3E", "status 500"},
                             Failure{"/status/404", "status 404"}}) {
        dialogs.agreements.clear();
        dialogs.warnings.clear();
        dock->marketRow()->setCurrentIndex(0);
        useAddress(base + f.path);
        selectFuturesAndWait();
        EXPECT_TRUE(dialogs.agreements.isEmpty()) << f.name;
        EXPECT_EQ(dialogs.warnings.size(), 1) << f.name;
    }
}

TEST_F(QuoteGateTest, SilentServerTimesOutWithABoxAndRepeatedSelectionsStartNothingNew)
{
    storeAgreement({{"FUTURE_SUBSCRIBE_AGREEMENT", true}});
    CPeerProcess silent("hostile_peer.js", {"silent"});
    ASSERT_GT(silent.port(), 0);
    useAddress("http://127.0.0.1:" + std::to_string(silent.port()) + "/agreement");
    // The helper is not used here because the test has to switch markets while the fetch is still
    // pending.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(20);
    dock->marketRow()->setCurrentIndex(4);
    ASSERT_TRUE(dock->gatePending());
    // Leaving and coming back while the fetch hangs starts no second one.
    dock->marketRow()->setCurrentIndex(0);
    dock->marketRow()->setCurrentIndex(4);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dock->gatePending(); }, 8000));
    // The timeout of 1500 ms leaves room for about 75 ticks of 20 ms, so more than 20 allows for a
    // slow machine and still proves the loop kept running.
    EXPECT_GT(ticks, 20);
    EXPECT_TRUE(dialogs.agreements.isEmpty());
    // One box for two selections: the second one joined the running fetch and added no outcome of
    // its own.
    EXPECT_EQ(dialogs.warnings.size(), 1);

    // A page cut short (200, half its length, then the connection ends) is not offered either.
    dialogs.warnings.clear();
    // Here the status is 200, so only the incomplete body can lead to the refusal.
    CPeerProcess cut("hostile_peer.js", {"truncated"});
    ASSERT_GT(cut.port(), 0);
    useAddress("http://127.0.0.1:" + std::to_string(cut.port()) + "/agreement");
    dock->marketRow()->setCurrentIndex(0);
    selectFuturesAndWait();
    EXPECT_TRUE(dialogs.agreements.isEmpty());
    EXPECT_EQ(dialogs.warnings.size(), 1);

    // A good server afterwards is served.
    CPeerProcess peer("http_peer.js", httpsArgs());
    useAddress("https://localhost:" + std::to_string(peer.port()) + "/json?body=ok");
    dock->marketRow()->setCurrentIndex(0);
    selectFuturesAndWait();
    EXPECT_EQ(dialogs.agreements, QStringList{"ok"});
}

TEST_F(QuoteGateTest, RedirectElsewherePlainHttpAndALeftMarketShowNoSigningDialog)
{
    storeAgreement({{"FUTURE_SUBSCRIBE_AGREEMENT", true}});
    CPeerProcess office("middle_office_peer.js", httpsArgs());
    ASSERT_GT(office.port(), 0);
    const QString base = QStringLiteral("https://localhost:%1").arg(office.port());
    QNetworkAccessManager network;
    // Tells the peer to answer the next GET of /agreement with a redirect to another host name on
    // the same port.
    const QByteArray script = QByteArray(R"({"method":"GET","path":"/agreement","replies":[{"status":302,)"
                                         R"("headers":{"Location":"https://other.example:)") +
                              QByteArray::number(office.port()) + R"(/agreement"},"body":""}]})";
    QNetworkRequest control(QUrl(base + "/__control/script"));
    control.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = network.post(control, script);
    // The script has to be in place before the dock asks for the page, so the test waits for the
    // reply to finish before it goes on.
    ASSERT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000));
    ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    reply->deleteLater();

    useAddress(base.toStdString() + "/agreement");
    selectFuturesAndWait();
    EXPECT_TRUE(dialogs.agreements.isEmpty());
    EXPECT_EQ(dialogs.warnings.size(), 1);

    // Plain http to another host is refused before anything is sent.
    dialogs.warnings.clear();
    dock->marketRow()->setCurrentIndex(0);
    useAddress("http://example.invalid/agreement");
    // The refusal comes within the selection itself: the gate is not pending afterwards and the
    // box is already counted, with no wait in between. The loopback addresses of the test before
    // were fetched over plain http, so it is the other host that makes the difference.
    dock->marketRow()->setCurrentIndex(4);
    EXPECT_FALSE(dock->gatePending());
    EXPECT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.agreements.isEmpty());

    // The page came after the user had moved on: nothing is shown.
    dialogs.warnings.clear();
    CPeerProcess peer("http_peer.js", httpsArgs());
    useAddress("https://localhost:" + std::to_string(peer.port()) + "/json?body=late");
    dock->marketRow()->setCurrentIndex(0);
    dock->marketRow()->setCurrentIndex(4);
    // The market is left before the event loop has run, so the page can only arrive afterwards.
    // The gate must still finish, yet neither the signing dialog nor a warning may appear on the
    // wrong market.
    dock->marketRow()->setCurrentIndex(3);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dock->gatePending(); }, 8000));
    EXPECT_TRUE(dialogs.agreements.isEmpty());
    EXPECT_TRUE(dialogs.warnings.isEmpty());
}

// The main window's panel table wires the quote dock by signature: every row resolves on it.
TEST(QuoteDockLinksTest, EveryLinkOfTheQuoteListRowResolvesOnTheDock)
{
    EXPECT_EQ(pylon::ui::unresolvedPanelLinks(QStringLiteral("quoterList"), CQuoteWidget::staticMetaObject),
              QStringList());
}

}  // namespace
}  // namespace norva::test
