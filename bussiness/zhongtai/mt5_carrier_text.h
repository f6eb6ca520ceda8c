#pragma once

// The log text of an MT5 carrier: its header and the length of its data, never the data itself
// (a login's holds the password, a list's can be large and is logged parsed).

#include <string>

#include "common/msg/message_text.h"
#include "mt5_msg.pb.h"

namespace norva::pylon::zhongtai {

inline std::string mt5CarrierText(const norva::mt5::TradeMsgCarrier& carrier)
{
    norva::mt5::TradeMsgCarrier header;
    header.set_series_id(carrier.series_id());
    header.set_type(carrier.type());
    if (carrier.has_ret()) {
        *header.mutable_ret() = carrier.ret();
    }
    header.set_platform(carrier.platform());
    header.set_device_id(carrier.device_id());
    return utils::messageToSingleLine(header) + " data length:" + std::to_string(carrier.data().size());
}

}  // namespace norva::pylon::zhongtai
