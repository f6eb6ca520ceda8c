// The MT5 panel's order road: the quick-order setting, the confirmation form and what its "确定"
// sends, stale rows, the outcomes in the result view and the popup, and a requoted close, with
// the real trade client against the trade stand-in where the wire is the oracle.
#include <QAbstractButton>

#include <limits>

#include "base_msg_def.pb.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/message_box.h"
#include "ui/uiDialog/mt5_dialogs/trade_close_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_cls_pos_ret_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_modify_order_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_update_price_dlg.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"
#include "ui/uiPannel/trade/mt5/mt5_order_tip.h"
#include "ui/uiPannel/trade/mt5/mt5_tab_control_page.h"
#include "ui/uiPannel/trade/mt5/mt5_ticket_support.h"

namespace {

using namespace mt5_ticket_test;
using norva::pylon::ui::CTradeBackDataWidget;
using norva::pylon::uicore::CGlobalMessageDialog;

// The inner message is serialised at the call, so the carrier keeps the state of that moment. A
// test that changes its push afterwards has to wrap it again to have the change seen.
std::shared_ptr<mt5::TradeMsgCarrier> carrierOf(int type, const google::protobuf::Message& inner)
{
    auto carrier = std::make_shared<mt5::TradeMsgCarrier>();
    carrier->set_type(static_cast<mt5::RequestType>(type));
    carrier->set_data(inner.SerializeAsString());
    return carrier;
}

// Passed as the error argument of the slots. A null pointer in the same place stands for success,
// and the text set here is what the result view's detail label must repeat.
std::shared_ptr<norva::base::ErrorMsg> failure(const char* text)
{
    auto error = std::make_shared<norva::base::ErrorMsg>();
    error->set_err_msg(text);
    return error;
}

// A buy limit of 0.10 EURUSD at price, as its push carries it.
mt5::PushClientOrder buyLimit(std::uint64_t number, double price)
{
    mt5::PushClientOrder push;
    auto* order = push.mutable_order();
    order->set_order(number);
    order->set_symbol("EURUSD");
    // Type 2 is what the ticket line words as 买入限价; the close below reuses the same push with type
    // 1.
    order->set_type(static_cast<mt5::EnOrderType>(2));
    // Volumes count 10000 to the lot, so 1000 reads as 0.10 in the expected lines.
    order->set_volume_intial(1000);
    order->set_price_order(price);
    // Five digits pad the shown prices: 1.1001 is expected as 1.10010.
    order->set_digits(5);
    return push;
}

// Shared by the tests that feed the panel's slots directly and, through the derived class, by
// those that go over the wire. The helpers read through m_panel, so makePanel() has to run before
// them.
class Mt5DispatchTest : public Mt5TicketTest
{
protected:
    CTradeBackDataWidget* result() const { return m_panel->resultView(); }
    QString heading() const { return result()->headingLabel()->text(); }
    // isVisibleTo() asks about the row relative to the result view, so a row switched on counts
    // even while the view itself is hidden. An id without an item counts as not shown.
    bool resultRow(int id) const
    {
        return result()->item(id) != nullptr && result()->item(id)->isVisibleTo(result());
    }
};

TEST_F(Mt5DispatchTest, FailuresAndSuccessesShowWhereTheTraderLooks)
{
    fxAccount(true);
    makePanel();
    struct
    {
        // The type handed to the slot as its third argument is the only thing that differs between
        // these failures, so the heading must be chosen from it.
        int type;
        const char* heading;
    } failures[] = {{405, "委托失败!"},
                    {407, "撤单失败!"},
                    {409, "改单失败!"},
                    {411, "修改持仓失败!"},
                    {505, "平仓失败!"}};
    for (const auto& f : failures) {
        // Hidden again on each round, otherwise the view left open by the failure before would
        // satisfy the visibility check.
        result()->hide();
        // A failure comes without a carrier here: heading, detail and icon must all be made from
        // the error and the type alone.
        m_panel->slotTipMessage(nullptr, failure("X"), f.type);
        EXPECT_TRUE(result()->isVisible()) << f.type;
        EXPECT_EQ(heading(), QString::fromUtf8(f.heading));
        EXPECT_EQ(result()->detailLabel()->text(), QStringLiteral("X"));
        EXPECT_EQ(norva::pylon::ui::mt5TipContent(nullptr, failure("X"), f.type).icon,
                  QStringLiteral("norva_ico_fail"));
    }

    // A pending buy limit: validity, expiry and the ticket's tip.
    mt5::PushClientOrder push = buyLimit(123, 1.1001);
    // This pointer reaches into push, so each later set_ call through it changes what the next
    // carrierOf() serialises. The steps below build on one another: the limit order becomes one
    // without expiry, then a close.
    auto* order = push.mutable_order();
    order->set_type_time(static_cast<mt5::EnOrderTime>(2));
    order->set_time_expiration(1767225600);
    // The carrier's type 601 says which push arrived, while the last argument says which request
    // it answers. The same 601 push is therefore shown as a placed order with 405 and as a closed
    // position with 505.
    m_panel->slotTipMessage(carrierOf(601, push), nullptr, 405);
    EXPECT_EQ(heading(), QStringLiteral("委托已经提交成功"));
    EXPECT_TRUE(resultRow(11));
    EXPECT_TRUE(resultRow(12));
    EXPECT_EQ(m_ticket->ticketPage()->getQuoteLabel(360)->text(),
              QStringLiteral("#123 买入限价 0.10 EURUSD 1.10010"));
    // With time type 2 both rows 11 and 12 were shown; with 0 the expiry row 12 must go although
    // time_expiration is still set in the push.
    order->set_type_time(static_cast<mt5::EnOrderTime>(0));
    m_panel->slotTipMessage(carrierOf(601, push), nullptr, 405);
    EXPECT_TRUE(resultRow(11));
    EXPECT_FALSE(resultRow(12));

    // A close of a position: 已平仓 without stops, at the price it dealt at (the order's current
    // one, the asked one when the server tells none).
    order->set_type(static_cast<mt5::EnOrderType>(1));
    // The push keeps price_order 1.1001 from buyLimit() and has no current price yet, so row 9
    // falls back to 1.10010. Once price_current is 1.0803 the same row must read 1.08030.
    order->set_position_id(600);
    m_panel->slotTipMessage(carrierOf(601, push), nullptr, 505);
    EXPECT_EQ(heading(), QStringLiteral("已平仓"));
    EXPECT_FALSE(resultRow(7));
    EXPECT_FALSE(resultRow(8));
    EXPECT_TRUE(resultRow(9));
    EXPECT_EQ(result()->item(9)->value(), QStringLiteral("1.10010"));
    order->set_price_current(1.0803);
    m_panel->slotTipMessage(carrierOf(601, push), nullptr, 505);
    EXPECT_EQ(result()->item(9)->value(), QStringLiteral("1.08030"));

    // A deal: the global popup with its pairs; a deal without order shows nothing.
    result()->hide();
    mt5::PushClientTrade deal;
    // The order number decides whether the deal is announced: 124 brings the popup up, and the 0
    // set further down must leave it hidden.
    deal.mutable_trade()->set_order(124);
    deal.mutable_trade()->set_symbol("EURUSD");
    deal.mutable_trade()->set_volume(1000);
    deal.mutable_trade()->set_price(1.1002);
    deal.mutable_trade()->set_digits(5);
    m_panel->slotOrerNotify(carrierOf(602, deal), nullptr, 602);
    CGlobalMessageDialog* popup = CGlobalMessageDialog::existing();
    // An ASSERT, since the pointer is used on the next lines and existing() gives null as long as
    // no popup was made.
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->contentTitleText()->text(), QStringLiteral("您的委托订单已成交"));
    EXPECT_FALSE(result()->isVisible());
    // The popup is one global object, so it is hidden here to make its later state depend on the
    // second deal alone.
    popup->hide();
    deal.mutable_trade()->set_order(0);
    m_panel->slotOrerNotify(carrierOf(602, deal), nullptr, 602);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(result()->isVisible());

    // Locked, nothing shows.
    m_dataCenter->getAccount("M3001")->updateAccountInfo(
        [](dc::CAccountInfo& info) { info.set_is_login(false); });
    m_panel->slotTipMessage(nullptr, failure("X"), 405);
    EXPECT_FALSE(result()->isVisible());
}

// The ticket's line names its pending order as it stands: a modify of that order remakes it, a
// cancel or a deal of it takes it away; another order's outcome, or a failure, leaves it.
TEST_F(Mt5DispatchTest, TheTicketsLineFollowsItsOrderThroughAModifyAndGoesWithIt)
{
    fxAccount(true);
    makePanel();
    // Fetched once and read after every step, so the label has to stay the same object while its
    // text is remade, including across retranslateUi().
    auto* line = m_ticket->ticketPage()->getQuoteLabel(360);
    const QString placed = QStringLiteral("#80001 买入限价 0.10 EURUSD 1.07000");
    const QString modified = QStringLiteral("#80001 买入限价 0.10 EURUSD 1.06000");
    // Each step starts from the line the step before left, so their order matters. The refused and
    // the accepted modify carry the same order and price 1.06: the first must leave 1.07000
    // standing, the second must turn it into 1.06000.
    struct Step
    {
        const char* name;
        int type;
        std::uint64_t order;
        double price;
        bool fails;
        // The text expected after the step; empty means that the line has been taken away.
        QString line;
    } steps[] = {
        {"placed", 405, 80001, 1.07, false, placed},
        {"another order modified", 409, 80002, 1.05, false, placed},
        {"its modify refused", 409, 80001, 1.06, true, placed},
        {"it modified", 409, 80001, 1.06, false, modified},
        {"another order cancelled", 407, 80002, 1.05, false, modified},
        {"it cancelled", 407, 80001, 1.06, false, QString()},
        {"placed again", 405, 80001, 1.07, false, placed},
        {"another order dealt", 602, 80002, 1.05, false, placed},
        {"it dealt", 602, 80001, 1.07, false, QString()},
    };
    for (const Step& step : steps) {
        std::shared_ptr<mt5::TradeMsgCarrier> carrier;
        // A deal travels in another message than an order, so it needs its own push and carrier
        // type. Both kinds name the order they concern, which is what the line is matched by.
        if (step.type == 602) {
            mt5::PushClientTrade deal;
            deal.mutable_trade()->set_order(step.order);
            deal.mutable_trade()->set_symbol("EURUSD");
            deal.mutable_trade()->set_volume(1000);
            deal.mutable_trade()->set_price(step.price);
            deal.mutable_trade()->set_digits(5);
            carrier = carrierOf(602, deal);
        } else {
            carrier = carrierOf(601, buyLimit(step.order, step.price));
        }
        // A failing step still passes its carrier, so the panel gets both the new order and an
        // error. The error has to win, or the refused price would appear in the line.
        m_panel->slotTipMessage(carrier, step.fails ? failure("X") : nullptr, step.type);
        EXPECT_EQ(line->text(), step.line) << step.name;
    }
    // Remade in a new language from the order as it stands.
    m_panel->slotTipMessage(carrierOf(601, buyLimit(80001, 1.07)), nullptr, 405);
    // The last step above had emptied the line, hence the new placing first. The modify then makes
    // the stored order differ from the placed one, so a retranslation from the first push would
    // show 1.07000 and fail.
    m_panel->slotTipMessage(carrierOf(601, buyLimit(80001, 1.06)), nullptr, 409);
    m_panel->retranslateUi();
    EXPECT_EQ(line->text(), modified);
}

TEST_F(Mt5DispatchTest, CloseAllWithoutPositionsStillAsksAndShowsTheEmptyResults)
{
    fxAccount(true);
    makePanel();
    QString asked;
    bool results = false;
    // Starts at -1 so that a dialog that was never reached cannot pass for one with 0 rows.
    int rows = -1;
    whenReady(
        m_panel, [] { return modal<norva::pylon::uicore::CMessageBox>() != nullptr; },
        [&] {
            auto* box = modal<norva::pylon::uicore::CMessageBox>();
            asked = box->textWidget()->text();
            // The wait for the results is armed before the box is answered, because that click is
            // what leads to the next dialog.
            whenReady(
                m_panel, [] { return modal<norva::pylon::ui::CTradeClsPosRetDlg>() != nullptr; },
                [&] {
                    auto* dialog = modal<norva::pylon::ui::CTradeClsPosRetDlg>();
                    results = true;
                    rows = dialog->rowCount();
                    // Closing the results lets handleMsg() come back; the checks after it read the
                    // captured values without any further wait.
                    dialog->done(0);
                });
            box->buttons().first()->click();
        });
    // The answers above are in place before this call, as both dialogs are opened and closed while
    // it runs.
    m_panel->handleMsg(5000027, 0, 0, QStringLiteral("FOREX"), nullptr);
    EXPECT_EQ(asked, QStringLiteral("确定要全部平仓吗？"));
    EXPECT_TRUE(results);
    EXPECT_EQ(rows, 0);
}

// The real client logged into M3001 at the stand-in, the panel's pages filled from its fixture.
class Mt5DispatchWireTest : public Mt5DispatchTest
{
protected:
    // Brings a wire test to its starting state, in a fixed order: connection, account, login,
    // panel, rows, then the last query's answer. Tests call it first, since the row lookups and
    // carriers they use depend on it.
    void login()
    {
        startClients();
        m_zhongTai->DoConnect(
            [](norva::pylon::data::IMessagePtr, norva::pylon::data::IMessagePtr, const bool&) {});
        ASSERT_TRUE(waitFor([&] { return m_zhongTai->IsConnected(); }));
        // The account starts as not logged in, so the wait on is_login() below can only be ended
        // by the real login and not by a flag the test set itself.
        fxAccount(false);
        ASSERT_TRUE(norva::pylon::ui::startTradeLogin(services(), "M3001", kPassword));
        ASSERT_TRUE(
            waitFor([&] { return m_dataCenter->getAccount("M3001")->getAccountInfo()->is_login(); }, 20000));
        makePanel();
        ASSERT_TRUE(m_panel->isInitialised());
        ASSERT_TRUE(waitFor(
            [&] {
                // The models are fetched anew on each poll and may still be null. Position 600 and
                // order 701 stand for their lists having arrived; later tests look rows up by such
                // keys.
                auto* positions = m_panel->tabPage()->positionModel();
                auto* orders = m_panel->tabPage()->pendingOrderModel();
                return positions != nullptr && positions->findRow(QStringLiteral("600")) != nullptr &&
                       orders != nullptr && orders->findRow(QStringLiteral("701")) != nullptr;
            },
            20000));
        // The rows may show before the login's queries are all answered: the balance, the last of
        // them on the one link, has come once the order list has too.
        const auto store = m_dataCenter->getAccount("M3001");
        ASSERT_TRUE(waitFor(
            [&] {
                return store->getDataAs<mt5::ClientBalanceRsp>(
                           dc::recordTypeId<mt5::ClientBalanceRsp>(), "M3001") != nullptr;
            },
            20000));
        // Handles what is still queued from the last answers before the ticket lays out its rows.
        QApplication::processEvents();
        m_ticket->showRowsForKind();
    }
    // Everything of the type received so far, so its size() checks that nothing was sent twice. It
    // does not wait: a test that expects no more has to let some time pass first.
    std::vector<json> sent(const char* type) { return m_trade->carriers("cmd /mt5", type); }
    // EURUSD's live snapshot at five decimals, last at the bid.
    void quoteEurusd(std::int64_t bid, std::int64_t ask)
    {
        // Prices are whole numbers scaled by the precision: at 5 decimals 110000 is 1.10000 and
        // 110004 is 1.10004.
        auto snapshot = std::make_shared<norva::quote::QuoteSnapshot>();
        snapshot->mutable_common_info()->set_exchange(pbc::FX);
        snapshot->mutable_common_info()->set_instr_code("EURUSD");
        snapshot->mutable_common_info()->set_precision(5);
        snapshot->set_sub_quote_type(norva::quote::REAL_QUOTE_MSG);
        snapshot->set_last(bid);
        snapshot->mutable_forexs()->set_bid(bid);
        snapshot->mutable_forexs()->set_ask(ask);
        m_user->setData(dc::recordTypeId<norva::quote::QuoteSnapshot>(), "FX_EURUSD_0", snapshot);
    }
    // The symbol is chosen and priced before the press, because without a bid and ask the press is
    // refused. With the ask at 1.10020 the buy has to go out at 1.1002.
    void buyEurusd()
    {
        choose("FXEURUSD");
        market(1.10000, 1.10020);
        press(op::kBuy);
    }
    // The next box answered with its first button (OK).
    void answerBox()
    {
        whenReady(
            m_panel, [] { return modal<norva::pylon::uicore::CMessageBox>() != nullptr; },
            [] { modal<norva::pylon::uicore::CMessageBox>()->buttons().first()->click(); });
    }
    // Like answerBox(), this must be called before the message that opens the dialog, as the wait
    // has to be running by then.
    void answerClose()
    {
        whenReady(
            m_panel, [] { return modal<norva::pylon::ui::CTradeCloseDlg>() != nullptr; },
            [] { modal<norva::pylon::ui::CTradeCloseDlg>()->okButton()->click(); });
    }
    // The requote question, accepted or declined; true once it was seen.
    void answerRequote(bool accept, bool* seen)
    {
        // The answer runs later, from the event loop, so the flag behind seen must outlive it. It
        // is set before the click, so a caller that sees the effect of the click also finds the
        // flag set.
        whenReady(
            m_panel, [] { return modal<norva::pylon::ui::CTradeUpdatePriceDlg>() != nullptr; },
            [accept, seen] {
                auto* dialog = modal<norva::pylon::ui::CTradeUpdatePriceDlg>();
                *seen = true;
                (accept ? dialog->confirmButton() : dialog->cancelButton())->click();
            });
    }
    // The withheld request answered 10004.
    void requote(const json& cmd)
    {
        json result = json::object();
        result["result_ret_code"] = 10004;
        json inner = json::object();
        inner["client_acc_code"] = "M3001";
        inner["result"] = result;
        json command = json::array();
        // The series_id is taken from the captured request, which ties this reply to that very
        // close; "0" is used only when the carrier has none.
        for (const json& part : {json("reply"), json("/mt5"), json(cmd["carrier"].value("series_id", "0")),
                                 json::object(), json(405), json("DealResultRsp"), inner}) {
            command.push_back(part);
        }
        ASSERT_TRUE(m_trade->tell(command));
    }
    void withhold()
    {
        json command = json::array({"withhold", "/mt5", 404, "never"});
        ASSERT_TRUE(m_trade->tell(command));
    }
    // The message takes a plain pointer, so the shared row is parked in m_held to stay alive while
    // it is handled. An unknown key gives null, and the next call lets go of the row before.
    norva::pylon::uicore::IBaseHpfTableData* positionRow(const char* key)
    {
        m_held = m_panel->tabPage()->positionModel()->findRow(QString::fromLatin1(key));
        return m_held.get();
    }
    // Owner of the row last returned by positionRow().
    norva::pylon::uicore::HpfRowPtr m_held;
};

TEST_F(Mt5DispatchWireTest, AQuickOrderGoesOutAtOnceAsTheAskAndLocksTheButtonsFor300Ms)
{
    login();
    quickly(1);
    buyEurusd();
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    // Read straight after the press, while the 300 ms lock is still running; both sides are
    // locked, not just the one pressed.
    EXPECT_FALSE(m_ticket->ticketPage()->getButton(op::kBuy)->isEnabled());
    EXPECT_FALSE(m_ticket->ticketPage()->getButton(op::kSell)->isEnabled());
    const json order = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_ADD_REQ", 0, 20000);
    ASSERT_TRUE(order.is_object());
    EXPECT_EQ(field(order["inner"], "volume"), "1000");
    EXPECT_EQ(field(order["inner"], "symbol"), "EURUSD");
    EXPECT_EQ(field(order["inner"], "client_acc_code"), "M3001");
    EXPECT_EQ(field(order["inner"], "type_fill"), "ORDER_FILL_IOC");
    // A buy is type 0, the default value, which the JSON may leave out or spell as OP_BUY; both
    // are accepted here.
    EXPECT_TRUE(field(order["inner"], "type").empty() || field(order["inner"], "type") == "OP_BUY");
    const auto decoded = protocDecode(order["carrier"].value("data", ""), "OrderAddReq");
    // protoc prints no field that holds its default, so the missing name is how type 0 shows.
    EXPECT_EQ(decoded.count("type"), 0u) << "type 0, a buy";
    EXPECT_EQ(decoded.at("volume"), "1000");
    EXPECT_EQ(decoded.at("type_fill"), "ORDER_FILL_IOC");
    EXPECT_EQ(decoded.at("price_order"), "1.1002");
    EXPECT_EQ(decoded.at("session_no"), "5001");
    ASSERT_TRUE(waitFor([&] { return m_ticket->ticketPage()->getButton(op::kBuy)->isEnabled(); }, 2000));
    EXPECT_TRUE(m_ticket->ticketPage()->getButton(op::kSell)->isEnabled());
    // The pushes that follow show the outcome.
    ASSERT_TRUE(waitFor([&] { return result()->isVisible(); }, 20000));
    // Counted only after the outcome has arrived, which gives a second order the time to turn up.
    EXPECT_EQ(sent("ORDER_ACTION_ADD_REQ").size(), 1u);
}

// A symbol shown again comes back with its basic information (kept) before the new
// subscription's first quote: 卖出 and 买入 find no bid or ask, say so and send nothing, whether
// sent at once or through the form; the first quote's ask then goes.
TEST_F(Mt5DispatchWireTest, BeforeTheSymbolsFirstQuoteAPressSaysSoAndSendsNothing)
{
    login();
    auto basic = std::make_shared<norva::quote::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(pbc::FX);
    basic->mutable_common_info()->set_instr_code("EURUSD");
    basic->mutable_common_info()->set_precision(5);
    // 108250 would be 1.08250 if it were taken for a price. The zero bid and ask expected below
    // show that it is not.
    basic->set_pre_close(108250);
    m_user->setData(dc::recordTypeId<norva::quote::QuoteBasicInfo>(), "FX_EURUSD", basic);
    choose("FXEURUSD");
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(m_ticket->ticketPage()->mt5Bid(), 0) << "the previous close read as the bid";
    EXPECT_DOUBLE_EQ(m_ticket->ticketPage()->mt5Ask(), 0);
    // Quick and form mode, each with sell and buy: four presses, and each must end in the notice.
    for (int quick : {1, 0}) {
        for (int side : {op::kSell, op::kBuy}) {
            SCOPED_TRACE(testing::Message() << "quick " << quick << ", side " << side);
            quickly(quick);
            // Past the button's debounce of the press before.
            QTest::qWait(600);
            // A new watch for each press, so a box seen earlier cannot count; it is armed before
            // the press that opens the box.
            CBoxWatch box;
            box.arm(m_panel);
            press(side);
            ASSERT_TRUE(waitFor([&] { return box.seen; }));
            EXPECT_EQ(box.text, QStringLiteral("最新行情未到，请稍后下单"));
            EXPECT_FALSE(m_panel->confirmForm()->isVisible());
        }
    }
    QTest::qWait(300);
    EXPECT_TRUE(sent("ORDER_ACTION_ADD_REQ").empty());

    // Now a bid and an ask exist. The buy must take the ask, 110004 or 1.10004, and not the bid of
    // 1.10000.
    quoteEurusd(110000, 110004);
    QApplication::processEvents();
    quickly(1);
    QTest::qWait(600);
    press(op::kBuy);
    const json order = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_ADD_REQ", 0, 20000);
    ASSERT_TRUE(order.is_object());
    EXPECT_EQ(protocDecode(order["carrier"].value("data", ""), "OrderAddReq").at("price_order"), "1.10004");
}

TEST_F(Mt5DispatchWireTest, WithoutTheSettingTheFormComesFirstAndADoubleClickSendsOne)
{
    login();
    quickly(0);
    buyEurusd();
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    QTest::qWait(300);
    EXPECT_TRUE(sent("ORDER_ACTION_ADD_REQ").empty());
    EXPECT_TRUE(m_ticket->ticketPage()->getButton(op::kBuy)->isEnabled()) << "the form's road does not lock";
    // A price moving while the form is open changes nothing of what goes out.
    market(1.2, 1.3);
    // The double click and the extra click hit OK repeatedly before the order is looked for; only
    // the first hit may send.
    QTest::mouseDClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    const json order = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_ADD_REQ", 0, 20000);
    ASSERT_TRUE(order.is_object());
    EXPECT_EQ(field(order["inner"], "volume"), "1000");
    // Still the ask from when the form opened; had it been read at the click, it would be 1.3.
    EXPECT_EQ(field(order["inner"], "price_order"), "1.1002");
    QTest::qWait(500);
    EXPECT_EQ(sent("ORDER_ACTION_ADD_REQ").size(), 1u);
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
}

TEST_F(Mt5DispatchWireTest, AOneClickOrderSendsTheFormsRequestOnceAndDirectlyLocksTheTicket)
{
    login();
    choose("FXEURUSD");
    market(1.10000, 1.10020);
    quickly(0);
    // The 0.2 lots come out as volume 2000 and true as a sell. With NaN there is no price from the
    // caller, so the form takes the page's bid, 1.1, and keeps it when the market moves next.
    m_panel->showFastOrderForm(0.2, true, std::numeric_limits<double>::quiet_NaN());
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    market(1.2, 1.3);
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    // A second click after a pause, unlike the double click of the test above: the form must also
    // ignore OK once its request has gone.
    QTest::qWait(200);
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    const json sell = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_ADD_REQ", 0, 20000);
    ASSERT_TRUE(sell.is_object());
    EXPECT_EQ(field(sell["inner"], "volume"), "2000");
    EXPECT_EQ(field(sell["inner"], "type"), "OP_SELL");
    EXPECT_EQ(field(sell["inner"], "price_order"), "1.1") << "the bid the form showed";
    QTest::qWait(500);
    EXPECT_EQ(sent("ORDER_ACTION_ADD_REQ").size(), 1u);

    // Directly: at once, at the ask the buy half showed at the press, and the ticket's buttons
    // wait 300 ms.
    quickly(1);
    // Here a price is given, and it wins over the page's ask of 1.3. False makes it a buy, and 0.3
    // lots become volume 3000.
    m_panel->showFastOrderForm(0.3, false, 1.2998);
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    EXPECT_FALSE(m_ticket->ticketPage()->getButton(op::kBuy)->isEnabled());
    // Index 1 is the second order on the wire; the sell from the form was index 0.
    const json buy = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_ADD_REQ", 1, 20000);
    ASSERT_TRUE(buy.is_object());
    EXPECT_EQ(field(buy["inner"], "volume"), "3000");
    EXPECT_EQ(field(buy["inner"], "price_order"), "1.2998") << "the buy half's ask, not the page's 1.3";
    ASSERT_TRUE(waitFor([&] { return m_ticket->ticketPage()->getButton(op::kBuy)->isEnabled(); }, 2000));
}

TEST_F(Mt5DispatchWireTest, ACancelDeletesTheOrderTheFormShowedAndAGoneOrderSendsNothing)
{
    login();
    quickly(0);
    auto* model = m_panel->tabPage()->pendingOrderModel();
    // Held as a shared pointer, so the plain pointer passed to handleMsg() stays valid whatever
    // happens to the model.
    const auto first = model->findRow(QStringLiteral("700"));
    ASSERT_TRUE(first);
    // Armed before the message, which asks in a box first and opens the form once that is
    // answered.
    answerBox();
    m_panel->handleMsg(5000021, 22, 0, QStringLiteral("FOREX"), first.get());
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());
    // The selection moves on before 确定.
    m_panel->tabPage()->selectRowByKey(QStringLiteral("701"), 0);
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    const json cancel = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_CANCEL_REQ", 0, 20000);
    ASSERT_TRUE(cancel.is_object());
    // Order 701 is selected by now, so 700 shows that the form kept the order it was opened with.
    EXPECT_EQ(field(cancel["inner"], "order"), "700");

    // A row gone from the model: the notice, nothing sent.
    const auto gone = model->findRow(QStringLiteral("702"));
    ASSERT_TRUE(gone);
    // Removed while gone still holds the row, so the message gets a valid row that the model no
    // longer knows. The check has to go by the model, not by the pointer.
    model->removeRowByKey(QStringLiteral("702"));
    answerBox();
    m_panel->handleMsg(5000021, 22, 0, QStringLiteral("FOREX"), gone.get());
    CGlobalMessageDialog* popup = CGlobalMessageDialog::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->contentTitleText()->text(), QStringLiteral("订单已成交，撤单失败"));
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
    QTest::qWait(300);
    // The one cancel is that of order 700 above; the vanished order 702 added none.
    EXPECT_EQ(sent("ORDER_ACTION_CANCEL_REQ").size(), 1u);
}

TEST_F(Mt5DispatchWireTest, AChangeConfirmedAfterTheOrderWentKeepsTheFormAndSendsNothing)
{
    login();
    quickly(0);
    quoteEurusd(110000, 110010);
    auto* model = m_panel->tabPage()->pendingOrderModel();
    const auto row = model->findRow(QStringLiteral("700"));
    ASSERT_TRUE(row);
    // Tells whether the dialog accepted the new price, so a disabled OK is reported as such and
    // not as a missing form.
    bool changed = false;
    whenReady(
        m_panel, [] { return modal<norva::pylon::ui::CTradeModifyOrderDlg>() != nullptr; },
        [&changed] {
            auto* dialog = modal<norva::pylon::ui::CTradeModifyOrderDlg>();
            dialog->priceCell()->setDoubleValue(1.0999);
            // Lets the dialog react to the new price before its OK button is read.
            QApplication::processEvents();
            changed = dialog->okButton()->isEnabled();
            if (changed) {
                dialog->okButton()->click();
            } else {
                // Closed in this case too, or handleMsg() would wait on the open dialog instead of
                // letting the test fail.
                dialog->done(0);
            }
        });
    m_panel->handleMsg(5000020, 21, 0, QStringLiteral("FOREX"), row.get());
    ASSERT_TRUE(changed) << "the dialog's OK stayed disabled";
    ASSERT_TRUE(m_panel->confirmForm()->isVisible());

    // Filled meanwhile: the notice, the form stays, nothing goes.
    model->removeRowByKey(QStringLiteral("700"));
    // The order is looked up again at this press, not only when the form opened, so a row removed
    // in between is noticed.
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    CGlobalMessageDialog* popup = CGlobalMessageDialog::existing();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->contentTitleText()->text(), QStringLiteral("订单已成交，改单失败"));
    EXPECT_TRUE(m_panel->confirmForm()->isVisible());
    QTest::qWait(300);
    EXPECT_TRUE(sent("ORDER_ACTION_MODIFY_REQ").empty());

    // Back in the model, the same 确定 sends the change the form showed.
    model->addRow(row);
    QTest::qWait(200);
    // The form was left open with its change, so no new dialog is needed; the same request, order
    // 700 at 1.0999, goes out as soon as the order is found again.
    QTest::mouseClick(m_panel->confirmForm()->okButton(), Qt::LeftButton);
    const json modify = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_MODIFY_REQ", 0, 20000);
    ASSERT_TRUE(modify.is_object());
    EXPECT_EQ(field(modify["inner"], "order"), "700");
    EXPECT_EQ(field(modify["inner"], "price_order"), "1.0999");
    EXPECT_FALSE(m_panel->confirmForm()->isVisible());
}

TEST_F(Mt5DispatchWireTest, ARequotedCloseIsSentAgainAsTheSameCloseOnlyWhenAccepted)
{
    login();
    // Declined: nothing more goes out.
    withhold();
    // Answers the close dialog opened by the next message; the withholding is already set, as this
    // answer is what sends the close.
    answerClose();
    m_panel->handleMsg(5000026, 18, 0, QStringLiteral("FOREX"), positionRow("600"));
    const json first = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_ADD_REQ", 0, 20000);
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(field(first["inner"], "position"), "600");
    bool seen = false;
    // Armed before the reply is released, since the requote question appears when that reply
    // arrives.
    answerRequote(false, &seen);
    requote(first);
    ASSERT_TRUE(waitFor([&] { return seen; }, 20000));
    // A resend after a declined question would come within this time, and the count would then be
    // 2.
    QTest::qWait(500);
    EXPECT_EQ(sent("ORDER_ACTION_ADD_REQ").size(), 1u);

    // Accepted: the stand-in receives that close again.
    withhold();
    answerClose();
    m_panel->handleMsg(5000026, 18, 0, QStringLiteral("FOREX"), positionRow("600"));
    const json second = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_ADD_REQ", 1, 20000);
    ASSERT_TRUE(second.is_object());
    // Reset, as the declined round had left it true and would hide a question that was never
    // asked.
    seen = false;
    answerRequote(true, &seen);
    requote(second);
    // Index 2: the declined close was 0, the accepted one 1, and this is the resend.
    const json again = m_trade->waitCarrier("cmd /mt5", "ORDER_ACTION_ADD_REQ", 2, 20000);
    ASSERT_TRUE(seen);
    ASSERT_TRUE(again.is_object());
    // The carriers hold their data as hex. Both closes are parsed and serialised again, so the
    // comparison covers every field of the request, while the carriers around them may differ.
    mt5::OrderAddReq before;
    mt5::OrderAddReq after;
    ASSERT_TRUE(before.ParseFromString(
        QByteArray::fromHex(QByteArray::fromStdString(second["carrier"].value("data", ""))).toStdString()));
    ASSERT_TRUE(after.ParseFromString(
        QByteArray::fromHex(QByteArray::fromStdString(again["carrier"].value("data", ""))).toStdString()));
    EXPECT_EQ(after.position(), 600u);
    EXPECT_EQ(before.SerializeAsString(), after.SerializeAsString())
        << before.DebugString() << after.DebugString();
    QTest::qWait(500);
    // Three in all: the declined close, the second close and its single resend.
    EXPECT_EQ(sent("ORDER_ACTION_ADD_REQ").size(), 3u);
}

}  // namespace
