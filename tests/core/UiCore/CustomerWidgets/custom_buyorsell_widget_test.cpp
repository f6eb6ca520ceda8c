// The order side pad over the real data center with a recording quote proxy and a trade-status
// tracker the test drives; quote records are written as text and encoded by protoc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <thread>
#include <vector>

#include "base_msg_def.pb.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "common/msg/message_type_registry.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/CustomerWidgets/parameter_cell.h"
#include "core/UiCore/Widgets/labels.h"
#include "core/UiCore/Widgets/line_edit.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/msg_codes.h"
#include "core/UiCore/Widgets/push_button.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/user_data/user_data.h"
#include "support/protoc_record.h"
#include "support/recording_host.h"
#include "support/recording_quote_proxy.h"
#include "support/wheel_notch.h"

namespace norva::pylon::uicore {
namespace {

namespace pbq = norva::quote;
using norva::common::InstrumentInfo;
using test::CRecordingHost;
using Pad = CCustomSellOrBuyWidget;

// The record of a text as protoc encodes it, the way the server writes it.
template <class Record>
std::shared_ptr<Record> encoded(const std::string& text)
{
    return test::protocRecord<Record>(text);
}

std::shared_ptr<InstrumentInfo> instrument(int exchange, const char* code, int category, int precision)
{
    auto info = std::make_shared<InstrumentInfo>();
    info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    info->mutable_base()->set_instr_code(code);
    info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    info->set_precision(static_cast<std::uint32_t>(precision));
    return info;
}

using SubscribeCall = test::QuoteSubscribeCall;
using test::CRecordingProxy;

class CDrivenTradeStatus : public oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string& code, int exchange) override { queried.emplace_back(code, exchange); }
    void report(int status) { emit sigUpdateTradeStatus(static_cast<norva::common::ProductTradeStatus>(status)); }

    std::vector<std::pair<std::string, int>> queried;
};

class SellOrBuyTest : public ::testing::Test
{
protected:
    SellOrBuyTest()
    {
        utils::InitMessageTypeRegistry();
        m_center = std::make_shared<datacenter::CDataCenter>();
        m_hk = instrument(15, "00700", 1, 3);
        m_hk->mutable_stock()->set_lotsize(100);
        m_us = instrument(36, "AAPL", 1, 3);
        m_us->mutable_stock()->set_lotsize(1);
        m_fx = instrument(39, "EURUSD", 3, 5);
        m_future = instrument(16, "HSImain", 2, 0);
        m_future->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(1));
        m_center->getContractData()->addInstruments({m_hk, m_us, m_fx, m_future});
        m_user = m_center->createUserData("u");
        m_center->setUserData("u", m_user);
        tradehelper::setDataCenterProvider([this] { return std::static_pointer_cast<datacenter::IDataCenter>(m_center); });
        m_proxy = std::make_shared<CRecordingProxy>(m_center, 7);
        setSellOrBuyServices({[this] { return std::static_pointer_cast<datacenter::IDataCenter>(m_center); },
                              [this] { return std::static_pointer_cast<proxy::CProxyQuoteClient>(m_proxy); },
                              [this] {
                                  auto tracker = std::make_shared<CDrivenTradeStatus>();
                                  m_tracker = tracker;
                                  return tracker;
                              }});
        host.resize(600, 400);
        pad = new Pad(&host);
        pad->move(100, 100);
        host.show();
    }

    ~SellOrBuyTest() override
    {
        delete pad;
        setSellOrBuyServices({});
        tradehelper::setDataCenterProvider({});
    }

    template <class Record>
    void store(const std::string& key, const std::string& text)
    {
        m_user->setData(datacenter::recordTypeId<Record>(), key, encoded<Record>(text));
        QApplication::processEvents();
    }

    static QString shown(const CLabel* label) { return label->text(); }

    CRecordingHost host;
    Pad* pad = nullptr;
    std::shared_ptr<datacenter::CDataCenter> m_center;
    std::shared_ptr<datacenter::CUserData> m_user;
    std::shared_ptr<InstrumentInfo> m_hk;
    std::shared_ptr<InstrumentInfo> m_us;
    std::shared_ptr<InstrumentInfo> m_fx;
    std::shared_ptr<InstrumentInfo> m_future;
    std::shared_ptr<CRecordingProxy> m_proxy;
    std::shared_ptr<CDrivenTradeStatus> m_tracker;
};

// The tallest run of ink in the columns of [from, to) of an image on a plain background.
int inkHeight(const QImage& image, int from, int to)
{
    const QRgb background = image.pixel(0, 0);
    int tallest = 0;
    for (int x = from; x < to; ++x) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        tallest = std::max(tallest, top < 0 ? 0 : bottom - top + 1);
    }
    return tallest;
}

TEST_F(SellOrBuyTest, TextsColoursAndTheNewPad)
{
    EXPECT_EQ(styledPriceText(QStringLiteral("1.16014")), QStringLiteral("1.16<font style='font-size:20px;'>014</font>"));
    EXPECT_EQ(styledPriceText(QStringLiteral("7.25")), QStringLiteral("7<font style='font-size:20px;'>.25</font>"));
    EXPECT_EQ(styledPriceText(QStringLiteral("ab")), QStringLiteral("<font style='font-size:20px;'>ab</font>"));
    EXPECT_EQ(styledPriceText(QString()), QString());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        int mode;
        double value;
        double reference;
        const char* key;
    };
    for (const Case& c : {Case{0, 1.2, 1.1, "clr_rise"}, Case{1, 1.2, 1.1, "clr_fall"}, Case{0, 1.0, 1.1, "clr_fall"},
                          Case{1, 1.0, 1.1, "clr_rise"}, Case{0, 1.1, 1.1, "clr_noChange"},
                          Case{1, 1.1, 1.1, "clr_noChange"}, Case{0, nan, 1.1, "clr_noChange"},
                          Case{1, 1.1, nan, "clr_noChange"}}) {
        EXPECT_STREQ(riseFallColorKey(c.mode, c.value, c.reference), c.key) << c.mode << " " << c.value;
    }

    EXPECT_EQ(pad->size(), QSize(246, 66));
    EXPECT_EQ(pad->sellButton()->geometry(), QRect(0, 0, 123, 66));
    EXPECT_EQ(pad->buyButton()->geometry(), QRect(123, 0, 123, 66));
    // Across the seam of the halves, at least as wide as it was drawn.
    const QRect cell = pad->quantityCell()->geometry();
    EXPECT_EQ(cell.top(), 0);
    EXPECT_EQ(cell.height(), 26);
    EXPECT_GE(cell.width(), 116);
    EXPECT_LE(std::abs(cell.left() + cell.right() + 1 - 246), 1) << cell.left() << " " << cell.width();
    const CParameterCell::UnitRule rule = pad->quantityCell()->rule(QString());
    EXPECT_EQ(rule.type, 6);
    EXPECT_DOUBLE_EQ(rule.min.toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(rule.max.toDouble(), 99999);
    EXPECT_DOUBLE_EQ(pad->quantityCell()->currentUnitStep().step, 0.1);
    EXPECT_DOUBLE_EQ(pad->quantity(), 0.1);  // the 0 it was given, repaired to the rule's minimum
    EXPECT_EQ(m_proxy->registered, (std::vector<std::pair<std::string, bool>>{{"CCustomSellOrBuyWidget", false}}));
    ASSERT_TRUE(m_tracker);
    EXPECT_EQ(m_tracker->queried, (std::vector<std::pair<std::string, int>>{{"DIA", 35}}));

    // Both halves show "1.16" and a larger "014": the ink on the right stands taller.
    for (CLabel* label : {pad->sellPriceLabel(), pad->buyPriceLabel()}) {
        EXPECT_EQ(label->text(), styledPriceText(QStringLiteral("1.16014")));
        EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
        const QImage image = label->grab().toImage();
        const int w = image.width();
        EXPECT_GT(inkHeight(image, w * 6 / 10, w), inkHeight(image, 0, w * 3 / 10)) << w;
    }

    // A new colour mode swaps what the buy label shows, on both labels.
    pad->buyPriceLabel()->setColorKey("clr_rise");
    pad->sellPriceLabel()->setColorKey("clr_noChange");
    pad->setRiseFallMode(pad->riseFallMode());
    EXPECT_EQ(pad->buyPriceLabel()->colorKeys().value(0), QStringLiteral("clr_rise"));
    pad->setRiseFallMode(1);
    EXPECT_EQ(pad->buyPriceLabel()->colorKeys().value(0), QStringLiteral("clr_fall"));
    EXPECT_EQ(pad->sellPriceLabel()->colorKeys().value(0), QStringLiteral("clr_fall"));
    pad->setRiseFallMode(0);
    EXPECT_EQ(pad->sellPriceLabel()->colorKeys().value(0), QStringLiteral("clr_rise"));
}

// A lot of 10000 (a warrant's) and the largest quantity the cell takes read whole between its
// step buttons: the text no wider than what the editor's margins leave it.
TEST_F(SellOrBuyTest, FiveAndSevenDigitQuantitiesReadWhole)
{
    m_hk->mutable_stock()->set_lotsize(10000);
    pad->setInstrument(m_hk);
    CParameterCell* cell = pad->quantityCell();
    EXPECT_EQ(cell->text(), QStringLiteral("10000"));
    for (const int quantity : {10000, 1000000}) {
        cell->setIntValue(quantity);
        const CLineEdit* editor = cell->editor();
        const QMargins margins = editor->textMargins();
        const int room = editor->width() - margins.left() - margins.right() - 4;
        EXPECT_LE(editor->fontMetrics().horizontalAdvance(editor->text()), room) << editor->text().toStdString();
    }
}

TEST_F(SellOrBuyTest, QuantityStepsByLots)
{
    CParameterCell* cell = pad->quantityCell();
    // Without an instrument code 92 is taken and nothing changes.
    QTest::mouseClick(cell->rightStepButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(cell->currentUnitStep().step, 0.1);

    pad->setInstrument(m_hk);
    EXPECT_EQ(cell->intValue(), 100);
    EXPECT_DOUBLE_EQ(cell->currentUnitStep().step, 100);
    struct Case
    {
        int from;
        bool up;
        int to;
    };
    for (const Case& c : {Case{250, true, 300}, Case{250, false, 200}, Case{300, true, 400}, Case{0, true, 100}}) {
        cell->setIntValue(c.from);
        host.clear();
        QTest::qWait(160);  // a second click on a button within 150 ms is dropped
        QTest::mouseClick(c.up ? cell->rightStepButton() : cell->leftStepButton(), Qt::LeftButton);
        EXPECT_EQ(cell->intValue(), c.to) << c.from << (c.up ? " up" : " down");
        EXPECT_TRUE(host.of(msg::MsgLineStep).empty());
    }
    // A wheel passing over the cell leaves the quantity; over the cell the trader clicked it steps by
    // lots as well.
    cell->setIntValue(250);
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    cell->editor()->clearFocus();
    test::turnWheel(cell->editor(), QPoint(5, 5), 120);
    EXPECT_EQ(cell->intValue(), 250);
    cell->editor()->setFocus(Qt::MouseFocusReason);
    test::turnWheel(cell->editor(), QPoint(5, 5), 120);
    EXPECT_EQ(cell->intValue(), 300);

    // A future has no stock part: its unit step stays.
    pad->setInstrument(m_future);
    QTest::qWait(160);
    QTest::mouseClick(cell->rightStepButton(), Qt::LeftButton);
    EXPECT_EQ(cell->intValue(), 2);
    EXPECT_DOUBLE_EQ(cell->currentUnitStep().step, 1);
}

class SellOrBuyDragTest : public SellOrBuyTest
{
protected:
    // The pointer at a point of the host, as the half under the pressed button sees it.
    void send(QEvent::Type type, CPushButton* half, QPoint inHost)
    {
        const QPoint global = host.mapToGlobal(inHost);
        QMouseEvent event(type, half->mapFromGlobal(global), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(half, &event);
    }

    // A press at `from`, moves by each step, the release at the last point.
    void drag(CPushButton* half, QPoint from, const std::vector<QPoint>& steps)
    {
        QTest::qWait(160);
        send(QEvent::MouseButtonPress, half, from);
        QPoint at = from;
        for (const QPoint& step : steps) {
            at += step;
            send(QEvent::MouseMove, half, at);
        }
        send(QEvent::MouseButtonRelease, half, at);
    }

    size_t clicks(int id) const
    {
        size_t count = 0;
        for (const auto& m : host.of(msg::MsgCommand)) {
            count += m.w == static_cast<std::uint32_t>(id) ? 1 : 0;
        }
        return count;
    }

    // A press on the buy half; the words of a refusal it raises, answered, or none.
    QString pressBuyReadingTheRefusal()
    {
        QString word;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&word] {
            if (auto* box = qobject_cast<CMessageBox*>(QApplication::activeModalWidget()); box != nullptr && box->isVisible()) {
                word = box->textWidget()->text();
                box->buttons().first()->click();
            }
        });
        answer.start();
        host.clear();
        drag(pad->buyButton(), QPoint(300, 130), {});
        return word;
    }
};

TEST_F(SellOrBuyDragTest, ClicksMovesAndPins)
{
    CPushButton* sell = pad->sellButton();
    CPushButton* buy = pad->buyButton();
    QSignalSpy toggled(buy, &QAbstractButton::toggled);

    drag(sell, QPoint(120, 130), {});
    EXPECT_EQ(clicks(Pad::kSellId), 1u);
    EXPECT_FALSE(pad->isMovedByUser());

    // One move still clicks, and the pad follows it.
    host.clear();
    drag(sell, QPoint(120, 130), {QPoint(5, 3)});
    EXPECT_EQ(clicks(Pad::kSellId), 1u);
    EXPECT_EQ(pad->pos(), QPoint(105, 103));
    ASSERT_EQ(host.of(msg::MsgButtonDragMove).size(), 1u);
    EXPECT_EQ(host.of(msg::MsgButtonDragMove)[0].w, static_cast<std::uint32_t>(Pad::kSellId));
    EXPECT_TRUE(pad->isMovedByUser());

    // Several moves: a drag, no click, the half let go.
    host.clear();
    drag(buy, QPoint(300, 130), {QPoint(10, 0), QPoint(10, 5), QPoint(0, 5)});
    EXPECT_EQ(clicks(Pad::kBuyId), 0u);
    EXPECT_EQ(pad->pos(), QPoint(125, 113));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_FALSE(toggled[0][0].toBool());
    // The next plain press and release on it clicks again.
    drag(buy, QPoint(300, 130), {});
    EXPECT_EQ(clicks(Pad::kBuyId), 1u);

    struct Pin
    {
        QPoint by;
        QPoint at;
    };
    for (const Pin& pin : {Pin{QPoint(-400, 0), QPoint(0, 113)}, Pin{QPoint(0, -400), QPoint(0, 0)},
                           Pin{QPoint(900, 0), QPoint(600 - 246, 0)}, Pin{QPoint(0, 900), QPoint(600 - 246, 400 - 66)}}) {
        const QPoint start = pad->pos() + QPoint(30, 30);
        drag(sell, start, {pin.by / 2, pin.by / 2});
        EXPECT_EQ(pad->pos(), pin.at) << pin.by.x() << "," << pin.by.y();
    }
}

// A quantity the trader empties stays empty, and a half pressed then says so and orders nothing.
TEST_F(SellOrBuyDragTest, AnEmptiedQuantityOrdersNothingAndSaysWhy)
{
    pad->setInstrument(m_hk);
    CParameterCell* cell = pad->quantityCell();
    cell->editor()->setFocus();
    cell->editor()->selectAll();
    QTest::keyClick(cell->editor(), Qt::Key_Backspace);
    QTest::keyClick(cell->editor(), Qt::Key_Tab);
    EXPECT_EQ(cell->text(), QString());
    EXPECT_EQ(pressBuyReadingTheRefusal(), QStringLiteral("请输入数量"));
    EXPECT_EQ(clicks(Pad::kBuyId), 0u);
    // With a quantity the same press orders.
    cell->setIntValue(200);
    host.clear();
    drag(pad->buyButton(), QPoint(300, 130), {});
    EXPECT_EQ(clicks(Pad::kBuyId), 1u);
}

// What the trader types into the quantity stays as typed, on every market the pad serves: a
// decimal of whole shares or lots, 0, a number past the top, a letter or a minus is refused aloud
// at the press and orders nothing; never read as another quantity (0.5 as 5, 0 as 1).
TEST_F(SellOrBuyDragTest, ATypedQuantityIsOrderedAsTypedOrRefusedAloud)
{
    enum Market { Us, Hk, Futures, Forex };
    struct Case
    {
        const char* name;
        Market market;
        const char* typed;
        const char* shown;
        const char* refusal;  // "" orders
        double ordered;
    };
    const std::vector<Case> cases = {
        {"half a US share", Us, "0.5", "0.5", "数量仅支持整数", 0},
        {"no US share", Us, "0", "0", "请输入 1 到 1000000 之间的整数", 0},
        {"five US shares", Us, "5", "5", "", 5},
        {"a US quantity past the top", Us, "12345678", "12345678", "请输入 1 到 1000000 之间的整数", 0},
        {"an exponent", Us, "1e3", "1e3", "请输入正确的数量", 0},
        {"minus five", Us, "-5", "-5", "请输入 1 到 1000000 之间的整数", 0},
        {"a Hong Kong lot and a half", Hk, "150.5", "150.5", "数量仅支持整数", 0},
        {"two Hong Kong lots", Hk, "200", "200", "", 200},
        {"half a futures lot", Futures, "0.5", "0.5", "数量仅支持整数", 0},
        {"two futures lots", Futures, "2", "2", "", 2},
        {"a forex volume past its step", Forex, "0.05", "0.05", "数量仅支持小数点后1位", 0},
        {"a forex volume", Forex, "0.3", "0.3", "", 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pad->setInstrument(c.market == Us ? m_us : c.market == Hk ? m_hk : c.market == Futures ? m_future : m_fx);
        CParameterCell* cell = pad->quantityCell();
        cell->editor()->setFocus(Qt::MouseFocusReason);
        cell->editor()->selectAll();
        QTest::keyClicks(cell->editor(), QString::fromLatin1(c.typed));
        QTest::keyClick(cell->editor(), Qt::Key_Tab);
        EXPECT_EQ(cell->text().toStdString(), c.shown) << "the cell reads what was typed";
        EXPECT_EQ(pressBuyReadingTheRefusal().toStdString(), c.refusal);
        EXPECT_EQ(clicks(Pad::kBuyId), *c.refusal == '\0' ? 1u : 0u);
        if (*c.refusal == '\0') {
            EXPECT_DOUBLE_EQ(pad->quantity(), c.ordered);
        }
    }
}

TEST_F(SellOrBuyTest, SubscriptionsFollowInstrumentAndSession)
{
    const auto callsOf = [this](size_t from) {
        return std::vector<SubscribeCall>(m_proxy->calls.begin() + static_cast<std::ptrdiff_t>(from), m_proxy->calls.end());
    };
    pad->setInstrument(m_hk);
    ASSERT_EQ(m_proxy->calls.size(), 1u);
    const SubscribeCall& first = m_proxy->calls[0];
    EXPECT_EQ(first.id, 7);
    EXPECT_EQ(first.codes, (std::map<int, std::vector<std::string>>{{1, {"00700"}}, {2, {"00700"}}}));
    EXPECT_EQ(first.type, 4);
    EXPECT_TRUE(first.hasCallback);
    EXPECT_TRUE(first.subscribe);
    EXPECT_EQ(first.session, 0);
    // The store's keys: the pad answers what is stored under them.
    store<pbq::QuoteBasicInfo>("SEHK_00700", R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 } pre_close: 350200)");
    EXPECT_EQ(shown(pad->sellPriceLabel()), QStringLiteral("-- -- --"));
    store<pbq::QuoteSnapshot>("SEHK_00700_0",
                              R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 } last: 351400 rise_fall: 1200)");
    EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QStringLiteral("351.400")));

    // A change of session moves nothing for a Hong Kong stock.
    m_tracker->report(30);
    QApplication::processEvents();
    EXPECT_EQ(pad->usSession(), 1);
    EXPECT_EQ(m_proxy->calls.size(), 1u);

    // Another instrument: the old one is withdrawn first; a US stock holds intraday and its session.
    pad->setInstrument(m_us);
    auto calls = callsOf(1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].subscribe);
    EXPECT_EQ(calls[0].codes[1], std::vector<std::string>{"00700"});
    EXPECT_EQ(calls[0].session, 0);
    EXPECT_TRUE(calls[1].subscribe);
    EXPECT_EQ(calls[1].codes[2], std::vector<std::string>{"AAPL"});
    EXPECT_EQ(calls[1].session, 0);
    EXPECT_TRUE(calls[2].subscribe);
    EXPECT_EQ(calls[2].session, 1);

    // Post-market: only the session-bound subscription moves.
    m_tracker->report(31);
    QApplication::processEvents();
    calls = callsOf(4);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].subscribe);
    EXPECT_EQ(calls[0].session, 1);
    EXPECT_TRUE(calls[1].subscribe);
    EXPECT_EQ(calls[1].session, 2);
    m_tracker->report(31);  // the same session again
    QApplication::processEvents();
    EXPECT_EQ(m_proxy->calls.size(), 6u);

    // Destroying the pad withdraws the session's and the intraday subscription.
    delete pad;
    pad = nullptr;
    calls = callsOf(6);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].subscribe);
    EXPECT_EQ(calls[0].session, 2);
    EXPECT_FALSE(calls[1].subscribe);
    EXPECT_EQ(calls[1].session, 0);
    EXPECT_EQ(calls[1].codes[2], std::vector<std::string>{"AAPL"});
    // A late reply or session report reaches nothing of the pad.
    for (const auto& reply : m_proxy->replies) {
        reply(std::make_shared<norva::base::ErrorMsg>(), {}, true);
    }
    m_tracker->report(30);
    QApplication::processEvents();
    EXPECT_EQ(m_proxy->calls.size(), 8u);
}

TEST_F(SellOrBuyTest, StockPricesAndColours)
{
    store<pbq::QuoteBasicInfo>("SEHK_00700", R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 } pre_close: 350200)");
    EXPECT_TRUE(std::isnan(pad->shownPrice(false))) << "a new pad shows no price";
    pad->setInstrument(m_hk);
    // What the store held comes on the next turn of the event loop, not inside the call.
    EXPECT_EQ(shown(pad->sellPriceLabel()), QStringLiteral("-- -- --"));
    EXPECT_EQ(pad->sellPriceLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(std::isnan(pad->shownPrice(true)));
    QApplication::processEvents();
    // The basic information's previous close is no price: the halves wait for the snapshot.
    EXPECT_TRUE(std::isnan(pad->shownPrice(true)));
    EXPECT_EQ(shown(pad->sellPriceLabel()), QStringLiteral("-- -- --"));

    store<pbq::QuoteSnapshot>("SEHK_00700_0",
                              R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 } last: 351400 rise_fall: 1200)");
    for (CLabel* label : {pad->sellPriceLabel(), pad->buyPriceLabel()}) {
        EXPECT_EQ(shown(label), styledPriceText(QStringLiteral("351.400")));
        EXPECT_EQ(label->colorKeys().value(0), QStringLiteral("clr_rise"));
        EXPECT_EQ(label->y(), 35);
    }
    EXPECT_EQ(pad->sellPriceLabel()->x(), (123 - pad->sellPriceLabel()->width()) / 2);
    EXPECT_EQ(pad->buyPriceLabel()->x(), 123 + (123 - pad->buyPriceLabel()->width()) / 2);
    // Each half's price is the one it shows, for the order a press on it places.
    EXPECT_DOUBLE_EQ(pad->shownPrice(true), 351.4);
    EXPECT_DOUBLE_EQ(pad->shownPrice(false), 351.4);
    // Before the day's first trade (a last of 0): the previous close, neither rising nor falling
    // by the change a server works out from the 0.
    const std::string rising =
        R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 } last: 351400 rise_fall: 1200)";
    store<pbq::QuoteSnapshot>("SEHK_00700_0", R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 }
        last: 0 rise_fall: -350200 r_f_ratio: -10000 stock { preclose: 350200 })");
    for (CLabel* label : {pad->sellPriceLabel(), pad->buyPriceLabel()}) {
        EXPECT_EQ(shown(label), styledPriceText(QStringLiteral("350.200")));
        EXPECT_EQ(label->colorKeys().value(0), QStringLiteral("clr_noChange"));
    }
    store<pbq::QuoteSnapshot>("SEHK_00700_0", rising);
    EXPECT_EQ(pad->buyPriceLabel()->colorKeys().value(0), QStringLiteral("clr_rise"));
    // Real-time data for a user with delayed rights, and a record of another instrument, change nothing.
    store<pbq::QuoteSnapshot>("SEHK_00700_0", R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 }
        last: 340000 rise_fall: -10000 sub_quote_type: REAL_QUOTE_MSG)");
    pad->slotSubScribeData(encoded<pbq::QuoteSnapshot>(
        R"(common_info { exchange: HKFE instr_code: "HSImain" precision: 0 } last: 18000 rise_fall: -20)"));
    EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QStringLiteral("351.400")));
    EXPECT_EQ(pad->buyPriceLabel()->colorKeys().value(0), QStringLiteral("clr_rise"));
    // Later basic information leaves the halves on the snapshot's price.
    store<pbq::QuoteBasicInfo>("SEHK_00700", R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 } pre_close: 349000)");
    EXPECT_EQ(shown(pad->sellPriceLabel()), styledPriceText(QStringLiteral("351.400")));

    // A record of the instrument shown before, still on its way after the change, is dropped.
    m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "SEHK_00700_0",
                    encoded<pbq::QuoteSnapshot>(R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 } last: 999000)"));
    pad->setInstrument(m_future);
    QApplication::processEvents();
    EXPECT_EQ(shown(pad->sellPriceLabel()), QStringLiteral("-- -- --"));
    // The stock's prices stay behind the placeholder: none is offered for the new instrument.
    EXPECT_TRUE(std::isnan(pad->shownPrice(false)));
    EXPECT_TRUE(std::isnan(pad->shownPrice(true)));
}

TEST_F(SellOrBuyTest, ForexSidesAndTheOrderBook)
{
    // The book fills a pad only while no trade price and no previous close is known.
    const char* book = R"(common_info { exchange: HKFE instr_code: "HSImain" precision: 0 }
        order_book { bids_data { price: 18010 volume: 3 } asks_data { price: 18012 volume: 1 } })";
    pad->setInstrument(m_future);
    store<pbq::QuoteOrderBookData>("HKFE_HSImain", book);
    EXPECT_EQ(shown(pad->sellPriceLabel()), QStringLiteral("18010"));
    EXPECT_EQ(pad->sellPriceLabel()->textFormat(), Qt::PlainText);
    // A previous close known, the book no longer stands in; the close itself is no price.
    store<pbq::QuoteBasicInfo>("HKFE_HSImain", R"(common_info { exchange: HKFE instr_code: "HSImain" precision: 0 } pre_close: 17990)");
    const char* moved = R"(common_info { exchange: HKFE instr_code: "HSImain" precision: 0 }
        order_book { bids_data { price: 18020 volume: 3 } asks_data { price: 18022 volume: 1 } })";
    store<pbq::QuoteOrderBookData>("HKFE_HSImain", moved);
    EXPECT_EQ(shown(pad->sellPriceLabel()), QStringLiteral("18010"));

    pad->setInstrument(m_fx);
    EXPECT_DOUBLE_EQ(pad->quantity(), 0.1);
    store<pbq::QuoteBasicInfo>("FX_EURUSD", R"(common_info { exchange: FX instr_code: "EURUSD" precision: 5 } pre_close: 116014)");
    EXPECT_EQ(shown(pad->sellPriceLabel()), QStringLiteral("-- -- --"));
    const char* forex = R"(common_info { exchange: FX instr_code: "EURUSD" precision: 5 } last: %d
        forexs { bid: %d ask: %d } sub_quote_type: REAL_QUOTE_MSG)";
    char text[256];
    std::snprintf(text, sizeof text, forex, 116020, 116010, 116030);
    store<pbq::QuoteSnapshot>("FX_EURUSD_0", text);
    EXPECT_EQ(shown(pad->sellPriceLabel()), styledPriceText(QStringLiteral("1.16010")));
    EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QStringLiteral("1.16030")));
    EXPECT_DOUBLE_EQ(pad->shownPrice(true), 1.1601) << "the sell half's bid";
    EXPECT_DOUBLE_EQ(pad->shownPrice(false), 1.1603) << "the buy half's ask";
    // The ask rose, the bid stayed: each half follows its own side.
    std::snprintf(text, sizeof text, forex, 116025, 116010, 116040);
    store<pbq::QuoteSnapshot>("FX_EURUSD_0", text);
    EXPECT_EQ(pad->buyPriceLabel()->colorKeys().value(0), QStringLiteral("clr_rise"));
    EXPECT_EQ(pad->sellPriceLabel()->colorKeys().value(0), QStringLiteral("clr_noChange"));
    std::snprintf(text, sizeof text, forex, 116000, 115990, 116040);
    store<pbq::QuoteSnapshot>("FX_EURUSD_0", text);
    EXPECT_EQ(pad->sellPriceLabel()->colorKeys().value(0), QStringLiteral("clr_fall"));
    EXPECT_EQ(pad->buyPriceLabel()->colorKeys().value(0), QStringLiteral("clr_noChange"));
}

// An instrument shown again comes back with its basic information (kept) before the new
// subscription's first snapshot (the kept one was taken out when it was left): until that
// snapshot the halves show no price and a press has none to order at, in every market and US
// session; then they read its last, or its own previous close when nothing has traded today.
TEST_F(SellOrBuyTest, AnInstrumentShownAgainWaitsForItsFirstSnapshot)
{
    struct Case
    {
        const char* name;
        int which;     // 0 Hong Kong stock, 1 US stock, 2 future, 3 forex
        int usStatus;  // reported before, 0 for none
        int session;
        const char* close;  // the basic information's and the snapshot's previous close
        const char* again;  // the new subscription's snapshot, after the common info
        const char* sell;   // the halves' prices then
        const char* buy;
    };
    const Case cases[] = {
        {"a Hong Kong stock", 0, 0, 0, "78350", "last: 81000 rise_fall: 2650 stock { preclose: 78350 }", "81.000", "81.000"},
        {"a Hong Kong stock not traded today", 0, 0, 0, "78350", "last: 0 stock { preclose: 78350 }", "78.350", "78.350"},
        {"a US stock in the regular session", 1, 3, 0, "251440", "last: 265000 rise_fall: 13560", "265.000", "265.000"},
        {"a US stock in the pre-market", 1, 30, 1, "251440", "last: 265000 rise_fall: 13560 session_type: PRE_MARKET",
         "265.000", "265.000"},
        {"a US stock at rest", 1, 1, 2, "251440", "last: 265000 rise_fall: 13560 session_type: POST_MARKET", "265.000",
         "265.000"},
        {"a future", 2, 0, 0, "17990", "last: 18500 rise_fall: 510", "18500", "18500"},
        {"a future not traded today", 2, 0, 0, "17990", "last: 0 future { settlement_price: 17990 }", "17990", "17990"},
        {"a forex pair", 3, 0, 0, "108250", "last: 110002 forexs { bid: 110000 ask: 110004 } sub_quote_type: REAL_QUOTE_MSG",
         "1.10000", "1.10004"},
    };
    const std::shared_ptr<InstrumentInfo> instruments[] = {m_hk, m_us, m_future, m_fx};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.usStatus != 0) {
            m_tracker->report(c.usStatus);
            QApplication::processEvents();
            ASSERT_EQ(pad->usSession(), c.session);
        }
        const auto& shownAgain = instruments[c.which];
        const std::string exchange = c.which == 0 ? "SEHK" : c.which == 1 ? "NASDAQ" : c.which == 2 ? "HKFE" : "FX";
        const std::string base = exchange + "_" + shownAgain->base().instr_code();
        const std::string info = "common_info { exchange: " + exchange + " instr_code: \"" +
                                 shownAgain->base().instr_code() + "\" precision: " +
                                 std::to_string(shownAgain->precision()) + " } ";
        const std::string snapshotKey = base + "_" + std::to_string(c.session);
        store<pbq::QuoteBasicInfo>(base, info + "pre_close: " + c.close);
        pad->setInstrument(shownAgain);
        store<pbq::QuoteSnapshot>(snapshotKey, info + c.again);
        ASSERT_FALSE(std::isnan(pad->shownPrice(false)));
        pad->setInstrument(c.which == 0 ? m_future : m_hk);
        QApplication::processEvents();
        for (const std::string& key : {base + "_0", snapshotKey}) {
            m_user->removeData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), key, nullptr);
        }
        pad->setInstrument(shownAgain);
        QApplication::processEvents();
        EXPECT_TRUE(std::isnan(pad->shownPrice(false))) << pad->shownPrice(false);
        EXPECT_TRUE(std::isnan(pad->shownPrice(true)));
        EXPECT_EQ(shown(pad->sellPriceLabel()), QStringLiteral("-- -- --"));
        EXPECT_EQ(shown(pad->buyPriceLabel()), QStringLiteral("-- -- --"));
        store<pbq::QuoteSnapshot>(snapshotKey, info + c.again);
        EXPECT_DOUBLE_EQ(pad->shownPrice(true), QString::fromLatin1(c.sell).toDouble());
        EXPECT_DOUBLE_EQ(pad->shownPrice(false), QString::fromLatin1(c.buy).toDouble());
        EXPECT_NE(shown(pad->sellPriceLabel()), QStringLiteral("-- -- --"));
        EXPECT_NE(shown(pad->buyPriceLabel()), QStringLiteral("-- -- --"));
    }
}

// A US stock's halves read its price with the decimals every screen reads it with, those of its
// tick: two, four below a dollar, never a price rounded to one it is not.
TEST_F(SellOrBuyTest, AUsPriceReadsTheDecimalsOfItsTick)
{
    m_tracker->report(3);  // the regular session
    QApplication::processEvents();
    pad->setInstrument(m_us);
    for (const auto& [last, text] : {std::pair{232910, "232.91"}, std::pair{457, "0.4570"}, std::pair{1000, "1.00"}}) {
        char record[200];
        std::snprintf(record, sizeof record,
                      R"(common_info { exchange: NASDAQ instr_code: "AAPL" precision: 3 } last: %d rise_fall: 10)", last);
        store<pbq::QuoteSnapshot>("NASDAQ_AAPL_0", record);
        EXPECT_EQ(shown(pad->sellPriceLabel()), styledPriceText(QString::fromLatin1(text))) << last;
        EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QString::fromLatin1(text))) << last;
    }
}

TEST_F(SellOrBuyTest, UsSessionsChooseTheSnapshots)
{
    m_tracker->report(30);  // pre-market
    QApplication::processEvents();
    pad->setInstrument(m_us);
    const auto snapshot = [](int session, int last) {
        char text[200];
        std::snprintf(text, sizeof text,
                      R"(common_info { exchange: NASDAQ instr_code: "AAPL" precision: 3 } last: %d rise_fall: 100 session_type: %d)",
                      last, session);
        return std::string(text);
    };
    // Intraday while pre-market: used while no live price is known.
    store<pbq::QuoteSnapshot>("NASDAQ_AAPL_0", snapshot(0, 190000));
    EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QStringLiteral("190.00")));
    store<pbq::QuoteSnapshot>("NASDAQ_AAPL_1", snapshot(1, 191000));
    EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QStringLiteral("191.00")));
    store<pbq::QuoteSnapshot>("NASDAQ_AAPL_0", snapshot(0, 189000));
    store<pbq::QuoteSnapshot>("NASDAQ_AAPL_2", snapshot(2, 192000));
    pad->slotSubScribeData(encoded<pbq::QuoteSnapshot>(snapshot(2, 192000)));
    EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QStringLiteral("191.00")));
    // A live price makes a US pad ignore basic information.
    store<pbq::QuoteBasicInfo>("NASDAQ_AAPL", R"(common_info { exchange: NASDAQ instr_code: "AAPL" precision: 3 } pre_close: 180000)");
    EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QStringLiteral("191.00")));
}

// Each trading status of the US market puts the pad on one session's snapshot: the regular
// session (trading, as the exchange or the US feed names it) on its own last, never on the
// pre-market's that stands beside it all day.
TEST_F(SellOrBuyTest, TheUsMarketStatusChoosesTheSessionOfThePrice)
{
    struct Case
    {
        const char* name;
        int status;
        const char* shown;
    };
    const Case cases[] = {{"pre-market", 30, "191.00"},     {"regular", 3, "190.00"},
                          {"regular, US feed", 23, "190.00"}, {"post-market", 31, "192.00"},
                          {"weekend", 1, "192.00"},        {"overnight before the open", 6, "190.00"},
                          {"overnight after the close", 12, "190.00"}};
    for (const auto& [session, last] : {std::pair<int, int>{0, 190000}, {1, 191000}, {2, 192000}}) {
        char text[200];
        std::snprintf(text, sizeof text,
                      R"(common_info { exchange: NASDAQ instr_code: "AAPL" precision: 3 } last: %d rise_fall: 100 session_type: %d)",
                      last, session);
        m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "NASDAQ_AAPL_" + std::to_string(session),
                        encoded<pbq::QuoteSnapshot>(text));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_tracker->report(c.status);
        pad->setInstrument(m_future);
        QApplication::processEvents();
        pad->setInstrument(m_us);
        QApplication::processEvents();
        EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QString::fromLatin1(c.shown)));
        EXPECT_EQ(shown(pad->sellPriceLabel()), styledPriceText(QString::fromLatin1(c.shown)));
    }
}

// Outside the regular session a US pad without a price of the session stands on the intraday
// last, a trade price: the book, pushed after it, does not replace it with its best bid. Another
// instrument starts from no price again.
TEST_F(SellOrBuyTest, TheIntradayLastOutsideTheSessionIsNotReplacedByTheBook)
{
    m_tracker->report(31);  // post-market
    QApplication::processEvents();
    pad->setInstrument(m_us);
    store<pbq::QuoteSnapshot>("NASDAQ_AAPL_0",
                              R"(common_info { exchange: NASDAQ instr_code: "AAPL" precision: 3 } last: 233020 rise_fall: 100)");
    EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QStringLiteral("233.02")));
    const char* book = R"(common_info { exchange: NASDAQ instr_code: "AAPL" precision: 3 }
        order_book { bids_data { price: 232450 volume: 3 } asks_data { price: 233590 volume: 1 } })";
    store<pbq::QuoteOrderBookData>("NASDAQ_AAPL", book);
    EXPECT_EQ(shown(pad->buyPriceLabel()), styledPriceText(QStringLiteral("233.02")));
    EXPECT_EQ(shown(pad->sellPriceLabel()), styledPriceText(QStringLiteral("233.02")));
    pad->setInstrument(m_future);
    m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "NASDAQ_AAPL_0",
                    encoded<pbq::QuoteSnapshot>(R"(common_info { exchange: NASDAQ instr_code: "AAPL" precision: 3 } last: 0)"));
    pad->setInstrument(m_us);
    QApplication::processEvents();
    store<pbq::QuoteOrderBookData>("NASDAQ_AAPL", book);
    EXPECT_EQ(shown(pad->buyPriceLabel()), QStringLiteral("232.45")) << "no price of its own yet: the book's";
}

TEST_F(SellOrBuyTest, APadDestroyedWhileRecordsArriveReachesNothing)
{
    pad->setInstrument(m_hk);
    std::atomic<bool> stop{false};
    const auto record = encoded<pbq::QuoteSnapshot>(
        R"(common_info { exchange: SEHK instr_code: "00700" precision: 3 } last: 351400 rise_fall: 1200)");
    std::thread writer([&] {
        while (!stop) {
            m_user->setData(datacenter::recordTypeId<pbq::QuoteSnapshot>(), "SEHK_00700_0", record);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    QTest::qWait(50);
    delete pad;
    pad = nullptr;
    QTest::qWait(50);
    stop = true;
    writer.join();
    QApplication::processEvents();
}

}  // namespace
}  // namespace norva::pylon::uicore
