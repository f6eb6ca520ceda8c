// The status bar over the real data center: trading states pushed from other threads and
// answered by the stood-in quote query, the notice ticker, the clock and the connection state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "base_msg_def.pb.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "quote_msg_def.pb.h"
#include "quote_type_def.pb.h"
#include "support/recording_host.h"
#include "ui/uiMain/notice_tasks.h"
#include "ui/uiMain/status_bar.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
using datacenter::NoticeTask;
using datacenter::QuoterUpdate;
using test::CRecordingHost;

// One call of the queryQuote service, kept so that a test can inspect the request and answer it
// later through the callback.
struct Query
{
    // Null if the bar passed a message of another type, since the fixture fills it by dynamic
    // cast.
    std::shared_ptr<pbq::QueryTradeStatusMsgReq> request;
    int type;
    proxy::CProxyQuoteClient::ReplyCallback callback;
};

// Runs the event loop until done() holds or 5 s are up.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    // qWait processes events, so signals queued from other threads are delivered between the
    // checks.
    while (!done() && clock.elapsed() < 5000) {
        QTest::qWait(5);
    }
    // Evaluated once more, so a condition met during the last wait still counts.
    return done();
}

std::shared_ptr<pbq::TradeStatusData> tradeStatus(const char* product, int status)
{
    auto record = std::make_shared<pbq::TradeStatusData>();
    record->set_productcode(product);
    record->set_status(static_cast<norva::common::ProductTradeStatus>(status));
    return record;
}

// cn, tc and en fill the three titles the ticker picks from by language; the id doubles as the
// store key in storeNotice.
std::shared_ptr<NoticeTask> notice(const char* id, const char* cn, const char* tc, const char* en)
{
    auto task = std::make_shared<NoticeTask>();
    task->set_notice_id(id);
    task->mutable_notice_title()->set_cncontent(cn);
    task->mutable_notice_title()->set_tccontent(tc);
    task->mutable_notice_title()->set_encontent(en);
    return task;
}

// A trading-state reply carrier holding the records.
std::shared_ptr<pbq::QuoteMsgCarrier> reply(const std::vector<std::pair<const char*, int>>& records)
{
    pbq::QueryTradeStatusMsgRsp response;
    for (const auto& [product, status] : records) {
        *response.add_data() = *tradeStatus(product, status);
    }
    auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
    carrier->set_type(static_cast<pbq::QuoteMsgType>(71));
    // The records travel as serialized bytes inside the carrier, so the bar has to parse them
    // before use.
    carrier->set_data(response.SerializeAsString());
    return carrier;
}

// Calls a reply callback on a thread of its own, as the connection's loop does.
void answerFromThread(const proxy::CProxyQuoteClient::ReplyCallback& callback, data::IMessagePtr answer,
                      data::IMessagePtr error)
{
    // join returns once the callback has, so the references captured here stay valid. Whatever the
    // callback queued for the GUI thread still needs the event loop to run.
    std::thread([&] { callback(answer, error, true); }).join();
}

class StatusBarTest : public ::testing::Test
{
protected:
    StatusBarTest()
    {
        utils::InitMessageTypeRegistry();
        m_center = std::make_shared<datacenter::CDataCenter>();
        // The bar subscribes and queries only when the center has user data, so the fixture
        // supplies some before a bar exists.
        m_user = m_center->createUserData("u");
        m_center->setUserData("u", m_user);
        m_middleOffice = std::make_shared<zhongtai::CZhongTaiHttpClient>();
        StatusBarServices services;
        // Reads m_center at call time, so a test may replace the center before it creates its bar.
        services.dataCenter = [this] { return std::shared_ptr<datacenter::IDataCenter>(m_center); };
        services.queryQuote = [this](data::IMessagePtr request, int type, proxy::CProxyQuoteClient::ReplyCallback cb) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Only recorded: no answer arrives unless a test calls the stored callback.
            m_queries.push_back({std::dynamic_pointer_cast<pbq::QueryTradeStatusMsgReq>(request), type, cb});
        };
        services.middleOffice = [this] { return std::shared_ptr<zhongtai::IZhongTaiHttpClient>(m_middleOffice); };
        services.stopNoticePolling = [this] { ++m_nStops; };
        setStatusBarServices(services);
    }
    // The services capture this, so they are replaced before the members they use are destroyed.
    ~StatusBarTest() override { setStatusBarServices({}); }

    std::size_t queryCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queries.size();
    }
    // Returns a copy, which stays valid when a later query makes the vector grow.
    Query query(std::size_t index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queries.at(index);
    }

    // Publishes on a thread of its own, as the quote and middle-office services do.
    static void publish(const std::shared_ptr<datacenter::CDataSub>& store, int type, const std::string& key,
                        datacenter::Record record)
    {
        // When this returns the store call has finished, but the bar may not have reacted yet, so
        // callers wait for the effect.
        std::thread([&] { store->setData(type, key, record); }).join();
    }
    void publishStatus(const char* product, int status)
    {
        publish(m_center->getContractData(), datacenter::recordTypeId<pbq::TradeStatusData>(), product,
                tradeStatus(product, status));
    }
    // A marker set to true makes the bar subscribe and query again; one set to false changes
    // nothing.
    void publishMarker(bool update)
    {
        auto marker = std::make_shared<QuoterUpdate>();
        marker->set_isupdate(update);
        publish(m_center->getContractData(), datacenter::recordTypeId<QuoterUpdate>(), "QUpdate", marker);
    }
    void storeNotice(const std::shared_ptr<NoticeTask>& task)
    {
        publish(m_user, datacenter::recordTypeId<NoticeTask>(), task->notice_id(), task);
    }
    // A status bar across a shown host that records what climbs past it.
    static CStatusBar* shownIn(CRecordingHost& host)
    {
        // The host owns the bar and deletes it with its other children.
        auto* bar = new CStatusBar(&host);
        host.resize(1480, 24);
        bar->resize(1480, 24);
        host.show();
        return bar;
    }
    // isHidden is used rather than isVisible because it reports the widget's own state, also when
    // the bar itself was never shown.
    static bool noticeShown(const CStatusBar& bar)
    {
        return !bar.noticeImage()->isHidden() && !bar.ticker()->isHidden() && !bar.dismissButton()->isHidden();
    }
    // Not the opposite of noticeShown: if the three widgets disagree, both return false.
    static bool noticeHidden(const CStatusBar& bar)
    {
        return bar.noticeImage()->isHidden() && bar.ticker()->isHidden() && bar.dismissButton()->isHidden();
    }

    std::shared_ptr<datacenter::CDataCenter> m_center;
    std::shared_ptr<datacenter::CUserData> m_user;
    std::shared_ptr<zhongtai::CZhongTaiHttpClient> m_middleOffice;
    std::mutex m_mutex;
    std::vector<Query> m_queries;
    int m_nStops = 0;
};

TEST_F(StatusBarTest, BuildsItsWidgetsAndQueriesBothMarkets)
{
    CStatusBar bar;
    EXPECT_EQ(bar.hkLabel()->text(), QStringLiteral("未知"));
    EXPECT_EQ(bar.usLabel()->text(), QStringLiteral("未知"));
    EXPECT_EQ(bar.ticker()->id(), 5121);
    EXPECT_EQ(bar.ticker()->width(), 360);
    EXPECT_EQ(bar.dismissButton()->id(), 876);
    EXPECT_EQ(bar.dismissButton()->size(), QSize(30, 30));
    EXPECT_EQ(bar.clockTimer()->objectName(), QStringLiteral("CStatusBar"));
    EXPECT_EQ(bar.clockTimer()->interval(), 1000);
    EXPECT_TRUE(bar.clockTimer()->isActive());
    EXPECT_TRUE(bar.clockButton()->text().isEmpty());
    EXPECT_EQ(bar.connectButton()->text(), QStringLiteral("已连接"));
    EXPECT_EQ(bar.connectButton()->iconKey(), QStringLiteral("ico_networkstat4"));
    EXPECT_TRUE(noticeHidden(bar));  // no notice stored

    // Construction alone sends one query per market, Hong Kong first, and each asks for a single
    // product.
    ASSERT_EQ(queryCount(), 2u);
    const struct
    {
        int exchange;
        const char* product;
    } expected[] = {{15, "0000100"}, {35, "DIA"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const Query q = query(i);
        ASSERT_NE(q.request, nullptr);
        EXPECT_EQ(q.type, 70);
        EXPECT_EQ(static_cast<int>(q.request->exchange()), expected[i].exchange);
        ASSERT_EQ(q.request->productlist_size(), 1);
        EXPECT_EQ(q.request->productlist(0), expected[i].product);
    }
}

TEST_F(StatusBarTest, WithoutUserDataNothingIsSubscribedOrAsked)
{
    // This center has no user data. The services return it as well, since they read m_center on
    // each call.
    m_center = std::make_shared<datacenter::CDataCenter>();
    CStatusBar bar;
    EXPECT_EQ(queryCount(), 0u);
    publishStatus("0000100", 3);
    // Nothing is expected to change, so there is no condition to wait for; the fixed pause gives a
    // wrong update time to appear.
    QTest::qWait(50);
    EXPECT_EQ(bar.hkLabel()->text(), QStringLiteral("未知"));
}

TEST_F(StatusBarTest, PushedStatesSetTheirMarketsLabel)
{
    CStatusBar bar;
    publishStatus("0000100", 3);
    ASSERT_TRUE(waitFor([&] { return bar.hkLabel()->text() == QStringLiteral("交易中"); }));
    EXPECT_EQ(bar.usLabel()->text(), QStringLiteral("未知"));
    publishStatus("DIA", 31);
    ASSERT_TRUE(waitFor([&] { return bar.usLabel()->text() == QStringLiteral("盘后交易"); }));
    EXPECT_EQ(bar.lastHkState(), 3);
    EXPECT_EQ(bar.lastUsState(), 31);

    QSignalSpy spy(&bar, &CStatusBar::sigUpdateTradeStatus);
    // HSI is neither market's product. The signal still comes, which shows that the push arrived,
    // but both labels keep their text.
    publishStatus("HSI", 12);
    ASSERT_TRUE(waitFor([&] { return spy.count() == 1; }));
    EXPECT_EQ(bar.hkLabel()->text(), QStringLiteral("交易中"));
    EXPECT_EQ(bar.usLabel()->text(), QStringLiteral("盘后交易"));
}

TEST_F(StatusBarTest, QueryRepliesApplyTheirFirstRecordOnly)
{
    CStatusBar bar;
    ASSERT_EQ(queryCount(), 2u);
    // The replies in this test all go through the first query's callback. The last case still sets
    // the US label, so the product in the record picks the market, not the query it answers.
    const auto hk = query(0).callback;
    // The "failed" case carries a usable record next to this error, so it shows that the error
    // alone stops the update.
    data::IMessagePtr error = std::make_shared<norva::base::ErrorMsg>();

    struct Case
    {
        const char* name;
        data::IMessagePtr answer;
        data::IMessagePtr error;
        const char* hkText;
        const char* usText;
    };
    auto garbage = std::make_shared<pbq::QuoteMsgCarrier>();
    garbage->set_data(std::string("\x0a\xff\xff\xff\xff\x0f", 6));
    const Case cases[] = {
        {"empty list", reply({}), nullptr, "未知", "未知"},
        {"failed", reply({{"0000100", 3}}), error, "未知", "未知"},
        {"other type", tradeStatus("0000100", 3), nullptr, "未知", "未知"},
        {"unreadable", garbage, nullptr, "未知", "未知"},
        {"two records", reply({{"0000100", 12}, {"DIA", 3}}), nullptr, "已收盘", "未知"},
        {"us", reply({{"DIA", 30}}), nullptr, "已收盘", "盘前交易"},
    };
    // Labels carry over from case to case: after "two records" the Hong Kong text stays 已收盘 while
    // "us" changes the other label.
    for (const Case& c : cases) {
        QSignalSpy spy(&bar, &CStatusBar::sigUpdateTradeStatus);
        answerFromThread(hk, c.answer, c.error);
        QTest::qWait(20);
        EXPECT_EQ(bar.hkLabel()->text(), QString::fromUtf8(c.hkText)) << c.name;
        EXPECT_EQ(bar.usLabel()->text(), QString::fromUtf8(c.usText)) << c.name;
        // Holds for the two-record reply as well, which would give two signals if both records
        // were applied.
        EXPECT_LE(spy.count(), 1) << c.name;
    }
}

// Has no expectations about the labels: it passes if neither reply touches the destroyed bar.
TEST_F(StatusBarTest, ReplyAfterTheBarIsGoneReachesNothing)
{
    auto bar = std::make_unique<CStatusBar>();
    ASSERT_EQ(queryCount(), 2u);
    const auto hk = query(0).callback;
    answerFromThread(hk, reply({{"0000100", 3}}), nullptr);  // queued, not yet delivered
    // The event loop has not run since the reply, so the bar goes while that delivery is still
    // pending.
    bar.reset();
    QTest::qWait(20);
    // The copied callback can still be called here, now with no bar behind it.
    answerFromThread(hk, reply({{"0000100", 3}}), nullptr);
    QTest::qWait(20);
}

TEST_F(StatusBarTest, UpdateMarkersRenewTheSubscriptionsWithoutAddingAny)
{
    CStatusBar bar;
    QSignalSpy states(&bar, &CStatusBar::sigUpdateTradeStatus);
    QSignalSpy notices(&bar, &CStatusBar::sigNoticeData);
    publishMarker(false);
    QTest::qWait(30);
    EXPECT_EQ(queryCount(), 2u);

    // Each true marker repeats both queries: 2 become 4, then 6. Waiting for 4 first keeps the two
    // renewals apart.
    publishMarker(true);
    ASSERT_TRUE(waitFor([&] { return queryCount() == 4u; }));
    publishMarker(true);
    ASSERT_TRUE(waitFor([&] { return queryCount() == 6u; }));
    QTest::qWait(30);
    EXPECT_EQ(query(4).request->productlist(0), "0000100");
    EXPECT_EQ(query(5).request->productlist(0), "DIA");

    // If renewal added subscriptions instead of replacing them, three would be active by now and
    // each push would signal three times.
    publishStatus("0000100", 3);
    storeNotice(notice("n1", "公告一", "公告壹", "Notice one"));
    ASSERT_TRUE(waitFor([&] { return states.count() >= 1 && notices.count() >= 1; }));
    // Gives duplicates time to arrive after the first signals have been seen.
    QTest::qWait(50);
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(notices.count(), 1);
}

TEST_F(StatusBarTest, TickerShowsEveryTitleInTheLanguageFollowedBySixBlanks)
{
    storeNotice(notice("n1", "一", "壹", "One"));
    storeNotice(notice("n2", "二", "貳", "Two"));
    storeNotice(notice("n3", "三", "叁", "Three"));
    // The removals by index further down rely on the order of this list: stored[1] has to be n2.
    const auto stored = getNoticeTasks(m_user, datacenter::recordTypeId<NoticeTask>());
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0]->notice_id(), "n1");

    CStatusBar bar;
    ASSERT_TRUE(waitFor([&] { return !bar.tickerText().isEmpty(); }));
    EXPECT_EQ(bar.tickerText(), QStringLiteral("一      二      三      "));
    EXPECT_TRUE(noticeShown(bar));

    const struct
    {
        // 7 has no titles of its own: the bar keeps the number but falls back to the Simplified
        // ones.
        int language;
        const char* text;
    } cases[] = {{1, "壹      貳      叁      "}, {2, "One      Two      Three      "}, {7, "一      二      三      "}};
    for (const auto& c : cases) {
        bar.slotUpdateSettingsData(CStatusBar::kSettingLanguage, c.language);
        EXPECT_EQ(bar.language(), c.language);
        EXPECT_EQ(bar.tickerText(), QString::fromUtf8(c.text)) << c.language;
    }

    // The middle office's refresh rebuilds it from the store.
    bar.slotUpdateSettingsData(CStatusBar::kSettingLanguage, 1);
    m_user->removeData(datacenter::recordTypeId<NoticeTask>(), "n2", stored[1]);
    // The signal is emitted on another thread, so the new text is waited for instead of read at
    // once.
    std::thread([this] { emit m_middleOffice->UpdateNoticeUI(); }).join();
    ASSERT_TRUE(waitFor([&] { return bar.tickerText() == QStringLiteral("壹      叁      "); }));

    // A push of another type changes nothing.
    bar.slotPushNoticeData(tradeStatus("0000100", 3));
    bar.slotPushNoticeData(nullptr);
    EXPECT_EQ(bar.tickerText(), QStringLiteral("壹      叁      "));

    m_user->removeData(datacenter::recordTypeId<NoticeTask>(), "n1", stored[0]);
    m_user->removeData(datacenter::recordTypeId<NoticeTask>(), "n3", stored[2]);
    // A direct call on the test's thread, so its result can be checked at once. With the store
    // empty, all three notice widgets are hidden.
    bar.UpdateNoticeUISlot();
    EXPECT_TRUE(noticeHidden(bar));
}

TEST_F(StatusBarTest, DismissHidesTheTickerForGoodAndStopsThePolling)
{
    storeNotice(notice("n1", "一", "壹", "One"));
    CRecordingHost host;
    CStatusBar* bar = shownIn(host);
    ASSERT_TRUE(waitFor([&] { return noticeShown(*bar); }));

    QTest::mouseClick(bar->dismissButton(), Qt::LeftButton, Qt::NoModifier, bar->dismissButton()->rect().center());
    EXPECT_EQ(m_nStops, 1);
    EXPECT_TRUE(bar->noticesDismissed());
    EXPECT_TRUE(noticeHidden(*bar));
    // The click still climbs on.
    ASSERT_EQ(host.of(uicore::msg::MsgCommand).size(), 1u);
    EXPECT_EQ(host.of(uicore::msg::MsgCommand)[0].w, 876u);

    // Kept to show that neither the new notice, the refresh nor the language switch rebuilds the
    // text after dismissal.
    const QString before = bar->tickerText();
    storeNotice(notice("n2", "二", "貳", "Two"));
    emit m_middleOffice->UpdateNoticeUI();
    bar->slotUpdateSettingsData(CStatusBar::kSettingLanguage, 1);
    QTest::qWait(50);
    EXPECT_TRUE(noticeHidden(*bar));
    EXPECT_EQ(bar->tickerText(), before);
    EXPECT_EQ(m_nStops, 1);
}

TEST_F(StatusBarTest, TickerClickClimbsOnWithItsId)
{
    storeNotice(notice("n1", "公告", "公告", "Notice"));
    CRecordingHost host;
    CStatusBar* bar = shownIn(host);
    ASSERT_TRUE(waitFor([&] { return noticeShown(*bar); }));
    // Drops whatever was recorded so far, so that the click is the one message to count.
    host.clear();
    QTest::mouseClick(bar->ticker(), Qt::LeftButton, Qt::NoModifier, QPoint(5, bar->ticker()->height() / 2));
    const auto clicks = host.of(uicore::msg::MsgLabelClicked);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].w, 5121u);
}

// Switched to 繁體中文 or English, the clock reads as in 简体: its word, a blank, the date.
TEST_F(StatusBarTest, EveryLanguageKeepsTheBlankBeforeTheDate)
{
    CStatusBar bar;
    // 01:02:02 UTC is 09:02:02 in Beijing, and the clock shows one second more, 09:02:03.
    bar.setClock([] { return QDateTime(QDate(2027, 1, 1), QTime(1, 2, 2), Qt::UTC); });
    bar.slotTimerUpdate();
    EXPECT_EQ(bar.clockButton()->text(), QStringLiteral("北京时间 2027-01-01 09:02:03"));
    const struct
    {
        const char* file;
        int language;
        const char* word;
    } languages[] = {{"norva_pylon_zh_HK.qm", 1, "北京時間"}, {"norva_pylon_en_US.qm", 2, "Beijing time"}};
    for (const auto& l : languages) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/") + QLatin1String(l.file))) << l.file;
        // Installed before the switch, so that texts looked up during it come from this language's
        // file.
        QCoreApplication::installTranslator(&translator);
        bar.slotUpdateSettingsData(CStatusBar::kSettingLanguage, l.language);
        bar.slotTimerUpdate();
        EXPECT_EQ(bar.clockButton()->text(),
                  QString::fromUtf8(l.word) + QStringLiteral(" 2027-01-01 09:02:03"))
            << l.file;
        // Removed at the end of each round, so the next language is not looked up in this file
        // too.
        QCoreApplication::removeTranslator(&translator);
    }
    bar.slotUpdateSettingsData(CStatusBar::kSettingLanguage, 0);
}

TEST_F(StatusBarTest, ClockShowsBeijingTimeOneSecondAhead)
{
    CStatusBar bar;
    const struct
    {
        // 20:29:59 at five hours behind UTC is 01:29:59 UTC the next day; eight hours and one
        // second later it is 09:30:00, as in the first case. London is on summer time in July, so
        // 09:00 there is 08:00 UTC.
        QDateTime now;
        const char* shown;
    } cases[] = {
        {QDateTime(QDate(2023, 6, 13), QTime(1, 29, 59), Qt::UTC), "2023-06-13 09:30:00"},
        {QDateTime(QDate(2023, 6, 12), QTime(20, 29, 59), Qt::OffsetFromUTC, -5 * 3600), "2023-06-13 09:30:00"},
        {QDateTime(QDate(2023, 12, 31), QTime(15, 59, 59), Qt::UTC), "2024-01-01 00:00:00"},
        {QDateTime(QDate(2023, 7, 1), QTime(9, 0, 0), QTimeZone("Europe/London")), "2023-07-01 16:00:01"},
    };
    for (const auto& c : cases) {
        bar.setClock([now = c.now] { return now; });
        bar.slotTimerUpdate();
        EXPECT_EQ(bar.clockButton()->text(), QStringLiteral("北京时间 ") + QString::fromLatin1(c.shown));
    }
    // After a language switch the prefix keeps its blank before the date.
    bar.slotUpdateSettingsData(CStatusBar::kSettingLanguage, 0);
    bar.slotTimerUpdate();
    EXPECT_EQ(bar.clockButton()->text(), QStringLiteral("北京时间 2023-07-01 16:00:01"));
    // Other setting types are ignored.
    bar.slotUpdateSettingsData(5000007, 2);
    EXPECT_EQ(bar.language(), 0);

    // The timer ticks it.
    bar.setClock([] { return QDateTime::currentDateTimeUtc(); });
    // Cleared so that text can come back only through a timer tick, as nothing below calls the
    // slot directly.
    bar.clockButton()->setText(QString());
    ASSERT_TRUE(waitFor([&] { return !bar.clockButton()->text().isEmpty(); }));
}

// Each tick aims 40 ms before the next second's boundary, and the clock keeps one size whatever
// its digits.
TEST_F(StatusBarTest, ClockTicksJustBeforeEachSecondAtAFixedSize)
{
    CStatusBar bar;
    // Taken while the clock is still empty, so the rows also show that its text does not resize
    // it.
    const QSize size = bar.clockButton()->size();
    const struct
    {
        const char* name;
        int msec;
        // The wait runs to millisecond 960 of this second, or of the next one if that has passed:
        // 200 gives 960 - 200 = 760, and 980 gives 1960 - 980 = 980.
        int wait;
    } rows[] = {
        {"early_in_the_second", 200, 760},
        {"on_time", 961, 999},
        {"inside_the_lead", 980, 980},
        {"after_the_boundary", 5, 955},
    };
    for (const auto& row : rows) {
        const QDateTime now(QDate(2023, 6, 13), QTime(1, 29, 58, row.msec), Qt::UTC);
        bar.setClock([now] { return now; });
        bar.slotTimerUpdate();
        EXPECT_EQ(bar.clockTimer()->interval(), row.wait) << row.name;
        EXPECT_TRUE(bar.clockTimer()->isActive()) << row.name;
        EXPECT_EQ(bar.clockButton()->size(), size) << row.name;
    }
    // Equal limits are what pins the size against a layout or a longer text.
    EXPECT_EQ(bar.clockButton()->minimumSize(), bar.clockButton()->maximumSize());
}

// Counts the paint events of the widgets it watches.
class CPaintCount : public QObject
{
public:
    int of(const QObject* widget) const { return m_counts.value(widget, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_counts[watched];
        }
        // False lets the event go on to the widget, so counting does not suppress the painting.
        return false;
    }

private:
    QHash<const QObject*, int> m_counts;
};

TEST_F(StatusBarTest, TheClocksSecondRepaintsTheClockAloneOverTheBarsBackground)
{
    QWidget window;
    window.resize(1400, 24);
    auto* bar = new CStatusBar(&window);
    bar->setGeometry(0, 0, 1400, 24);
    window.show();
    // The first paint of the window has to be over before counting starts, or it would be mistaken
    // for the clock's update.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    uicore::CPushButton* clock = bar->clockButton();
    // Qt does not repaint the parent behind a widget that declares itself opaque. The clock must
    // therefore draw the bar's background itself, which the pixel checks below test.
    ASSERT_TRUE(bar->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(clock->testAttribute(Qt::WA_OpaquePaintEvent));

    CPaintCount paints;
    window.installEventFilter(&paints);
    bar->installEventFilter(&paints);
    clock->installEventFilter(&paints);
    bar->slotTimerUpdate();
    ASSERT_TRUE(waitFor([&] { return paints.of(clock) > 0; }));
    EXPECT_EQ(paints.of(bar), 0);
    EXPECT_EQ(paints.of(&window), 0);

    // Drawn alone, the clock shows the bar's background where its text is not.
    const QImage alone = clock->grab().toImage();
    const QImage whole = bar->grab().toImage();
    const QPoint corner = clock->mapTo(bar, QPoint(0, 0));
    EXPECT_EQ(alone.pixel(0, 0), whole.pixel(corner));
    EXPECT_EQ(alone.pixel(alone.width() - 1, alone.height() - 1),
              whole.pixel(corner + QPoint(alone.width() - 1, alone.height() - 1)));
}

TEST_F(StatusBarTest, ConnectionStateSetsTextAndIcon)
{
    CStatusBar bar;
    struct Step
    {
        int state;
        const char* text;
        const char* icon;
    };
    // The rows build on each other. State 1 changes the text alone, so it shows the icon left by
    // the state before: ico_networkstat4 at first, ico_networkstat0 after state 2.
    const Step steps[] = {
        {1, "连接中", "ico_networkstat4"},  // the text alone
        {2, "未连接", "ico_networkstat0"},
        {1, "连接中", "ico_networkstat0"},
        {9, "连接中", "ico_networkstat0"},  // only stored
        {0, "已连接", "ico_networkstat4"},
    };
    for (const Step& step : steps) {
        bar.setConnectState(step.state);
        EXPECT_EQ(bar.connectState(), step.state);
        EXPECT_EQ(bar.connectButton()->text(), QString::fromUtf8(step.text)) << step.state;
        EXPECT_EQ(bar.connectButton()->iconKey(), QString::fromLatin1(step.icon)) << step.state;
    }
    bar.setConnectState(2, QStringLiteral("订阅服务登录失败,错误信息:bad"));
    // Retranslating sets the short text again and must not lose the message, which stays as the
    // tooltip until state 0 is set.
    bar.retranslateUi();
    EXPECT_EQ(bar.connectButton()->text(), QStringLiteral("未连接"));
    EXPECT_EQ(bar.connectButton()->toolTip(), QStringLiteral("订阅服务登录失败,错误信息:bad"));
    bar.setConnectState(0);
    EXPECT_TRUE(bar.connectButton()->toolTip().isEmpty());
}

TEST_F(StatusBarTest, LanguageSwitchReappliesTheLastStates)
{
    CStatusBar bar;
    // The switch writes the labels anew from the stored states, so the initial 未知 gives way even
    // though no state has come in.
    bar.slotUpdateSettingsData(CStatusBar::kSettingLanguage, 1);
    // Before any state: the text for an unrecognised code.
    EXPECT_EQ(bar.hkLabel()->text(), QStringLiteral("未识别状态"));
    EXPECT_EQ(bar.usLabel()->text(), QStringLiteral("未识别状态"));
    // Only the Hong Kong product gets a state, so the US label still shows the unrecognised text
    // after the next switch.
    bar.slotUpdateTradeStatus("0000100", 11);
    bar.slotUpdateSettingsData(CStatusBar::kSettingLanguage, 0);
    EXPECT_EQ(bar.hkLabel()->text(), QStringLiteral("午间休市"));
    EXPECT_EQ(bar.usLabel()->text(), QStringLiteral("未识别状态"));
}

}  // namespace
}  // namespace norva::pylon::ui
