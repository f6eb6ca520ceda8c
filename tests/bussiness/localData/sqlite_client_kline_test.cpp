// K-line tables: the table sqlite3 shows, the windows read back, replacing and deleting rows,
// and a failing persist that must not leave its transaction open.

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "cache_test_support.h"

using namespace norva::test;
using google::protobuf::util::MessageDifferencer;
using norva::quote::QueryKLineMsgReq;

namespace {

// Written out from the table layout, independently of the schema-driven builder.
constexpr const char* kDaySehkSchema =
    "CREATE TABLE K_DAY_SEHK(code varchar(50),exchange INTEGER,high BIGINT,open BIGINT,low BIGINT,close "
    "BIGINT,"
    "curr_vol BIGINT UNSIGNED,vol BIGINT UNSIGNED,open_interest BIGINT UNSIGNED,amount BIGINT,rise_fall "
    "BIGINT,"
    "r_f_ratio BIGINT,settlement_price BIGINT,pre_settlement BIGINT,pre_close BIGINT,update_date_time BIGINT "
    "UNSIGNED,peroid_type INTEGER,KLineKey BIGINT UNSIGNED,total_amount BIGINT,incr_open_interrest "
    "BIGINT,PRIMARY "
    "KEY (code,KLineKey));";

// Type and direct are plain ints so that a case can pass 0 as well as the named values. Start is
// the anchor when reading by count and the lower bound when reading by range; end matters just for
// ranges and vol just for counts.
std::shared_ptr<QueryKLineMsgReq> klineRequest(const std::string& code, int type, int direct,
                                               std::uint64_t start, std::uint64_t end, std::uint64_t vol,
                                               norva::quote::KLinePeriodType period = norva::quote::DAY,
                                               norva::common::ExchangeType exchange = norva::common::SEHK)
{
    auto request = std::make_shared<QueryKLineMsgReq>();
    request->set_exchange(exchange);
    request->set_code(code);
    request->set_peroid_type(period);
    request->set_type(static_cast<norva::quote::QueryKLineMsgType>(type));
    request->set_direct(static_cast<norva::quote::QueryKLineDirectType>(direct));
    request->set_start(start);
    request->set_end(end);
    request->set_vol(vol);
    return request;
}

// Bars keep the order of the keys given, which lets a test store them unsorted. Each close is 100
// times its key, so key 1 closes at 100 and a mixed-up row is visible in its value.
std::vector<norva::quote::KlineData> bars(std::initializer_list<std::uint64_t> keys)
{
    std::vector<norva::quote::KlineData> list;
    for (const std::uint64_t key : keys) {
        list.push_back(makeKline(key, static_cast<std::int64_t>(100 * key)));
    }
    return list;
}

using CacheKlineTest = CacheTest;

}  // namespace

TEST_F(CacheKlineTest, PersistMakesTheTableAndRowsSqliteShows)
{
    // Attached before the persist because the CREATE statement is logged there too, not just the
    // inserted row.
    auto capture = CLogCapture::attach();
    m_client->PersistKline(
        klineResponse(norva::common::SEHK, "00700", norva::quote::DAY, bars({20240102000000ULL})));
    const auto lines = capture->finish();
    EXPECT_EQ(shell(".schema K_DAY_SEHK"), kDaySehkSchema);
    // The pk value is the position in the composite key: code is 1 and KLineKey is 2. Exchange and
    // peroid_type are outside it, as the table name already separates them.
    EXPECT_EQ(
        shell(
            "SELECT group_concat(name || ':' || type || ':' || pk, ' ') FROM pragma_table_info('K_DAY_SEHK') "
            "WHERE pk > 0 OR name IN ('exchange', 'peroid_type');"),
        "code:varchar(50):1 exchange:INTEGER:0 peroid_type:INTEGER:0 KLineKey:BIGINT UNSIGNED:2");
    // The exchange and period are stored as their enum numbers, 15 for SEHK and 18 for DAY. The
    // typeof checks show that the 14-digit key and the volume are kept as integers and not as text
    // or floating point.
    EXPECT_EQ(shell("SELECT code, exchange, peroid_type, KLineKey, typeof(KLineKey), close, vol, typeof(vol) "
                    "FROM K_DAY_SEHK;"),
              "00700|15|18|20240102000000|integer|2024010200000000|20240102001000|integer");
    EXPECT_TRUE(containsLine(lines, " CMD:" + std::string(kDaySehkSchema)));
    // Values are bound to placeholders, and the column list fixes their order. OR REPLACE is what
    // lets a later bar with the same code and key overwrite the stored one.
    EXPECT_TRUE(containsLine(lines,
                             " INSERT OR REPLACE INTO K_DAY_SEHK (code,exchange,high,open,low,close,curr_vol,"
                             "vol,open_interest,amount,rise_fall,r_f_ratio,settlement_price,pre_settlement,"
                             "pre_close,update_date_time,peroid_type,KLineKey,total_amount,"
                             "incr_open_interrest) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"));
    // The row log prints the exchange by name, while the table holds its number.
    EXPECT_TRUE(containsLine(lines, " SUCCESS ADD ROW0 code:00700,exchange:SEHK,KLineKey:20240102000000,"));

    // A period outside the enum names an empty part.
    m_client->PersistKline(klineResponse(norva::common::SEHK, "00700",
                                         static_cast<norva::quote::KLinePeriodType>(99), bars({1})));
    // The number 99 is still stored in the row, so the period is not lost although the table name
    // has nothing between its two underscores.
    EXPECT_EQ(shell("SELECT peroid_type, KLineKey FROM K__SEHK;"), "99|1");
    // No K-lines: nothing written, no table.
    m_client->PersistKline(klineResponse(norva::common::HKFE, "HSI", norva::quote::DAY, {}));
    m_client->PersistKline(nullptr);
    // There is no K_DAY_HKFE: a response without bars must return before the table is made.
    EXPECT_EQ(tables(), "K_DAY_SEHK K__SEHK T_VERSION");
}

TEST_F(CacheKlineTest, WindowsByCountAndByRange)
{
    // Stored out of key order, so the sorted windows below cannot come from insertion order by
    // chance.
    m_client->PersistKline(
        klineResponse(norva::common::SEHK, "00700", norva::quote::DAY, bars({4, 1, 6, 2, 5, 3})));
    // A second code in the same table with the overlapping keys 3 and 4. A query without its code
    // condition would return these bars as well.
    m_client->PersistKline(klineResponse(norva::common::SEHK, "00005", norva::quote::DAY, bars({3, 4, 7})));
    constexpr int byDate = norva::quote::BY_DATE_TIME;
    constexpr int byVol = norva::quote::BY_VOL;
    constexpr int front = norva::quote::WITH_FRONT;
    constexpr int back = norva::quote::WITH_BACK;
    struct Case
    {
        const char* label;
        std::shared_ptr<QueryKLineMsgReq> request;
        std::vector<std::uint64_t> keys;
    };
    // By count, start is included. Front walks down from it, so start 4 and vol 3 give 4, 3, 2;
    // back walks up and gives 4, 5, 6. By range, both ends are included and the result ascends
    // whatever the direction says. The largest start, 2^64 - 1, would become -1 as a signed
    // integer and match nothing with front, so expecting 6, 5 requires it to count as above all
    // stored keys.
    const std::vector<Case> cases = {
        {"front from 4, 3 bars", klineRequest("00700", byVol, front, 4, 0, 3), {4, 3, 2}},
        {"back from 4, 3 bars", klineRequest("00700", byVol, back, 4, 0, 3), {4, 5, 6}},
        {"direct 0 is back", klineRequest("00700", byVol, 0, 4, 0, 3), {4, 5, 6}},
        {"vol 0", klineRequest("00700", byVol, front, 4, 0, 0), {}},
        {"front past the newest", klineRequest("00700", byVol, front, 99, 0, 2), {6, 5}},
        {"front before the oldest", klineRequest("00700", byVol, front, 0, 0, 5), {}},
        {"back more than stored", klineRequest("00700", byVol, back, 5, 0, 10), {5, 6}},
        {"range 2 to 4", klineRequest("00700", byDate, front, 2, 4, 1), {2, 3, 4}},
        {"range, direct and vol unused", klineRequest("00700", byDate, back, 0, 99, 0), {1, 2, 3, 4, 5, 6}},
        {"range upside down", klineRequest("00700", byDate, 0, 4, 2, 0), {}},
        {"other code", klineRequest("00005", byVol, front, 5, 0, 5), {4, 3}},
        {"unknown type", klineRequest("00700", 0, front, 4, 4, 3), {}},
        {"no such code", klineRequest("09999", byDate, 0, 0, 99, 0), {}},
        {"start above 2^63", klineRequest("00700", byVol, front, 18446744073709551615ULL, 0, 2), {6, 5}},
    };
    for (const Case& c : cases) {
        // Keys are compared as an ordered list, so a window with the right bars in the wrong
        // direction fails too.
        EXPECT_EQ(keysOf(*m_client->ReqKline(c.request)), c.keys) << c.label;
    }
    // A null request still gets a response object, just an empty one, so the result can be used
    // without a null check.
    EXPECT_EQ(m_client->ReqKline(nullptr)->kdata_size(), 0);
}

TEST_F(CacheKlineTest, EveryFieldRoundTripsAndThePeriodIsTheResponses)
{
    // The fields get different values, including both signed extremes, so a swapped column or a
    // narrowing conversion changes the result.
    norva::quote::KlineData full;
    full.set_high(4102444800123LL);  // above 2^31
    full.set_open(-5);
    // Written as a subtraction because the positive literal 9223372036854775808 does not fit a
    // signed 64-bit integer.
    full.set_low(-9223372036854775807LL - 1);
    full.set_close(9223372036854775807LL);
    // SQLite integers are signed, so 2^64 - 1 is stored as -1, and converting it back to unsigned
    // on reading restores the original value.
    full.set_curr_vol(18446744073709551615ULL);  // above 2^63: stored as a negative integer
    full.set_vol(3000000000ULL);
    full.set_open_interest(7);
    full.set_amount(-123456789012LL);
    full.set_rise_fall(-42);
    full.set_r_f_ratio(-314);
    full.set_settlement_price(1);
    full.set_pre_settlement(2);
    full.set_pre_close(3);
    full.set_update_date_time(20240102093000ULL);
    full.set_peroid_type(norva::quote::MINUTE);  // overwritten by the response's period
    full.set_klinekey(20240102000000ULL);
    full.set_total_amount(8);
    full.set_incr_open_interrest(-9);
    m_client->PersistKline(klineResponse(norva::common::HKFE, "HSI", norva::quote::DAY, {full}));

    const auto back =
        m_client->ReqKline(klineRequest("HSI", norva::quote::BY_VOL, norva::quote::WITH_FRONT,
                                        20240102000000ULL, 0, 1, norva::quote::DAY, norva::common::HKFE));
    // Stops the test here if nothing came back, since kdata(0) below would be out of range.
    ASSERT_EQ(back->kdata_size(), 1);
    norva::quote::KlineData expected = full;
    // The one field expected to differ from what was written: the bar said MINUTE, the response
    // said DAY.
    expected.set_peroid_type(norva::quote::DAY);
    EXPECT_TRUE(MessageDifferencer::Equals(back->kdata(0), expected)) << back->kdata(0).ShortDebugString();
    // Only kData is filled.
    EXPECT_EQ(back->code(), "");
    EXPECT_EQ(back->exchange(), norva::common::UNKNOWN);
    EXPECT_EQ(shell("SELECT high, typeof(high), curr_vol, peroid_type FROM K_DAY_HKFE;"),
              "4102444800123|integer|-1|18");

    // Rows an outside writer stored as text or real are read by their leading digits.
    shell(
        "INSERT INTO K_DAY_HKFE(code, KLineKey, high, low, peroid_type) VALUES ('HSI', '20240103000000', ' "
        "12abc', "
        "2.75, '18');");
    // The integer column type turns the all-digit text into integers on insert, so the key range
    // still finds the row. The text ' 12abc' stays text and 2.75 stays real; they are converted on
    // reading, which skips the leading space and cuts the fraction, giving 12 and 2.
    const auto mixed =
        m_client->ReqKline(klineRequest("HSI", norva::quote::BY_DATE_TIME, 0, 20240103000000ULL,
                                        20240103000000ULL, 0, norva::quote::DAY, norva::common::HKFE));
    ASSERT_EQ(mixed->kdata_size(), 1);
    EXPECT_EQ(mixed->kdata(0).high(), 12);
    EXPECT_EQ(mixed->kdata(0).low(), 2);
    EXPECT_EQ(mixed->kdata(0).peroid_type(), norva::quote::DAY);
}

TEST_F(CacheKlineTest, ReplaceQuotedCodesAndDelete)
{
    m_client->PersistKline(klineResponse(norva::common::SEHK, "O'X", norva::quote::DAY, bars({1, 2})));
    m_client->PersistKline(klineResponse(norva::common::SEHK, "00700", norva::quote::DAY, bars({1})));
    // Key 2 already exists for this code with close 200, so 777 tells a replaced row from a kept
    // one.
    auto second = makeKline(2, 777);
    m_client->PersistKline(klineResponse(norva::common::SEHK, "O'X", norva::quote::DAY, {second}));
    // Three rows, not four: the second write replaced key 2 and left key 1 of the same code alone,
    // since a persist does not clear the code's other bars.
    EXPECT_EQ(shell("SELECT code, KLineKey, close FROM K_DAY_SEHK ORDER BY code, KLineKey;"),
              "00700|1|100\nO'X|1|100\nO'X|2|777");
    const auto quoted = m_client->ReqKline(klineRequest("O'X", norva::quote::BY_DATE_TIME, 0, 0, 9, 0));
    EXPECT_EQ(keysOf(*quoted), (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(quoted->kdata(1).close(), 777);

    // The delete takes code, exchange and period from the response and needs no bars in it. It
    // removes all rows of that code, while the table and the other code's row stay.
    m_client->DelKline(klineResponse(norva::common::SEHK, "O'X", norva::quote::DAY, {}));
    EXPECT_EQ(shell("SELECT code, KLineKey FROM K_DAY_SEHK;"), "00700|1");

    auto capture = CLogCapture::attach();
    // No table for this period and exchange: the delete changes and logs nothing, a read logs.
    m_client->DelKline(klineResponse(norva::common::NYSE, "IBM", norva::quote::WEEK, {}));
    m_client->DelKline(nullptr);
    EXPECT_TRUE(capture->finish().empty());
    // A new capture is needed so that the lines of the read are not mixed with those of the silent
    // deletes.
    capture = CLogCapture::attach();
    // Unlike the delete, a read of a missing table runs its query and lets it fail. The caller
    // gets an empty response, and the failure appears in the log at DEBUG.
    EXPECT_EQ(m_client
                  ->ReqKline(klineRequest("IBM", norva::quote::BY_VOL, 1, 1, 0, 5, norva::quote::WEEK,
                                          norva::common::NYSE))
                  ->kdata_size(),
              0);
    const auto lines = capture->finish();
    EXPECT_TRUE(containsLine(lines, " TRY EXE:SELECT * FROM (SELECT * FROM K_WEEK_NYSE WHERE code = ? AND"));
    EXPECT_TRUE(containsLine(lines, "DEBUG"));
    EXPECT_TRUE(containsLine(lines, " SQLITE_ERROR[1]: "));
    // Neither the delete nor the read may create the table it asked for.
    EXPECT_EQ(tables(), "K_DAY_SEHK T_VERSION");
}

TEST_F(CacheKlineTest, AFailedPersistRollsBackSoTheNextOneWorks)
{
    // A K_DAY_SEHK made by hand without the open column: the insert cannot be prepared inside
    // the transaction.
    shell(
        "CREATE TABLE K_DAY_SEHK(code varchar(50), exchange INTEGER, high BIGINT, KLineKey BIGINT UNSIGNED, "
        "PRIMARY KEY (code, KLineKey));");
    auto capture = CLogCapture::attach();
    m_client->PersistKline(klineResponse(norva::common::SEHK, "00700", norva::quote::DAY, bars({1, 2})));
    // A different table, so this persist can fail only through a transaction left open by the one
    // before it.
    m_client->PersistKline(klineResponse(norva::common::HKFE, "HSI", norva::quote::DAY, bars({1, 2, 3})));
    const auto lines = capture->finish();
    EXPECT_TRUE(containsLine(lines, " SQLITE_ERROR[1]: "));
    // Part of the message SQLite gives when BEGIN runs inside an open transaction.
    EXPECT_FALSE(containsLine(lines, "within a transaction"));
    // Both tables are counted in one call: no row in the broken one and all three bars in the
    // other.
    EXPECT_EQ(shell("SELECT count(*) FROM K_DAY_SEHK; SELECT count(*) FROM K_DAY_HKFE;"), "0\n3");

    // A failure on a later row undoes the earlier rows of the same call.
    shell(
        "CREATE TRIGGER refuse BEFORE INSERT ON K_DAY_HKFE WHEN NEW.KLineKey = 9 BEGIN SELECT RAISE(ABORT, "
        "'no'); "
        "END;");
    // Keys 7 and 8 are inserted before the trigger refuses 9. ABORT undoes just the statement that
    // failed and keeps the transaction open, so the two earlier rows disappear only if the client
    // rolls back itself.
    m_client->PersistKline(klineResponse(norva::common::HKFE, "HSI", norva::quote::DAY, bars({7, 8, 9})));
    // Without the rollback, 7 and 8 would be listed after 3.
    EXPECT_EQ(shell("SELECT group_concat(KLineKey) FROM K_DAY_HKFE;"), "1,2,3");
    // The trigger fires on inserts alone, so it does not hinder this delete, which also shows that
    // the connection is usable after the failed persist.
    m_client->DelKline(klineResponse(norva::common::HKFE, "HSI", norva::quote::DAY, {}));
    EXPECT_EQ(shell("SELECT count(*) FROM K_DAY_HKFE;"), "0");
}
