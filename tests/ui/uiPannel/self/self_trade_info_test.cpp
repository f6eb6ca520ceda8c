// The overview's trade info section on the real data center and trade clients: the page of its
// market, the first activation once the main windows are up with the reload on the client that
// serves the account, and a page built while the account is logged in following later records.

#include <QSignalSpy>

#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/self/self_trade_info_widget.h"
#include "ui/uiPannel/trade/common_page.h"
#include "ui/uiPannel/trade/future/future_tab_control_page.h"
#include "ui/uiPannel/trade/future/open_position_page.h"
#include "ui/uiPannel/trade/mt5/mt5_tab_control_page.h"
#include "ui/uiPannel/trade/stocks/stocks_tab_control_page.h"

namespace self_trade_info_test {

using namespace trade_login_test;
namespace bz = norva::pylon::bussiness;
namespace tg = norva::trade_gateway;
using norva::pylon::ui::CSelfTradeInfoWidget;

// Fixture on the login fixture's data center and clients. The readiness predicate is set through
// the class, so it belongs to the whole process and not to one section; both ends of a test clear
// it.
class SelfTradeInfoTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        TradeLoginTest::SetUp();
        // With no predicate set, an activation builds its pages at once, which the tests below
        // that never set one rely on.
        CCommonPage::setUiReady(nullptr);
    }
    void TearDown() override
    {
        // The activation test's predicate holds a reference to a local of its body. That local is
        // gone by now, so the predicate has to go before anything can call it again.
        CCommonPage::setUiReady(nullptr);
        TradeLoginTest::TearDown();
    }

    // The logins (21) a client reported.
    static int logins(const QSignalSpy& spy)
    {
        int count = 0;
        for (const auto& call : spy) {
            // Argument 0 is the status; any other status adds 0, so the count holds only the
            // reports of a login.
            count += call.at(0).value<bz::EInitAccStatus>() == bz::IAS_LOGGED_IN ? 1 : 0;
        }
        return count;
    }

    // Files the record under the contract code, so filing a code again updates that contract: XYZ
    // at 2 lots and then at 0 is one position closing, not two records. The account F1001 must
    // have been added before, as the store is used unchecked.
    void filePosition(const char* code, int lots)
    {
        auto position = std::make_shared<tg::PositionInfo>();
        position->set_account("F1001");
        position->set_exchange(norva::trade::common::HKFE);
        position->set_instr_code(code);
        position->set_position(lots);
        position->set_precision(1);
        position->set_direct(tg::BUY);
        m_dataCenter->getAccount("F1001")->setData(dc::recordTypeId<tg::PositionInfo>(), code, position);
    }
};

TEST_F(SelfTradeInfoTest, OnlyTheMarketsPageShows)
{
    // Markets 0 and 1 share the stock page; 2 has the futures page and 3 the MT5 page.
    struct Case
    {
        int market;
        bool futures;
        bool stock;
        bool mt5;
    } cases[] = {{0, false, true, false}, {1, false, true, false}, {2, true, false, false}, {3, false, false, true}};
    for (const Case& c : cases) {
        CSelfTradeInfoWidget section(c.market, nullptr, services());
        section.resize(900, 600);
        section.show();
        // Lets the layout run, so that the heights read below are the laid out ones.
        QApplication::processEvents();
        // The hidden pages leave the whole height to the market's page.
        QWidget* shown = c.futures ? static_cast<QWidget*>(section.futurePage())
                         : c.stock ? static_cast<QWidget*>(section.stockPage())
                                   : static_cast<QWidget*>(section.mt5Page());
        EXPECT_EQ(shown->height(), 600) << c.market;
        EXPECT_EQ(section.futurePage()->isVisible(), c.futures) << c.market;
        EXPECT_EQ(section.stockPage()->isVisible(), c.stock) << c.market;
        EXPECT_EQ(section.mt5Page()->isVisible(), c.mt5) << c.market;
        // Every page is in the overview's mode, shown or not.
        EXPECT_EQ(section.futurePage()->panelMode(), 292);
        EXPECT_EQ(section.stockPage()->panelMode(), 292);
        EXPECT_EQ(section.mt5Page()->pageKind(), 292);
    }
}

TEST_F(SelfTradeInfoTest, AnActivationBeforeTheWindowsAreUpBuildsNothingAndALaterOneBuildsOnce)
{
    // The seventh value, the login flag, is left out here, which is why no reload is expected at
    // the end.
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    startClients();
    QSignalSpy oms(m_oms.get(), &norva::pylon::oms::COmsTrdClient::sigLoginStatus);
    bool ready = false;
    // The predicate reads the local by reference, so setting it to true below changes the answer
    // without installing a new one.
    CCommonPage::setUiReady([&ready] { return ready; });
    CSelfTradeInfoWidget section(2, nullptr, services());
    section.setActive(true);
    EXPECT_FALSE(section.isActivated());
    EXPECT_EQ(section.futurePage()->positionPage(), nullptr);
    ready = true;
    // Turning the flag notifies nobody; the section asks again only when it is activated anew.
    section.setActive(false);
    section.setActive(true);
    EXPECT_TRUE(section.isActivated());
    EXPECT_NE(section.futurePage()->positionPage(), nullptr);
    // Nobody logged in: nothing is reloaded.
    EXPECT_EQ(logins(oms), 0);
}

TEST_F(SelfTradeInfoTest, TheFirstActivationReloadsTheLoggedInAccountOnTheClientThatServesIt)
{
    startClients();
    for (const bool gts : {true, false}) {
        // The clients serve both passes, so the account is dropped and added again with the other
        // flags. Spies and section are new in each pass: the counts start at 0 and the activation
        // is a first one.
        m_dataCenter->clearAccounts();
        addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", gts, gts, true}});
        m_dataCenter->setCurrentAccount(std::string("F1001"));
        QSignalSpy oms(m_oms.get(), &norva::pylon::oms::COmsTrdClient::sigLoginStatus);
        QSignalSpy sio(m_zhongTai.get(), &norva::pylon::zhongtai::CZhongTaiClient::sigLoginStatus);
        CSelfTradeInfoWidget section(2, nullptr, services());
        section.setActive(true);
        // The reload with announcement reports the account current at once, once.
        EXPECT_EQ(logins(gts ? oms : sio), 1) << gts;
        EXPECT_EQ(logins(gts ? sio : oms), 0) << gts;
        // A second activation of the same section must leave the count at 1.
        section.setActive(false);
        section.setActive(true);
        EXPECT_EQ(logins(gts ? oms : sio), 1) << gts;
    }
}

TEST_F(SelfTradeInfoTest, APositionsPageBuiltWhileLoggedInLetsAClosedContractGo)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true}});
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    // Filed before the page exists, so both rows must come from what the store already holds.
    filePosition("XYZ", 2);
    filePosition("HSIF5", 1);
    startClients();
    CSelfTradeInfoWidget section(2, nullptr, services());
    section.resize(1000, 400);
    section.show();
    section.setActive(true);
    auto* page = section.futurePage()->positionPage();
    ASSERT_NE(page, nullptr);
    // The model may not exist yet, hence the null check. Both rows have to be in before XYZ is
    // closed, or a half filled table of one row would pass the last check.
    ASSERT_TRUE(waitFor([&] { return page->model() != nullptr && page->model()->allRows().size() == 2; }));
    // The gateway's change after the page was built reaches it.
    filePosition("XYZ", 0);
    // Only HSIF5 with its 1 lot stays; the contract at 0 lots leaves the table.
    EXPECT_TRUE(waitFor([&] { return page->model()->allRows().size() == 1; }, 5000));
}

}  // namespace self_trade_info_test
