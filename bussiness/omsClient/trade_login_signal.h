#pragma once

#include <QObject>

#include "bussiness/omsClient/oms_trd_client.h"
#include "bussiness/zhongtai/zhong_tai_trd_client.h"

namespace norva::pylon::oms {

// Connects the login-status signal of either futures trade client (the socket.io one or the
// order-management one) to a receiver's slot, checked when compiled; false for any other object.
// GUI thread.
template <class Receiver, class Slot>
bool connectTradeLoginStatus(QObject* client, const Receiver* receiver, Slot slot)
{
    if (auto* socketIo = qobject_cast<zhongtai::CZhongTaiClient*>(client)) {
        return static_cast<bool>(
            QObject::connect(socketIo, &zhongtai::CZhongTaiClient::sigLoginStatus, receiver, slot));
    }
    if (auto* orderManagement = qobject_cast<COmsTrdClient*>(client)) {
        return static_cast<bool>(QObject::connect(orderManagement, &COmsTrdClient::sigLoginStatus, receiver, slot));
    }
    return false;
}

}  // namespace norva::pylon::oms
