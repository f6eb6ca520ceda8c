#pragma once

#include <QString>

namespace norva::pylon::tradehelper {

// The MT5 gateway's return codes, which it numbers its own way (9995 is a wrong password there,
// not a failed connection); codes without a text, the client's own 1 and 3 among them, give the
// server's text.
QString getMt5TradeErrorText(int code, const QString& serverText);

}  // namespace norva::pylon::tradehelper
