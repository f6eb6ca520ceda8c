#include "ui/uiPannel/trade/sim/data_generator_tester.h"

#include <functional>
#include <map>
#include <string>

#include "trade_msg_def.pb.h"

namespace norva::pylon::zhongtai {

namespace {

namespace tg = norva::trade_gateway;

template <class Reply>
std::string cannedReply()
{
    Reply reply;
    reply.set_account(CDataGeneratorTester::kAccount);
    return reply.SerializeAsString();
}

// Request type -> the serialized reply of its reply class.
const std::map<int, std::function<std::string()>>& replies()
{
    static const std::map<int, std::function<std::string()>> table = {
        {tg::LOGIN_REQ, cannedReply<tg::UsrLoginRsp>},
        {tg::LOGOUT_REQ, cannedReply<tg::UsrLogoutRsp>},
        {tg::MOD_PWD_REQ, cannedReply<tg::ModPassWordRsp>},
        {tg::QUERY_LOGIN_STATUS_REQ, cannedReply<tg::QueryLoginStatusRsp>},
        {tg::QUERY_ORDER_REQ, cannedReply<tg::QueryOrderRsp>},
        {tg::QUERY_POSITION_SUM_REQ, cannedReply<tg::QueryPositionSummaryRsp>},
        {tg::QUERY_MATCH_REQ, cannedReply<tg::QueryMatchRsp>},
        {tg::QUERY_HIS_ORDER_REQ, cannedReply<tg::QueryHisOrderRsp>},
        {tg::QUERY_HIS_MATCH_REQ, cannedReply<tg::QueryHisMatchRsp>},
        {tg::INSERT_ORDER_REQ, cannedReply<tg::InsertOrderRsp>},
    };
    return table;
}

}  // namespace

bool CDataGeneratorTester::handleRequest(const std::shared_ptr<tg::TradeMsgCarrier>& carrier) const
{
    if (!carrier) {
        return false;
    }
    const auto found = replies().find(carrier->type());
    if (found == replies().end()) {
        return false;
    }
    carrier->set_type(static_cast<tg::TradeMsgType>(carrier->type() + 1));
    carrier->set_data(found->second());
    return true;
}

}  // namespace norva::pylon::zhongtai
