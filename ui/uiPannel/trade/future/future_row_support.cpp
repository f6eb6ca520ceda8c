/*
 * Turns the raw fields of a gateway record into the texts and numbers that the futures rows show.
 * A row first resolves its instrument from the exchange's enum name and the code, then passes that
 * pointer back in for decimals, names, codes and the currency fallback. A null instrument is
 * ordinary input: each helper that takes one has a substitute for it. The functions keep no state
 * of their own.
 */
#include "ui/uiPannel/trade/future/future_row_support.h"

#include <QCoreApplication>

#include "bussiness/calculator/tradehelper/market_predicates.h"
#include "common/msg/message_type_registry.h"
#include "common/utils/number_utils.h"
#include "common_msg_def.pb.h"
#include "configure/configure_mgr.h"
#include "configure/user_configure_item.h"
#include "core/UiCore/utils/format_utils.h"
#include "datacenter/contract_data.h"
#include "datacenter/i_data_center.h"

namespace norva::pylon::ui::future_rows {

InstrumentPtr findInstrument(datacenter::IDataCenter* center, const google::protobuf::Message& record, int exchange,
                             const std::string& code)
{
    if (center == nullptr) {
        return nullptr;
    }
    const auto contracts = center->getContractData();
    const std::string name = utils::GetEnumValueName(record, "exchange", exchange);
    // An empty enum name or code ends here, so a half-built key such as "_" plus the code is never
    // looked up.
    if (!contracts || name.empty() || code.empty()) {
        return nullptr;
    }
    return contracts->findInstrumentByKey(name + "_" + code);
}

int displayDecimals(const InstrumentPtr& instrument)
{
    return instrument ? static_cast<int>(instrument->precision()) : 2;
}

double scaled(double raw, std::uint32_t precision)
{
    // Raw 12345 with precision 2 becomes 123.45; raw arrives as a double, so the fraction survives
    // the division.
    return raw / uicore::powerOfTen(precision);
}

QString plain(double value, int decimals)
{
    return uicore::formatNumber(value, decimals);
}

QString priceText(std::int64_t raw, std::uint32_t precision, int decimals)
{
    // Zero is tested on the wire integer, before scaling. The record's precision places the
    // decimal point and decimals only shapes the text: raw 123450, precision 3, decimals 2 gives
    // 123.45.
    return raw == 0 ? QString() : plain(scaled(static_cast<double>(raw), precision), decimals);
}

QString simpleName(const InstrumentPtr& instrument)
{
    if (!instrument) {
        return QStringLiteral("--");
    }
    // The language is read on each call, so a name asked for after a language change already
    // follows it.
    switch (cfg::CConfigureMgr::getInstance()->getUserItem()->getLanguage()) {
    case 0:
        return QString::fromStdString(instrument->base().cn_simple_name());
    case 1:
        return QString::fromStdString(instrument->base().tc_simple_name());
    case 2:
        return QString::fromStdString(instrument->base().en_simple_name());
    default:
        return QStringLiteral("--");
    }
}

QString contractCode(const InstrumentPtr& instrument, const std::string& recordCode)
{
    if (!instrument) {
        return QString::fromStdString(recordCode);
    }
    return QString::fromStdString(tradehelper::isShowInternalCode(instrument) ? instrument->base().internal_code()
                                                                              : instrument->base().instr_code());
}

QString sideText(int direct)
{
    switch (direct) {
    case 1:
        return QCoreApplication::translate("norva::pylon::ui::CFutureRows", "买入");
    case 2:
        return QCoreApplication::translate("norva::pylon::ui::CFutureRows", "卖出");
    default:
        return QStringLiteral("--");
    }
}

QString enumName(const google::protobuf::Message& record, const char* field, int number)
{
    return QString::fromStdString(utils::GetEnumValueName(record, field, number));
}

QString currencyText(const google::protobuf::Message& record, int currency, const InstrumentPtr& instrument)
{
    // Currency 0 skips the lookup even if the enum has a name for 0; a number without a name also
    // falls through to the instrument.
    if (currency != 0) {
        const QString name = enumName(record, "currency", currency);
        if (!name.isEmpty()) {
            return name;
        }
    }
    if (!instrument) {
        return QStringLiteral("--");
    }
    return enumName(instrument->base(), "trade_currency", instrument->base().trade_currency());
}

}  // namespace norva::pylon::ui::future_rows
