#pragma once

#include <QApplication>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "common/msg/message_ptr.h"
#include "core/UiCore/Table/hpf_table_data.h"
#include "core/UiCore/Table/hpf_table_model.h"
#include "ui/uiPannel/trade/base_trade_table.h"
#include "ui/uiPannel/trade/common/trade_group_tab_page.h"

class QWidget;

namespace norva::pylon::datacenter {
class CAccountData;
}

namespace norva::pylon::ui {

// What the logged-in futures, stock and MT5 panels' order roads share beside their base: the
// popups, how a gateway's answer reaches the GUI thread, and which pending order a row or a
// command means. GUI thread unless said.
namespace order_road {

using Rows = QVector<QPair<QString, QString>>;
using ReplyCallback = std::function<void(data::IMessagePtr, data::IMessagePtr, const bool&)>;

// A warning in the global popup, closing after 8 seconds.
void popupWarning(const QString& title, const QString& text, QWidget* parent);
// A pushed fill or trade in the global popup: its rows, or its detail when it has none.
void popupTip(const QString& title, const QString& detail, const QString& heading, const QString& icon,
              const Rows& rows, QWidget* parent);
// Whether the order a modify (modify true) or cancel form showed still waits in 当前挂单; when it
// does not, the popup says it was filled and the change fails.
bool stillWaiting(bool pending, bool modify, QWidget* parent);

// Whether the account is there and logged in.
bool isLoggedIn(const std::shared_ptr<datacenter::CAccountData>& account);

// A trade client's completion callback. It runs on the client's thread and only queues
// onReply(receiver, reply, error) to the GUI thread, where it runs while the receiver lives.
template <class Receiver, class OnReply>
ReplyCallback onGuiThread(Receiver* receiver, OnReply onReply)
{
    QPointer<Receiver> self(receiver);
    return [self, onReply](const data::IMessagePtr& reply, const data::IMessagePtr& error, const bool&) {
        QMetaObject::invokeMethod(
            qApp, [self, onReply, reply, error] {
                if (self) {
                    std::invoke(onReply, *self, reply, error);
                }
            },
            Qt::QueuedConnection);
    };
}

// The order record of an account overview row (the table's row type); none for a row of another
// kind.
template <class Order>
std::shared_ptr<Order> orderOfRow(void* row)
{
    const auto* data = dynamic_cast<const CBaseTradeData*>(static_cast<const uicore::IBaseHpfTableData*>(row));
    return data != nullptr ? std::dynamic_pointer_cast<Order>(data->record()) : nullptr;
}

// The tab page's orders tab in front with its working orders.
void showPendingPage(CTradeGroupTabPage* tabs);

// The order a command means: that of its row when it is a working-order row, else that of the
// pending page's current row; none without either.
template <class Row>
auto commandOrder(const uicore::IBaseHpfTableData* row, const CTradeGroupTabPage* tabs)
{
    using Order = std::decay_t<decltype(std::declval<const Row&>().order())>;
    if (const auto* pending = dynamic_cast<const Row*>(row)) {
        return Order(pending->order());
    }
    const auto current = tabs != nullptr ? std::dynamic_pointer_cast<Row>(tabs->currentPendingOrder()) : nullptr;
    return current ? Order(current->order()) : Order();
}

// The pending page's row of the order selected.
template <class TabPage, class Order>
void selectPendingOrder(TabPage* tabs, const Order& order)
{
    if (tabs != nullptr && order) {
        tabs->selectPendingOrder(QString::fromStdString(order->order_no()));
    }
}

// The pending page's row of an order, while it has one.
template <class Row, class Order>
std::shared_ptr<Row> pendingRowOf(const CTradeGroupTabPage* tabs, const Order& order)
{
    uicore::IBaseHpfTableModel* model = tabs != nullptr ? tabs->pendingOrderModel() : nullptr;
    if (!order || model == nullptr) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Row>(model->findRow(QString::fromStdString(order->order_no())));
}

}  // namespace order_road

}  // namespace norva::pylon::ui
