#pragma once

#include <QString>

#include <memory>
#include <string>

namespace google::protobuf {
class Message;
}
namespace norva::common {
class InstrumentInfo;
}
namespace norva::pylon::datacenter {
class IDataCenter;
}

// What the stock rows share: the instrument of a securities record, its name in the interface
// language, the code with its market suffix and the text of its prices. Rows resolve
// their instrument once, when they are built. Any thread.
namespace norva::pylon::ui::stock_rows {

using InstrumentPtr = std::shared_ptr<norva::common::InstrumentInfo>;

// The instrument of that exchange and code; by code alone only when the exchange holds none (a US
// record may name NYSE for an instrument the contract data files elsewhere). Null when unknown.
InstrumentPtr findInstrument(datacenter::IDataCenter* center, int exchange, const std::string& code);
// The simple name in the interface language (0 simplified, 1 traditional, 2 English); without an
// instrument the record's own name for 0 (nameGb) and 1 (name); "--" when empty.
QString simpleName(const InstrumentPtr& instrument, const std::string& name, const std::string& nameGb);
// The code with ".HK" (SEHK) or ".US" (a US exchange); otherwise followed by the exchange's enum
// name when withExchangeName, else bare.
QString codeText(const google::protobuf::Message& record, const std::string& code, int exchange,
                 bool withExchangeName);
// 1 "买入", 2 "卖出", else "--".
QString sideText(int side);
// 盘前交易: "--" off the US exchanges, "允许" for extended trading 1, else "不允许".
QString extendedText(int exchange, int extended);
// A price of a record of that exchange (an order's, an average fill's) at the decimals the
// tickets and the gateway give it.
QString priceText(int exchange, double price);
// Whether an order executed, whatever its state now (a partly filled order since cancelled): an
// executed quantity, or a partly or fully executed state.
bool hasExecuted(int status, long long executedQuantity);
// Fixed-point text.
QString plain(double value, int decimals);
// Whether a record of that exchange belongs to the market (15 SEHK, a US exchange for the US).
bool inMarket(int market, int exchange);
// The user's rise/fall colour mode, 0 without settings.
int upColorMode();
// The text, "--" when empty.
QString orNone(const std::string& text);

}  // namespace norva::pylon::ui::stock_rows
