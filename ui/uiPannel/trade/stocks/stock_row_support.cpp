/*
 * Turns the raw fields of securities records into what the stock rows display: names, suffixed
 * codes, side and price texts. findInstrument looks a record up in the contract data, and the
 * instrument it returns is what simpleName later reads. inMarket decides both whether that lookup
 * may accept a match by code alone and whether two exchanges count as one market. Nothing here
 * keeps state; language and colour mode are read from the configuration on each call.
 */
#include "ui/uiPannel/trade/stocks/stock_row_support.h"

#include <QCoreApplication>

#include "ayers_data.pb.h"
#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common/msg/message_type_registry.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/settings_configure_item.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui::stock_rows {

InstrumentPtr findInstrument(datacenter::IDataCenter* center, int exchange, const std::string& code)
{
    if (center == nullptr || code.empty()) {
        return nullptr;
    }
    const auto contracts = center->getContractData();
    if (!contracts) {
        return nullptr;
    }
    if (InstrumentPtr exact = contracts->findInstrument(exchange, code)) {
        return exact;
    }
    // Reached when the exact pair is unknown. A US record naming one US exchange still matches an
    // instrument filed under another, because inMarket accepts two US exchanges; a record of 15
    // never accepts a US instrument. If the market is neither SEHK nor US, inMarket is false and
    // the result is null.
    InstrumentPtr any = contracts->findInstrumentByCode(code);
    // A code found on another market would be another instrument.
    if (any && !inMarket(exchange, static_cast<int>(any->base().exchange()))) {
        return nullptr;
    }
    return any;
}

QString simpleName(const InstrumentPtr& instrument, const std::string& name, const std::string& nameGb)
{
    const int language = cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage();
    std::string text;
    // An instrument takes precedence even when its name in that language is empty: the result is
    // then "--", not the record's own name.
    if (instrument) {
        text = language == 0   ? instrument->base().cn_simple_name()
               : language == 1 ? instrument->base().tc_simple_name()
               : language == 2 ? instrument->base().en_simple_name()
                               : std::string();
    } else {
        text = language == 0 ? nameGb : language == 1 ? name : std::string();
    }
    return orNone(text);
}

QString codeText(const google::protobuf::Message& record, const std::string& code, int exchange,
                 bool withExchangeName)
{
    const QString bare = QString::fromStdString(code);
    if (tradehelper::isSehk(exchange)) {
        return bare + QStringLiteral(".HK");
    }
    if (tradehelper::isUsExchange(exchange)) {
        return bare + QStringLiteral(".US");
    }
    // Reached only off SEHK and the US, so withExchangeName has no effect on those two.
    return withExchangeName ? bare + QString::fromStdString(utils::GetEnumValueName(record, "exchange_code", exchange))
                            : bare;
}

QString sideText(int side)
{
    switch (side) {
    case 1:
        return QCoreApplication::translate("QObject", "买入");
    case 2:
        return QCoreApplication::translate("QObject", "卖出");
    default:
        return QStringLiteral("--");
    }
}

QString extendedText(int exchange, int extended)
{
    if (!tradehelper::isUsExchange(exchange)) {
        return QCoreApplication::translate("QObject", "--");
    }
    return extended == 1 ? QCoreApplication::translate("QObject", "允许")
                         : QCoreApplication::translate("QObject", "不允许");
}

QString priceText(int exchange, double price)
{
    return plain(price, tradehelper::stockPriceDecimals(exchange));
}

bool hasExecuted(int status, long long executedQuantity)
{
    return executedQuantity > 0 || status == norva::ayers_gateway::PEX || status == norva::ayers_gateway::FEX;
}

QString plain(double value, int decimals)
{
    return uicore::formatNumber(value, decimals);
}

bool inMarket(int market, int exchange)
{
    return (tradehelper::isSehk(market) && tradehelper::isSehk(exchange)) ||
           (tradehelper::isUsExchange(market) && tradehelper::isUsExchange(exchange));
}

int upColorMode()
{
    cfg::CSettingsConfigureItem* settings = cfg::CConfigureMgr::getInstance()->getSettingsItem();
    // Settings that exist but are not open count as absent.
    if (settings == nullptr || !settings->isOpen()) {
        return 0;
    }
    return settings->getUpColor();
}

QString orNone(const std::string& text)
{
    return text.empty() ? QStringLiteral("--") : QString::fromStdString(text);
}

}  // namespace norva::pylon::ui::stock_rows
