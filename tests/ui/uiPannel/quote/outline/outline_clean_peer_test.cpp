// The clean-up of stale watch-list entries through the real login facade and middle-office client
// against the middle office's HTTPS stand-in: nothing before the instrument tables are loaded, the
// question lists exactly the stale entry, "确定" sends exactly its removal, "取消" none, and a slow
// answer leaves the GUI thread running.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "bussiness/calculator/tradehelper/watch_list_keys.h"
#include "bussiness/proxy/proxy_client.h"
#include "bussiness/services/logged_services.h"
#include "bussiness/support/auth_peer_fixture.h"
#include "bussiness/zhongtai/zhong_tai_http_client.h"
#include "client_msg_def.pb.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "datacenter/contract_data.h"
#include "datacenter/data_center.h"
#include "datacenter/data_center_helpers.h"
#include "network/engine/asy_task.h"
#include "ui/uiPannel/quote/outline/panel_option.h"
#include "ui/uiPannel/quote/quote_panel_services.h"

namespace {

using namespace norva::pylon;
namespace pbc = norva::common;

// Takes the enum values as plain int and casts them back to the protobuf enums, so callers can
// pass constants such as pbc::SEHK directly. Only exchange, code and category are filled in; the
// other fields keep their protobuf defaults.
std::shared_ptr<pbc::InstrumentInfo> instrumentOf(int exchange, const std::string& code, int category)
{
    auto instrument = std::make_shared<pbc::InstrumentInfo>();
    instrument->mutable_base()->set_exchange(static_cast<pbc::ExchangeType>(exchange));
    instrument->mutable_base()->set_instr_code(code);
    instrument->mutable_proc()->set_category_type(static_cast<pbc::CategoryType>(category));
    return instrument;
}

// Holds one logged-in user with three watch-list records, two of which loadTables() later makes
// known. Tests steer the confirmation through m_answer and read what was asked from m_asked and
// what was sent from removals().
class OutlineCleanPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_peer.ok());
        bussiness_test::SystemConfig config;
        config.account = m_peer.url() + "/account";
        config.info = m_peer.url() + "/info";
        config.operation = m_peer.url() + "/operation";
        m_peer.configure(config);
        datacenter::DataCenterHelpers helpers;
        // The same key function is used by store(), so keys made through the helpers match those
        // the records are filed under.
        helpers.m_fnCustomCodeKey = [](const std::shared_ptr<datacenter::CCustomCode>& code) {
            return tradehelper::MakeCustomCodeKey(code);
        };
        datacenter::setDataCenterHelpers(std::move(helpers));
        ASSERT_TRUE(m_folder.isValid());
        // The settings file lives in the temporary folder, so the run does not depend on settings
        // already on the machine.
        cfg::CConfigureMgr::getInstance()->getSettingsItem()->initSettings(
            (m_folder.path() + "/setting.ini").toStdString());
        m_center = std::make_shared<datacenter::CDataCenter>();
        m_client = std::make_shared<zhongtai::CZhongTaiHttpClient>();
        m_client->SetDataCenter(m_center);
        m_user = std::make_shared<datacenter::CUserData>(3000);
        auto login = std::make_shared<datacenter::CUserBaseInfo>();
        login->set_user_name("85260000001");
        login->set_access_token(bussiness_test::kSecrets[3]);
        m_user->setLoginToken(login);
        m_center->setUserData("85260000001", m_user);
        // Client and data center share this one user object, so records added later by store() are
        // visible to both.
        m_client->SetUserData(m_user);
        m_facade = std::make_shared<proxy::CProxyClient>(std::make_shared<bussiness::CLoggedServiceFactory>(),
                                                         std::static_pointer_cast<datacenter::IDataCenter>(m_center));
        m_facade->SetZhongTaiHttpClient(m_client);
        m_worker->start();
        m_facade->SetAsyTask(m_worker);
        // Local copies are captured by value, so the service getters own the center and facade
        // instead of reaching through the fixture.
        auto c = std::static_pointer_cast<datacenter::IDataCenter>(m_center);
        auto f = m_facade;
        ui::setQuotePanelServices({[c] { return c; }, {}, [f] { return f; }, {}});
        store(pbc::SEHK, "00700", "HK_STOCK", 11);
        store(pbc::SEHK, "09999", "HK_STOCK", 12);
        store(pbc::NASDAQ, "AAPL", "US_STOCK", 13);
        // Replaces the question with a recorder that answers at once. It captures this, which is
        // why TearDown has to clear it before the fixture is destroyed.
        CPanelOption::setCleanQuestion([this](QWidget*, const QStringList& entries) {
            m_asked.push_back(entries);
            return m_answer;
        });
    }
    void TearDown() override
    {
        CPanelOption::setCleanQuestion({});
        ui::setQuotePanelServices({});
        // The worker is stopped while the fixture still holds the facade, which is released only
        // afterwards.
        m_worker->stop();
        m_facade.reset();
    }

    // Puts a record straight into the user's data without a request. The key is derived from the
    // record, so its fields are set before MakeCustomCodeKey is called.
    void store(int exchange, const std::string& code, const std::string& tab, int no)
    {
        auto record = std::make_shared<datacenter::CCustomCode>();
        record->set_exchange(exchange);
        record->set_instr_code(code);
        record->set_markettab(tab);
        record->set_no(no);
        m_user->setData(datacenter::recordTypeId<datacenter::CCustomCode>(), tradehelper::MakeCustomCodeKey(record),
                        record);
    }
    // Leaves out SEHK 09999 on purpose: 00700 and AAPL become known, so 09999 is the one stored
    // entry without an instrument.
    void loadTables()
    {
        m_center->getContractData()->Initialize(
            {instrumentOf(pbc::SEHK, "00700", pbc::STOCKS), instrumentOf(pbc::NASDAQ, "AAPL", pbc::STOCKS)}, false);
    }
    // Filters by path alone, so a removal counts whatever its method or query.
    std::vector<bussiness_test::Recorded> removals() const
    {
        std::vector<bussiness_test::Recorded> out;
        for (const auto& request : m_peer.requests()) {
            if (request.path == "/account/norva/optional/remove") {
                out.push_back(request);
            }
        }
        return out;
    }

    bussiness_test::CAuthPeer m_peer{"middle_office_peer.js"};
    QTemporaryDir m_folder;
    std::shared_ptr<datacenter::CDataCenter> m_center;
    std::shared_ptr<zhongtai::CZhongTaiHttpClient> m_client;
    std::shared_ptr<datacenter::CUserData> m_user;
    std::shared_ptr<utils::CAsyTask> m_worker = std::make_shared<utils::CAsyTask>("clean-up");
    std::shared_ptr<proxy::CProxyClient> m_facade;
    // One element per question asked, each holding the entries it listed.
    std::vector<QStringList> m_asked;
    bool m_answer = false;
};

TEST_F(OutlineCleanPeerTest, OnlyTheStaleEntryIsAskedAboutAndRemovedOnceConfirmed)
{
    CPanelOption option;
    // The tables are not loaded: every entry would look stale.
    option.cleanInvalidCodes();
    // Keeps the event loop running so that a late question or request would show up before the
    // emptiness checks.
    QTest::qWait(300);
    EXPECT_TRUE(m_asked.empty());
    EXPECT_TRUE(removals().empty());

    loadTables();
    option.cleanInvalidCodes();
    // Checked without a wait, so the question must be raised inside the call. The assertion also
    // guards the index below.
    ASSERT_EQ(m_asked.size(), 1U);
    EXPECT_EQ(m_asked[0], QStringList{QStringLiteral("SEHK_09999")});
    QTest::qWait(500);
    EXPECT_TRUE(removals().empty());

    // The recorder reads this member at each call, so changing it here turns the next answer into
    // a confirmation.
    m_answer = true;
    m_peer.script("GET", "/account/norva/optional/remove",
                  nlohmann::json::array({{{"delay", 2000},
                                          {"body", {{"code", 200}, {"data", {{"datas", nlohmann::json::array()}}}}}}}));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(100);
    option.cleanInvalidCodes();
    // The request is at the stand-in while it holds its answer back; the GUI thread goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !removals().empty(); }, 20000));
    // Counting starts once the request has arrived, so ticks from the wait before it are left out.
    const int before = ticks;
    QTest::qWait(1000);
    // A 100 ms timer fires about ten times in 1000 ms; asking for five leaves room for a busy
    // machine.
    EXPECT_GE(ticks - before, 5);
    // Waits past the held-back answer so that a repeated removal would be counted too.
    QTest::qWait(2000);
    const auto sent = removals();
    ASSERT_EQ(sent.size(), 1U);
    // 12 is the number stored with 09999, which ties the single removal to the stale record rather
    // than to 11 or 13.
    EXPECT_NE(sent[0].target.find("no=12"), std::string::npos) << sent[0].target;
}

}  // namespace
