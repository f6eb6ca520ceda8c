// The futures position and working-order pages on the real data center: the valuation of a
// position against quotes and balances, the rows' life with their quote subscriptions (a
// recording proxy), the working orders' buttons and commands (a recording host above the page).

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTest>

#include <iterator>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/Table/column_delegates.h"
#include "core/UiCore/Widgets/message_box.h"
#include "quote_msg_def.pb.h"
#include "support/recording_host.h"
#include "support/recording_quote_proxy.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/account_login/trade_login_fixture.h"
#include "ui/uiPannel/trade/future/open_position_page.h"
#include "ui/uiPannel/trade/future/pending_order_page.h"

namespace {

using namespace trade_login_test;
using norva::pylon::bussiness::EInitAccStatus;
using norva::pylon::ui::COpenPositionData;
using norva::pylon::ui::CPendingOrderData;
using norva::pylon::ui::CPendingOrderPage;
using norva::pylon::ui::CPostionPage;
namespace pbc = norva::common;
namespace pbq = norva::quote;
namespace tg = norva::trade_gateway;

using Instrument = std::shared_ptr<pbc::InstrumentInfo>;

// A futures contract: common exchange, code, precision, multiplier (with its precision), currency.
Instrument future(int exchange, const std::string& code, int precision, std::uint64_t multiplier,
                  std::uint64_t multiplierPrecision = 0, int currency = 3)
{
    // Exchange and currency come in as plain ints and are cast to the quote side's enums, so a
    // case table can hold the number alone.
    auto instrument = std::make_shared<pbc::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    instrument->mutable_base()->set_instr_code(code);
    instrument->mutable_base()->set_trade_currency(static_cast<pbc::CurrencyType>(currency));
    instrument->set_precision(static_cast<std::uint32_t>(precision));
    instrument->mutable_proc()->set_category_type(pbc::FUTURE);
    instrument->mutable_proc()->set_product_type(static_cast<pbc::ProductType>(1));
    instrument->mutable_proc()->set_cn_simple_name(code + "名");
    // The multiplier is a scaled integer like the prices: 5 with precision 1 is 0.5, and 105 with
    // precision 1 is 10.5. A precision of 0 takes it as it stands.
    instrument->mutable_future()->set_contract_multiplier(multiplier);
    instrument->mutable_future()->set_contract_multiplier_precision(multiplierPrecision);
    return instrument;
}

// The average is an integer scaled by the record's own precision, so 2500000 at precision 2 is a
// cost of 25,000.00. The exchange uses the trade side's enum, where the default 6 goes with the
// contracts filed here under HKFE.
std::shared_ptr<tg::PositionInfo> position(const std::string& code, int direct, int quantity, std::int64_t average,
                                           std::uint32_t precision, int exchange = 6)
{
    auto record = std::make_shared<tg::PositionInfo>();
    record->set_exchange(static_cast<norva::trade::common::ExchangeType>(exchange));
    record->set_instr_code(code);
    record->set_direct(static_cast<tg::BSDirectType>(direct));
    record->set_position(quantity);
    record->set_average(average);
    record->set_precision(precision);
    return record;
}

// The rate is scaled in the same way: 9200 at precision 4 is 0.92 HKD for one unit of the
// currency.
std::shared_ptr<tg::FutureBalance> balance(int currency, std::int64_t rate, std::uint32_t precision)
{
    auto record = std::make_shared<tg::FutureBalance>();
    record->set_currency(static_cast<norva::trade::common::CurrencyType>(currency));
    record->set_exchange_rate(rate);
    record->set_precision(precision);
    return record;
}

// Fills the part that the quote messages share, which names the contract a message belongs to.
// Precision 0 makes later prices whole numbers, so 25100 means 25,100.
template <class T>
std::shared_ptr<T> quote(const std::string& code, int exchange = pbc::HKFE)
{
    auto record = std::make_shared<T>();
    record->mutable_common_info()->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    record->mutable_common_info()->set_instr_code(code);
    record->mutable_common_info()->set_precision(0);
    return record;
}

// A last of 0 stands for a snapshot without a trade, and the row then has no valid price from it.
// The grade is the quote level, which the page compares with the user's right.
std::shared_ptr<pbq::QuoteSnapshot> snapshot(const std::string& code, std::int64_t last, std::int64_t close = 0,
                                             int grade = 0)
{
    auto record = quote<pbq::QuoteSnapshot>(code);
    record->set_last(last);
    record->set_close(close);
    record->set_sub_quote_type(static_cast<pbq::SubQuoteMsgType>(grade));
    record->mutable_future()->set_is_spread(false);
    return record;
}

// A price of 0 adds no level at all, so that side of the book is empty instead of holding a level
// priced 0. The fallback to the snapshot close depends on this difference.
std::shared_ptr<pbq::QuoteOrderBookData> book(const std::string& code, std::int64_t ask, std::int64_t bid)
{
    auto record = quote<pbq::QuoteOrderBookData>(code);
    if (ask > 0) {
        record->mutable_order_book()->add_asks_data()->set_price(ask);
    }
    if (bid > 0) {
        record->mutable_order_book()->add_bids_data()->set_price(bid);
    }
    return record;
}

// Base of both page fixtures: it supplies the contracts, one futures and one stock account, and
// the helpers that file records into the futures account.
class FuturePagesTest : public TradeLoginTest
{
protected:
    void SetUp() override
    {
        TradeLoginTest::SetUp();
        // The provider is global and its lambda holds its own shared pointer, so the data center
        // lives at least until TearDown clears the provider.
        auto center = m_dataCenter;
        norva::pylon::tradehelper::setDataCenterProvider([center] { return center; });
        // Each contract serves a kind of case: HALF and TENHALF have fractional multipliers (0.5
        // and 10.5), CUSH4 and USDX trade in another currency than HSIH4, and ESH4 is the one
        // contract on CME.
        m_dataCenter->getContractData()->Initialize(
            {future(pbc::HKFE, "HSIH4", 0, 50), future(pbc::HKFE, "MHIH4", 0, 10),
             future(pbc::HKFE, "HALF", 0, 5, 1), future(pbc::HKFE, "CUSH4", 0, 50, 0, 10),
             future(pbc::HKFE, "TENHALF", 2, 105, 1), future(pbc::HKFE, "USDX", 2, 1000, 0, 2),
             future(pbc::CME, "ESH4", 2, 50)},
            false);
        // The stock account is there to be made current later, which must not disturb the figures
        // of the futures account.
        addAccounts({{"F1001", "FUTURES", "FUTURES_MARGIN", "OPEN", true, true, true},
                     {"S2001", "STOCK", "SECURITIES_CASH", "OPEN", false, false, true}});
        m_dataCenter->setCurrentAccount(std::string("F1001"));
        m_dataCenter->setCurrentFutureAccount(std::string("F1001"));
    }

    void TearDown() override
    {
        // Cleared before the base tears down, so the global provider no longer hands out this
        // test's data center to whatever runs next.
        norva::pylon::tradehelper::setDataCenterProvider(nullptr);
        TradeLoginTest::TearDown();
    }

    std::shared_ptr<dc::CAccountData> futures() { return m_dataCenter->getAccount("F1001"); }

    // A row of the futures account with its contract.
    std::shared_ptr<COpenPositionData> row(const std::shared_ptr<tg::PositionInfo>& record)
    {
        // The key is built with the prefix HKFE_, so this helper serves that exchange's contracts;
        // ESH4, filed under CME, would not be found through it.
        const auto contracts = m_dataCenter->getContractData();
        return std::make_shared<COpenPositionData>(record, contracts->findInstrumentByKey("HKFE_" + record->instr_code()),
                                                   futures());
    }

    void file(const std::string& key, const std::shared_ptr<google::protobuf::Message>& record)
    {
        // The store slot follows from the message's own type, and the caller picks the key within
        // it: the code for a position, the order number for an order, the currency's name for a
        // balance. Filing under a known key updates that entry's row.
        futures()->setData(norva::pylon::utils::GetMessageTypeId(record), key, record);
    }
};

// One valuation with its three expected texts. The average is a scaled integer while the price is
// a plain double, in the units that calcData takes.
struct ValuationCase
{
    const char* name;
    const char* code;
    // 1 is long, 2 is short and 0 is no direction, which values to zero throughout.
    int direct;
    int quantity;
    std::int64_t average;  // precision 2
    double price;
    std::vector<std::pair<int, std::int64_t>> rates;  // currency, rate at precision 4
    // The expected texts of columns 7, 6 and 8, signs and thousands separators included.
    const char* profit;
    const char* ratio;
    const char* hkd;
};

TEST_F(FuturePagesTest, APositionIsValuedInItsCurrencyAndInHkdThroughTheAccountsRate)
{
    // The long case by hand: (25100 - 25000) * 3 lots * 50 = 15,000, and 100 / 25000 = 0.40%.
    // CUSH4 has the same profit and turns into HKD at 0.92, giving 13,800. HALF gives 10 * 2 * 0.5
    // = 10. Without a balance the profit stands but the HKD figure is 0.00, even for a contract in
    // HKD.
    const ValuationCase cases[] = {
        {"long", "HSIH4", 1, 3, 2500000, 25100, {{3, 10000}}, "+15,000.00", "+0.40%", "+15,000.00"},
        {"short", "HSIH4", 2, 3, 2500000, 25100, {{3, 10000}}, "-15,000.00", "-0.40%", "-15,000.00"},
        {"no direction", "HSIH4", 0, 3, 2500000, 25100, {{3, 10000}}, "0.00", "0.00%", "0.00"},
        {"CNH through CNY", "CUSH4", 1, 3, 2500000, 25100, {{1, 9200}}, "+15,000.00", "+0.40%", "+13,800.00"},
        {"no balance", "HSIH4", 1, 3, 2500000, 25100, {}, "+15,000.00", "+0.40%", "0.00"},
        {"multiplier 0.5", "HALF", 1, 2, 2500000, 25010, {{3, 10000}}, "+10.00", "+0.04%", "+10.00"},
    };
    for (const ValuationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one account, so the balances of the case before must go first; otherwise
        // "no balance" would still find the HKD rate.
        futures()->clearData(dc::recordTypeId<tg::FutureBalance>());
        for (const auto& [currency, rate] : c.rates) {
            auto record = balance(currency, rate, 4);
            // Balances are keyed by the name of the currency's enum value, the same form as the
            // literal "HKD" used further down.
            file(norva::pylon::utils::GetEnumValueName(*record, "currency", currency), record);
        }
        auto valued = row(position(c.code, c.direct, c.quantity, c.average, 2));
        valued->calcData(c.price);
        EXPECT_EQ(valued->text(7), QString::fromUtf8(c.profit));
        EXPECT_EQ(valued->text(6), QString::fromUtf8(c.ratio));
        EXPECT_EQ(valued->text(8), QString::fromUtf8(c.hkd));
    }
}

// The three figures of rows whose arithmetic is not exact in binary, against python's decimal:
// average and price at precision 2, a fractional multiplier, an HKD rate at precision 4.
TEST_F(FuturePagesTest, TheFiguresAgreeWithDecimalArithmetic)
{
    // Average and price are both scaled integers here, so python receives exact digits and the
    // double is made only where the row is fed.
    struct Case
    {
        const char* code;
        int direct;
        int quantity;
        std::int64_t average;  // precision 2
        std::int64_t price;    // precision 2
        // Must equal the multiplier of the code's contract in SetUp, because python sees this text
        // and never the contract: 105 at precision 1 there is "10.5" here.
        const char* multiplier;
        int currency;
        std::int64_t rate;  // precision 4
    };
    // The first case by hand: 25100.07 - 25000.01 = 100.06, times 3 * 10.5 is 3,151.89. The first
    // USDX case is 33.37 * 2 * 1000 = 66,740.00, which at 7.7853 is 519,590.92 in HKD.
    const Case cases[] = {
        {"TENHALF", 1, 3, 2500001, 2510007, "10.5", 3, 10000},
        {"TENHALF", 2, 7, 1234567, 1229913, "10.5", 3, 10000},
        {"TENHALF", 1, 11, 99999, 100003, "10.5", 3, 10000},
        {"USDX", 1, 2, 778012, 781349, "1000", 2, 77853},
        {"USDX", 2, 9, 1000033, 1000001, "1000", 2, 77853},
    };
    // One line a case with six fields separated by blanks, in the order in which the script
    // unpacks them.
    QString input;
    for (const Case& c : cases) {
        input += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                     .arg(c.direct)
                     .arg(c.quantity)
                     .arg(c.average)
                     .arg(c.price)
                     .arg(QLatin1String(c.multiplier))
                     .arg(c.rate);
    }
    QProcess python;
    // The script's sign rule is not symmetric: a positive value gets "+" even if it rounds to
    // 0.00, while "-" appears only when the rounded value is still below zero. The row's texts are
    // held to the same rule.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys
from decimal import Decimal, ROUND_HALF_UP
def text(value, suffix=""):
    q = value.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    sign = "+" if value > 0 else ("-" if q < 0 else "")
    return sign + "{:,.2f}".format(abs(q)) + suffix
for line in sys.stdin:
    direct, qty, average, price, mult, rate = line.split()
    avg = Decimal(average) / 100
    diff = Decimal(price) / 100 - avg
    if direct == "2":
        diff = -diff
    profit = int(qty) * diff * Decimal(mult)
    print(text(profit), text(diff / avg * 100, "%"), text(profit * Decimal(rate) / 10000))
)PY")});
    ASSERT_TRUE(python.waitForStarted(30000));
    python.write(input.toUtf8());
    // The script reads until its input ends, so without closing the channel it would keep waiting
    // and waitForFinished would run into its time-out.
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(30000));
    // The output ends with a newline, and skipping empty parts drops the piece after it, which
    // leaves one entry a case.
    const QStringList expected = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // A script that failed midway prints fewer lines; the check stops here, before the loop
    // indexes past them, and shows python's own message.
    ASSERT_EQ(expected.size(), static_cast<int>(std::size(cases))) << python.readAllStandardError().toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(expected[static_cast<int>(i)].toStdString());
        futures()->clearData(dc::recordTypeId<tg::FutureBalance>());
        auto record = balance(c.currency, c.rate, 4);
        file(norva::pylon::utils::GetEnumValueName(*record, "currency", c.currency), record);
        auto valued = row(position(c.code, c.direct, c.quantity, c.average, 2));
        // The division yields the nearest double, not the exact decimal, and that is the input on
        // which the rounding has to agree with python.
        valued->calcData(static_cast<double>(c.price) / 100.0);
        // Thousands are separated by commas and print puts one blank between its arguments, so the
        // split gives exactly profit, ratio and HKD figure.
        const QStringList want = expected[static_cast<int>(i)].split(' ');
        EXPECT_EQ(valued->text(7), want[0]);
        EXPECT_EQ(valued->text(6), want[1]);
        EXPECT_EQ(valued->text(8), want[2]);
    }
}

// The row was built with the futures account, and its HKD figure has to use that account's rate
// whichever account is current. The second calcData runs the conversion again after the switch.
TEST_F(FuturePagesTest, TheHkdFigureStaysWhenAStockAccountBecomesCurrent)
{
    file("HKD", balance(3, 10000, 4));
    auto valued = row(position("HSIH4", 1, 3, 2500000, 2));
    valued->calcData(25100);
    m_dataCenter->setCurrentAccount(std::string("S2001"));
    valued->calcData(25100);
    EXPECT_EQ(valued->text(8), QStringLiteral("+15,000.00"));
}

TEST_F(FuturePagesTest, ALongRowTakesTheAskThenTheSnapshotCloseAndKeepsAValidLastAgainstBasicInformation)
{
    // A long row is valued at the ask, so the 25110 counts and the bid of 25090 does not.
    auto withBook = row(position("HSIH4", 1, 3, 2500000, 2));
    withBook->applyOrderBook(book("HSIH4", 25110, 25090));
    EXPECT_DOUBLE_EQ(withBook->m_dLast, 25110);

    auto withClose = row(position("HSIH4", 1, 3, 2500000, 2));
    // A last of 0 leaves the row without a valid price, but the close of 25080 is remembered for
    // the next step.
    withClose->recalcData(snapshot("HSIH4", 0, 25080));
    EXPECT_FALSE(norva::pylon::tradehelper::isValidPrice(withClose->m_dLast));
    // With no ask in the book the row falls back to the remembered close, not to the bid on the
    // other side.
    withClose->applyOrderBook(book("HSIH4", 0, 25090));
    EXPECT_DOUBLE_EQ(withClose->m_dLast, 25080);

    auto basic = quote<pbq::QuoteBasicInfo>("HSIH4");
    // Basic information brings the previous close. It goes into m_dPreClose in both rows but
    // replaces m_dLast only where no valid price is held yet.
    basic->set_pre_close(24000);
    withClose->recalcData(basic);
    EXPECT_DOUBLE_EQ(withClose->m_dLast, 25080);
    EXPECT_DOUBLE_EQ(withClose->m_dPreClose, 24000);
    // A row without a price takes the previous close.
    auto fresh = row(position("HSIH4", 1, 3, 2500000, 2));
    fresh->recalcData(basic);
    EXPECT_DOUBLE_EQ(fresh->m_dLast, 24000);
}

// Puts the position page under a host that records its messages and gives it a proxy that records
// its subscriptions, so a test can follow both sides of a row's life.
class PositionPageTest : public FuturePagesTest
{
protected:
    void SetUp() override
    {
        FuturePagesTest::SetUp();
        // The id 77 marks this page's calls; calls() filters on it.
        m_proxy = std::make_shared<norva::test::CRecordingProxy>(m_dataCenter, 77);
        m_page = new CPostionPage(1, {m_dataCenter, nullptr, nullptr}, m_proxy, &m_host);
        // The page is told of the login before a position is filed, so the rows in these tests
        // come from later pushes.
        m_page->slotLoginStatus(static_cast<EInitAccStatus>(21), QString());
    }
    void TearDown() override
    {
        // The page goes before the base takes the data center down. It is a child of m_host, which
        // as a member would keep it until the fixture itself is destroyed. In the test that has
        // already deleted the page the pointer is null and this does nothing.
        delete m_page;
        FuturePagesTest::TearDown();
    }

    void push(const std::shared_ptr<tg::PositionInfo>& record)
    {
        // Keyed by the contract's code, so a second push for the same code changes its row instead
        // of adding one.
        file(record->instr_code(), record);
    }
    // The subscriptions (true) or releases recorded for the code, per child type.
    std::map<int, int> calls(const std::string& code, bool subscribe) const
    {
        // Adds up how often the code occurs under each child type, so {{1, 1}, {2, 1}, {3, 1}}
        // means exactly once in each of three types, with no repeated and no missing call.
        std::map<int, int> counts;
        for (const auto& call : m_proxy->calls) {
            if (call.subscribe != subscribe || call.id != 77) {
                continue;
            }
            for (const auto& [child, codes] : call.codes) {
                counts[child] += static_cast<int>(std::count(codes.begin(), codes.end(), code));
            }
        }
        return counts;
    }
    std::uint32_t lastCount() const
    {
        const auto counts = m_host.of(5000028);
        // The page reports its row count upward in message 5000028, in l. The 999 stands for no
        // message yet and cannot be taken for a count these tests expect.
        return counts.empty() ? 999u : counts.back().l;
    }
    std::shared_ptr<COpenPositionData> shown(const QString& code) const
    {
        // Gives null when the model has no row of that code, which is what the waits for a row's
        // removal look for.
        return std::dynamic_pointer_cast<COpenPositionData>(m_page->model()->findRow(code));
    }

    norva::test::CRecordingHost m_host;
    std::shared_ptr<norva::test::CRecordingProxy> m_proxy;
    CPostionPage* m_page = nullptr;
};

// Follows one contract from its first push to its release. MHIH4 is pushed beside it and left
// alone, so that one contract is still held when the page ends.
TEST_F(PositionPageTest, APositionComesIsRevaluedAndGoesWithItsQuoteSubscriptions)
{
    const std::map<int, int> once{{1, 1}, {2, 1}, {3, 1}};
    push(position("MHIH4", 2, 1, 2500000, 2));
    push(position("HSIH4", 1, 3, 2500000, 2));
    // Pushes reach the page through the event loop, and its model may not exist before then, so
    // the wait checks for it first.
    ASSERT_TRUE(waitFor([&] { return m_page->model() != nullptr && m_page->model()->rowCount() == 2; }));
    EXPECT_EQ(calls("HSIH4", true), once);
    EXPECT_EQ(lastCount(), 2u);
    EXPECT_EQ(m_page->quoteSubscriptions().at(dc::recordTypeId<pbq::QuoteSnapshot>()).count("HKFE_HSIH4_0"), 1u);

    m_page->slotSubScribeData(snapshot("HSIH4", 25100));
    // (25100 - 25000) * 3 * 50 = 15,000, the same arithmetic as in the valuation cases.
    EXPECT_EQ(shown("HSIH4")->text(7), QStringLiteral("+15,000.00"));
    // Another grade than the user's right (delayed here) changes nothing.
    m_page->slotSubScribeData(snapshot("HSIH4", 25200, 0, 1));
    EXPECT_EQ(shown("HSIH4")->text(4), QStringLiteral("25100"));

    push(position("HSIH4", 1, 5, 2500000, 2));
    ASSERT_TRUE(waitFor([&] { return shown("HSIH4")->text(3) == QStringLiteral("5"); }));
    // The new quantity is valued at once with the last price already held: 100 * 5 * 50 = 25,000.
    EXPECT_EQ(shown("HSIH4")->text(7), QStringLiteral("+25,000.00"));
    // A change of quantity must not subscribe again, so the counts are still one for each type.
    EXPECT_EQ(calls("HSIH4", true), once);

    // Dropping the earlier messages makes lastCount() below read the one sent for the removal.
    m_host.clear();
    // A quantity of 0 closes the position: the row goes, its quotes are released and the count
    // falls to 1.
    push(position("HSIH4", 1, 0, 2500000, 2));
    ASSERT_TRUE(waitFor([&] { return shown("HSIH4") == nullptr; }));
    EXPECT_EQ(calls("HSIH4", false), once);
    EXPECT_EQ(lastCount(), 1u);
    EXPECT_EQ(m_page->quoteSubscriptions().at(dc::recordTypeId<pbq::QuoteSnapshot>()).count("HKFE_HSIH4_0"), 0u);

    // The page's end releases what it still holds.
    delete m_page;
    // TearDown deletes the page too, so the pointer must not keep the old address.
    m_page = nullptr;
    EXPECT_EQ(calls("MHIH4", false), once);
}

TEST_F(PositionPageTest, TheResetEmptiesThePageAndReleasesItsContracts)
{
    push(position("HSIH4", 1, 3, 2500000, 2));
    ASSERT_TRUE(waitFor([&] { return m_page->model() != nullptr && m_page->model()->rowCount() == 1; }));
    // Status 11 is the reset: it clears the rows while the account's records stay filed, and it
    // has to release the quotes as a closed position does.
    m_page->slotLoginStatus(static_cast<EInitAccStatus>(11), QString());
    ASSERT_TRUE(waitFor([&] { return m_page->model()->rowCount() == 0; }));
    EXPECT_EQ(lastCount(), 0u);
    EXPECT_EQ(calls("HSIH4", false), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
}

// In the cases below an order in state 2 is listed with disabled buttons, one in state 5 is listed
// with enabled ones, and one in state 7 is not listed or leaves the list.
std::shared_ptr<tg::FutureOrderInfo> order(const std::string& number, int state, int type = 2, int exchange = 6,
                                           const std::string& code = "HSIH4")
{
    auto record = std::make_shared<tg::FutureOrderInfo>();
    record->set_order_no(number);
    record->set_state(static_cast<tg::OrderStatusType>(state));
    record->set_order_type(static_cast<tg::OrderTypeType>(type));
    record->set_exchange(static_cast<norva::trade::common::ExchangeType>(exchange));
    record->set_instr_code(code);
    record->set_direct(static_cast<tg::BSDirectType>(1));
    record->set_vol(1);
    return record;
}

// Holds the pending order page under a recording host and presses its row buttons without showing
// a window.
class PendingPageTest : public FuturePagesTest
{
protected:
    void SetUp() override
    {
        FuturePagesTest::SetUp();
        m_host.resize(900, 300);
        m_page = new CPendingOrderPage(2, {m_dataCenter, nullptr, nullptr}, &m_host);
        m_page->resize(900, 300);
        m_page->slotLoginStatus(static_cast<EInitAccStatus>(21), QString());
        // keys() and press() use the model and the buttons without a null check, so both have to
        // exist by the end of the set-up.
        m_page->ensureSetUp();
    }
    void TearDown() override
    {
        delete m_page;
        FuturePagesTest::TearDown();
    }
    void push(const std::shared_ptr<tg::FutureOrderInfo>& record) { file(record->order_no(), record); }
    QStringList keys() const
    {
        QStringList out;
        // The keys in the order in which the table shows its rows, top first, so a comparison
        // checks the sorting too.
        for (int i = 0; i < m_page->model()->rowCount(); ++i) {
            out << m_page->model()->rowAt(i)->key();
        }
        return out;
    }
    std::vector<std::uint32_t> counts() const
    {
        std::vector<std::uint32_t> out;
        // One entry for each 5000029 message in the order sent, which shows an extra or missing
        // report as well as a wrong number.
        for (const auto& message : m_host.of(5000029)) {
            out.push_back(message.l);
        }
        return out;
    }
    // Presses (and, unless only pressing, releases) the row's button as the mouse does.
    void press(const QString& key, int button, bool release)
    {
        auto* buttons = m_page->buttons();
        const QRect cell(0, 0, 120, 24);
        QImage canvas(cell.size(), QImage::Format_ARGB32);
        QPainter painter(&canvas);
        // Painting comes first because the buttons get their rectangles while they are drawn;
        // before that there is no place to press. The image is only a surface to draw on.
        buttons->paint(key, cell, &painter, false);
        painter.end();
        QRect target;
        for (const auto& info : buttons->buttons(key)) {
            if (info.id == button) {
                target = info.paintedRect;
            }
        }
        // An ASSERT in a helper leaves the helper and not the test, so a button that was never
        // painted fails here without a press being sent.
        ASSERT_TRUE(target.isValid());
        QMouseEvent down(QEvent::MouseButtonPress, target.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        buttons->mousePress(key, cell, &down);
        if (release) {
            this->release(key, target.center());
        }
        // Kept for tests that let the button go later, so that the release lands on the very point
        // of the press.
        m_pressed = target.center();
    }
    void release(const QString& key, QPoint at)
    {
        // The event names the left button as the one released and reports no button as still held.
        // The cell has to be the same rectangle as in press().
        QMouseEvent up(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        m_page->buttons()->mouseRelease(key, QRect(0, 0, 120, 24), &up);
    }

    norva::test::CRecordingHost m_host;
    CPendingOrderPage* m_page = nullptr;
    QPoint m_pressed;
};

TEST_F(PendingPageTest, WorkingOrdersAreListedNewestNumberFirstAndLeaveWhenTheyEnd)
{
    push(order("A-100", 2));
    ASSERT_TRUE(waitFor([&] { return keys().size() == 1; }));
    push(order("B-200", 5));
    push(order("C-300", 7));
    ASSERT_TRUE(waitFor([&] { return keys().size() == 2; }));
    // The row of B-200 already makes the count 2, so this pause gives C-300 time to turn up
    // wrongly before its absence is checked.
    QTest::qWait(100);
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("B-200"), QStringLiteral("A-100")}));
    // One report for each change of the count; C-300 in state 7 causes none.
    EXPECT_EQ(counts(), (std::vector<std::uint32_t>{1, 2}));
    for (const auto& button : m_page->buttons()->buttons(QStringLiteral("A-100"))) {
        EXPECT_FALSE(button.enabled) << button.id;
    }
    for (const auto& button : m_page->buttons()->buttons(QStringLiteral("B-200"))) {
        EXPECT_TRUE(button.enabled) << button.id;
    }
    push(order("A-100", 7));
    ASSERT_TRUE(waitFor([&] { return keys().size() == 1; }));
    EXPECT_EQ(counts().back(), 1u);
    // An order of a contract the contract data does not know is not shown.
    push(order("D-400", 5, 2, 6, "NOPE"));
    // Nothing is expected to happen, so there is no event to wait for and only a fixed pause can
    // show that no row came.
    QTest::qWait(150);
    EXPECT_EQ(keys(), QStringList{QStringLiteral("B-200")});

    m_page->slotLoginStatus(static_cast<EInitAccStatus>(11), QString());
    ASSERT_TRUE(waitFor([&] { return keys().isEmpty(); }));
    EXPECT_EQ(counts().back(), 0u);
}

TEST_F(PendingPageTest, ACancelReleasedAfterAnotherOrderCameTakesTheOrderWhoseButtonWasPressed)
{
    push(order("A-100", 5));
    push(order("B-200", 5));
    ASSERT_TRUE(waitFor([&] { return keys().size() == 2; }));
    // Row 1 is A-100, since B-200 sorts above it. The selected order and the pressed one therefore
    // differ, and a cancel that took the selection would be caught.
    m_page->table()->selectRow(1);
    press(QStringLiteral("B-200"), 18, false);
    // A newer order sorts above both before the button is let go.
    push(order("Z-900", 5));
    ASSERT_TRUE(waitFor([&] { return keys().size() == 3; }));
    // By now Z-900 is on top and B-200 has moved down a row, so a cancel tied to the row's
    // position would take another order.
    release(QStringLiteral("B-200"), m_pressed);
    const auto cancels = m_host.of(5000021);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].w, 18u);
    EXPECT_EQ(cancels[0].text, QStringLiteral("FUTURES"));
    // The pointer travelled as void*, so it has to be cast back to the interface it was sent as
    // before it is cast down to the row type.
    const auto* sent = static_cast<CPendingOrderData*>(static_cast<norva::pylon::uicore::IBaseHpfTableData*>(cancels[0].data));
    EXPECT_EQ(sent->order()->order_no(), "B-200");
    EXPECT_EQ(m_page->getCurrentData()->key(), QStringLiteral("B-200"));
}

TEST_F(PendingPageTest, AStopMarketModifyOnHkfeIsRefusedOnCmeSentAndTheOverviewIsAskedFirst)
{
    // Both orders have type 3 and are in a state with working buttons; they differ in the
    // exchange, which decides between refusal and sending.
    push(order("H-1", 5, 3, 6, "HSIH4"));
    push(order("C-1", 5, 3, 4, "ESH4"));
    ASSERT_TRUE(waitFor([&] { return keys().size() == 2; }));
    CBoxWatch box;
    // Armed before the press, because the box comes up while the press is being handled.
    box.arm(m_page);
    press(QStringLiteral("H-1"), 17, true);
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.text, QStringLiteral("目前版本暂不支持更改此订单类型\n如需更改下单，请使用Norva Pro"));
    EXPECT_TRUE(m_host.of(5000020).empty());

    m_page->setHostKind(292);
    press(QStringLiteral("C-1"), 17, true);
    ASSERT_EQ(m_host.of(5000020).size(), 1u);
    // The order between two codes matters here, and of() returns a single code, so the whole
    // message list is searched.
    const auto& sent = m_host.messages();
    const auto modify = std::find_if(sent.begin(), sent.end(), [](const auto& m) { return m.code == 5000020; });
    const auto overview = std::find_if(sent.begin(), sent.end(), [](const auto& m) { return m.code == 5000011; });
    ASSERT_NE(overview, sent.end());
    // Both iterators point into the same list, so the smaller distance from its start is the
    // earlier message.
    EXPECT_LT(overview - sent.begin(), modify - sent.begin());
    EXPECT_EQ(overview->w, 0u);
    EXPECT_EQ(overview->l, 2u);
    EXPECT_EQ(modify->w, 17u);
    EXPECT_EQ(modify->text, QStringLiteral("FUTURES"));
}

TEST_F(PendingPageTest, ATriggeredStopOrderLosesItsModifyButtonForGood)
{
    push(order("S-1", 3, 17));
    ASSERT_TRUE(waitFor([&] { return keys().size() == 1; }));
    push(order("S-1", 5, 17));
    // The row is there before its buttons reflect the new state, so the wait tests for an empty
    // list before it reads the first button.
    ASSERT_TRUE(waitFor([&] {
        const auto buttons = m_page->buttons()->buttons(QStringLiteral("S-1"));
        return !buttons.empty() && !buttons[0].visible;
    }));
    // A further state must not bring the button back: the row remembers that the order was
    // triggered and does not judge by the present state alone.
    push(order("S-1", 6, 17));
    QTest::qWait(100);
    EXPECT_FALSE(m_page->buttons()->buttons(QStringLiteral("S-1"))[0].visible);
    EXPECT_TRUE(m_page->buttons()->buttons(QStringLiteral("S-1"))[1].visible);
}

}  // namespace
