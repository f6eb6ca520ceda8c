// Instrument and plate tables: what the persists write as sqlite3 shows it, what the reads give
// back, the deletes, and files whose listed names or records are hostile.

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "cache_test_support.h"

using namespace norva::test;
using google::protobuf::util::MessageDifferencer;

namespace {

// The expected names are spelled out here instead of being built, so a change in how the client
// joins market, type and subtype after the I_ prefix shows up as a failing test.
constexpr const char* kStockTable = "I_SEHK_STOCKS_EQUITY_ORDINARY_SHARES";
constexpr const char* kFutureTable = "I_HKFE_FUTURE_EQUITY_INDEX_FUTURE";

// Order and duplicates are kept as given. An empty list yields a response without instruments,
// which is a different input from the null pointer that one test also passes.
std::shared_ptr<norva::quote::SyncInstrRsp> instrumentList(
    const std::vector<norva::common::InstrumentInfo>& list)
{
    auto response = std::make_shared<norva::quote::SyncInstrRsp>();
    for (const auto& instrument : list) {
        *response->add_instruments() = instrument;
    }
    return response;
}

// Entries carry just the base part of a stock, and that stock is a Hong Kong one whatever zone is
// given; zone and type are set on the plate itself. With no codes the plate still has its zone and
// type, which is how the test gets a plate table without rows.
norva::common::PlateSharedInfo plateList(norva::common::ZoneType zone, norva::common::PlateType type,
                                         const std::vector<std::string>& codes)
{
    norva::common::PlateSharedInfo plate;
    plate.set_zone(zone);
    plate.set_plate_type(type);
    for (const std::string& code : codes) {
        *plate.add_info() = hkStock(code).base();
    }
    return plate;
}

std::shared_ptr<norva::quote::QueryPlateSharedListMsgRsp> plateResponse(
    const std::vector<norva::common::PlateSharedInfo>& plates)
{
    auto response = std::make_shared<norva::quote::QueryPlateSharedListMsgRsp>();
    for (const auto& plate : plates) {
        *response->add_infos() = plate;
    }
    return response;
}

std::vector<std::string> codesOf(const norva::quote::SyncInstrRsp& response)
{
    std::vector<std::string> codes;
    for (const auto& instrument : response.instruments()) {
        codes.push_back(instrument.base().instr_code());
    }
    return codes;
}

// Upper-case digits are needed because SQLite's hex() writes upper case and the two strings are
// compared directly. The result also serves as the body of an x'...' literal.
std::string hexOf(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    // The byte must be unsigned: 0xE5 is 229, giving 229 >> 4 = 14 (E) and 229 & 15 = 5. As a
    // signed char it would be -27, and the shift would give a negative index.
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

using CacheInstrumentTest = CacheTest;

}  // namespace

TEST_F(CacheInstrumentTest, PersistMakesTheTablesAndRowsSqliteShows)
{
    const auto stock = hkStock("00700");
    const auto future = hkFuture("HSI2406");
    // The future sits between two stocks, and the stock codes are in descending order, so the
    // later checks can tell input order, table order and code order apart.
    m_client->PersistInstruments(instrumentList({stock, future, hkStock("00005")}));

    EXPECT_EQ(shell(".schema all_instrument_table_name"),
              "CREATE TABLE all_instrument_table_name(table_name varchar(50));");
    EXPECT_EQ(
        shell(std::string(".schema ") + kStockTable),
        std::string("CREATE TABLE ") + kStockTable + "(code varchar(50) PRIMARY KEY,instr varchar(200));");
    // The last column is the position in the primary key: 1 for code, 0 for a column outside the
    // key.
    EXPECT_EQ(shell(std::string("SELECT name, type, pk FROM pragma_table_info('") + kFutureTable + "');"),
              "code|varchar(50)|1\ninstr|varchar(200)|0");
    // The names in ascending order, once each.
    EXPECT_EQ(shell("SELECT table_name FROM all_instrument_table_name;"),
              std::string(kFutureTable) + "\n" + kStockTable);
    // For a blob, length() counts bytes, so it can be compared with the serialized size. For text
    // it would count characters and stop at the first zero byte, which is why the type is checked
    // alongside it.
    EXPECT_EQ(shell(std::string("SELECT code, typeof(instr), length(instr) FROM ") + kStockTable +
                    " ORDER BY code;"),
              "00005|blob|" + std::to_string(hkStock("00005").ByteSizeLong()) + "\n00700|blob|" +
                  std::to_string(stock.ByteSizeLong()));
    // protoc reads the stored bytes as the instrument that was written.
    const std::string hex = shell(std::string("SELECT hex(instr) FROM ") + kFutureTable + ";");
    EXPECT_EQ(hex, hexOf(future.SerializeAsString()));
    const std::string decoded = protocDecode(hex, "norva.common.InstrumentInfo");
    EXPECT_NE(decoded.find("instr_code: \"HSI2406\""), std::string::npos) << decoded;
    EXPECT_NE(decoded.find("contract_multiplier: 50"), std::string::npos) << decoded;

    // Reading follows the name list, so the HKFE table comes before the SEHK one although a stock
    // was first in the input. Inside a table the rows come in the order written: 00700 before
    // 00005.
    const auto back = m_client->ReqInstruments();
    ASSERT_EQ(back->instruments_size(), 3);
    EXPECT_TRUE(MessageDifferencer::Equals(back->instruments(0), future));
    EXPECT_EQ(codesOf(*back), (std::vector<std::string>{"HSI2406", "00700", "00005"}));
}

TEST_F(CacheInstrumentTest, EdgeCasesOfPersistAndRead)
{
    // Attached before the first read, because that read is the one expected to log the missing
    // list table.
    auto capture = CLogCapture::attach();
    // A fresh file: nothing listed, the failure logged at DEBUG.
    EXPECT_EQ(m_client->ReqInstruments()->instruments_size(), 0);
    // Neither an empty response nor a null one may create a table, not even the name list, so
    // T_VERSION is still alone afterwards.
    m_client->PersistInstruments(instrumentList({}));
    m_client->PersistInstruments(nullptr);
    EXPECT_EQ(tables(), "T_VERSION");
    const auto lines = capture->finish();
    EXPECT_TRUE(containsLine(lines, "DEBUG"));
    EXPECT_TRUE(containsLine(lines, " SQLITE_ERROR[1]: "));

    // An empty code: its table is made, no row written.
    m_client->PersistInstruments(instrumentList({makeInstrument(
        "", norva::common::NASDAQ, norva::common::STOCKS, norva::common::EQUITY_ORDINARY_SHARES)}));
    // The count also proves that the table exists, since the shell would print an error instead of
    // 0 otherwise.
    EXPECT_EQ(shell("SELECT count(*) FROM I_NASDAQ_STOCKS_EQUITY_ORDINARY_SHARES;"), "0");

    // Twice without a delete: one row per code, every name listed twice, every instrument read twice.
    m_client->PersistInstruments(instrumentList({hkStock("00700")}));
    // Same code with another lot size, so the surviving record can be identified by its value.
    auto changed = hkStock("00700");
    changed.set_lot_size(100);
    m_client->PersistInstruments(instrumentList({changed}));
    EXPECT_EQ(shell(std::string("SELECT count(*) FROM ") + kStockTable + ";"), "1");
    // Each of these persists appends the names known so far, and the list has no key to stop
    // repeats. The first adds the NASDAQ name, the second and third add both names: 1 + 1 + 1 = 3
    // for NASDAQ and 1 + 1 = 2 for the stock table.
    EXPECT_EQ(shell("SELECT table_name, count(*) FROM all_instrument_table_name GROUP BY 1 ORDER BY 1;"),
              "I_NASDAQ_STOCKS_EQUITY_ORDINARY_SHARES|3\n" + std::string(kStockTable) + "|2");
    const auto twice = m_client->ReqInstruments();
    // The single stored row appears twice because its table is listed twice. The NASDAQ table is
    // visited as well but has no rows to add.
    EXPECT_EQ(codesOf(*twice), (std::vector<std::string>{"00700", "00700"}));
    // The first record stays: a second persist does not replace it.
    EXPECT_EQ(twice->instruments(twice->instruments_size() - 1).lot_size(), 500u);
}

TEST_F(CacheInstrumentTest, ZeroBytesAndQuotesRoundTrip)
{
    // An empty stock part serializes as a tag and a zero length: zero bytes inside the record.
    auto stock = hkStock("O'X");
    stock.mutable_stock();
    // The explicit length matters: without it the string would end at the zero byte and hold just
    // "a".
    stock.mutable_proc()->set_code(std::string("a\0b", 3));
    const std::string bytes = stock.SerializeAsString();
    // Guards the test's own premise. Without a zero byte in the record, the size comparison below
    // would not show whether the write stops early.
    ASSERT_NE(bytes.find('\0'), std::string::npos);
    m_client->PersistInstruments(instrumentList({stock}));
    EXPECT_EQ(shell(std::string("SELECT code, length(instr) FROM ") + kStockTable + ";"),
              "O'X|" + std::to_string(bytes.size()));
    // Full equality covers the read direction: a record cut at its first zero byte would either
    // fail to parse or lack fields.
    const auto back = m_client->ReqInstruments();
    ASSERT_EQ(back->instruments_size(), 1);
    EXPECT_TRUE(MessageDifferencer::Equals(back->instruments(0), stock));

    // Rows an older writer stored as text are read as well.
    shell(std::string("INSERT INTO ") + kStockTable + " VALUES ('T1', CAST(x'" +
          hexOf(hkStock("T1").SerializeAsString()) + "' AS TEXT));");
    // T1 needs no new list entry, because it was put into a table that is already listed. It
    // follows O'X as the later row.
    EXPECT_EQ(codesOf(*m_client->ReqInstruments()), (std::vector<std::string>{"O'X", "T1"}));

    EXPECT_TRUE(m_client->DeleteInstruments());
    EXPECT_EQ(tables(), "T_VERSION");
}

TEST_F(CacheInstrumentTest, DeleteDropsTheListedTablesAndChecksAgainAfterwards)
{
    m_client->PersistInstruments(instrumentList({hkStock("00700"), hkFuture("HSI2406")}));
    // Attached after the persist, so the lines counted below belong to the delete alone.
    auto capture = CLogCapture::attach();
    EXPECT_TRUE(m_client->DeleteInstruments());
    const auto lines = capture->finish();
    EXPECT_EQ(tables(), "T_VERSION");
    EXPECT_TRUE(containsLine(lines, " TRY EXE:SELECT * FROM all_instrument_table_name"));
    // One delete logs this query twice, before the drops and again afterwards. A change that
    // leaves out the second look makes the count 1.
    EXPECT_EQ(countLines(lines, " strSQL:SELECT * FROM all_instrument_table_name"), 2);

    // The name set was emptied: the next persist makes every table again.
    m_client->PersistInstruments(instrumentList({hkStock("00700")}));
    // Names come in binary order, with upper case before lower case, which puts the all_ list
    // last.
    EXPECT_EQ(tables(), std::string(kStockTable) + " T_VERSION all_instrument_table_name");
    EXPECT_EQ(codesOf(*m_client->ReqInstruments()), (std::vector<std::string>{"00700"}));

    // A delete that fails reports false and forgets nothing.
    shell("DROP TABLE all_instrument_table_name;");
    // Without the list the client cannot tell which tables to drop, so the stock table stays in
    // the file and its name stays in the client's set.
    EXPECT_FALSE(m_client->DeleteInstruments());
    m_client->PersistInstruments(instrumentList({hkStock("00005")}));
    // The table was still known, so it is not looked up or made again; only listed.
    EXPECT_EQ(shell("SELECT table_name FROM all_instrument_table_name;"), kStockTable);
}

TEST_F(CacheInstrumentTest, ListedNamesThatAreNoTablesOfOursRunNoSql)
{
    // This table is the witness: its one row must survive all that the listed names could cause.
    m_client->PersistKline(
        klineResponse(norva::common::SEHK, "00700", norva::quote::DAY, {makeKline(1, 10)}));
    m_client->PersistInstruments(instrumentList({hkStock("00700")}));
    // Hostile names written into the list by hand, and a listed table that is gone.
    shell(
        "INSERT INTO all_instrument_table_name VALUES ('x; DROP TABLE K_DAY_SEHK'), "
        "('I_SEHK_STOCKS_EQUITY_ORDINARY_SHARES; DROP TABLE K_DAY_SEHK'), ('K_DAY_SEHK'), (NULL), "
        "('I_NYSE_STOCKS_EQUITY_ORDINARY_SHARES');");

    auto capture = CLogCapture::attach();
    // Of the listed entries just the real stock table yields rows. K_DAY_SEHK exists but is no
    // instrument table, the NYSE name has the right form but no table, and the NULL entry must be
    // passed over too.
    EXPECT_EQ(codesOf(*m_client->ReqInstruments()), (std::vector<std::string>{"00700"}));
    // A skipped name or a listed table that no longer exists does not turn the result to false.
    EXPECT_TRUE(m_client->DeleteInstruments());
    const auto lines = capture->finish();
    // The skipped name is still logged, so the absence of a statement has to be checked
    // separately. That negative check only proves something while its text matches the way the
    // client spells the statement.
    EXPECT_TRUE(containsLine(lines, "x; DROP TABLE K_DAY_SEHK"));
    EXPECT_FALSE(containsLine(lines, "TRY EXE:SELECT  * FROM x;"));
    EXPECT_EQ(shell("SELECT count(*) FROM K_DAY_SEHK;"), "1");
    EXPECT_EQ(tables(), "K_DAY_SEHK T_VERSION");
}

TEST_F(CacheInstrumentTest, PlatesWriteOnceAndReadByName)
{
    // The codes are deliberately out of order and one contains a quote, so the checks cover both
    // row order and the handling of quotes in values.
    const auto etf = plateList(norva::common::HK, norva::common::ETF, {"02800", "O'X", "03033"});
    const auto red = plateList(norva::common::HK, norva::common::RED_SHIPS, {"00941"});
    const auto emptyPlate = plateList(norva::common::US, norva::common::MAIN, {});
    m_client->PersistPlateSharedList(plateResponse({etf, red, emptyPlate}));
    // Plate tables have no primary key, so writing again would store duplicate rows. The three ETF
    // rows seen below, instead of six, show that the second call added nothing.
    m_client->PersistPlateSharedList(plateResponse({etf, red, emptyPlate}));

    EXPECT_EQ(shell(".schema P_HK_ETF"),
              "CREATE TABLE P_HK_ETF(zone BIGINT UNSIGNED,plate BIGINT UNSIGNED,code varchar(50),instr "
              "varchar(200));");
    EXPECT_EQ(shell("SELECT table_name FROM all_plate_table_name;"), "P_HK_ETF\nP_HK_RED_SHIPS\nP_US_MAIN");
    // Zone and plate type are stored as enum numbers, here 1 for HK and 5 for ETF, while the table
    // name carries their text.
    EXPECT_EQ(shell("SELECT zone, plate, code, typeof(zone), typeof(instr) FROM P_HK_ETF;"),
              "1|5|02800|integer|blob\n1|5|O'X|integer|blob\n1|5|03033|integer|blob");

    const auto all = m_client->ReqPlateSharedList("");
    ASSERT_EQ(all->infos_size(), 2);  // the empty plate table adds no entry
    // Equals compares repeated fields by position, so these checks also fix the order of the codes
    // inside a plate.
    EXPECT_TRUE(MessageDifferencer::Equals(all->infos(0), etf));
    EXPECT_TRUE(MessageDifferencer::Equals(all->infos(1), red));

    const auto one = m_client->ReqPlateSharedList("P_HK_RED_SHIPS");
    ASSERT_EQ(one->infos_size(), 1);
    EXPECT_TRUE(MessageDifferencer::Equals(one->infos(0), red));
    // The first name has the right form but no table. The other two would change the meaning of a
    // query if they were pasted into it; they must yield an empty response, and the count below
    // shows that P_HK_ETF kept its rows.
    for (const char* name : {"P_HK_MAIN", "P_HK_ETF' OR '1'='1", "x; DROP TABLE P_HK_ETF"}) {
        EXPECT_EQ(m_client->ReqPlateSharedList(name)->infos_size(), 0) << name;
    }
    EXPECT_EQ(shell("SELECT count(*) FROM P_HK_ETF;"), "3");

    EXPECT_TRUE(m_client->DeletePlateSharedList());
    EXPECT_EQ(tables(), "T_VERSION");
    EXPECT_EQ(m_client->ReqPlateSharedList("")->infos_size(), 0);
    // The first delete removed the list table too, so a second one has nothing to read and reports
    // false.
    EXPECT_FALSE(m_client->DeletePlateSharedList());
}

TEST_F(CacheInstrumentTest, HostilePlateListNamesAreSkipped)
{
    m_client->PersistKline(
        klineResponse(norva::common::SEHK, "00700", norva::quote::DAY, {makeKline(1, 10)}));
    m_client->PersistPlateSharedList(
        plateResponse({plateList(norva::common::HK, norva::common::GME, {"08001"})}));
    shell(
        "INSERT INTO all_plate_table_name VALUES ('x; DROP TABLE K_DAY_SEHK'), ('P_HK_GME UNION SELECT "
        "1,2,3,4');");
    // The UNION name selects four values, the same number as a plate table has columns, so it
    // would run as valid SQL if it were used. One entry means that neither added name contributed
    // a row.
    EXPECT_EQ(m_client->ReqPlateSharedList("")->infos_size(), 1);
    EXPECT_EQ(m_client->ReqPlateSharedList("x; DROP TABLE K_DAY_SEHK")->infos_size(), 0);
    // The delete has to get past both added names and still drop the real plate table and the
    // list.
    EXPECT_TRUE(m_client->DeletePlateSharedList());
    EXPECT_EQ(tables(), "K_DAY_SEHK T_VERSION");
}

TEST_F(CacheInstrumentTest, PersistFailureRollsBackAndTheNextTransactionWorks)
{
    m_client->PersistInstruments(instrumentList({hkStock("00700")}));
    // The table is known to this process but has lost its columns behind its back.
    shell(std::string("DROP TABLE ") + kStockTable + "; CREATE TABLE " + kStockTable + "(other);");
    auto capture = CLogCapture::attach();
    // Because the table is already known, the client does not make it again, and the insert meets
    // a table without the columns it names.
    m_client->PersistInstruments(instrumentList({hkStock("00005")}));
    const auto lines = capture->finish();
    EXPECT_TRUE(containsLine(lines, " ERR MSG:SQLITE_ERROR[1]:  ERR CODE:1"));
    // SQLite refuses to begin a transaction inside an open one, so this persist can succeed only
    // if the failed one was rolled back.
    m_client->PersistInstruments(instrumentList({hkFuture("HSI2406")}));
    EXPECT_EQ(shell(std::string("SELECT code FROM ") + kFutureTable + ";"), "HSI2406");
    // The first persist lists 1 name, the failed one leaves none behind, and the last one lists
    // both known names: 1 + 0 + 2 = 3. A list entry surviving the failure would make it 4.
    EXPECT_EQ(shell("SELECT count(*) FROM all_instrument_table_name;"), "3");
}
