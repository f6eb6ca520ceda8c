#pragma once

// The types that travel in queued signals between threads, registered with Qt at start-up.

#include <memory>

#include <QMetaType>
#include <QSet>
#include <QString>
#include <QVector>

#include "ayers_type.pb.h"
#include "bussiness/services/login_status.h"
#include "common/msg/message_ptr.h"
#include "common_type_def.pb.h"
#include "datacenter/data_key.h"
#include "quote_msg_def.pb.h"
#include "quote_type_def.pb.h"
#include "trade_msg_def.pb.h"

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(norva::pylon::tradecommon::IDataPtr)
Q_DECLARE_METATYPE(std::shared_ptr<norva::trade_gateway::TradeMsgCarrier>)
Q_DECLARE_METATYPE(norva::pylon::data::IMessagePtr)
Q_DECLARE_METATYPE(norva::common::ProductTradeStatus)
Q_DECLARE_METATYPE(norva::ayers_gateway::RequestType)
Q_DECLARE_METATYPE(norva::quote::TradeStatusData)
Q_DECLARE_METATYPE(norva::quote::SessionType)

namespace norva::pylon::bussiness {

// GUI thread, once at start-up: the login and trade status enumerations, in that order.
void RegisterLoginMetaTypes();

// GUI thread, once at start-up: every type of queued signals, under the names the signals use
// (the login and trade status enumerations included).
void registerMetaTypes();

}  // namespace norva::pylon::bussiness
