/*
 * Supplies the surroundings the cache tests run in: a Qt application, a temporary data folder,
 * scripted services and a database client that throws. A global environment sets up the process
 * before the first test, and CacheWorldTest registers new services for a test and removes them
 * again. Requests sent through the fake are recorded with their reply callbacks; a test later
 * answers or fails them by index, and the callback runs on another thread. A lock guards the
 * recorded requests and the clock, since tasks may use them from several threads.
 */
#include "tests/bussiness/localData/cache_fakes.h"

#include <QTemporaryDir>

#include <cstdlib>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "base_msg_def.pb.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/app_path.h"
#include "datacenter/data_center_helpers.h"

namespace cache_test {

namespace {

// One application object and data folder for the whole executable.
class CCacheEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_home = std::make_unique<QTemporaryDir>();
        // Has to be set before appPath is asked for the data folder, or the tests could end up
        // working in the user's real one.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->path()));
        // QCoreApplication keeps a reference to argc and uses argv for its whole life, so these
        // must outlast SetUp.
        static int argc = 1;
        static char name[] = "norva_local_data_test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication::setOrganizationName("NorvaTest");
        QCoreApplication::setApplicationName("CacheTest");
        utils::InitMessageTypeRegistry();
        datacenter::DataCenterHelpers helpers;
        helpers.m_fnIsHkStock = [](int exchange, int category, bool withIndex) {
            return tradehelper::isHkStock(exchange, category, withIndex);
        };
        helpers.m_fnCustomCodeKey = [](const std::shared_ptr<datacenter::CCustomCode>& code) {
            return tradehelper::MakeCustomCodeKey(code);
        };
        datacenter::setDataCenterHelpers(std::move(helpers));
        s_folder = uicore::appPath(0).toStdString();
    }
    void TearDown() override
    {
        // The services go first, then the application, and the temporary folder is deleted last,
        // after its possible users.
        local::setCacheServices(nullptr);
        m_app.reset();
        m_home.reset();
    }

    static std::string s_folder;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QCoreApplication> m_app;
};

std::string CCacheEnvironment::s_folder;

// Runs during static initialization, ahead of main, so a test needs no setup call of its own;
// GoogleTest owns the object and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CCacheEnvironment);

}  // namespace

std::string dataFolder()
{
    return CCacheEnvironment::s_folder;
}

std::string cacheFolder()
{
    return dataFolder() + "common/db/";
}

bool waitQt(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // One last look, so a condition that came true during the final pause is not reported
            // as a timeout.
            return condition();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

CFakeCacheServices::CFakeCacheServices()
    : m_dataCenter(std::make_shared<datacenter::CDataCenter>()),
      m_user(std::make_shared<datacenter::CUserData>(3000)),
      m_now(QDateTime(QDate(2024, 6, 13), QTime(9, 30, 5)))
{
    auto token = std::make_shared<datacenter::CUserBaseInfo>();
    token->set_user_name("trader01");
    m_user->setLoginToken(token);
    m_dataCenter->setUserData("trader01", m_user);
}

std::int64_t CFakeCacheServices::emitQuoteRequest(const std::string& name,
                                                  std::shared_ptr<norva::quote::QuoteMsgCarrier> carrier,
                                                  local::QuoteReply reply)
{
    // A refused request gets no id and leaves no record, so sentCount stays as it was and later
    // indexes do not shift.
    if (m_bRefuse) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The first accepted request gets id 100 and the next 101; the id is written into the caller's
    // own carrier.
    carrier->set_id(m_nextId++);
    m_sent.push_back(Sent{name, carrier, std::move(reply)});
    return static_cast<std::int64_t>(carrier->id());
}

QDateTime CFakeCacheServices::localNow()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_now;
}

double CFakeCacheServices::tickMs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tickMs;
}

void CFakeCacheServices::setNow(const QDateTime& now)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now = now;
}

// Moves the tick count alone; localNow keeps its pinned value until setNow changes it.
void CFakeCacheServices::advanceMs(double ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tickMs += ms;
}

size_t CFakeCacheServices::sentCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent.size();
}

// Gives back a copy, so the caller can use it after the lock is released; an index with no request
// throws std::out_of_range.
CFakeCacheServices::Sent CFakeCacheServices::sent(size_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent.at(index);
}

void CFakeCacheServices::answer(size_t index, const norva::quote::QueryKLineMsgRsp& klines)
{
    auto carrier = std::make_shared<norva::quote::QuoteMsgCarrier>();
    carrier->set_id(sent(index).carrier->id());
    carrier->set_type(norva::quote::QUERY_KLINE_RSP);
    carrier->set_data(klines.SerializeAsString());
    reply(index, carrier, nullptr);
}

void CFakeCacheServices::fail(size_t index)
{
    auto error = std::make_shared<norva::base::ErrorMsg>();
    error->set_err_id(1);
    reply(index, nullptr, error);
}

void CFakeCacheServices::reply(size_t index, local::MessagePtr answer, local::MessagePtr error)
{
    // On a thread of its own, as the quote loop thread would.
    const auto callback = sent(index).reply;
    // The lock is already released here, so the callback may send a further request without
    // blocking on it. The join means the callback has finished when this returns; events it posts
    // to the test's thread still need waitQt.
    std::thread([callback, answer, error] { callback(answer, error); }).join();
}

void CacheWorldTest::SetUp()
{
    m_services = std::make_shared<CFakeCacheServices>();
    local::setCacheServices(m_services);
}

void CacheWorldTest::TearDown()
{
    local::setCacheServices(nullptr);
}

// Needs SetUp to have run, as the right is stored in the user of the current services.
void CacheWorldTest::grantHkReal()
{
    auto market = std::make_shared<datacenter::CMarket>();
    market->set_market("sub");
    auto* right = market->add_rights();
    right->set_markettype("HK_STOCK");
    right->set_type("REAL");
    m_services->m_user->setData(datacenter::recordTypeId<datacenter::CMarket>(), "sub", market);
}

std::shared_ptr<norva::common::InstrumentInfo> instrumentOf(int exchange, const std::string& code, int category)
{
    auto instrument = std::make_shared<norva::common::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    instrument->mutable_base()->set_instr_code(code);
    instrument->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    return instrument;
}

// The open follows the close: barAt(key, 1) opens at 0 and closes at 1.
norva::quote::KlineData barAt(std::uint64_t key, std::int64_t close)
{
    norva::quote::KlineData bar;
    bar.set_klinekey(key);
    bar.set_close(close);
    bar.set_open(close - 1);
    bar.set_vol(100);
    return bar;
}

void CThrowingSqliteCli::Init(const QString&, const QString&, int)
{
    if (m_bInitThrows) {
        throw db::CSqliteException(14, "unable to open database file");
    }
}

// The two exception types let a test see how a caller deals with a database error and with another
// kind of failure.
std::shared_ptr<norva::quote::QueryKLineMsgRsp> CThrowingSqliteCli::ReqKline(
    std::shared_ptr<norva::quote::QueryKLineMsgReq>)
{
    if (m_bSqliteError) {
        throw db::CSqliteException(11, "database disk image is malformed");
    }
    throw std::runtime_error("read failed");
}

}  // namespace cache_test
