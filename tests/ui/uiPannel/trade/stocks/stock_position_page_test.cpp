// The stock position page on the real data center: a holding's valuation and texts, the rows'
// life with the portfolio replies and their quote subscriptions (a recording proxy), the US
// session followed through a trade-status client, and the delayed-quote mark of the code column.

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/services/i_trade_status_client.h"
#include "configure/configure_mgr.h"
#include "quote_msg_def.pb.h"
#include "support/recording_host.h"
#include "support/recording_quote_proxy.h"
#include "ui/uiPannel/trade/stocks/open_position_stocks_page.h"
#include "ui/uiPannel/trade/stocks/stock_pages_support.h"

namespace {

using namespace stock_pages_test;
using norva::pylon::ui::CBaseTablePosiontionRowDelegate;
using norva::pylon::ui::COpenPositionStocksData;
using norva::pylon::ui::CPostionStocksPage;
namespace pbc = norva::common;
namespace pbq = norva::quote;

// Gives the tests full control of the trade session: a query is recorded and never answered, and
// the page hears of a change only when a test emits the inherited sigUpdateTradeStatus itself.
class CFakeStatusClient : public norva::pylon::oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string& code, int exchange) override { queried.emplace_back(code, exchange); }
    std::vector<std::pair<std::string, int>> queried;
};

// The whole quantity is made sellable. Exchanges are passed as raw numbers and cast: 15 yields
// rows subscribed under SEHK keys, 36 under NASDAQ keys.
ag::PortfolioProductRsp product(int exchange, const std::string& code, int qty, double cost)
{
    ag::PortfolioProductRsp record;
    record.set_exchange_code(static_cast<ag::ExchangeCode>(exchange));
    record.set_product_code(code);
    record.set_qty(qty);
    record.set_avail_sell_qty(qty);
    record.set_avg_cost(cost);
    return record;
}

// One reply is the complete list of holdings, not a change to it: a product left out of the next
// reply loses its row. The account code has to match the store the reply is filed in.
std::shared_ptr<ag::PortfolioRsp> portfolio(std::initializer_list<ag::PortfolioProductRsp> products)
{
    auto reply = std::make_shared<ag::PortfolioRsp>();
    reply->set_client_acc_code("S2001");
    for (const auto& item : products) {
        *reply->add_product() = item;
    }
    return reply;
}

// Prices are integers scaled by the precision of 3, so last 10500 reads as 10.5. The session
// decides whether the page takes the snapshot at all, since it drops those of a session it does
// not follow.
std::shared_ptr<pbq::QuoteSnapshot> snapshot(int exchange, const std::string& code, std::int64_t last,
                                             std::int64_t riseFall = 0, int session = 0)
{
    auto record = std::make_shared<pbq::QuoteSnapshot>();
    record->mutable_common_info()->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    record->mutable_common_info()->set_instr_code(code);
    record->mutable_common_info()->set_precision(3);
    record->set_last(last);
    record->set_rise_fall(riseFall);
    record->set_session_type(static_cast<pbq::SessionType>(session));
    return record;
}

// Tests row objects on their own, without a page; the page fixture below builds on it.
class StockPositionTest : public StockPagesTest
{
protected:
    void SetUp() override
    {
        StockPagesTest::SetUp();
        auto center = m_dataCenter;
        // The lambda captures a local copy rather than the fixture, so the provider does not
        // depend on this test object. It can be set only after the base SetUp has made the data
        // center.
        norva::pylon::tradehelper::setDataCenterProvider([center] { return center; });
        stockAccount();
    }
    void TearDown() override
    {
        // The provider is global, so it is cleared before the base takes the data center down;
        // otherwise the next test would start with this one's.
        norva::pylon::tradehelper::setDataCenterProvider(nullptr);
        StockPagesTest::TearDown();
    }
    // Each call copies the record into a row of its own, so cases cannot influence one another
    // through a shared product.
    std::shared_ptr<COpenPositionStocksData> row(const ag::PortfolioProductRsp& record)
    {
        return std::make_shared<COpenPositionStocksData>(std::make_shared<ag::PortfolioProductRsp>(record), nullptr);
    }
};

struct RowCase
{
    const char* name;
    double last;
    double cost;
    int qty;
    // Handed to setUpColorMode: with 0 a profit is painted clr_rise, with 1 the same profit is
    // painted clr_fall.
    int mode;
    const char* texts[5];  // columns 4 to 8
    const char* colour;    // columns 6 and 7
};

// Profit is (last - cost) * qty, the percentage is taken on the cost, and the value is last * qty.
// For "loss": (9.12 - 12.34) * 300 = -966.00, -3.22 / 12.34 = -26.09%, 9.12 * 300 = 2,736.00. A
// zero cost leaves no base for a percentage, hence "--"; without a price everything but the cost
// is "--".
TEST_F(StockPositionTest, AHoldingIsValuedAtTheLastPriceWithItsTexts)
{
    // Figures as python3's decimal and format(x, ',.2f') give them.
    const RowCase cases[] = {
        {"profit", 10.5, 10, 2000, 0, {"10.000", "10.500", "+1,000.00", "+5.00%", "21,000.00"}, "clr_rise"},
        {"swapped", 10.5, 10, 2000, 1, {"10.000", "10.500", "+1,000.00", "+5.00%", "21,000.00"}, "clr_fall"},
        {"loss", 9.12, 12.34, 300, 0, {"12.340", "9.120", "-966.00", "-26.09%", "2,736.00"}, "clr_fall"},
        {"cost 100", 100, 100, 5, 0, {"100.000", "100.000", "0.00", "0.00%", "500.00"}, "clr_noChange"},
        {"cost 0.5", 0.75, 0.5, 1000, 0, {"0.500", "0.750", "+250.00", "+50.00%", "750.00"}, "clr_rise"},
        {"cost 0", 3.5, 0, 100, 0, {"0.000", "3.500", "+350.00", "--", "350.00"}, "clr_noChange"},
        {"no price", 0, 10, 100, 0, {"10.000", "--", "--", "--", "--"}, "clr_noChange"},
        // A cost averaged over fills, as the gateway sent it, at the page's price precision.
        {"avg", 240, 239.195652, 23, 0, {"239.196", "240.000", "+18.50", "+0.34%", "5,520.00"}, "clr_rise"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto valued = row(product(15, "00700", c.qty, c.cost));
        // The mode is set before the valuation, so the colours read below already reflect it.
        valued->setUpColorMode(c.mode);
        valued->calcData(c.last);
        for (int column = 4; column <= 8; ++column) {
            // The texts array starts at column 4, so column 6 is compared with texts[2].
            EXPECT_EQ(valued->text(column), QString::fromUtf8(c.texts[column - 4])) << column;
        }
        // The zero-cost case is compared by its texts alone; its colour entry is not read.
        if (std::string(c.name) != "cost 0") {
            EXPECT_EQ(valued->textColor(6), skinColor(c.colour));
            EXPECT_EQ(valued->textColor(7), skinColor(c.colour));
        }
    }
    // A US holding's cost and last read as its price on every screen: two decimals, four below a
    // dollar.
    const struct
    {
        const char* name;
        double last;
        double cost;
        const char* texts[2];  // columns 4 and 5
    } us[] = {
        {"US avg", 240, 239.195652, {"239.20", "240.00"}},
        {"US below a dollar", 0.4567, 0.5, {"0.5000", "0.4567"}},
    };
    for (const auto& c : us) {
        SCOPED_TRACE(c.name);
        // No colour mode is set here because only the two price texts are compared. 239.195652
        // rounds to 239.20, whereas the Hong Kong row above shows the same cost as 239.196.
        auto valued = row(product(36, "AAPL", 10, c.cost));
        valued->calcData(c.last);
        EXPECT_EQ(valued->text(4), QString::fromUtf8(c.texts[0]));
        EXPECT_EQ(valued->text(5), QString::fromUtf8(c.texts[1]));
    }
    // A price of 0 never replaces a valid one.
    auto kept = row(product(15, "00700", 2000, 10));
    // The order matters: a first price of 0 gives "--", as in the "no price" case, but after 10.5
    // the 0 is ignored and 10.500 stays.
    kept->calcData(10.5);
    kept->calcData(0);
    EXPECT_EQ(kept->text(5), QStringLiteral("10.500"));
}

TEST_F(StockPositionTest, CodesCarryTheirMarketAndNamesComeFromTheContractStore)
{
    EXPECT_EQ(row(product(15, "00700", 1, 1))->text(1), QStringLiteral("00700.HK"));
    EXPECT_EQ(row(product(36, "AAPL", 1, 1))->text(1), QStringLiteral("AAPL.US"));
    // DIA is not among the contracts the fixture loads, so the suffix has to come from the
    // exchange number and not from a contract.
    EXPECT_EQ(row(product(35, "DIA", 1, 1))->text(1), QStringLiteral("DIA.US"));
    EXPECT_EQ(row(product(6, "600000", 1, 1))->text(1), QStringLiteral("600000SSE"));
    // The key is the bare code without the market. Row lookups use it, and it is why one code on
    // two exchanges shares a row.
    EXPECT_EQ(row(product(15, "00700", 1, 1))->key(), QStringLiteral("00700"));
}

// Runs a real page against recording collaborators: the proxy logs subscriptions, the host logs
// messages, and the status client lets a test switch the session.
class PositionStocksPageTest : public StockPositionTest
{
protected:
    void SetUp() override
    {
        StockPositionTest::SetUp();
        // 55 is the id the proxy is built with; calls() counts only entries that carry it.
        m_proxy = std::make_shared<norva::test::CRecordingProxy>(m_dataCenter, 55);
        m_status = std::make_shared<CFakeStatusClient>();
        auto status = m_status;
        m_page = new CPostionStocksPage({m_dataCenter, nullptr, nullptr}, m_proxy, [status] { return status; }, &m_host);
        m_page->resize(900, 300);
        m_page->slotLoginStatus(static_cast<EInitAccStatus>(21), QString());
        m_page->ensureSetUp();
    }
    void TearDown() override
    {
        // The page goes first because its destructor still releases subscriptions through the
        // proxy. A test that has deleted the page itself leaves a null pointer, for which delete
        // does nothing.
        delete m_page;
        StockPositionTest::TearDown();
    }
    // Goes through the account store as a live reply would, so the page learns of it as a
    // subscriber. Tests therefore wait for the rows before they assert.
    void reply(const std::shared_ptr<ag::PortfolioRsp>& record)
    {
        store()->setData(dc::recordTypeId<ag::PortfolioRsp>(), "S2001", record);
    }
    // Null when the code has no row, which tests use to check that a holding is absent.
    std::shared_ptr<COpenPositionStocksData> shown(const char* code) const
    {
        return std::dynamic_pointer_cast<COpenPositionStocksData>(m_page->model()->findRow(QLatin1String(code)));
    }
    int rows() const { return m_page->model()->rowCount(); }
    // (subscribe, session) calls that name the code, per child type.
    std::map<int, int> calls(const std::string& code, bool subscribe, int session = 0) const
    {
        std::map<int, int> counts;
        for (const auto& call : m_proxy->calls) {
            if (call.subscribe != subscribe || call.id != 55 || call.session != session) {
                continue;
            }
            for (const auto& [child, codes] : call.codes) {
                // Adding even a zero creates the entry, so a matching call with a further child
                // type shows up here. Comparing the result with m_once thus also proves that no
                // other child type was involved. A code listed twice in one call counts twice.
                counts[child] += static_cast<int>(std::count(codes.begin(), codes.end(), code));
            }
        }
        return counts;
    }
    std::uint32_t lastCount() const
    {
        const auto counts = m_host.of(5000028);
        // 999 means that no count message arrived at all, which keeps silence apart from a
        // reported count of 0.
        return counts.empty() ? 999u : counts.back().l;
    }
    // Looks at the page's own bookkeeping, while calls() looks at what reached the proxy. Keys
    // read exchange, code, session, as in SEHK_00700_0.
    size_t held(const std::string& key) const
    {
        const auto& all = m_page->quoteSubscriptions();
        const auto it = all.find(dc::recordTypeId<pbq::QuoteSnapshot>());
        return it == all.end() ? 0 : it->second.count(key);
    }

    // The expected result of calls() for exactly one subscription or one release: child types 1, 2
    // and 3, once each.
    const std::map<int, int> m_once{{1, 1}, {2, 1}, {3, 1}};
    norva::test::CRecordingHost m_host;
    std::shared_ptr<norva::test::CRecordingProxy> m_proxy;
    std::shared_ptr<CFakeStatusClient> m_status;
    // Owned by the fixture; a test that deletes it early must set it to null, or TearDown deletes
    // it twice.
    CPostionStocksPage* m_page = nullptr;
};

TEST_F(PositionStocksPageTest, RegistersAtTheProxyAndFollowsDia)
{
    ASSERT_FALSE(m_proxy->registered.empty());
    EXPECT_EQ(m_proxy->registered.front(), std::make_pair(std::string("CPostionStocksPage"), false));
    // Exactly one query, made during setup: the page asks for the status of DIA whatever the
    // account holds.
    EXPECT_EQ(m_status->queried, (std::vector<std::pair<std::string, int>>{{"DIA", 35}}));
}

TEST_F(PositionStocksPageTest, RepliesAddReplaceAndRemoveRowsWithTheirQuotes)
{
    // The page starts on Hong Kong, so the AAPL holding gets no row and the count is 2, not 3.
    reply(portfolio({product(15, "00700", 2000, 10), product(15, "00005", 400, 50), product(36, "AAPL", 10, 150)}));
    ASSERT_TRUE(waitFor([&] { return rows() == 2; }));
    EXPECT_EQ(lastCount(), 2u);
    EXPECT_EQ(shown("AAPL"), nullptr);
    EXPECT_EQ(calls("00700", true), m_once);
    EXPECT_EQ(held("SEHK_00700_0"), 1u);

    // The slot is called directly, so the result can be checked without waiting: (10.5 - 10) *
    // 2000 = 1,000.00.
    m_page->slotSubScribeData(snapshot(15, "00700", 10500, 200));
    EXPECT_EQ(shown("00700")->text(6), QStringLiteral("+1,000.00"));
    EXPECT_EQ(shown("00700")->textColor(5), skinColor("clr_rise"));

    // A grown holding keeps its price; no second subscription.
    reply(portfolio({product(15, "00700", 3000, 10), product(15, "00005", 400, 50)}));
    // Waits on the quantity because the row count stays at 2 and would not show that the reply has
    // arrived. The profit then follows from the kept price: 0.5 * 3000 = 1,500.00.
    ASSERT_TRUE(waitFor([&] { return shown("00700")->text(2) == QStringLiteral("3000"); }));
    EXPECT_EQ(shown("00700")->text(6), QStringLiteral("+1,500.00"));
    EXPECT_EQ(calls("00700", true), m_once);

    // qty 0 removes the row and releases its quotes; a product the reply no longer lists goes too.
    reply(portfolio({product(15, "00700", 0, 10)}));
    ASSERT_TRUE(waitFor([&] { return rows() == 0; }));
    EXPECT_EQ(calls("00700", false), m_once);
    EXPECT_EQ(calls("00005", false), m_once);
    EXPECT_EQ(held("SEHK_00700_0"), 0u);
    EXPECT_EQ(lastCount(), 0u);

    // Nothing of the market: every row goes and the count is 0.
    reply(portfolio({product(15, "00005", 400, 50)}));
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    // Earlier count messages are dropped so that the 0 expected below must come from the next
    // reply; without a new message lastCount() would give 999.
    m_host.clear();
    reply(portfolio({product(36, "AAPL", 10, 150)}));
    ASSERT_TRUE(waitFor([&] { return rows() == 0; }));
    EXPECT_EQ(lastCount(), 0u);

    // The page's end releases what it still holds.
    reply(portfolio({product(15, "00700", 100, 10)}));
    ASSERT_TRUE(waitFor([&] { return shown("00700") != nullptr; }));
    delete m_page;
    m_page = nullptr;
    // Counts run over the whole test: one release came from the quantity of 0, the second from the
    // destructor.
    EXPECT_EQ(calls("00700", false), (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}}));
}

TEST_F(PositionStocksPageTest, TheUsPageFollowsTheSessionOfDia)
{
    reply(portfolio({product(36, "AAPL", 10, 150), product(15, "00700", 100, 10)}));
    // Rows are rebuilt from the reply already in the store during this call, so the count is
    // asserted without waiting. 00700 is left out on the US side.
    m_page->SetExType(17);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(held("NASDAQ_AAPL_0"), 1u);
    m_page->slotSubScribeData(snapshot(36, "AAPL", 160000, 0, 0));
    EXPECT_EQ(shown("AAPL")->text(5), QStringLiteral("160.00"));
    // A post-market snapshot is not the page's while it follows the day session.
    m_page->slotSubScribeData(snapshot(36, "AAPL", 170000, 0, 2));
    EXPECT_EQ(shown("AAPL")->text(5), QStringLiteral("160.00"));

    emit m_status->sigUpdateTradeStatus(static_cast<pbc::ProductTradeStatus>(31));
    EXPECT_EQ(m_page->sessionType(), 2);
    // Moving to another session releases the old subscription and takes a new one under a key
    // ending in 2. If the old key stayed, quotes of both sessions would compete for the row.
    EXPECT_EQ(calls("AAPL", false, 0), m_once);
    EXPECT_EQ(calls("AAPL", true, 2), m_once);
    EXPECT_EQ(held("NASDAQ_AAPL_0"), 0u);
    EXPECT_EQ(held("NASDAQ_AAPL_2"), 1u);
    // The same snapshot that was dropped above is accepted now, which shows that the session alone
    // made the difference.
    m_page->slotSubScribeData(snapshot(36, "AAPL", 170000, 0, 2));
    EXPECT_EQ(shown("AAPL")->text(5), QStringLiteral("170.00"));
    // The same session again changes nothing.
    const size_t before = m_proxy->calls.size();
    emit m_status->sigUpdateTradeStatus(static_cast<pbc::ProductTradeStatus>(1));
    EXPECT_EQ(m_proxy->calls.size(), before);
    emit m_status->sigUpdateTradeStatus(static_cast<pbc::ProductTradeStatus>(30));
    EXPECT_EQ(m_page->sessionType(), 1);
}

TEST_F(PositionStocksPageTest, OneCodeOnTwoUsExchangesIsOneRowTheLaterWinning)
{
    m_page->SetExType(17);
    // The quantity must be 30, the later product's own figure: neither the first one's 10 nor a
    // sum of 40.
    reply(portfolio({product(35, "AAPL", 10, 150), product(36, "AAPL", 30, 140)}));
    ASSERT_TRUE(waitFor([&] { return rows() == 1 && shown("AAPL")->text(2) == QStringLiteral("30"); }));
}

TEST_F(PositionStocksPageTest, TheResetEmptiesThePageAndCountsNothing)
{
    reply(portfolio({product(15, "00700", 100, 10)}));
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    // The row has to be on screen before this status arrives, or the empty page afterwards would
    // prove nothing.
    m_page->slotLoginStatus(static_cast<EInitAccStatus>(12), QString());
    ASSERT_TRUE(waitFor([&] { return rows() == 0; }));
    EXPECT_EQ(lastCount(), 0u);
}

TEST_F(PositionStocksPageTest, ADelayedHongKongRowShowsTheMarkAndItsTip)
{
    // No HK right but the level-one quota: the user's HK quotes come delayed.
    m_user->setHKLevel1Count(0);
    reply(portfolio({product(15, "00700", 100, 10)}));
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(pbc::SEHK);
    basic->mutable_common_info()->set_instr_code("00700");
    basic->mutable_common_info()->set_precision(3);
    // 9800 at precision 3 is the 9.800 expected in the price column.
    basic->set_pre_close(9800);
    m_page->slotSubScribeData(basic);
    // Valued at the previous close until a snapshot comes.
    EXPECT_EQ(shown("00700")->text(5), QStringLiteral("9.800"));

    CBaseTablePosiontionRowDelegate* marks = m_page->rowDelegate();
    ASSERT_NE(marks, nullptr);
    const auto mark = marks->rowMark(QStringLiteral("00700"));
    // Confirms the setup first: unless the contract counts as level one only, the checks of the
    // mark would say nothing.
    ASSERT_TRUE(norva::pylon::tradehelper::isHkStockLevelOneRight(
        m_dataCenter->getContractData()->findInstrument(15, "00700")));
    EXPECT_EQ(mark.imageIndex, 0);
    EXPECT_EQ(mark.text, QStringLiteral("00700.HK"));
    EXPECT_TRUE(mark.drawn);

    const QRect cell(10, 30, 140, 32);
    QImage canvas(200, 100, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // Painting comes before the geometry checks because the image's place depends on the cell and
    // the text width. The pixels themselves are not examined.
    marks->paint(QStringLiteral("00700"), cell, &painter, false);
    painter.end();
    const QFontMetrics metrics(uicore::CUIResMgr::getInstance()->font(QStringLiteral("fnt_14")));
    // Left is the cell's 10 plus the width of "00700.HK" in fnt_14 plus 4; top is 30 + 9 = 39.
    // Width and height are taken from the delegate itself, so only the position is really tested.
    const QRect expected(cell.left() + metrics.horizontalAdvance(QStringLiteral("00700.HK")) + 4, cell.top() + 9,
                         marks->rowMark(QStringLiteral("00700")).imageRect.width(),
                         marks->rowMark(QStringLiteral("00700")).imageRect.height());
    EXPECT_EQ(marks->rowMark(QStringLiteral("00700")).imageRect, expected);

    // Nothing on the left or top edge, nothing for an unknown key.
    for (const QPoint at : {expected.topLeft() + QPoint(0, 3), expected.topLeft() + QPoint(3, 0)}) {
        // Tooltips are shared by the whole process, so one left over must not be mistaken for the
        // result of this move. Both points lie exactly on an edge, which QRect::contains counts as
        // inside unless proper containment is asked for.
        QToolTip::hideText();
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        marks->mouseMove(QStringLiteral("00700"), cell, &move);
        EXPECT_FALSE(QToolTip::isVisible());
    }
    QMouseEvent inside(QEvent::MouseMove, expected.topLeft() + QPoint(3, 3), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    marks->mouseMove(QStringLiteral("00700"), cell, &inside);
    // The tip may appear only after the event loop has run, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("报价延迟最少15分钟"));
    QToolTip::hideText();
}

TEST_F(PositionStocksPageTest, ADelayedRowTakesItsSnapshotsThoughRealTimeOnesOfTheCodeFollow)
{
    // Delayed HK quotes for the user; the ticket's real-time stream of the code has the same key.
    m_user->setHKLevel1Count(0);
    reply(portfolio({product(15, "00700", 100, 10)}));
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    const int type = dc::recordTypeId<pbq::QuoteSnapshot>();
    // Each real-time record overwrites the delayed one under the same key and is 50 higher. The
    // row must show 10.500 and then 10.600; 10.550 or 10.650 would mean it took the real-time
    // price, for instance by reading the store's latest record instead of the one published.
    for (const std::int64_t last : {10500, 10600}) {
        auto delayed = snapshot(15, "00700", last);
        delayed->set_sub_quote_type(pbq::DELAY_QUOTE_MSG);
        auto realtime = snapshot(15, "00700", last + 50);
        realtime->set_sub_quote_type(pbq::REAL_QUOTE_MSG);
        m_user->setData(type, "SEHK_00700_0", delayed);
        m_user->setData(type, "SEHK_00700_0", realtime);
        const QString want = QString::number(static_cast<double>(last) / 1000, 'f', 3);
        EXPECT_TRUE(waitFor([&] { return shown("00700")->text(5) == want; })) << want.toStdString() << " shown "
                                                                              << shown("00700")->text(5).toStdString();
    }
}

TEST_F(PositionStocksPageTest, AUsRowHasNoMark)
{
    m_page->SetExType(17);
    reply(portfolio({product(36, "AAPL", 10, 150)}));
    ASSERT_TRUE(waitFor([&] { return rows() == 1; }));
    auto basic = std::make_shared<pbq::QuoteBasicInfo>();
    basic->mutable_common_info()->set_exchange(pbc::NASDAQ);
    basic->mutable_common_info()->set_instr_code("AAPL");
    m_page->slotSubScribeData(basic);
    const auto mark = m_page->rowDelegate()->rowMark(QStringLiteral("AAPL"));
    // -1 stands for no image, against index 0 on the delayed Hong Kong row.
    EXPECT_EQ(mark.imageIndex, -1);
    EXPECT_TRUE(mark.text.isEmpty());
    QImage canvas(200, 100, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // Painted all the same, to show that drawing an unmarked row leaves no image area that could
    // react to the mouse.
    m_page->rowDelegate()->paint(QStringLiteral("AAPL"), QRect(0, 0, 140, 32), &painter, false);
    painter.end();
    EXPECT_TRUE(m_page->rowDelegate()->rowMark(QStringLiteral("AAPL")).imageRect.isEmpty());
}

}  // namespace
