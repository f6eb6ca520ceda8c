// The tick view of the instrument pages over the test world: the history request and its paging,
// replies of another instrument or session, the session choice of US stocks, the texts of a
// tick, the strip's columns and the colouring against the reference snapshot.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>

#include <thread>

#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/push_button.h"
#include "report_test_support.h"
#include "support/recording_host.h"
#include "support/spin_until.h"
#include "ui/uiPannel/report/tickbytick_widget.h"

namespace norva::pylon::ui {
namespace {

namespace pbq = norva::quote;
namespace pbc = norva::common;
using test::ReportWorld;

constexpr std::uint64_t kNs = 1000000000ULL;

std::shared_ptr<pbq::TradeTick> tickAt(std::int64_t price, std::uint64_t volume, std::uint64_t seconds, int direct = 1)
{
    auto tick = std::make_shared<pbq::TradeTick>();
    tick->set_price(price);
    tick->set_vol(volume);
    tick->set_time(seconds * kNs);
    tick->set_direct(static_cast<pbc::TicksDirect>(direct));
    return tick;
}

class TickView : public ::testing::Test
{
protected:
    TickView()
    {
        host = new norva::test::CRecordingHost;
        ticks = new CTickByTickWidget(host);
        host->resize(800, 400);
    }
    ~TickView() override { delete host; }

    std::vector<std::shared_ptr<pbq::QueryTradeTickMsgReq>> tickQueries() const
    {
        std::vector<std::shared_ptr<pbq::QueryTradeTickMsgReq>> out;
        for (const auto& query : world.proxy->queries) {
            if (query.type == 15) {
                out.push_back(std::dynamic_pointer_cast<pbq::QueryTradeTickMsgReq>(query.request));
            }
        }
        return out;
    }

    // Answers the latest history query with a page of ticks (oldest first) for the given
    // instrument and session.
    void answer(int exchange, const std::string& code, int session, const std::vector<std::uint64_t>& seconds)
    {
        pbq::QueryTradeTickMsgRsp reply;
        reply.set_exchange(static_cast<pbc::ExchangeType>(exchange));
        reply.set_code(code);
        reply.set_session_type(static_cast<pbq::SessionType>(session));
        for (std::uint64_t at : seconds) {
            *reply.add_tickdata() = *tickAt(3800, 100, at);
        }
        auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
        carrier->set_data(reply.SerializeAsString());
        auto& query = world.proxy->queries.back();
        // The reply comes on the network thread.
        std::thread([callback = query.callback, carrier] { callback(carrier, nullptr, true); }).join();
    }

    ReportWorld world;
    norva::test::CRecordingHost* host = nullptr;
    CTickByTickWidget* ticks = nullptr;
};

TEST_F(TickView, TheFirstPageIsFortyTicksFromNowAndTheNextStartsAtTheOldestTick)
{
    const auto before = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    ticks->updateInstInfo(world.find(pbc::SEHK, "00700"));
    auto queries = tickQueries();
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0]->exchange(), pbc::SEHK);
    EXPECT_EQ(queries[0]->code(), "00700");
    EXPECT_EQ(queries[0]->type(), 2);
    EXPECT_EQ(queries[0]->direct(), 1);
    EXPECT_EQ(queries[0]->vol(), 40u);
    EXPECT_GE(queries[0]->start(), before);
    EXPECT_LE(queries[0]->start(), static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    EXPECT_EQ(queries[0]->sub_quote_type(), pbq::REAL_QUOTE_MSG);
    // A Hong Kong stock: no session in the request, no session button.
    EXPECT_EQ(queries[0]->session_type(), pbq::INTRADAY);
    EXPECT_TRUE(ticks->sessionButton()->isHidden());

    std::vector<std::uint64_t> seconds;
    for (int i = 0; i < 40; ++i) {
        seconds.push_back(1711500000 + static_cast<std::uint64_t>(i) * 3);
    }
    answer(pbc::SEHK, "00700", 0, seconds);
    ASSERT_TRUE(norva::test::spinUntil([&] { return ticks->listView()->tickModel()->rowCount() == 40; }));
    EXPECT_EQ(ticks->historyStartTime(), 1711500000LL * 1000);
    ticks->requestHistory();
    queries = tickQueries();
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[1]->start(), 1711500000ULL * 1000);
    // Oldest first in the list: the reply's order.
    EXPECT_EQ(ticks->listView()->tickModel()->tickAt(0)->time, QStringLiteral("08:40:00"));
}

// The page asked from now may tell the trade being made at another moment than its live tick
// does (a server's newest trade at the start it was asked from): the newest page is asked again
// from the first live tick, ends with it, and the tape holds each trade once, in order; a trade
// of that page newer than the live ones held is not shown again when it comes live.
TEST_F(TickView, TheNewestPageIsAskedAgainFromTheFirstLiveTradeAndEndsWithIt)
{
    ticks->updateInstInfo(world.find(pbc::SEHK, "00700"));
    ticks->setDirection(1);
    auto queries = tickQueries();
    ASSERT_EQ(queries.size(), 1u);
    const std::uint64_t start = queries[0]->start();
    constexpr std::uint64_t kMs = 1000000ULL;
    const auto trade = [](int k, std::uint64_t ns) {
        auto tick = std::make_shared<pbq::TradeTick>();
        tick->set_price(380000 + 200 * (k % 3));
        tick->set_vol(static_cast<std::uint64_t>(100 + k));
        tick->set_time(ns);
        tick->set_direct(pbc::BUY);
        return tick;
    };
    // One trade a half second, each at its half second's end, the last one at the start.
    const auto ended = [&](int k) {
        return (start - (start % 500) - 500 * static_cast<std::uint64_t>(39 - k) - 1) * kMs;
    };
    const auto reply = [&](const std::vector<std::shared_ptr<pbq::TradeTick>>& page) {
        pbq::QueryTradeTickMsgRsp rsp;
        rsp.set_exchange(pbc::SEHK);
        rsp.set_code("00700");
        for (const auto& tick : page) {
            *rsp.add_tickdata() = *tick;
        }
        auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
        carrier->set_data(rsp.SerializeAsString());
        auto callback = world.proxy->queries.back().callback;
        std::thread([callback, carrier] { callback(carrier, nullptr, true); }).join();
    };
    std::vector<std::shared_ptr<pbq::TradeTick>> first;
    for (int k = 0; k < 39; ++k) {
        first.push_back(trade(k, ended(k)));
    }
    first.push_back(trade(39, (start - 1) * kMs));
    reply(first);
    const auto volumes = [&] {
        std::vector<int> out;
        for (const QVariant& row : ticks->visibleCellTexts()) {
            out.push_back(row.toStringList().at(2).toInt());
        }
        return out;
    };
    ASSERT_TRUE(norva::test::spinUntil([&] { return volumes().size() == 40; }));

    // Trade 39 live, told at its own moment: the newest page again from just after it.
    const auto live = trade(39, (start + 100) * kMs + 7);
    ticks->UpdateTradeData(live, false);
    queries = tickQueries();
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[1]->start(), start + 101);
    EXPECT_EQ(queries[1]->vol(), 40u);
    // The page ends with it, by the millisecond (its nanoseconds may differ), and with trade 40 of
    // the same millisecond, not come live yet.
    std::vector<std::shared_ptr<pbq::TradeTick>> again(first.begin() + 2, first.end() - 1);
    again.push_back(trade(39, (start + 100) * kMs));
    const auto sameMs = trade(40, live->time() + 5);
    again.push_back(sameMs);
    reply(again);
    std::vector<int> want;
    for (int k = 0; k <= 40; ++k) {
        want.push_back(100 + k);
    }
    ASSERT_TRUE(norva::test::spinUntil([&] { return volumes() == want; })) << ::testing::PrintToString(volumes());
    // Trade 40 comes live, then 41: 41 is added, 40 is not shown twice.
    ticks->UpdateTradeTicks({std::make_shared<pbq::TradeTick>(*sameMs), trade(41, (start + 700) * kMs)}, false);
    want.push_back(141);
    EXPECT_EQ(volumes(), want);
    // No newest page more; the next one before the oldest starts at trade 0.
    EXPECT_EQ(tickQueries().size(), 2u);
    EXPECT_EQ(ticks->historyStartTime(), static_cast<std::int64_t>(ended(0) / kMs));
}

// Whatever order a slow GUI thread sees the replies and the live ticks in, the tape ends with
// each trade once, in order, none left out from its oldest to the newest pushed: a live tick
// older than the page from now (told late), the page from now after the first live tick, the
// page before the oldest asked before a late tick and answered before or after the page from it.
TEST_F(TickView, InAnyOrderOfRepliesAndLiveTicksTheTapeHoldsEachTradeOnceInOrder)
{
    constexpr std::uint64_t kMs = 1000000ULL;
    enum Step : char { Pushed = 'L', FromNow = 'N', FromLive = 'A', AskEarlier = 'H', Earlier = 'E' };
    struct Case
    {
        const char* name;
        std::vector<std::pair<Step, int>> steps;  // a live step pushes that trade
    };
    const Case cases[] = {
        {"the page from now, then live ticks", {{FromNow, 0}, {Pushed, 100}, {FromLive, 0}, {Pushed, 101}}},
        {"live ticks before the page from now", {{Pushed, 100}, {FromNow, 0}, {Pushed, 101}, {FromLive, 0}}},
        {"a late tick after the page from now",
         {{FromNow, 0}, {Pushed, 97}, {Pushed, 98}, {Pushed, 99}, {Pushed, 100}, {FromLive, 0}, {Pushed, 101}}},
        {"a late tick before the page from now",
         {{Pushed, 97}, {FromNow, 0}, {Pushed, 98}, {FromLive, 0}, {Pushed, 99}}},
        {"the page before, asked before a late tick, answered after the page from it",
         {{FromNow, 0}, {AskEarlier, 0}, {Pushed, 97}, {FromLive, 0}, {Earlier, 0}, {Pushed, 98}}},
        {"the page before, asked before a late tick, answered before the page from it",
         {{FromNow, 0}, {AskEarlier, 0}, {Pushed, 97}, {Earlier, 0}, {FromLive, 0}, {Pushed, 98}}},
    };
    for (const Case& c : cases) {
        ticks->clearValues();
        const std::size_t asked = world.proxy->queries.size();
        ticks->updateInstInfo(world.find(pbc::SEHK, "00700"));
        ASSERT_EQ(world.proxy->queries.size(), asked + 1) << c.name;
        const std::uint64_t start = tickQueries().back()->start();
        // Trade k a half second after k - 1, each at its own nanosecond; trade 99 the newest before
        // the page from now's start.
        const auto trade = [&](int k) {
            auto tick = std::make_shared<pbq::TradeTick>();
            tick->set_price(380000 + 200 * (k % 3));
            tick->set_vol(static_cast<std::uint64_t>(100 + k));
            const auto n = static_cast<std::uint64_t>(k);
            tick->set_time((start - 49750 + 500 * n) * kMs + 3000 + n);
            tick->set_direct(pbc::BUY);
            return tick;
        };
        // As the quote server pages: the newest 40 before the start, by the millisecond.
        const auto answerQuery = [&](std::size_t index) {
            auto& query = world.proxy->queries.at(index);
            const auto request = std::dynamic_pointer_cast<pbq::QueryTradeTickMsgReq>(query.request);
            pbq::QueryTradeTickMsgRsp reply;
            reply.set_exchange(request->exchange());
            reply.set_code(request->code());
            int newest = 200;
            while (newest >= 0 && trade(newest)->time() / kMs >= request->start()) {
                --newest;
            }
            for (int k = std::max(0, newest - 39); k <= newest; ++k) {
                *reply.add_tickdata() = *trade(k);
            }
            auto carrier = std::make_shared<pbq::QuoteMsgCarrier>();
            carrier->set_data(reply.SerializeAsString());
            std::thread([callback = query.callback, carrier] { callback(carrier, nullptr, true); }).join();
            QCoreApplication::sendPostedEvents();
        };
        std::vector<std::size_t> newestPages{asked};
        std::vector<std::size_t> earlierPages;
        int last = 0;
        for (const auto& [step, k] : c.steps) {
            const std::size_t before = world.proxy->queries.size();
            switch (step) {
            case Pushed:
                ticks->UpdateTradeTicks({trade(k)}, false);
                last = std::max(last, k);
                break;
            case FromNow:
                answerQuery(newestPages.front());
                break;
            case FromLive:
                ASSERT_GE(newestPages.size(), 2u) << c.name;
                answerQuery(newestPages.back());
                break;
            case AskEarlier:
                ticks->requestHistory();
                break;
            case Earlier:
                ASSERT_FALSE(earlierPages.empty()) << c.name;
                answerQuery(earlierPages.back());
                break;
            }
            for (std::size_t i = before; i < world.proxy->queries.size(); ++i) {
                (step == AskEarlier ? earlierPages : newestPages).push_back(i);
            }
        }
        std::vector<int> listed;
        for (const QVariant& row : ticks->visibleCellTexts()) {
            listed.push_back(row.toStringList().at(2).toInt() - 100);
        }
        EXPECT_GE(listed.size(), 40u) << c.name << " " << ::testing::PrintToString(listed);
        ASSERT_FALSE(listed.empty()) << c.name;
        EXPECT_EQ(listed.back(), last) << c.name << " " << ::testing::PrintToString(listed);
        for (std::size_t i = 1; i < listed.size(); ++i) {
            ASSERT_EQ(listed[i], listed[i - 1] + 1)
                << c.name << ": row " << i << " of " << ::testing::PrintToString(listed);
        }
    }
}

TEST_F(TickView, ALateReplyOfAnotherInstrumentOrSessionIsNotShown)
{
    ticks->updateInstInfo(world.find(pbc::SEHK, "00700"));
    answer(pbc::SEHK, "00005", 0, {1711500000});
    answer(pbc::NASDAQ, "00700", 0, {1711500000});
    QApplication::processEvents();
    EXPECT_EQ(ticks->listView()->tickModel()->rowCount(), 0);

    ticks->updateInstInfo(world.find(pbc::NASDAQ, "AAPL"));
    ticks->slotSessionTypeItemClicked(2);
    answer(pbc::NASDAQ, "AAPL", 0, {1711500000});
    QApplication::processEvents();
    EXPECT_EQ(ticks->listView()->tickModel()->rowCount(), 0);
    answer(pbc::NASDAQ, "AAPL", 2, {1711500000, 1711500003});
    ASSERT_TRUE(norva::test::spinUntil([&] { return ticks->listView()->tickModel()->rowCount() == 2; }));
}

TEST_F(TickView, TheAfterHoursChoiceClearsAsksSessionTwoAndTellsThePage)
{
    ticks->updateInstInfo(world.find(pbc::NASDAQ, "AAPL"));
    EXPECT_FALSE(ticks->sessionButton()->isHidden());
    ticks->UpdateTradeData(tickAt(1234000, 5, 1711500000), false);
    ASSERT_EQ(ticks->listView()->tickModel()->rowCount(), 1);
    host->clear();
    ticks->slotSessionTypeItemClicked(2);
    EXPECT_EQ(ticks->listView()->tickModel()->rowCount(), 0);
    EXPECT_TRUE(ticks->columnViews().isEmpty());
    EXPECT_EQ(ticks->titleLabel()->text(), QStringLiteral("盘后逐笔"));
    const auto queries = tickQueries();
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(queries.back()->session_type(), pbq::POST_MARKET);
    const auto sent = host->of(5);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].w, 5000043u);
    EXPECT_EQ(sent[0].l, 2u);
}

TEST_F(TickView, TickTexts)
{
    auto us = world.find(pbc::NASDAQ, "AAPL");
    us->set_precision(4);
    ticks->updateInstInfo(us);
    // 01:30:00 UTC is 09:30:00 in Hong Kong.
    ticks->UpdateTradeData(tickAt(123400, 12345, 1711589400), false);
    ticks->UpdateTradeData(tickAt(123400, 999, 1711589401), false);
    const auto* model = ticks->listView()->tickModel();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->tickAt(0)->time, QStringLiteral("09:30:00"));
    // A US stock's price with the two decimals of its tick, whatever its precision.
    EXPECT_EQ(model->tickAt(0)->price, QStringLiteral("12.34"));
    EXPECT_EQ(model->tickAt(0)->volume, QStringLiteral("12.34K"));
    EXPECT_EQ(model->tickAt(1)->volume, QStringLiteral("999"));
    EXPECT_EQ(ticks->tickList().back()->volume, QStringLiteral("999"));
}

// A trade at no price (0 or below) is no trade: it is left out of the list and the strip.
TEST_F(TickView, ATickAtNoPriceIsLeftOut)
{
    auto us = world.find(pbc::NASDAQ, "AAPL");
    us->set_precision(3);
    ticks->updateInstInfo(us);
    ticks->UpdateTradeData(tickAt(0, 100, 1711589400), false);
    ticks->UpdateTradeData(tickAt(-380, 100, 1711589401), false);
    ticks->UpdateTradeData(tickAt(380200, 100, 1711589402), false);
    const auto* model = ticks->listView()->tickModel();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->tickAt(0)->price, QStringLiteral("380.20"));
    EXPECT_EQ(ticks->tickList().size(), 1);
}

TEST_F(TickView, TheStripAddsAColumnEverySixTicksUpToSix)
{
    ticks->updateInstInfo(world.find(pbc::HKFE, "HSImain"));
    ticks->setDirection(0);
    for (int i = 1; i <= 6; ++i) {
        ticks->UpdateTradeData(tickAt(20000 + i, 1, 1711500000 + static_cast<std::uint64_t>(i)), false);
    }
    EXPECT_EQ(ticks->columnViews().size(), 1);
    ticks->UpdateTradeData(tickAt(20007, 1, 1711500007), false);
    ASSERT_EQ(ticks->columnViews().size(), 2);
    // The newest at the bottom of the first column; the second holds the older ones.
    EXPECT_EQ(ticks->columnViews()[0]->tickModel()->tickAt(5)->rawPrice, 20007);
    EXPECT_EQ(ticks->columnViews()[0]->tickModel()->tickAt(0)->rawPrice, 20002);
    EXPECT_EQ(ticks->columnViews()[1]->tickModel()->tickAt(5)->rawPrice, 20001);
    EXPECT_EQ(ticks->columnViews()[1]->tickModel()->tickAt(4)->direction, -1);
    for (int i = 8; i <= 60; ++i) {
        ticks->UpdateTradeData(tickAt(20000 + i, 1, 1711500000 + static_cast<std::uint64_t>(i)), false);
    }
    EXPECT_EQ(ticks->columnViews().size(), 6);
    EXPECT_EQ(ticks->tickList().size(), 36);
    EXPECT_EQ(ticks->tickList().front()->rawPrice, 20025);
    EXPECT_EQ(ticks->columnViews()[5]->tickModel()->tickAt(0)->rawPrice, 20025);
}

// What the list and the strip show, for comparing two widgets.
QStringList shownTicks(const CTickByTickWidget& widget)
{
    QStringList out;
    for (const QVariant& row : widget.visibleCellTexts()) {
        out << row.toStringList().join(QLatin1Char('|'));
    }
    out << QStringLiteral("strip");
    for (const CTickByTickView* view : widget.columnViews()) {
        for (int row = 0; row < view->tickModel()->rowCount(); ++row) {
            const auto tick = view->tickModel()->tickAt(row);
            out << QStringLiteral("%1|%2|%3").arg(tick->price).arg(tick->direction).arg(tick->priceMove);
        }
    }
    out << QStringLiteral("list %1").arg(widget.tickList().size());
    return out;
}

TEST_F(TickView, ABurstShowsWhatOneCallPerTickShows)
{
    struct Case
    {
        const char* name;
        int count;
        bool history;
    };
    for (const Case& c : {Case{"one", 1, false}, Case{"a column and a bit", 7, false}, Case{"past the strip", 50, false},
                          Case{"a history page", 40, true}}) {
        CTickByTickWidget* pair[2] = {new CTickByTickWidget(host), new CTickByTickWidget(host)};
        for (CTickByTickWidget* widget : pair) {
            widget->updateInstInfo(world.find(pbc::HKFE, "HSImain"));
            widget->setDirection(0);
        }
        CTickByTickWidget& single = *pair[0];
        CTickByTickWidget& together = *pair[1];
        auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
        snapshot->mutable_future()->set_settlement_price(20020);
        std::vector<std::shared_ptr<pbq::TradeTick>> burst;
        for (int i = 0; i < c.count; ++i) {
            if (i == c.count / 2) {
                // The reference arrives inside the burst: the ticks before it are recoloured.
                single.updateSnapShot(snapshot);
                together.UpdateTradeTicks(burst, c.history);
                burst.clear();
                together.updateSnapShot(snapshot);
            }
            auto tick = tickAt(20000 + i, static_cast<std::uint64_t>(1 + i), 1711500000 + static_cast<std::uint64_t>(i),
                               1 + i % 2);
            single.UpdateTradeData(tick, c.history);
            burst.push_back(tick);
        }
        together.UpdateTradeTicks(burst, c.history);
        EXPECT_EQ(shownTicks(together), shownTicks(single)) << c.name;
        EXPECT_EQ(together.listView()->tickModel()->rowCount(), c.count) << c.name;
        delete pair[0];
        delete pair[1];
    }
}

TEST_F(TickView, FlatWithoutASnapshotThenColouredAgainstThePreviousClose)
{
    ticks->updateInstInfo(world.find(pbc::SEHK, "00700"));
    ticks->UpdateTradeData(tickAt(101, 1, 1711500000), false);
    ticks->UpdateTradeData(tickAt(99, 1, 1711500001), false);
    const auto* model = ticks->listView()->tickModel();
    EXPECT_EQ(model->tickAt(0)->priceMove, 2);
    EXPECT_EQ(model->tickAt(1)->priceMove, 2);
    auto snapshot = std::make_shared<pbq::QuoteSnapshot>();
    snapshot->mutable_stock()->set_preclose(100);
    ticks->updateSnapShot(snapshot);
    ticks->UpdateTradeData(tickAt(100, 1, 1711500002), false);
    EXPECT_EQ(model->tickAt(0)->priceMove, 0);
    EXPECT_EQ(model->tickAt(1)->priceMove, 1);
    EXPECT_EQ(model->tickAt(2)->priceMove, 2);
    EXPECT_EQ(ticks->columnViews()[0]->tickModel()->tickAt(3)->priceMove, 0);
}

TEST_F(TickView, AFullListAsksNoMoreHistory)
{
    ticks->updateInstInfo(world.find(pbc::HKFE, "HSImain"));
    ticks->setDirection(1);
    for (int i = 0; i < CTickByTickWidget::kMaxListTicks + 5; ++i) {
        ticks->UpdateTradeData(tickAt(20000 + i % 50, 1, 1711500000 + static_cast<std::uint64_t>(i)), false);
    }
    EXPECT_EQ(ticks->listView()->tickModel()->rowCount(), CTickByTickWidget::kMaxListTicks);
    // The oldest went: the list starts at the sixth tick.
    EXPECT_EQ(ticks->listView()->tickModel()->tickAt(0)->rawPrice, 20005);
    const std::size_t asked = tickQueries().size();
    ticks->requestHistory();
    EXPECT_EQ(tickQueries().size(), asked);
}

}  // namespace
}  // namespace norva::pylon::ui
