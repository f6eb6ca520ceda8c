#pragma once

// The futures trade client of the accounts flagged is_connect_gts, over the order-management
// link. Its sessions, account data, replies and pushes are the socket.io trade client's own code,
// run by an inner trade client whose every request goes through this link and whose behaviour
// differs only by the OMS flags of CTradeVariation. Progress comes through the signals below
// (emitted on the thread that runs the emitting code: the link's loop thread for replies and
// pushes; GUI receivers get them queued).

#include <QDate>
#include <QString>

#include <memory>
#include <mutex>
#include <string>

#include "bussiness/omsClient/oms_client.h"
#include "bussiness/services/i_oms_trd_client.h"
#include "bussiness/services/login_status.h"
#include "bussiness/zhongtai/zhong_tai_sio_client.h"
#include "ayers_type.pb.h"
#include "trade_type_def.pb.h"

namespace norva::trade_gateway {
class FutureOrderInfo;
class InsertOrderReq;
class ModPassWordReq;
class ResetPassWordReq;
}  // namespace norva::trade_gateway
namespace norva::ayers_gateway {
class ResetPasswordReq;
}
namespace norva::pylon::zhongtai {
class CZhongTaiClient;
}

namespace norva::pylon::oms {

class COmsTradeLogic;

class COmsTrdClient : public COmsClient, public IOmsTrdClient
{
    Q_OBJECT

public:
    // loops: the network engine's pool; url: the configured future_oms_trade address. Without a
    // data center the one registered with the trade helpers.
    COmsTrdClient(event_wrap::CEvLoop* loops, const std::string& url, COmsLinkOptions link = COmsLinkOptions(),
                  zhongtai::CTradeTimings timings = zhongtai::CTradeTimings(),
                  std::shared_ptr<datacenter::IDataCenter> dataCenter = nullptr);
    ~COmsTrdClient() override;

    // Any thread.
    void SetUserData(std::shared_ptr<datacenter::CUserData> userData) override;
    // Any thread. Told the account store at a login and at a logout (empty first there).
    void SetQuoteAccountSink(QuoteAccountSink sink) override;

    // Sessions. Caller's thread (the GUI). The password stays with the connect continuation in a
    // wiping holder; every reconnection logs the account in again with it.
    void DoInitLogin(const std::string& account, const std::string& pwd, const std::string& newPwd);
    void DoLoginReq(const std::string& account, const std::string& pwd, const std::string& newPwd,
                    ResponseCallback callback);
    void DoLogoutReq();

    // Account data; the stock operations keep their bookkeeping and send nothing on this link.
    void DoFetchAccData(std::string account, bool force);
    void DoRefreshAccData(bool sync, bool reselect);
    void DoReqAccData(int type, bool sync, bool showStatus);
    void DoStockFetchAccData(std::string account, bool sync, bool force);
    void DoStockReqAccData(int type, bool sync, bool showStatus);

    // Orders. Caller's thread (the GUI); a failure reaches the callback with its reply type and
    // clears only its own bookkeeping.
    void DoInsertOrdReq(std::shared_ptr<norva::trade_gateway::InsertOrderReq> order, ResponseCallback callback);
    void DoModOrdReq(std::shared_ptr<norva::trade_gateway::FutureOrderInfo> order,
                     std::shared_ptr<norva::trade_gateway::InsertOrderReq> values, ResponseCallback callback);
    void DoCancelOrdReq(std::shared_ptr<norva::trade_gateway::FutureOrderInfo> order, ResponseCallback callback);
    void DoHisDealOrderReq(const QDate& from, const QDate& to, bool deals);

    // Passwords and verification; the securities reset is answered at once as not carried here.
    void DoChangeTradePwdReq(std::shared_ptr<norva::trade_gateway::ModPassWordReq> request);
    void DoResetFuturePwd(std::shared_ptr<norva::trade_gateway::ResetPassWordReq> request);
    void DoResetPwdReq(std::shared_ptr<norva::ayers_gateway::ResetPasswordReq> request);
    void DoVertifiCateReq(const std::string& contact);
    void DoSetVertificateReq(const std::string& code);

    // The reply dispatchers; the thread that completes the request.
    void onRespone(data::IMessagePtr rsp, data::IMessagePtr error, bool first,
                   norva::trade_gateway::TradeMsgType nType, const ResponseCallback& callback);
    void onStockRespone(data::IMessagePtr rsp, data::IMessagePtr error, bool first,
                        norva::ayers_gateway::RequestType nType, const ResponseCallback& callback);
    // The 45 s account heartbeat of the futures account flagged is_connect_gts.
    void onHeartBeat();

    // The inner trade client that runs the operations over this link.
    zhongtai::CZhongTaiClient& trade();

    // Owner thread.
    void Release() override;

signals:
    void sigConnectStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void sigLoginStatus(norva::pylon::bussiness::EInitAccStatus status, QString description);
    void sigOrderNotify(norva::pylon::data::IMessagePtr data, norva::pylon::data::IMessagePtr error, int nType);
    void sigChangeTradePwdRsp(norva::pylon::data::IMessagePtr data, int nType);
    void sigResetPwdRsp(norva::pylon::data::IMessagePtr data);
    void sigResetPwdErrorRsp(QString description);
    void sigResetPwdAccountErrorRsp(QString account, QString description);

protected:
    void onSeriesAssigned(const norva::trade_gateway::TradeMsgCarrier& carrier, uint64_t seriesId) override;
    void onLinkChanged(bool up) override;
    // Loop thread: a message that answers no request.
    void onPushData(const std::string& payload);

private:
    std::unique_ptr<COmsTradeLogic> m_logic;
};

}  // namespace norva::pylon::oms
