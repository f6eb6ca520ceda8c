// The cache file's life: first start, ageing, size limit, version check, damaged files, deletion
// failures, and tables that survive a restart.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "cache_test_support.h"

using namespace norva::test;
using norva::pylon::db::CSqliteException;

namespace {

// Compared with the whole output of the shell's .schema command, so it must match the client's
// CREATE statement letter for letter, and any further table in the file makes the comparison fail.
constexpr const char* kVersionSchema =
    "CREATE TABLE T_VERSION(id INT PRIMARY KEY DEFAULT 1, db_version INT DEFAULT 0, data_version INT DEFAULT "
    "0);";

// Each test prepares a file, changes it from outside, and calls init() as a new start of the
// program would. The results are read from the log lines and, through the sqlite3 shell, from the
// file itself.
class CacheFileTest : public testing::Test
{
protected:
    // An immutable file cannot be deleted, so the flag has to go before m_dir cleans up its
    // folder. TearDown also runs after a failed assertion, which a line at the end of the test
    // would not.
    void TearDown() override
    {
        if (m_bImmutable) {
            runShell("chattr -i " + shellQuote(m_path));
        }
    }

    // Runs Init on the folder and returns its log lines.
    std::vector<std::string> init(int version = 1)
    {
        // Attached before the client exists, so that no line of the start is lost.
        auto capture = CLogCapture::attach();
        m_client = std::make_shared<CSqliteCli>();
        m_client->Init(QString::fromStdString(m_dir.folder()), QStringLiteral("KLineDb"), version);
        return capture->finish();
    }

    // A file as an earlier run of the terminal leaves it: the version row and one K-line table.
    void makeUsedFile()
    {
        init();
        m_client->PersistKline(
            klineResponse(norva::common::SEHK, "00700", norva::quote::DAY, {makeKline(20240102, 380)}));
        // Lets go of the client before the tests alter the file from outside; the next init() then
        // starts from what is on disk.
        m_client.reset();
        ASSERT_EQ(shell("SELECT count(*) FROM K_DAY_SEHK;"), "1");
    }

    void expectFresh()
    {
        EXPECT_EQ(shell(".schema"), kVersionSchema);
        // The columns are id, db_version and data_version: the single row 1, the version 1 that
        // init() passes by default, and the untouched default 0.
        EXPECT_EQ(shell("SELECT * FROM T_VERSION;"), "1|1|0");
    }

    std::string tag() const { return "[" + m_path + "] "; }
    std::string shell(const std::string& sql) { return sqliteShell(m_path, sql); }

    CScratchDir m_dir;
    // Built from m_dir, so it has to stay declared after it; members are initialized in the order
    // of declaration.
    std::string m_path = m_dir.file("KLineDb");
    std::shared_ptr<CSqliteCli> m_client;
    bool m_bImmutable = false;
};

}  // namespace

// A missing file takes the same path as an outdated one: no T_VERSION is found, so the file is
// removed and created. The remove line is therefore expected even on a first start.
TEST_F(CacheFileTest, FirstStartMakesAFileWithOnlyTheVersionRow)
{
    const auto lines = init();
    expectFresh();
    const std::vector<std::string> expected = {
        tag() + "T_VERSION doesn't exist. It's old version db. So we delete it. Then create a new one.",
        tag() + "remove db ok.",
        tag() + "create db ok.",
    };
    for (const std::string& line : expected) {
        EXPECT_TRUE(containsLine(lines, line)) << line;
    }
    EXPECT_FALSE(containsLine(lines, "ERR MSG"));

    // A second start finds the version and keeps the file.
    const auto again = init();
    EXPECT_TRUE(containsLine(again, tag() + "version in db:1, version in pc:1, they are equal."));
    EXPECT_FALSE(containsLine(again, "remove db"));
    expectFresh();
}

TEST_F(CacheFileTest, AgeAndSizeLimits)
{
    struct Case
    {
        const char* label;
        std::function<void(const std::string&)> change;
        bool dropped;
        const char* line;
    };
    // Both limits are inclusive. 180 days is kept and 181 is dropped; 10737418240 bytes, which is
    // 10 times 1024 cubed, is kept and one byte more is dropped. touch sets the modification time
    // that the age is counted from, and truncate only appends zeros, so the kept file still
    // answers the count query.
    const std::vector<Case> cases = {
        {"180 days old", [](const std::string& p) { runShell("touch -d '180 days ago' " + shellQuote(p)); },
         false, nullptr},
        {"181 days old", [](const std::string& p) { runShell("touch -d '181 days ago' " + shellQuote(p)); },
         true, "db's modify day to now is 181, greater than 180. So we delete it. Then create a new one."},
        {"exactly 10 GiB", [](const std::string& p) { runShell("truncate -s 10737418240 " + shellQuote(p)); },
         false, nullptr},
        {"10 GiB and a byte",
         [](const std::string& p) { runShell("truncate -s 10737418241 " + shellQuote(p)); }, true,
         "db's size: 10737418241 is greater than maxSize: 10737418240. So we delete it. Then create a new "
         "one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        makeUsedFile();
        c.change(m_path);
        const auto lines = init();
        if (c.dropped) {
            EXPECT_TRUE(containsLine(lines, tag() + c.line));
            EXPECT_TRUE(containsLine(lines, tag() + "create db ok."));
            // Made again at once, so the version check finds it valid.
            EXPECT_TRUE(containsLine(lines, tag() + "version in db:1, version in pc:1, they are equal."));
            expectFresh();
        } else {
            EXPECT_FALSE(containsLine(lines, "delete it"));
            EXPECT_EQ(shell("SELECT count(*) FROM K_DAY_SEHK;"), "1");
        }
        m_client.reset();
        // The next row must begin without a file; otherwise makeUsedFile would open the one this
        // row has aged or enlarged.
        std::filesystem::remove(m_path);
    }
}

TEST_F(CacheFileTest, VersionTableDecidesWhetherTheFileIsKept)
{
    struct Case
    {
        const char* label;
        const char* prepare;
        const char* line;
    };
    // A version of NULL is read as 0 and reported as unequal, while a table without a row has a
    // message of its own. All four rows end the same way: the file is replaced, never converted.
    const std::vector<Case> cases = {
        {"other version", "UPDATE T_VERSION SET db_version = 2;",
         "version in db:2, version in pc:1, they are not equal. So we delete it. Then create a new one."},
        {"no row", "DELETE FROM T_VERSION;",
         "no version in db, version in pc:1. So we delete it. Then create a new one."},
        {"null version", "UPDATE T_VERSION SET db_version = NULL;",
         "version in db:0, version in pc:1, they are not equal. So we delete it. Then create a new one."},
        {"no version table", "DROP TABLE T_VERSION;",
         "T_VERSION doesn't exist. It's old version db. So we delete it. Then create a new one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        makeUsedFile();
        shell(c.prepare);
        const auto lines = init();
        EXPECT_TRUE(containsLine(lines, tag() + c.line));
        EXPECT_TRUE(containsLine(lines, tag() + "remove db ok."));
        EXPECT_TRUE(containsLine(lines, tag() + "create db ok."));
        // The exact schema check also shows that the K-line table from makeUsedFile went with the
        // old file.
        expectFresh();
        m_client.reset();
        std::filesystem::remove(m_path);
    }
}

TEST_F(CacheFileTest, DamagedFilesAreMadeAgainOtherFailuresKeepTheFile)
{
    struct Case
    {
        const char* label;
        std::function<void(const std::string&)> damage;
        bool remade;
        const char* error;
    };
    // The result code decides. 26 (not a database) and 11 (corrupt) mean the file is damaged and
    // is made again; 1 is a general SQL error, and the file with its bars is kept.
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::string& p) {
             // Replaces the whole content with a fixed pattern. Its first byte is 17, so the text
             // that opens every SQLite file is missing and SQLite answers 26.
             std::ofstream out(p, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 8192; ++i) {
                 out.put(static_cast<char>(i * 131 + 17));
             }
         },
         true, " ERR MSG:UNKNOWN_ERROR[26]:  ERR CODE:26"},
        {"damaged schema page",
         [](const std::string& p) {
             // Opened for reading and writing so that the file is not emptied. The first 100 bytes
             // are the SQLite header and stay intact; the damage starts right after it, in the
             // schema page, which gives code 11 instead of 26.
             std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(100);
             for (int i = 0; i < 200; ++i) {
                 out.put('\xff');
             }
         },
         true, " ERR MSG:SQLITE_CORRUPT[11]:  ERR CODE:11"},
        // A version table of another shape: an error, but no sign of damage.
        {"version table without its column",
         [](const std::string& p) {
             sqliteShell(p, "DROP TABLE T_VERSION; CREATE TABLE T_VERSION(id INT);");
         },
         false, " ERR MSG:SQLITE_ERROR[1]:  ERR CODE:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        makeUsedFile();
        c.damage(m_path);
        const auto lines = init();
        EXPECT_TRUE(containsLine(lines, c.error));
        // The exception line carries no path.
        EXPECT_FALSE(containsLine(lines, tag() + " ERR MSG:"));
        if (c.remade) {
            EXPECT_TRUE(containsLine(lines, tag() + "remove db ok."));
            expectFresh();
            // The new file works.
            m_client->PersistKline(
                klineResponse(norva::common::SEHK, "1", norva::quote::DAY, {makeKline(1, 1)}));
            EXPECT_EQ(shell("SELECT code, KLineKey FROM K_DAY_SEHK;"), "1|1");
        } else {
            EXPECT_FALSE(containsLine(lines, "remove db"));
            EXPECT_EQ(shell("SELECT count(*) FROM K_DAY_SEHK;"), "1");
        }
        m_client.reset();
        std::filesystem::remove(m_path);
    }
}

TEST_F(CacheFileTest, AFileThatCannotBeRemovedStaysInUse)
{
    makeUsedFile();
    shell("UPDATE T_VERSION SET db_version = 2;");
    // Must follow the UPDATE, because writing to the file would renew its modification time. The
    // file now has two reasons to be dropped, its age and its version.
    runShell("touch -d '181 days ago' " + shellQuote(m_path));
    int status = 0;
    // Set last, since nothing can write to the file afterwards. It needs rights and a file system
    // that not every machine offers, hence the skip.
    runShell("chattr +i " + shellQuote(m_path) + " 2>/dev/null", &status);
    if (status != 0) {
        GTEST_SKIP() << "the file system does not take the immutable flag";
    }
    m_bImmutable = true;
    const auto lines = init();
    EXPECT_TRUE(containsLine(lines, tag() + "db's modify day to now is 181"));
    // Once for the age, once for the version.
    EXPECT_EQ(countLines(lines, tag() + "remove db failed."), 2);
    EXPECT_FALSE(containsLine(lines, "create db ok."));
    // Version 2 and the one bar are still there: a failed removal must neither empty the file nor
    // write a new version into it.
    EXPECT_EQ(shell("SELECT db_version FROM T_VERSION; SELECT count(*) FROM K_DAY_SEHK;"), "2\n1");
    // Reads still work on the old file.
    auto request = std::make_shared<norva::quote::QueryKLineMsgReq>();
    request->set_exchange(norva::common::SEHK);
    request->set_code("00700");
    request->set_peroid_type(norva::quote::DAY);
    request->set_type(norva::quote::BY_DATE_TIME);
    request->set_start(0);
    request->set_end(99999999);
    EXPECT_EQ(keysOf(*m_client->ReqKline(request)), (std::vector<std::uint64_t>{20240102}));
}

TEST_F(CacheFileTest, OpenAndVersionRowFailuresLeaveInit)
{
    CSqliteCli client;
    // SQLite creates a missing file but not a missing folder, so opening fails, and Init passes
    // the failure on to its caller.
    EXPECT_THROW(
        client.Init(QString::fromStdString(m_dir.file("no/such/folder/")), QStringLiteral("KLineDb"), 1),
        CSqliteException);

    init();
    // The version row exists already: the second insert fails and the failure comes out.
    try {
        m_client->CreateVersionTable(1);
        ADD_FAILURE() << "a second version row was accepted";
    } catch (const CSqliteException& e) {
        // 19 is SQLite's constraint error: id is the primary key and the row with id 1 is already
        // there.
        EXPECT_EQ(e.code(), 19);
    }
    // CreateTable logs and swallows.
    auto capture = CLogCapture::attach();
    EXPECT_NO_THROW(m_client->CreateTable("broken", "CREATE TABLE broken(;"));
    m_client->CreateTable("T_VERSION", "NOT EVEN SQL");  // exists: nothing runs
    const auto lines = capture->finish();
    EXPECT_TRUE(containsLine(lines, " >>>CREATE TABLE broken(;<<<"));
    EXPECT_TRUE(containsLine(lines, " ERR MSG:SQLITE_ERROR[1]: near \";\": syntax error ERR CODE:1"));
    EXPECT_FALSE(containsLine(lines, "NOT EVEN SQL"));
    expectFresh();
}

TEST_F(CacheFileTest, DataTablesSurviveARestart)
{
    init();
    auto instruments = std::make_shared<norva::quote::SyncInstrRsp>();
    *instruments->add_instruments() = hkStock("00700");
    m_client->PersistInstruments(instruments);
    auto plates = std::make_shared<norva::quote::QueryPlateSharedListMsgRsp>();
    auto* plate = plates->add_infos();
    plate->set_zone(norva::common::HK);
    plate->set_plate_type(norva::common::ETF);
    *plate->add_info() = hkStock("02800").base();
    m_client->PersistPlateSharedList(plates);
    m_client->PersistKline(
        klineResponse(norva::common::HKFE, "HSI", norva::quote::MINUTE, {makeKline(1, 2)}));
    // Taken once all three kinds of table exist. The comparisons after the restart then show that
    // no table was lost, added or defined anew.
    const std::string schema = shell(".schema");

    const auto lines = init();
    EXPECT_FALSE(containsLine(lines, "delete it"));
    EXPECT_EQ(shell(".schema"), schema);
    EXPECT_EQ(m_client->ReqInstruments()->instruments_size(), 1);
    EXPECT_EQ(m_client->ReqPlateSharedList("")->infos_size(), 1);
    // Persisting again after the restart re-creates nothing.
    m_client->PersistKline(
        klineResponse(norva::common::HKFE, "HSI", norva::quote::MINUTE, {makeKline(2, 2)}));
    // The bar with key 1 from before the restart and the one with key 2 from after it, in the same
    // table.
    EXPECT_EQ(shell("SELECT count(*) FROM K_MINUTE_HKFE;"), "2");
    EXPECT_EQ(shell(".schema"), schema);
}
