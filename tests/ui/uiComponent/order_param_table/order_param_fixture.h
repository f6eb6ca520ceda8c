/*
 * Prepares the process-wide state a ticket widget depends on and gives tests the means to drive
 * and inspect it. The fixture's constructor fills the data center first, then installs the
 * provider functions that hand out the data center, the proxy and a new trade-status tracker, so a
 * ticket has to be created inside a live fixture. Quotes then reach the ticket as records set in
 * the user's store, and market statuses through its tracker. The destructor takes the providers
 * out again, because some of them point into the fixture. The decoding and message box helpers
 * work without the fixture.
 */
#pragma once

// What the ticket tests share: the business center's data center with the fixture instruments, a
// logged-in user and trade account, a recording quote proxy, a trade-status tracker the test
// drives, and requests decoded by the real protoc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bussiness/bussiness_center.h"
#include "bussiness/calculator/tradehelper/market_rights.h"
#include "bussiness/meta_types.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/services/i_trade_status_client.h"
#include "client_msg_def.pb.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "core/UiCore/CustomerWidgets/custom_buyorsell_widget.h"
#include "core/UiCore/Widgets/message_box.h"
#include "core/UiCore/Widgets/push_button.h"
#include "core/UiCore/Widgets/layout_widgets.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"
#include "datacenter/user_data/user_data.h"
#include "support/recording_host.h"
#include "support/recording_quote_proxy.h"

// GoogleTest finds this by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one. With it a failed comparison prints readable text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace norva::test::ticket {

namespace pbq = norva::quote;
using norva::common::InstrumentInfo;
using InstrumentPtr = std::shared_ptr<InstrumentInfo>;

// Exchange and category come as the plain numbers of their enums. The internal code is the code
// plus "I", so HSIF5 gets HSIF5I and a lookup that confuses the two finds no match.
inline InstrumentPtr instrument(int exchange, const char* code, int category, int precision)
{
    auto info = std::make_shared<InstrumentInfo>();
    info->mutable_base()->set_exchange(static_cast<norva::common::ExchangeType>(exchange));
    info->mutable_base()->set_instr_code(code);
    info->mutable_base()->set_internal_code(std::string(code) + "I");
    info->mutable_base()->set_cn_full_name(std::string(code) + " 全称");
    info->mutable_proc()->set_category_type(static_cast<norva::common::CategoryType>(category));
    info->set_precision(static_cast<std::uint32_t>(precision));
    if (category == 2) {
        info->mutable_proc()->set_product_type(static_cast<norva::common::ProductType>(1));
    }
    return info;
}

// The fixture world of the tickets; cache keys are the exchange's name and the code.
inline std::vector<InstrumentPtr> fixtureInstruments()
{
    auto hsi = instrument(16, "HSIF5", 2, 2);  // HKFE, tick 0.5
    // Ticks are integers scaled by the precision: 50 with two decimals is 0.5, and the 25 of ESM5
    // is 0.25.
    hsi->set_price_tick(50);
    auto mhi = instrument(16, "MHIF5", 2, 0);
    mhi->set_price_tick(1);
    auto es = instrument(13, "ESM5", 2, 2);  // CME
    es->set_price_tick(25);
    auto spread = instrument(16, "HSIF5-G5", 2, 0);
    spread->mutable_future()->set_is_spread(true);
    auto tencent = instrument(15, "00700", 1, 3);
    tencent->mutable_stock()->set_lotsize(500);
    tencent->mutable_stock()->set_spread("01");
    auto oddLot = instrument(15, "00001", 1, 3);
    // A lot size of zero is the edge case here: the buyable quantity has to count it as 1, so 100
    // of buying power at a price of 3 gives 33.
    oddLot->mutable_stock()->set_lotsize(0);
    auto apple = instrument(36, "AAPL", 1, 3);
    apple->mutable_stock()->set_lotsize(1);
    auto spy = instrument(35, "SPY", 1, 3);  // NYSE
    spy->mutable_stock()->set_lotsize(1);
    auto penny = instrument(15, "08001", 1, 3);
    penny->mutable_stock()->set_lotsize(100);
    auto euro = instrument(39, "EURUSD", 3, 5);
    auto pound = instrument(39, "GBPUSD", 3, 5);  // at least 0.1 lot an order
    pound->mutable_forex()->set_digits(5);
    pound->mutable_forex()->set_volume_min(1000);
    return {hsi, mhi, es, spread, tencent, oddLot, apple, spy, penny, euro, pound};
}

using norva::test::CRecordingProxy;

// Keeps each query without answering it; a status goes out only when the test calls report().
class CDrivenTradeStatus : public pylon::oms::ITradeStatusClient
{
public:
    void QueryTradeStatus(const std::string& code, int exchange) override { queried.emplace_back(code, exchange); }
    void report(int status) { emit sigUpdateTradeStatus(static_cast<norva::common::ProductTradeStatus>(status)); }
    std::vector<std::pair<std::string, int>> queried;
};

inline std::shared_ptr<pylon::datacenter::IDataCenter> center()
{
    return pylon::bussiness::CBussinessCenter::getInstance()->getDataCenter();
}

// The business center once per process; each test gets fresh contracts, user and account.
class TicketWorld : public ::testing::Test
{
protected:
    TicketWorld()
    {
        // The function-local static runs this block for the first fixture only; the center then
        // lives on through later tests, which is why the lines below replace its contents each
        // time.
        static const bool once = [] {
            pylon::utils::InitMessageTypeRegistry();
            pylon::bussiness::registerMetaTypes();
            pylon::bussiness::CBussinessCenter::getInstance()->Init();
            return true;
        }();
        Q_UNUSED(once);
        center()->getContractData()->Initialize(fixtureInstruments(), false);
        // A new user starts with none of the records an earlier test published. Tests that loop
        // over cases repeat these two calls for the same reason.
        m_user = center()->createUserData("ticket-user");
        center()->setUserData("ticket-user", m_user);
        m_account = std::make_shared<pylon::datacenter::CAccountData>(64);
        auto info = std::make_shared<pylon::datacenter::CAccountInfo>();
        info->set_session_id(4242);
        info->set_tradeaccountnumber("F1001");
        m_account->setAccountInfo(info);
        center()->setCurrentAccount(m_account);
        const auto shared = center();
        pylon::tradehelper::setDataCenterProvider([shared] { return shared; });
        // The 9 is the subscriber id that tests expect in the recorded calls.
        m_proxy = std::make_shared<CRecordingProxy>(shared, 9);
        pylon::uicore::setSellOrBuyServices({[shared] { return shared; },
                                             [this] { return std::static_pointer_cast<pylon::proxy::CProxyQuoteClient>(m_proxy); },
                                             [this] {
                                                 // Each request makes its own tracker, so
                                                 // m_trackers.back() belongs to the ticket built
                                                 // last. The vector shares ownership, which keeps a
                                                 // tracker usable by the test.
                                                 auto tracker = std::make_shared<CDrivenTradeStatus>();
                                                 m_trackers.push_back(tracker);
                                                 return tracker;
                                             }});
    }

    ~TicketWorld() override
    {
        // Two of these functions capture this and would dangle if they outlived the fixture.
        pylon::uicore::setSellOrBuyServices({});
        pylon::tradehelper::setDataCenterProvider({});
    }

    std::shared_ptr<pylon::datacenter::CUserData> m_user;
    std::shared_ptr<pylon::datacenter::CAccountData> m_account;
    std::shared_ptr<CRecordingProxy> m_proxy;
    std::vector<std::shared_ptr<CDrivenTradeStatus>> m_trackers;
};

// The text protoc --decode gives for the message's bytes, one "field: value" per line.
inline std::map<std::string, std::string> protocDecode(const google::protobuf::Message& message,
                                                       const std::string& protoDir, const std::string& file)
{
    // The process id keeps parallel test processes apart and the counter keeps calls within one
    // process apart.
    static int s_count = 0;
    const std::string base =
        ::testing::TempDir() + "ticket_decode_" + std::to_string(getpid()) + "_" + std::to_string(++s_count);
    {
        // The inner block closes the stream, so the bytes are on disk before protoc reads them.
        std::ofstream out(base + ".bin", std::ios::binary);
        out << message.SerializeAsString();
    }
    const std::string command = std::string("'") + NORVA_PROTOC + "' -I'" + NORVA_SOURCE_DIR + "/" + protoDir +
                                "' --decode=" + message.GetDescriptor()->full_name() + " " + file + " < '" + base +
                                ".bin' > '" + base + ".txt'";
    // A non-fatal check, since GoogleTest's fatal assertions cannot be used in a function that
    // returns a value.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(base + ".txt");
    std::map<std::string, std::string> fields;
    std::string line;
    while (std::getline(in, line)) {
        // The line price: 100 becomes the key price with the value 100. Strings keep their quotes,
        // nested fields keep their indentation in the key, lines that only open or close a message
        // are skipped, and the last of a repeated field wins.
        const auto colon = line.find(": ");
        if (colon != std::string::npos) {
            fields[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }
    std::remove((base + ".bin").c_str());
    std::remove((base + ".txt").c_str());
    return fields;
}

// Answers the next message box with OK and keeps its text.
inline void answerNextBox(QString* text)
{
    // Call this before the action that opens the box: a modal box blocks its caller, and only the
    // timer, run by the box's own event loop, can then press the button. The text pointer must
    // stay valid until a box has been answered, as polling goes on until then.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        auto* box = qobject_cast<pylon::uicore::CMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        *text = box->textWidget()->text();
        // Stopping before the click limits the timer to one box. It is deleted later because its
        // own signal is still being handled here.
        timer->stop();
        timer->deleteLater();
        box->buttons().first()->click();
    });
    timer->start();
}

}  // namespace norva::test::ticket
