/*
 * Carries a trade reply from the calling thread to the GUI thread and decides there what follows.
 * mt5ReplyHandler builds the callback, which queues act on the application object; act then picks
 * among the tip, the requote question and the resend. An action left empty is skipped.
 */
#include "ui/uiPannel/trade/mt5/mt5_reply_relay.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "common/log/norva_log.h"
#include "mt5_msg.pb.h"

namespace norva::pylon::ui {

namespace {

constexpr std::uint32_t kRequote = 10004;

void act(const CMt5ReplyActions& actions, const data::IMessagePtr& reply, const data::IMessagePtr& error, int type)
{
    if (error) {
        if (actions.tip) {
            actions.tip(reply, error, type);
        }
        return;
    }
    // A reply of another type, a payload that does not parse or another return code falls through
    // to the plain tip below.
    if (const auto carrier = std::dynamic_pointer_cast<norva::mt5::TradeMsgCarrier>(reply)) {
        auto result = std::make_shared<norva::mt5::DealResultRsp>();
        if (result->ParseFromString(carrier->data()) && static_cast<std::uint32_t>(result->result().result_ret_code()) == kRequote) {
            NLOG_INFO << "MT5 request of type " << type << " requoted";
            // Checked left to right: the question is asked first, and resend runs only on a yes.
            if (actions.askRequote && actions.askRequote(result) && actions.resend) {
                actions.resend();
            }
            return;
        }
    }
    if (actions.tip) {
        actions.tip(reply, error, type);
    }
}

}  // namespace

zhongtai::ResponseCallback mt5ReplyHandler(QObject* owner, int type, CMt5ReplyActions actions)
{
    QPointer<QObject> target(owner);
    // One shared set of actions, so copying the callback or the queued call does not copy the
    // functions.
    auto shared = std::make_shared<const CMt5ReplyActions>(std::move(actions));
    return [target, type, shared](data::IMessagePtr reply, data::IMessagePtr error, const bool& first) {
        Q_UNUSED(first);
        // Without an application object there is no event loop to queue on, so the reply is
        // dropped.
        if (QCoreApplication::instance() == nullptr) {
            return;
        }
        // Only the GUI thread may look at the owner: the application carries the call there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, type, shared, reply, error] {
                // Tested when the queued call runs, because the owner may be destroyed while it
                // waits.
                if (!target.isNull()) {
                    act(*shared, reply, error, type);
                }
            },
            Qt::QueuedConnection);
    };
}

}  // namespace norva::pylon::ui
