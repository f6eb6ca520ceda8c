/*
 * Records what a trade client emits and feeds it pushes, so tests can compare plain values. A test
 * first gets a client through makeOrderClient or startGateway, both of which end by connecting the
 * recording slots. Signals then land in vectors shared under m_mutex, with messages reduced to
 * short text keys. Other helpers read or change the client's session directly, build serialized
 * push payloads for the protected handlers, and decode received bytes with protoc.
 */
#pragma once

// The order, push and password tests of the socket.io trade client: the gateway fixture plus the
// order notifications and password signals the client emits, its order bookkeeping, and the push
// handlers reached as the socket.io listeners reach them.

#include "bussiness/zhongtai/trade_gateway_fixture.h"

#include <cstdio>

#include "client_type_def.pb.h"

namespace trade_test {

// The push handlers are protected: reached through a member pointer named by a derived class.
struct CPushAccess : CZhongTaiClient
{
    // CPushAccess declares no handlers of its own, so the member pointer has the base class's type
    // and works on a plain CZhongTaiClient; naming it through the derived class is what passes the
    // protected check.
    static void futures(CZhongTaiClient& client, const std::string& payload)
    {
        (client.*(&CPushAccess::onPushData))(payload);
    }
    static void stock(CZhongTaiClient& client, const std::string& payload)
    {
        (client.*(&CPushAccess::onStockPushData))(payload);
    }
};

// One sigOrderNotify: nType, the data's key (order or match number, "carrier:<order_no>" for a
// stock push carrier, "-" when empty) and the error's text ("-" when empty).
struct COrderNotice
{
    int type;
    std::string data;
    std::string error;
    bool operator==(const COrderNotice& o) const { return type == o.type && data == o.data && error == o.error; }
};
// GoogleTest prints notices through this operator, so a failed comparison shows the three values
// instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const COrderNotice& n)
{
    return out << "(" << n.type << ", " << n.data << ", " << n.error << ")";
}
using OrderNotices = std::vector<COrderNotice>;

// Tries the known message types in turn. Any other message gives its full type name, so an
// unexpected payload shows up in the comparison.
inline std::string noticeKey(const IMessagePtr& data)
{
    if (!data) {
        return "-";
    }
    if (const auto order = std::dynamic_pointer_cast<tg::FutureOrderInfo>(data)) {
        return order->order_no();
    }
    if (const auto match = std::dynamic_pointer_cast<tg::MatchInfo>(data)) {
        return match->match_no();
    }
    if (const auto carrier = std::dynamic_pointer_cast<ag::TradeMsgCarrier>(data)) {
        ag::QryClientOrderSubRsp order;
        order.ParseFromString(carrier->data());
        return "carrier:" + order.order_no();
    }
    return data->GetTypeName();
}

inline std::string hexOf(const std::string& bytes)
{
    std::string out;
    char pair[3];
    // The bytes are read as unsigned: a negative char would be widened with its sign and print
    // more than two digits. 0xff gives "ff", and pair has room for two digits and the terminator.
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof(pair), "%02x", c);
        out += pair;
    }
    return out;
}

// The text protoc --decode gives for the hex bytes of a message of type (a full name) declared
// in file of the schema folder.
inline std::string protocDecode(const std::string& hex, const std::string& folder, const std::string& file,
                                const std::string& type)
{
    // The hex goes into the shell command unescaped, so pass only hex digits. The given folder is
    // searched before Trade/esunny, and 2>&1 puts protoc's own errors into the returned text,
    // where a failed comparison shows them.
    const std::string command = "printf %s '" + hex + "' | xxd -r -p | protoc -I'" + std::string(NORVA_SOURCE_DIR) +
                                "/proto/" + folder + "' -I'" + std::string(NORVA_SOURCE_DIR) +
                                "/proto/Trade/esunny' --decode=" + type + " " + file + " 2>&1";
    std::string out;
    // If the pipe cannot be opened, the result is an empty string.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

class TradeOrderTest : public TradeGatewayTest
{
protected:
    void SetUp() override
    {
        TradeGatewayTest::SetUp();
        const int errorType = norva::pylon::utils::GetMessageTypeId(std::make_shared<dc::CZhongtaiErrorCodeInfo>());
        auto entry = std::make_shared<dc::CZhongtaiErrorCodeInfo>();
        entry->set_type(norva::pylon::client::FUTURES);
        entry->set_code("1001");
        entry->set_cn_error_desc("资金不足");
        entry->set_tc_error_desc("資金不足");
        // The key joins the entry's type name and code: FUTURES and 1001 give "FUTURES1001".
        m_dataCenter->getGlobalData()->setData(errorType, "FUTURES1001", entry);
        m_dataCenter->setCurrentAccount("F1001");
        m_dataCenter->setCurrentAccount("S2001");
    }

    // The client, its notices and password signals recorded as they come.
    void makeOrderClient(CTradeTimings timings = fastTimings())
    {
        makeClient(std::move(timings));
        wire();
    }
    void startGateway(std::vector<std::string> args = {"--fixtures"})
    {
        start(std::move(args));
        wire();
    }
    // Needs an existing m_client and must run once per client, since a second call would record
    // every signal twice.
    void wire()
    {
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigOrderNotify, m_client.get(),
            [this](IMessagePtr data, IMessagePtr error, int type) {
                const auto failure = std::dynamic_pointer_cast<norva::base::ErrorMsg>(error);
                std::lock_guard<std::mutex> lock(m_mutex);
                // Direct connections run this slot in the emitting thread, hence the lock around
                // both vectors.
                m_notices.push_back({type, noticeKey(data), failure ? failure->err_msg() : "-"});
                if (failure) {
                    // Only failures add an entry, so indexes differ from m_notices: after one
                    // success and one failure, the failure is notice 1 but error type 0.
                    m_noticeErrTypes.push_back(static_cast<int>(failure->err_type()));
                }
            },
            Qt::DirectConnection);
        const auto note = [this](const std::string& text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_passwordSignals.push_back(text);
        };
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigChangeTradePwdRsp, m_client.get(),
            [note](IMessagePtr data, int type) {
                const auto error = std::dynamic_pointer_cast<norva::base::ErrorMsg>(data);
                // Recorded as "change", the type number, then the error text or, for any other
                // message, its type name.
                note("change " + std::to_string(type) + " " + (error ? error->err_msg() : data->GetTypeName()));
            },
            Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigResetPwdErrorRsp, m_client.get(),
            [note](QString text) { note("reset error " + text.toStdString()); }, Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigResetPwdAccountErrorRsp, m_client.get(),
            [note](QString account, QString) { note("reset error of " + account.toStdString()); },
            Qt::DirectConnection);
        QObject::connect(
            m_client.get(), &CZhongTaiClient::sigResetPwdRsp, m_client.get(),
            [note](IMessagePtr data) { note("reset " + data->GetTypeName()); }, Qt::DirectConnection);
    }

    OrderNotices notices()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_notices;
    }
    OrderNotices takeNotices()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Empties the notices in the same locked step, so none arriving meanwhile is lost;
        // m_noticeErrTypes keeps its entries.
        return std::exchange(m_notices, {});
    }
    std::vector<std::string> passwordSignals()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_passwordSignals;
    }
    bool waitForNotices(size_t n, std::chrono::milliseconds timeout = 15s)
    {
        // Counts all notices since the last takeNotices, not just new ones.
        return WaitUntil([&] { return notices().size() >= n; }, timeout);
    }

    // Returns a copy: changing it leaves the client untouched, so writes go through bookkeep.
    norva::pylon::zhongtai::CTradeSession session() { return m_client->core().session(); }
    template <class F>
    void bookkeep(F&& f)
    {
        m_client->core().withSession(std::forward<F>(f));
    }
    void setOms(bool oms)
    {
        // Changes only F1001's record; the flag decides whether a futures cancel or modify books a
        // pending order type.
        account("F1001")->updateAccountInfo(
            [oms](dc::CAccountInfo& record) { record.mutable_future()->set_is_oms_account(oms); });
    }
    // The client's futures and stock sessions of the fixture accounts, without a login.
    void seatSessions()
    {
        bookkeep([](norva::pylon::zhongtai::CTradeSession& s) {
            s.m_strAccount = "F1001";
            // The order tests expect 9001 as session_id and 7001 as session_no on the wire.
            s.m_nSessionId = 9001;
            s.m_strStockAccount = "S2001";
            s.m_nStockSessionNo = 7001;
        });
    }

    static std::string futuresPush(int type, const google::protobuf::Message& inner, int retCode = 0)
    {
        tg::TradeMsgCarrier carrier;
        carrier.set_type(static_cast<tg::TradeMsgType>(type));
        // The inner message is nested as serialized bytes, so the payload is encoded twice, ready
        // for CPushAccess::futures.
        carrier.set_data(inner.SerializeAsString());
        // A zero code leaves ret unset rather than present with a zero value.
        if (retCode != 0) {
            carrier.mutable_ret()->set_code(static_cast<tg::TreadeRetCode>(retCode));
        }
        return carrier.SerializeAsString();
    }
    static std::string stockPush(int type, const google::protobuf::Message& inner)
    {
        ag::TradeMsgCarrier carrier;
        carrier.set_type(static_cast<ag::RequestType>(type));
        carrier.set_data(inner.SerializeAsString());
        return carrier.SerializeAsString();
    }

    // Slots may write from another thread, so read these through the locking accessors while the
    // client runs.
    std::vector<COrderNotice> m_notices;
    std::vector<int> m_noticeErrTypes;
    std::vector<std::string> m_passwordSignals;
};

}  // namespace trade_test
