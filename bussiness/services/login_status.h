#pragma once

#include <QMetaType>

namespace norva::pylon::proxy {

// Progress and outcome of a login, and as a connection status 13 connected / 15 failed. Carried
// with a text by CProxyClient::sigLoginStatus and sigConnectStatus.
enum EProxyConnectionStatus : int
{
    PCS_LOGGING_IN = 4,
    PCS_GETDATA = 6,
    PCS_USERINFO_READY = 7,
    PCS_CUSTOM_SYNCED = 9,
    PCS_INIT_SUBSCRIBE = 10,
    PCS_RECONNECTING = 11,
    PCS_RECONNECT_FAILED = 12,
    PCS_SUCCESS = 13,
    PCS_ERROR = 15,
    PCS_NEED_SMS = 18,
    PCS_LOGIN_EXPIRED = 19,
    PCS_USER_ID = 20,
    PCS_COMPANY_ID = 21,
};

}  // namespace norva::pylon::proxy

namespace norva::pylon::bussiness {

// Status of the trade clients' sigLoginStatus and sigConnectStatus; only the numbers are fixed.
enum EInitAccStatus : int
{
    IAS_LINK_LOST = 0,
    IAS_CONNECT_FAILED = 1,
    IAS_FUTURE_DROPPED = 2,
    IAS_STOCK_DROPPED = 3,
    IAS_FX_DROPPED = 4,
    IAS_CONNECTING = 5,
    IAS_LOGGING_IN = 7,
    IAS_LOADING_ACCOUNT = 8,
    IAS_FUTURE_VERIFY = 9,
    IAS_FUTURE_RESET = 11,
    IAS_STOCK_RESET = 12,
    IAS_FX_RESET = 13,
    IAS_FUTURE_LOGGED_OUT = 14,
    IAS_STOCK_LOGGED_OUT = 15,
    IAS_FX_LOGGED_OUT = 16,
    IAS_LOGIN_FAILED = 17,
    IAS_LOGOUT_FAILED = 18,
    IAS_LOGGED_IN = 21,
    IAS_QUERY_FAILED = 26,
};

}  // namespace norva::pylon::bussiness

Q_DECLARE_METATYPE(norva::pylon::proxy::EProxyConnectionStatus)
Q_DECLARE_METATYPE(norva::pylon::bussiness::EInitAccStatus)
