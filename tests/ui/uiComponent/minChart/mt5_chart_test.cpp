// The MT5 tick chart over the real data center and a recording quote proxy: rolling points at the
// panel's width, the scale, the order levels, its own subscriptions and what it draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsScene>

#include "chart_test_support.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/widget_events.h"
#include "support/probe_skin.h"
#include "quote_msg_def.pb.h"
#include "ui/uiComponent/minChart/mt5_chart_item.h"
#include "ui/uiComponent/minChart/mt5_chart_widget.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;

constexpr int kSubscriberId = 9;

std::shared_ptr<norva::common::InstrumentInfo> forex(const std::string& code)
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_exchange(norva::common::FX);
    info->mutable_base()->set_instr_code(code);
    info->mutable_proc()->set_category_type(norva::common::FOREX);
    info->mutable_forex()->set_digits(5);
    info->set_precision(5);
    return info;
}

int countColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

class Mt5ChartTest : public ::testing::Test
{
protected:
    Mt5ChartTest() : chart(new CMt5ChartWidget(kSubscriberId))
    {
        eurusd = forex("EURUSD");
        usdjpy = forex("USDJPY");
        world.world.m_dataCenter->getContractData()->addInstruments({eurusd, usdjpy});
        chart->setFixedSize(240, 400);
        chart->show();
        QApplication::processEvents();
    }
    ~Mt5ChartTest() override { delete chart; }

    CMT5ChartItem* item() const { return chart->mt5Item(); }

    void snapshot(const std::string& code, int bid, int ask, int time, int asklow = 0)
    {
        world.store<pbq::QuoteSnapshot>("FX_" + code + "_0",
                                        "common_info { exchange: FX instr_code: \"" + code + "\" precision: 5 } "
                                        "sub_quote_type: REAL_QUOTE_MSG source_update_time: " + std::to_string(time) +
                                            " forexs { bid: " + std::to_string(bid) + " ask: " + std::to_string(ask) +
                                            " asklow: " + std::to_string(asklow) + " }");
        QApplication::processEvents();
    }

    test::ChartWorld world;
    CMt5ChartWidget* chart;
    std::shared_ptr<norva::common::InstrumentInfo> eurusd;
    std::shared_ptr<norva::common::InstrumentInfo> usdjpy;
};

TEST_F(Mt5ChartTest, TheWidgetHoldsTheMt5ItemTitleAndHideButton)
{
    EXPECT_EQ(chart->item(), item());
    EXPECT_EQ(item()->chartArea(), QRectF(0, 37, 240 - 57, 400 - 37));
    EXPECT_EQ(chart->titleText()->text(), QStringLiteral("交易图表"));
    EXPECT_EQ(chart->hideButton()->geometry(), QRect(205, 8, 16, 16));
    // The button's face is the icon (the probe skin draws it as one flat fill).
    const QImage face = chart->hideButton()->grab().toImage();
    EXPECT_EQ(face.pixelColor(8, 8), norva::test::probeImageColor(norva::test::probeImageIndex(QStringLiteral("ico_do_hide_right")), 0));
    // The scene holds the one chart item and the two widgets.
    EXPECT_EQ(chart->chartScene()->items().size(), 3);
}

TEST_F(Mt5ChartTest, At240PixelsThirtyOnePointsRollAndASameTimeReplaces)
{
    chart->setCode(eurusd);
    for (int i = 0; i < 31; ++i) {
        snapshot("EURUSD", 108250 + i, 108260 + i, 1000 + i, 108200);
    }
    ASSERT_EQ(item()->points().size(), 31);
    EXPECT_EQ(item()->points().firstKey(), 1000u);
    snapshot("EURUSD", 108300, 108310, 2000, 108200);
    ASSERT_EQ(item()->points().size(), 31);
    EXPECT_EQ(item()->points().firstKey(), 1001u);
    EXPECT_DOUBLE_EQ(item()->points().last()->price, 1.083);
    EXPECT_DOUBLE_EQ(item()->points().last()->average, 1.0831);
    EXPECT_DOUBLE_EQ(item()->points().last()->extra, 5);
    EXPECT_DOUBLE_EQ(item()->prevClose(), 1.082);
    // The same time as a held point: the oldest goes, then the held point is replaced.
    snapshot("EURUSD", 108400, 108410, 2000, 108200);
    EXPECT_EQ(item()->points().size(), 30);
    EXPECT_DOUBLE_EQ(item()->points().last()->price, 1.084);
    // Scale: ten values across the range of all points.
    EXPECT_EQ(item()->scaleValues().size(), 10u);
    EXPECT_LT(item()->bottom(), 1.08252);
    EXPECT_GT(item()->top(), 1.0841);

    // Under 5 px of chart width nothing is stored.
    CMT5ChartItem narrow(kSubscriberId);
    narrow.setSize(60, 200);
    narrow.addData(1.1, 1.2, 5, 1);
    EXPECT_TRUE(narrow.points().isEmpty());
}

TEST_F(Mt5ChartTest, AskBelowBidIsStoredWithoutScaleLabels)
{
    chart->setCode(eurusd);
    snapshot("EURUSD", 108250, 108260, 1000);
    const double top = item()->top();
    const double bottom = item()->bottom();
    snapshot("EURUSD", 108270, 108240, 1001);
    EXPECT_EQ(item()->points().size(), 2);
    EXPECT_TRUE(item()->scaleValues().empty());
    EXPECT_EQ(item()->top(), top);
    EXPECT_EQ(item()->bottom(), bottom);
    snapshot("EURUSD", 108250, 108260, 1002);
    EXPECT_EQ(item()->scaleValues().size(), 10u);
}

TEST_F(Mt5ChartTest, OrderLevelsAboveATenthAreDrawnAndCounted)
{
    chart->setCode(eurusd);
    snapshot("EURUSD", 108250, 108260, 1000);
    snapshot("EURUSD", 108255, 108265, 1001);
    chart->setOrderLevels(0.1, 1.09, 1.0826);
    EXPECT_DOUBLE_EQ(item()->level(CMT5ChartItem::LevelMax), 1.09);
    EXPECT_DOUBLE_EQ(item()->level(CMT5ChartItem::LevelMin), 1.0825);
    snapshot("EURUSD", 108256, 108266, 1002);
    const QImage image = chart->grab().toImage();
    EXPECT_EQ(countColour(image, QColor(96, 100, 156)), 0);   // the stop-loss of 0.1
    EXPECT_GT(countColour(image, QColor(89, 100, 255)), 40);  // take-profit line and box
    EXPECT_GT(countColour(image, QColor(89, 189, 255)), 40);  // order price
    EXPECT_GT(countColour(image, CMT5ChartItem::bidColor()), 40);
    EXPECT_GT(countColour(image, CMT5ChartItem::askColor()), 40);
    // No hover marker on this chart.
    test::moveMouse(chart->viewport(), QPoint(20, 200));
    EXPECT_FALSE(item()->hoverShown());
}

// With a spread of a point the two price tags and their words lie apart: each box is whole in
// its own colour.
TEST_F(Mt5ChartTest, TheTagsOfANarrowSpreadNeverOverprint)
{
    struct Row
    {
        const char* name;
        double bidY;
        double askY;
        double bidRow;
        double askRow;
    };
    const Row rows[] = {
        {"far apart", 200, 100, 200, 100},
        {"one point", 150, 149, 156.5, 142.5},
        {"on one line", 150, 150, 157, 143},
        {"ask below bid", 149, 150, 142.5, 156.5},
    };
    for (const Row& row : rows) {
        const auto [bid, ask] = CMT5ChartItem::tagRows(row.bidY, row.askY, 14);
        EXPECT_DOUBLE_EQ(bid, row.bidRow) << row.name;
        EXPECT_DOUBLE_EQ(ask, row.askRow) << row.name;
    }

    // Earlier quotes far below: the scale spans them, a point is a pixel or two.
    chart->setCode(eurusd);
    snapshot("EURUSD", 107000, 107001, 1000);
    snapshot("EURUSD", 108250, 108251, 1001);
    const QImage image = chart->grab().toImage();
    // Two boxes of 50 x 14 beside their lines; overlapping, the ask box would hide the bid's.
    EXPECT_GE(countColour(image, CMT5ChartItem::bidColor()), 450);
    EXPECT_GE(countColour(image, CMT5ChartItem::askColor()), 450);
}

TEST_F(Mt5ChartTest, SetCodeMovesTheProxySubscriptionAndDestructionReleasesIt)
{
    auto& proxy = *world.proxy;
    chart->setCode(eurusd);
    ASSERT_EQ(proxy.calls.size(), 1u);
    EXPECT_EQ(proxy.calls[0].id, kSubscriberId);
    EXPECT_TRUE(proxy.calls[0].subscribe);
    EXPECT_EQ(proxy.calls[0].type, pbq::SUB_WITH_MSG_DATA);
    EXPECT_EQ(proxy.calls[0].codes,
              (std::map<int, std::vector<std::string>>{{pbq::SUB_BASIC, {"EURUSD"}}, {pbq::SUB_SNAPSHOT, {"EURUSD"}}}));
    snapshot("EURUSD", 108250, 108260, 1000);
    chart->setOrderLevels(1.07, 1.09, 1.08);
    proxy.clear();
    chart->setCode(usdjpy);
    ASSERT_EQ(proxy.calls.size(), 2u);
    EXPECT_FALSE(proxy.calls[0].subscribe);
    EXPECT_EQ(proxy.calls[0].codes.at(pbq::SUB_SNAPSHOT), std::vector<std::string>{"EURUSD"});
    EXPECT_TRUE(proxy.calls[1].subscribe);
    EXPECT_EQ(proxy.calls[1].codes.at(pbq::SUB_SNAPSHOT), std::vector<std::string>{"USDJPY"});
    // A restart: no points, no order levels; the old symbol's snapshots no longer arrive.
    EXPECT_TRUE(item()->points().isEmpty());
    EXPECT_EQ(item()->level(CMT5ChartItem::LevelStopLoss), 0);
    snapshot("EURUSD", 108251, 108261, 1001);
    EXPECT_TRUE(item()->points().isEmpty());
    snapshot("USDJPY", 15125000, 15126000, 1001);
    EXPECT_EQ(item()->points().size(), 1);
    proxy.clear();
    delete chart;
    chart = nullptr;
    ASSERT_EQ(proxy.calls.size(), 1u);
    EXPECT_FALSE(proxy.calls[0].subscribe);
    EXPECT_EQ(proxy.calls[0].codes.at(pbq::SUB_SNAPSHOT), std::vector<std::string>{"USDJPY"});
}

}  // namespace
}  // namespace norva::pylon::ui
