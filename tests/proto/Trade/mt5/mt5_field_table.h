#pragma once

// Field and enum tables of the MT5 gateway schema, written out from the gateway's message
// definitions independently of the .proto files, so a slip in either shows up as a mismatch.

#include "proto/field_table_check.h"

namespace norva::mt5test {

using prototest::EnumRow;
using prototest::MessageRow;

// mt5_msg.proto in declaration order: the index is the id - 1200.
inline const std::vector<MessageRow> kMt5Messages = {
    {"TradeRetCode",
     {
         {1, "code", "norva.mt5.TreadeRetCode"},
         {2, "msg", "string"},
         {3, "other_errcode", "int32"},
     }},
    {"TradeMsgCarrier",
     {
         {1, "series_id", "uint64"},
         {2, "type", "norva.mt5.RequestType"},
         {3, "version", "norva.mt5.ProtoVersion"},
         {4, "ret", "norva.mt5.TradeRetCode"},
         {5, "data", "bytes"},
         {6, "platform", "string"},
         {7, "device_id", "string"},
         {8, "create_time", "string"},
         {9, "update_time", "string"},
     }},
    {"AccountInfo",
     {
         {1, "account", "string"},
     }},
    {"UserRsp",
     {
         {1, "login", "uint64"},
         {2, "rights", "norva.mt5.EnUsersRights"},
         {3, "account", "string"},
         {4, "leverage", "uint32"},
         {5, "balance", "double"},
         {6, "credit", "double"},
         {7, "interest_rate", "double"},
         {8, "commission_daily", "double"},
         {9, "commission_monthly", "double"},
         {10, "commission_agent_daily", "double"},
         {11, "commission_agent_monthly", "double"},
         {12, "balance_prev_day", "double"},
         {13, "balance_prev_month", "double"},
         {14, "equity_prev_day", "double"},
         {15, "equity_prev_month", "double"},
     }},
    {"AccountRsp",
     {
         {1, "login", "uint64"},
         {2, "currency_digits", "uint32"},
         {3, "balance", "double"},
         {4, "credit", "double"},
         {5, "margin", "double"},
         {6, "margin_free", "double"},
         {7, "margin_level", "double"},
         {8, "margin_leverage", "double"},
         {9, "margin_initial", "double"},
         {10, "margin_maintenance", "double"},
         {11, "profit", "double"},
         {12, "storage", "double"},
         {13, "commission", "double"},
         {14, "floating", "double"},
         {15, "equity", "double"},
         {16, "so_activation", "norva.mt5.EnSoActivation"},
         {17, "so_time", "int64"},
         {18, "so_level", "double"},
         {19, "so_equity", "double"},
         {20, "so_margin", "double"},
         {21, "blocked_commission", "double"},
         {22, "blocked_profit", "double"},
         {23, "assets", "double"},
         {24, "liabilities", "double"},
         {25, "awb", "double"},
     }},
    {"QueryOrderRsp",
     {
         {1, "order", "uint64"},
         {2, "external_id", "string"},
         {3, "login", "uint64"},
         {4, "dealer", "uint64"},
         {5, "symbol", "string"},
         {6, "digits", "uint32"},
         {7, "digits_currency", "uint32"},
         {8, "contract_size", "uint32"},
         {9, "state", "norva.mt5.EnOrderState"},
         {10, "reason", "norva.mt5.EnOrderReason"},
         {11, "time_setup", "int64"},
         {12, "time_setup_msc", "int64"},
         {13, "time_expiration", "int64"},
         {14, "time_done", "int64"},
         {15, "time_done_msc", "int64"},
         {16, "type", "norva.mt5.EnOrderType"},
         {17, "type_fill", "norva.mt5.EnOrderFilling"},
         {18, "type_time", "norva.mt5.EnOrderTime"},
         {19, "price_order", "double"},
         {20, "price_trigger", "double"},
         {21, "price_current", "double"},
         {22, "price_sl", "double"},
         {23, "price_tp", "double"},
         {24, "volume_intial", "uint64"},
         {25, "volume_intial_ex", "uint64"},
         {26, "volume_current", "uint64"},
         {27, "volume_current_ex", "uint64"},
         {28, "expert_id", "uint64"},
         {29, "position_id", "uint64"},
         {30, "position_by_id", "uint64"},
         {31, "comment", "string"},
         {32, "activation_mode", "norva.mt5.EnOrderActivation"},
         {33, "activation_time", "int64"},
         {34, "activation_price", "double"},
         {35, "activation_flags", "norva.mt5.EnTradeActivationFlags"},
         {36, "rate_margin", "double"},
         {37, "modification_flags", "norva.mt5.EnTradeModifyFlags"},
     }},
    {"ClientTradeRsp",
     {
         {1, "deal", "uint64"},
         {2, "external_id", "string"},
         {3, "login", "uint64"},
         {4, "dealer", "uint64"},
         {5, "order", "uint64"},
         {6, "action", "norva.mt5.EnDealAction"},
         {7, "entry", "norva.mt5.EnDealEntry"},
         {8, "digits", "uint32"},
         {9, "digits_currency", "uint32"},
         {10, "contract_size", "double"},
         {11, "time", "int64"},
         {12, "symbol", "string"},
         {13, "price", "double"},
         {14, "price_sl", "double"},
         {15, "price_tp", "double"},
         {16, "volume", "uint64"},
         {17, "volume_ext", "uint64"},
         {18, "volume_closed", "uint64"},
         {19, "volume_ext_closed", "uint64"},
         {20, "profit", "double"},
         {21, "value", "double"},
         {22, "storage", "double"},
         {23, "commission", "double"},
         {24, "fee", "double"},
         {25, "rate_profit", "double"},
         {26, "rate_margin", "double"},
         {27, "expert_id", "uint64"},
         {28, "position_id", "uint64"},
         {29, "comment", "string"},
         {30, "profit_raw", "double"},
         {31, "price_position", "double"},
         {32, "tick_value", "double"},
         {33, "tick_size", "double"},
         {34, "flags", "uint64"},
         {35, "time_msc", "int64"},
         {36, "reason", "norva.mt5.EnDealReason"},
         {37, "gateway", "string"},
         {38, "price_gateway", "double"},
         {39, "modification_flags", "norva.mt5.EnTradeModifyFlags"},
     }},
    {"PositionRsp",
     {
         {1, "login", "uint64"},
         {2, "symbol", "string"},
         {3, "action", "norva.mt5.EnPositionAction"},
         {4, "digits", "uint32"},
         {5, "digits_currency", "uint32"},
         {6, "contract_size", "double"},
         {7, "position", "uint64"},
         {8, "external_id", "string"},
         {9, "time_create", "int64"},
         {10, "time_update", "int64"},
         {11, "time_create_msc", "int64"},
         {12, "time_update_msc", "int64"},
         {13, "price_open", "double"},
         {14, "price_current", "double"},
         {15, "price_sl", "double"},
         {16, "price_tp", "double"},
         {17, "volume", "uint64"},
         {18, "volume_ext", "uint64"},
         {19, "profit", "double"},
         {20, "storage", "double"},
         {21, "rate_profit", "double"},
         {22, "rate_margin", "double"},
         {23, "expert_id", "uint64"},
         {24, "expert_position_id", "uint64"},
         {25, "comment", "string"},
         {26, "dealer", "uint64"},
         {27, "activation_mode", "norva.mt5.EnActivation"},
         {28, "activation_time", "int64"},
         {29, "activation_price", "double"},
         {30, "activation_flags", "norva.mt5.EnTradeActivationFlags"},
         {31, "modification_flags", "norva.mt5.EnTradeModifyFlags"},
         {32, "reason", "norva.mt5.EnPositionReason"},
     }},
    {"ClientLoginReq",
     {
         {1, "client_acc_code", "string"},
         {2, "password", "string"},
         {3, "ip", "string"},
         {4, "type", "string"},
     }},
    {"ClientLoginRsp",
     {
         {1, "client_acc_code", "string"},
         {2, "user_info", "norva.mt5.UserRsp"},
         {3, "session_no", "int64"},
         {4, "password_type", "norva.mt5.EnUsersPasswords"},
         {5, "status", "norva.mt5.ELoginStatus"},
     }},
    {"ClientLogoutReq",
     {
         {1, "client_acc_code", "string"},
         {2, "session_no", "int64"},
         {3, "ip", "string"},
     }},
    {"ClientLogoutRsp",
     {
         {1, "client_acc_code", "string"},
     }},
    {"ClientHeartReq",
     {
         {1, "client_acc_code", "string"},
         {2, "session_no", "int64"},
     }},
    {"ClientHeartRsp",
     {
         {1, "client_acc_code", "string"},
     }},
    {"ChangePasswordReq",
     {
         {1, "client_acc_code", "string"},
         {2, "session_no", "int64"},
         {3, "password_type", "norva.mt5.EnUsersPasswords"},
         {4, "old_password", "string"},
         {5, "new_password", "string"},
     }},
    {"ChangePasswordRsp",
     {
         {1, "client_acc_code", "string"},
     }},
    {"ResetPasswordReq",
     {
         {1, "client_acc_code", "string"},
         {2, "password_type", "norva.mt5.EnUsersPasswords"},
     }},
    {"ResetPasswordRsp",
     {
         {1, "client_acc_code", "string"},
     }},
    {"ClientBalanceReq",
     {
         {1, "client_acc_code", "string"},
         {2, "session_no", "int64"},
     }},
    {"ClientBalanceRsp",
     {
         {1, "client_acc_code", "string"},
         {2, "account_info", "norva.mt5.AccountRsp"},
     }},
    {"ClientOrderReq",
     {
         {1, "session_no", "int64"},
         {2, "client_acc_code", "string"},
     }},
    {"QryClientOrderRsp",
     {
         {1, "orders", "repeated norva.mt5.QueryOrderRsp"},
         {2, "client_acc_code", "string"},
     }},
    {"ClientTradeReq",
     {
         {1, "session_no", "int64"},
         {2, "client_acc_code", "string"},
     }},
    {"QryClientTradeRsp",
     {
         {1, "trades", "repeated norva.mt5.ClientTradeRsp"},
         {2, "client_acc_code", "string"},
     }},
    {"QueryPositionReq",
     {
         {1, "session_no", "int64"},
         {2, "client_acc_code", "string"},
     }},
    {"QueryPositionRsp",
     {
         {1, "client_acc_code", "string"},
         {2, "positions", "repeated norva.mt5.PositionRsp"},
     }},
    {"MultiOrderReq",
     {
         {1, "session_no", "int64"},
         {2, "client_acc_code", "string"},
         {3, "from_trade_date", "string"},
         {4, "to_trade_date", "string"},
     }},
    {"MultiTradeReq",
     {
         {1, "session_no", "int64"},
         {2, "client_acc_code", "string"},
         {3, "from_trade_date", "string"},
         {4, "to_trade_date", "string"},
     }},
    {"NotificationDuplicateRsp",
     {
         {1, "session_no", "int64"},
         {2, "client_acc_code", "string"},
     }},
    {"PushClientOrder",
     {
         {1, "order", "norva.mt5.QueryOrderRsp"},
         {2, "client_acc_code", "string"},
         {3, "push_reason", "norva.mt5.OrderPushReason"},
     }},
    {"PushClientTrade",
     {
         {1, "trade", "norva.mt5.ClientTradeRsp"},
         {2, "client_acc_code", "string"},
         {3, "push_reason", "norva.mt5.TradePushReason"},
     }},
    {"PushClientPosition",
     {
         {1, "position", "norva.mt5.PositionRsp"},
         {2, "client_acc_code", "string"},
         {3, "push_reason", "norva.mt5.PositionPushReason"},
     }},
    {"OrderAddReq",
     {
         {1, "client_acc_code", "string"},
         {2, "session_no", "int64"},
         {3, "action", "norva.mt5.EnTradeActions"},
         {4, "type", "norva.mt5.EnOrderType"},
         {5, "volume", "uint64"},
         {6, "symbol", "string"},
         {7, "price_order", "double"},
         {8, "position", "uint64"},
         {9, "type_fill", "norva.mt5.EnOrderFilling"},
         {10, "type_time", "norva.mt5.EnOrderTime"},
         {11, "price_trigger", "double"},
         {12, "time_expiration", "int64"},
         {13, "comment", "string"},
         {14, "price_sl", "double"},
         {15, "price_tp", "double"},
         {16, "price_deviation", "uint64"},
     }},
    {"OrderCancelReq",
     {
         {1, "client_acc_code", "string"},
         {2, "session_no", "int64"},
         {3, "type", "norva.mt5.EnOrderType"},
         {4, "symbol", "string"},
         {5, "order", "uint64"},
         {6, "comment", "string"},
     }},
    {"OrderModifyReq",
     {
         {1, "client_acc_code", "string"},
         {2, "session_no", "int64"},
         {3, "type", "norva.mt5.EnOrderType"},
         {4, "order", "uint64"},
         {5, "symbol", "string"},
         {6, "price_order", "double"},
         {7, "price_trigger", "double"},
         {8, "price_sl", "double"},
         {9, "price_tp", "double"},
         {10, "type_time", "norva.mt5.EnOrderTime"},
         {11, "time_expiration", "int64"},
         {13, "comment", "string"},
         {14, "volume", "uint64"},
     }},
    {"DealResult",
     {
         {1, "id", "uint32"},
         {2, "login", "uint64"},
         {3, "external_account", "string"},
         {4, "group", "string"},
         {5, "symbol", "string"},
         {6, "digits", "uint32"},
         {7, "action", "norva.mt5.EnTradeActions"},
         {8, "time_expiration", "int64"},
         {9, "type", "norva.mt5.EnOrderType"},
         {10, "type_fill", "norva.mt5.EnOrderFilling"},
         {11, "type_time", "norva.mt5.EnOrderTime"},
         {12, "flags", "norva.mt5.EnTradeActivationFlags"},
         {13, "volume", "uint64"},
         {14, "volume_ext", "uint64"},
         {15, "order", "uint64"},
         {16, "order_external_id", "string"},
         {17, "price_order", "double"},
         {18, "price_trigger", "double"},
         {19, "price_sl", "double"},
         {20, "price_tp", "double"},
         {21, "price_deviation", "uint64"},
         {22, "price_deviation_top", "double"},
         {23, "price_deviation_bottom", "double"},
         {24, "comment", "string"},
         {25, "result_ret_code", "norva.mt5.EnMTAPIRetcode"},
         {26, "result_dealer", "uint64"},
         {27, "result_deal", "uint64"},
         {28, "result_order", "uint64"},
         {29, "result_volume", "uint64"},
         {30, "result_volume_ext", "uint64"},
         {31, "result_price", "double"},
         {32, "result_dealer_bid", "double"},
         {33, "result_dealer_ask", "double"},
         {34, "result_dealer_last", "double"},
         {35, "result_market_bid", "double"},
         {36, "result_market_ask", "double"},
         {37, "result_market_last", "double"},
         {38, "result_comment", "string"},
         {39, "id_client", "uint32"},
         {40, "ip", "string"},
         {41, "position", "uint64"},
         {42, "position_by", "uint64"},
         {43, "position_external_id", "string"},
         {44, "position_by_external_id", "string"},
     }},
    {"DealResultRsp",
     {
         {1, "client_acc_code", "string"},
         {2, "result", "norva.mt5.DealResult"},
     }},
    {"PositionModifyReq",
     {
         {1, "client_acc_code", "string"},
         {2, "session_no", "int64"},
         {3, "symbol", "string"},
         {4, "position", "uint64"},
         {5, "comment", "string"},
         {6, "price_sl", "double"},
         {7, "price_tp", "double"},
     }},
};

// mt5_type.proto; the order of the enums in the file is free.
inline const std::vector<EnumRow> kMt5Enums = {
    {"RequestType", 43,
     "UNKNOWN_MSG=0 HEART_BEATING_REQ HEART_BEATING_RSP ERROR RESPONSE LOGIN_REQ=100 "
     "LOGIN_RSP LOGOUT_REQ LOGOUT_RSP ACCT_HEART_BEATING_REQ=120 ACCT_HEART_BEATING_RSP "
     "CHG_PWD_REQ=200 CHG_PWD_RSP RESET_PWD_REQ=204 RESET_PWD_RSP "
     "ORDER_ACTION_ADD_REQ=404 ORDER_ACTION_ADD_RSP ORDER_ACTION_CANCEL_REQ "
     "ORDER_ACTION_CANCEL_RSP ORDER_ACTION_MODIFY_REQ ORDER_ACTION_MODIFY_RSP "
     "POSITION_ACTION_MODIRY_REQ POSITION_ACTION_MODIRY_RSP CLIENT_ORDER_REQ=500 "
     "CLIENT_ORDER_RSP CLIENT_TRADE_REQ CLIENT_TRADE_RSP POSITION_REQ POSITION_RSP "
     "MULTI_ORDER_REQ MULTI_ORDER_RSP MULTI_TRADE_REQ MULTI_TRADE_RSP CLIENT_BALANCE_REQ "
     "CLIENT_BALANCE_RSP CLIENT_BALANCE_NOLOGIN_REQ CLIENT_BALANCE_NOLOGIN_RSP "
     "POSITION_NOLOGIN_REQ POSITION_NOLOGIN_RSP PUSH_ORDER=601 PUSH_TRADE PUSH_POSITION "
     "PUSH_DUPLICATE_IO"},
    {"TreadeRetCode", 13,
     "SUCCESSED=0 MT5_SERVER_ERROR=9990 PARSE_PROTO_FAILED ACCOUNT_LOGIN_TIMEOUT "
     "UNDEFINE_REQUEST_TYPE READ_ONLY PASSWORD_ERROR SYSTEM_ERROR VERIFY_SESSION_FAILD "
     "PWD_SERVER_ERROR MT5_SERVER_CONNECT_LOST INVALID_ACTION NOT_MAIN_LOGIN"},
    {"ProtoVersion", 2, "VERSION_0=0 VERSION_1"},
    {"SessionStatus", 2, "SESSION_NORMAL=0 SESSION_KICK_OUT"},
    {"EnUsersRights", 17,
     "USER_RIGHT_NONE=0 USER_RIGHT_ENABLED USER_RIGHT_PASSWORD "
     "USER_RIGHT_TRADE_DISABLED=4 USER_RIGHT_INVESTOR=8 USER_RIGHT_CONFIRMED=16 "
     "USER_RIGHT_TRAILING=32 USER_RIGHT_EXPERT=64 USER_RIGHT_OBSOLETE=128 "
     "USER_RIGHT_REPORTS=256 USER_RIGHT_READONLY=512 USER_RIGHT_RESET_PASS=1024 "
     "USER_RIGHT_OTP_ENABLED=2048 USER_RIGHT_SPONSORED_HOSTING=8192 "
     "USER_RIGHT_API_ENABLED=16384 USER_RIGHT_DEFAULT=355 USER_RIGHT_ALL=12159"},
    {"EnSoActivation", 3, "SO_ACTIVATION_NONE=0 SO_ACTIVATION_MARGIN_CALL SO_ACTIVATION_STOP_OUT"},
    {"EnTradeActivationFlags", 9,
     "ACTIV_FLAGS_NONE=0 ACTIV_FLAGS_NO_LIMIT ACTIV_FLAGS_NO_STOP ACTIV_FLAGS_NO_SLIMIT=4 "
     "ACTIV_FLAGS_NO_SL=8 ACTIV_FLAGS_NO_TP=16 ACTIV_FLAGS_NO_SO=32 "
     "ACTIV_FLAGS_NO_EXPIRATION=64 ACTIV_FLAGS_ALL=127"},
    {"EnTradeModifyFlags", 10,
     "MODIFY_FLAGS_NONE=0 MODIFY_FLAGS_ADMIN MODIFY_FLAGS_MANAGER MODIFY_FLAGS_POSITION=4 "
     "MODIFY_FLAGS_RESTORE=8 MODIFY_FLAGS_API_ADMIN=16 MODIFY_FLAGS_API_MANAGER=32 "
     "MODIFY_FLAGS_API_SERVER=64 MODIFY_FLAGS_API_GATEWAY=128 MODIFY_FLAGS_ALL=255"},
    {"EnUsersPasswords", 2, "USER_PASS_MAIN=0 USER_PASS_INVESTOR"},
    {"ELoginStatus", 2, "LOGIN_SUCCESS=0 LOGIN_FORCE_CHANGE_PWD"},
    {"EnTradeActions", 28,
     "TA_PRICE=0 TA_REQUEST TA_INSTANT TA_MARKET TA_EXCHANGE TA_PENDING TA_SLTP TA_MODIFY "
     "TA_REMOVE TA_TRANSFER TA_CLOSE_BY TA_ACTIVATE=100 TA_ACTIVATE_SL TA_ACTIVATE_TP "
     "TA_ACTIVATE_STOPLIMIT TA_STOPOUT_ORDER TA_STOPOUT_POSITION TA_EXPIRATION "
     "TA_DEALER_POS_EXECUTE=200 TA_DEALER_ORD_PENDING TA_DEALER_POS_MODIFY "
     "TA_DEALER_ORD_MODIFY TA_DEALER_ORD_REMOVE TA_DEALER_ORD_ACTIVATE TA_DEALER_BALANCE "
     "TA_DEALER_ORD_SLIMIT TA_DEALER_CLOSE_BY TA_END=255"},
    {"EnOrderType", 9,
     "OP_BUY=0 OP_SELL OP_BUY_LIMIT OP_SELL_LIMIT OP_BUY_STOP OP_SELL_STOP "
     "OP_BUY_STOP_LIMIT OP_SELL_STOP_LIMIT OP_CLOSE_BY"},
    {"EnOrderFilling", 3, "ORDER_FILL_FOK=0 ORDER_FILL_IOC ORDER_FILL_RETURN"},
    {"EnOrderTime", 4, "ORDER_TIME_GTC=0 ORDER_TIME_DAY ORDER_TIME_SPECIFIED ORDER_TIME_SPECIFIED_DAY"},
    {"EnMTAPIRetcode", 174,
     "MT_RET_OK=0 MT_RET_OK_NONE MT_RET_ERROR MT_RET_ERR_PARAMS MT_RET_ERR_DATA "
     "MT_RET_ERR_DISK MT_RET_ERR_MEM MT_RET_ERR_NETWORK MT_RET_ERR_PERMISSIONS "
     "MT_RET_ERR_TIMEOUT MT_RET_ERR_CONNECTION MT_RET_ERR_NOSERVICE MT_RET_ERR_FREQUENT "
     "MT_RET_ERR_NOTFOUND MT_RET_ERR_PARTIAL MT_RET_ERR_SHUTDOWN MT_RET_ERR_CANCEL "
     "MT_RET_ERR_DUPLICATE MT_RET_AUTH_CLIENT_INVALID=1000 MT_RET_AUTH_ACCOUNT_INVALID "
     "MT_RET_AUTH_ACCOUNT_DISABLED MT_RET_AUTH_ADVANCED MT_RET_AUTH_CERTIFICATE "
     "MT_RET_AUTH_CERTIFICATE_BAD MT_RET_AUTH_NOTCONFIRMED MT_RET_AUTH_SERVER_INTERNAL "
     "MT_RET_AUTH_SERVER_BAD MT_RET_AUTH_UPDATE_ONLY MT_RET_AUTH_CLIENT_OLD "
     "MT_RET_AUTH_MANAGER_NOCONFIG MT_RET_AUTH_MANAGER_IPBLOCK MT_RET_AUTH_GROUP_INVALID "
     "MT_RET_AUTH_CA_DISABLED MT_RET_AUTH_INVALID_ID MT_RET_AUTH_INVALID_IP "
     "MT_RET_AUTH_INVALID_TYPE MT_RET_AUTH_SERVER_BUSY MT_RET_AUTH_SERVER_CERT "
     "MT_RET_AUTH_ACCOUNT_UNKNOWN MT_RET_AUTH_SERVER_OLD MT_RET_AUTH_SERVER_LIMIT "
     "MT_RET_AUTH_MOBILE_DISABLED MT_RET_AUTH_MANAGER_TYPE MT_RET_AUTH_DEMO_DISABLED "
     "MT_RET_AUTH_RESET_PASSWORD MT_RET_AUTH_OTP_INVALID MT_RET_AUTH_OTP_NEED_SECRET "
     "MT_RET_AUTH_MIGRATION_MT4 MT_RET_AUTH_MIGRATION_MT5 MT_RET_AUTH_INVALID_VERIFY "
     "MT_RET_AUTH_VERIFY_BAD_EMAIL MT_RET_AUTH_VERIFY_BAD_PHONE MT_RET_AUTH_API_DISABLED "
     "MT_RET_CFG_LAST_ADMIN=2000 MT_RET_CFG_LAST_ADMIN_GROUP MT_RET_CFG_NOT_EMPTY=2003 "
     "MT_RET_CFG_INVALID_RANGE MT_RET_CFG_NOT_MANAGER_LOGIN MT_RET_CFG_BUILTIN "
     "MT_RET_CFG_DUPLICATE MT_RET_CFG_LIMIT_REACHED MT_RET_CFG_NO_ACCESS_TO_MAIN "
     "MT_RET_CFG_DEALER_ID_EXIST MT_RET_CFG_BIND_ADDR_EXIST MT_RET_CFG_WORKING_TRADE "
     "MT_RET_CFG_GATEWAY_NAME_EXIST MT_RET_CFG_SWITCH_TO_BACKUP "
     "MT_RET_CFG_NO_BACKUP_MODULE MT_RET_CFG_NO_TRADE_MODULE MT_RET_CFG_NO_HISTORY_MODULE "
     "MT_RET_CFG_ANOTHER_SWITCH MT_RET_CFG_NO_LICENSE_FILE MT_RET_CFG_GATEWAY_LOGIN_EXIST "
     "MT_RET_USR_LAST_ADMIN=3001 MT_RET_USR_LOGIN_EXHAUSTED MT_RET_USR_LOGIN_PROHIBITED "
     "MT_RET_USR_LOGIN_EXIST MT_RET_USR_SUICIDE MT_RET_USR_INVALID_PASSWORD "
     "MT_RET_USR_LIMIT_REACHED MT_RET_USR_HAS_TRADES MT_RET_USR_DIFFERENT_SERVERS "
     "MT_RET_USR_DIFFERENT_CURRENCY MT_RET_USR_IMPORT_BALANCE MT_RET_USR_IMPORT_GROUP "
     "MT_RET_USR_ACCOUNT_EXIST MT_RET_USR_IMPORT_ACCOUNT MT_RET_USR_IMPORT_POSITIONS "
     "MT_RET_USR_IMPORT_ORDERS MT_RET_USR_IMPORT_DEALS MT_RET_USR_IMPORT_HISTORY "
     "MT_RET_USR_API_LIMIT_REACHED MT_RET_TRADE_LIMIT_REACHED=4001 "
     "MT_RET_TRADE_ORDER_EXIST MT_RET_TRADE_ORDER_EXHAUSTED MT_RET_TRADE_DEAL_EXHAUSTED "
     "MT_RET_TRADE_MAX_MONEY MT_RET_TRADE_DEAL_EXIST MT_RET_TRADE_ORDER_PROHIBITED "
     "MT_RET_TRADE_DEAL_PROHIBITED MT_RET_TRADE_SPLIT_VOLUME MT_RET_REPORT_SNAPSHOT=5001 "
     "MT_RET_REPORT_NOTSUPPORTED MT_RET_REPORT_NODATA MT_RET_REPORT_TEMPLATE_BAD "
     "MT_RET_REPORT_TEMPLATE_END MT_RET_REPORT_INVALID_ROW MT_RET_REPORT_LIMIT_REPEAT "
     "MT_RET_REPORT_LIMIT_REPORT MT_RET_HST_SYMBOL_NOTFOUND=6001 "
     "MT_RET_REQUEST_INWAY=10001 MT_RET_REQUEST_ACCEPTED MT_RET_REQUEST_PROCESS "
     "MT_RET_REQUEST_REQUOTE MT_RET_REQUEST_PRICES MT_RET_REQUEST_REJECT "
     "MT_RET_REQUEST_CANCEL MT_RET_REQUEST_PLACED MT_RET_REQUEST_DONE "
     "MT_RET_REQUEST_DONE_PARTIAL MT_RET_REQUEST_ERROR MT_RET_REQUEST_TIMEOUT "
     "MT_RET_REQUEST_INVALID MT_RET_REQUEST_INVALID_VOLUME MT_RET_REQUEST_INVALID_PRICE "
     "MT_RET_REQUEST_INVALID_STOPS MT_RET_REQUEST_TRADE_DISABLED "
     "MT_RET_REQUEST_MARKET_CLOSED MT_RET_REQUEST_NO_MONEY MT_RET_REQUEST_PRICE_CHANGED "
     "MT_RET_REQUEST_PRICE_OFF MT_RET_REQUEST_INVALID_EXP MT_RET_REQUEST_ORDER_CHANGED "
     "MT_RET_REQUEST_TOO_MANY MT_RET_REQUEST_NO_CHANGES MT_RET_REQUEST_AT_DISABLED_SERVER "
     "MT_RET_REQUEST_AT_DISABLED_CLIENT MT_RET_REQUEST_LOCKED MT_RET_REQUEST_FROZEN "
     "MT_RET_REQUEST_INVALID_FILL MT_RET_REQUEST_CONNECTION MT_RET_REQUEST_ONLY_REAL "
     "MT_RET_REQUEST_LIMIT_ORDERS MT_RET_REQUEST_LIMIT_VOLUME "
     "MT_RET_REQUEST_INVALID_ORDER MT_RET_REQUEST_POSITION_CLOSED "
     "MT_RET_REQUEST_EXECUTION_SKIPPED MT_RET_REQUEST_INVALID_CLOSE_VOLUME "
     "MT_RET_REQUEST_CLOSE_ORDER_EXIST MT_RET_REQUEST_LIMIT_POSITIONS "
     "MT_RET_REQUEST_REJECT_CANCEL MT_RET_REQUEST_LONG_ONLY MT_RET_REQUEST_SHORT_ONLY "
     "MT_RET_REQUEST_CLOSE_ONLY MT_RET_REQUEST_PROHIBITED_BY_FIFO "
     "MT_RET_REQUEST_HEDGE_PROHIBITED MT_RET_REQUEST_RETURN=11000 "
     "MT_RET_REQUEST_DONE_CANCEL MT_RET_REQUEST_REQUOTE_RETURN "
     "MT_RET_ERR_NOTIMPLEMENT=12000 MT_RET_ERR_NOTMAIN MT_RET_ERR_NOTSUPPORTED "
     "MT_RET_ERR_DEADLOCK MT_RET_ERR_LOCKED MT_RET_MESSENGER_INVALID_PHONE=14000 "
     "MT_RET_MESSENGER_NOT_MOBILE MT_RET_SUBS_NOT_FOUND=15000 MT_RET_SUBS_NOT_FOUND_CFG "
     "MT_RET_SUBS_NOT_FOUND_USER MT_RET_SUBS_DISABLED MT_RET_SUBS_PERMISSION_USER "
     "MT_RET_SUBS_PERMISSION_SUBSCRIBE MT_RET_SUBS_PERMISSION_UNSUBSCRIBE "
     "MT_RET_SUBS_REAL_ONLY"},
    {"EnOrderState", 10,
     "ORDER_STATE_STARTED=0 ORDER_STATE_PLACED ORDER_STATE_CANCELED ORDER_STATE_PARTIAL "
     "ORDER_STATE_FILLED ORDER_STATE_REJECTED ORDER_STATE_EXPIRED ORDER_STATE_REQUEST_ADD "
     "ORDER_STATE_REQUEST_MODIFY ORDER_STATE_REQUEST_CANCEL"},
    {"EnDealAction", 20,
     "DEAL_BUY=0 DEAL_SELL DEAL_BALANCE DEAL_CREDIT DEAL_CHARGE DEAL_CORRECTION "
     "DEAL_BONUS DEAL_COMMISSION DEAL_COMMISSION_DAILY DEAL_COMMISSION_MONTHLY "
     "DEAL_AGENT_DAILY DEAL_AGENT_MONTHLY DEAL_INTERESTRATE DEAL_BUY_CANCELED "
     "DEAL_SELL_CANCELED DEAL_DIVIDEND DEAL_DIVIDEND_FRANKED DEAL_TAX DEAL_AGENT "
     "DEAL_SO_COMPENSATION"},
    {"EnOrderActivation", 5,
     "ORDER_ACTIVATION_NONE=0 ORDER_ACTIVATION_PENDING ORDER_ACTIVATION_STOPLIMIT "
     "ORDER_ACTIVATION_EXPIRATION ORDER_ACTIVATION_STOPOUT"},
    {"EnDealEntry", 4, "ENTRY_IN=0 ENTRY_OUT ENTRY_INOUT ENTRY_OUT_BY"},
    {"EnPositionAction", 2, "POSITION_BUY=0 POSITION_SELL"},
    {"EnActivation", 4, "ACTIVATION_NONE=0 ACTIVATION_SL ACTIVATION_TP ACTIVATION_STOPOUT"},
    {"EnOrderReason", 19,
     "ORDER_REASON_CLIENT=0 ORDER_REASON_EXPERT ORDER_REASON_DEALER ORDER_REASON_SL "
     "ORDER_REASON_TP ORDER_REASON_SO ORDER_REASON_ROLLOVER ORDER_REASON_EXTERNAL_CLIENT "
     "ORDER_REASON_VMARGIN ORDER_REASON_GATEWAY ORDER_REASON_SIGNAL "
     "ORDER_REASON_SETTLEMENT ORDER_REASON_TRANSFER ORDER_REASON_SYNC "
     "ORDER_REASON_EXTERNAL_SERVICE ORDER_REASON_MIGRATION ORDER_REASON_MOBILE "
     "ORDER_REASON_WEB ORDER_REASON_SPLIT"},
    {"EnDealReason", 19,
     "DEAL_REASON_CLIENT=0 DEAL_REASON_EXPERT DEAL_REASON_DEALER DEAL_REASON_SL "
     "DEAL_REASON_TP DEAL_REASON_SO DEAL_REASON_ROLLOVER DEAL_REASON_EXTERNAL_CLIENT "
     "DEAL_REASON_VMARGIN DEAL_REASON_GATEWAY DEAL_REASON_SIGNAL DEAL_REASON_SETTLEMENT "
     "DEAL_REASON_TRANSFER DEAL_REASON_SYNC DEAL_REASON_EXTERNAL_SERVICE "
     "DEAL_REASON_MIGRATION DEAL_REASON_MOBILE DEAL_REASON_WEB DEAL_REASON_SPLIT"},
    {"EnPositionReason", 19,
     "POSITION_REASON_CLIENT=0 POSITION_REASON_EXPERT POSITION_REASON_DEALER "
     "POSITION_REASON_SL POSITION_REASON_TP POSITION_REASON_SO POSITION_REASON_ROLLOVER "
     "POSITION_REASON_EXTERNAL_CLIENT POSITION_REASON_VMARGIN POSITION_REASON_GATEWAY "
     "POSITION_REASON_SIGNAL POSITION_REASON_SETTLEMENT POSITION_REASON_TRANSFER "
     "POSITION_REASON_SYNC POSITION_REASON_EXTERNAL_SERVICE POSITION_REASON_MIGRATION "
     "POSITION_REASON_MOBILE POSITION_REASON_WEB POSITION_REASON_SPLIT"},
    {"OrderPushReason", 3, "ORDER_ADD=0 ORDER_UPDATE ORDER_DELETE"},
    {"TradePushReason", 3, "TRADE_ADD=0 TRADE_UPDATE TRADE_DELETE"},
    {"PositionPushReason", 3, "POSITION_ADD=0 POSITION_UPDATE POSITION_DELETE"},
};

}  // namespace norva::mt5test
