#include "bussiness/meta_types.h"

namespace norva::pylon::bussiness {

void RegisterLoginMetaTypes()
{
    qRegisterMetaType<proxy::EProxyConnectionStatus>("norva::pylon::proxy::EProxyConnectionStatus");
    qRegisterMetaType<EInitAccStatus>("norva::pylon::bussiness::EInitAccStatus");
}

void registerMetaTypes()
{
    // Qt registers the converters to a sequential iterable with the container types.
    qRegisterMetaType<QSet<QString>>("QSet<QString>");
    qRegisterMetaType<QVector<int>>("QVector<int>");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<tradecommon::IDataPtr>("norva::pylon::tradecommon::IDataPtr");
    qRegisterMetaType<std::shared_ptr<norva::trade_gateway::TradeMsgCarrier>>(
        "std::shared_ptr<norva::trade_gateway::TradeMsgCarrier>");
    // Signals name the record type in several spellings; a queued signal whose spelling is not
    // registered is dropped with only a warning.
    qRegisterMetaType<data::IMessagePtr>("norva::pylon::data::IMessagePtr");
    qRegisterMetaType<data::IMessagePtr>("data::IMessagePtr");
    qRegisterMetaType<data::IMessagePtr>("IMessagePtr");
    qRegisterMetaType<data::IMessagePtr>("std::shared_ptr<google::protobuf::Message>");
    qRegisterMetaType<norva::common::ProductTradeStatus>("norva::common::ProductTradeStatus");
    qRegisterMetaType<norva::ayers_gateway::RequestType>("norva::ayers_gateway::RequestType");
    qRegisterMetaType<norva::quote::TradeStatusData>("norva::quote::TradeStatusData");
    qRegisterMetaType<norva::quote::SessionType>("norva::quote::SessionType");
    RegisterLoginMetaTypes();
}

}  // namespace norva::pylon::bussiness
