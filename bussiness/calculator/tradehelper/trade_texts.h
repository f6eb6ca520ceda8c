#pragma once

#include <QPair>
#include <QString>

#include <memory>
#include <string>

// Display texts of the quote and trade enumerations, translated in the contexts of the trade
// helper classes. A value without a text gives "--" unless a function says otherwise. Any thread;
// the translation reads the translator installed on the GUI thread.
namespace norva::pylon::datacenter {
class IDataCenter;
}

namespace norva::pylon::tradehelper {

// The gateways' CurrencyType; plain drops the "资金-" form.
QString getCurrencyText(int currency, bool plain);
// (text, icon resource name).
QPair<QString, QString> getCurrencyNameAndIcon(int currency);
// By exact key; any other key is returned as it is.
QString getAccStatusText(const std::string& key);
QString getAccTypeText(const std::string& key);
// Futures OrderTypeType; the exchange in the common numbering.
QString getOrderTypeText(int orderType, int exchange);
QString getOrderStatusText(int status);
QString getFutureTimeInForceText(int timeInForce);
// Securities gateway.
QString getHkOrderTypeText(int orderType);
QString getStockOrderStatusText(int status);
QString getStockTimeInForceText(int validity);
// MT5 gateway.
QString getMt5DealTypeText(int action);
QString getMt5DealEntryText(int entry);
QString getMt5OrderTypeText(int orderType);
QString getMt5OrderStateText(int state);
QString getMt5FillingText(int filling);
QString getMt5TimeInForceText(int orderTime);
QString getMt5OrderKindText(int kind);
// Any code without a text gives its decimal digits.
QString getMt5RetcodeText(int code);
// What an MT5 order whose expiry is gone is told (mt5ExpirationAhead).
QString getMt5ExpiryRuleText();
// What a press that would trade at the market's price is told before the instrument's first
// price of its subscription has come.
QString getNoQuoteYetText();
// securities true: the securities gateway's return codes (also for MT5), false: the futures
// gateway's. Codes without a text give the server's text.
QString getTradeErrorText(bool securities, int code, const QString& serverText);
// The key of a gateway error-code table entry: the ZhongtaiErrorCodeType name of type ("FUTURES",
// "PARAMS", "STOCK", "FOREX") directly followed by the code; an unknown type gives the number.
std::string MakeErrorCodeKey(int type, const std::string& code);
// Any thread. The text of the entry of (type, code) in the error-code table the middle office keeps
// in center's global store, in the interface language (1: traditional, else simplified); empty
// without an entry or a text.
std::string GatewayErrorText(const std::shared_ptr<norva::pylon::datacenter::IDataCenter>& center, int type,
                             const std::string& code);
// Quote ProductTradeStatus; an unknown value gives "未识别状态".
QString getTradingSessionText(int status);
QString getTradeStatusPriceLabel(int status);
QString getSessionTypeText(int session);

}  // namespace norva::pylon::tradehelper
