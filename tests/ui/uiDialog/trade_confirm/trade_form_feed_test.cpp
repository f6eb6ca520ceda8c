// The confirmation form end to end: its quote feed through the real proxy and quote connection at
// the quote stand-in (whose reports show what was subscribed and released), and its fee estimate
// through the real socket.io trade client at the scripted trade gateway (whose protobufjs
// decoding, and protoc's of the same bytes, are the oracle of the request).
#include <gtest/gtest.h>

#include <QApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "bussiness/meta_types.h"
#include "bussiness/proxy/proxy_quote_client.h"
#include "bussiness/quoteClient/quote_client.h"
#include "bussiness/support/quote_peer_fixture.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "client_msg_def.pb.h"
#include "datacenter/account_data.h"
#include "datacenter/contract_data.h"
#include "peers/peer_process.h"
#include "trade_msg_def.pb.h"
#include "ui/uiDialog/trade_confirm/attribute_item.h"
#include "ui/uiDialog/trade_confirm/trade_form_widget.h"

namespace norva::pylon::ui {
namespace {

using bussiness_test::CQuotePeer;
using bussiness_test::json;
using namespace std::chrono_literals;

const char kPassword[] = "Pw#7788x";

// The child kinds of the carriers of a type name the stand-in saw for a code.
std::multiset<std::string> kindsFor(CQuotePeer& peer, const std::string& typeName, const std::string& code)
{
    // A multiset, so that a kind subscribed or released twice shows up as an extra entry instead
    // of vanishing.
    std::multiset<std::string> kinds;
    for (const auto& carrier : peer.carriers(typeName)) {
        const json& body = carrier["body"];
        // A body without baseInfo counts as an empty list, so such a carrier is passed over
        // instead of throwing.
        for (const auto& base : body.value("baseInfo", json::array())) {
            if (base.value("code", "") == code) {
                const json& kind = body.value("childType", json());
                // childType may be a string or another JSON value; dump() turns the latter into
                // text so that both can be compared. A missing one becomes "null" and still counts
                // as an entry.
                kinds.insert(kind.is_string() ? kind.get<std::string>() : kind.dump());
            }
        }
    }
    return kinds;
}

// A buy request whose price is an integer scaled by the precision of 3: 12345 means 12.345 and
// 380200 means 380.200.
std::shared_ptr<trade_gateway::InsertOrderReq> stockBuy(const std::string& code, std::int64_t price, std::uint32_t vol)
{
    auto req = std::make_shared<trade_gateway::InsertOrderReq>();
    req->set_exchange(static_cast<norva::trade::common::ExchangeType>(norva::common::SEHK));
    req->set_instr_code(code);
    req->set_direct(static_cast<norva::trade_gateway::BSDirectType>(1));
    req->set_order_type(static_cast<norva::trade_gateway::OrderTypeType>(3));
    req->set_precision(3);
    req->set_price(price);
    req->set_vol(vol);
    return req;
}

// Brings up a connected and logged-in quote client and the proxy over it before each test. The
// steps depend on one another: the market record is stored first, then the client connects, logs
// in and is handed to the proxy.
class TradeFormQuoteFeedTest : public ::testing::Test
{
protected:
    TradeFormQuoteFeedTest() : peer({"--serve", "--port", "0"})
    {
        world.m_user->setData(datacenter::recordTypeId<datacenter::CMarket>(), "sub",
                              bussiness_test::makeMarket("sub", "fixture-token", {{"HK_STOCK", "DELAYED"}}));
        quote::QuoteClientOptions options;
        options.refreshRateMs = 200;
        cli = std::make_shared<quote::CQuoteClient>(&world.m_loop, peer.address(), world.m_dataCenter, options);
        // The connection's callback is answered again at its end: it holds its own flag.
        auto up = std::make_shared<std::atomic<bool>>(false);
        cli->DoConnect([up](net::MessagePtr, net::MessagePtr error, bool) { *up = !error; });
        // EXPECT, because the fatal ASSERT macros return from the function and cannot be used in a
        // constructor. A failed connection is therefore reported while the set-up goes on.
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return up->load(); }));
        auto logged = std::make_shared<std::atomic<bool>>(false);
        // A login counts when there is an answer and no error. The flag is shared with the
        // callback for the same reason as the one above: a late answer must not write to a local
        // that is gone.
        cli->LoginReq([logged](net::MessagePtr answer, net::MessagePtr error, bool) { *logged = answer && !error; });
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return logged->load(); }));
        proxy = std::make_shared<proxy::CProxyQuoteClient>(world.m_dataCenter, cli, nullptr);
        proxy->SetQryQuoteCli(cli);
    }
    ~TradeFormQuoteFeedTest() override
    {
        // The proxy holds the client, so the fixture's reference to it is dropped before the
        // client is released.
        proxy.reset();
        cli->Release();
    }

    bussiness_test::QuoteWorld world;
    CQuotePeer peer;
    std::shared_ptr<quote::CQuoteClient> cli;
    std::shared_ptr<proxy::CProxyQuoteClient> proxy;
};

TEST_F(TradeFormQuoteFeedTest, AFillSubscribesBasicSnapshotAndBookAndAButtonReleasesTheSame)
{
    auto* form = new CTradeFormWidget(CTradeFormWidget::MarketStock, nullptr, {world.m_dataCenter, proxy, nullptr});
    form->setOrderInfo(stockBuy("00700", 380200, 100), true, 19);
    // Waits for three carriers, then reads the list again, so a surplus one already there is
    // included. The result is kept as the reference that the releases are compared with.
    const std::multiset<std::string> three = [&] {
        EXPECT_TRUE(CQuotePeer::WaitQt([&] { return kindsFor(peer, "SUBSCRIBE_REQ", "00700").size() >= 3; }));
        return kindsFor(peer, "SUBSCRIBE_REQ", "00700");
    }();
    EXPECT_EQ(three.size(), 3u);
    // As a set the three must still be three: one kind sent three times would pass the size check
    // above but not this one.
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u) << "basic, snapshot and book";
    // The stand-in's snapshots reach the form as its reference price.
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return form->referencePrice() > 0; }, 10s));

    form->closeForm();
    EXPECT_TRUE(CQuotePeer::WaitQt([&] { return kindsFor(peer, "UNSUBSCRIBE_REQ", "00700").size() >= 3; }));
    // The predicate is never true, so this just lets half a second of events pass. A fourth
    // release or a renewed subscription would arrive in that time and break the two comparisons
    // below.
    CQuotePeer::WaitQt([] { return false; }, 500ms);
    EXPECT_EQ(kindsFor(peer, "UNSUBSCRIBE_REQ", "00700"), three);
    EXPECT_EQ(kindsFor(peer, "SUBSCRIBE_REQ", "00700"), three);

    // A fill for another instrument starts without the previous price.
    form->setOrderInfo(stockBuy("NOPE", 1000, 100), true, 19);
    EXPECT_EQ(form->referencePrice(), CTradeFormWidget::kNoPrice);
    // The form has no parent, so the test deletes it. It is deleted after closeForm and a second
    // fill, and the destructor must not release 00700 again.
    delete form;
    CQuotePeer::WaitQt([] { return false; }, 300ms);
    EXPECT_EQ(kindsFor(peer, "UNSUBSCRIBE_REQ", "00700"), three) << "nothing released twice";
}

// The socket.io client logged in to the stock account at the scripted gateway; the form's fee
// request decoded there, the scripted reply filed in the account store and shown, a damaged one
// ignored.
class TradeFormFeeTest : public ::testing::Test
{
protected:
    // Runs once, before the first fixture of the suite is built and so before a client can emit
    // signals carrying these types.
    static void SetUpTestSuite() { bussiness::registerMetaTypes(); }

    TradeFormFeeTest() : gateway("trade_gateway.js", {"--fixtures"})
    {
        // Writing to a pipe or socket whose other end has gone raises SIGPIPE, which by default
        // ends the test process; ignored, the write fails with an error instead.
        signal(SIGPIPE, SIG_IGN);
        bussiness_test::SystemConfig config;
        config.tradeChannel = "http://127.0.0.1:" + std::to_string(gateway.port());
        // The gateway's port is known once the peer has started, and the client below is not given
        // an address directly, so the configuration must be loaded before the client is created.
        bussiness_test::loadSystemConfig(config);
        utils::InitMessageTypeRegistry();
        EXPECT_EQ(loop.Initialize(1), 0);
        EXPECT_EQ(loop.Start(), 0);
        center = std::make_shared<datacenter::CDataCenter>();
        auto tencent = bussiness_test::makeInstrument(norva::common::SEHK, "00700", norva::common::STOCKS);
        tencent->mutable_stock()->set_lotsize(100);
        tencent->mutable_stock()->set_spread("01");
        center->getContractData()->Initialize({tencent}, false);
        auto info = std::make_shared<datacenter::CAccountInfo>();
        // The same account number is the store's key, the current account, the login name and the
        // client_acc_code of request and reply. Change it in one place and the others no longer
        // match.
        info->set_tradeaccountnumber("S2001");
        info->set_tradeaccounttype("SECURITIES_CASH");
        info->set_type("STOCK");
        auto store = std::make_shared<datacenter::CAccountData>(3000);
        store->setAccountInfo(info);
        center->addAccount("S2001", store);
        center->setCurrentAccount("S2001");
        auto user = std::make_shared<datacenter::CUserData>(100);
        auto login = std::make_shared<datacenter::CUserBaseInfo>();
        login->set_access_token("trade-token");
        user->setLoginToken(login);
        client = std::make_shared<zhongtai::CZhongTaiClient>(&loop, std::string(), zhongtai::CTradeTimings(), center);
        client->SetUserData(user);
        // A direct connection runs the lambda in the thread that emits the signal, without waiting
        // for the Qt event loop. The client is its own receiver, so the connection ends with it.
        QObject::connect(
            client.get(), &zhongtai::CZhongTaiClient::sigLoginStatus, client.get(),
            [this](bussiness::EInitAccStatus status, const QString&) {
                // Other statuses are passed over, and once set the flag is not cleared.
                if (status == 21) {
                    loggedIn = true;
                }
            },
            Qt::DirectConnection);
    }
    ~TradeFormFeeTest() override
    {
        // The client was built on the loop's address, so it has to go before the loop is released.
        client.reset();
        loop.Release();
    }

    // The rest of the next gateway line with this prefix holding that text, the Qt events running
    // meanwhile; nothing when none came in time.
    std::optional<std::string> nextLine(const std::string& prefix, const std::string& containing,
                                        std::chrono::milliseconds timeout = 15s)
    {
        // A steady clock, so that a change of the system time neither cuts the wait short nor
        // prolongs it.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // The short read keeps the loop returning to the Qt events, without which the form and
            // its client would stand still. Lines that do not match are consumed and lost, so
            // calls must ask for lines in the order the gateway prints them.
            const std::string line = gateway.readLine(20ms);
            // rfind limited to position 0 tests whether the line starts with the prefix, without
            // searching the rest of it.
            if (line.rfind(prefix, 0) == 0 && line.find(containing) != std::string::npos) {
                return line.substr(prefix.size());
            }
        }
        return std::nullopt;
    }

    // Declared first and so destroyed last: the gateway process is still there while the client
    // and the loop are taken down.
    test::CPeerProcess gateway;
    event_wrap::CEvLoop loop;
    std::shared_ptr<datacenter::CDataCenter> center;
    std::shared_ptr<zhongtai::CZhongTaiClient> client;
    // Atomic because the status lambda may write it in the client's thread while the test polls
    // it.
    std::atomic<bool> loggedIn{false};
};

// protoc's text of the hex bytes of an OrderChargeReq.
std::string protocDecode(const std::string& hex)
{
    // printf feeds the hex to xxd, which turns it back into bytes for protoc to decode against the
    // schema. With 2>&1 protoc's complaints land in the returned text, and the assertions print
    // them when they fail.
    const std::string command = "printf %s '" + hex + "' | xxd -r -p | '" + std::string(NORVA_PROTOC) + "' -I'" +
                                std::string(NORVA_SOURCE_DIR) +
                                "/proto/Trade/ayers' --decode=norva.ayers_gateway.OrderChargeReq ayers_data.proto 2>&1";
    std::string out;
    // If the pipe cannot be opened the result is an empty string, which then fails the caller's
    // searches.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            // Appends by count, because fread does not terminate the buffer and the last block is
            // usually a short one.
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

TEST_F(TradeFormFeeTest, AStockBuyAsksTheFeeAndShowsTheGatewaysAnswer)
{
    // Built without a quote proxy, which leaves the fee path to be tested alone. The form exists
    // before the login so that the login status can reach it.
    auto* form = new CTradeFormWidget(CTradeFormWidget::MarketStock, nullptr, {center, nullptr, client});
    client->DoStockInitLogin("S2001", kPassword);
    ASSERT_TRUE(CQuotePeer::WaitQt([&] { return loggedIn.load(); }, 15s));
    CQuotePeer::WaitQt([] { return false; }, 200ms);  // the queued status reaches the form
    // From here the test answers: the fee request waits for the scripted reply.
    ASSERT_TRUE(gateway.writeLine(json({"fixtures", false}).dump()));
    // Waits for the gateway to confirm before the form is filled; a request sent earlier could
    // still get an automatic answer.
    ASSERT_TRUE(nextLine("done fixtures", "").has_value());

    form->setOrderInfo(stockBuy("00700", 12345, 1000), true, 19);
    EXPECT_EQ(form->row(CTradeFormWidget::RowFee)->value(), QStringLiteral("--"));
    const std::optional<std::string> line = nextLine("cmd /stock ", "ORDER_CHARGE_REQ");
    ASSERT_TRUE(line.has_value()) << "no ORDER_CHARGE_REQ at the gateway";
    const json cmd = json::parse(*line);
    const json& inner = cmd["inner"];
    // The wire carries a real price, not the scaled integer of the form's request: 12345 at
    // precision 3 is 12.345.
    EXPECT_DOUBLE_EQ(inner["price"].get<double>(), 12.345);
    EXPECT_EQ(inner["qty"], 1000);
    EXPECT_EQ(inner["client_acc_code"], "S2001");
    EXPECT_EQ(inner["product_code"], "00700");
    EXPECT_EQ(inner["bs_flag"], "BUY");
    EXPECT_EQ(inner["exchange_code"], "SEHK");
    const std::string decoded = protocDecode(cmd["carrier"]["data"].get<std::string>());
    EXPECT_NE(decoded.find("price: 12.345\n"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find("qty: 1000\n"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find("client_acc_code: \"S2001\""), std::string::npos) << decoded;

    // The reply repeats the series_id taken from the request, which ties the answer to it.
    ASSERT_TRUE(gateway.writeLine(json({"reply", "/stock", cmd["carrier"]["series_id"].get<std::string>(), json::object(),
                                        307, "OrderChargeRsp", {{"charge", 45.6}, {"client_acc_code", "S2001"}}})
                                      .dump()));
    EXPECT_TRUE(CQuotePeer::WaitQt(
        [&] { return form->row(CTradeFormWidget::RowFee)->value() == QStringLiteral("45.60"); }, 10s));
    // The amount of a buy is price times quantity plus the fee: 12.345 * 1000 + 45.60 = 12,390.60.
    EXPECT_EQ(form->row(CTradeFormWidget::RowAmount)->value(), QStringLiteral("12,390.60"));

    // A damaged answer changes nothing; the good one after it is shown.
    form->setOrderInfo(stockBuy("00700", 12340, 2000), true, 19);
    EXPECT_EQ(form->row(CTradeFormWidget::RowFee)->value(), QStringLiteral("--"));
    const std::optional<std::string> again = nextLine("cmd /stock ", "ORDER_CHARGE_REQ");
    ASSERT_TRUE(again.has_value());
    const std::string series = json::parse(*again)["carrier"]["series_id"].get<std::string>();
    ASSERT_TRUE(gateway.writeLine(json({"rawreply", "/stock", "bin", "ffffffff0a"}).dump()));
    // Two waits are needed before checking that nothing changed: the gateway confirms it has sent
    // the bytes, then 300 ms let the client receive and discard them.
    ASSERT_TRUE(nextLine("done rawreply", "").has_value());
    CQuotePeer::WaitQt([] { return false; }, 300ms);
    EXPECT_EQ(form->row(CTradeFormWidget::RowFee)->value(), QStringLiteral("--"));
    // Sent with the series of the still unanswered request: the damaged message must not have used
    // it up or dropped the connection. The total is 12.34 * 2000 + 88.10 = 24,768.10.
    ASSERT_TRUE(gateway.writeLine(json({"reply", "/stock", series, json::object(), 307, "OrderChargeRsp",
                                        {{"charge", 88.1}, {"client_acc_code", "S2001"}}})
                                      .dump()));
    EXPECT_TRUE(CQuotePeer::WaitQt(
        [&] { return form->row(CTradeFormWidget::RowFee)->value() == QStringLiteral("88.10"); }, 10s));
    EXPECT_EQ(form->row(CTradeFormWidget::RowAmount)->value(), QStringLiteral("24,768.10"));

    // A change (17) asks no fee.
    form->setOrderInfo(stockBuy("00700", 12345, 1000), true, 17);
    EXPECT_FALSE(form->row(CTradeFormWidget::RowFee)->isVisibleTo(form));
    // Absence can be shown only by waiting, so one second without such a line counts as no
    // request. The deletion of the form comes after it, so the form had its chance to ask.
    EXPECT_FALSE(nextLine("cmd /stock ", "ORDER_CHARGE_REQ", 1s).has_value());
    delete form;
}

}  // namespace
}  // namespace norva::pylon::ui
