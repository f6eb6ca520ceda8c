// The order-result card: heights by rows shown and detail, direction colours under both rise
// settings, rows left hidden between results, and the close button's 5000001.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "core/UiCore/Widgets/push_button.h"
#include "support/recording_host.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/trade_back_data_widget.h"

namespace norva::pylon::ui {
namespace {

// Row ids for the futures and stock card, in display order. Ids 1 and 3 are shared with the MT5
// list below; 0 and 2 belong to this list alone.
const QList<int> kFuturesIds{0, 1, 2, 3};
// The order is the order of the rows, not of the numbers. BuiltAsACardOfTitledRows pairs this list
// by index with its titles, so moving an id here means moving its title there.
const QList<int> kMt5Ids{4, 5, 1, 6, 3, 7, 8, 9, 10, 11, 12};

// Puts upColor into force by writing a small ini file and having the settings item load it. The
// settings belong to a process-wide singleton, so the value outlives the test that set it. The
// ASSERT leaves just this helper; a caller runs on after a failed open.
void writeUpColor(QTemporaryDir& folder, int upColor)
{
    // The counter outlives the call, so successive calls write setting1.ini, setting2.ini and so
    // on, and a path is not used twice.
    static int round = 0;
    const QString path = folder.path() + QStringLiteral("/setting%1.ini").arg(++round);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("[Common]\nupColor=%1\n").arg(upColor).toUtf8());
    // Closing flushes the buffered text to disk; initSettings reads the file by its path and could
    // otherwise find it empty.
    file.close();
    cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(path.toStdString());
}

// A card on a shown host that records the messages sent to it. The host has to stay declared
// before the card pointer, because members are built in declaration order and the card is
// constructed with the host's address.
struct Card
{
    explicit Card(const QList<int>& ids) : card(new CTradeBackDataWidget(&host))
    {
        card->setItemIds(ids);
        host.resize(400, 600);
        host.show();
        QApplication::processEvents();
    }

    // Counts row widgets found under the card, not ids, so a surplus row left by a repeated id is
    // counted too. isVisibleTo asks whether a row would show if the card did, which keeps the
    // count right for a hidden card.
    int shownRows() const
    {
        int shown = 0;
        for (CAttributeItem* row : card->findChildren<CAttributeItem*>()) {
            shown += row->isVisibleTo(card) ? 1 : 0;
        }
        return shown;
    }

    test::CRecordingHost host;
    CTradeBackDataWidget* card;
};

TEST(TradeBackDataWidget, BuiltAsACardOfTitledRows)
{
    Card mt5(kMt5Ids);
    EXPECT_EQ(mt5.card->size(), QSize(260, 254));
    EXPECT_TRUE(mt5.card->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(mt5.card->closeButton()->size(), QSize(28, 28));
    // The button keeps 8 pixels from the right edge: 260 - 28 - 8 = 224.
    EXPECT_EQ(mt5.card->closeButton()->pos(), QPoint(260 - 28 - 8, 12));
    EXPECT_EQ(mt5.card->iconWidget()->size(), QSize(20, 20));
    EXPECT_FALSE(mt5.card->detailLabel()->isVisibleTo(mt5.card));
    const QStringList titles{"订单号", "品种", "方向",     "类型", "交易量", "止损",
                             "止盈",   "价位", "停损限价", "期限", "到期日"};
    for (int i = 0; i < kMt5Ids.size(); ++i) {
        // ASSERT rather than EXPECT, because the next lines dereference the row.
        ASSERT_NE(mt5.card->item(kMt5Ids[i]), nullptr);
        EXPECT_EQ(mt5.card->item(kMt5Ids[i])->title(), titles[i]);
        EXPECT_EQ(mt5.card->item(kMt5Ids[i])->value(), QStringLiteral("--"));
    }
    // Id 0 is not in the MT5 list, so it has no row, yet itemTitle still knows its title: titles
    // do not depend on which rows were built. An id without a title, such as 13, gives an empty
    // string.
    EXPECT_EQ(mt5.card->item(0), nullptr);
    EXPECT_EQ(mt5.card->itemTitle(0), QStringLiteral("代码"));
    EXPECT_EQ(mt5.card->itemTitle(2), QStringLiteral("价格"));
    EXPECT_EQ(mt5.card->itemTitle(13), QString());
    mt5.card->retranslateUi();
    EXPECT_EQ(mt5.card->item(4)->title(), QStringLiteral("订单号"));

    Card empty(QList<int>{});
    EXPECT_TRUE(empty.card->findChildren<CAttributeItem*>().isEmpty());
}

// The expected heights follow 155 + 25 for each shown row + 25 for a shown detail, with 180 as the
// least. Three rows give 230, three with a detail 255, eleven with a detail 155 + 275 + 25 = 455.
// With no rows the result stays 180 with or without a detail.
TEST(TradeBackDataWidget, HeightFollowsTheRowsShownAndTheDetail)
{
    QMap<int, QString> mt5All;
    for (int id : kMt5Ids) {
        mt5All.insert(id, QStringLiteral("v%1").arg(id));
    }
    struct Case
    {
        const char* name;
        QList<int> ids;
        QMap<int, QString> values;
        QString detail;
        int height;
        int rows;
    };
    const QMap<int, QString> futuresNoPrice{{0, "HSI2501"}, {1, "买入"}, {3, "1"}};
    const Case cases[] = {
        {"futures, no price, no detail", kFuturesIds, futuresNoPrice, QString(), 230, 3},
        {"futures, no price, detail", kFuturesIds, futuresNoPrice, QStringLiteral("资金不足"), 255, 3},
        {"stock, all four",
         kFuturesIds,
         {{0, "00700"}, {1, "卖出"}, {2, "320.200"}, {3, "100"}},
         QString(),
         255,
         4},
        {"mt5, eleven ids and detail", kMt5Ids, mt5All, QStringLiteral("价格已变"), 455, 11},
        {"empty values", kFuturesIds, {}, QString(), 180, 0},
        {"empty values with detail", kFuturesIds, {}, QStringLiteral("超时"), 180, 0},
        {"ids without a row ignored", kFuturesIds, {{0, "00700"}, {7, "1.1"}, {99, "x"}}, QString(), 180, 1},
    };
    for (const Case& c : cases) {
        // A new card for each case, so no row or height carries over from the one before; carrying
        // over has its own test below.
        Card card(c.ids);
        card.card->setValues(c.values, QStringLiteral("委托已经提交成功"), c.detail);
        QApplication::processEvents();
        EXPECT_EQ(card.card->height(), c.height) << c.name;
        EXPECT_EQ(card.shownRows(), c.rows) << c.name;
        EXPECT_EQ(card.card->headingLabel()->text(), QStringLiteral("委托已经提交成功")) << c.name;
        EXPECT_EQ(card.card->detailLabel()->isVisibleTo(card.card), !c.detail.isEmpty()) << c.name;
        if (!c.detail.isEmpty()) {
            EXPECT_EQ(card.card->detailLabel()->text(), c.detail) << c.name;
        }
        for (auto it = c.values.cbegin(); it != c.values.cend(); ++it) {
            // Values may name ids the card has no row for, such as 7 and 99 on a futures card;
            // item() is null for those and there is nothing to compare.
            if (card.card->item(it.key()) != nullptr) {
                EXPECT_EQ(card.card->item(it.key())->value(), it.value()) << c.name;
            }
        }
    }
}

TEST(TradeBackDataWidget, ANewResultHidesWhatItDoesNotCover)
{
    Card card(kFuturesIds);
    card.card->setValues({{0, "HSI2501"}, {1, "买入"}, {2, "20000"}, {3, "2"}},
                         QStringLiteral("委托已经提交成功"), QStringLiteral("x"));
    EXPECT_EQ(card.shownRows(), 4);
    // The second result covers ids 0 and 1 and has no detail, so rows 2 and 3 and the detail label
    // must go. The height shrinks with them to 155 + 2 * 25 = 205.
    card.card->setValues({{0, "HSI2501"}, {1, "卖出"}}, QStringLiteral("撤单响应成功"), QString());
    EXPECT_EQ(card.shownRows(), 2);
    EXPECT_FALSE(card.card->item(2)->isVisibleTo(card.card));
    EXPECT_FALSE(card.card->detailLabel()->isVisibleTo(card.card));
    EXPECT_EQ(card.card->height(), 205);
}

TEST(TradeBackDataWidget, RepeatedIdLeavesNoStaleRowShown)
{
    // Id 0 is listed twice but has one value. A second widget for it left visible would make
    // shownRows 3 and the height 230.
    Card card(QList<int>{0, 1, 0});
    card.card->setValues({{0, "00700"}, {1, "买入"}}, QStringLiteral("委托已经提交成功"), QString());
    EXPECT_EQ(card.shownRows(), 2);
    EXPECT_EQ(card.card->height(), 205);
}

// The colour comes from the buy or sell word in the direction text, whatever order type follows
// it. With upColor 0 a buy is clr_rise and a sell clr_fall; with 1 they swap, and 2 colours a buy
// as 1 does. A text with neither word stays clr_default.
TEST(TradeBackDataWidget, DirectionColourUnderBothRiseSettings)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        int upColor;
        const char* direction;
        const char* colour;
    };
    const Case cases[] = {
        {0, "买入止损限价", "clr_rise"}, {1, "买入止损限价", "clr_fall"}, {0, "买入", "clr_rise"},
        {0, "买入限价", "clr_rise"},     {0, "买入止损", "clr_rise"},     {0, "卖出", "clr_fall"},
        {0, "卖出止损限价", "clr_fall"}, {1, "卖出限价", "clr_rise"},     {1, "卖出止损", "clr_rise"},
        {0, "撤单", "clr_default"},      {1, "撤单", "clr_default"},      {2, "买入", "clr_fall"},
    };
    for (const Case& c : cases) {
        // The setting is loaded before the card is built and filled, so the colour chosen in
        // setValues sees it.
        writeUpColor(folder, c.upColor);
        Card card(kFuturesIds);
        card.card->setValues({{1, QString::fromUtf8(c.direction)}}, QStringLiteral("您的委托订单已成交"),
                             QString());
        EXPECT_EQ(card.card->item(1)->valueColor(), QLatin1String(c.colour))
            << c.upColor << " " << c.direction;
    }
    // Puts 0 back, since the settings singleton is shared with tests that run later in the same
    // process.
    writeUpColor(folder, 0);
}

TEST(TradeBackDataWidget, CloseButtonDeliversTheCloseMessage)
{
    Card card(kFuturesIds);
    card.card->setIcon(QStringLiteral("img_global_msg_dialog_success"));
    // An empty icon name straight after a real one must be accepted and leave the close button
    // working.
    card.card->setIcon(QString());
    card.card->closeButton()->click();
    QApplication::processEvents();
    const auto closes = card.host.of(CTradeBackDataWidget::kCloseMsg);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].w, 0u);
    EXPECT_EQ(closes[0].l, 0u);
    EXPECT_TRUE(closes[0].text.isEmpty());
    // Another button's click is not a close.
    card.host.clear();
    card.card->handleMsg(5, 102, 0, QString(), nullptr);
    EXPECT_TRUE(card.host.of(CTradeBackDataWidget::kCloseMsg).empty());
}

TEST(TradeBackDataWidget, EscapeClosesTheShownCardAsItsCloseButtonDoes)
{
    Card card(kFuturesIds);
    // Hidden first so that the show() below is what brings the focus to the card.
    card.card->hide();
    card.card->setValues({{0, "00700"}, {1, "买入"}}, QStringLiteral("委托已经提交成功"), QString());
    // As the mask shows it after an order: the card takes the keys from whatever had them.
    card.host.activateWindow();
    card.card->show();
    // Focus arrives through the event loop after activation, so it is awaited for up to two
    // seconds. The key presses below go to whichever widget has the focus and need it to be
    // settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.card->hasFocus(); }, 2000));
    // An ordinary key first, to show that it is Escape that closes and not just any key press.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_TRUE(card.host.of(CTradeBackDataWidget::kCloseMsg).empty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    const auto closes = card.host.of(CTradeBackDataWidget::kCloseMsg);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].w, 0u);
}

}  // namespace
}  // namespace norva::pylon::ui
