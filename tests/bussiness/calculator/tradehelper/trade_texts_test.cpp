/*
 * Pins the display texts for trading codes, from currencies and order states to server errors. A
 * parameterized table compares each lookup with its exact UTF-8 text, and separate tests cover the
 * currency icon pairs and the keys of the error-code table. The last test loads the translation
 * files and checks that the Chinese source texts lead to the right wording in other languages.
 * Changing a source text therefore also breaks its translation, which is looked up by that text.
 */
#include <gtest/gtest.h>

#include <QTranslator>

#include <functional>

#include "bussiness/calculator/tradehelper/trade_helper_contexts.h"
#include "bussiness/calculator/tradehelper/mt5_error_text.h"
#include "bussiness/calculator/tradehelper/trade_texts.h"

namespace norva::pylon::tradehelper {
namespace {

struct TextRow
{
    const char* name;
    // Wraps the lookup with its arguments, so functions with different parameters share one table
    // and run only inside the test.
    std::function<QString()> call;
    const char* expected;  // UTF-8
};

class TradeTextTest : public ::testing::TestWithParam<TextRow>
{
};

// Both sides are UTF-8: toStdString encodes the QString that way, and the comparison goes by
// content, not by pointer.
TEST_P(TradeTextTest, GivesTheTableText)
{
    EXPECT_EQ(GetParam().call().toStdString(), GetParam().expected);
}

// Rows cluster around inputs where the answer depends on context. Order type 1 reads differently
// on exchange 16 than on 13. Code 9995 has three meanings: a failed connection with true, an
// uninitialized API with false, and a wrong password for MT5. Code 10003 shows the server's text
// with true but a fixed text with false. Fallbacks differ too: an unknown account type or status
// is returned as given (mt5 in lower case stays mt5), an unknown retcode becomes its number, and
// other lookups give "--" or an empty string.
INSTANTIATE_TEST_SUITE_P(
    Rows, TradeTextTest,
    ::testing::Values(
        TextRow{"CurrencyHkd", [] { return getCurrencyText(3, false); }, "港币资金-"},
        TextRow{"CurrencyHkdPlain", [] { return getCurrencyText(3, true); }, "港币"},
        TextRow{"CurrencyCnh", [] { return getCurrencyText(10, false); }, "离岸人民币-"},
        TextRow{"CurrencyCnhPlain", [] { return getCurrencyText(10, true); }, "中国离岸人民币"},
        TextRow{"CurrencyUnknownValue", [] { return getCurrencyText(14, true); }, "--"},
        TextRow{"CurrencyNa", [] { return getCurrencyText(0, false); }, "未知货币"},
        TextRow{"AccStatusOpen", [] { return getAccStatusText("OPEN"); }, "正常"},
        TextRow{"AccStatusOther", [] { return getAccStatusText("FROZEN"); }, "FROZEN"},
        TextRow{"AccTypeMt5", [] { return getAccTypeText("MT5"); }, "外汇"},
        TextRow{"AccTypeOther", [] { return getAccTypeText("mt5"); }, "mt5"},
        TextRow{"MarketOnHkfe", [] { return getOrderTypeText(1, 16); }, "竞价市价单"},
        TextRow{"MarketElsewhere", [] { return getOrderTypeText(1, 13); }, "市价单"},
        TextRow{"OrderTypeOco", [] { return getOrderTypeText(16, 13); }, "--"},
        TextRow{"OrderTypeBooktrade", [] { return getOrderTypeText(20, 16); }, "补录订单"},
        TextRow{"OrderStatusCanceling", [] { return getOrderStatusText(8); }, "待撤消(排队临时状态)"},
        TextRow{"OrderStatusUnknown", [] { return getOrderStatusText(19); }, "--"},
        TextRow{"FutureTifFok", [] { return getFutureTimeInForceText(4); }, "即时全部"},
        TextRow{"HkOrderTypeSpecial", [] { return getHkOrderTypeText(5); }, "特别限价盘"},
        TextRow{"StockStatusCan", [] { return getStockOrderStatusText(8); }, "已撤单"},
        TextRow{"StockTifZero", [] { return getStockTimeInForceText(0); }, "--"},
        TextRow{"StockTifGtc", [] { return getStockTimeInForceText(5); }, "长期有效"},
        TextRow{"Mt5DealLast", [] { return getMt5DealTypeText(19); },
                "与强制平仓事件后的负资产账户补偿相关的操作"},
        TextRow{"Mt5EntryIn", [] { return getMt5DealEntryText(0); }, "开仓"},
        TextRow{"Mt5EntryOutBy", [] { return getMt5DealEntryText(3); }, "对冲平仓"},
        TextRow{"Mt5OrderCloseBy", [] { return getMt5OrderTypeText(8); }, "全部平仓"},
        TextRow{"Mt5StateCancelRequest", [] { return getMt5OrderStateText(9); },
                "要删除的（由网关）传递的订单"},
        TextRow{"Mt5Filling", [] { return getMt5FillingText(2); }, "Return the remainder to the queue"},
        TextRow{"Mt5Tif", [] { return getMt5TimeInForceText(3); }, "指定日"},
        TextRow{"Mt5KindPending", [] { return getMt5OrderKindText(201); }, "挂单"},
        TextRow{"Mt5RetcodeKnown", [] { return getMt5RetcodeText(10019); }, "没有足够的钱款。"},
        TextRow{"Mt5RetcodeUnknown", [] { return getMt5RetcodeText(10050); }, "10050"},
        TextRow{"ErrorConnectSecurities", [] { return getTradeErrorText(true, 9995, "srv"); }, "连接失败"},
        TextRow{"ErrorApiFutures", [] { return getTradeErrorText(false, 9995, "srv"); }, "API未初始化"},
        TextRow{"Error10003Securities", [] { return getTradeErrorText(true, 10003, "服务器"); }, "服务器"},
        TextRow{"Error10003Futures", [] { return getTradeErrorText(false, 10003, "srv"); }, "需要动态认证"},
        TextRow{"Error10016Futures", [] { return getTradeErrorText(false, 10016, "srv"); },
                "没有绑定二次认证信息"},
        TextRow{"ErrorServer9990", [] { return getTradeErrorText(false, 9990, "server says"); },
                "server says"},
        TextRow{"ErrorSuccess", [] { return getTradeErrorText(true, 0, "x"); }, "成功"},
        TextRow{"Mt5ErrorWrongPassword", [] { return getMt5TradeErrorText(9995, "srv"); }, "密码错误"},
        TextRow{"Mt5ErrorSystem", [] { return getMt5TradeErrorText(9996, "srv"); }, "网关系统错误"},
        TextRow{"Mt5ErrorServerText", [] { return getMt5TradeErrorText(9990, "服务器忙"); }, "服务器忙"},
        TextRow{"Mt5ErrorLocalLinkLost", [] { return getMt5TradeErrorText(3, "链接已断开"); }, "链接已断开"},
        TextRow{"ErrorOther", [] { return getTradeErrorText(true, 42, "other"); }, "other"},
        TextRow{"SessionTrading23", [] { return getTradingSessionText(23); }, "交易中"},
        TextRow{"SessionPost", [] { return getTradingSessionText(31); }, "盘后交易"},
        TextRow{"SessionUnknown", [] { return getTradingSessionText(14); }, "未识别状态"},
        TextRow{"PriceLabelClose", [] { return getTradeStatusPriceLabel(30); }, "收盘价"},
        TextRow{"PriceLabelTrading", [] { return getTradeStatusPriceLabel(3); }, "交易中"},
        TextRow{"PriceLabelOther", [] { return getTradeStatusPriceLabel(4); }, ""},
        TextRow{"SessionTypeAll", [] { return getSessionTypeText(3); }, "全部"},
        TextRow{"SessionTypeUnknown", [] { return getSessionTypeText(4); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Currency 0 has a text of its own, while a number outside the table gives "--". Neither has an
// icon, so callers must cope with an empty icon name.
TEST(CurrencyNameAndIcon, GivesTextAndIcon)
{
    const auto hkd = getCurrencyNameAndIcon(3);
    EXPECT_EQ(hkd.first.toStdString(), "港币");
    EXPECT_EQ(hkd.second, "norva_trading_ico_hk");
    const auto na = getCurrencyNameAndIcon(0);
    EXPECT_EQ(na.first.toStdString(), "未知货币");
    EXPECT_TRUE(na.second.isEmpty());
    const auto other = getCurrencyNameAndIcon(99);
    EXPECT_EQ(other.first, "--");
    EXPECT_TRUE(other.second.isEmpty());
}

// The error-code table's keys: the type's name and the code, no separator.
TEST(MakeErrorCodeKey, JoinsTypeNameAndCode)
{
    EXPECT_EQ(MakeErrorCodeKey(0, "1001"), "FUTURES1001");
    EXPECT_EQ(MakeErrorCodeKey(1, "K"), "PARAMSK");
    EXPECT_EQ(MakeErrorCodeKey(2, "E1"), "STOCKE1");
    EXPECT_EQ(MakeErrorCodeKey(3, "10019"), "FOREX10019");
    // Type 9 has no name, so its number takes the name's place and the key is still usable.
    EXPECT_EQ(MakeErrorCodeKey(9, "x"), "9x");
}

// A deal's entry and an MT5 refusal are told in the trader's language.
TEST(TradeTextTranslations, Mt5EntriesAndErrorsAreTranslated)
{
    struct Row
    {
        // Becomes part of the translation file's name, so it must match the suffix of a .qm file.
        const char* language;
        const char* source;
        const char* shown;
    };
    const Row rows[] = {
        {"zh_HK", "开仓", "開倉"},  {"zh_HK", "平仓", "平倉"},           {"en_US", "开仓", "IN"},
        {"en_US", "平仓", "OUT"},   {"en_US", "对冲平仓", "OUT_BY"},      {"zh_HK", "密码错误", "密碼錯誤"},
        {"en_US", "密码错误", "Wrong password"},
    };
    // Qt looks up a translation by context and source text together. Taking the context from the
    // meta object keeps it in step with the class name; a renamed class needs the translation
    // files updated as well.
    const char* context = CMt5Helper::staticMetaObject.className();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.language) + " " + row.source);
        // A fresh translator for each row, asked directly and not installed in the application, so
        // the other tests keep seeing the source texts.
        QTranslator translator;
        // NORVA_QM_DIR must be a string literal from the build, as it is joined to the file name
        // at compile time. A file that fails to load ends the test here.
        ASSERT_TRUE(translator.load(QStringLiteral(NORVA_QM_DIR "/norva_pylon_%1.qm").arg(QLatin1String(row.language))));
        // A translator returns an empty string for a text it doesn't know, so a missing entry
        // fails the comparison instead of passing as the source text.
        EXPECT_EQ(translator.translate(context, row.source).toStdString(), row.shown);
    }
}

}  // namespace
}  // namespace norva::pylon::tradehelper
