// The MT5 quote feed on the close and modify-position dialogs: Bid and Ask from the store, the
// volume to close and its profit, the stop-level rules of the position's stop loss and take profit.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Widgets/combo_box.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/message_tip.h"
#include "core/UiCore/Widgets/push_button.h"
#include "mt5_dialogs_fixture.h"
#include "ui/uiComponent/order_param_table/order_param_page.h"
#include "ui/uiDialog/mt5_dialogs/trade_close_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_modify_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_modify_order_dlg.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"

namespace norva::test::mt5dlg {
namespace {

using pylon::ui::CTradeCloseDlg;
using pylon::ui::CTradeModifyDlg;

// Checks that just the final character of a price is wrapped in the 12-pixel font tag while the
// text before it stays as it was. The dialogs put this rich text in their Bid and Ask labels, so
// label checks compare against the markup and not against the plain number.
TEST(Mt5QuoteFeed, LastDigitDrawnSmaller)
{
    EXPECT_EQ(pylon::ui::smallLastDigit(QStringLiteral("1.23456")),
              QStringLiteral("1.2345<font style='font-size:12px;'>6</font>"));
    // An empty text has no last character to wrap, so it comes back empty and without a font tag.
    EXPECT_EQ(pylon::ui::smallLastDigit(QString()), QString());
}

using FeedTest = Mt5World;

// Walks one open dialog through a sequence of snapshots. Each colour is judged against the price
// shown just before it, so the order of the pushes matters.
TEST_F(FeedTest, SnapshotsOfTheUsersRightMoveBidAndAsk)
{
    CTradeCloseDlg dialog;
    // The arguments are action (0 buys, 1 sells), volume in ten-thousandths of a lot, open price
    // and current price. Until a quote comes, the current price 1.10000 stands in the Bid label.
    dialog.setPosition(position(0, 5000, 1.09000, 1.10000));
    EXPECT_EQ(dialog.subscriptionCount(), 1u);
    EXPECT_EQ(dialog.bidLabel()->text(), QStringLiteral("1.1000<font style='font-size:12px;'>0</font>"));

    // Prices in the store are integers scaled by the symbol's five digits: 110020 / 100000 =
    // 1.10020. The Bid was 1.10000 before, so this push is a rise.
    publishSnapshot("EURUSD", 110020, 110035);
    EXPECT_DOUBLE_EQ(dialog.bid(), 1.10020);
    EXPECT_DOUBLE_EQ(dialog.ask(), 1.10035);
    EXPECT_EQ(dialog.askLabel()->text(), QStringLiteral("1.1003<font style='font-size:12px;'>5</font>"));
    EXPECT_EQ(colorOf(dialog.bidLabel()), QStringLiteral("clr_rise"));

    // Forex is real time for every user: a delayed snapshot, or one without a valid last, is not shown.
    publishSnapshot("EURUSD", 100000, 100010, 0);
    EXPECT_DOUBLE_EQ(dialog.bid(), 1.10020);
    publishSnapshot("EURUSD", 100000, 100010, 1, 0);
    EXPECT_DOUBLE_EQ(dialog.bid(), 1.10020);

    // The Bid equals the 1.10020 still on show, hence no change, while the Ask goes from 1.10035
    // to 1.10030 and falls. Had one of the refused snapshots moved the Bid to 1.10000, this push
    // would count as a rise instead.
    publishSnapshot("EURUSD", 110020, 110030);
    EXPECT_EQ(colorOf(dialog.bidLabel()), QStringLiteral("clr_noChange"));
    EXPECT_EQ(colorOf(dialog.askLabel()), QStringLiteral("clr_fall"));

    // Basic information's previous close is no bid or ask of the market now.
    publishBasic("EURUSD", 109500);
    EXPECT_DOUBLE_EQ(dialog.bid(), 1.10020);
    EXPECT_DOUBLE_EQ(dialog.ask(), 1.10030);
}

// A dialog opened from a position's or an order's row while the symbol's store holds its basic
// information and no snapshot yet (a symbol shown again, its kept snapshot taken out) shows the
// price the position or order came with, never the previous close, until the first snapshot.
TEST_F(FeedTest, ADialogBeforeTheSymbolsFirstSnapshotShowsNoPreviousClose)
{
    // The previous close of 1.08250 is far from the 1.10000 that the position and the order carry,
    // so a dialog that took it for a quote would fail the first checks below.
    publishBasic("EURUSD", 108250);
    auto order = std::make_shared<norva::mt5::QueryOrderRsp>();
    order->set_order(7001);
    order->set_symbol("EURUSD");
    order->set_digits(5);
    order->set_type(norva::mt5::OP_BUY_LIMIT);
    order->set_type_time(norva::mt5::ORDER_TIME_GTC);
    order->set_price_order(1.09000);
    order->set_price_current(1.10000);
    // 2500 is 0.25 lots. The order's current price matches the position's, so one set of
    // expectations serves all three dialogs.
    order->set_volume_intial(2500);
    const struct
    {
        const char* name;
        // Each case builds its own dialog and hands it back as the shared base, which is enough to
        // read Bid and Ask. The dialog lives for one turn of the loop.
        std::function<std::unique_ptr<pylon::ui::CMt5QuoteDialog>()> open;
    } cases[] = {
        {"平仓", [] {
             auto dialog = std::make_unique<CTradeCloseDlg>();
             dialog->setPosition(position(0, 5000, 1.09000, 1.10000));
             return std::unique_ptr<pylon::ui::CMt5QuoteDialog>(std::move(dialog));
         }},
        {"修改持仓", [] {
             auto dialog = std::make_unique<CTradeModifyDlg>();
             dialog->setPosition(position(0, 5000, 1.09000, 1.10000));
             return std::unique_ptr<pylon::ui::CMt5QuoteDialog>(std::move(dialog));
         }},
        {"改单", [&order] {
             auto dialog = std::make_unique<pylon::ui::CTradeModifyOrderDlg>();
             dialog->setOrder(order);
             return std::unique_ptr<pylon::ui::CMt5QuoteDialog>(std::move(dialog));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dialog = c.open();
        // Pending deliveries get their chance before the check, so the 1.10000 below is what
        // remains after the store has had its say and not just the value set at opening.
        settle();
        EXPECT_DOUBLE_EQ(dialog->bid(), 1.10000);
        EXPECT_DOUBLE_EQ(dialog->ask(), 1.10000);
        publishSnapshot("EURUSD", 110002, 110006);
        EXPECT_DOUBLE_EQ(dialog->bid(), 1.10002);
        EXPECT_DOUBLE_EQ(dialog->ask(), 1.10006);
        // The snapshot pushed for this case would stay in the store and greet the next dialog with
        // 1.10002. Taking it out gives each case the same start: basic information and no
        // snapshot.
        m_user->removeData(pylon::datacenter::recordTypeId<pbq::QuoteSnapshot>(), "FX_EURUSD_0", nullptr);
    }
}

// With the setting at 1 the two colours trade places: an Ask moving from 1.10000 to 1.10010 is a
// rise, yet it is drawn in clr_fall.
TEST_F(FeedTest, SwappedColoursShowARisingAskInTheFallColour)
{
    // The setting is written before the dialog is built, because the mode is already expected to
    // be 1 right after construction.
    writeUpColor(1);
    CTradeCloseDlg dialog;
    EXPECT_EQ(dialog.riseFallMode(), 1);
    dialog.setPosition(position(0, 5000, 1.09000, 1.10000));
    publishSnapshot("EURUSD", 110000, 110010);
    EXPECT_EQ(colorOf(dialog.askLabel()), QStringLiteral("clr_fall"));
}

TEST_F(FeedTest, StoredQuotesArriveAtOnceAndEndWithTheDialog)
{
    // Published before any dialog exists, so the price can reach the dialog through the store's
    // kept snapshot alone and not through a later push.
    publishSnapshot("EURUSD", 110100, 110110);
    {
        // The inner scope destroys the dialog while the store lives on, which sets up the push
        // after it. A callback still registered would then run on a destroyed object.
        CTradeCloseDlg dialog;
        dialog.setPosition(position(0, 5000, 1.09000, 1.10000));
        settle();
        EXPECT_DOUBLE_EQ(dialog.bid(), 1.10100);
    }
    // No callback is left on the store: a later push reaches no dialog.
    publishSnapshot("EURUSD", 110200, 110210);
}

// A symbol missing from the contract data gives the dialog nothing to subscribe to, so it keeps
// the prices and the profit the position came with.
TEST_F(FeedTest, UnknownInstrumentSubscribesNothing)
{
    CTradeCloseDlg dialog;
    dialog.setPosition(position(0, 5000, 1.09000, 1.10000, "XAUUSD"));
    EXPECT_EQ(dialog.subscriptionCount(), 0u);
    publishSnapshot("XAUUSD", 120000, 120010);
    EXPECT_DOUBLE_EQ(dialog.bid(), 1.10000);
    // 12.34 is the profit carried by the position itself. Worked out from the prices it would be
    // 0.01 x 50000 = 500.00, so this text shows that no calculation has replaced it.
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("平仓/当前盈利(12.34)"));
}

TEST_F(FeedTest, WithoutUserDataNothingIsLookedUp)
{
    // The user data is removed before the dialog is built. Setting a position must then cope with
    // a missing store: no instrument is found and the subscription count stays at zero.
    center()->setUserData("mt5-user", nullptr);
    CTradeCloseDlg dialog;
    dialog.setPosition(position(0, 5000, 1.09000, 1.10000));
    EXPECT_EQ(dialog.subscriptionCount(), 0u);
    EXPECT_EQ(dialog.instrument(), nullptr);
}

using CloseTest = Mt5World;

// The symbol decides which of two rows the dialog offers: EURUSD shows the fill type, though its
// combo box is locked, and GBPUSD shows the deviation. One is hidden whenever the other is shown.
TEST_F(CloseTest, BuiltAsTheCloseDialog)
{
    CTradeCloseDlg dialog;
    dialog.setPosition(position(1, 5000, 1.11000, 1.10000));
    EXPECT_EQ(dialog.size(), QSize(380, 430));
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("平仓/当前盈利(12.34)"));
    // The record's 5000 is shown in lots: 5000 / 10000 = 0.50.
    EXPECT_EQ(dialog.volumeItem()->value(), QStringLiteral("0.50"));
    // isVisibleTo() asks whether the row would be seen if the dialog were shown. The dialog is not
    // shown here, so isVisible() would be false for both rows and tell nothing.
    EXPECT_FALSE(dialog.paramPage()->getParamRow(CTradeCloseDlg::kDeviationId)->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.paramPage()->getParamRow(CTradeCloseDlg::kFillTypeId)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.fillTypeCombo()->isEnabled());

    CTradeCloseDlg instant;
    instant.setPosition(position(0, 5000, 1.11000, 1.10000, "GBPUSD"));
    EXPECT_TRUE(instant.paramPage()->getParamRow(CTradeCloseDlg::kDeviationId)->isVisibleTo(&instant));
    EXPECT_FALSE(instant.paramPage()->getParamRow(CTradeCloseDlg::kFillTypeId)->isVisibleTo(&instant));
    // No lot step known: the pages' two decimals all the same.
    EXPECT_EQ(instant.volumeItem()->value(), QStringLiteral("0.50"));
}

// The hidden one of the two rows must take up no room, so whichever row is shown sits directly
// under the volume row and fits inside the page.
TEST_F(CloseTest, TheShownRowFollowsTheVolumeRowWholly)
{
    for (const auto& [symbol, shownId] : std::vector<std::pair<const char*, int>>{
             {"EURUSD", CTradeCloseDlg::kFillTypeId}, {"GBPUSD", CTradeCloseDlg::kDeviationId}}) {
        CTradeCloseDlg dialog;
        dialog.setPosition(position(0, 5000, 1.09000, 1.10000, symbol));
        dialog.show();
        // Row positions are final once the dialog is shown and the pending layout events have run,
        // so the geometry is read after that.
        QApplication::processEvents();
        const QWidget* volume = dialog.paramPage()->getParamRow(CTradeCloseDlg::kVolumeId);
        const QWidget* shown = dialog.paramPage()->getParamRow(shownId);
        // QRect::bottom() is the last pixel row inside the rectangle, so 1 leads to the first free
        // one and 5 is the gap. A volume row at y 0 and 30 high has its bottom at 29, and the next
        // row starts at 35.
        EXPECT_EQ(shown->y(), volume->geometry().bottom() + 1 + 5) << symbol;
        EXPECT_LE(shown->geometry().bottom(), dialog.paramPage()->height()) << symbol;
    }
}

TEST_F(CloseTest, OkExactlyForAVolumeUpToThePositions)
{
    struct Case
    {
        double cell;
        bool enabled;
    };
    // The position holds 0.50 lots, so 0.5 is still accepted and 0.51, one step more, is not. The
    // same dialog goes through all the values, so the button also has to come back on after the
    // refused 0.
    const Case cases[] = {{0, false}, {0.01, true}, {0.3, true}, {0.5, true}, {0.51, false}, {7, false}};
    CTradeCloseDlg dialog;
    dialog.setPosition(position(0, 5000, 1.09000, 1.10000));
    for (const Case& c : cases) {
        dialog.volumeCell()->setDoubleValue(c.cell);
        EXPECT_EQ(dialog.okButton()->isEnabled(), c.enabled) << c.cell;
    }
}

// The volume leaves as an integer, so the conversion from lots has to round. In binary, 0.57 x
// 10000 comes out just below 5700, and cutting off the fraction would send 5699.
TEST_F(CloseTest, ClosedVolumeGoesOutInTenThousandthsOfALot)
{
    for (const auto& [lots, volume] : std::vector<std::pair<double, const char*>>{{0.3, "3000"}, {0.57, "5700"}}) {
        CTradeCloseDlg dialog;
        dialog.setPosition(position(0, 10000, 1.09000, 1.10000));
        dialog.volumeCell()->setDoubleValue(lots);
        const auto record = dialog.getClosePosition();
        // A second call hands back the same record and not a fresh copy, so asking again does not
        // produce another close request.
        EXPECT_EQ(record, dialog.getClosePosition());
        // The decoded fields are all text, which is why the volume is compared as a string and the
        // symbol keeps its quotation marks.
        const auto fields = protocDecode(*record);
        EXPECT_EQ(fields.at("volume"), volume) << lots;
        EXPECT_EQ(fields.at("position"), "880011");
        EXPECT_EQ(fields.at("symbol"), "\"EURUSD\"");
    }
}

// A market close asks the side of the book it closes at, as the dialog shows it at the press:
// a buy the bid, a sell the ask; the position's own price only before any quote.
TEST_F(CloseTest, TheCloseAsksTheSideOfTheBookAtThePress)
{
    struct Case
    {
        const char* name;
        int action;
        bool quoted;
        double price;
    } cases[] = {{"a buy at the bid", 0, true, 1.08030},
                 {"a sell at the ask", 1, true, 1.08045},
                 {"a buy before any quote", 0, false, 1.08028}};
    for (const Case& c : cases) {
        CTradeCloseDlg dialog;
        // Open and current price are both 1.08028, which differs from the Bid 1.08030 and the Ask
        // 1.08045, so each result tells which of the three prices was taken.
        dialog.setPosition(position(c.action, 10000, 1.08028, 1.08028));
        if (c.quoted) {
            publishSnapshot("EURUSD", 108030, 108045);
        }
        // For the unquoted case the record is read straight after setPosition(), with neither a
        // push nor settle() in between, so the position's own 1.08028 has to be in it.
        EXPECT_DOUBLE_EQ(dialog.getClosePosition()->price_current(), c.price) << c.name;
    }
}

// 2500 / 10000 = 0.25 needs both decimals. With a single one the cell would show another volume
// than the position's, and the close would leave a rest or ask for too much.
TEST_F(CloseTest, AQuarterLotIsShownAndClosedWhole)
{
    CTradeCloseDlg dialog;
    dialog.setPosition(position(0, 2500, 1.09000, 1.10000));
    EXPECT_EQ(dialog.volumeItem()->value(), QStringLiteral("0.25"));
    EXPECT_EQ(dialog.volumeCell()->text(), QStringLiteral("0.25"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_EQ(protocDecode(*dialog.getClosePosition()).at("volume"), "2500");
}

// Profit is the price difference times the lots in the volume cell times 100000, signed by the
// side. It is recomputed on a new quote as well as on a changed volume.
TEST_F(CloseTest, ProfitFollowsTheQuoteAndTheVolume)
{
    CTradeCloseDlg buy;
    buy.setPosition(position(0, 10000, 1.09000, 1.10000));
    publishSnapshot("EURUSD", 110000, 110020);
    // (1.10000 - 1.09000) x 1 lot x 100000
    EXPECT_NEAR(buy.profit(), 1000, 1e-6);
    EXPECT_EQ(buy.okButton()->text(), QStringLiteral("平仓/当前盈利(1000.00)"));
    // No quote follows this change: halving the volume must by itself halve the profit from 1000
    // to 500.
    buy.volumeCell()->setDoubleValue(0.5);
    EXPECT_NEAR(buy.profit(), 500, 1e-6);

    CTradeCloseDlg sell;
    sell.setPosition(position(1, 10000, 1.11000, 1.10000));
    publishSnapshot("EURUSD", 110000, 110020);
    // A sell closes at the Ask: (1.11000 - 1.10020) x 100000
    EXPECT_NEAR(sell.profit(), 980, 1e-6);
    // After the record was taken, the profit still counts the whole position.
    sell.volumeCell()->setDoubleValue(0.5);
    sell.getClosePosition();
    // The same prices are pushed again to force a new calculation after the record was taken. Half
    // of the 980 for the whole lot is 490.
    publishSnapshot("EURUSD", 110000, 110020);
    EXPECT_NEAR(sell.profit(), 490, 1e-6);
}

// A volume past the position, or under the least a close may carry (a lot step, or the symbol's
// minimum up to the next step, as the ticket's volume starts), is told with that range, never from
// 0.00, which the dialog refuses; the button names what can be closed.
TEST_F(CloseTest, AVolumeOutOfTheRangeIsToldAndTheButtonNamesWhatCanBeClosed)
{
    // Collects the texts of the visible tips. They are looked up among the application's top-level
    // widgets, so a tip left over from an earlier case would be counted too.
    const auto tips = [] {
        QStringList texts;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* tip = qobject_cast<pylon::uicore::CMessageTip*>(widget); tip != nullptr && tip->isVisible()) {
                texts << tip->text();
            }
        }
        return texts;
    };
    struct Case
    {
        const char* typed;
        // Given in ten-thousandths of a lot: 1000 is 0.10 lots, and 0 sets no minimum, which
        // leaves the lot step of 0.01 as the lower bound.
        std::uint64_t volumeMin;
        const char* button;
        bool enabled;
        const char* tip;
    };
    // 0.57 lots bought at 1.09000, Bid 1.10000: the whole position makes 0.01 x 57000 = 570.00; the
    // lot step is 0.01.
    const char* const fromAStep = "请输入 0.01 到 0.57 之间的浮点数";
    const char* const fromTheMinimum = "请输入 0.10 到 0.57 之间的浮点数";
    // Too large a volume is counted as the whole position, so 0.58 still shows 570.00. One below
    // the minimum is counted as typed: 0.05 lots make 0.01 x 5000 = 50.00 with the button off.
    const Case cases[] = {
        {"1,000", 0, "平仓/当前盈利(570.00)", false, fromAStep},
        {"0.58", 0, "平仓/当前盈利(570.00)", false, fromAStep},
        {"0", 0, "平仓/当前盈利(0.00)", false, fromAStep},
        {"0.57", 0, "平仓/当前盈利(570.00)", true, nullptr},
        {"0.3", 0, "平仓/当前盈利(300.00)", true, nullptr},
        {"0.05", 1000, "平仓/当前盈利(50.00)", false, fromTheMinimum},
        {"0.1", 1000, "平仓/当前盈利(100.00)", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The instrument is shared by all the cases, so its minimum is set anew each time, before
        // the dialog that will use it is built.
        center()->getContractData()->findInstrument(norva::common::FX, "EURUSD")->mutable_forex()->set_volume_min(c.volumeMin);
        CTradeCloseDlg dialog;
        dialog.setPosition(position(0, 5700, 1.09000, 1.10000));
        dialog.show();
        publishSnapshot("EURUSD", 110000, 110020);
        pylon::uicore::CLineEdit* editor = dialog.volumeCell()->editor();
        editor->setFocus();
        // The cell already holds the position's volume. Selecting it all makes the typed keys
        // replace 0.57 instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        // Return ends the entry, after which the button and the tip are compared with the table.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(dialog.okButton()->text(), QString::fromUtf8(c.button));
        EXPECT_EQ(dialog.okButton()->isEnabled(), c.enabled);
        EXPECT_EQ(tips(), c.tip != nullptr ? QStringList{QString::fromUtf8(c.tip)} : QStringList())
            << tips().join(QLatin1Char('|')).toStdString();
        // Tips are windows of their own and can outlast the dialog, so they are deleted here to
        // keep the next case's count right. topLevelWidgets() returns a list by value, so deleting
        // widgets does not disturb the loop.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<pylon::uicore::CMessageTip*>(widget) != nullptr) {
                delete widget;
            }
        }
    }
}

// An emptied 交易量 stays empty and the press says so, the dialog open; given a volume again it
// closes as before.
TEST_F(CloseTest, AnEmptiedVolumeIsRefusedByItsName)
{
    CTradeCloseDlg dialog;
    dialog.setPosition(position(0, 5000, 1.09000, 1.10000));
    dialog.show();
    auto* editor = dialog.volumeCell()->editor();
    editor->setFocus();
    editor->selectAll();
    // Backspace deletes the selected text and Tab moves the focus away, which ends the edit. That
    // is the moment when a cell could fill in a 0 by itself.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(dialog.volumeCell()->text(), QString()) << "no 0 in the emptied cell";
    // An empty cell is treated differently from a 0: the 0 switches the button off, while the
    // empty cell leaves it on so that the press can explain what is missing.
    ASSERT_TRUE(dialog.okButton()->isEnabled()) << "the press is where the trader is told";
    bool ended = false;
    QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
    // 102 is the id of the OK button, the one that ends exec() with 1 in OkAndCloseEndTheDialog.
    // boxesWhile() returns the texts of the message boxes that came up during the press.
    const QStringList words = boxesWhile([&dialog] { dialog.handleMsg(5, 102, 0, QString(), nullptr); });
    EXPECT_EQ(words, QStringList{QStringLiteral("请输入交易量")});
    EXPECT_FALSE(ended);
    // The same dialog is used on, so the refusal must leave nothing behind: with 0.3 lots the
    // press brings up no box and the dialog finishes.
    dialog.volumeCell()->setDoubleValue(0.3);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_TRUE(boxesWhile([&dialog] { dialog.handleMsg(5, 102, 0, QString(), nullptr); }).isEmpty());
    EXPECT_TRUE(ended);
}

// A volume typed that the field would have dropped a key of stays as typed, and the press says so
// by its name: "1e-1" is never 11, a third decimal of a hundredth step never cut away.
TEST_F(CloseTest, AVolumeTypedThatIsNoneIsRefusedByName)
{
    // Each text gets its own message: "1e-1" is not accepted as a number at all, while "0.125" is
    // one but has a decimal more than the step of 0.01 allows.
    for (const auto& [typed, word] : std::vector<std::pair<const char*, const char*>>{
             {"1e-1", "请输入正确的交易量"}, {"0.125", "交易量仅支持小数点后2位"}}) {
        SCOPED_TRACE(typed);
        CTradeCloseDlg dialog;
        dialog.setPosition(position(0, 5000, 1.09000, 1.10000));
        dialog.show();
        auto* editor = dialog.volumeCell()->editor();
        editor->setFocus(Qt::MouseFocusReason);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(typed));
        QTest::keyClick(editor, Qt::Key_Tab);
        // The text must survive the loss of focus unchanged, otherwise the trader would be told
        // about a value that is no longer in the cell.
        EXPECT_EQ(dialog.volumeCell()->text(), QString::fromLatin1(typed));
        ASSERT_TRUE(dialog.okButton()->isEnabled()) << "the press is where the trader is told";
        bool ended = false;
        QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
        EXPECT_EQ(boxesWhile([&dialog] { dialog.handleMsg(5, 102, 0, QString(), nullptr); }),
                  QStringList{QString::fromUtf8(word)});
        EXPECT_FALSE(ended);
    }
}

TEST_F(CloseTest, OkAndCloseEndTheDialog)
{
    for (const auto& [button, result] : std::vector<std::pair<int, int>>{{102, 1}, {101, 0}}) {
        CTradeCloseDlg dialog;
        dialog.setPosition(position(0, 5000, 1.09000, 1.10000));
        // exec() blocks, so the press is queued first and runs once the dialog's event loop has
        // started. The id is copied into a capture of its own because C++17 does not let a lambda
        // capture a structured binding directly.
        QTimer::singleShot(0, &dialog, [&dialog, id = button] {
            dialog.handleMsg(5, static_cast<std::uint32_t>(id), 0, QString(), nullptr);
        });
        EXPECT_EQ(dialog.exec(), result);
    }
}

// The rules of the modify-position dialog, written out once more in Python.
const char kModifyPositionRules[] = R"PY(
import math, sys
for line in sys.stdin:
    action, digits, bid, ask, level, sl0, tp0, sl, tp = line.split()
    digits, level = int(digits), int(level)
    bid, ask, sl0, tp0, sl, tp = map(float, (bid, ask, sl0, tp0, sl, tp))
    f = math.trunc(10.0 ** digits)
    m = bid if action == "buy" else ask
    a = 1 if action == "buy" else -1
    ok = (tp == 0 or a * (tp - m) * f > level - 0.1) and (sl == 0 or a * (m - sl) * f > level - 0.1)
    print(1 if ok and (sl != sl0 or tp != tp0) else 0)
)PY";

using ModifyPositionTest = Mt5World;

// Runs the dialog and the Python rules over the same cases and compares the answers. A stop must
// lie at least the stop level from the closing side, Bid for a buy and Ask for a sell, and a stop
// of 0 means none.
TEST_F(ModifyPositionTest, StopsKeepTheStopLevelFromTheMarket)
{
    struct Case
    {
        const char* action;
        const char* symbol;  // XAUUSD is not in the contract data: 10 points
        int level;
        double sl0;
        double tp0;
        double sl;
        double tp;
    };
    // The cases come in pairs around the limit. For a sell with 15 points and an Ask of 1.10020, a
    // take profit of 1.10005 is exactly 15 away and passes, while 1.10006 is 14 away and does not.
    const Case cases[] = {
        {"buy", "EURUSD", 10, 0, 0, 0, 1.10010},       {"buy", "EURUSD", 10, 0, 0, 0, 1.10009},
        {"buy", "EURUSD", 10, 0, 0, 1.09990, 0},       {"buy", "EURUSD", 10, 0, 0, 1.09991, 0},
        {"buy", "EURUSD", 10, 1.09900, 0, 0, 0},       {"buy", "EURUSD", 10, 1.09900, 1.10100, 1.09900, 1.10100},
        {"buy", "EURUSD", 10, 0, 0, 1.09990, 1.10009}, {"sell", "EURUSD", 10, 0, 0, 0, 1.10010},
        {"sell", "EURUSD", 10, 0, 0, 0, 1.09990},      {"sell", "EURUSD", 10, 0, 0, 1.10030, 0},
        {"sell", "EURUSD", 10, 0, 0, 1.10029, 0},      {"buy", "XAUUSD", 10, 0, 0, 0, 1.10010},
        {"buy", "XAUUSD", 10, 0, 0, 0, 1.10009},       {"sell", "GBPUSD", 15, 0, 0, 0, 1.10005},
        {"sell", "GBPUSD", 15, 0, 0, 0, 1.10006},
    };
    std::vector<std::string> input;
    std::vector<int> enabled;
    for (const Case& c : cases) {
        const bool buy = std::string(c.action) == "buy";
        CTradeModifyDlg dialog;
        auto record = position(buy ? 0 : 1, 10000, 1.09500, 1.10000, c.symbol);
        // The record gets its stops before the dialog sees it, since the button compares the
        // edited values with those the position came with.
        record->set_price_sl(c.sl0);
        record->set_price_tp(c.tp0);
        dialog.setPosition(record);
        publishSnapshot(c.symbol, 110000, 110020);
        EXPECT_EQ(dialog.stopLevel(), c.level) << c.symbol;
        dialog.stopLossCell()->setDoubleValue(c.sl);
        dialog.takeProfitCell()->setDoubleValue(c.tp);
        // Bid 1.10000; the Ask is 1.10020 where quotes arrive and the current price elsewhere.
        const double ask = std::string(c.symbol) == "XAUUSD" ? 1.10000 : 1.10020;
        std::ostringstream line;
        line.precision(10);
        line << c.action << " 5 1.10000 " << ask << ' ' << c.level << ' ' << c.sl0 << ' ' << c.tp0 << ' ' << c.sl
             << ' ' << c.tp;
        input.push_back(line.str());
        enabled.push_back(dialog.okButton()->isEnabled() ? 1 : 0);
    }
    // All lines go through one Python run, and answers are matched to cases by index. The size is
    // asserted first, because a missing line would shift or overrun the comparison.
    const auto oracle = runPython(kModifyPositionRules, input);
    ASSERT_EQ(oracle.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        EXPECT_EQ(std::to_string(enabled[i]), oracle[i]) << input[i];
    }
    // The lines the rules name, by hand.
    EXPECT_EQ(oracle[0], "1");
    // A distance of 9 points is not above 10 - 0.1. The tenth of a point taken off the level lets
    // an exact 10 pass even when floating point makes it 9.9999.
    EXPECT_EQ(oracle[1], "0");
    EXPECT_EQ(oracle[2], "1");
    // Taking away an existing stop loss is a change and a stop of 0 has no distance to keep, so
    // the button is on.
    EXPECT_EQ(oracle[4], "1");
    // Both stops are 100 points away and therefore allowed, but they equal the position's own, so
    // there is nothing to send.
    EXPECT_EQ(oracle[5], "0");
}

TEST_F(ModifyPositionTest, EditedStopsGoBackInTheRecord)
{
    CTradeModifyDlg dialog;
    auto record = position(0, 10000, 1.09500, 1.10000);
    record->set_price_sl(1.09000);
    dialog.setPosition(record);
    EXPECT_EQ(dialog.size(), QSize(380, 480));
    EXPECT_EQ(dialog.hintLabel()->text(), QStringLiteral("止损价位和止盈价位的设定必须与在市场价位相差10点"));
    // The stop loss of 1.09000 is 1000 points from the market and fine in itself. The button is
    // off because nothing has been edited yet.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.stopLossCell()->setDoubleValue(1.09100);
    dialog.takeProfitCell()->setDoubleValue(1.10500);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // Both edited stops are in the returned record, and the volume of 10000 is carried over
    // untouched.
    const auto fields = protocDecode(*dialog.getModifiedPosition());
    EXPECT_EQ(fields.at("price_sl"), "1.091");
    EXPECT_EQ(fields.at("price_tp"), "1.105");
    EXPECT_EQ(fields.at("volume"), "10000");
}

// A stop typed that is no price stays as typed and the press says so by its name; nothing else
// of the position is read from it.
TEST_F(ModifyPositionTest, AStopTypedThatIsNoneIsRefusedByName)
{
    // The flag picks the cell to type into, so each message has to name its own field. "1.105009"
    // has six decimals where EURUSD takes five, and "1e0" is refused although many parsers read it
    // as 1.
    for (const auto& [takeProfit, typed, word] : std::vector<std::tuple<bool, const char*, const char*>>{
             {false, "1e0", "请输入正确的止损"}, {true, "1.105009", "止盈仅支持小数点后5位"}}) {
        SCOPED_TRACE(typed);
        CTradeModifyDlg dialog;
        dialog.setPosition(position(0, 10000, 1.09500, 1.10000));
        dialog.show();
        auto* cell = takeProfit ? dialog.takeProfitCell() : dialog.stopLossCell();
        cell->editor()->setFocus(Qt::MouseFocusReason);
        cell->editor()->selectAll();
        QTest::keyClicks(cell->editor(), QString::fromLatin1(typed));
        QTest::keyClick(cell->editor(), Qt::Key_Tab);
        EXPECT_EQ(cell->text(), QString::fromLatin1(typed));
        ASSERT_TRUE(dialog.okButton()->isEnabled()) << "the press is where the trader is told";
        bool ended = false;
        QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
        EXPECT_EQ(boxesWhile([&dialog] { dialog.handleMsg(5, 102, 0, QString(), nullptr); }),
                  QStringList{QString::fromUtf8(word)});
        EXPECT_FALSE(ended);
    }
}

TEST_F(ModifyPositionTest, AnEmptyStopStepsOntoTheMarketAndProfitFollowsQuotes)
{
    CTradeModifyDlg dialog;
    dialog.setPosition(position(0, 10000, 1.09500, 1.10000));
    publishSnapshot("EURUSD", 110040, 110060);
    // A buy is valued at the Bid: (1.10040 - 1.09500) x 100000 = 540. Valued at the Ask it would
    // be 560.
    EXPECT_NEAR(dialog.profit(), 540, 1e-6);
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("修改持仓/当前盈利(540.00)"));
    // A step from an empty cell starts at the market price. Counting from 0 would give a stop near
    // zero. Either arrow lands on the Bid of 1.10040 for this buy.
    dialog.stopLossCell()->rightStepButton()->click();
    EXPECT_DOUBLE_EQ(dialog.stopLossValue(), 1.10040);
    dialog.takeProfitCell()->leftStepButton()->click();
    EXPECT_DOUBLE_EQ(dialog.takeProfitValue(), 1.10040);
}

}  // namespace
}  // namespace norva::test::mt5dlg
