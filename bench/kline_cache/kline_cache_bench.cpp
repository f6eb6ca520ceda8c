// Median time of ReqKline (BY_VOL, 300 bars) and PersistKline (600 bars, one transaction) beside
// the same read and insert written directly on the SQLite C interface: one prepared statement,
// sqlite3_column_int64, the same KlineData records. Both forms alternate in one run, on one file.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bussiness/localData/sqlite_client.h"
#include "quote_msg_def.pb.h"

namespace {

using Clock = std::chrono::steady_clock;
using norva::quote::KlineData;
using norva::quote::QueryKLineMsgReq;
using norva::quote::QueryKLineMsgRsp;

constexpr int kCodes = 1000;
constexpr int kBarsPerCode = 1000;
// Must stay at least as large as the highest offset main adds to kFirstKey for a read start (899)
// plus one; otherwise the window's upper end lies past the stored bars and reads can come back
// short.
constexpr int kReadBars = 300;
constexpr int kWriteBars = 600;
// Base of every bar key. The bars of a code take this value plus 0, 1, 2 and so on as plain
// integers, so a key can be computed from a bar's index without calendar arithmetic.
constexpr std::uint64_t kFirstKey = 20200101000000ULL;

// Zero-pads to five digits, so 42 gives "00042". fillTable and the read loop both go through here,
// which makes a randomly drawn code match stored rows.
std::string codeName(int i)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%05d", i);
    return text;
}

// Derives the prices and volumes from the seed so that neighbouring bars differ: seed 1000 gives
// high 1030, low 980 and curr_vol 3000. The seed must not be negative, because the volumes cast it
// to an unsigned type.
KlineData makeBar(std::uint64_t key, std::int64_t seed)
{
    KlineData bar;
    bar.set_high(seed + 30);
    bar.set_open(seed + 10);
    bar.set_low(seed - 20);
    bar.set_close(seed);
    bar.set_curr_vol(static_cast<std::uint64_t>(seed) * 3);
    bar.set_vol(static_cast<std::uint64_t>(seed) * 7);
    bar.set_open_interest(11);
    bar.set_amount(seed * 100);
    bar.set_rise_fall(-5);
    bar.set_r_f_ratio(-12);
    bar.set_settlement_price(seed + 1);
    bar.set_pre_settlement(seed + 2);
    bar.set_pre_close(seed - 1);
    bar.set_update_date_time(key + 1);
    bar.set_peroid_type(norva::quote::DAY);
    bar.set_klinekey(key);
    bar.set_total_amount(seed * 1000);
    bar.set_incr_open_interrest(3);
    return bar;
}

// Accepts the three non-error results, so one helper serves exec, prepare and step alike. Any
// other result prints SQLite's message and ends the process, so callers can ignore the return
// value.
bool check(int result, sqlite3* db, const char* what)
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
    return true;
}

// The insert as the direct form writes it: one statement, the schema's column order.
constexpr const char* kInsert =
    "INSERT OR REPLACE INTO K_DAY_SEHK (code,exchange,high,open,low,close,curr_vol,vol,open_interest,amount,"
    "rise_fall,r_f_ratio,settlement_price,pre_settlement,pre_close,update_date_time,peroid_type,KLineKey,"
    "total_amount,incr_open_interrest) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";

// Fills all 20 parameters of kInsert, so nothing remains from the previous row when the statement
// is reused. The statement must be fresh or reset, since SQLite refuses to bind to one that is
// still being stepped.
void bindBar(sqlite3_stmt* insert, const std::string& code, const KlineData& bar)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the code string need not outlive this
    // call.
    sqlite3_bind_text(insert, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, norva::common::SEHK);
    // The order must follow the column list of kInsert from high onwards; a swapped pair would
    // still bind and store wrong figures without an error. Unsigned fields are cast because SQLite
    // integers are signed 64-bit, and directRead casts them back.
    const std::int64_t values[] = {bar.high(),
                                   bar.open(),
                                   bar.low(),
                                   bar.close(),
                                   static_cast<std::int64_t>(bar.curr_vol()),
                                   static_cast<std::int64_t>(bar.vol()),
                                   static_cast<std::int64_t>(bar.open_interest()),
                                   bar.amount(),
                                   bar.rise_fall(),
                                   bar.r_f_ratio(),
                                   bar.settlement_price(),
                                   bar.pre_settlement(),
                                   bar.pre_close(),
                                   static_cast<std::int64_t>(bar.update_date_time()),
                                   bar.peroid_type(),
                                   static_cast<std::int64_t>(bar.klinekey()),
                                   bar.total_amount(),
                                   bar.incr_open_interrest()};
    for (int i = 0; i < 18; ++i) {
        // Parameters count from 1 and the first two hold code and exchange, so values[0] goes to
        // parameter 3 and values[17] to parameter 20.
        sqlite3_bind_int64(insert, i + 3, values[i]);
    }
}

// Writes every code with bars at offsets 0 to 999. The table must already exist, because preparing
// kInsert fails without it.
void fillTable(sqlite3* db)
{
    // One transaction around the million inserts; without it SQLite would commit after each row,
    // and filling would take far longer.
    check(sqlite3_exec(db, "BEGIN TRANSACTION;", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr), db, "prepare");
    for (int c = 0; c < kCodes; ++c) {
        const std::string code = codeName(c);
        for (int b = 0; b < kBarsPerCode; ++b) {
            bindBar(insert, code, makeBar(kFirstKey + static_cast<std::uint64_t>(b), 1000 + b));
            check(sqlite3_step(insert), db, "insert");
            // A stepped statement has to be reset before the next bindBar can give it new values.
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT TRANSACTION;", nullptr, nullptr, nullptr), db, "commit");
}

// The direct read: the same window, columns by position.
std::shared_ptr<QueryKLineMsgRsp> directRead(sqlite3* db, sqlite3_stmt* select,
                                             const QueryKLineMsgReq& request)
{
    // Only the bars are filled in; code, exchange and period stay unset, as main looks at nothing
    // but the number of bars.
    auto response = std::make_shared<QueryKLineMsgRsp>();
    sqlite3_bind_text(select, 1, request.code().c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(select, 2, static_cast<sqlite3_int64>(request.start()));
    // The bar count becomes the LIMIT, so the result is the newest vol bars at or before start,
    // newest first.
    sqlite3_bind_int64(select, 3, static_cast<sqlite3_int64>(request.vol()));
    int step = 0;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        KlineData* bar = response->add_kdata();
        // Columns count from 0 while bind parameters count from 1, so high is column 2 here and
        // parameter 3 in bindBar. Columns 0 and 1, code and exchange, are skipped. With SELECT *
        // these positions depend on the table's own column order.
        bar->set_high(sqlite3_column_int64(select, 2));
        bar->set_open(sqlite3_column_int64(select, 3));
        bar->set_low(sqlite3_column_int64(select, 4));
        bar->set_close(sqlite3_column_int64(select, 5));
        bar->set_curr_vol(static_cast<std::uint64_t>(sqlite3_column_int64(select, 6)));
        bar->set_vol(static_cast<std::uint64_t>(sqlite3_column_int64(select, 7)));
        bar->set_open_interest(static_cast<std::uint64_t>(sqlite3_column_int64(select, 8)));
        bar->set_amount(sqlite3_column_int64(select, 9));
        bar->set_rise_fall(sqlite3_column_int64(select, 10));
        bar->set_r_f_ratio(sqlite3_column_int64(select, 11));
        bar->set_settlement_price(sqlite3_column_int64(select, 12));
        bar->set_pre_settlement(sqlite3_column_int64(select, 13));
        bar->set_pre_close(sqlite3_column_int64(select, 14));
        bar->set_update_date_time(static_cast<std::uint64_t>(sqlite3_column_int64(select, 15)));
        bar->set_peroid_type(static_cast<norva::quote::KLinePeriodType>(sqlite3_column_int(select, 16)));
        bar->set_klinekey(static_cast<std::uint64_t>(sqlite3_column_int64(select, 17)));
        bar->set_total_amount(sqlite3_column_int64(select, 18));
        bar->set_incr_open_interrest(sqlite3_column_int64(select, 19));
    }
    // The loop ends on SQLITE_DONE or on an error; this tells them apart, so a failed read cannot
    // pass for a short one.
    check(step, db, "select");
    // Leaves the statement ready for the next call to bind a new code, start and limit.
    sqlite3_reset(select);
    return response;
}

// Takes a statement prepared from kInsert by the caller, so preparing is not part of the timed
// work. The table and exchange are fixed by kInsert and bindBar; only the code and the bars come
// from the response.
void directWrite(sqlite3* db, sqlite3_stmt* insert, const QueryKLineMsgRsp& response)
{
    check(sqlite3_exec(db, "BEGIN TRANSACTION;", nullptr, nullptr, nullptr), db, "begin");
    for (const KlineData& bar : response.kdata()) {
        bindBar(insert, response.code(), bar);
        check(sqlite3_step(insert), db, "insert");
        sqlite3_reset(insert);
    }
    check(sqlite3_exec(db, "COMMIT TRANSACTION; ", nullptr, nullptr, nullptr), db, "commit");
}

// Times one call, including the release of whatever the work creates and drops, such as the
// response a read returns.
double microseconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Times both forms, alternating which runs first so neither always finds the caches warmer.
void timePair(int round, const std::function<void()>& ours, const std::function<void()>& direct,
              std::vector<double>& oursTimes, std::vector<double>& directTimes)
{
    // Even rounds run ours first, odd rounds the direct form. Each round adds one time to both
    // lists, so they stay equally long.
    if (round % 2 == 0) {
        oursTimes.push_back(microseconds(ours));
        directTimes.push_back(microseconds(direct));
    } else {
        directTimes.push_back(microseconds(direct));
        oursTimes.push_back(microseconds(ours));
    }
}

// Takes a copy, so sorting leaves the caller's list in round order. The list must not be empty.
// With 201 times it picks index 100, the exact middle; an even count would give the upper of the
// two middle values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A ratio above 1 means the client took longer than the direct form: 300 us against 200 us prints
// 1.50.
void report(const char* what, const std::vector<double>& ours, const std::vector<double>& direct)
{
    const double a = median(ours);
    const double b = median(direct);
    std::printf("%-34s ours %9.1f us   direct %9.1f us   ratio %.2f\n", what, a, b, a / b);
}

}  // namespace

int main()
{
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // database.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("norva_kline_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Has to name the same file as the folder and name given to Init, since both forms are meant
    // to work on one database.
    const std::string file = (folder / "KLineDb").string();

    auto client = std::make_shared<norva::pylon::db::CSqliteCli>();
    client->Init(QString::fromStdString(folder.string() + "/"), QStringLiteral("KLineDb"), 1);
    // The table as the client makes it, then the bulk rows written directly.
    auto first = std::make_shared<QueryKLineMsgRsp>();
    // Exchange SEHK and period DAY correspond to K_DAY_SEHK, the table that the direct statements
    // name literally.
    first->set_exchange(norva::common::SEHK);
    first->set_code(codeName(0));
    first->set_peroid_type(norva::quote::DAY);
    *first->add_kdata() = makeBar(kFirstKey, 1000);
    // Must run before fillTable and the two prepares below, which need the table to exist.
    client->PersistKline(first);

    sqlite3* db = nullptr;
    check(sqlite3_open(file.c_str(), &db), db, "open");
    std::printf("filling K_DAY_SEHK with %d rows (%d codes)...\n", kCodes * kBarsPerCode, kCodes);
    fillTable(db);

    sqlite3_stmt* select = nullptr;
    check(
        sqlite3_prepare_v2(db,
                           "SELECT * FROM K_DAY_SEHK WHERE code = ? AND KLineKey <= ? ORDER BY KLineKey DESC "
                           "LIMIT ?;",
                           -1, &select, nullptr),
        db, "prepare select");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr), db, "prepare insert");

    // A fixed seed gives the same sequence of codes and starts in every run, so results of
    // separate runs can be compared.
    std::mt19937 random(7);
    std::vector<double> oursRead;
    std::vector<double> directRead300;
    for (int i = 0; i < 201; ++i) {
        auto request = std::make_shared<QueryKLineMsgReq>();
        request->set_exchange(norva::common::SEHK);
        request->set_code(codeName(static_cast<int>(random() % kCodes)));
        request->set_peroid_type(norva::quote::DAY);
        request->set_type(norva::quote::BY_VOL);
        request->set_direct(norva::quote::WITH_FRONT);
        // The offset lies between 300 and 899, so at least 301 stored bars are at or before the
        // start and a full window of 300 always exists. Offset 300, for example, returns the bars
        // at offsets 300 down to 1.
        request->set_start(kFirstKey + 300 + random() % 600);
        request->set_vol(kReadBars);
        std::size_t a = 0;
        std::size_t b = 0;
        const auto runOurs = [&] { a = static_cast<std::size_t>(client->ReqKline(request)->kdata_size()); };
        const auto runDirect = [&] {
            b = static_cast<std::size_t>(directRead(db, select, *request)->kdata_size());
        };
        timePair(i, runOurs, runDirect, oursRead, directRead300);
        // Times are comparable only if both forms returned the whole window, so a different count
        // ends the benchmark.
        if (a != kReadBars || b != kReadBars) {
            std::fprintf(stderr, "short read: %zu / %zu\n", a, b);
            return 1;
        }
    }

    std::vector<double> oursWrite;
    std::vector<double> directWrite600;
    for (int i = 0; i < 31; ++i) {
        // Builds the bars before the clock starts. Both forms get the same keys and values and
        // differ only in the code.
        auto batch = [&](const std::string& code) {
            auto response = std::make_shared<QueryKLineMsgRsp>();
            response->set_exchange(norva::common::SEHK);
            response->set_code(code);
            response->set_peroid_type(norva::quote::DAY);
            for (int b = 0; b < kWriteBars; ++b) {
                *response->add_kdata() = makeBar(kFirstKey + static_cast<std::uint64_t>(b), 2000 + b);
            }
            return response;
        };
        // Each round uses new codes, "W0" and "D0", then "W1" and "D1", so every write adds rows
        // for a code not stored before instead of replacing earlier ones.
        const auto ours = batch("W" + std::to_string(i));
        const auto direct = batch("D" + std::to_string(i));
        const auto runOurs = [&] { client->PersistKline(ours); };
        const auto runDirect = [&] { directWrite(db, insert, *direct); };
        timePair(i, runOurs, runDirect, oursWrite, directWrite600);
    }

    report("ReqKline BY_VOL 300 bars", oursRead, directRead300);
    report("PersistKline 600 bars", oursWrite, directWrite600);

    // Statements are finalized before the close, because sqlite3_close refuses a connection that
    // still has some.
    sqlite3_finalize(select);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    // Drops main's hold on the client before its database folder is deleted.
    client.reset();
    std::filesystem::remove_all(folder);
    return 0;
}
