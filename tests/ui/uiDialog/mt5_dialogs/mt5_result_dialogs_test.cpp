// The requote question and the close-all results: their results, lines, heights and countdown.
#include <QScrollArea>
#include <QScrollBar>

#include "core/UiCore/Widgets/layout_widgets.h"
#include "mt5_dialogs_fixture.h"
#include "ui/uiDialog/mt5_dialogs/trade_cls_pos_ret_dlg.h"
#include "ui/uiDialog/mt5_dialogs/trade_update_price_dlg.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"

namespace norva::test::mt5dlg {
namespace {

using pylon::ui::CAttributeItem;
using pylon::ui::CTradeClsPosRetDlg;
using pylon::ui::CTradeUpdatePriceDlg;

using RequoteTest = Mt5World;

// Here exec() returns the id of the pressed button itself, so the caller can tell the three
// answers apart. The close dialog, in contrast, turns its ids into 1 and 0.
TEST_F(RequoteTest, EndsWithTheButtonsId)
{
    for (int button : {40099, 40098, 101}) {
        CTradeUpdatePriceDlg dialog;
        // Both messages are queued before exec() blocks. If the unknown id ended the dialog,
        // exec() would return without the expected button's id.
        QTimer::singleShot(0, &dialog, [&dialog, button] {
            dialog.handleMsg(5, 4711, 0, QString(), nullptr);  // not a button of the dialog: ignored
            dialog.handleMsg(5, static_cast<std::uint32_t>(button), 0, QString(), nullptr);
        });
        EXPECT_EQ(dialog.exec(), button);
    }
}

TEST_F(RequoteTest, ShowsThePriceChangeAndTheOrder)
{
    auto reply = std::make_shared<norva::mt5::DealResultRsp>();
    auto* deal = reply->mutable_result();
    deal->set_symbol("EURUSD");
    deal->set_type(norva::mt5::OP_BUY);
    // 1500 ten-thousandths of a lot appear as 0.15, and the order price 1.1 is padded to five
    // decimals so that both sides of the arrow read alike.
    deal->set_volume(1500);
    deal->set_price_order(1.1);
    deal->set_result_price(1.10012);
    CTradeUpdatePriceDlg dialog;
    dialog.setRequote(reply);
    EXPECT_EQ(dialog.size(), QSize(300, 230));
    EXPECT_EQ(dialog.priceLabel()->text(), QStringLiteral("1.10000 → 1.10012"));
    EXPECT_EQ(dialog.orderLabel()->text(), QStringLiteral("EURUSD;买入 0.15"));
    // A Qt font is sized in either pixels or points and reports -1 for the other unit, so a larger
    // value in one of the two is enough.
    EXPECT_EQ(dialog.priceLabel()->font().pixelSize() > dialog.orderLabel()->font().pixelSize() ||
                  dialog.priceLabel()->font().pointSize() > dialog.orderLabel()->font().pointSize(),
              true);
}

TEST(CloseResults, HeightFollowsThePositionCount)
{
    struct Case
    {
        int positions;
        int height;
    };
    // The height is 170 plus 20 for each position, up to 410: 2 positions give 210 and 12 give
    // 410. At 40 the sum would be 970, so the limit holds.
    for (const Case& c : {Case{1, 190}, Case{2, 210}, Case{12, 410}, Case{40, 410}}) {
        CTradeClsPosRetDlg dialog;
        dialog.initDialog(c.positions);
        EXPECT_EQ(dialog.size(), QSize(298, c.height)) << c.positions;
    }
}

TEST(CloseResults, OneRowPerTicketFailuresInTheRiseColour)
{
    CTradeClsPosRetDlg dialog;
    dialog.initDialog(3);
    // Each update() is one tick of the countdown, which starts at 8, so two calls leave 6. The
    // first answer for a new ticket puts it back to 8.
    dialog.update();
    dialog.update();
    EXPECT_EQ(dialog.countdown(), 6);
    dialog.AddTextItem(QStringLiteral("880011"), true);
    EXPECT_EQ(dialog.countdown(), 8);
    dialog.update();
    dialog.AddTextItem(QStringLiteral("880011"), false);
    // An empty ticket adds no row, and the repeated one above is not listed twice, so the count
    // stays at one.
    dialog.AddTextItem(QString(), false);
    EXPECT_EQ(dialog.rowCount(), 1);
    EXPECT_EQ(dialog.countdown(), 7) << "a repeated ticket keeps the countdown";
    dialog.AddTextItem(QStringLiteral("880012"), false);
    QMap<QString, CAttributeItem*> rows;
    for (CAttributeItem* row : dialog.findChildren<CAttributeItem*>()) {
        rows.insert(row->title(), row);
    }
    // The header is an attribute item too, which makes three with the two tickets. Ticket 880011
    // still reads as a success below: the later failure for it did not overwrite the first result.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.value(QStringLiteral("订单号"))->value(), QStringLiteral("结果"));
    EXPECT_EQ(rows.value(QStringLiteral("880011"))->value(), QStringLiteral("成功"));
    EXPECT_EQ(rows.value(QStringLiteral("880011"))->valueColor(), QStringLiteral("clr_default"));
    EXPECT_EQ(rows.value(QStringLiteral("880012"))->value(), QStringLiteral("失败"));
    EXPECT_EQ(rows.value(QStringLiteral("880012"))->valueColor(), QStringLiteral("clr_rise"));
}

TEST(CloseResults, ManyRowsScrollAndTheBarFadesIn)
{
    CTradeClsPosRetDlg dialog;
    dialog.initDialog(30);
    for (int i = 0; i < 30; ++i) {
        dialog.AddTextItem(QString::number(900000 + i), true);
    }
    dialog.show();
    // Thirty rows need more than the capped height. The scroll range is known once the dialog is
    // shown and laid out, so events run before the bar is read.
    QApplication::processEvents();
    QScrollBar* bar = dialog.scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(dialog.scrollBarOpacity(), 0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(dialog.scrollBarOpacity(), 1);
}

TEST(CloseResults, NoReplyClosesAfterEightTicks)
{
    CTradeClsPosRetDlg dialog;
    dialog.initDialog(2);
    EXPECT_EQ(dialog.countdownLabel()->text(), QStringLiteral("8秒后自动关闭"));
    QStringList seen;
    // The ticks are made by hand inside exec(), so the test does not wait eight seconds. The
    // eighth brings the countdown to 0 and ends the dialog with 0, while the seventh still shows
    // one second left.
    QTimer::singleShot(0, &dialog, [&] {
        for (int i = 0; i < 8; ++i) {
            dialog.update();
            seen << dialog.countdownLabel()->text();
        }
    });
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_EQ(seen.first(), QStringLiteral("7秒后自动关闭"));
    EXPECT_EQ(seen.at(6), QStringLiteral("1秒后自动关闭"));
    EXPECT_EQ(dialog.countdown(), 0);
}

}  // namespace
}  // namespace norva::test::mt5dlg
