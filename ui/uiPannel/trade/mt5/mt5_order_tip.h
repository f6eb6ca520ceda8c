#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include "common/msg/message_ptr.h"

namespace norva::pylon::ui {

// What the MT5 panel shows for one outcome: the result view's heading, sub-heading, icon and
// rows (by row id), or for a deal the global popup's label and value pairs. An empty heading
// with nothing else means nothing is shown.
struct CMt5TipContent
{
    QString title;
    QString heading;
    QString detail;
    QString icon;
    // "#number side volume symbol price", for the ticket's tip row of a pending order.
    QString ticketTip;
    QString number;
    QVector<QPair<QString, QString>> pairs;
    QMap<int, QString> values;
    bool failure = false;
    bool ignored = false;
};

// From a request's error (an ErrorMsg) or the push carrier of a success, of request type type
// (405 order, 407 cancel, 409 modify, 411 modify position, 505 close, 602 deal push).
CMt5TipContent mt5TipContent(const data::IMessagePtr& message, const data::IMessagePtr& error, int type);

}  // namespace norva::pylon::ui
