// The ticket page and panel over the real data store: records published into the user's store
// reach the page through its relay; the quote proxy records what it is asked; the trade-status
// tracker is driven by the test.
#include <QScrollArea>
#include <QScrollBar>

#include <limits>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/quote_keys.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/CustomerWidgets/standard_tab_control.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/order_type_combo_box.h"
#include "core/UiCore/Widgets/radio_button.h"
#include "order_param_fixture.h"
#include "trade_msg_def.pb.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiComponent/order_param_table/order_param_panel.h"
#include "ui/uiComponent/smartKeyboard/stock_code_line_edit.h"

namespace norva::test::ticket {
namespace {

namespace op = pylon::ui::order_param;
using pylon::ui::COrderParamPage;
using pylon::ui::COrderParamPanel;
using pylon::uicore::CParameterCell;
using pylon::uicore::CSimpleTextWidget;

// A ticket with the rows the feed and the refill act on.
class FeedTicket
{
public:
    FeedTicket()
    {
        host.resize(400, 900);
        panel = new COrderParamPanel(&host, false);
        panel->setGeometry(0, 0, 400, 900);
        page = panel->addTabPage(QString(), op::kTicketPage, QString(), QString());
        page->addCodeRow(QStringLiteral("代码"), op::kCode, true);
        QMap<int, CSimpleTextWidget*> infos;
        page->addInfoRow(infos, {op::kName, op::kLastPrice, op::kChange}, true);
        auto* type = qobject_cast<pylon::uicore::COrderTypeComboBox*>(
            page->addOrderTypeRow(QStringLiteral("类型"), op::kOrderType, true));
        type->resetGroups();
        type->addNormalItems({QStringLiteral("限价单"), QStringLiteral("市价单")});
        type->addAdvancedItems({QStringLiteral("限价升势触发"), QStringLiteral("限价跌势触发")});
        orderType = type;
        price = page->addRealParamCellRow(QStringLiteral("价格"), op::kPrice, QString(), -10000000, 10000000, 0.001,
                                          nullptr, 6, true);
        quantity = page->addParamCellRow(QStringLiteral("数量"), op::kQuantity, QString(), 0, 100000000, 1, nullptr, 2, true);
        trigger = page->addRealParamCellRow(QStringLiteral("触发价"), op::kTrigger, QString(), 0, 10000000, 0.001,
                                            nullptr, 6, true);
        chase = page->addRealParamCellRow(QStringLiteral("追价"), op::kChase, QString(), 0, 10000000, 0.001, nullptr, 6, true);
        gradient = page->addRealParamCellRow(QStringLiteral("梯度"), op::kGradient, QString(), 0, 10000000, 0.001,
                                             nullptr, 6, true);
        page->addCheckRow(QString(), 373, 1, QStringLiteral("买1："), 369, QStringLiteral("0"), op::kBestBid, true);
        page->addCheckRow(QStringLiteral("HK T+1"), op::kTPlusOne, 2, QStringLiteral("卖1："), 371, QStringLiteral("0"),
                          op::kBestAsk, true);
        QMap<int, CSimpleTextWidget*> values;
        page->addCaptionValueRow(values, {{op::kBuyable, QStringLiteral("可买：")}}, true, 20);
        QList<pylon::uicore::CRadioButton*> radios;
        page->addRadioRow(radios, QString(), {{op::kBuyRadio, {QStringLiteral("买"), QStringLiteral("buy")}},
                                              {op::kSellRadio, {QStringLiteral("卖"), QStringLiteral("sell")}}},
                          8, true, false);
        host.show();
        QApplication::processEvents();
    }

    void choose(const char* key)
    {
        page->codeEntry()->setCode(QString::fromLatin1(key), false);
        page->subscribeQuote(page->getCurrentInstrument());
        QApplication::processEvents();
    }
    QString info(int id) const { return page->getInfoValue(id)->text(); }
    QString infoColor(int id) const { return page->getInfoValue(id)->currentColorKey(); }

    CRecordingHost host;
    COrderParamPanel* panel = nullptr;
    COrderParamPage* page = nullptr;
    pylon::uicore::CComboBox* orderType = nullptr;
    CParameterCell* price = nullptr;
    CParameterCell* quantity = nullptr;
    CParameterCell* trigger = nullptr;
    CParameterCell* chase = nullptr;
    CParameterCell* gradient = nullptr;
};

class PageTest : public TicketWorld
{
protected:
    template <class Record>
    std::shared_ptr<Record> keyed(int exchange, const char* code)
    {
        auto record = std::make_shared<Record>();
        record->mutable_common_info()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
        record->mutable_common_info()->set_instr_code(code);
        return record;
    }

    void publishSnapshot(int exchange, const char* code, int precision, std::int64_t last, std::int64_t ratio,
                         std::int64_t riseFall, int level = 0, int session = 0)
    {
        auto snapshot = keyed<pbq::QuoteSnapshot>(exchange, code);
        snapshot->mutable_common_info()->set_precision(static_cast<std::uint32_t>(precision));
        snapshot->set_last(last);
        snapshot->set_r_f_ratio(ratio);
        snapshot->set_rise_fall(riseFall);
        snapshot->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(level));
        snapshot->set_session_type(static_cast<pbq::SessionType>(session));
        auto key = keyed<pbq::QuoteSnapshot>(exchange, code);
        key->set_session_type(static_cast<pbq::SessionType>(session));
        m_user->setData(pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>(), pylon::tradehelper::GetSnapshotKey(key),
                        snapshot);
        QApplication::processEvents();
    }
};

TEST_F(PageTest, SnapshotsShowTheChangeAndItsColour)
{
    struct Case
    {
        const char* name;
        std::int64_t ratio;
        std::int64_t riseFall;
        const char* text;
        const char* color;
    };
    const Case cases[] = {
        {"up 1.23%", 123, 5, "+1.23%", "clr_rise"},
        {"down 0.50%", -50, -5, "-0.50%", "clr_fall"},
        {"flat", 0, 0, "0.00%", "clr_noChange"},
    };
    FeedTicket ticket;
    ticket.choose("SEHK00700");
    std::int64_t last = 300000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        publishSnapshot(15, "00700", 3, ++last, c.ratio, c.riseFall);
        EXPECT_EQ(ticket.info(op::kChange), c.text);
        EXPECT_EQ(ticket.infoColor(op::kChange), c.color);
        EXPECT_EQ(ticket.infoColor(op::kLastPrice), c.color);
        EXPECT_EQ(ticket.page->priceDigits(), 3);
    }
    EXPECT_EQ(ticket.info(op::kLastPrice), "300.003");
    // Another quote level than the user's is not this page's.
    publishSnapshot(15, "00700", 3, 999000, 777, 5, 1);
    EXPECT_EQ(ticket.info(op::kLastPrice), "300.003");
    EXPECT_EQ(ticket.info(op::kChange), "0.00%");
}

// A stock's line reads its last price with the decimals its market's price cell, form and order
// pages give it: two in the US, three in Hong Kong, from the snapshot; the basic information's
// previous close is no price to show.
TEST_F(PageTest, TheLastPriceHasItsMarketsPriceDecimals)
{
    const struct
    {
        const char* key;
        int exchange;
        const char* code;
        const char* traded;
        const char* next;
        int digits;
    } cases[] = {
        {"NASDAQAAPL", 36, "AAPL", "233.02", "233.03", 2},
        {"SEHK00700", 15, "00700", "233.020", "233.030", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        FeedTicket ticket;
        ticket.choose(c.key);
        auto basic = keyed<pbq::QuoteBasicInfo>(c.exchange, c.code);
        basic->mutable_common_info()->set_precision(3);
        basic->set_pre_close(229870);
        m_user->setData(pylon::datacenter::recordTypeId<pbq::QuoteBasicInfo>(),
                        pylon::tradehelper::GetBasicInfoKey(keyed<pbq::QuoteBasicInfo>(c.exchange, c.code)), basic);
        QApplication::processEvents();
        EXPECT_EQ(ticket.info(op::kLastPrice).toStdString(), "");
        publishSnapshot(c.exchange, c.code, 3, 233020, 0, 0);
        EXPECT_EQ(ticket.info(op::kLastPrice).toStdString(), c.traded);
        // The trades after the first, which refill no cell.
        publishSnapshot(c.exchange, c.code, 3, 233030, 0, 0);
        EXPECT_EQ(ticket.info(op::kLastPrice).toStdString(), c.next);
        EXPECT_EQ(ticket.page->priceDigits(), c.digits);
    }
}

// Before the day's first trade (a last of 0) the ticket stands on the previous close or
// settlement, and tells no change worked out from the 0: the lists, the outline and the page say
// none either. The next trade brings the change back.
TEST_F(PageTest, ALastOf0ShowsNoChange)
{
    struct Case
    {
        const char* name;
        const char* key;
        int exchange;
        const char* code;
        int precision;
        std::int64_t previous;  // the close or settlement the snapshot carries
        const char* lastText;
        const char* tradedChange;
    };
    const Case cases[] = {
        {"a Hong Kong stock", "SEHK00700", 15, "00700", 3, 380200, "380.200", "+1.00%"},
        // The first price of a US instrument reads the decimals of its tick: cents, and below a
        // dollar hundredths of a cent, as every other screen reads it.
        {"a US stock", "NASDAQAAPL", 36, "AAPL", 3, 200000, "200.00", "+1.00%"},
        {"a US stock below a dollar", "NASDAQAAPL", 36, "AAPL", 3, 457, "0.4570", "+1.00%"},
        {"a futures contract", "HKFEMHIF5", 16, "MHIF5", 0, 19870, "19870", "+1.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedTicket ticket;
        ticket.choose(c.key);
        auto snapshot = keyed<pbq::QuoteSnapshot>(c.exchange, c.code);
        snapshot->mutable_common_info()->set_precision(static_cast<std::uint32_t>(c.precision));
        snapshot->set_last(0);
        if (c.exchange == 16) {
            snapshot->mutable_future()->set_settlement_price(c.previous);
        } else {
            snapshot->mutable_stock()->set_preclose(c.previous);
        }
        // What a server works out from the 0.
        snapshot->set_r_f_ratio(-10000);
        snapshot->set_rise_fall(-c.previous);
        auto key = keyed<pbq::QuoteSnapshot>(c.exchange, c.code);
        const auto type = pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>();
        m_user->setData(type, pylon::tradehelper::GetSnapshotKey(key), snapshot);
        QApplication::processEvents();
        EXPECT_EQ(ticket.info(op::kLastPrice), c.lastText);
        EXPECT_EQ(ticket.info(op::kChange), "--");
        EXPECT_EQ(ticket.infoColor(op::kChange), "clr_noChange");
        EXPECT_EQ(ticket.infoColor(op::kLastPrice), "clr_noChange");
        EXPECT_TRUE(ticket.page->getParamRow(op::kChange)->isVisible());
        // The first trade.
        auto traded = std::make_shared<pbq::QuoteSnapshot>(*snapshot);
        traded->set_last(c.previous + c.previous / 100);
        traded->set_r_f_ratio(100);
        traded->set_rise_fall(c.previous / 100);
        m_user->setData(type, pylon::tradehelper::GetSnapshotKey(key), traded);
        QApplication::processEvents();
        EXPECT_EQ(ticket.info(op::kChange), c.tradedChange);
        EXPECT_EQ(ticket.infoColor(op::kChange), "clr_rise");
    }
}

// Every price the page keeps is its instrument's. In a US session other than the regular one an
// instrument without a price of that session stands on its own intraday last, or on its own
// previous close, never on the price of the instrument before it; one with a price of the session
// shows that. The line and 价格 read the same number.
TEST_F(PageTest, AnInstrumentStandsOnItsOwnPrice)
{
    struct Case
    {
        const char* name;
        const char* before;  // the instrument handed first, with its intraday last
        int beforeExchange;
        const char* beforeCode;
        std::int64_t beforeLast;
        const char* key;
        int exchange;
        const char* code;
        std::int64_t intraday;  // 0: none traded, the snapshot's previous close stands
        std::int64_t preclose;
        std::int64_t session;   // the post-market's last, 0 for none
        const char* line;
        double price;
    };
    const Case cases[] = {
        {"SPY after 00700", "SEHK00700", 15, "00700", 388600, "NYSESPY", 35, "SPY", 574190, 571330, 0, "574.19", 574.19},
        {"SPY not traded after 00700", "SEHK00700", 15, "00700", 388600, "NYSESPY", 35, "SPY", 0, 571330, 0, "571.33",
         571.33},
        {"AAPL after SPY", "NYSESPY", 35, "SPY", 574190, "NASDAQAAPL", 36, "AAPL", 233020, 229870, 228900, "228.90",
         228.9},
        {"SPY after AAPL's session price", "NASDAQAAPL", 36, "AAPL", 233020, "NYSESPY", 35, "SPY", 574190, 571330, 0,
         "574.19", 574.19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_user = center()->createUserData("ticket-user");
        center()->setUserData("ticket-user", m_user);
        FeedTicket ticket;
        m_trackers.back()->report(1);  // the US market closed for the day: its post-market
        QApplication::processEvents();
        ASSERT_EQ(ticket.page->usSession(), 2);
        ticket.choose(c.before);
        publishSnapshot(c.beforeExchange, c.beforeCode, 3, c.beforeLast, 0, 0);
        if (std::string(c.before) == "NASDAQAAPL") {
            publishSnapshot(36, "AAPL", 3, 228900, 0, 0, 0, 2);
        }
        ASSERT_FALSE(ticket.info(op::kLastPrice).isEmpty());
        ticket.choose(c.key);
        if (c.session != 0) {
            publishSnapshot(c.exchange, c.code, 3, c.session, -42, -970, 0, 2);
        }
        auto snapshot = keyed<pbq::QuoteSnapshot>(c.exchange, c.code);
        snapshot->mutable_common_info()->set_precision(3);
        snapshot->set_last(c.intraday);
        snapshot->mutable_stock()->set_preclose(c.preclose);
        snapshot->set_rise_fall(c.intraday == 0 ? 0 : c.intraday - c.preclose);
        m_user->setData(pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>(),
                        pylon::tradehelper::GetSnapshotKey(keyed<pbq::QuoteSnapshot>(c.exchange, c.code)), snapshot);
        QApplication::processEvents();
        EXPECT_EQ(ticket.info(op::kLastPrice).toStdString(), c.line);
        EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), c.price);
        EXPECT_DOUBLE_EQ(ticket.page->lastPrice(), c.price);
    }
}

// An instrument shown again comes back with its basic information, which outlives the
// subscription left, before the new subscription's first snapshot (its kept snapshot was taken out
// when it was left). Until that snapshot the line, 价格 and the MT5 bid and ask show no price and a
// press is refused, in every market and session; the snapshot then brings its last, or its own
// previous close when nothing has traded today.
TEST_F(PageTest, AnInstrumentShownAgainWaitsForItsFirstSnapshot)
{
    struct Case
    {
        const char* name;
        const char* key;
        int exchange;
        const char* code;
        int category;
        int precision;
        int usStatus;  // the US market's trading status reported, 0 for none
        int session;   // the snapshot's session the page reads
        std::int64_t close;
        std::int64_t first;
        std::int64_t again;  // the new subscription's last, 0 for none traded today
        const char* line;    // the line, and 价格, once it came
        double bid;          // the MT5 bid then, 0 for none
    };
    const Case cases[] = {
        {"a Hong Kong stock", "SEHK00700", 15, "00700", 1, 3, 0, 0, 380200, 418200, 456200, "456.200", 0},
        {"a Hong Kong stock not traded today", "SEHK00700", 15, "00700", 1, 3, 0, 0, 380200, 418200, 0, "380.200", 0},
        {"a US stock in the regular session", "NASDAQAAPL", 36, "AAPL", 1, 3, 3, 0, 251440, 276580, 265000, "265.00",
         0},
        {"a US stock in the pre-market", "NASDAQAAPL", 36, "AAPL", 1, 3, 30, 1, 251440, 276580, 265000, "265.00", 0},
        {"a US stock in the post-market", "NASDAQAAPL", 36, "AAPL", 1, 3, 31, 2, 251440, 276580, 265000, "265.00", 0},
        {"a US stock at rest", "NASDAQAAPL", 36, "AAPL", 1, 3, 1, 2, 251440, 276580, 265000, "265.00", 0},
        {"a Hong Kong future", "HKFEHSIF5", 16, "HSIF5", 2, 2, 0, 0, 1987000, 2185700, 2000000, "20000.00", 0},
        {"a CME future", "CMEESM5", 13, "ESM5", 2, 2, 0, 0, 263450, 289800, 270000, "2700.00", 0},
        {"a CME future not traded today", "CMEESM5", 13, "ESM5", 2, 2, 0, 0, 263450, 289800, 0, "2634.50", 0},
        {"a forex pair", "FXEURUSD", 39, "EURUSD", 3, 5, 0, 0, 108250, 119075, 110000, "", 1.1},
    };
    const int snapshotType = pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>();
    const auto snapshotKey = [this](const Case& c, int session) {
        auto key = keyed<pbq::QuoteSnapshot>(c.exchange, c.code);
        key->set_session_type(static_cast<pbq::SessionType>(session));
        return pylon::tradehelper::GetSnapshotKey(key);
    };
    const auto publish = [&](const Case& c, std::int64_t last) {
        auto snapshot = keyed<pbq::QuoteSnapshot>(c.exchange, c.code);
        snapshot->mutable_common_info()->set_precision(static_cast<std::uint32_t>(c.precision));
        snapshot->set_last(last);
        snapshot->set_session_type(static_cast<pbq::SessionType>(c.session));
        // The user's level: real time for forex.
        snapshot->set_sub_quote_type(c.category == 3 ? pbq::REAL_QUOTE_MSG : pbq::DELAY_QUOTE_MSG);
        if (c.category == 2) {
            snapshot->mutable_future()->set_settlement_price(c.close);
        } else if (c.category == 1) {
            snapshot->mutable_stock()->set_preclose(c.close);
        } else {
            snapshot->mutable_forexs()->set_bid(last);
            snapshot->mutable_forexs()->set_ask(last + 4);
        }
        m_user->setData(snapshotType, snapshotKey(c, c.session), snapshot);
        QApplication::processEvents();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_user = center()->createUserData("ticket-user");
        center()->setUserData("ticket-user", m_user);
        FeedTicket ticket;
        QMap<int, pylon::uicore::CLabel*> quotes;
        ticket.page->addQuoteLabelRow(quotes, {op::kMt5Bid, op::kMt5Ask}, QStringLiteral("fnt_12"), true);
        if (c.usStatus != 0) {
            m_trackers.back()->report(c.usStatus);
            QApplication::processEvents();
            ASSERT_EQ(ticket.page->usSession(), c.session);
        }
        auto basic = keyed<pbq::QuoteBasicInfo>(c.exchange, c.code);
        basic->mutable_common_info()->set_precision(static_cast<std::uint32_t>(c.precision));
        basic->set_pre_close(c.close);
        m_user->setData(pylon::datacenter::recordTypeId<pbq::QuoteBasicInfo>(),
                        pylon::tradehelper::GetBasicInfoKey(keyed<pbq::QuoteBasicInfo>(c.exchange, c.code)), basic);
        ticket.choose(c.key);
        publish(c, c.first);
        ASSERT_TRUE(ticket.price->text().isEmpty() == (c.category == 3));
        ticket.choose("SEHK00001");
        // The quote store takes the kept snapshots out when their last subscriber leaves.
        for (int session : {0, c.session}) {
            m_user->removeData(snapshotType, snapshotKey(c, session), nullptr);
        }
        ticket.choose(c.key);
        EXPECT_EQ(ticket.info(op::kLastPrice), QString()) << "the previous close shown as the price";
        EXPECT_TRUE(ticket.price->text().isEmpty()) << ticket.price->text().toStdString();
        EXPECT_DOUBLE_EQ(ticket.page->lastPrice(), 0);
        EXPECT_DOUBLE_EQ(ticket.page->mt5Bid(), 0);
        EXPECT_DOUBLE_EQ(ticket.page->mt5Ask(), 0);
        EXPECT_EQ(quotes.value(op::kMt5Bid)->text().trimmed(), QString());
        QString told;
        answerNextBox(&told);
        EXPECT_TRUE(ticket.panel->checkOrderParam());
        EXPECT_EQ(told, QStringLiteral("请输入价格"));

        publish(c, c.again);
        if (c.category == 3) {
            EXPECT_DOUBLE_EQ(ticket.page->mt5Bid(), c.bid);
            EXPECT_NE(quotes.value(op::kMt5Bid)->text().trimmed(), QString());
        } else {
            EXPECT_EQ(ticket.info(op::kLastPrice).toStdString(), c.line);
            EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), QString::fromLatin1(c.line).toDouble());
        }
    }
}

// Each trading status of the US market puts the line and 价格 on one session's snapshot: the
// regular session (trading, as the exchange or the US feed names it) on its own last, never on the
// pre-market's that stands beside it all day.
TEST_F(PageTest, TheUsMarketStatusChoosesTheSessionOfThePrice)
{
    struct Case
    {
        const char* name;
        int status;
        const char* line;
        double price;
    };
    const Case cases[] = {{"pre-market", 30, "573.65", 573.65},     {"regular", 3, "569.30", 569.3},
                          {"regular, US feed", 23, "569.30", 569.3}, {"post-market", 31, "570.12", 570.12},
                          {"weekend", 1, "570.12", 570.12},        {"overnight before the open", 6, "569.30", 569.3},
                          {"overnight after the close", 12, "569.30", 569.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_user = center()->createUserData("ticket-user");
        center()->setUserData("ticket-user", m_user);
        FeedTicket ticket;
        m_trackers.back()->report(c.status);
        QApplication::processEvents();
        ticket.choose("NYSESPY");
        // The intraday last first: in an extended session it stands in until the session's own.
        publishSnapshot(35, "SPY", 3, 569300, -3, -330);
        publishSnapshot(35, "SPY", 3, 573650, 41, 2350, 0, 1);
        publishSnapshot(35, "SPY", 3, 570120, 2, 120, 0, 2);
        EXPECT_EQ(ticket.info(op::kLastPrice).toStdString(), c.line);
        EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), c.price);
    }
    // A 价格 the trader changed while the intraday last stood in is theirs when the session's comes.
    FeedTicket ticket;
    m_trackers.back()->report(30);
    QApplication::processEvents();
    ticket.choose("NYSESPY");
    publishSnapshot(35, "SPY", 3, 569300, -3, -330);
    ticket.price->setDoubleValue(560);
    publishSnapshot(35, "SPY", 3, 573660, 41, 2360, 0, 1);
    EXPECT_EQ(ticket.info(op::kLastPrice), "573.66");
    EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), 560);
}

// A change of instrument leaves no price of the one before: 价格 and 触发价 read nothing, the MT5
// bid and ask are none, and a press is refused by the emptied 价格, until the new one's first quote
// fills them. A market order's 市价 is no price and stays.
TEST_F(PageTest, AChangeOfInstrumentLeavesNoPriceOfTheOneBefore)
{
    FeedTicket ticket;
    ticket.quantity->setIntValue(500);
    ticket.choose("SEHK00700");
    publishSnapshot(15, "00700", 3, 388600, 0, 0);
    ASSERT_DOUBLE_EQ(ticket.price->doubleValue(), 388.6);
    ASSERT_FALSE(ticket.trigger->text().isEmpty());
    ticket.page->setMt5Quote(1.105, 1.1052);
    ticket.choose("SEHK00001");
    EXPECT_TRUE(ticket.price->text().isEmpty());
    EXPECT_TRUE(ticket.trigger->text().isEmpty());
    EXPECT_DOUBLE_EQ(ticket.page->mt5Bid(), 0);
    EXPECT_DOUBLE_EQ(ticket.page->mt5Ask(), 0);
    QString told;
    answerNextBox(&told);
    EXPECT_TRUE(ticket.panel->checkOrderParam());
    EXPECT_EQ(told, QStringLiteral("请输入价格"));
    EXPECT_FALSE(ticket.panel->GetMT5OrderReqByParam()) << "no bid or ask of its own: no market order";
    publishSnapshot(15, "00001", 3, 78350, 0, 0);
    EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), 78.35) << "the new instrument's own price";
    ticket.price->setTextRule(QString());
    ticket.price->setTextValue(QStringLiteral("市价"));
    ticket.choose("SEHK00700");
    EXPECT_EQ(ticket.price->text(), QStringLiteral("市价"));
}

// Before any price of its own an instrument shows none: the page keeps no other's.
TEST_F(PageTest, AnInstrumentWithoutAPriceShowsNone)
{
    FeedTicket ticket;
    m_trackers.back()->report(1);
    QApplication::processEvents();
    ticket.choose("SEHK00700");
    publishSnapshot(15, "00700", 3, 388600, 0, 0);
    ticket.price->setDoubleValue(1);
    ticket.choose("NYSESPY");
    EXPECT_DOUBLE_EQ(ticket.page->lastPrice(), 0);
    publishSnapshot(35, "SPY", 3, 0, 0, 0);  // no last, no previous close
    EXPECT_NE(ticket.info(op::kLastPrice), "388.60");
    EXPECT_TRUE(ticket.price->text().isEmpty()) << "no price of SPY's refilled 价格, and 00700's left it";
    // The same instrument chosen again keeps what the trader typed over its price.
    publishSnapshot(35, "SPY", 3, 574190, 0, 0);
    EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), 574.19);
    ticket.price->setDoubleValue(570);
    ticket.choose("NYSESPY");
    publishSnapshot(35, "SPY", 3, 574200, 0, 0);
    EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), 570);
    EXPECT_EQ(ticket.info(op::kLastPrice), "574.20");
}

TEST_F(PageTest, TheBestBidAndAskOfTheOrderBook)
{
    FeedTicket ticket;
    ticket.choose("SEHK00700");
    auto book = keyed<pbq::QuoteOrderBookData>(15, "00700");
    book->mutable_common_info()->set_precision(3);
    auto* bid = book->mutable_order_book()->add_bids_data();
    bid->set_price(1500);
    bid->set_volume(20);
    auto* ask = book->mutable_order_book()->add_asks_data();
    ask->set_price(1510);
    ask->set_volume(7);
    m_user->setData(pylon::datacenter::recordTypeId<pbq::QuoteOrderBookData>(),
                    pylon::tradehelper::GetOrderBookKey(keyed<pbq::QuoteOrderBookData>(15, "00700")), book);
    QApplication::processEvents();
    EXPECT_EQ(ticket.page->getCaption(op::kBestBid)->text(), "1.500/20");
    EXPECT_EQ(ticket.page->getCaption(op::kBestBid)->currentColorKey(), "clr_ratio_buy");
    EXPECT_EQ(ticket.page->getCaption(op::kBestAsk)->text(), "1.510/7");
    // One side empty: nothing changes.
    auto oneSided = std::make_shared<pbq::QuoteOrderBookData>(*book);
    oneSided->mutable_order_book()->clear_asks_data();
    oneSided->mutable_order_book()->mutable_bids_data(0)->set_price(1400);
    m_user->setData(pylon::datacenter::recordTypeId<pbq::QuoteOrderBookData>(),
                    pylon::tradehelper::GetOrderBookKey(keyed<pbq::QuoteOrderBookData>(15, "00700")), oneSided);
    QApplication::processEvents();
    EXPECT_EQ(ticket.page->getCaption(op::kBestBid)->text(), "1.500/20");
}

// A name stays whole beside any last price and change: a cut one may read as another contract.
TEST_F(PageTest, TheNameIsShownWhole)
{
    FeedTicket ticket;
    ticket.choose("HKFEHSIF5");
    const QString name = QStringLiteral("恒指19900购2612 Hang Seng Index Call");
    ticket.page->setParamTip(op::kName, name);
    ticket.page->setParamTip(op::kLastPrice, QStringLiteral("19900.50"));
    ticket.page->setParamTip(op::kChange, QStringLiteral("+1,234.50 +12.34%"));
    EXPECT_EQ(ticket.info(op::kName), name);
    EXPECT_EQ(ticket.page->getInfoValue(op::kName)->toolTip(), QString());
}

TEST_F(PageTest, TheFirstPriceOfAnInstrumentRefillsTheInputsOnce)
{
    FeedTicket ticket;
    ticket.choose("HKFEHSIF5");
    ticket.page->setParamTip(op::kLastPrice, QStringLiteral("100.50"));
    EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), 100.5);
    EXPECT_DOUBLE_EQ(ticket.trigger->doubleValue(), 101.0) << "one tick of 0.5 above";
    EXPECT_DOUBLE_EQ(ticket.chase->doubleValue(), 1.0);
    EXPECT_DOUBLE_EQ(ticket.gradient->doubleValue(), 10.0);
    // A second price for the same code leaves what the user typed.
    ticket.price->setDoubleValue(99);
    ticket.page->setParamTip(op::kLastPrice, QStringLiteral("101.00"));
    EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), 99);
    EXPECT_EQ(ticket.info(op::kLastPrice), "101.00");

    // A US last price is cut, not rounded, to two decimals.
    FeedTicket us;
    us.choose("NASDAQAAPL");
    us.page->setParamTip(op::kLastPrice, QStringLiteral("12.3456"));
    EXPECT_DOUBLE_EQ(us.price->doubleValue(), 12.34);
    EXPECT_EQ(us.info(op::kLastPrice), "12.34");
}

TEST_F(PageTest, BuyableQuantity)
{
    struct Case
    {
        const char* name;
        const char* key;
        double availPp;
        double rate;  // 0: none stored
        double price;
        const char* want;
    };
    const Case cases[] = {
        {"10000 at 3 in lots of 100", "SEHK08001", 10000, 1, 3, "3300"},
        {"price 0", "SEHK08001", 10000, 1, 0, "--"},
        {"30 M HKD at 0.01 passes 32 bits", "SEHK08001", 30000000, 1, 0.01, "3000000000"},
        {"a stored rate of 0 counts as none", "SEHK08001", 10000, -1, 3, "3300"},
        {"rate 2", "SEHK08001", 10000, 2, 3, "1600"},
        {"lot size 0 counts as 1", "SEHK00001", 100, 1, 3, "33"},
        {"less than a lot is 0", "SEHK00700", 100, 1, 3, "0"},
    };
    // The ticket's account is the logged-in stock account whose buying power it reads.
    m_account->updateAccountInfo([](pylon::datacenter::CAccountInfo& info) {
        info.set_type("STOCK");
        info.set_is_login(true);
    });
    center()->setCurrentStockAccount(m_account);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_account->detach();
        auto rate = std::make_shared<norva::ayers_gateway::CcyEnqSubRsp>();
        rate->set_rate(c.rate < 0 ? 0 : c.rate);
        m_account->setData(pylon::datacenter::recordTypeId<norva::ayers_gateway::CcyEnqSubRsp>(), "HKD", rate);
        FeedTicket ticket;
        ticket.choose(c.key);
        auto portfolio = std::make_shared<norva::ayers_gateway::PortfolioRsp>();
        portfolio->set_avail_pp(c.availPp);
        ticket.page->updateBuyableQuantity(portfolio, c.price);
        EXPECT_EQ(ticket.info(op::kBuyable), c.want);
    }
}

TEST_F(PageTest, SubscriptionsFollowTheInstrumentAndTheUsSession)
{
    FeedTicket ticket;
    ASSERT_EQ(m_proxy->registered.size(), 1u);
    EXPECT_EQ(m_proxy->registered[0].first, "CCustomSellOrBuyWidget");
    ASSERT_FALSE(m_trackers.empty());
    EXPECT_EQ(m_trackers.back()->queried, (std::vector<std::pair<std::string, int>>{{"DIA", 35}}));
    ticket.choose("SEHK00700");
    ASSERT_EQ(m_proxy->calls.size(), 1u);
    const auto& first = m_proxy->calls[0];
    EXPECT_TRUE(first.subscribe);
    EXPECT_EQ(first.id, 9);
    EXPECT_EQ(first.type, 4);
    EXPECT_EQ(first.codes.size(), 3u) << "basic, snapshot and order book";
    EXPECT_EQ(first.codes.at(3), std::vector<std::string>{"00700"});
    EXPECT_EQ(ticket.page->subscriptionCount(), 3u);

    // A change: one release of the old, one subscription of the new.
    ticket.choose("NASDAQAAPL");
    ASSERT_EQ(m_proxy->calls.size(), 3u);
    EXPECT_FALSE(m_proxy->calls[1].subscribe);
    EXPECT_EQ(m_proxy->calls[1].codes.at(1), std::vector<std::string>{"00700"});
    EXPECT_TRUE(m_proxy->calls[2].subscribe);
    EXPECT_EQ(m_proxy->calls[2].codes.at(1), std::vector<std::string>{"AAPL"});

    // Pre-market: the US instrument is subscribed again with the session.
    m_trackers.back()->report(30);
    QApplication::processEvents();
    EXPECT_EQ(ticket.page->usSession(), 1);
    ASSERT_EQ(m_proxy->calls.size(), 4u);
    EXPECT_TRUE(m_proxy->calls[3].subscribe);
    EXPECT_EQ(m_proxy->calls[3].session, 1);
    EXPECT_EQ(ticket.page->subscriptionCount(), 4u) << "basic, the session's and the intraday snapshot, the book";

    // An HK instrument keeps its subscriptions over a session change.
    FeedTicket hk;
    hk.choose("SEHK00700");
    const size_t before = m_proxy->calls.size();
    const size_t held = hk.page->subscriptionCount();
    m_trackers.back()->report(30);
    QApplication::processEvents();
    EXPECT_EQ(m_proxy->calls.size(), before);
    EXPECT_EQ(hk.page->subscriptionCount(), held);

    // Destruction releases the instrument at the proxy.
    const size_t calls = m_proxy->calls.size();
    delete hk.panel;
    ASSERT_EQ(m_proxy->calls.size(), calls + 1);
    EXPECT_FALSE(m_proxy->calls.back().subscribe);
    EXPECT_EQ(m_proxy->calls.back().codes.at(1), std::vector<std::string>{"00700"});
}

TEST_F(PageTest, LoadingOrders)
{
    struct StockCase
    {
        const char* name;
        int status;
        bool forModify;
        int want;
    };
    const StockCase stockCases[] = {
        {"partly executed, to cancel", 6, false, 600},
        {"partly executed, to modify", 6, true, 1000},
        {"queued", 1, false, 1000},
    };
    for (const StockCase& c : stockCases) {
        SCOPED_TRACE(c.name);
        FeedTicket ticket;
        auto order = std::make_shared<norva::ayers_gateway::QryClientOrderSubRsp>();
        order->set_exchange_code(static_cast<norva::ayers_gateway::ExchangeCode>(15));
        order->set_product_code("00700");
        order->set_price(312.4);
        order->set_qty(1000);
        order->set_exec_qty(400);
        order->set_order_status(static_cast<norva::ayers_gateway::OrderStatus>(c.status));
        order->set_bs_flag(norva::ayers_gateway::SELL);
        ticket.panel->loadStockOrder(order, c.forModify);
        EXPECT_EQ(ticket.quantity->intValue(), c.want);
        EXPECT_EQ(ticket.panel->side(), op::kSell);
        EXPECT_TRUE(ticket.page->getRadio(op::kSellRadio)->isChecked());
        EXPECT_EQ(ticket.page->codeEntry()->getCode(), "SEHK00700");
        // The loaded price stands when the instrument's first quote arrives.
        ticket.page->subscribeQuote(ticket.page->getCurrentInstrument());
        publishSnapshot(15, "00700", 3, 300000, 0, 0);
        EXPECT_DOUBLE_EQ(ticket.price->doubleValue(), 312.4);
        EXPECT_EQ(ticket.info(op::kLastPrice), "300.000");
    }

    FeedTicket futures;
    auto order = std::make_shared<norva::trade_gateway::FutureOrderInfo>();
    order->set_exchange(norva::trade::common::HKFE);
    order->set_instr_code("HSIF5");
    order->set_direct(norva::trade_gateway::SELL);
    order->set_order_type(static_cast<norva::trade_gateway::OrderTypeType>(17));
    order->set_mode(1);
    order->set_precision(2);
    order->set_price(2345000);
    order->set_stop_price(2350000);
    order->set_toler(100);
    order->set_price_step(1000);
    order->set_vol(4);
    futures.panel->loadFutureOrder(order);
    EXPECT_EQ(futures.orderType->currentText(), "限价跌势触发");
    EXPECT_EQ(futures.panel->side(), op::kSell);
    EXPECT_DOUBLE_EQ(futures.price->doubleValue(), 23450);
    EXPECT_DOUBLE_EQ(futures.trigger->doubleValue(), 23500);
    EXPECT_DOUBLE_EQ(futures.chase->doubleValue(), 1);
    EXPECT_DOUBLE_EQ(futures.gradient->doubleValue(), 10);
    EXPECT_EQ(futures.quantity->intValue(), 4);
    // The first quote after loading overwrites none of it.
    futures.page->subscribeQuote(futures.page->getCurrentInstrument());
    auto basic = keyed<pbq::QuoteBasicInfo>(16, "HSIF5");
    basic->mutable_common_info()->set_precision(2);
    basic->set_pre_close(2300000);
    m_user->setData(pylon::datacenter::recordTypeId<pbq::QuoteBasicInfo>(),
                    pylon::tradehelper::GetBasicInfoKey(keyed<pbq::QuoteBasicInfo>(16, "HSIF5")), basic);
    publishSnapshot(16, "HSIF5", 2, 2310000, 0, 0);
    EXPECT_DOUBLE_EQ(futures.price->doubleValue(), 23450);
    EXPECT_DOUBLE_EQ(futures.trigger->doubleValue(), 23500);
    EXPECT_DOUBLE_EQ(futures.chase->doubleValue(), 1);
    EXPECT_EQ(futures.info(op::kLastPrice), "23100.00");
}

TEST_F(PageTest, TabsCarryTheCodeAndTheMarketOrderDisablesThePrice)
{
    FeedTicket ticket;
    pylon::ui::COrderParamPage* second = ticket.panel->addTabPage(QStringLiteral("二"), 294, QString(), QString());
    second->addCodeRow(QStringLiteral("代码"), op::kCode, true);
    auto* type = qobject_cast<pylon::uicore::COrderTypeComboBox*>(
        second->addOrderTypeRow(QStringLiteral("类型"), op::kOrderType, true));
    type->resetGroups();
    type->addNormalItems({QStringLiteral("限价单"), QStringLiteral("市价单")});
    second->addRealParamCellRow(QStringLiteral("价格"), op::kPrice, QString(), 0, 1000000, 0.01, nullptr, 6, true);
    ticket.choose("CMEESM5");
    ASSERT_EQ(ticket.panel->currentPage(), ticket.page);
    type->setCurrentIndex(2);  // 市价单
    ticket.panel->tabControl()->setCurrentIndex(1);
    ASSERT_EQ(ticket.panel->currentPage(), second);
    EXPECT_EQ(second->codeEntry()->getCode(), "CMEESM5");
    EXPECT_FALSE(second->getParamRow(op::kPrice)->isEnabled());
    type->setCurrentIndex(1);
    ticket.panel->tabControl()->setCurrentIndex(0);
    ticket.panel->tabControl()->setCurrentIndex(1);
    EXPECT_TRUE(second->getParamRow(op::kPrice)->isEnabled());

    EXPECT_EQ(COrderParamPanel(nullptr, false).getPriceDigits(), 3) << "no page";

    // In a scrolling panel the pages' messages still reach the panel.
    CRecordingHost host;
    auto* scrolling = new COrderParamPanel(&host, true);
    scrolling->setGeometry(0, 0, 400, 700);
    COrderParamPage* page = scrolling->addTabPage(QString(), op::kTicketPage, QString(), QString());
    QList<pylon::uicore::CPushButton*> sides;
    page->addButtonRow(sides, QString(), {{op::kBuy, {QStringLiteral("买入"), QString()}}}, 0, true, false);
    host.show();
    QApplication::processEvents();
    ASSERT_EQ(scrolling->currentPage(), page);
    QTest::mouseClick(page->getButton(op::kBuy), Qt::LeftButton);
    EXPECT_EQ(scrolling->side(), op::kBuy);
}

// A ticket taller than its area shows its bar from the start, half opaque, before any wheel.
TEST_F(PageTest, AScrollingTicketShowsItsBarAtRest)
{
    CRecordingHost host;
    auto* scrolling = new COrderParamPanel(&host, true);
    scrolling->setGeometry(0, 0, 360, 450);
    scrolling->addTabPage(QString(), op::kTicketPage, QString(), QString());
    host.show();
    QApplication::processEvents();
    const QScrollBar* bar = scrolling->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_DOUBLE_EQ(scrolling->scrollBarOpacity(), 0.5);
}

TEST_F(PageTest, RowsAndSides)
{
    FeedTicket ticket;
    QList<pylon::uicore::CPushButton*> buttons;
    ticket.page->addButtonRow(buttons, QString(),
                              {{op::kBuy, {QStringLiteral("买入"), QStringLiteral("bg_button_blue")}},
                               {op::kSell, {QStringLiteral("卖出"), QStringLiteral("bg_button_orange")}}},
                              10, true, true);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->id(), op::kSell) << "reversed: sell on the left";
    QList<pylon::uicore::CPushButton*> unlock;
    ticket.page->addButtonRow(unlock, QString(), {{op::kUnlock, {QStringLiteral("解锁交易"), QString()}}}, 0, true, false);
    ticket.page->showRowsForOrderType(272);
    EXPECT_TRUE(ticket.page->getParamRow(op::kBuy)->isVisible());
    EXPECT_FALSE(ticket.page->getParamRow(op::kUnlock)->isVisible());
    ticket.page->showRowsForOrderType(273);
    EXPECT_FALSE(ticket.page->getParamRow(op::kBuy)->isVisible());

    EXPECT_EQ(ticket.panel->side(), -1) << "before any click";
    ticket.page->showRowsForOrderType(272);
    QTest::mouseClick(ticket.page->getButton(op::kSell), Qt::LeftButton);
    EXPECT_EQ(ticket.panel->side(), op::kSell);

    ticket.page->setParamTip(op::kLastPrice, QString());
    EXPECT_FALSE(ticket.page->getParamRow(op::kLastPrice)->isVisible());

    // Tick rules: 0.5 is a floating rule stepping by 0.5; a whole tick an integer rule.
    ticket.choose("HKFEHSIF5");
    ticket.page->applyTickRules(ticket.price, ticket.page->getCurrentInstrument());
    EXPECT_EQ(ticket.price->valueType(QString()), 6);
    EXPECT_DOUBLE_EQ(ticket.price->currentUnitStep().step, 0.5);
    ticket.choose("HKFEMHIF5");
    ticket.page->applyTickRules(ticket.price, ticket.page->getCurrentInstrument());
    EXPECT_EQ(ticket.price->valueType(QString()), 2);
    EXPECT_DOUBLE_EQ(ticket.price->currentUnitStep().step, 1);
}

}  // namespace
}  // namespace norva::test::ticket
