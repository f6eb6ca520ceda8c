#pragma once

#include <QString>

#include <optional>

#include "common/msg/message_ptr.h"

namespace norva::pylon::ui {

// What a new order's card tells when its request went unanswered: the trade client gave up
// waiting (its own time-out, code 1), so the order may well be working and its state is unknown,
// never failed. The client reads the orders again; the detail stays the client's text.
struct CUnansweredOrderTip
{
    QString heading;
    QString title;
    QString icon;
};

// The card of an unanswered new order when error is the trade client's own time-out; none for
// any other error (a gateway's refusal is a failure). GUI thread.
std::optional<CUnansweredOrderTip> unansweredOrderTip(const data::IMessagePtr& error);

// The client's words of an unanswered order as one sentence: ending in "。", once.
QString unansweredOrderDetail(const QString& words);

// A new order's tip (any market's: a heading, a title, an icon and the detail) told as unanswered
// when error is the client's time-out; true when it was.
template <class Tip>
bool tellIfUnanswered(Tip& tip, const data::IMessagePtr& error)
{
    const auto unanswered = unansweredOrderTip(error);
    if (unanswered) {
        tip.heading = unanswered->heading;
        tip.title = unanswered->title;
        tip.icon = unanswered->icon;
        tip.detail = unansweredOrderDetail(tip.detail);
    }
    return unanswered.has_value();
}

}  // namespace norva::pylon::ui
