// The trade page base on the real data center and trade clients: the row defaults, the trade
// table's alignment, the deferred set-up and the list-page life (statuses from another thread).

#include <gtest/gtest.h>

#include <QTest>

#include <thread>

#include "core/UiCore/Skin/ui_res_mgr.h"
#include "core/UiCore/Table/table_header.h"
#include "core/UiCore/Table/table_header_cells.h"
#include "core/UiCore/Table/table_panel.h"
#include "core/UiCore/Table/table_panel_column.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/trade_list_page.h"

namespace {

using namespace trade_login_test;
using norva::pylon::bussiness::EInitAccStatus;
using norva::pylon::ui::CBaseTradeData;
using norva::pylon::ui::CBaseTradeTable;
using norva::pylon::ui::CTradeListPage;
using norva::pylon::ui::ETradePageKind;
namespace uicore = norva::pylon::uicore;
namespace esunny = norva::trade_gateway;

// Drives the trade page base through a minimal page, model and rows of its own. Login statuses are
// emitted from a separate thread and records go into the data center's accounts, so the page
// learns of both through the event loop and the tests wait for a state before comparing it. The
// page's counters and sorted keys show what arrived. Where the expected result is that nothing
// more happens, a fixed wait gives an unwanted event time to show up. Status 21 plays the login
// and 11 the reset.
class CBareRow : public CBaseTradeData
{
};

// Columns of the given QVariant types, no rows.
class CTypedModel : public uicore::IBaseHpfTableModel
{
public:
    explicit CTypedModel(std::vector<int> types) : IBaseHpfTableModel(false), m_types(std::move(types)) {}
    int columnCount() const override { return static_cast<int>(m_types.size()); }
    QString headerText(int column) const override { return QString::number(column); }
    int columnType(int column) const override { return m_types[static_cast<size_t>(column)]; }
    void updateStatistic(int, QVariant&, int, const uicore::HpfRowPtr&, const uicore::HpfRowPtr&) override {}
    QString statisticText(int) const override { return QString(); }
    bool modelFlag() const override { return false; }
    const QColor* rowBackground(int) const override { return nullptr; }
    int cellFlags(int) const override { return 0; }

private:
    std::vector<int> m_types;
};

// Column 0 and the key are both the order number, so a test can recognise a row by either; other
// columns fall back to the base's dash.
class COrderRow : public CBaseTradeData
{
public:
    explicit COrderRow(std::shared_ptr<esunny::FutureOrderInfo> order) : m_pOrder(std::move(order)) {}
    QString text(int column) const override
    {
        return column == 0 ? QString::fromStdString(m_pOrder->order_no()) : CBaseTradeData::text(column);
    }
    QString key() const override { return QString::fromStdString(m_pOrder->order_no()); }

private:
    std::shared_ptr<esunny::FutureOrderInfo> m_pOrder;
};

// A futures list page of orders keyed by order number; counts its set-ups and live records.
class CProbePage : public CTradeListPage
{
public:
    CProbePage(ETradePageKind kind, norva::pylon::ui::CTradeLoginServices services)
        : CTradeListPage(kind, QStringLiteral("CProbePage::slotProbeSub"), std::move(services))
    {
    }
    int setUps = 0;
    int liveRecords = 0;
    QStringList shownKeys() const
    {
        QStringList keys;
        // There is no model until setupUi has run; the list is then empty, the same answer as for
        // a page without rows.
        if (model() != nullptr) {
            for (const auto& row : model()->allRows()) {
                keys.append(row->key());
            }
        }
        // Sorted so that comparisons do not depend on the order in which records arrived.
        keys.sort();
        return keys;
    }

protected:
    void setupUi() override
    {
        ++setUps;
        installTable(std::make_unique<CTypedModel>(std::vector<int>{QMetaType::QString}));
    }
    // Has to be the type id publish() stores under, or the page would be listening for other
    // records.
    int recordType() const override { return dc::recordTypeId<esunny::FutureOrderInfo>(); }
    void UpdateData(const norva::pylon::data::IMessagePtr& record, bool repaint) override
    {
        // The cast gives null for a null record or one of another type; such records, and those
        // arriving while the page's kind is not logged in, leave the rows alone.
        auto order = std::dynamic_pointer_cast<esunny::FutureOrderInfo>(record);
        if (!order || !isKindLoggedIn()) {
            return;
        }
        // Counts only deliveries that ask for a repaint. A page subscribed twice would get one
        // publish twice and end at 2 instead of 1.
        liveRecords += repaint ? 1 : 0;
        upsertRow(std::make_shared<COrderRow>(order), false);
        if (repaint) {
            repaintRows();
        }
    }
};

class TradePageBaseTest : public TradeLoginTest
{
protected:
    void TearDown() override
    {
        // The predicate is static and may hold a reference to a test's local variable, so it is
        // dropped before the next test can call it.
        CCommonPage::setUiReady(nullptr);
        TradeLoginTest::TearDown();
    }

    // Stores into the account, never into the page, so a row appears only if the page's own
    // subscription or its reading of stored records works.
    void publish(const std::string& account, const std::string& orderNo)
    {
        auto order = std::make_shared<esunny::FutureOrderInfo>();
        order->set_order_no(orderNo);
        m_dataCenter->getAccount(account)->setData(dc::recordTypeId<esunny::FutureOrderInfo>(), orderNo, order);
    }

    // From a client thread of its own, as the trade clients emit.
    void emitStatus(int status, bool viaOms = true)
    {
        // Joining before the return keeps the reference captures valid. It ends the emission only:
        // the page handles the status when the test thread next runs its event loop, so callers
        // have to wait for the effect.
        std::thread client([&] {
            if (viaOms) {
                emit m_oms->sigLoginStatus(static_cast<EInitAccStatus>(status), QString());
            } else {
                emit m_zhongTai->sigLoginStatus(static_cast<EInitAccStatus>(status), QString());
            }
        });
        client.join();
    }

    void setLogin(const std::string& account, bool on)
    {
        m_dataCenter->getAccount(account)->updateAccountInfo([on](dc::CAccountInfo& info) { info.set_is_login(on); });
    }
};

TEST(TradePageBase, ARowOverridingNothingShowsADashSortsAsZeroAndPaintsNoChange)
{
    CBareRow row;
    const QColor& noChange = uicore::CUIResMgr::getInstance()->color(QStringLiteral("clr_noChange"));
    for (int column : {0, 3, 17}) {
        EXPECT_EQ(row.text(column), QStringLiteral("-"));
        EXPECT_EQ(row.dataText(column), QString());
        EXPECT_EQ(row.intValue(column), 0);
        EXPECT_EQ(row.doubleValue(column), 0.0);
        EXPECT_EQ(row.int64Value(column), 0);
        EXPECT_EQ(row.textColor(column), noChange);
        EXPECT_EQ(row.texts(column), QStringList{QStringLiteral("-")});
    }
    EXPECT_EQ(row.key(), QString());
    // cellStyle writes through its reference parameters; the marker text would be gone if the base
    // row set either of them.
    QString background = QStringLiteral("kept");
    QString frame = QStringLiteral("kept");
    row.cellStyle(0, 0, background, frame);
    EXPECT_EQ(background, QStringLiteral("kept"));
    EXPECT_EQ(frame, QStringLiteral("kept"));
}

TEST(TradePageBase, TheTradeTableAlignsIntAndDoubleColumnsRightAndEveryOtherLeft)
{
    CTypedModel model({QMetaType::QString, QMetaType::Int, QMetaType::Double, QMetaType::LongLong, QMetaType::QStringList});
    CBaseTradeTable table(4, std::string(), nullptr);
    table.setModel(&model);
    ASSERT_EQ(table.columnCount(), 5);
    // The header's text flags come first in a pair, the cells' alignment second. Int and Double
    // get 258 and 130; LongLong, although a number, shares 257 and 129 with the strings.
    const std::vector<std::pair<int, int>> expected{{257, 129}, {258, 130}, {258, 130}, {257, 129}, {257, 129}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.header()->cellOf(i)->textFlags(), expected[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(table.hpfPanel()->columnOf(i)->alignment(), expected[static_cast<size_t>(i)].second) << i;
    }
    // A null model leaves what was aligned.
    table.setModel(nullptr);
    EXPECT_EQ(table.columnCount(), 0);
}

TEST_F(TradePageBaseTest, AnActivationBeforeTheUiManagerRunsBuildsNothingTheNextOneAfterBuildsOnce)
{
    bool running = false;
    // Captured by reference, so setting running to true later changes the answer without
    // installing a new predicate.
    CCommonPage::setUiReady([&running] { return running; });
    CProbePage page(ETradePageKind::Futures, services());
    page.setActive(true);
    EXPECT_FALSE(page.isSetUp());
    EXPECT_EQ(page.table(), nullptr);
    // Goes inactive first, so that the next activation is a real change of state rather than a
    // repeated call.
    page.setActive(false);
    running = true;
    page.setActive(true);
    EXPECT_EQ(page.setUps, 1);
    ASSERT_NE(page.table(), nullptr);
    // A second round of leaving and returning must reuse the table, hence setUps stays at 1.
    page.setActive(false);
    page.setActive(true);
    EXPECT_EQ(page.setUps, 1);
    // Option bits: no second panel, the empty-row grid.
    EXPECT_FALSE(page.table()->tableOptions().testFlag(uicore::StatisticsRow));
    EXPECT_TRUE(page.table()->tableOptions().testFlag(uicore::EmptyRowGrid));
}

TEST_F(TradePageBaseTest, TwoLoginsSubscribeOnceAndAResetEmptiesTheRowsUntilRecordsComeAgain)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true}});
    startClients();
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CProbePage page(ETradePageKind::Futures, services());
    // Both trade clients report a login for the same account; the page has to treat the second as
    // already served.
    emitStatus(21);
    emitStatus(21, false);
    ASSERT_TRUE(waitFor([&] { return page.rowsAccount() == "F1001"; }));
    // The first login alone satisfies the wait above, so this leaves time for the second to be
    // handled before subscriptions are counted.
    QTest::qWait(100);
    EXPECT_EQ(page.subscriptionCount(), 1u);
    publish("F1001", "O-1");
    ASSERT_TRUE(waitFor([&] { return page.liveRecords >= 1; }));
    // Time for a duplicate delivery to arrive before the count is taken as final.
    QTest::qWait(150);
    EXPECT_EQ(page.liveRecords, 1);
    EXPECT_EQ(page.shownKeys(), QStringList{QStringLiteral("O-1")});
    EXPECT_EQ(page.table()->rowCount(), 1);

    emitStatus(11);
    ASSERT_TRUE(waitFor([&] { return page.shownKeys().isEmpty(); }));
    EXPECT_EQ(page.table()->rowCount(), 0);
    // No new login is sent: the subscription has to survive the reset. Only O-2 may show, so O-1
    // must not come back with it.
    publish("F1001", "O-2");
    ASSERT_TRUE(waitFor([&] { return page.shownKeys() == QStringList{QStringLiteral("O-2")}; }));
}

TEST_F(TradePageBaseTest, StatusesWhileAStockAccountIsCurrentChangeNothing)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true},
                 {"12345678", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
    startClients();
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CProbePage page(ETradePageKind::Futures, services());
    emitStatus(21);
    publish("F1001", "O-1");
    ASSERT_TRUE(waitFor([&] { return page.shownKeys().size() == 1; }));

    // From here the statuses come from the other client while the current account is not a futures
    // one. Even the reset must leave the futures rows, their account and the subscription as they
    // were.
    m_dataCenter->setCurrentAccount(std::string("12345678"));
    emitStatus(11, false);
    emitStatus(21, false);
    QTest::qWait(200);
    EXPECT_EQ(page.shownKeys(), QStringList{QStringLiteral("O-1")});
    EXPECT_EQ(page.subscriptionCount(), 1u);
    EXPECT_EQ(page.rowsAccount(), "F1001");
}

TEST_F(TradePageBaseTest, ALoginOfAnotherFuturesAccountDropsTheFirstAccountsRowsAndItsLaterRecords)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true},
                 {"F9999", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, false}});
    startClients();
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CProbePage page(ETradePageKind::Futures, services());
    emitStatus(21);
    publish("F1001", "A-1");
    ASSERT_TRUE(waitFor([&] { return page.shownKeys() == QStringList{QStringLiteral("A-1")}; }));

    // B logs in without a reset of A in between.
    setLogin("F9999", true);
    m_dataCenter->setCurrentAccount(std::string("F9999"));
    emitStatus(21);
    ASSERT_TRUE(waitFor([&] { return page.rowsAccount() == "F9999"; }));
    EXPECT_TRUE(page.shownKeys().isEmpty());
    // The old account's record is stored first, so when B-1 is seen A-2 has already had its
    // chance; the wait after it covers a late delivery.
    publish("F1001", "A-2");
    publish("F9999", "B-1");
    ASSERT_TRUE(waitFor([&] { return page.shownKeys().contains(QStringLiteral("B-1")); }));
    QTest::qWait(200);
    EXPECT_EQ(page.shownKeys(), QStringList{QStringLiteral("B-1")});
    // Still one: the subscription moved to the new account instead of being added to the first.
    EXPECT_EQ(page.subscriptionCount(), 1u);
}

TEST_F(TradePageBaseTest, ARecordStoredBeforeTheQueuedLoginIsShown)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true}});
    startClients();
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CProbePage page(ETradePageKind::Futures, services());
    // The status is queued; the client stores its records before the page runs it.
    std::thread client([&] {
        emit m_oms->sigLoginStatus(static_cast<EInitAccStatus>(21), QString());
        publish("F1001", "O-early");
    });
    // The event loop has not run yet, so the record is in the data center before the page handles
    // the login. It can therefore show only if the page also reads what is already stored, not
    // just later deliveries.
    client.join();
    ASSERT_TRUE(waitFor([&] { return page.shownKeys() == QStringList{QStringLiteral("O-early")}; }));
    // Set up by the data, before any activation.
    EXPECT_TRUE(page.isSetUp());
    EXPECT_EQ(page.setUps, 1);
}

TEST_F(TradePageBaseTest, AResetQueuedBeforeTheLoginLeavesWhatTheReloadStoredAndALaterOneEmpties)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true}});
    startClients();
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    CProbePage page(ETradePageKind::Futures, services());
    // A page made after the announcing 21: the reload's reset and its records are all in before
    // the page runs the queued statuses.
    std::thread client([&] {
        emit m_oms->sigLoginStatus(static_cast<EInitAccStatus>(21), QString());
        emit m_oms->sigLoginStatus(static_cast<EInitAccStatus>(11), QString());
        publish("F1001", "O-1");
    });
    client.join();
    // Satisfied by the queued 21; the wait that follows lets the 11 behind it run as well. O-1 was
    // stored before either was handled and has to remain.
    ASSERT_TRUE(waitFor([&] { return page.rowsAccount() == "F1001"; }));
    QTest::qWait(150);
    EXPECT_EQ(page.shownKeys(), QStringList{QStringLiteral("O-1")});

    // The same status as before, but now sent after the rows were shown, so it does empty them.
    emitStatus(11);
    ASSERT_TRUE(waitFor([&] { return page.shownKeys().isEmpty(); }));
}

TEST_F(TradePageBaseTest, APageDestroyedWithRecordsQueuedReceivesNothing)
{
    addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true}});
    startClients();
    m_dataCenter->setCurrentAccount(std::string("F1001"));
    auto page = std::make_unique<CProbePage>(ETradePageKind::Futures, services());
    emitStatus(21);
    // Destroying the page proves something only once it is subscribed; otherwise no delivery would
    // be under way.
    ASSERT_TRUE(waitFor([&] { return page->subscriptionCount() == 1; }));
    publish("F1001", "O-1");
    // Destroyed without a turn of the event loop after the publish, so that delivery is still
    // pending.
    page.reset();
    // The queued record and later ones find no page.
    publish("F1001", "O-2");
    // Runs the event loop; a delivery to the destroyed page would crash here, which is the failure
    // this test looks for.
    QTest::qWait(100);
    SUCCEED();
}

}  // namespace
