// The minute chart's data helper over the real data center and a recording quote proxy: what it
// asks the proxy, how store records and history replies reach the chart, and what it releases.
#include <gtest/gtest.h>

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "base_msg_def.pb.h"
#include "chart_test_support.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "quote_msg_def.pb.h"
#include "ui/uiComponent/minChart/min_chart_item.h"
#include "ui/uiComponent/minChart/min_chart_widget.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;

using test::ChartWorld;

// Given to each chart's constructor and expected back as the id of its recorded subscribe and
// release calls.
constexpr int kSubscriberId = 42;

// Makes a new object at each call. Two calls with one code give the same instrument by exchange
// and code but not by pointer, and the tests of setCode() depend on that difference.
std::shared_ptr<norva::common::InstrumentInfo> hkStock(const std::string& code = "00700")
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_exchange(norva::common::SEHK);
    info->mutable_base()->set_instr_code(code);
    info->mutable_base()->set_cn_simple_name("腾讯控股");
    info->mutable_base()->set_en_simple_name("TENCENT");
    info->mutable_proc()->set_category_type(norva::common::STOCKS);
    info->mutable_proc()->set_code(code);
    auto* span = info->mutable_proc()->add_trade();
    // Times are whole numbers of the form HHMMSS: 93000 is 09:30:00, which the chart must report
    // as QTime(9, 30).
    span->set_start(93000);
    span->set_end(120000);
    // Bar prices are whole numbers scaled by this precision: with 3 decimals a close of 381500 is
    // 381.5.
    info->set_precision(3);
    return info;
}

// A contract whose two codes differ. Its snapshot is stored under the base code, HSImain, not
// under the HSI of proc. With precision 0 a last of 19870 stays 19870.
std::shared_ptr<norva::common::InstrumentInfo> future()
{
    auto info = std::make_shared<norva::common::InstrumentInfo>();
    info->mutable_base()->set_exchange(norva::common::HKFE);
    info->mutable_base()->set_instr_code("HSImain");
    info->mutable_proc()->set_category_type(norva::common::FUTURE);
    info->mutable_proc()->set_code("HSI");
    info->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(1));
    auto* span = info->mutable_proc()->add_trade();
    span->set_start(171500);
    info->set_precision(0);
    return info;
}

// What protoc makes of a request's bytes: its text form, one field a line.
std::string protocDecode(const google::protobuf::Message& message)
{
    // The process id keeps test processes running side by side out of each other's files. Calls
    // within one process reuse the name, which works because each call removes its files before it
    // returns.
    const std::string base = ::testing::TempDir() + "min_chart_decode_" + std::to_string(getpid());
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before protoc reads them.
    std::ofstream(base + ".bin", std::ios::binary) << message.SerializeAsString();
    const std::string command = std::string("'") + NORVA_PROTOC + "' -I'" + NORVA_SOURCE_DIR +
                                "/proto/quote' --decode=" + message.GetDescriptor()->full_name() +
                                " base_msg_def.proto common_msg_def.proto quote_msg_def.proto < '" + base + ".bin' > '" +
                                base + ".txt'";
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. After
    // a failed run the function still cleans up and returns whatever text there is.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(base + ".txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove((base + ".bin").c_str());
    std::remove((base + ".txt").c_str());
    return text;
}

// A history reply carrier, as the query connection hands it to the callback.
std::shared_ptr<pbq::QuoteMsgCarrier> historyCarrier(const std::string& rspText)
{
    auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
    carrier->set_type(pbq::QUERY_KLINE_MIN_RSP);
    // The reply travels as serialized bytes inside the carrier, so the helper has to parse it a
    // second time, and that step can fail on its own.
    carrier->set_data(norva::test::protocRecord<pbq::QueryKLineMinMsgRsp>(rspText)->SerializeAsString());
    return carrier;
}

// Holds one chart over one world. The world is declared first, so the services are in place before
// the chart is built; the destructor body deletes the chart while they are still there. The chart
// is a raw pointer so that a test can delete it early and look at what it released.
class MinChartHelperTest : public ::testing::Test
{
protected:
    MinChartHelperTest() : chart(new CMinChartWidget(kSubscriberId))
    {
        chart->resize(600, 300);
    }
    ~MinChartHelperTest() override { delete chart; }

    test::CRecordingProxy& proxy() { return *world.proxy; }

    ChartWorld world;
    CMinChartWidget* chart;
};

TEST_F(MinChartHelperTest, SetInstrumentQueriesOnceAndSubscribesBasicSnapshotAndBars)
{
    const auto instrument = hkStock();
    chart->setCode(instrument);
    ASSERT_EQ(proxy().queries.size(), 1u);
    EXPECT_EQ(proxy().queries[0].type, 17);
    // The cast is to a reference, so a request of another type throws and fails the test instead
    // of giving a null pointer.
    const auto& request = dynamic_cast<const pbq::QueryKLineMinMsgReq&>(*proxy().queries[0].request);
    // Only the exchange, the code and the user's right (real time here) are set.
    EXPECT_EQ(protocDecode(request), "exchange: SEHK\ncode: \"00700\"\nsub_quote_type: REAL_QUOTE_MSG\n");
    ASSERT_EQ(proxy().calls.size(), 1u);
    const test::SubscribeCall& call = proxy().calls[0];
    EXPECT_EQ(call.id, kSubscriberId);
    EXPECT_EQ(call.type, pbq::SUB_WITH_MSG_DATA);
    EXPECT_TRUE(call.subscribe);
    EXPECT_EQ(call.session, pbq::INTRADAY);
    // One call carries both subscriptions, each under its own type with the same code. Minute bars
    // are asked for separately and recorded in klineMins.
    EXPECT_EQ(call.codes, (std::map<int, std::vector<std::string>>{{pbq::SUB_BASIC, {"00700"}}, {pbq::SUB_SNAPSHOT, {"00700"}}}));
    ASSERT_EQ(proxy().klineMins.size(), 1u);
    EXPECT_TRUE(proxy().klineMins[0].subscribe);
    EXPECT_EQ(proxy().klineMins[0].code, "00700");
    // A copy of the instrument goes to the minute-bar subscription.
    EXPECT_NE(proxy().klineMins[0].instrument, instrument.get());

    EXPECT_EQ(chart->item()->startTime(), QTime(9, 30));
    // 150 minutes from 09:30 to 12:00 plus 180 from 13:00 to 16:00 make 330. The instrument's only
    // span covers the morning, so the count is not taken from it.
    EXPECT_EQ(chart->item()->pointCount(), 330);
    EXPECT_EQ(chart->item()->name(), QStringLiteral("腾讯控股"));

    // The same object again sends nothing.
    proxy().clear();
    chart->setCode(instrument);
    EXPECT_TRUE(proxy().queries.empty());
    EXPECT_TRUE(proxy().calls.empty());
    EXPECT_TRUE(proxy().klineMins.empty());
}

// setCode() compares objects, not codes: an equal instrument in a new object goes through the
// whole change of instrument.
TEST_F(MinChartHelperTest, AnotherObjectOfTheSameInstrumentUnsubscribesClearsAndSubscribesAgain)
{
    chart->setCode(hkStock());
    // A point put in by hand, so that the empty chart checked below shows a real clear.
    chart->addData(381, 380.5, 0, 20261228093100ULL);
    proxy().clear();
    chart->setCode(hkStock());
    ASSERT_EQ(proxy().calls.size(), 2u);
    // The release has to come first, then the new subscription; the minute bars below follow the
    // same order.
    EXPECT_FALSE(proxy().calls[0].subscribe);
    EXPECT_TRUE(proxy().calls[1].subscribe);
    ASSERT_EQ(proxy().klineMins.size(), 2u);
    EXPECT_FALSE(proxy().klineMins[0].subscribe);
    EXPECT_TRUE(proxy().klineMins[1].subscribe);
    EXPECT_EQ(proxy().queries.size(), 1u);
    EXPECT_TRUE(chart->item()->points().isEmpty());
    // The start time came again from the new instrument after the clear.
    EXPECT_EQ(chart->item()->startTime(), QTime(9, 30));
}

// Points are keyed by their time, so the pushed bar and the history can overlap without doubling a
// minute. The test plays the query connection itself by calling the recorded callback.
TEST_F(MinChartHelperTest, APushedBarBeforeTheHistoryIsDrawnThenReplaced)
{
    chart->setCode(hkStock());
    world.store<pbq::KlineDataMin>("SEHK_00700_0", "close: 381500 average: 381000 update_date_time: 20261228093200 "
                                                   "settlement_price: 380000 r_f_ratio: 39");
    QApplication::processEvents();
    // Kept as a reference, so the checks after the history see the same container with its new
    // points.
    const auto& points = chart->item()->points();
    ASSERT_EQ(points.size(), 1);
    EXPECT_DOUBLE_EQ(points.first()->price, 381.5);
    EXPECT_DOUBLE_EQ(points.first()->average, 381.0);
    // The ratio arrives as the raw 39, without the scaling by precision that the prices get.
    EXPECT_DOUBLE_EQ(points.first()->extra, 39);
    // The previous close comes from the bar's settlement price: 380000 with 3 decimals is 380.
    EXPECT_DOUBLE_EQ(chart->item()->prevClose(), 380.0);

    // The history holds that minute with its final close, and the one before.
    proxy().queries[0].callback(historyCarrier("data { close: 380200 average: 380100 update_date_time: 20261228093100 "
                                               "settlement_price: 380000 } "
                                               "data { close: 382000 average: 381200 update_date_time: 20261228093200 "
                                               "settlement_price: 380000 }"),
                                nullptr, true);
    QApplication::processEvents();
    // One pushed point and two from the history, sharing the key of 09:32, leave two points.
    ASSERT_EQ(points.size(), 2);
    // The history's 382000 has taken the place of the pushed 381500.
    EXPECT_DOUBLE_EQ(points.value(20261228093200ULL)->price, 382.0);
    EXPECT_DOUBLE_EQ(points.value(20261228093100ULL)->price, 380.2);

    // An empty history, an error and an unreadable reply add nothing.
    proxy().queries[0].callback(historyCarrier(""), nullptr, true);
    auto error = std::make_shared<norva::base::ErrorMsg>();
    proxy().queries[0].callback(nullptr, error, true);
    auto garbage = std::make_shared<pbq::QuoteMsgCarrier>();
    garbage->set_data(std::string("\xff\xff\xff", 3));
    proxy().queries[0].callback(garbage, nullptr, true);
    QApplication::processEvents();
    // The same callback has now run four times; the last three neither added a point nor cleared
    // those already drawn.
    EXPECT_EQ(points.size(), 2);
}

TEST_F(MinChartHelperTest, RecordsOfAPreviousInstrumentNeverReachTheChart)
{
    chart->setCode(hkStock());
    // Copied before the change of instrument, so the late answer comes through the very callback
    // that was made for 00700.
    const auto staleCallback = proxy().queries[0].callback;
    chart->setCode(hkStock("00005"));
    // The old instrument's history answered late, a bar of it stored: neither is drawn.
    staleCallback(historyCarrier("data { close: 380200 average: 380100 update_date_time: 20261228093100 }"), nullptr, true);
    world.store<pbq::KlineDataMin>("SEHK_00700_0", "close: 381500 average: 381000 update_date_time: 20261228093200");
    QApplication::processEvents();
    EXPECT_TRUE(chart->item()->points().isEmpty());
    // A bar of the current instrument does arrive. Without this check, a chart that had stopped
    // listening altogether would pass the one above.
    world.store<pbq::KlineDataMin>("SEHK_00005_0", "close: 78500 average: 78400 update_date_time: 20261228093200");
    QApplication::processEvents();
    EXPECT_EQ(chart->item()->points().size(), 1);
}

// Runs each snapshot through a chart of its own and compares the four header values. The raw
// numbers are scaled by the snapshot's own precision: 38150 with 2 is 381.5, and 380000 with 3 is
// 380. The number of decimals shown is a separate matter, as the first case has 381.500 beside
// +1.50.
TEST_F(MinChartHelperTest, SnapshotHeaderTexts)
{
    enum Kind
    {
        kHk,
        kFuture,
        kUs,
    };
    struct Case
    {
        const char* name;
        Kind kind;
        const char* snapshot;
        const char* price;
        // 0 for a rise, 1 for a fall and 2 for no change, following the sign of rise_fall.
        int direction;
        const char* change;
        // The ratio counts hundredths of a percent: 39 reads +0.39% and -26 reads -0.26%.
        const char* ratio;
    };
    const Case cases[] = {
        {"rise", kHk, "common_info { exchange: SEHK instr_code: \"00700\" precision: 2 } last: 38150 rise_fall: 150 r_f_ratio: 39",
         "381.500", 0, "+1.50", "+0.39%"},
        {"flat", kHk, "common_info { exchange: SEHK instr_code: \"00700\" precision: 3 } last: 380000 rise_fall: 0 r_f_ratio: 0",
         "380.000", 2, "0.000", "0.00%"},
        {"fall", kHk, "common_info { exchange: SEHK instr_code: \"00700\" precision: 3 } last: 379000 rise_fall: -1000 r_f_ratio: -26",
         "379.000", 1, "-1.000", "-0.26%"},
        {"future", kFuture, "common_info { exchange: HKFE instr_code: \"HSImain\" precision: 0 } last: 19870 rise_fall: 70 r_f_ratio: 35",
         "19870", 0, "+70", "+0.35%"},
        // A US fund (美股热点's index chart) as every other screen reads it: the decimals of its tick.
        {"US fund", kUs, "common_info { exchange: NASDAQ instr_code: \"QQQ\" precision: 3 } last: 512440 rise_fall: 4780 r_f_ratio: 94",
         "512.44", 0, "+4.78", "+0.94%"},
    };
    for (const Case& c : cases) {
        // A new chart for each case, so no text of the case before can pass for this one's.
        CMinChartWidget one(kSubscriberId);
        // The US case starts as a Hong Kong stock with the code QQQ and gets its exchange just
        // below.
        auto instrument = c.kind == kFuture ? future() : hkStock(c.kind == kUs ? "QQQ" : "00700");
        if (c.kind == kUs) {
            instrument->mutable_base()->set_exchange(norva::common::NASDAQ);
        }
        // Needed before the lookup below, which finds only what the contract data lists.
        world.world.m_dataCenter->getContractData()->addInstruments({instrument});
        one.setCode(instrument);
        // At the quote level the user's rights give for the instrument's market.
        const auto listed = world.world.m_dataCenter->getContractData()->findInstrument(
            instrument->base().exchange(), instrument->base().instr_code());
        // Fatal, so that a null instrument never reaches hasMarketRight().
        ASSERT_TRUE(listed) << c.name;
        // The snapshot is marked with the level the user is entitled to, because the chart ignores
        // one of another level and the header would stay empty.
        const bool real = world.world.m_user->hasMarketRight(listed, false);
        world.store<pbq::QuoteSnapshot>(c.kind == kFuture ? "HKFE_HSImain_0" : c.kind == kUs ? "NASDAQ_QQQ_0" : "SEHK_00700_0",
                                        std::string(c.snapshot) + (real ? " sub_quote_type: REAL_QUOTE_MSG" : ""));
        QApplication::processEvents();
        EXPECT_EQ(one.item()->priceText(), QLatin1String(c.price)) << c.name;
        EXPECT_EQ(one.item()->direction(), c.direction) << c.name;
        EXPECT_EQ(one.item()->changeText(), QLatin1String(c.change)) << c.name;
        EXPECT_EQ(one.item()->ratioText(), QLatin1String(c.ratio)) << c.name;
    }
}

TEST_F(MinChartHelperTest, ASnapshotOfAnotherQuoteLevelIsIgnored)
{
    const auto instrument = hkStock();
    world.world.m_dataCenter->getContractData()->addInstruments({instrument});
    chart->setCode(instrument);
    // The user's right is real time: a delayed snapshot is not the one to show.
    world.store<pbq::QuoteSnapshot>("SEHK_00700_0",
                                    "common_info { exchange: SEHK instr_code: \"00700\" precision: 3 } last: 380000 "
                                    "sub_quote_type: DELAY_QUOTE_MSG");
    QApplication::processEvents();
    EXPECT_TRUE(chart->item()->priceText().isEmpty());
}

TEST_F(MinChartHelperTest, DestructionReleasesTheSubscriptions)
{
    chart->setCode(hkStock());
    proxy().clear();
    delete chart;
    // Set before the first ASSERT: a failing one leaves the test at once, and the fixture's
    // destructor would then delete the chart a second time.
    chart = nullptr;
    // The subscribe calls were cleared above, so the one call left is the release, covering the
    // basic data and the snapshot together.
    ASSERT_EQ(proxy().calls.size(), 1u);
    EXPECT_FALSE(proxy().calls[0].subscribe);
    EXPECT_EQ(proxy().calls[0].id, kSubscriberId);
    ASSERT_EQ(proxy().klineMins.size(), 1u);
    EXPECT_FALSE(proxy().klineMins[0].subscribe);
    // Without an instrument nothing is released.
    proxy().clear();
    // This chart never had an instrument set, so its destructor has nothing to give back.
    delete new CMinChartWidget(kSubscriberId);
    EXPECT_TRUE(proxy().calls.empty());
}

// A US title is the instrument's name in the interface language, as the lists show it, and
// follows a language change.
TEST_F(MinChartHelperTest, UsInstrumentsTakeTheNameInTheInterfaceLanguageAndA390MinuteDay)
{
    auto us = std::make_shared<norva::common::InstrumentInfo>();
    us->mutable_base()->set_exchange(norva::common::NASDAQ);
    us->mutable_base()->set_instr_code("AAPL");
    us->mutable_base()->set_cn_simple_name("苹果");
    us->mutable_base()->set_tc_simple_name("蘋果");
    us->mutable_base()->set_en_simple_name("APPLE");
    us->mutable_proc()->set_category_type(norva::common::STOCKS);
    auto* user = cfg::CConfigureMgr::getInstance()->getUserItem();
    // The user item belongs to a singleton shared by the tests of this process, so its language is
    // put back at the end. The checks in between are all EXPECTs, which do not leave the test when
    // they fail.
    const int before = user->getLanguage();
    user->setLanguage(0);
    chart->setCode(us);
    // 09:30 to 16:00 without a break is 390 minutes. This instrument has no trading span, so the
    // count cannot come from one.
    EXPECT_EQ(chart->item()->pointCount(), 390);
    EXPECT_EQ(chart->item()->name(), QStringLiteral("苹果"));
    struct Row
    {
        int language;
        const char* title;
    };
    // Each row differs from the language before it, and the last returns to the first, so a title
    // that was not read again fails at every step.
    for (const Row& row : {Row{1, "蘋果"}, Row{2, "APPLE"}, Row{0, "苹果"}}) {
        user->setLanguage(row.language);
        chart->refreshName();
        EXPECT_EQ(chart->item()->name(), QString::fromUtf8(row.title)) << row.language;
    }
    user->setLanguage(before);
    // Without trading spans the start time stays unset.
    EXPECT_FALSE(chart->item()->startTime().isValid());
    chart->setCode(nullptr);
    // A null instrument is ignored: the chart keeps the one it had.
    EXPECT_EQ(chart->dataHelper()->instrument(), us);
}

}  // namespace
}  // namespace norva::pylon::ui
