#include "bussiness/omsClient/oms_trd_client.h"

#include "bussiness/zhongtai/zhong_tai_trd_client.h"
#include "common/log/norva_log.h"

namespace norva::pylon::oms {

// The socket.io trade client's logic with every request sent on the order-management link and
// the OMS flags; its own socket.io transport is never connected. Its connected state follows the
// link's.
class COmsTradeLogic : public zhongtai::CZhongTaiClient
{
public:
    COmsTradeLogic(COmsClient& link, event_wrap::CEvLoop* loops, zhongtai::CTradeTimings timings,
                   std::shared_ptr<datacenter::IDataCenter> dataCenter)
        : zhongtai::CZhongTaiClient(loops, std::string(), std::move(timings), std::move(dataCenter),
                                    zhongtai::CTradeVariation::Oms()),
          m_link(link)
    {
    }
    // The request calls below are this class's: no account series may run them once it goes.
    ~COmsTradeLogic() override { stopWork(); }
    using zhongtai::CZhongTaiClient::stopWork;

    data::IMessagePtr syncRequest(std::string name, data::IMessagePtr message) override
    {
        return m_link.syncRequest(std::move(name), std::move(message));
    }
    data::IMessagePtr syncSubscribe(std::string name, data::IMessagePtr message, zhongtai::ResponseCallback callback,
                                    int64_t* id) override
    {
        return m_link.syncSubscribe(std::move(name), std::move(message), std::move(callback), id);
    }
    int64_t emitRequest(std::string name, data::IMessagePtr message, zhongtai::ResponseCallback callback) override
    {
        return m_link.emitRequest(std::move(name), std::move(message), std::move(callback));
    }
    int64_t emitSubscribe(std::string name, data::IMessagePtr message, zhongtai::ResponseCallback callback) override
    {
        if (name == "connect") {
            m_link.DoConnect(std::move(callback));
            return -1;
        }
        return m_link.emitSubscribe(std::move(name), std::move(message), std::move(callback));
    }
    void request(const std::string& name, data::IMessagePtr message, std::shared_ptr<net::IResult> result,
                 int64_t* id, int) override
    {
        m_link.request(name, std::move(message), std::move(result), id, false);
    }

    void hostForgetRequest(uint64_t seriesId) override { m_link.removeRequest(static_cast<int64_t>(seriesId)); }

    // Opened by a login, the link retries by itself: a reset only waits for it then.
    bool openLinkWithoutLogin() override
    {
        if (m_link.isStarted()) {
            return false;
        }
        m_link.DoConnect(connectContinuation(nullptr));
        return true;
    }

    void setLinkUp(bool up)
    {
        m_isConnected = up;
        if (up) {
            linkCameUp();
        } else {
            onLinkDropped();
        }
    }
    void push(const std::string& payload) { onPushData(payload); }

private:
    COmsClient& m_link;
};

COmsTrdClient::COmsTrdClient(event_wrap::CEvLoop* loops, const std::string& url, COmsLinkOptions link,
                             zhongtai::CTradeTimings timings, std::shared_ptr<datacenter::IDataCenter> dataCenter)
    : COmsClient(loops, url, std::move(link), dataCenter)
{
    m_logic = std::make_unique<COmsTradeLogic>(*this, loops, std::move(timings), linkDataCenter());
    auto* logic = m_logic.get();
    connect(logic, &zhongtai::CZhongTaiClient::sigConnectStatus, this, &COmsTrdClient::sigConnectStatus,
            Qt::DirectConnection);
    connect(logic, &zhongtai::CZhongTaiClient::sigLoginStatus, this, &COmsTrdClient::sigLoginStatus,
            Qt::DirectConnection);
    connect(logic, &zhongtai::CZhongTaiClient::sigOrderNotify, this, &COmsTrdClient::sigOrderNotify,
            Qt::DirectConnection);
    connect(logic, &zhongtai::CZhongTaiClient::sigChangeTradePwdRsp, this, &COmsTrdClient::sigChangeTradePwdRsp,
            Qt::DirectConnection);
    connect(logic, &zhongtai::CZhongTaiClient::sigResetPwdRsp, this, &COmsTrdClient::sigResetPwdRsp,
            Qt::DirectConnection);
    connect(logic, &zhongtai::CZhongTaiClient::sigResetPwdErrorRsp, this, &COmsTrdClient::sigResetPwdErrorRsp,
            Qt::DirectConnection);
    connect(logic, &zhongtai::CZhongTaiClient::sigResetPwdAccountErrorRsp, this,
            &COmsTrdClient::sigResetPwdAccountErrorRsp, Qt::DirectConnection);
    SetPushCallback([this](const std::string& payload) { onPushData(payload); });
}

COmsTrdClient::~COmsTrdClient()
{
    // The link first: no reply, push or connect answer reaches the logic afterwards.
    if (!isReleased()) {
        COmsTrdClient::Release();
    }
    // A running account series still calls back into this client through m_logic: it ends
    // before the pointer is cleared, not while.
    m_logic->stopWork();
    m_logic.reset();
}

void COmsTrdClient::Release()
{
    COmsClient::Release();
}

void COmsTrdClient::onSeriesAssigned(const norva::trade_gateway::TradeMsgCarrier&, uint64_t seriesId)
{
    // An order's bookkeeping is in place before the carrier can be answered, also at once.
    if (m_logic) {
        m_logic->core().seriesAssigned(seriesId);
    }
}

void COmsTrdClient::onLinkChanged(bool up)
{
    if (m_logic) {
        m_logic->setLinkUp(up);
    }
}

void COmsTrdClient::onPushData(const std::string& payload)
{
    if (m_logic) {
        m_logic->push(payload);
    }
}

zhongtai::CZhongTaiClient& COmsTrdClient::trade()
{
    return *m_logic;
}

void COmsTrdClient::SetUserData(std::shared_ptr<datacenter::CUserData> userData)
{
    m_logic->SetUserData(std::move(userData));
}

void COmsTrdClient::SetQuoteAccountSink(QuoteAccountSink sink)
{
    m_logic->SetQuoteAccountSink(std::move(sink));
}

void COmsTrdClient::DoInitLogin(const std::string& account, const std::string& pwd, const std::string& newPwd)
{
    m_logic->DoInitLogin(account, pwd, newPwd);
}

void COmsTrdClient::DoLoginReq(const std::string& account, const std::string& pwd, const std::string& newPwd,
                               ResponseCallback callback)
{
    m_logic->DoLoginReq(account, pwd, newPwd, std::move(callback));
}

void COmsTrdClient::DoLogoutReq()
{
    m_logic->DoLogoutReq();
}

void COmsTrdClient::DoFetchAccData(std::string account, bool force)
{
    m_logic->DoFetchAccData(std::move(account), force);
}

void COmsTrdClient::DoRefreshAccData(bool sync, bool reselect)
{
    m_logic->DoRefreshAccData(sync, reselect);
}

void COmsTrdClient::DoReqAccData(int type, bool sync, bool showStatus)
{
    m_logic->DoReqAccData(type, sync, showStatus);
}

void COmsTrdClient::DoStockFetchAccData(std::string account, bool sync, bool force)
{
    m_logic->DoStockFetchAccData(std::move(account), sync, force);
}

void COmsTrdClient::DoStockReqAccData(int type, bool sync, bool showStatus)
{
    m_logic->DoStockReqAccData(type, sync, showStatus);
}

void COmsTrdClient::DoInsertOrdReq(std::shared_ptr<norva::trade_gateway::InsertOrderReq> order,
                                   ResponseCallback callback)
{
    m_logic->DoInsertOrdReq(std::move(order), std::move(callback));
}

void COmsTrdClient::DoModOrdReq(std::shared_ptr<norva::trade_gateway::FutureOrderInfo> order,
                                std::shared_ptr<norva::trade_gateway::InsertOrderReq> values, ResponseCallback callback)
{
    m_logic->DoModOrdReq(std::move(order), std::move(values), std::move(callback));
}

void COmsTrdClient::DoCancelOrdReq(std::shared_ptr<norva::trade_gateway::FutureOrderInfo> order,
                                   ResponseCallback callback)
{
    m_logic->DoCancelOrdReq(std::move(order), std::move(callback));
}

void COmsTrdClient::DoHisDealOrderReq(const QDate& from, const QDate& to, bool deals)
{
    m_logic->DoHisDealOrderReq(from, to, deals);
}

void COmsTrdClient::DoChangeTradePwdReq(std::shared_ptr<norva::trade_gateway::ModPassWordReq> request)
{
    m_logic->DoChangeTradePwdReq(std::move(request));
}

void COmsTrdClient::DoResetFuturePwd(std::shared_ptr<norva::trade_gateway::ResetPassWordReq> request)
{
    m_logic->DoResetFuturePwd(std::move(request));
}

void COmsTrdClient::DoResetPwdReq(std::shared_ptr<norva::ayers_gateway::ResetPasswordReq> request)
{
    m_logic->DoResetPwdReq(std::move(request));
}

void COmsTrdClient::DoVertifiCateReq(const std::string& contact)
{
    m_logic->DoVertifiCateReq(contact);
}

void COmsTrdClient::DoSetVertificateReq(const std::string& code)
{
    m_logic->DoSetVertificateReq(code);
}

void COmsTrdClient::onRespone(data::IMessagePtr rsp, data::IMessagePtr error, bool first,
                              norva::trade_gateway::TradeMsgType nType, const ResponseCallback& callback)
{
    m_logic->onRespone(std::move(rsp), std::move(error), first, nType, callback);
}

void COmsTrdClient::onStockRespone(data::IMessagePtr rsp, data::IMessagePtr error, bool first,
                                   norva::ayers_gateway::RequestType nType, const ResponseCallback& callback)
{
    m_logic->onStockRespone(std::move(rsp), std::move(error), first, nType, callback);
}

void COmsTrdClient::onHeartBeat()
{
    m_logic->onHeartBeat();
}

}  // namespace norva::pylon::oms
