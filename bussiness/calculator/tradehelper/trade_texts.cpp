/*
 * Turns the numeric codes and text keys of accounts, orders, deals, sessions and gateway errors
 * into texts for the user. Most functions find the code in a constant table of Chinese source
 * texts and pass the match to tr of a context class, so the translation is made at the time of the
 * call. What an unknown code gives differs by function: two dashes, an empty string, the number
 * itself, the key itself or the server's own text. Gateway error descriptions come instead from
 * records in the data center, found by the key MakeErrorCodeKey builds and chosen by the user's
 * language.
 */
#include "bussiness/calculator/tradehelper/trade_texts.h"

#include <QCoreApplication>

#include <map>

#include "bussiness/calculator/tradehelper/mt5_error_text.h"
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

// The tables at this level are filled during static initialization, whose order between source
// files is not fixed, so the functions here must not be called from the initializer of a global
// object in another file.
const QString kNone = QStringLiteral("--");

// Finds the source text and translates it in the context of the class given as Context. tr
// searches under that class's full name, so Context must be the class named in the table's
// QT_TRANSLATE_NOOP entries. With another class the search runs in the wrong context and the
// Chinese source text comes back untranslated.
template <class Context>
QString lookup(const Table& table, int value)
{
    auto it = table.find(value);
    // QT_TRANSLATE_NOOP only marks a text for extraction and leaves the literal as it is, so the
    // translation happens here. A language change therefore shows at the next call, without
    // rebuilding the tables.
    return it == table.end() ? kNone : Context::tr(it->second);
}

// Names that end in a dash, ready to have more text put after them; only 0, the unknown currency,
// has none. The numbers are the same as in kCurrencyPlain and kCurrencyIcons, so a new currency
// needs an entry in all three, or it shows as two dashes in some places and by name in others.
const Table kCurrency = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "未知货币")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "人民币资金-")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "美元资金-")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "港币资金-")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "欧元资金-")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "英镑资金-")},
    {6, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "日元资金-")},
    {7, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "澳大利亚元资金-")},
    {8, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "加拿大元资金-")},
    {9, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "瑞士法郎资金-")},
    {10, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "离岸人民币-")},
    {11, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "马来西亚令吉资金-")},
    {12, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "新加坡元资金-")},
    {13, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "新台币资金-")},
};

// The same currencies as bare names. Number 10 is worded with the country here but without it in
// kCurrencyIcons, so the two texts are separate entries for the translators, and changing one
// leaves the other as it was.
const Table kCurrencyPlain = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "未知货币")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "人民币")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "美元")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "港币")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "欧元")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "英镑")},
    {6, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "日元")},
    {7, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "澳大利亚元")},
    {8, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "加拿大元")},
    {9, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "瑞士法郎")},
    {10, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "中国离岸人民币")},
    {11, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "马来西亚令吉")},
    {12, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "新加坡元")},
    {13, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "新台币")},
};

// A currency's display name and icon. Both point to string literals, which live as long as the
// program, so nothing is owned or freed.
struct NameIcon
{
    // Source text, still to be translated in the CFutureHelper context.
    const char* name;
    // Name of the icon, used as it stands and not passed to tr.
    const char* icon;
};

const std::map<int, NameIcon> kCurrencyIcons = {
    {0, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "未知货币"), ""}},
    {1, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "人民币"), "norva_trading_ico_rmb"}},
    {2, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "美元"), "norva_trading_ico_us"}},
    {3, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "港币"), "norva_trading_ico_hk"}},
    {4, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "欧元"), "norva_trading_ico_eur"}},
    {5, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "英镑"), "norva_trading_ico_pbp"}},
    {6, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "日元"), "norva_trading_ico_jp"}},
    {7,
     {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "澳大利亚元"), "norva_trading_ico_au"}},
    {8, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "加拿大元"), "norva_trading_ico_ca"}},
    {9, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "瑞士法郎"), "norva_trading_ico_chf"}},
    {10,
     {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "离岸人民币"),
      "norva_trading_ico_offshore_rmb"}},
    {11,
     {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "马来西亚令吉"),
      "norva_trading_ico_myr"}},
    {12, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "新加坡元"), "norva_trading_ico_sg"}},
    {13, {QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "新台币"), "norva_trading_ico_tw"}},
};

// Number 16 has no entry, so it shows as two dashes. Number 1 is the plain market order;
// getOrderTypeText replaces its text for one exchange before it looks here.
const Table kFutureOrderType = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "未知")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "市价单")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "限价单")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "市价止盈止损")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "限价止盈止损")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "期权行权")},
    {6, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "期权弃权")},
    {7, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "询价")},
    {8, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "应价")},
    {9, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "冰山单")},
    {10, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "影子单")},
    {11, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "竞价市价单")},
    {12, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "互换")},
    {13, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "证券锁定")},
    {14, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "证券解锁")},
    {15, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "增强限价单")},
    {17, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "条件单")},
    {18, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "追踪止损单")},
    {19, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "牛熊单")},
    {20, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "补录订单")},
};

// Order states of the futures side. They do not match the numbers of kStockOrderStatus: 5 is a
// queued order here and a rejected one there, and 8 is an order waiting to be cancelled here and a
// cancelled one there. A status must therefore be looked up in the table of its own side.
const Table kFutureOrderStatus = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "未知")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "终端提交")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "已受理")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "策略待触发")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "交易所待触发")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "已排队")},
    {6, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "部分成交")},
    {7, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "完全成交")},
    {8, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "待撤消(排队临时状态)")},
    {9, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "待修改(排队临时状态)")},
    {10, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "完全撤单")},
    {11, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "已撤余单")},
    {12, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "指令失败")},
    {13, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "策略删除")},
    {14, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "已挂起")},
    {15, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "到期删除")},
    {16, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "已生效")},
    {17, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "已申请")},
    {18, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "等待提交")},
};

// Counts from 0, with good for the day first. kStockTimeInForce counts from 1 and orders the rest
// differently: long-term validity is 1 here and 5 there.
const Table kFutureTimeInForce = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "当日有效")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "长期有效")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "限期有效")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "即时部分")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "即时全部")},
};

// Hong Kong stock order types, numbered apart from kFutureOrderType: the limit order is 3 here and
// 2 there. These entries carry the CStockHelper context, so they must be looked up with that
// class.
const Table kHkOrderType = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "未知")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "竞价限价盘")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "竞价市价盘")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "限价盘")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "增强限价盘")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "特别限价盘")},
};

// Number 4 is queued, 6 partly filled and 7 fully filled. The two fill states happen to have the
// same numbers in kFutureOrderStatus, but the others around them do not, so the tables cannot
// stand in for each other.
const Table kStockOrderStatus = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "未知")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "等待中")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "批核中")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "处理中")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "已排队")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "已拒绝")},
    {6, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "部分成交")},
    {7, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "全部成交")},
    {8, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "已撤单")},
};

// There is no entry for 0, so a validity that was left unset shows as two dashes. In
// kFutureTimeInForce the same 0 means good for the day.
const Table kStockTimeInForce = {
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "当日有效")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "即时部分")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "即时全部")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "限期有效")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CStockHelper", "长期有效")},
};

// Not every deal is a trade: 0 and 1 are the buy and the sell, 13 and 14 a cancelled buy and sell,
// while the others are bookings on the account such as balance, credit, fees, interest, dividends
// and tax.
const Table kMt5DealType = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "买入")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "卖出")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "结余操作")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "信贷操作")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "其他费用/出金")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "更正操作")},
    {6, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "红利")},
    {7, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "手续费")},
    {8, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "每日手续费")},
    {9, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "每月手续费")},
    {10, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "每日代理手续费")},
    {11, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "每月代理手续费")},
    {12, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "年利息累计")},
    {13, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已取消的买入交易")},
    {14, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已取消的卖出交易")},
    {15, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "股息操作")},
    {16, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "免税股息操作")},
    {17, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "收税")},
    {18, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "收取代理手续费")},
    {19, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper",
                           "与强制平仓事件后的负资产账户补偿相关的操作")},
};

// A deal opens, closes, reverses or closes by an opposite position; told in the trader's words.
const Table kMt5DealEntry = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "开仓")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "平仓")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "反手")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "对冲平仓")},
};

// From 0 to 7 an even number is a buy and the odd number after it the matching sell: 0 and 1 at
// market, 2 and 3 limit, 4 and 5 stop, 6 and 7 stop limit.
const Table kMt5OrderType = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "买入")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "卖出")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "买入限价")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "卖出限价")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "买入止损")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "卖出止损")},
    {6, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "买入止损限价")},
    {7, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "卖出止损限价")},
    {8, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "全部平仓")},
};

// States 7 to 9 are for orders on their way through the gateway, to be placed, changed or deleted.
// The fill states are 3 and 4 here, not the 6 and 7 of the futures and stock tables.
const Table kMt5OrderState = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已开始")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已下达")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已取消")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "部分成交")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已成交")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已拒绝")},
    {6, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已过期")},
    {7, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "要下达的（由网关）传递的订单")},
    {8, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "要修改的（由网关）传递的订单")},
    {9, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "要删除的（由网关）传递的订单")},
};

// Entries 0 and 2 are English literals without an extraction mark. lookup passes them to tr like
// the others, and tr returns the source text when it finds no translation.
const Table kMt5Filling = {{0, "Fill or Kill"},
                           {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "全部或取消")},
                           {2, "Return the remainder to the queue"}};

// Marked with the QObject context, unlike the other MT5 tables, so it must be read with
// lookup<QObject>; CMt5Helper would search where these texts are not filed.
const Table kMt5TimeInForce = {{0, QT_TRANSLATE_NOOP("QObject", "取消前有效")},
                               {1, QT_TRANSLATE_NOOP("QObject", "当天")},
                               {2, QT_TRANSLATE_NOOP("QObject", "指定")},
                               {3, QT_TRANSLATE_NOOP("QObject", "指定日")}};

// Also in the QObject context. Only these two codes have a text; any other shows as two dashes.
const Table kMt5OrderKind = {{200, QT_TRANSLATE_NOOP("QObject", "市价")},
                             {201, QT_TRANSLATE_NOOP("QObject", "挂单")}};

// Results of an MT5 trade request: 0 and 1 for success, then 10001 to 10046 without a gap. These
// numbers are not the ones getTradeErrorText takes: 10003 is a processed request here, but a
// demand for dynamic authentication there. Codes without an entry are shown as numbers by
// getMt5RetcodeText.
const Table kMt5Retcode = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "成功完成。")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "成功完成，没有返回的信息。")},
    {10001, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "正要进行请求。")},
    {10002, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已接受的请求。")},
    {10003, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已处理的请求。")},
    {10004, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "重新报价响应请求。")},
    {10005, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "价格响应请求。")},
    {10006, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已拒绝的请求。")},
    {10007, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已取消的请求。")},
    {10008, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "因请求而提交的订单。")},
    {10009, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已实现的请求。")},
    {10010, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已部分实现的请求。")},
    {10011, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "请求的常规错误。")},
    {10012, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "请求已超时。")},
    {10013, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "无效请求。")},
    {10014, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "无效量。")},
    {10015, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "无效价格。")},
    {10016, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "错误止损水平或价格。")},
    {10017, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "禁用交易。")},
    {10018, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "关闭市场。")},
    {10019, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "没有足够的钱款。")},
    {10020, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "价格已变化。")},
    {10021, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "无价格。")},
    {10022, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "无效订单到期。")},
    {10023, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已更改订单。")},
    {10024, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "太多交易请求。")},
    {10025, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "请求不包含更改。")},
    {10026, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "服务器上禁用的自动交易。")},
    {10027, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "客户端上禁用的自动交易。")},
    {10028, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "交易员封锁的请求。")},
    {10029,
     QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "因订单或持仓接近市场而未能进行的修改。")},
    {10030, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "成交模式不受支持。")},
    {10031, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "无连接。")},
    {10032, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "仅被允许实账户。")},
    {10033, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已达到订单数的限制。")},
    {10034, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已达到量限制。")},
    {10035, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "无效或被禁止的订单类型。")},
    {10036, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper",
                              "已经平仓。例如，尝试修改已经平仓的止损水平时显示该错误。")},
    {10037, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "用于内部目的。")},
    {10038, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "要平仓的量超过持仓的当前量。")},
    {10039, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "要平仓的订单已经存在。")},
    {10040, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "开仓数达到限制。")},
    {10041, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "已拒绝的请求，已取消的订单。")},
    {10042, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper",
                              "拒绝请求，因为针对交易品种设置了“仅允许买入持仓”规则。")},
    {10043, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper",
                              "拒绝请求，因为针对交易品种设置了“仅允许卖出持仓”规则。")},
    {10044, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper",
                              "拒绝请求，因为针对交易品种设置了“仅允许平仓”规则。")},
    {10045, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "根据FIFO规则不允许平仓。")},
    {10046, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "禁止开相反的仓位和下相反的指令。")},
};

// Codes both gateways name alike.
const Table kTradeErrorCommon = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "成功")},
    {9991, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "未定义推送类型")},
    {9992, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "未定义响应类型")},
    {9993, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "未定义请求类型")},
    {9994, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "心跳超时")},
    {9996, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "用户未登录")},
    {9997, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "session校验失败")},
    {9998, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CFutureHelper", "解析请求信息失败")},
};

// The MT5 gateway numbers its return codes its own way: 9995 is a wrong password there, not a
// failed connection.
const Table kMt5TradeError = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "成功")},
    {9991, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "解析请求信息失败")},
    {9992, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "账号登录超时")},
    {9993, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "未定义请求类型")},
    {9994, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "只读登录")},
    {9995, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "密码错误")},
    {9996, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "网关系统错误")},
    {9997, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "session校验失败")},
    {9998, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CMt5Helper", "密码服务错误")},
};

// The numbers have gaps, 14 to 19 and 24 to 29, which getTradingSessionText reports as an
// unrecognized status. Numbers 3 and 23 share one text, so the status cannot be told back from
// what is shown.
const Table kTradingSession = {
    {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "未开市")},
    {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "休市中")},
    {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "竞价")},
    {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "交易中")},
    {4, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "停牌")},
    {5, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "开盘前竞价")},
    {6, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "开市前")},
    {7, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "收市竞价")},
    {8, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "暗盘交易中")},
    {9, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "未上市")},
    {10, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "暂停")},
    {11, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "午间休市")},
    {12, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "已收盘")},
    {13, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "复牌")},
    {20, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "停止交易")},
    {21, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "暂停交易")},
    {22, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "仅有效期报价")},
    {23, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "交易中")},
    {30, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "盘前交易")},
    {31, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "盘后交易")},
};

}  // namespace

// Picks the table by plain. Currency 3 gives the bare name for the Hong Kong dollar when plain is
// true, and the fund label with its closing dash when it is false. A currency outside the tables
// gives two dashes either way.
QString getCurrencyText(int currency, bool plain)
{
    return lookup<CFutureHelper>(plain ? kCurrencyPlain : kCurrency, currency);
}

// Gives the translated name first and the icon's name second. A number outside the table gives two
// dashes and a null icon name, so a caller has to be ready for a currency without an icon.
QPair<QString, QString> getCurrencyNameAndIcon(int currency)
{
    auto it = kCurrencyIcons.find(currency);
    if (it == kCurrencyIcons.end()) {
        return {CFutureHelper::tr("--"), QString()};
    }
    // Icon names are plain ASCII, so reading them as Latin-1 keeps every character.
    return {CFutureHelper::tr(it->second.name), QString::fromLatin1(it->second.icon)};
}

// Compares the key exactly, upper case included: "OPEN" is translated, while "open" falls through
// and is returned as it came.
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
    // An unknown key is shown itself rather than hidden behind dashes. It is read as Latin-1, one
    // character for each byte, which is exact for ASCII keys. The length is passed along, so the
    // text does not depend on a terminating zero.
    return QString::fromLatin1(key.data(), static_cast<int>(key.size()));
}

// Finds the account type by its exact key and translates it; an unknown key comes back unchanged,
// as in getAccStatusText.
QString getAccTypeText(const std::string& key)
{
    // Built at the first call and kept from then on. The language makes the initialization of a
    // local static happen once even when several threads arrive together, and later calls only
    // read the map.
    static const std::map<std::string, const char*> kTypes = {
        {"SECURITIES_CASH", QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CAccHelper", "证券现金")},
        {"SECURITIES_MARGIN", QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CAccHelper", "证券保证金")},
        {"SECURITIES_AYERS_CASH", QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CAccHelper", "证券全权委托")},
        {"SECURITIES_DAY_TRADE_MARGIN",
         QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CAccHelper", "证券日内交易")},
        {"FUTURES_MARGIN", QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CAccHelper", "期货保证金")},
        {"FUTURES_DAYTRADING_MARGIN",
         QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CAccHelper", "期货日内交易")},
        {"MT5", QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CAccHelper", "外汇")},
    };
    auto it = kTypes.find(key);
    if (it == kTypes.end()) {
        return QString::fromLatin1(key.data(), static_cast<int>(key.size()));
    }
    return CAccHelper::tr(it->second);
}

// Futures order type as text. The exchange matters for type 1 alone: on exchange 16 it reads as an
// auction market order, the text type 11 has in the table, and on any other exchange as a market
// order.
QString getOrderTypeText(int orderType, int exchange)
{
    // Has to come before the lookup, since the table has its own text for type 1 and would answer
    // first.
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

// Takes the stock numbering, which starts at 1. A futures value passed here would find a text too,
// but the wrong one: 1 is long-term for futures and good for the day for stocks.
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

// Uses QObject as the context because the entries of kMt5TimeInForce are marked with it.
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
    // An unknown result is shown as its number, so that the user can still report it: 10050 gives
    // "10050", not two dashes.
    return it == kMt5Retcode.end() ? QString::number(code) : CMt5Helper::tr(it->second);
}

QString getMt5ExpiryRuleText()
{
    return CMt5Helper::tr("过期时间必须晚于当前时间");
}

QString getNoQuoteYetText()
{
    return CTradeHelper::tr("最新行情未到，请稍后下单");
}

// Text for a return code of the securities or the futures gateway. The shared table is asked
// first, then the codes whose meaning depends on the gateway, and what is left keeps the server's
// text. An unknown code with an empty serverText thus gives an empty string.
QString getTradeErrorText(bool securities, int code, const QString& serverText)
{
    auto it = kTradeErrorCommon.find(code);
    if (it != kTradeErrorCommon.end()) {
        return CFutureHelper::tr(it->second);
    }
    // 9995 is absent from the shared table because its text depends on the side: a failed
    // connection for securities, an API that is not initialized for futures.
    if (code == 9995) {
        return securities ? CFutureHelper::tr("连接失败") : CFutureHelper::tr("API未初始化");
    }
    // 10003 and 10016 are translated for futures only. The same numbers from the securities
    // gateway fall through to serverText.
    if (!securities && code == 10003) {
        return CFutureHelper::tr("需要动态认证");
    }
    if (!securities && code == 10016) {
        return CFutureHelper::tr("没有绑定二次认证信息");
    }
    return serverText;
}

// Looks only in the MT5 table and does not fall back to the shared one, whose texts differ for the
// same numbers: 9996 is a gateway system error here and a user who is not logged in there. An
// unlisted code gives serverText.
QString getMt5TradeErrorText(int code, const QString& serverText)
{
    auto it = kMt5TradeError.find(code);
    return it == kMt5TradeError.end() ? serverText : CMt5Helper::tr(it->second);
}

// An unlisted status has a text of its own, unrecognized status, in place of the two dashes of
// lookup. Status 15, for instance, falls in a gap of the table and gives that text.
QString getTradingSessionText(int status)
{
    auto it = kTradingSession.find(status);
    return it == kTradingSession.end() ? CTradeHelper::tr("未识别状态") : CTradeHelper::tr(it->second);
}

// Label that goes with the price for a trading status. A market in recess (1) and trading before
// the open (30) or after the close (31) give the closing price label; the two trading statuses, 3
// and 23, give the trading label. Any other status gives a null string, so a caller must allow for
// having no label.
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

// Session names as used for quotes: 0 regular, 1 before the open, 2 after the close, 3 all of
// them. These are not the status numbers of getTradingSessionText, where 1 is a recess. An unknown
// session gives a null string.
QString getSessionTypeText(int session)
{
    static const Table kSessions = {
        {0, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "盘中")},
        {1, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "盘前")},
        {2, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "盘后")},
        {3, QT_TRANSLATE_NOOP("norva::pylon::tradehelper::CTradeHelper", "全部")}};
    auto it = kSessions.find(session);
    return it == kSessions.end() ? QString() : CTradeHelper::tr(it->second);
}

// Key of an error record: the name of the type followed directly by the code, with no separator.
// GatewayErrorText searches by it, so a change of this format must also reach whatever stores the
// records.
std::string MakeErrorCodeKey(int type, const std::string& code)
{
    // For a number outside the enum protobuf has only an empty name, which would leave the code
    // alone as the key. The decimal number is used instead: if 99 is not a defined type, type 99
    // with code "12" gives "9912".
    if (!norva::pylon::client::ZhongtaiErrorCodeType_IsValid(type)) {
        return std::to_string(type) + code;
    }
    return norva::pylon::client::ZhongtaiErrorCodeType_Name(static_cast<norva::pylon::client::ZhongtaiErrorCodeType>(type)) +
           code;
}

// Description of a gateway error from the global data of the data center. It gives an empty string
// when there is no center, no global data or no record under the key, so the caller can tell that
// nothing was found and show something else. The text is returned by value and stays usable after
// the record is gone.
std::string GatewayErrorText(const std::shared_ptr<norva::pylon::datacenter::IDataCenter>& center, int type,
                             const std::string& code)
{
    namespace dc = norva::pylon::datacenter;
    const auto global = center ? center->getGlobalData() : nullptr;
    // The record type and the key together select the entry, and each missing step before it
    // carries a null on to the single check below.
    const auto record = global ? global->getDataAs<dc::CZhongtaiErrorCodeInfo>(dc::recordTypeId<dc::CZhongtaiErrorCodeInfo>(),
                                                                              MakeErrorCodeKey(type, code))
                               : nullptr;
    if (!record) {
        return std::string();
    }
    // Read at each call and not cached, so a changed language setting applies to the next error.
    // The configuration is not touched when no record was found.
    const int language = norva::pylon::cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
    // Language 1 takes tc_error_desc; every other value, English included if the setting has it,
    // takes cn_error_desc.
    return language == 1 ? record->tc_error_desc() : record->cn_error_desc();
}

}  // namespace norva::pylon::tradehelper
