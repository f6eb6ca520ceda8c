#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "bussiness/zhongtai/zhong_tai_sio_client.h"
#include "common/msg/message_ptr.h"

namespace norva::mt5 {
class DealResultRsp;
}

namespace norva::pylon::ui {

// What the MT5 panel does with an answer, all on its own thread.
struct CMt5ReplyActions
{
    // A failure, or a success that is not a requote: (reply, error, request type).
    std::function<void(data::IMessagePtr, data::IMessagePtr, int)> tip;
    // The trader is asked about a requote; true to accept.
    std::function<bool(const std::shared_ptr<norva::mt5::DealResultRsp>&)> askRequote;
    // Sends the requoted request again, as the same kind of request with its own handler.
    std::function<void()> resend;
};

// A request's reply handler bound to owner (held weakly) and the request's type: the trade client
// calls it on its network thread, the answer is handed to owner's thread and acted on there only
// while owner lives. A requote (10004) asks and, once accepted, re-sends that same request once;
// declined, nothing is sent or shown.
zhongtai::ResponseCallback mt5ReplyHandler(QObject* owner, int type, CMt5ReplyActions actions);

}  // namespace norva::pylon::ui
