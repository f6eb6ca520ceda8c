/*
 * Drives the account overview panel CPanelSelf as a whole, with its tabs, summaries, grids and
 * signals, over a data center filled by the test. The fixture adds one futures account and one
 * contract; tests that need stock pages add a stock account before they build the panel. Where
 * account data or trade pages matter, the panel is built, told onUiStarted, and then switched to a
 * tab, and the checks read the summary of that tab. Layout tests also show the panel and let
 * events run before they measure.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/tab_control.h"
#include "core/UiCore/Widgets/widget_events.h"
#include "support/probe_skin.h"
#include "datacenter/contract_data.h"
#include "trade_common_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiMain/panel_group.h"
#include "ui/uiPannel/self/ac_info_item.h"
#include "ui/uiPannel/self/panel_self.h"
#include "ui/uiPannel/self/self_account_future_widget.h"
#include "ui/uiPannel/self/self_account_stock_widget.h"
#include "ui/uiPannel/self/self_business_widget.h"
#include "ui/uiPannel/self/self_trade_info_widget.h"
#include "ui/uiPannel/trade/stocks/his_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"
#include "ui/uiPannel/trade/common_page.h"

namespace panel_self_test {

using namespace trade_login_test;
namespace pbc = norva::common;
using norva::pylon::ui::CPanelSelf;
using norva::pylon::ui::CSelfAccountFutureWidget;

// Every test starts with the futures account F1001 as the current one and HKFE MHIM4 as the single
// contract loaded here, so an instrument text either names that contract or finds none.
class PanelSelfTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        TradeLoginTest::SetUp();
        // Set on the class and not on an object, so what an earlier test left there would
        // otherwise carry over.
        CCommonPage::setUiReady(nullptr);
        addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN"}});
        m_dataCenter->setCurrentAccount(std::string("F1001"));
        auto instrument = std::make_shared<pbc::InstrumentInfo>();
        instrument->mutable_base()->set_exchange(pbc::HKFE);
        instrument->mutable_base()->set_instr_code("MHIM4");
        m_dataCenter->getContractData()->Initialize({instrument}, false);
    }
};

TEST_F(PanelSelfTest, ForexTabOnlyWhenTheSystemShowsIt)
{
    const std::pair<bool, QStringList> cases[] = {
        {true, {"港股", "美股", "期货", "外汇"}},
        {false, {"港股", "美股", "期货"}},
    };
    for (const auto& [forex, titles] : cases) {
        // The flag goes in through the constructor, so each case needs a panel of its own; the
        // titles are compared in tab order, not just as a set.
        CPanelSelf panel(0, nullptr, services(), forex);
        QStringList shown;
        for (int i = 0; i < panel.tabs()->count(); ++i) {
            shown << panel.tabs()->page(i)->text();
        }
        EXPECT_EQ(shown, titles) << forex;
    }
}

// The panel's background fills it, the title strip lies on the background 15 px in from three
// sides at the skin's tool-bar height, and the main list with the market tabs is over both;
// every resize places them again.
TEST_F(PanelSelfTest, TheBackgroundAndTitleStripFollowThePanelsSize)
{
    using norva::pylon::uicore::CImageWidget;
    CPanelSelf panel(0, nullptr, services(), true);
    panel.resize(900, 600);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    auto* background = panel.findChild<CImageWidget*>(QStringLiteral("self_background"));
    auto* strip = panel.findChild<CImageWidget*>(QStringLiteral("self_title_strip"));
    auto* mainList = panel.findChild<norva::pylon::uicore::CWidgetList*>(QStringLiteral("self_main_list"));
    ASSERT_NE(background, nullptr);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(mainList, nullptr);
    EXPECT_EQ(strip->parentWidget(), background);
    EXPECT_TRUE(mainList->isAncestorOf(panel.tabs()));
    const int stripHeight = norva::pylon::uicore::CUIResMgr::getInstance()->size(QStringLiteral("siz_self_info_tool_bar_height"));
    // With a height of 0 the strip's geometry could match while nothing of it showed.
    ASSERT_GT(stripHeight, 0);
    // The first size is the one the panel already has and checks the layout made on showing; the
    // second is a true resize. At 1240 wide the strip must be 1210 wide, from 15 to 15 px before
    // the right edge.
    for (const QSize& size : {QSize(900, 600), QSize(1240, 700)}) {
        SCOPED_TRACE(size.width());
        panel.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(background->geometry(), QRect(QPoint(0, 0), size));
        EXPECT_EQ(strip->geometry(), QRect(15, 15, size.width() - 30, stripHeight));
        EXPECT_EQ(mainList->geometry(), QRect(QPoint(0, 0), size));
    }
    // Under the tabs' 10 px margin the title strip's own image shows.
    const QImage shot = panel.grab().toImage();
    // The point is 2 px inside the strip's left edge and half way down it, away from its borders.
    EXPECT_EQ(shot.pixelColor(17, 15 + stripHeight / 2),
              norva::test::probeImageColor(norva::test::probeImageIndex(QStringLiteral("norva_bg_mine")), 0));
}

TEST_F(PanelSelfTest, ATabChangeMakesTheOverviewTheLoginOriginAndPicksTheSummary)
{
    CPanelSelf panel(0, nullptr, services(), true);
    // Set after the panel is built, so the 2 read below can only come from the tab change.
    norva::pylon::ui::setTradeLoginOrigin(1);
    panel.tabs()->setCurrentIndex(CPanelSelf::Futures);
    EXPECT_EQ(norva::pylon::ui::tradeLoginOrigin(), 2);
    EXPECT_EQ(panel.currentSummary(), panel.futureSummary());
}

TEST_F(PanelSelfTest, AnOverviewInstrumentSwitchesTheTradeTypeAndCarriesTheInstrument)
{
    CPanelSelf panel(0, nullptr, services(), true);
    QSignalSpy types(&panel, &CPanelSelf::sigTypeChange);
    QSignalSpy instruments(&panel, &CPanelSelf::sigDataChange);
    // The text joins exchange and code with an underscore. The third argument comes out as the
    // trade type, and the contract is looked up for the second signal.
    panel.handleMsg(5000011, 292, 2, QStringLiteral("HKFE_MHIM4"), nullptr);
    ASSERT_EQ(types.count(), 1);
    EXPECT_EQ(types.at(0).at(0).toInt(), 2);
    ASSERT_EQ(instruments.count(), 1);
    // An unknown code still switches the type but sends no instrument. The next call names a known
    // contract with 0 in place of 292, and it too sends only the type: three types in all, one
    // instrument.
    panel.handleMsg(5000011, 292, 2, QStringLiteral("HKFE_NOPE"), nullptr);
    panel.handleMsg(5000011, 0, 1, QStringLiteral("HKFE_MHIM4"), nullptr);
    EXPECT_EQ(types.count(), 3);
    EXPECT_EQ(instruments.count(), 1);
}

TEST_F(PanelSelfTest, TheColourSettingRecoloursTheProfitFiguresAtOnce)
{
    // A changed copy is handed back through setAccountInfo instead of editing the account's own
    // figures, and this is done before the panel exists, so its first fill already has the loss.
    auto figures = std::make_shared<dc::CAccountInfo>(*m_dataCenter->getAccount("F1001")->getAccountInfo());
    auto* entry = figures->mutable_future()->add_total_info();
    entry->set_zone("ALL");
    entry->set_position_profit(-1234.5);
    m_dataCenter->getAccount("F1001")->setAccountInfo(figures);
    CPanelSelf panel(0, nullptr, services(), true);
    panel.onUiStarted();
    panel.tabs()->setCurrentIndex(CPanelSelf::Futures);
    auto* profit = panel.futureSummary()->largeItem(CSelfAccountFutureWidget::PositionProfit);
    // Makes sure the loss has arrived before the colours are judged; without it a colour failure
    // could just mean missing data.
    ASSERT_EQ(profit->value(), QStringLiteral("-1,234.50"));
    // No new figures come between the two settings, so the colour must be worked out again from
    // the value shown: a loss is clr_rise under 1 and clr_fall under 0.
    panel.slotSettingDataChanged(5000006, 1);
    EXPECT_STREQ(profit->valueColorKey(), "clr_rise");
    panel.slotSettingDataChanged(5000006, 0);
    EXPECT_STREQ(profit->valueColorKey(), "clr_fall");
}

TEST_F(PanelSelfTest, TheStockTabsTellBothStockSummariesTheirHistoryMarket)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    CPanelSelf panel(0, nullptr, services(), true);
    panel.onUiStarted();
    // Gives the history page's market tab, or -1 when the trade info or the page is not there; -1
    // matches neither expected value, so a missing page fails the test and does not crash it. The
    // cast holds for the Hong Kong and US summaries only.
    const auto market = [&panel](int summary) {
        auto* stock = static_cast<norva::pylon::ui::CSelfAccountStockWidget*>(panel.summary(summary));
        auto* page = stock->tradeInfo() ? stock->tradeInfo()->stockPage()->hisOrderPage() : nullptr;
        return page != nullptr ? page->activeMarketTab() : -1;
    };
    // The US tab comes first and Hong Kong second, so the second case has to move both summaries
    // back from 2 to 1. The summary that is not on the current tab is told as well.
    const std::pair<int, int> cases[] = {{CPanelSelf::Us, 2}, {CPanelSelf::HongKong, 1}};
    for (const auto& [tab, expected] : cases) {
        panel.tabs()->setCurrentIndex(tab);
        EXPECT_EQ(market(CPanelSelf::HongKong), expected) << tab;
        EXPECT_EQ(market(CPanelSelf::Us), expected) << tab;
    }
}

// The overview in the main window at its minimum size (1480 x 728 leaves the panel 1420 x 636)
// and full screen: the Hong Kong summary keeps its trade pages' room for the holdings, the grid
// below it keeps its rows apart, and what the panel cannot show the tab scrolls to.
TEST_F(PanelSelfTest, AShortPanelScrollsItsTabAndKeepsEverySectionsRoom)
{
    addAccounts({{"S2001", "STOCK", "SECURITIES_CASH", "OPEN"}});
    // The window takes 60 px of width and 92 of height from the panel: 1480 x 728 leaves 1420 x
    // 636, and 1920 x 1080 leaves 1860 x 988. The middle size has to pass the room checks only;
    // nothing is asked of its scroll bar.
    const QSize sizes[] = {{1420, 636}, {1540, 808}, {1860, 988}};
    for (const QSize& size : sizes) {
        CPanelSelf panel(0, nullptr, services(), true);
        panel.resize(size);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        panel.onUiStarted();
        panel.tabs()->setCurrentIndex(CPanelSelf::HongKong);
        QApplication::processEvents();
        auto* stock = static_cast<norva::pylon::ui::CSelfAccountStockWidget*>(panel.summary(CPanelSelf::HongKong));
        ASSERT_NE(stock->tradeInfo(), nullptr);
        auto* info = stock->tradeInfo();
        // Its tabs, the table's header and a row at the least.
        EXPECT_GE(info->height(), 28 + 26 + 24) << size.height();
        EXPECT_GE(info->height(), info->minimumHeight()) << size.height();
        auto* grid = panel.businessGrid(CPanelSelf::HongKong);
        ASSERT_TRUE(grid->isVisible());
        EXPECT_GE(grid->height(), grid->minimumHeight()) << size.height();
        // The summary lies above the grid, no section over another.
        const QPoint summaryBottom = stock->mapTo(&panel, QPoint(0, stock->height()));
        const QPoint gridTop = grid->mapTo(&panel, QPoint(0, 0));
        EXPECT_LE(summaryBottom.y(), gridTop.y()) << size.height();
        QList<QRect> rows;
        // The search goes through all levels below the grid, so each entry is mapped to the grid's
        // coordinates; its own geometry would be relative to its direct parent.
        for (QWidget* child : grid->findChildren<QWidget*>()) {
            if (child->isVisible() && child->objectName().startsWith(QStringLiteral("self_business_entry_"))) {
                rows.append(QRect(child->mapTo(grid, QPoint(0, 0)), child->size()));
            }
        }
        // With fewer than two entries the pair loop below would pass without comparing anything,
        // for instance after a change of the object names.
        ASSERT_GE(rows.size(), 8);
        for (int i = 0; i < rows.size(); ++i) {
            for (int j = i + 1; j < rows.size(); ++j) {
                // QRect counts whole pixels, so entries that merely share an edge do not
                // intersect.
                EXPECT_FALSE(rows[i].intersects(rows[j])) << size.height() << ": " << i << " over " << j;
            }
        }
        // The bar is looked for from two parents above the summary, the widget used as the tab
        // below; another level of nesting would break this path.
        auto* bar = stock->parentWidget()->parentWidget()->findChild<QScrollBar*>(QStringLiteral("self_market_scroll"));
        ASSERT_NE(bar, nullptr);
        if (size.height() == 636) {
            EXPECT_TRUE(bar->isVisible());
            EXPECT_GT(bar->maximum(), 0);
            // Scrolled to its end the grid's last row is in sight.
            bar->setValue(bar->maximum());
            QWidget* tab = stock->parentWidget()->parentWidget();
            // The grid's bottom is measured in the tab after scrolling, with one pixel allowed.
            EXPECT_LE(grid->mapTo(tab, QPoint(0, grid->height())).y(), tab->height() + 1);
        } else if (size.height() == 988) {
            EXPECT_FALSE(bar->isVisible());
        }
    }
}

}  // namespace panel_self_test
