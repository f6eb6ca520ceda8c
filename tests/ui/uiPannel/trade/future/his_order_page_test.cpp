// The futures history-order page on the real data center with today pinned to 2024-03-15: the
// query bar's dates and refusals, and which answers and orders it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QTest>

#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/soft_calendar.h"
#include "datacenter/data_center_helpers.h"
#include "support/recording_host.h"
#include "support/text_room.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/trade/future/his_order_page.h"

namespace {

using namespace trade_login_test;
using norva::pylon::bussiness::EInitAccStatus;
using norva::pylon::ui::CHisOrderPage;
namespace pbc = norva::common;
namespace tg = norva::trade_gateway;

std::shared_ptr<tg::HisOrderInfo> order(const std::string& number, const std::string& time, int type = 2,
                                        int status = 7)
{
    auto record = std::make_shared<tg::HisOrderInfo>();
    record->set_order_no(number);
    record->set_order_insert_time(time);
    record->set_order_type(static_cast<tg::OrderTypeType>(type));
    record->set_order_status_type(static_cast<tg::OrderStatusType>(status));
    record->set_exchange(static_cast<norva::trade::common::ExchangeType>(6));
    record->set_instr_code("HSIH4");
    record->set_order_side(static_cast<tg::BSDirectType>(1));
    return record;
}

class HisOrderPageTest : public TradeLoginTest
{
protected:
    static void SetUpTestSuite()
    {
        TradeLoginTest::SetUpTestSuite();
        norva::pylon::datacenter::DataCenterHelpers helpers;
        helpers.m_fnToday = [] { return QDate(2024, 3, 15); };
        norva::pylon::datacenter::setDataCenterHelpers(std::move(helpers));
    }

    void SetUp() override
    {
        TradeLoginTest::SetUp();
        addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true}});
        m_dataCenter->setCurrentAccount(std::string("F1001"));
        m_dataCenter->setCurrentFutureAccount(std::string("F1001"));
        m_page = new CHisOrderPage({m_dataCenter, nullptr, nullptr}, &m_host);
        m_page->slotLoginStatus(static_cast<EInitAccStatus>(21), QString());
        m_page->ensureSetUp();
    }
    void TearDown() override
    {
        delete m_page;
        TradeLoginTest::TearDown();
    }

    void answer(const std::string& account, const std::vector<std::shared_ptr<tg::HisOrderInfo>>& orders)
    {
        auto reply = std::make_shared<tg::QueryHisOrderRsp>();
        reply->set_account(account);
        for (const auto& entry : orders) {
            *reply->add_orders() = *entry;
        }
        m_dataCenter->getAccount("F1001")->setData(dc::recordTypeId<tg::QueryHisOrderRsp>(), account, reply);
    }
    QStringList keys() const
    {
        QStringList out;
        for (int i = 0; i < m_page->model()->rowCount(); ++i) {
            out << m_page->model()->rowAt(i)->key();
        }
        return out;
    }
    // The text of the box a query click brings, closed at once; empty when none came.
    QString clickQuery()
    {
        CBoxWatch box;
        box.arm(m_page);
        m_page->handleMsg(5, 113, 0, QString(), nullptr);
        QTest::qWait(50);
        return box.text;
    }

    norva::test::CRecordingHost m_host;
    CHisOrderPage* m_page = nullptr;
};

TEST_F(HisOrderPageTest, TheBarOffersTheLastSevenDaysAndNoLaterDay)
{
    EXPECT_EQ(m_page->startEdit()->date(), QDate(2024, 3, 9));
    EXPECT_EQ(m_page->endEdit()->date(), QDate(2024, 3, 15));
    for (auto* edit : {m_page->startEdit(), m_page->endEdit()}) {
        ASSERT_NE(edit->calendar(), nullptr);
        EXPECT_EQ(edit->calendar()->grid()->maximumDate(), QDate(2024, 3, 15));
    }
    // An end moved before the start takes the start along.
    m_page->endEdit()->setDate(QDate(2024, 3, 1));
    m_page->handleMsg(79, 115, 0, QString(), nullptr);
    EXPECT_EQ(m_page->startEdit()->date(), QDate(2024, 3, 1));
}

TEST_F(HisOrderPageTest, TheBarStandsWholeAboveTheTable)
{
    m_page->resize(900, 400);
    m_page->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page->window()));
    QTest::qWait(50);
    QWidget* bar = m_page->startEdit()->parentWidget();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(m_page->table(), nullptr);
    const QRect barRect(bar->mapTo(m_page, QPoint(0, 0)), bar->size());
    const QRect tableRect(m_page->table()->mapTo(m_page, QPoint(0, 0)), m_page->table()->size());
    EXPECT_EQ(barRect.height(), 42);
    EXPECT_FALSE(barRect.intersects(tableRect)) << "bar " << barRect.y() << "+" << barRect.height() << ", table "
                                                << tableRect.y();
    EXPECT_LT(barRect.bottom(), tableRect.top());
    EXPECT_GT(tableRect.height(), 300);
    // What a click on 查询 meets there is the bar's, not the table's.
    const QPoint query = barRect.topLeft() + QPoint(barRect.width() - 1, barRect.height() / 2);
    EXPECT_FALSE(tableRect.contains(query));
}

TEST_F(HisOrderPageTest, EachDateShowsWholeBesideItsCalendarButtonUnderTheShippedStyleSheet)
{
    QFile sheet(QStringLiteral(NORVA_QM_DIR "/../../qss/black.qss"));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly)) << sheet.fileName().toStdString();
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    auto* page = new CHisOrderPage({m_dataCenter, nullptr, nullptr}, &m_host);
    page->ensureSetUp();
    page->window()->show();
    QTest::qWait(20);
    for (auto* edit : {page->startEdit(), page->endEdit()}) {
        EXPECT_GE(norva::test::textRoom(edit), edit->fontMetrics().horizontalAdvance(edit->text())) << edit->text().toStdString();
    }
    delete page;
    qApp->setStyleSheet(before);
}

TEST_F(HisOrderPageTest, RangesOverNinetyDaysAreRefusedAndKeepTheRows)
{
    answer("F1001", {order("O-1", "2024-03-14 09:00:00")});
    ASSERT_TRUE(waitFor([&] { return keys().size() == 1; }));
    m_page->startEdit()->setDate(QDate(2023, 12, 15));
    EXPECT_EQ(clickQuery(), QStringLiteral("查询区间不得超过90天"));
    EXPECT_EQ(keys().size(), 1);
    // Ninety days go out: the table is emptied for the answer.
    m_page->startEdit()->setDate(QDate(2023, 12, 16));
    m_page->endEdit()->setDate(QDate(2024, 3, 15));
    EXPECT_EQ(clickQuery(), QString());
    EXPECT_TRUE(keys().isEmpty());

    m_dataCenter->getAccount("F1001")->updateAccountInfo([](dc::CAccountInfo& info) { info.set_is_login(false); });
    EXPECT_EQ(clickQuery(), QStringLiteral("未解锁交易，无法进行查询"));
}

TEST_F(HisOrderPageTest, AnAnswerShowsItsOrdersNewestFirstWithoutCancelledBookedTradesAndOnlyForTheAccount)
{
    answer("F1001", {order("O-1", "2024-03-11 09:00:00"), order("O-2", "2024-03-14 10:00:00"),
                     order("O-3", "2024-03-12 11:00:00", 20, 10)});
    ASSERT_TRUE(waitFor([&] { return keys().size() == 2; }));
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("O-2"), QStringLiteral("O-1")}));
    answer("F9999", {order("X-1", "2024-03-15 09:00:00")});
    QTest::qWait(150);
    EXPECT_FALSE(keys().contains(QStringLiteral("X-1")));
    // A booked trade cancelled later leaves its row.
    answer("F1001", {order("O-1", "2024-03-11 09:00:00", 20, 10)});
    ASSERT_TRUE(waitFor([&] { return keys() == QStringList{QStringLiteral("O-2")}; }));
}

}  // namespace
