#include "tests/ui/uiPannel/tradingView/datafeed_fakes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>
#include <thread>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/localData/sqlite_client.h"
#include "bussiness/meta_types.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/app_path.h"
#include "datacenter/data_center_helpers.h"
#include "support/sqlite_shell.h"

namespace datafeed_test {

namespace {

// Set up once before the first test and torn down after the last one, so the application object
// and the registries are shared by all tests of the process.
class CDatafeedEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_home = std::make_unique<QTemporaryDir>();
        // Set before the application exists and before a path is looked up, because Qt derives its
        // data folder on Linux from this variable. The tests then write below the temporary
        // folder, not in the user's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->path()));
        // QCoreApplication keeps references to argc and argv, so they have to outlive SetUp; hence
        // the statics.
        static int argc = 1;
        static char name[] = "norva_trading_view_test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication::setOrganizationName("NorvaTest");
        QCoreApplication::setApplicationName("DatafeedTest");
        utils::InitMessageTypeRegistry();
        bussiness::registerMetaTypes();
        datacenter::DataCenterHelpers helpers;
        helpers.m_fnIsHkStock = [](int exchange, int category, bool withIndex) {
            return tradehelper::isHkStock(exchange, category, withIndex);
        };
        helpers.m_fnCustomCodeKey = [](const std::shared_ptr<datacenter::CCustomCode>& code) {
            return tradehelper::MakeCustomCodeKey(code);
        };
        datacenter::setDataCenterHelpers(std::move(helpers));
    }
    void TearDown() override
    {
        // The services are unregistered while the application still exists, and the folder is
        // removed last, after everything that may use it.
        local::setCacheServices(nullptr);
        m_app.reset();
        m_home.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QCoreApplication> m_app;
};

// The initializer runs before main, so the environment is registered by the time the tests start.
// GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CDatafeedEnvironment);

std::uint64_t digitsOfMs(std::int64_t ms)
{
    return local::epochDigits(QDateTime::fromMSecsSinceEpoch(ms));
}

}  // namespace

bool waitQt(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // Asks once more at the deadline, so a condition that came true since the loop's own
            // test still counts.
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string cacheFile()
{
    // The rest is appended without a separator, so appPath(0) has to end with one.
    return uicore::appPath(0).toStdString() + "common/db/KLineDb";
}

std::shared_ptr<norva::common::InstrumentInfo> instrumentOf(norva::common::ExchangeType exchange,
                                                            const std::string& code, int precision)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(exchange);
    instrument->mutable_base()->set_instr_code(code);
    instrument->mutable_proc()->set_category_type(norva::common::STOCKS);
    instrument->mutable_proc()->set_product_type(norva::common::EQUITY_ORDINARY_SHARES);
    instrument->set_precision(static_cast<std::uint32_t>(precision));
    return instrument;
}

// The offsets keep low < open < close < high: a close of 1000 gives open 999, high 1002 and low
// 997.
norva::quote::KlineData barAt(std::uint64_t key, std::int64_t close, norva::quote::KLinePeriodType period,
                              std::uint64_t volume)
{
    norva::quote::KlineData bar;
    bar.set_klinekey(key);
    bar.set_open(close - 1);
    bar.set_high(close + 2);
    bar.set_low(close - 3);
    bar.set_close(close);
    bar.set_curr_vol(volume);
    bar.set_peroid_type(period);
    return bar;
}

std::vector<std::uint64_t> minuteKeys(std::uint64_t first, int stepMinutes, int count)
{
    std::vector<std::uint64_t> keys;
    QDateTime at = QDateTime::fromString(QString::number(first), QStringLiteral("yyyyMMddhhmmss"));
    for (int i = 0; i < count; ++i) {
        keys.push_back(local::epochDigits(at));
        // Steps on the date and not on the digits, so hours and days carry over: from
        // 20240102235500 a step of 15 minutes leads to 20240103001000.
        at = at.addSecs(60LL * stepMinutes);
    }
    return keys;
}

std::uint64_t msOf(std::uint64_t digits)
{
    std::int64_t ms = 0;
    local::localDigitsToEpochMs(digits, ms);
    return static_cast<std::uint64_t>(ms);
}

CFakeChartServices::CFakeChartServices()
    : m_sqlite(std::make_shared<db::CSqliteCli>()),
      m_dataCenter(std::make_shared<datacenter::CDataCenter>()),
      m_user(std::make_shared<datacenter::CUserData>(3000))
{
    auto token = std::make_shared<datacenter::CUserBaseInfo>();
    token->set_user_name("trader01");
    m_user->setLoginToken(token);
    // The key equals the user name in the token. m_user stays at hand as well, so storeBars can
    // write to the same object that is registered here.
    m_dataCenter->setUserData("trader01", m_user);
    m_dataCenter->getContractData()->addInstruments(
        {instrumentOf(norva::common::SEHK, "00700", 3), instrumentOf(norva::common::NASDAQ, "AAPL", 2)});
}

CFakeChartServices::~CFakeChartServices()
{
    // Drops the queue before any member is destroyed. Left to member order, m_mutex and the
    // recorded fetches would go first, while a queue task could still call emitQuoteRequest.
    m_queue.reset();
}

void CFakeChartServices::startQueue()
{
    // Removes the rows of an earlier test before the new queue starts. Rows added with cacheRows
    // before this call are lost.
    QFile::remove(QString::fromStdString(cacheFile()));
    m_queue = std::make_shared<local::CTaskQueueCore>();
    emit m_queue->sigStart();
}

std::int64_t CFakeChartServices::emitQuoteRequest(const std::string& /*name*/,
                                                  std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                                  local::QuoteReply reply)
{
    norva::quote::QueryKLineMsgReq request;
    request.ParseFromString(carrier->data());
    Fetch fetch;
    // The request carries milliseconds and the served keys are local digits, so start is converted
    // once, for the record and for the comparison below.
    fetch.start = digitsOfMs(static_cast<std::int64_t>(request.start()));
    fetch.count = static_cast<int>(request.vol());
    fetch.period = request.peroid_type();
    fetch.code = request.code();
    std::vector<std::uint64_t> keys;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fetches.push_back(fetch);
        // operator[] adds an empty series for a pair that was not scripted, so such a fetch is
        // answered with no bars and not left waiting.
        const auto& served = m_served[{fetch.code, fetch.period}];
        for (const std::uint64_t key : served) {
            if (key <= fetch.start) {
                keys.push_back(key);
            }
        }
    }
    // Checked after the fetch is recorded, so a test can still see the request that gets no
    // answer.
    if (m_bStuck) {
        return 1;
    }
    // serve() accepts keys in any order, and cutting from the front keeps the newest ones only if
    // they ascend.
    std::sort(keys.begin(), keys.end());
    if (keys.size() > static_cast<std::size_t>(fetch.count)) {
        // Five matching keys and a count of 3 drop the first two; a count of 0 drops them all.
        keys.erase(keys.begin(), keys.end() - fetch.count);
    }
    norva::quote::QueryKLineMsgRsp answer;
    answer.set_exchange(request.exchange());
    answer.set_code(request.code());
    answer.set_peroid_type(request.peroid_type());
    for (const std::uint64_t key : keys) {
        *answer.add_kdata() = barAt(key, 1000, request.peroid_type());
    }
    auto replyCarrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
    replyCarrier->set_type(norva::quote::QUERY_KLINE_RSP);
    // Only the payload is spoiled. The carrier keeps its proper type, so the failure appears when
    // the receiver parses the data inside it.
    replyCarrier->set_data(m_bBadReply ? std::string("\xff\xff\xff\x0f", 4) : answer.SerializeAsString());
    // On a thread of its own, as the quote loop thread would.
    std::thread([reply, replyCarrier] { reply(replyCarrier, nullptr); }).detach();
    // The reply may run before or after this return. Its thread holds copies of the callback and
    // the carrier and uses nothing of this object.
    return 1;
}

QDateTime CFakeChartServices::localNow()
{
    return QDateTime::currentDateTime();
}

void CFakeChartServices::queryQuote(MessagePtr request, int /*type*/, QuoteReply reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept without an answer: the test takes the stored callback and replies when it chooses.
    m_queries.emplace_back(std::move(request), std::move(reply));
}

void CFakeChartServices::subscribeKline(std::shared_ptr<norva::common::InstrumentInfo> instrument, int period,
                                        bool subscribe)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The text reads kind, code, period, on or off: unsubscribing 00700 from period 5 gives "K
    // 00700 5 0". Minute subscriptions start with "M" and carry the session type in third place.
    m_subscriptions.push_back("K " + instrument->base().instr_code() + " " + std::to_string(period) + " " +
                              (subscribe ? "1" : "0"));
}

void CFakeChartServices::subscribeKlineMin(std::shared_ptr<norva::common::InstrumentInfo> instrument, bool subscribe,
                                           int sessionType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_subscriptions.push_back("M " + instrument->base().instr_code() + " " + std::to_string(sessionType) + " " +
                              (subscribe ? "1" : "0"));
}

void CFakeChartServices::serve(const std::string& code, norva::quote::KLinePeriodType period,
                               const std::vector<std::uint64_t>& keys)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces the whole series of the pair; keys from an earlier call are not kept.
    m_served[{code, period}] = keys;
}

std::vector<CFakeChartServices::Fetch> CFakeChartServices::fetches()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy made under the lock, so the caller can walk it while further fetches are
    // recorded.
    return m_fetches;
}

void CFakeChartServices::storeBars(const std::string& code, norva::quote::KLinePeriodType period,
                                   const std::vector<std::uint64_t>& keys)
{
    const int typeId = datacenter::recordTypeId<norva::quote::KlineData>();
    for (const std::uint64_t key : keys) {
        // Goes straight into the user's store, past both the cache file and the quote connection,
        // and so leaves no fetch behind.
        m_user->setData(typeId, code, std::make_shared<norva::quote::KlineData>(barAt(key, 1000, period)));
    }
}

void CFakeChartServices::cacheRows(const std::string& table, const std::string& code,
                                   norva::common::ExchangeType exchange, norva::quote::KLinePeriodType period,
                                   const std::vector<std::uint64_t>& keys)
{
    // The cache client makes the table as it would for a fetched bar; the rows come from sqlite3.
    auto seed = std::make_shared<norva::quote::QueryKLineMsgRsp>();
    seed->set_exchange(exchange);
    seed->set_code("__seed");
    seed->set_peroid_type(period);
    *seed->add_kdata() = barAt(19700101000000, 1, period);
    // Must come before the SQL below, which needs the table. The seed's exchange and period have
    // to be those that belong to the table passed in; its row is deleted again by the first
    // statement.
    m_sqlite->PersistKline(seed);
    std::string sql = "DELETE FROM " + table + " WHERE code = '__seed';";
    for (const std::uint64_t key : keys) {
        // These prices are those of barAt with a close of 777, while served and stored bars close
        // at 1000, so a test can tell which source a bar came from.
        sql += "INSERT INTO " + table + " (code, exchange, KLineKey, peroid_type, high, open, low, close, curr_vol) "
               "VALUES ('" + code + "', " + std::to_string(exchange) + ", " + std::to_string(key) + ", " +
               std::to_string(period) + ", 779, 776, 774, 777, 100);";
    }
    int status = 0;
    norva::test::sqliteShell(cacheFile(), sql, &status);
    EXPECT_EQ(status, 0) << "sqlite3 could not fill " << table;
}

void DatafeedWorldTest::SetUp()
{
    // The services are registered before the queue starts and the helper is built last, because it
    // is given services whose queue already runs.
    m_services = std::make_shared<CFakeChartServices>();
    local::setCacheServices(m_services);
    m_services->startQueue();
    m_helper = std::make_unique<ui::CChartDataHelper>(m_services);
    m_helper->setWaitBoundMs(5000);
}

void DatafeedWorldTest::TearDown()
{
    // Undoes SetUp in reverse: the helper, then the queue, then the registration, so neither of
    // the first two outlives the registered services.
    m_helper.reset();
    m_services->m_queue.reset();
    local::setCacheServices(nullptr);
}

CPageSockets::CPageSockets()
{
    // NORVA_SOURCE_DIR must be a string literal, since it is joined with the script path at
    // compile time.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(NORVA_SOURCE_DIR "/tests/peers/page_socket.py")});
    m_process.waitForStarted(10000);
}

CPageSockets::~CPageSockets()
{
    // End of input is the script's signal to finish. It gets five seconds before it is killed, so
    // a hanging script cannot block the test run.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

void CPageSockets::command(const QJsonObject& command)
{
    // Compact JSON contains no line breaks, so the added newline marks the end of exactly one
    // command.
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + "\n");
    m_process.waitForBytesWritten(2000);
}

// Output arrives in arbitrary pieces. Complete lines become reports and an unfinished tail stays
// in m_buffer until the next call; a line that is not a JSON object is dropped.
void CPageSockets::drain()
{
    m_buffer += m_process.readAllStandardOutput();
    int end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject()) {
            m_reports.push_back(document.object());
        }
    }
}

bool CPageSockets::waitFor(const std::function<bool(const QJsonObject&)>& match, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        drain();
        // Searches all reports since the start, so an event that came before the call matches at
        // once. To wait for a second event of the same kind, the predicate has to tell it from the
        // first.
        if (std::any_of(m_reports.begin(), m_reports.end(), match)) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        m_process.waitForReadyRead(20);
        // The waiting thread has to keep handling its own events, or a server living on it could
        // not answer the page and the wait would run out.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

bool CPageSockets::waitEvent(const QString& event, const QString& id, int timeoutMs)
{
    return waitFor(
        [&](const QJsonObject& report) {
            return report.value("event").toString() == event && report.value("id").toString() == id;
        },
        timeoutMs);
}

std::vector<QJsonObject> CPageSockets::reports()
{
    drain();
    return m_reports;
}

std::vector<QString> CPageSockets::messagesOf(const QString& id)
{
    // Takes in what has already arrived without waiting, so a test first waits for the message it
    // expects. The texts come in order of arrival.
    drain();
    std::vector<QString> texts;
    for (const QJsonObject& report : m_reports) {
        if (report.value("event").toString() == QLatin1String("message") && report.value("id").toString() == id) {
            texts.push_back(report.value("text").toString());
        }
    }
    return texts;
}

CurlAnswer curl(const std::string& url, const std::string& extra)
{
    CurlAnswer answer;
    norva::test::CScratchDir dir;
    const std::string headers = dir.file("headers");
    const std::string body = dir.file("body");
    const std::string trace = dir.file("trace");
    // Headers, body and trace each go to a file of their own, which leaves the -w status code as
    // the output that runShell returns.
    const std::string status = norva::test::runShell(
        "curl -s -v --max-time 30 -D " + headers + " -o " + body + " -w '%{http_code}' " + extra + " " +
        norva::test::shellQuote(url) + " 2>" + trace);
    // curl prints 000 when it got no response, so a failed connection gives status 0.
    answer.status = std::atoi(status.c_str());
    answer.body = norva::test::runShell("cat " + body);
    answer.trace = norva::test::runShell("cat " + trace);
    const std::string head = norva::test::runShell("cat " + headers);
    std::size_t at = 0;
    while (at < head.size()) {
        std::size_t end = head.find('\n', at);
        if (end == std::string::npos) {
            end = head.size();
        }
        std::string line = head.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t colon = line.find(':');
        // rfind with position 0 tests for a prefix. It skips the status line, which is no header
        // even if its text contains a colon.
        if (colon != std::string::npos && line.rfind("HTTP/", 0) != 0) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
            std::string value = line.substr(colon + 1);
            // An empty or blank value finds no such character, and erasing up to npos then leaves
            // an empty string. "Content-Type: text/html" is stored as "content-type" with
            // "text/html".
            value.erase(0, value.find_first_not_of(' '));
            // A repeated header keeps its last value, also across the header blocks of several
            // responses in one run.
            answer.headers[name] = value;
        }
        at = end + 1;
    }
    return answer;
}

}  // namespace datafeed_test
