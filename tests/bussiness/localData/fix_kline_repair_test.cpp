// The K-line repair: the fix-file lines, the names a fix file may have, and the repair end to end
// against a ranged file server, with failing, renamed, empty, stalled and hostile files.

#include <QDir>
#include <QFile>

#include <chrono>
#include <fstream>

#include "bussiness/localData/fix_kline_data_task.h"
#include "bussiness/localData/local_storage_center.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/services/logged_services.h"
#include "client_msg_def.pb.h"
#include "common/net/log_capture.h"
#include "peers/peer_process.h"
#include "tests/bussiness/localData/cache_fakes.h"
#include "tests/bussiness/localData/cache_test_support.h"

namespace {

using namespace cache_test;
using local::CFixKlineDataTask;
using Rows = std::vector<std::vector<std::string>>;

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(FixFileReaderTest, LinesSplitAtCommasWithoutQuotingOrTrimming)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        Rows rows;
    };
    const std::string overlong(db::CSqliteCli::kMaxCsvLineBytes + 10, 'x');
    const Case cases[] = {
        {"four fields", "d,15,00700,18\n", {{"d", "15", "00700", "18"}}},
        {"a fifth field", "x,16,HSI,8,extra\n", {{"x", "16", "HSI", "8", "extra"}}},
        {"three fields and an empty line", "a,15,00700\n\n", {{"a", "15", "00700"}, {}}},
        {"an empty field counts", "a,15,,18\n", {{"a", "15", "", "18"}}},
        {"a trailing comma adds none", "a,15,00700,18,\n", {{"a", "15", "00700", "18"}}},
        {"CR LF and no end on the last line", "a, 15 ,b\r\nc,d", {{"a", " 15 ", "b"}, {"c", "d"}}},
        {"a header line is data", "date,exchange,code,period\n1,15,1,18\n",
         {{"date", "exchange", "code", "period"}, {"1", "15", "1", "18"}}},
        {"an overlong line is skipped", overlong + "\nd,15,00700,18\n" + overlong, {{"d", "15", "00700", "18"}}},
        {"bytes kept as they are", std::string("a,\x01\xff,c\0d,e\n", 11), {{"a", "\x01\xff", std::string("c\0d", 3), "e"}}},
    };
    norva::test::CScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir.file("fix.csv"), c.bytes);
        Rows rows{{"kept"}};
        db::CSqliteCli::GetCsvFileData(dir.file("fix.csv"), rows);
        Rows expected{{"kept"}};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(rows, expected);
    }
    Rows rows;
    db::CSqliteCli::GetCsvFileData(dir.file("missing.csv"), rows);
    EXPECT_TRUE(rows.empty());

    // Bounded: the lines beyond the cap are not read.
    std::string many;
    for (size_t i = 0; i < db::CSqliteCli::kMaxCsvRows + 5; ++i) {
        many += "a,1,c,2\n";
    }
    writeFile(dir.file("many.csv"), many);
    db::CSqliteCli::GetCsvFileData(dir.file("many.csv"), rows);
    EXPECT_EQ(rows.size(), db::CSqliteCli::kMaxCsvRows);
}

TEST(FixFileReaderTest, AnAddressNamesAFileOfTheFixFolderOnlyByItsLastPart)
{
    const struct
    {
        std::string url;
        std::string base;
    } cases[] = {
        {"https://h/kline/fix-0613.csv", "fix-0613.csv"},
        {"fix.csv", "fix.csv"},
        {"https://h/kline/", ""},
        {"https://h/.", ""},
        {"https://h/..", ""},
        {"https://h/a\\b.csv", ""},
        {"https://h/c:b.csv", ""},
        {std::string("https://h/fix\0.csv", 18), ""},
        {"https://h/fix\x1f.csv", ""},
        {"https://h/fix\x7f.csv", ""},
        // Harmless: it lands in the fix folder, never on the database.
        {"https://h/KLineDb", "KLineDb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFixKlineDataTask::fixFileBaseName(c.url), c.base) << c.url;
    }
}

// Stores the scripted list in the user's data as the middle-office client does.
class CListMiddleOffice : public bussiness::CLoggedZhongTaiHttpClient
{
public:
    explicit CListMiddleOffice(std::shared_ptr<datacenter::CUserData> user) : m_user(std::move(user)) {}
    int QueryFixKlineFileList() override
    {
        if (m_list) {
            m_user->setData(datacenter::recordTypeId<datacenter::FixKlineInfo>(), "", m_list);
        }
        return m_nResult;
    }
    std::shared_ptr<datacenter::CUserData> m_user;
    std::shared_ptr<datacenter::FixKlineInfo> m_list;
    int m_nResult = 0;
};

class FixKlineRepairTest : public CacheWorldTest
{
protected:
    void SetUp() override
    {
        CacheWorldTest::SetUp();
        ASSERT_GT(m_peer.port(), 0);
        m_middleOffice = std::make_shared<CListMiddleOffice>(m_services->m_user);
        m_services->m_middleOffice = m_middleOffice;
        m_cache = std::make_shared<db::CSqliteCli>();
        // A cache of this test's own.
        QDir(QString::fromStdString(cacheFolder())).removeRecursively();
        QDir().mkpath(QString::fromStdString(cacheFolder()));
        m_cache->Init(QString::fromStdString(cacheFolder()), "KLineDb", 1);
        m_services->m_sqlite = m_cache;
        QDir(CFixKlineDataTask::fixFolder()).removeRecursively();
        // Cached bars of five codes.
        for (const auto& [exchange, code, period] :
             std::vector<std::tuple<norva::common::ExchangeType, std::string, norva::quote::KLinePeriodType>>{
                 {norva::common::SEHK, "00700", norva::quote::DAY},   {norva::common::SEHK, "00005", norva::quote::DAY},
                 {norva::common::SEHK, "", norva::quote::DAY},        {norva::common::HKFE, "HSI", norva::quote::MINUTE},
                 {norva::common::SEHK, "00700", norva::quote::MINUTE}}) {
            m_cache->PersistKline(norva::test::klineResponse(exchange, code, period,
                                                             {barAt(20240612000000, 1), barAt(20240613000000, 2)}));
        }
    }

    std::string url(const std::string& name, const std::string& query = "") const
    {
        return "http://127.0.0.1:" + std::to_string(m_peer.port()) + "/files/" + name + query;
    }
    void list(const std::vector<std::string>& urls)
    {
        m_middleOffice->m_list = std::make_shared<datacenter::FixKlineInfo>();
        for (const auto& entry : urls) {
            m_middleOffice->m_list->add_strfilename(entry);
        }
    }
    // The cached codes per table, as the sqlite3 shell reads the file.
    std::string cached()
    {
        return norva::test::sqliteShell(cacheFolder() + "KLineDb",
                                        "SELECT 'DAY', code, count(*) FROM K_DAY_SEHK GROUP BY code UNION ALL "
                                        "SELECT 'HKFE', code, count(*) FROM K_MINUTE_HKFE GROUP BY code UNION ALL "
                                        "SELECT 'MIN', code, count(*) FROM K_MINUTE_SEHK GROUP BY code;");
    }
    // Runs the repair as the storage center's job does; its duration in ms.
    double repair(int waitMs = CFixKlineDataTask::kDefaultFileWaitMs)
    {
        auto task = std::make_shared<CFixKlineDataTask>();
        task->m_sqliteCli = m_cache;
        task->setFileWaitMs(waitMs);
        local::DbCallback none = [](const local::KlineList&) {};
        const auto start = std::chrono::steady_clock::now();
        task->doTask(none);
        EXPECT_FALSE(task->m_downloader);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::vector<std::string> served()
    {
        std::vector<std::string> names;
        for (std::string line; !(line = m_peer.readLine(std::chrono::milliseconds(300))).empty();) {
            names.push_back(line);
        }
        return names;
    }

    norva::test::CScratchDir m_files;
    bool m_bFiles = [this] {
        writeFile(m_files.file("fix-0613.csv"), "d,15,00700,18\nx,16,HSI,8,extra\n");
        writeFile(m_files.file("other.csv"), "a,15,,18\n");
        writeFile(m_files.file("empty.csv"), "");
        writeFile(m_files.file("KLineDb"), "d,15,00005,18\n");
        writeFile(m_files.file("KLineDb-journal"), "garbage that must never reach the database\n");
        return true;
    }();
    norva::test::CPeerProcess m_peer{"range_peer.js", {"--folder", m_files.folder()}};
    std::shared_ptr<CListMiddleOffice> m_middleOffice;
    std::shared_ptr<db::CSqliteCli> m_cache;
};

// A list query that fails (a client the close ended refuses it) fetches nothing, not even the files
// of a list the user data still holds.
TEST_F(FixKlineRepairTest, AFailedListQueryDownloadsNothing)
{
    const std::string before = cached();
    list({url("fix-0613.csv")});
    m_middleOffice->m_nResult = 1;
    repair();
    EXPECT_EQ(served(), std::vector<std::string>{});
    EXPECT_EQ(cached(), before);
}

TEST_F(FixKlineRepairTest, TheRepairDeletesWhatItsFilesNameAndNeverTouchesTheDatabaseByAName)
{
    const std::string before = cached();
    EXPECT_EQ(before, "DAY||2\nDAY|00005|2\nDAY|00700|2\nHKFE|HSI|2\nMIN|00700|2");
    // A failing file, an empty one and a skipped name do not stop the next ones.
    list({url("missing.csv"), url("empty.csv"), "https://h/a\\b.csv", url("fix-0613.csv"), url("KLineDb"),
          url("KLineDb-journal"), url("other.csv", "?name=renamed.csv")});
    auto capture = CLogCapture::attach();
    repair();
    const auto lines = capture->finish();
    // The file named "KLineDb" is a fix file like the others: it names 00005.
    EXPECT_EQ(cached(), "MIN|00700|2");
    EXPECT_EQ(norva::test::countLines(lines, "下载失败,请重试"), 2);
    // The database is whole; the fix files sit in their own folder and stay there.
    EXPECT_EQ(norva::test::sqliteShell(cacheFolder() + "KLineDb", "PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(norva::test::sqliteShell(cacheFolder() + "KLineDb", "SELECT * FROM T_VERSION;"), "1|1|0");
    const QDir fix(CFixKlineDataTask::fixFolder());
    EXPECT_EQ(fix.absolutePath().toStdString(), cacheFolder() + "fix");
    EXPECT_EQ(fix.entryList(QDir::Files, QDir::Name).join(",").toStdString(),
              "KLineDb,KLineDb-journal,empty.csv,fix-0613.csv,missing.csv,renamed.csv");
    // The server's name wins: the renamed file is read under it.
    EXPECT_TRUE(QFile::exists(fix.filePath("renamed.csv")));
    EXPECT_FALSE(QFile::exists(fix.filePath("other.csv")));
    // One download after the other, in list order.
    std::vector<std::string> order;
    for (const auto& line : served()) {
        const std::string name = line.substr(4, line.find(' ', 4) - 4);
        if (order.empty() || order.back() != name) {
            order.push_back(name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"missing.csv", "empty.csv", "fix-0613.csv", "KLineDb", "KLineDb-journal",
                                               "other.csv"}));
}

TEST_F(FixKlineRepairTest, AStalledFileEndsTheRepairAndRefusedAddressesAreNeverAsked)
{
    // Plain http elsewhere than loopback and other schemes are skipped without a connection.
    list({"http://203.0.113.9/files/fix-0613.csv", "ftp://127.0.0.1/files/fix-0613.csv",
          url("fix-0613.csv", "?delay=5000"), url("other.csv")});
    const double ms = repair(600);
    EXPECT_LT(ms, 4500.0);
    EXPECT_EQ(cached(), "DAY||2\nDAY|00005|2\nDAY|00700|2\nHKFE|HSI|2\nMIN|00700|2");
    const auto lines = served();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("get fix-0613.csv", 0), 0u);
}

// The close releases the storage center while its repair waits for a stalled file: the download
// stops, the release returns at once (not after the file's bound or the pause), and nothing more
// is asked for or written.
TEST_F(FixKlineRepairTest, TheReleaseEndsARepairInItsDownloadAndItsPause)
{
    const std::string before = cached();
    list({url("fix-0613.csv", "?delay=30000"), url("other.csv")});
    local::CLocalStorageCenter center;
    center.setRepairPauseMs(60000);
    center.InitStrategies();
    const std::string first = m_peer.readLine(std::chrono::milliseconds(10000));
    EXPECT_EQ(first.rfind("get fix-0613.csv", 0), 0u) << first;
    const auto start = std::chrono::steady_clock::now();
    center.Release();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(ms, 2000.0);
    EXPECT_TRUE(served().empty());
    EXPECT_EQ(cached(), before);
}

TEST_F(FixKlineRepairTest, NoListOrAnEmptyOneDownloadsNothing)
{
    repair();
    m_middleOffice->m_list = std::make_shared<datacenter::FixKlineInfo>();
    repair();
    EXPECT_TRUE(served().empty());
    EXPECT_EQ(cached(), "DAY||2\nDAY|00005|2\nDAY|00700|2\nHKFE|HSI|2\nMIN|00700|2");
}

}  // namespace
