// The stock tab page: its tabs, the counts in their titles, the double-click hand-over of a row's
// instrument, the market passed to the pages, and the logged-in stock panel that builds it on its
// first activation.

#include <gtest/gtest.h>

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "support/recording_host.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/main_tabs_checks.h"
#include "ui/uiPannel/trade/stocks/day_deal_stocks_page.h"
#include "ui/uiPannel/trade/stocks/his_stocks_page.h"
#include "ui/uiPannel/trade/stocks/order_param_stocks_logined_widget.h"
#include "ui/uiPannel/trade/stocks/panel_stocks_logined_widget.h"
#include "ui/uiPannel/trade/stocks/pending_order_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stock_pages_support.h"
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"
#include "ui/uiPannel/trade/stocks/today_order_stocks_page.h"
#include "ui/uiPannel/trade/trade_panel_parts.h"

namespace {

using namespace stock_pages_test;
using norva::pylon::ui::CPanelStocksLogined;
using norva::pylon::ui::CStocksTabControlPage;
using norva::test::CRecordingHost;

class StockTabPageTest : public StockPagesTest
{
protected:
    CStocksTabControlPage* makeTabs(CRecordingHost& host, int mode = 0)
    {
        host.resize(1000, 400);
        auto* tabs = new CStocksTabControlPage(&host, services());
        tabs->setPanelMode(mode);
        tabs->resize(1000, 400);
        tabs->initTabs();
        host.show();
        return tabs;
    }

    static QStringList titles(uicore::CStandardTabControl* tabs)
    {
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i) {
            out.append(tabs->page(i)->text());
        }
        return out;
    }
};

TEST_F(StockTabPageTest, TheTabsAndTheCountsInTheirTitles)
{
    CRecordingHost host;
    CStocksTabControlPage* tabs = makeTabs(host);
    EXPECT_EQ(titles(tabs->mainTabs()), (QStringList{"持仓", "订单", "交易历史"}));
    EXPECT_EQ(titles(tabs->orderTabs()), (QStringList{"当前挂单", "当日成交", "当日委托"}));
    EXPECT_EQ(titles(tabs->historyTabs()), (QStringList{"历史委托", "历史成交"}));
    EXPECT_EQ(tabs->orderTabs()->pageWidget(0), static_cast<QWidget*>(tabs->pendingOrderPage()));
    EXPECT_EQ(tabs->orderTabs()->pageWidget(1), static_cast<QWidget*>(tabs->todayDealPage()));
    EXPECT_EQ(tabs->orderTabs()->pageWidget(2), static_cast<QWidget*>(tabs->todayOrderPage()));
    EXPECT_EQ(tabs->historyTabs()->pageWidget(0), static_cast<QWidget*>(tabs->hisOrderPage()));
    EXPECT_EQ(tabs->historyTabs()->pageWidget(1), static_cast<QWidget*>(tabs->hisDealPage()));
    EXPECT_EQ(tabs->mainTabs()->pageWidget(0), tabs->positionPage());

    struct
    {
        std::uint32_t code;
        std::uint32_t count;
        uicore::CStandardTabControl* control;
        const char* title;
    } cases[] = {{5000028, 3, tabs->mainTabs(), "持仓(3)"},     {5000028, 0, tabs->mainTabs(), "持仓"},
                 {5000029, 2, tabs->orderTabs(), "当前挂单(2)"}, {5000029, 0, tabs->orderTabs(), "当前挂单"},
                 {5000028, 3, tabs->mainTabs(), "持仓(3)"},     {5000029, 7, tabs->orderTabs(), "当前挂单(7)"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(tabs->handleMsg(c.code, 0, c.count, QString(), nullptr));
        EXPECT_EQ(c.control->page(0)->text(), QString::fromUtf8(c.title)) << c.code << " " << c.count;
    }
    // A language change keeps both counts; the other titles are set afresh.
    tabs->historyTabs()->page(1)->setText(QStringLiteral("stale"));
    tabs->retranslateUi();
    EXPECT_EQ(tabs->mainTabs()->page(0)->text(), QStringLiteral("持仓(3)"));
    EXPECT_EQ(tabs->orderTabs()->page(0)->text(), QStringLiteral("当前挂单(7)"));
    EXPECT_EQ(tabs->historyTabs()->page(1)->text(), QStringLiteral("历史成交"));
    // -1 keeps the current main tab.
    tabs->setCurrentPage(2);
    tabs->setCurrentPage(-1);
    EXPECT_EQ(tabs->mainTabs()->currentIndex(), 2);
    EXPECT_EQ(tabs->shownPage(), static_cast<QWidget*>(tabs->hisOrderPage()));
    // The pending page sits in its group: showing it alone changes nothing.
    tabs->showPendingPage();
    EXPECT_EQ(tabs->mainTabs()->currentIndex(), 2);
}

TEST_F(StockTabPageTest, CountsBeforeTheTabsChangeNothing)
{
    CRecordingHost host;
    auto* tabs = new CStocksTabControlPage(&host, services());
    EXPECT_TRUE(tabs->handleMsg(5000028, 0, 4, QString(), nullptr));
    tabs->initTabs();
    EXPECT_EQ(tabs->mainTabs()->page(0)->text(), QStringLiteral("持仓"));
}

TEST_F(StockTabPageTest, ADoubleClickedRowGoesUpAsTheInstrumentOfItsExchange)
{
    stockAccount();
    auto filled = order("SO-1", ag::SEHK, "00700", ag::FEX);
    filled->set_exec_qty(100);
    publish(filled);
    for (int mode : {0, 292}) {
        CRecordingHost host;
        CStocksTabControlPage* tabs = makeTabs(host, mode);
        tabs->setCurrentPage(1);
        tabs->setOrderSubPage(2);
        ASSERT_EQ(tabs->shownPage(), static_cast<QWidget*>(tabs->todayOrderPage()));
        ASSERT_EQ(tabs->todayOrderPage()->table()->rowCount(), 1);
        // No current row: an empty text.
        tabs->todayOrderPage()->table()->selectRow(-1);
        host.clear();
        EXPECT_TRUE(tabs->handleMsg(41, 4, 0, QString(), nullptr));
        const std::uint32_t code = mode == 0 ? 41 : 5000011;
        ASSERT_EQ(host.of(code).size(), 1u);
        EXPECT_EQ(host.of(code)[0].text, QString());
        // The row's 00700 is SEHK's, though SZSE's comes first by code alone.
        tabs->todayOrderPage()->table()->selectRow(0);
        host.clear();
        EXPECT_TRUE(tabs->handleMsg(41, 4, 0, QString(), nullptr));
        ASSERT_EQ(host.of(code).size(), 1u);
        if (mode == 0) {
            EXPECT_EQ(host.of(41)[0].w, 0u);
            EXPECT_EQ(host.of(41)[0].l, 1u);
            EXPECT_EQ(host.of(41)[0].text, QStringLiteral("SEHK00700"));
        } else {
            EXPECT_EQ(host.of(5000011)[0].w, 292u);
            EXPECT_EQ(host.of(5000011)[0].l, 2u);
            EXPECT_EQ(host.of(5000011)[0].text, QStringLiteral("SEHK_00700"));
        }
    }
    CRecordingHost host;
    CStocksTabControlPage* tabs = makeTabs(host);
    EXPECT_EQ(tabs->instrumentKey(ag::SZSE, "00700"), QStringLiteral("SZSE_00700"));
    EXPECT_EQ(tabs->instrumentKey(ag::SEHK, "00700"), QStringLiteral("SEHK_00700"));
    // A US record of an exchange the contract data files elsewhere still finds its US instrument.
    EXPECT_EQ(tabs->instrumentKey(ag::NYSE, "AAPL"), QStringLiteral("NASDAQ_AAPL"));
    EXPECT_EQ(tabs->instrumentKey(ag::SEHK, "AAPL"), QString());
    EXPECT_EQ(tabs->instrumentKey(ag::SEHK, "09999"), QString());
}

TEST_F(StockTabPageTest, TheMarketReachesEveryPageAndTheOverviewTabTheHistoryPages)
{
    stockAccount();
    publish(order("H-1", ag::SEHK, "00700", ag::QUEUED));
    publish(order("U-1", ag::NASDAQ, "AAPL", ag::QUEUED));
    CRecordingHost host;
    CStocksTabControlPage* tabs = makeTabs(host);
    ASSERT_EQ(tabs->pendingOrderPage()->model()->rowCount(), 1);
    EXPECT_NE(tabs->pendingOrderPage()->model()->findRow(QStringLiteral("H-1")), nullptr);
    tabs->setExchange(17);
    for (norva::pylon::ui::CStockListPage* page :
         std::initializer_list<norva::pylon::ui::CStockListPage*>{tabs->pendingOrderPage(), tabs->todayOrderPage(),
                                                                  tabs->todayDealPage(), tabs->hisOrderPage(),
                                                                  tabs->hisDealPage()}) {
        EXPECT_EQ(page->market(), 17) << page->objectName().toStdString();
    }
    ASSERT_EQ(tabs->todayOrderPage()->model()->rowCount(), 1);
    EXPECT_NE(tabs->todayOrderPage()->model()->findRow(QStringLiteral("U-1")), nullptr);
    tabs->setMarket(2);
    EXPECT_EQ(tabs->hisOrderPage()->activeMarketTab(), 2);
    EXPECT_EQ(tabs->hisDealPage()->activeMarketTab(), 2);
}

TEST_F(StockTabPageTest, ThePanelBuildsItsTabsOnceTheWindowsAreUpInTheMarketPicked)
{
    bool running = false;
    CCommonPage::setUiReady([&running] { return running; });
    stockAccount();
    publish(order("U-1", ag::NASDAQ, "AAPL", ag::QUEUED));
    CRecordingHost host;
    auto* panel = new CPanelStocksLogined(&host, &host, services());
    panel->createUI();
    panel->setTradeType(1, 17);
    host.show();
    EXPECT_FALSE(panel->isInitialised());
    EXPECT_EQ(panel->tabPage()->mainTabs()->count(), 0);
    running = true;
    panel->hide();
    panel->show();
    ASSERT_TRUE(panel->isInitialised());
    EXPECT_EQ(panel->tabPage()->mainTabs()->count(), 3);
    ASSERT_NE(panel->tabPage()->todayOrderPage()->table(), nullptr);
    EXPECT_EQ(panel->tabPage()->todayOrderPage()->market(), 17);
    EXPECT_EQ(panel->tabPage()->todayOrderPage()->table()->rowCount(), 1);
    // Back to Hong Kong: the US order leaves.
    panel->setTradeType(1, 15);
    EXPECT_EQ(panel->tabPage()->todayOrderPage()->table()->rowCount(), 0);
    // Not a stock market: ignored.
    panel->setTradeType(1, 16);
    EXPECT_EQ(panel->exchange(), 15);
    panel->showOrderHistory();
    EXPECT_EQ(panel->tabPage()->mainTabs()->currentIndex(), 2);
    // The account bar's gap lies between the tabs and the ticket at the right edge.
    host.resize(1300, 700);
    panel->resize(1300, 700);
    panel->setTicketGap(240);
    QApplication::processEvents();
    const int ticket = panel->ticket()->width();
    EXPECT_EQ(panel->ticket()->geometry().right(), 1300 - 1);
    EXPECT_EQ(panel->tabPage()->geometry().right(), 1300 - ticket - 240 - 1);
    panel->setRightMargin(20);
    QApplication::processEvents();
    EXPECT_EQ(panel->ticket()->geometry().right(), 1300 - 20 - 1);
    // A row's instrument and an order command stop at the panel.
    host.clear();
    panel->tabPage()->handleMsg(41, 0, 0, QString(), nullptr);
    EXPECT_TRUE(host.of(41).empty());
}

TEST_F(StockTabPageTest, TheTradingWidgetMakesTheStockPanelForKindOne)
{
    norva::pylon::ui::registerStocksTradePanel();
    CRecordingHost host;
    std::unique_ptr<norva::pylon::ui::ILoggedInTradePanel> made(
        norva::pylon::ui::makeLoggedInTradePanel(norva::pylon::ui::kStockKind, &host, &host));
    EXPECT_NE(dynamic_cast<CPanelStocksLogined*>(made.get()), nullptr);
}

// Narrow as at the window's minimum size, the main tabs end left of the trading widget's refresh and
// hide buttons over the right end of their row, their titles cut to what is left; wide, every title
// reads whole. The account overview lays no buttons there.
TEST_F(StockTabPageTest, TheMainTabsEndLeftOfTheButtonsOverTheirRow)
{
    CRecordingHost host;
    CStocksTabControlPage* tabs = makeTabs(host);
    CRecordingHost overviewHost;
    trade_tabs_test::expectMainTabsClearOfTheButtons(tabs, makeTabs(overviewHost), titles(tabs->mainTabs()));
}

// On a window too narrow for the tabs, the account bar and the ticket side by side, the panel asks
// for the width that holds its main tabs whole beside the other two.
TEST_F(StockTabPageTest, AtItsLeastWidthThePanelHoldsItsMainTabsBesideTheTicket)
{
    CCommonPage::setUiReady([] { return true; });
    stockAccount();
    CRecordingHost host;
    auto* panel = new CPanelStocksLogined(&host, &host, services());
    panel->createUI();
    host.show();
    ASSERT_TRUE(panel->isInitialised());
    const int gap = norva::pylon::uicore::CUIResMgr::getInstance()->size("size_trade_account_bar_width");
    trade_tabs_test::expectTheLeastWidthHoldsTheMainTabs(panel, gap);
}

}  // namespace
