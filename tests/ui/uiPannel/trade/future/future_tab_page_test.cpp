// The futures tab page: its tabs, the counts in their titles, the double-click routing, and the
// logged-in futures panel that builds it on its first activation.

#include <gtest/gtest.h>

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/high_performance_table.h"
#include "support/recording_host.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/future/fund_inquiry_page.h"
#include "ui/uiPannel/trade/future/future_pages_support.h"
#include "ui/uiPannel/trade/future/future_tab_control_page.h"
#include "ui/uiPannel/trade/future/his_deal_page.h"
#include "ui/uiPannel/trade/future/panel_future_logined_widget.h"
#include "ui/uiPannel/trade/future/today_deal_page.h"
#include "ui/uiPannel/trade/future/today_order_page.h"
#include "ui/uiPannel/trade/main_tabs_checks.h"

namespace {

using namespace future_pages_test;
using norva::pylon::ui::CFutureTabControlPage;
using norva::pylon::ui::CPanelFutureLogined;
using norva::test::CRecordingHost;

class FutureTabPageTest : public FuturePagesTest
{
protected:
    CFutureTabControlPage* makeTabs(CRecordingHost& host, int mode = 0)
    {
        host.resize(1000, 400);
        auto* tabs = new CFutureTabControlPage(&host, services());
        tabs->setPanelMode(mode);
        tabs->resize(1000, 400);
        tabs->initTabs();
        host.show();
        return tabs;
    }

    QStringList titles(uicore::CStandardTabControl* tabs)
    {
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i) {
            out.append(tabs->page(i)->text());
        }
        return out;
    }
};

TEST_F(FutureTabPageTest, TheTabsAndTheCountsInTheirTitles)
{
    CRecordingHost host;
    CFutureTabControlPage* tabs = makeTabs(host);
    EXPECT_EQ(titles(tabs->mainTabs()), (QStringList{"持仓", "订单", "交易历史", "资金查询"}));
    EXPECT_EQ(titles(tabs->orderTabs()), (QStringList{"当前挂单", "当日成交", "当日委托"}));
    EXPECT_EQ(titles(tabs->historyTabs()), (QStringList{"历史委托", "历史成交"}));
    EXPECT_EQ(tabs->orderTabs()->pageWidget(2), static_cast<QWidget*>(tabs->todayOrderPage()));
    EXPECT_EQ(tabs->historyTabs()->pageWidget(1), static_cast<QWidget*>(tabs->hisDealPage()));
    EXPECT_EQ(tabs->mainTabs()->pageWidget(3), static_cast<QWidget*>(tabs->fundPage()));

    struct
    {
        std::uint32_t code;
        std::uint32_t count;
        uicore::CStandardTabControl* control;
        const char* title;
    } cases[] = {{5000028, 12, tabs->mainTabs(), "持仓(12)"},
                 {5000028, 0, tabs->mainTabs(), "持仓"},
                 {5000029, 2, tabs->orderTabs(), "当前挂单(2)"},
                 {5000029, 0, tabs->orderTabs(), "当前挂单"},
                 {5000028, 3, tabs->mainTabs(), "持仓(3)"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(tabs->handleMsg(c.code, 0, c.count, QString(), nullptr));
        EXPECT_EQ(c.control->page(0)->text(), QString::fromUtf8(c.title)) << c.code << " " << c.count;
    }
    // A language change keeps the count.
    tabs->retranslateUi();
    EXPECT_EQ(tabs->mainTabs()->page(0)->text(), QStringLiteral("持仓(3)"));
    // -1 keeps the current main tab.
    tabs->setCurrentPage(3);
    tabs->setCurrentPage(-1);
    EXPECT_EQ(tabs->mainTabs()->currentIndex(), 3);
    EXPECT_EQ(tabs->shownPage(), static_cast<QWidget*>(tabs->fundPage()));
}

TEST_F(FutureTabPageTest, ADoubleClickedRowGoesUpAsItsInstrument)
{
    futuresAccount();
    auto fill = deal("MHIM4", "M-1");
    m_dataCenter->getAccount("F1001")->setData(dc::recordTypeId<esunny::MatchInfo>(), "M-1", fill);
    for (int mode : {0, 292}) {
        CRecordingHost host;
        CFutureTabControlPage* tabs = makeTabs(host, mode);
        tabs->setCurrentPage(1);
        tabs->setOrderSubPage(1);
        ASSERT_EQ(tabs->shownPage(), static_cast<QWidget*>(tabs->todayDealPage()));
        ASSERT_EQ(tabs->todayDealPage()->table()->rowCount(), 1);
        tabs->todayDealPage()->table()->selectRow(0);
        host.clear();
        EXPECT_TRUE(tabs->handleMsg(41, 4, 0, QString(), nullptr));
        if (mode == 0) {
            ASSERT_EQ(host.of(41).size(), 1u);
            EXPECT_EQ(host.of(41)[0].w, 0u);
            EXPECT_EQ(host.of(41)[0].l, 1u);
            EXPECT_EQ(host.of(41)[0].text, QStringLiteral("HKFEMHIM4"));
        } else {
            ASSERT_EQ(host.of(5000011).size(), 1u);
            EXPECT_EQ(host.of(5000011)[0].w, 292u);
            EXPECT_EQ(host.of(5000011)[0].l, 2u);
            EXPECT_EQ(host.of(5000011)[0].text, QStringLiteral("HKFE_MHIM4"));
            // The fund page has no instrument.
            tabs->setCurrentPage(3);
            host.clear();
            EXPECT_TRUE(tabs->handleMsg(41, 4, 0, QString(), nullptr));
            ASSERT_EQ(host.of(5000011).size(), 1u);
            EXPECT_EQ(host.of(5000011)[0].text, QStringLiteral("_"));
        }
    }
}

TEST_F(FutureTabPageTest, ThePanelBuildsItsTabsOnceTheWindowsAreUp)
{
    bool running = false;
    CCommonPage::setUiReady([&running] { return running; });
    futuresAccount();
    m_dataCenter->getAccount("F1001")->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), "O-1",
                                               order("MHIM4", "O-1"));
    CRecordingHost host;
    auto* panel = new CPanelFutureLogined(&host, &host, services());
    panel->createUI();
    host.show();
    EXPECT_FALSE(panel->isInitialised());
    EXPECT_EQ(panel->tabPage()->mainTabs()->count(), 0);
    running = true;
    panel->hide();
    panel->show();
    ASSERT_TRUE(panel->isInitialised());
    EXPECT_EQ(panel->tabPage()->mainTabs()->count(), 4);
    // The stored orders are loaded with the tabs.
    ASSERT_NE(panel->tabPage()->todayOrderPage()->table(), nullptr);
    EXPECT_EQ(panel->tabPage()->todayOrderPage()->table()->rowCount(), 1);
    panel->showOrderHistory();
    EXPECT_EQ(panel->tabPage()->mainTabs()->currentIndex(), 2);
    // A row's instrument stops at the panel.
    host.clear();
    panel->tabPage()->handleMsg(41, 0, 0, QString(), nullptr);
    EXPECT_TRUE(host.of(41).empty());
}

// Narrow as at the window's minimum size, the main tabs end left of the trading widget's refresh and
// hide buttons over the right end of their row, their titles cut to what is left; wide, every title
// reads whole. The account overview lays no buttons there.
TEST_F(FutureTabPageTest, TheMainTabsEndLeftOfTheButtonsOverTheirRow)
{
    CRecordingHost host;
    CFutureTabControlPage* tabs = makeTabs(host);
    CRecordingHost overviewHost;
    trade_tabs_test::expectMainTabsClearOfTheButtons(tabs, makeTabs(overviewHost), titles(tabs->mainTabs()));
}

// On a window too narrow for the tabs, the account bar and the ticket side by side, the panel asks
// for the width that holds its main tabs whole beside the other two.
TEST_F(FutureTabPageTest, AtItsLeastWidthThePanelHoldsItsMainTabsBesideTheTicket)
{
    CCommonPage::setUiReady([] { return true; });
    futuresAccount();
    CRecordingHost host;
    auto* panel = new CPanelFutureLogined(&host, &host, services());
    panel->createUI();
    host.show();
    ASSERT_TRUE(panel->isInitialised());
    const int gap = norva::pylon::uicore::CUIResMgr::getInstance()->size("size_trade_account_bar_width");
    trade_tabs_test::expectTheLeastWidthHoldsTheMainTabs(panel, gap);
}

}  // namespace
