#include "bussiness/calculator/tradehelper/trade_texts.h"

#include <QCoreApplication>

#include <map>

#include "bussiness/calculator/tradehelper/trade_helper_contexts.h"
#include "client_msg_def.pb.h"
#include "client_type_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "datacenter/data_sub.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::tradehelper {

namespace {

using Table = std::map<int, const char*>;

const QString kNone = QStringLiteral("--");

template <class Context>
QString lookup(const Table& table, int value)
{
    auto it = table.find(value);
    return it == table.end() ? kNone : Context::tr(it->second);
}

const Table kCurrency = {
    {0, "未知货币"},       {1, "人民币资金-"},   {2, "美元资金-"},    {3, "港币资金-"},
    {4, "欧元资金-"},      {5, "英镑资金-"},     {6, "日元资金-"},    {7, "澳大利亚元资金-"},
    {8, "加拿大元资金-"},  {9, "瑞士法郎资金-"}, {10, "离岸人民币-"}, {11, "马来西亚令吉资金-"},
    {12, "新加坡元资金-"}, {13, "新台币资金-"},
};

const Table kCurrencyPlain = {
    {0, "未知货币"},
    {1, "人民币"},
    {2, "美元"},
    {3, "港币"},
    {4, "欧元"},
    {5, "英镑"},
    {6, "日元"},
    {7, "澳大利亚元"},
    {8, "加拿大元"},
    {9, "瑞士法郎"},
    {10, "中国离岸人民币"},
    {11, "马来西亚令吉"},
    {12, "新加坡元"},
    {13, "新台币"},
};

struct NameIcon
{
    const char* name;
    const char* icon;
};

const std::map<int, NameIcon> kCurrencyIcons = {
    {0, {"未知货币", ""}},
    {1, {"人民币", "norva_trading_ico_rmb"}},
    {2, {"美元", "norva_trading_ico_us"}},
    {3, {"港币", "norva_trading_ico_hk"}},
    {4, {"欧元", "norva_trading_ico_eur"}},
    {5, {"英镑", "norva_trading_ico_pbp"}},
    {6, {"日元", "norva_trading_ico_jp"}},
    {7, {"澳大利亚元", "norva_trading_ico_au"}},
    {8, {"加拿大元", "norva_trading_ico_ca"}},
    {9, {"瑞士法郎", "norva_trading_ico_chf"}},
    {10, {"离岸人民币", "norva_trading_ico_offshore_rmb"}},
    {11, {"马来西亚令吉", "norva_trading_ico_myr"}},
    {12, {"新加坡元", "norva_trading_ico_sg"}},
    {13, {"新台币", "norva_trading_ico_tw"}},
};

const Table kFutureOrderType = {
    {0, "未知"},        {1, "市价单"},      {2, "限价单"},      {3, "市价止盈止损"}, {4, "限价止盈止损"},
    {5, "期权行权"},    {6, "期权弃权"},    {7, "询价"},        {8, "应价"},         {9, "冰山单"},
    {10, "影子单"},     {11, "竞价市价单"}, {12, "互换"},       {13, "证券锁定"},    {14, "证券解锁"},
    {15, "增强限价单"}, {17, "条件单"},     {18, "追踪止损单"}, {19, "牛熊单"},      {20, "补录订单"},
};

const Table kFutureOrderStatus = {
    {0, "未知"},
    {1, "终端提交"},
    {2, "已受理"},
    {3, "策略待触发"},
    {4, "交易所待触发"},
    {5, "已排队"},
    {6, "部分成交"},
    {7, "完全成交"},
    {8, "待撤消(排队临时状态)"},
    {9, "待修改(排队临时状态)"},
    {10, "完全撤单"},
    {11, "已撤余单"},
    {12, "指令失败"},
    {13, "策略删除"},
    {14, "已挂起"},
    {15, "到期删除"},
    {16, "已生效"},
    {17, "已申请"},
    {18, "等待提交"},
};

const Table kFutureTimeInForce = {
    {0, "当日有效"}, {1, "长期有效"}, {2, "限期有效"}, {3, "即时部分"}, {4, "即时全部"},
};

const Table kHkOrderType = {
    {0, "未知"}, {1, "竞价限价盘"}, {2, "竞价市价盘"}, {3, "限价盘"}, {4, "增强限价盘"}, {5, "特别限价盘"},
};

const Table kStockOrderStatus = {
    {0, "未知"},   {1, "等待中"},   {2, "批核中"},   {3, "处理中"}, {4, "已排队"},
    {5, "已拒绝"}, {6, "部分成交"}, {7, "全部成交"}, {8, "已撤单"},
};

const Table kStockTimeInForce = {
    {1, "当日有效"}, {2, "即时部分"}, {3, "即时全部"}, {4, "限期有效"}, {5, "长期有效"},
};

const Table kMt5DealType = {
    {0, "买入"},
    {1, "卖出"},
    {2, "结余操作"},
    {3, "信贷操作"},
    {4, "其他费用/出金"},
    {5, "更正操作"},
    {6, "红利"},
    {7, "手续费"},
    {8, "每日手续费"},
    {9, "每月手续费"},
    {10, "每日代理手续费"},
    {11, "每月代理手续费"},
    {12, "年利息累计"},
    {13, "已取消的买入交易"},
    {14, "已取消的卖出交易"},
    {15, "股息操作"},
    {16, "免税股息操作"},
    {17, "收税"},
    {18, "收取代理手续费"},
    {19, "与强制平仓事件后的负资产账户补偿相关的操作"},
};

const Table kMt5DealEntry = {{0, "IN"}, {1, "OUT"}, {2, "INOUT"}, {3, "OUT_BY"}};

const Table kMt5OrderType = {
    {0, "买入"},     {1, "卖出"},         {2, "买入限价"},     {3, "卖出限价"}, {4, "买入止损"},
    {5, "卖出止损"}, {6, "买入止损限价"}, {7, "卖出止损限价"}, {8, "全部平仓"},
};

const Table kMt5OrderState = {
    {0, "已开始"},
    {1, "已下达"},
    {2, "已取消"},
    {3, "部分成交"},
    {4, "已成交"},
    {5, "已拒绝"},
    {6, "已过期"},
    {7, "要下达的（由网关）传递的订单"},
    {8, "要修改的（由网关）传递的订单"},
    {9, "要删除的（由网关）传递的订单"},
};

const Table kMt5Filling = {{0, "Fill or Kill"}, {1, "全部或取消"}, {2, "Return the remainder to the queue"}};

const Table kMt5TimeInForce = {{0, "取消前有效"}, {1, "当天"}, {2, "指定"}, {3, "指定日"}};

const Table kMt5OrderKind = {{200, "市价"}, {201, "挂单"}};

const Table kMt5Retcode = {
    {0, "成功完成。"},
    {1, "成功完成，没有返回的信息。"},
    {10001, "正要进行请求。"},
    {10002, "已接受的请求。"},
    {10003, "已处理的请求。"},
    {10004, "重新报价响应请求。"},
    {10005, "价格响应请求。"},
    {10006, "已拒绝的请求。"},
    {10007, "已取消的请求。"},
    {10008, "因请求而提交的订单。"},
    {10009, "已实现的请求。"},
    {10010, "已部分实现的请求。"},
    {10011, "请求的常规错误。"},
    {10012, "请求已超时。"},
    {10013, "无效请求。"},
    {10014, "无效量。"},
    {10015, "无效价格。"},
    {10016, "错误止损水平或价格。"},
    {10017, "禁用交易。"},
    {10018, "关闭市场。"},
    {10019, "没有足够的钱款。"},
    {10020, "价格已变化。"},
    {10021, "无价格。"},
    {10022, "无效订单到期。"},
    {10023, "已更改订单。"},
    {10024, "太多交易请求。"},
    {10025, "请求不包含更改。"},
    {10026, "服务器上禁用的自动交易。"},
    {10027, "客户端上禁用的自动交易。"},
    {10028, "交易员封锁的请求。"},
    {10029, "因订单或持仓接近市场而未能进行的修改。"},
    {10030, "成交模式不受支持。"},
    {10031, "无连接。"},
    {10032, "仅被允许实账户。"},
    {10033, "已达到订单数的限制。"},
    {10034, "已达到量限制。"},
    {10035, "无效或被禁止的订单类型。"},
    {10036, "已经平仓。例如，尝试修改已经平仓的止损水平时显示该错误。"},
    {10037, "用于内部目的。"},
    {10038, "要平仓的量超过持仓的当前量。"},
    {10039, "要平仓的订单已经存在。"},
    {10040, "开仓数达到限制。"},
    {10041, "已拒绝的请求，已取消的订单。"},
    {10042, "拒绝请求，因为针对交易品种设置了“仅允许买入持仓”规则。"},
    {10043, "拒绝请求，因为针对交易品种设置了“仅允许卖出持仓”规则。"},
    {10044, "拒绝请求，因为针对交易品种设置了“仅允许平仓”规则。"},
    {10045, "根据FIFO规则不允许平仓。"},
    {10046, "禁止开相反的仓位和下相反的指令。"},
};

// Codes both gateways name alike.
const Table kTradeErrorCommon = {
    {0, "成功"},        {9991, "未定义推送类型"}, {9992, "未定义响应类型"},  {9993, "未定义请求类型"},
    {9994, "心跳超时"}, {9996, "用户未登录"},     {9997, "session校验失败"}, {9998, "解析请求信息失败"},
};

const Table kTradingSession = {
    {0, "未开市"},     {1, "休市中"},        {2, "竞价"},     {3, "交易中"},     {4, "停牌"},
    {5, "开盘前竞价"}, {6, "开市前"},        {7, "收市竞价"}, {8, "暗盘交易中"}, {9, "未上市"},
    {10, "暂停"},      {11, "午间休市"},     {12, "已收盘"},  {13, "复牌"},      {20, "停止交易"},
    {21, "暂停交易"},  {22, "仅有效期报价"}, {23, "交易中"},  {30, "盘前交易"},  {31, "盘后交易"},
};

}  // namespace

QString getCurrencyText(int currency, bool plain)
{
    return lookup<CFutureHelper>(plain ? kCurrencyPlain : kCurrency, currency);
}

QPair<QString, QString> getCurrencyNameAndIcon(int currency)
{
    auto it = kCurrencyIcons.find(currency);
    if (it == kCurrencyIcons.end()) {
        return {CFutureHelper::tr("--"), QString()};
    }
    return {CFutureHelper::tr(it->second.name), QString::fromLatin1(it->second.icon)};
}

QString getAccStatusText(const std::string& key)
{
    if (key == "CLOSE") {
        return CAccHelper::tr("停用");
    }
    if (key == "OPEN") {
        return CAccHelper::tr("正常");
    }
    if (key == "STOP") {
        return CAccHelper::tr("休眠");
    }
    return QString::fromLatin1(key.data(), static_cast<int>(key.size()));
}

QString getAccTypeText(const std::string& key)
{
    static const std::map<std::string, const char*> kTypes = {
        {"SECURITIES_CASH", "证券现金"},
        {"SECURITIES_MARGIN", "证券保证金"},
        {"SECURITIES_AYERS_CASH", "证券全权委托"},
        {"SECURITIES_DAY_TRADE_MARGIN", "证券日内交易"},
        {"FUTURES_MARGIN", "期货保证金"},
        {"FUTURES_DAYTRADING_MARGIN", "期货日内交易"},
        {"MT5", "外汇"},
    };
    auto it = kTypes.find(key);
    if (it == kTypes.end()) {
        return QString::fromLatin1(key.data(), static_cast<int>(key.size()));
    }
    return CAccHelper::tr(it->second);
}

QString getOrderTypeText(int orderType, int exchange)
{
    if (orderType == 1 && exchange == 16) {
        return CFutureHelper::tr("竞价市价单");
    }
    return lookup<CFutureHelper>(kFutureOrderType, orderType);
}

QString getOrderStatusText(int status)
{
    return lookup<CFutureHelper>(kFutureOrderStatus, status);
}

QString getFutureTimeInForceText(int timeInForce)
{
    return lookup<CFutureHelper>(kFutureTimeInForce, timeInForce);
}

QString getHkOrderTypeText(int orderType)
{
    return lookup<CStockHelper>(kHkOrderType, orderType);
}

QString getStockOrderStatusText(int status)
{
    return lookup<CStockHelper>(kStockOrderStatus, status);
}

QString getStockTimeInForceText(int validity)
{
    return lookup<CStockHelper>(kStockTimeInForce, validity);
}

QString getMt5DealTypeText(int action)
{
    return lookup<CMt5Helper>(kMt5DealType, action);
}

QString getMt5DealEntryText(int entry)
{
    return lookup<CMt5Helper>(kMt5DealEntry, entry);
}

QString getMt5OrderTypeText(int orderType)
{
    return lookup<CMt5Helper>(kMt5OrderType, orderType);
}

QString getMt5OrderStateText(int state)
{
    return lookup<CMt5Helper>(kMt5OrderState, state);
}

QString getMt5FillingText(int filling)
{
    return lookup<CMt5Helper>(kMt5Filling, filling);
}

QString getMt5TimeInForceText(int orderTime)
{
    return lookup<QObject>(kMt5TimeInForce, orderTime);
}

QString getMt5OrderKindText(int kind)
{
    return lookup<QObject>(kMt5OrderKind, kind);
}

QString getMt5RetcodeText(int code)
{
    auto it = kMt5Retcode.find(code);
    return it == kMt5Retcode.end() ? QString::number(code) : CMt5Helper::tr(it->second);
}

QString getTradeErrorText(bool securities, int code, const QString& serverText)
{
    auto it = kTradeErrorCommon.find(code);
    if (it != kTradeErrorCommon.end()) {
        return CFutureHelper::tr(it->second);
    }
    if (code == 9995) {
        return securities ? CFutureHelper::tr("连接失败") : CFutureHelper::tr("API未初始化");
    }
    if (!securities && code == 10003) {
        return CFutureHelper::tr("需要动态认证");
    }
    if (!securities && code == 10016) {
        return CFutureHelper::tr("没有绑定二次认证信息");
    }
    return serverText;
}

QString getTradingSessionText(int status)
{
    auto it = kTradingSession.find(status);
    return it == kTradingSession.end() ? CTradeHelper::tr("未识别状态") : CTradeHelper::tr(it->second);
}

QString getTradeStatusPriceLabel(int status)
{
    if (status == 1 || status == 30 || status == 31) {
        return CTradeHelper::tr("收盘价");
    }
    if (status == 3 || status == 23) {
        return CTradeHelper::tr("交易中");
    }
    return QString();
}

QString getSessionTypeText(int session)
{
    static const Table kSessions = {{0, "盘中"}, {1, "盘前"}, {2, "盘后"}, {3, "全部"}};
    auto it = kSessions.find(session);
    return it == kSessions.end() ? QString() : CTradeHelper::tr(it->second);
}

std::string MakeErrorCodeKey(int type, const std::string& code)
{
    if (!norva::pylon::client::ZhongtaiErrorCodeType_IsValid(type)) {
        return std::to_string(type) + code;
    }
    return norva::pylon::client::ZhongtaiErrorCodeType_Name(static_cast<norva::pylon::client::ZhongtaiErrorCodeType>(type)) +
           code;
}

std::string GatewayErrorText(const std::shared_ptr<norva::pylon::datacenter::IDataCenter>& center, int type,
                             const std::string& code)
{
    namespace dc = norva::pylon::datacenter;
    const auto global = center ? center->getGlobalData() : nullptr;
    const auto record = global ? global->getDataAs<dc::CZhongtaiErrorCodeInfo>(dc::recordTypeId<dc::CZhongtaiErrorCodeInfo>(),
                                                                              MakeErrorCodeKey(type, code))
                               : nullptr;
    if (!record) {
        return std::string();
    }
    const int language = norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
    return language == 1 ? record->tc_error_desc() : record->cn_error_desc();
}

}  // namespace norva::pylon::tradehelper
