"""Field and enum tables of the futures trade-gateway and trade common schemas, written out from
the gateway's documentation independently of the .proto files.

Field rows: message number name type [repeated] [oneof=name]; a bare type name is of the file's
own package. Messages stand in declaration order, fields in declaration order.
Enum rows: Enum: NAME=number ... in declaration order.
"""

TRADE_MSG_FIELDS = """
TradeMsgCarrier 1 series_id uint64
TradeMsgCarrier 2 type TradeMsgType
TradeMsgCarrier 3 version ProtoVersion
TradeMsgCarrier 4 ret TradeRetCode
TradeMsgCarrier 5 data bytes
TradeMsgCarrier 6 platform string
TradeMsgCarrier 7 device_id string
TradeMsgCarrier 8 create_time string
TradeMsgCarrier 9 update_time string
AccountInfo 1 account string
TradeRetCode 1 code TreadeRetCode
TradeRetCode 2 msg string
TradeRetCode 3 gts_errcode int32
AccountHeartBeatReq 1 session_id uint64
AccountHeartBeatReq 2 account string
AccountHearBeatRsp 1 ret TradeRetCode
AccountHearBeatRsp 3 account string
UsrLoginReq 1 account string
UsrLoginReq 2 pwd string
UsrLoginReq 3 new_pwd string
UsrLoginReq 4 ip_address string
UsrLoginReq 5 change_pwd bool
UsrLoginRsp 1 ret TradeRetCode
UsrLoginRsp 2 session_id uint64
UsrLoginRsp 3 account string
UsrLoginRsp 4 last_login_ip string
UsrLoginRsp 5 last_login_time string
UsrLoginRsp 6 last_logout_time string
UsrLoginRsp 7 is_need_mod_pwd bool
UsrLoginRsp 8 trade_date string
UsrLoginRsp 9 last_settle_time string
UsrLoginRsp 10 contact string repeated
UsrLoginRsp 11 token_type norva.trade.common.TokenType
UsrLoginRsp 12 token_recv_addr string
UsrLoginRsp 13 resend_interval uint32
UsrLoginRsp 14 heartbeat_time uint32
UsrLoginRsp 15 is_oms_account bool
ResendTokenReq 1 session_id uint64
ResendTokenReq 2 account string
APIReadyRtn 1 ret TradeRetCode
APIReadyRtn 2 account string
UsrLogoutReq 1 session_id uint64
UsrLogoutReq 2 account string
UsrLogoutReq 3 site string
UsrLogoutRsp 1 ret TradeRetCode
UsrLogoutRsp 2 account string
ModPassWordReq 1 session_id uint64
ModPassWordReq 2 account string
ModPassWordReq 3 old_pwd string
ModPassWordReq 4 new_pwd string
ModPassWordRsp 1 ret TradeRetCode
ModPassWordRsp 2 account string
ResetPassWordReq 1 account string
ResetPassWordReq 2 email string
ResetPassWordRsp 1 ret TradeRetCode
ResetPassWordRsp 2 account string
GenerateGoogleKeyReq 1 account string
GenerateGoogleKeyRsp 1 ret TradeRetCode
GenerateGoogleKeyRsp 2 account string
GenerateGoogleKeyRsp 3 key string
SetTokenTypeReq 1 account string
SetTokenTypeReq 2 session_id string
SetTokenTypeReq 3 token_type uint32
QueryLoginStatusReq 1 session_id uint64
QueryLoginStatusReq 2 account string
QueryLoginStatusRsp 1 ret TradeRetCode
QueryLoginStatusRsp 2 account string
QueryLoginStatusRsp 3 is_disconnect bool
QueryFutureBalanceReq 1 session_id uint64
QueryFutureBalanceReq 2 account string
FutureBalance 1 account string
FutureBalance 2 name string
FutureBalance 3 precision uint32
FutureBalance 4 currency norva.trade.common.CurrencyType
FutureBalance 5 pre_balance int64
FutureBalance 6 pre_unexp_profit int64
FutureBalance 7 pre_lme_position_profit int64
FutureBalance 8 pre_equity int64
FutureBalance 9 pre_available int64
FutureBalance 10 pre_maket_equity int64
FutureBalance 11 available int64
FutureBalance 12 with_draw int64
FutureBalance 13 adjust_value int64
FutureBalance 14 pledged int64
FutureBalance 15 commission int64
FutureBalance 16 fee int64
FutureBalance 17 account_fee int64
FutureBalance 18 buy_freeze int64
FutureBalance 19 buy_freeze_margin int64
FutureBalance 20 freeze_fee int64
FutureBalance 21 sell_freeze int64
FutureBalance 22 sell_freeze_margin int64
FutureBalance 23 close_profit int64
FutureBalance 24 unexp_profit int64
FutureBalance 25 exp_profit int64
FutureBalance 26 position_profit int64
FutureBalance 27 lme_position_profit int64
FutureBalance 28 initial_margin int64
FutureBalance 29 maintenance_margin int64
FutureBalance 30 upper_inital_margin int64
FutureBalance 31 upper_maintenance_margin int64
FutureBalance 32 discount int64
FutureBalance 33 deposit int64
FutureBalance 34 drawing int64
FutureBalance 35 swap_in_value int64
FutureBalance 36 swap_out_value int64
FutureBalance 37 premium_income int64
FutureBalance 38 premium_pay int64
FutureBalance 39 balance int64
FutureBalance 40 equity int64
FutureBalance 41 market_equity int64
FutureBalance 42 auth_value int64
FutureBalance 43 exchange_rate int64
QueryFutureBalanceRsp 1 ret TradeRetCode
QueryFutureBalanceRsp 2 account string
QueryFutureBalanceRsp 3 sum_balance FutureBalance
QueryFutureBalanceRsp 4 balances FutureBalance repeated
QueryOrderReq 1 session_id uint64
QueryOrderReq 2 account string
QueryOrderReq 3 exchange norva.trade.common.ExchangeType
QueryOrderReq 4 instr_code string
QueryOrderReq 5 direct BSDirectType
QueryOrderReq 6 category norva.trade.common.CategoryType
QueryOrderReq 7 product norva.trade.common.ProductType
QueryOrderReq 8 order_type OrderTypeType
QueryOrderReq 9 time_in_force TimeInForceType
QueryOrderReq 10 hedge HedgeFlagType
QueryOrderReq 11 req_id string
QueryOrderReq 12 exchange_order_id string
QueryOrderReq 13 server_flag string
QueryOrderReq 14 expire_time string
QueryOrderReq 15 is_risk bool
FutureOrderInfo 1 account string
FutureOrderInfo 2 exchange norva.trade.common.ExchangeType
FutureOrderInfo 3 instr_code string
FutureOrderInfo 4 direct BSDirectType
FutureOrderInfo 5 category norva.trade.common.CategoryType
FutureOrderInfo 6 product norva.trade.common.ProductType
FutureOrderInfo 7 precision uint32
FutureOrderInfo 9 order_type OrderTypeType
FutureOrderInfo 10 time_in_force TimeInForceType
FutureOrderInfo 11 expire_time string
FutureOrderInfo 12 is_risk bool
FutureOrderInfo 13 position_effect OffsetType
FutureOrderInfo 14 hedge HedgeFlagType
FutureOrderInfo 15 price int64
FutureOrderInfo 16 match_price int64
FutureOrderInfo 17 stop_price int64
FutureOrderInfo 18 vol uint32
FutureOrderInfo 19 state OrderStatusType
FutureOrderInfo 20 average_price int64
FutureOrderInfo 21 match_qty uint32
FutureOrderInfo 22 order_no string
FutureOrderInfo 23 min_clip_size uint32
FutureOrderInfo 24 max_clip_size uint32
FutureOrderInfo 25 calcel_qty uint32
FutureOrderInfo 26 order_stream_id string
FutureOrderInfo 27 upper_no string
FutureOrderInfo 28 upper_channel_no string
FutureOrderInfo 29 local_no string
FutureOrderInfo 30 upper_stream_no string
FutureOrderInfo 31 is_add_one string
FutureOrderInfo 32 usr_data uint64
FutureOrderInfo 33 system_no string
FutureOrderInfo 34 exchange_system_no string
FutureOrderInfo 35 parent_system_no string
FutureOrderInfo 36 insert_time string
FutureOrderInfo 37 update_time string
FutureOrderInfo 38 server_flag string
FutureOrderInfo 39 error_code uint32
FutureOrderInfo 40 error_text string
FutureOrderInfo 41 ret TradeRetCode
FutureOrderInfo 42 stop_gain_price uint64
FutureOrderInfo 43 toler uint64
FutureOrderInfo 44 mode uint32
FutureOrderInfo 45 sub_type string
FutureOrderInfo 46 price_step uint64
FutureOrderInfo 47 group string
FutureOrderInfo 48 trigger_price uint64
FutureOrderInfo 49 trail_amount uint64
FutureOrderInfo 50 trigger norva.trade.common.TriggerType
QueryOrderRsp 1 ret TradeRetCode
QueryOrderRsp 2 account string
QueryOrderRsp 3 orders FutureOrderInfo repeated
QueryAccountFeeRentReq 1 session_id uint64
QueryAccountFeeRentReq 2 account string
AccountFeeRent 1 account string
AccountFeeRent 2 exchange norva.trade.common.ExchangeType
AccountFeeRent 3 product_code string
AccountFeeRent 4 category norva.trade.common.CategoryType
AccountFeeRent 5 type CalculateModeType
AccountFeeRent 6 currency norva.trade.common.CurrencyType
AccountFeeRent 7 currency_group_no norva.trade.common.CurrencyType
AccountFeeRent 8 open_close_fee uint64
AccountFeeRent 9 close_today_fee uint64
AccountFeeRent 10 precision uint32
QueryAccountFeeRentRsp 1 ret TradeRetCode
QueryAccountFeeRentRsp 2 account string
QueryAccountFeeRentRsp 3 fee_info AccountFeeRent repeated
QueryAccountMarginRentReq 1 session_id uint64
QueryAccountMarginRentReq 2 account string
QueryAccountMarginRentReq 3 exchange norva.trade.common.ExchangeType
QueryAccountMarginRentReq 4 product_code string
QueryAccountMarginRentReq 6 category norva.trade.common.CategoryType
AccountMarginRentInfo 1 account string
AccountMarginRentInfo 2 exchange norva.trade.common.ExchangeType
AccountMarginRentInfo 3 product_code string
AccountMarginRentInfo 4 category norva.trade.common.CategoryType
AccountMarginRentInfo 5 instr_code string
AccountMarginRentInfo 6 currency norva.trade.common.CurrencyType
AccountMarginRentInfo 7 type CalculateModeType
AccountMarginRentInfo 8 initial_margin uint64
AccountMarginRentInfo 9 maintenance_margin uint64
AccountMarginRentInfo 10 sell_init_margin uint64
AccountMarginRentInfo 11 sell_main_margin uint64
AccountMarginRentInfo 12 lock_margin uint64
AccountMarginRentInfo 13 precision uint32
QueryAccountMarginRentRsp 1 ret TradeRetCode
QueryAccountMarginRentRsp 2 account string
QueryAccountMarginRentRsp 3 margin_infos AccountMarginRentInfo repeated
QueryPositionSummaryReq 1 session_id uint64
QueryPositionSummaryReq 2 account string
QueryPositionSummaryReq 3 exchange norva.trade.common.ExchangeType
QueryPositionSummaryReq 4 instr_code string
QueryPositionSummaryReq 5 page_num uint32
QueryPositionSummaryReq 6 request_num uint32
PositionInfo 1 account string
PositionInfo 2 exchange norva.trade.common.ExchangeType
PositionInfo 3 instr_code string
PositionInfo 4 currency norva.trade.common.CurrencyType
PositionInfo 5 precision uint32
PositionInfo 6 position int32
PositionInfo 7 position_price int64
PositionInfo 8 average int64
PositionInfo 9 open_cost int64
PositionInfo 10 position_profit int64
PositionInfo 11 lme_position_profit int64
PositionInfo 12 calculate_price int64
PositionInfo 13 initial_margin uint64
PositionInfo 14 maintenance_margin uint64
PositionInfo 15 upper_inital_margin uint64
PositionInfo 16 upper_maintenance_margin uint64
PositionInfo 17 pos_type PositionType
PositionInfo 18 pre_margin uint64
PositionInfo 19 used_margin uint64
PositionInfo 20 direct BSDirectType
PositionInfo 21 hedge HedgeFlagType
PositionInfo 22 position_no string
PositionInfo 23 server_flag string
PositionInfo 24 order_no string
PositionInfo 25 match_id string
PositionInfo 26 upper_no string
PositionInfo 27 position_stream_no string
PositionInfo 28 local_time uint64
QueryPositionSummaryRsp 1 ret TradeRetCode
QueryPositionSummaryRsp 2 account string
QueryPositionSummaryRsp 3 positions PositionInfo repeated
QueryPositionReq 1 session_id uint64
QueryPositionReq 2 account string
QueryPositionReq 3 exchange norva.trade.common.ExchangeType
QueryPositionReq 4 instr_code string
QueryPositionReq 5 page_num uint32
QueryPositionReq 6 request_num uint32
QueryPositionRsp 1 ret TradeRetCode
QueryPositionRsp 2 account string
QueryPositionRsp 3 positions PositionInfo repeated
QueryMatchReq 1 session_id uint64
QueryMatchReq 2 account string
QueryMatchReq 3 exchange norva.trade.common.ExchangeType
QueryMatchReq 4 instr_code string
QueryMatchReq 5 category norva.trade.common.CategoryType
QueryMatchReq 6 product norva.trade.common.ProductType
QueryMatchReq 7 direct BSDirectType
QueryMatchReq 8 position_effect OffsetType
QueryMatchReq 9 upper_no string
QueryMatchReq 10 exchange_no string
QueryMatchReq 11 is_add_one string
QueryMatchReq 12 server_flag string
MatchInfo 1 account string
MatchInfo 2 instr_code string
MatchInfo 3 exchange norva.trade.common.ExchangeType
MatchInfo 4 currency norva.trade.common.CurrencyType
MatchInfo 5 category norva.trade.common.CategoryType
MatchInfo 6 product norva.trade.common.ProductType
MatchInfo 7 precision uint32
MatchInfo 8 direct BSDirectType
MatchInfo 9 offset OffsetType
MatchInfo 10 date string
MatchInfo 11 vol uint64
MatchInfo 12 price int64
MatchInfo 13 server_flag string
MatchInfo 14 order_no string
MatchInfo 15 order_system_no string
MatchInfo 16 match_no string
MatchInfo 17 upper_match_no string
MatchInfo 18 exchage_match_no string
MatchInfo 19 match_data_time string
MatchInfo 20 upper_match_datetime string
MatchInfo 21 upper_no string
MatchInfo 22 order_local_id string
MatchInfo 23 exchange_order_no string
MatchInfo 25 is_add_one string
MatchInfo 26 commission uint64
MatchInfo 27 close_pos_price int64
MatchInfo 28 trigger norva.trade.common.TriggerType
MatchInfo 29 status TradeStatusType
QueryMatchRsp 1 ret TradeRetCode
QueryMatchRsp 2 account string
QueryMatchRsp 3 matchs MatchInfo repeated
QueryHisOrderReq 1 session_id uint64
QueryHisOrderReq 2 account string
QueryHisOrderReq 3 begin_date string
QueryHisOrderReq 4 end_date string
HisOrderInfo 2 date string
HisOrderInfo 3 account string
HisOrderInfo 4 instr_code string
HisOrderInfo 5 category norva.trade.common.CategoryType
HisOrderInfo 6 exchange norva.trade.common.ExchangeType
HisOrderInfo 7 precision uint32
HisOrderInfo 8 strike_price int64
HisOrderInfo 9 order_type OrderTypeType
HisOrderInfo 10 time_in_force TimeInForceType
HisOrderInfo 11 expire_time string
HisOrderInfo 12 is_risk_order bool
HisOrderInfo 13 order_side BSDirectType
HisOrderInfo 14 position_effect OffsetType
HisOrderInfo 15 hedge_flag HedgeFlagType
HisOrderInfo 16 order_price int64
HisOrderInfo 17 stop_price int64
HisOrderInfo 18 order_qty uint32
HisOrderInfo 19 order_min_qty uint32
HisOrderInfo 20 order_canceled_qty uint32
HisOrderInfo 21 server_flag string
HisOrderInfo 22 order_no string
HisOrderInfo 23 order_insert_time string
HisOrderInfo 24 order_update_time string
HisOrderInfo 25 order_status_type OrderStatusType
HisOrderInfo 26 match_price int64
HisOrderInfo 27 match_qty uint32
HisOrderInfo 28 is_add_one string
HisOrderInfo 29 add_one_is_valid bool
HisOrderInfo 30 error_code uint32
HisOrderInfo 31 error_text string
HisOrderInfo 32 stop_gain_price uint64
HisOrderInfo 33 toler uint64
HisOrderInfo 34 mode uint32
HisOrderInfo 35 sub_type string
HisOrderInfo 36 price_step uint64
HisOrderInfo 37 group string
HisOrderInfo 38 trigger_price uint64
HisOrderInfo 39 trail_amount uint64
HisOrderInfo 40 trigger norva.trade.common.TriggerType
QueryHisOrderRsp 1 ret TradeRetCode
QueryHisOrderRsp 2 account string
QueryHisOrderRsp 3 orders HisOrderInfo repeated
QueryHisMatchReq 1 session_id uint64
QueryHisMatchReq 2 account string
QueryHisMatchReq 3 begin_date string
QueryHisMatchReq 4 end_date string
HisMatchInfo 1 trade_date string
HisMatchInfo 2 account string
HisMatchInfo 3 instr_code string
HisMatchInfo 4 category norva.trade.common.CategoryType
HisMatchInfo 5 exchange norva.trade.common.ExchangeType
HisMatchInfo 6 precision uint32
HisMatchInfo 7 strike_price int64
HisMatchInfo 8 match_side BSDirectType
HisMatchInfo 9 position_effect OffsetType
HisMatchInfo 10 hedge_flag HedgeFlagType
HisMatchInfo 11 server_flag string
HisMatchInfo 12 order_no string
HisMatchInfo 13 match_price int64
HisMatchInfo 14 match_qty uint32
HisMatchInfo 15 settle_date string
HisMatchInfo 16 match_no string
HisMatchInfo 17 turnover uint64
HisMatchInfo 18 premium_income uint64
HisMatchInfo 19 premium_pay uint64
HisMatchInfo 20 account_fee uint64
HisMatchInfo 21 match_date_time string
HisMatchInfo 22 upper_match_date_time string
HisMatchInfo 23 close_profit int64
HisMatchInfo 24 close_price int64
HisMatchInfo 25 close_qty uint32
HisMatchInfo 26 currency norva.trade.common.CurrencyType
HisMatchInfo 27 status TradeStatusType
QueryHisMatchRsp 1 ret TradeRetCode
QueryHisMatchRsp 2 account string
QueryHisMatchRsp 3 matchs HisMatchInfo repeated
QueryHisPositionReq 1 session_id uint64
QueryHisPositionReq 2 account string
QueryHisPositionReq 3 date string
QueryHisPositionReq 4 flag SettleFlag
QueryHisPositionReq 5 page_num uint32
QueryHisPositionReq 6 request_num uint32
QueryHisPositionRsp 1 ret TradeRetCode
QueryHisPositionRsp 2 account string
QueryHisPositionRsp 3 positions PositionInfo repeated
InsertOrderReq 1 session_id uint64
InsertOrderReq 2 account string
InsertOrderReq 3 instr_code string
InsertOrderReq 4 category norva.trade.common.CategoryType
InsertOrderReq 5 product norva.trade.common.ProductType
InsertOrderReq 6 exchange norva.trade.common.ExchangeType
InsertOrderReq 7 currency norva.trade.common.CurrencyType
InsertOrderReq 8 price int64
InsertOrderReq 9 vol uint32
InsertOrderReq 10 direct BSDirectType
InsertOrderReq 11 order_type OrderTypeType
InsertOrderReq 12 precision uint32
InsertOrderReq 13 offset OffsetType
InsertOrderReq 14 hedge HedgeFlagType
InsertOrderReq 15 time_codition TimeInForceType
InsertOrderReq 16 expire_datetime string
InsertOrderReq 17 vol_cond_type MatchVolumeConditionType
InsertOrderReq 18 con_cond_type ContingentConditionType
InsertOrderReq 19 order_local_id string
InsertOrderReq 20 stop_price int64
InsertOrderReq 21 min_clip_size uint32
InsertOrderReq 22 max_clip_size uint32
InsertOrderReq 23 local_time string
InsertOrderReq 24 usr_data uint64
InsertOrderReq 25 is_add_one string
InsertOrderReq 26 stop_gain_price uint64
InsertOrderReq 27 toler uint64
InsertOrderReq 28 mode uint32
InsertOrderReq 29 sub_type string
InsertOrderReq 30 price_step uint64
InsertOrderReq 31 group string
InsertOrderReq 32 trigger_price uint64
InsertOrderReq 33 trail_amount uint64
InsertOrderReq 34 trigger norva.trade.common.TriggerType
InsertOrderRsp 1 ret TradeRetCode
InsertOrderRsp 2 account string
InsertOrderRsp 3 instr_code string
InsertOrderRsp 4 category norva.trade.common.CategoryType
InsertOrderRsp 5 product norva.trade.common.ProductType
InsertOrderRsp 6 exchange norva.trade.common.ExchangeType
InsertOrderRsp 7 currency norva.trade.common.CurrencyType
InsertOrderRsp 8 price int64
InsertOrderRsp 9 vol uint32
InsertOrderRsp 10 direct BSDirectType
InsertOrderRsp 11 order_type OrderTypeType
InsertOrderRsp 12 precision uint32
InsertOrderRsp 13 offset OffsetType
InsertOrderRsp 14 hedge HedgeFlagType
InsertOrderRsp 15 time_codition TimeInForceType
InsertOrderRsp 16 expire_datetime string
InsertOrderRsp 17 vol_cond_type MatchVolumeConditionType
InsertOrderRsp 18 con_cond_type ContingentConditionType
InsertOrderRsp 19 order_local_id string
InsertOrderRsp 20 stop_price int64
InsertOrderRsp 21 min_clip_size uint32
InsertOrderRsp 22 max_clip_size uint32
InsertOrderRsp 23 local_time string
InsertOrderRsp 24 usr_data uint64
InsertOrderRsp 25 is_add_one string
InsertOrderRsp 26 server_flag string
CancelOrderReq 1 session_id uint64
CancelOrderReq 2 account string
CancelOrderReq 3 order_no string
CancelOrderReq 4 server_flag string
CancelOrderRsp 1 ret TradeRetCode
CancelOrderRsp 2 account string
CancelOrderRsp 3 instr_code string
CancelOrderRsp 4 exchange norva.trade.common.ExchangeType
CancelOrderRsp 5 order_no string
BulkCancelOrderReq 1 session_id uint64
BulkCancelOrderReq 2 account string
BulkCancelOrderReq 3 direct BSDirectType
BulkCancelOrderReq 4 exchange norva.trade.common.ExchangeType
BulkCancelOrderReq 5 instr_code string
BulkCancelOrderReq 6 srv_flag string
ActiveOrderReq 1 session_id uint64
ActiveOrderReq 2 account string
ActiveOrderReq 3 order_no string
ActiveOrderReq 4 ref string
ActiveOrderReq 5 srv_flag string
OptionQuoteReq 1 session_id uint64
OptionQuoteReq 2 instr_code string
OptionQuoteReq 3 direct uint32
OptionQuoteReq 4 vol double
ModOrderReq 1 account string
ModOrderReq 2 orderReq InsertOrderReq
ModOrderReq 3 order_no string
ModOrderReq 4 server_flag string
ModOrderRsp 1 ret TradeRetCode
ModOrderRsp 2 account string
ModOrderRsp 3 instr_code string
ModOrderRsp 4 exchange norva.trade.common.ExchangeType
ModOrderRsp 5 order_no string
ModOrderRsp 6 order_price int64
ModOrderRsp 7 order_qty uint32
ModOrderRsp 8 order_state OrderStatusType
ModOrderRsp 9 precision uint32
PositionProfit 1 account string
PositionProfit 2 instr_code string
PositionProfit 3 precision uint32
PositionProfit 4 position_id string
PositionProfit 5 position_stream_id uint32
PositionProfit 6 profit int64
PositionProfit 7 price int64
PositionProfits 1 ret TradeRetCode
PositionProfits 2 account string
PositionProfits 3 profits PositionProfit repeated
AccountDisConnect 1 account string
AccountDisConnect 2 is_disconnect bool
AccountDisConnect 3 disconn_date_time uint64
QueryFeeReq 1 session_id uint64
QueryFeeReq 3 account string
QueryFeeReq 4 exchange norva.trade.common.ExchangeType
QueryFeeReq 5 instr_code string
QueryFeeReq 6 precision uint32
QueryFeeReq 7 price int64
QueryFeeReq 8 qty uint64
QueryFeeReq 9 direct BSDirectType
QueryFeeRsp 3 account string
QueryFeeRsp 4 exchange norva.trade.common.ExchangeType
QueryFeeRsp 5 instr_code string
QueryFeeRsp 6 charge uint64
QueryFeeRsp 7 name string
QueryFeeRsp 8 amt uint64
QueryFeeRsp 9 ret TradeRetCode
QueryCommodityReq 1 session_id uint64
QueryCommodityReq 2 account string
CommodityInfo 1 exchange string
CommodityInfo 2 category norva.trade.common.CategoryType
CommodityInfo 3 commodity string
CommodityInfo 4 commodity_name string
CommodityInfo 5 commodity_eng_name string
CommodityInfo 6 trade_currency string
CommodityInfo 7 contract_size double
CommodityInfo 8 open_close_mode norva.trade.common.OpenCloseType
CommodityInfo 9 strike_price_times double
CommodityInfo 10 commodity_tick_size double
CommodityInfo 11 commodity_denominator int32
CommodityInfo 12 cmb_direct norva.trade.common.CmbDirectType
CommodityInfo 13 delivery_mode norva.trade.common.DeliverModeType
CommodityInfo 14 delivery_days int32
CommodityInfo 15 add_one_time string
CommodityInfo 16 commodity_time_zone int32
CommodityInfo 17 is_add_one bool
QueryCommodityRsps 1 ret TradeRetCode
QueryCommodityRsps 2 account string
QueryCommodityRsps 3 commoditys CommodityInfo repeated
QueryContractReq 1 session_id uint64
QueryContractReq 2 exchange norva.trade.common.ExchangeType
QueryContractReq 3 category norva.trade.common.CategoryType
QueryContractReq 4 commodity string
QueryContractReq 5 account string
ContractInfo 1 exchange string
ContractInfo 2 category norva.trade.common.CategoryType
ContractInfo 3 commodity string
ContractInfo 4 contract string
ContractInfo 5 strile_price string
ContractInfo 6 call_put_flag1 norva.trade.common.CallPutType
ContractInfo 7 contract2 string
ContractInfo 8 strile_price2 string
ContractInfo 9 call_put_flag2 norva.trade.common.CallPutType
ContractInfo 10 contract_type norva.trade.common.ContractType
ContractInfo 11 quote_underlying_contract string
ContractInfo 12 contract_name string
ContractInfo 13 contract_exp_date string
ContractInfo 14 last_trade_date string
ContractInfo 15 firtst_notice_date string
QueryContractRsps 1 ret TradeRetCode
QueryContractRsps 2 account string
QueryContractRsps 3 contracts ContractInfo repeated
QueryCurrencyReq 1 session_id uint64
QueryCurrencyReq 2 account string
CurrencyInfo 1 currency_no norva.trade.common.CurrencyType
CurrencyInfo 2 currency_group_no norva.trade.common.CurrencyType
CurrencyInfo 3 currency_trade_rate uint64
CurrencyInfo 4 currency_trade_rate2 uint64
CurrencyInfo 5 precision uint32
QueryCurrencyRsps 1 ret TradeRetCode
QueryCurrencyRsps 2 account string
QueryCurrencyRsps 3 currencys CurrencyInfo repeated
QueryExchangeReq 1 session_id uint64
QueryExchangeReq 2 account string
ExchangeInfo 1 exchange_no norva.trade.common.ExchangeType
ExchangeInfo 2 exchange_name string
QueryExchangeRsps 1 ret TradeRetCode
QueryExchangeRsps 2 account string
QueryExchangeRsps 3 exchanges ExchangeInfo repeated
ContactInfo 1 ret TradeRetCode
ContactInfo 2 account string
ContactInfo 3 contact string repeated
VertificateCodeReq 1 account string
VertificateCodeReq 2 contact string
VertificateCodeRsp 1 ret TradeRetCode
VertificateCodeRsp 2 account string
VertificateCodeRsp 3 secondSerialID string
VertificateCodeRsp 4 effective uint32
SetVertificateCodeReq 1 account string
SetVertificateCodeReq 2 vertificateCode string
"""
TRADE_COMMON_MSG_FIELDS = """
HeartReqMsg 1 conn_id uint64
HeartRspMsg 1 conn_id uint64
VelocityReqMsg 1 start_time uint64
VelocityRspMsg 1 start_time uint64
VelocityRspMsg 2 recv_time uint64
VelocityRspMsg 3 send_time uint64
TradingTimespin 1 start uint32
TradingTimespin 2 end uint32
InstrOrderLimit 1 max_order_qty uint32
InstrOrderLimit 2 min_order_qty uint32
InstrBaseInfo 1 instr_type InstrType
InstrBaseInfo 2 exchange ExchangeType
InstrBaseInfo 3 series_id string
InstrBaseInfo 4 instr_code string
InstrBaseInfo 5 internal_code string
InstrBaseInfo 6 counter_code string
InstrBaseInfo 7 cn_simple_name string
InstrBaseInfo 8 tc_simple_name string
InstrBaseInfo 9 en_simple_name string
InstrBaseInfo 10 cn_full_name string
InstrBaseInfo 11 tc_full_name string
InstrBaseInfo 12 en_full_name string
InstrBaseInfo 13 settle_currency CurrencyType
InstrBaseInfo 14 trade_currency CurrencyType
ProductInfo 1 category_type CategoryType
ProductInfo 2 product_type ProductType
ProductInfo 3 code string
ProductInfo 4 cn_simple_name string
ProductInfo 5 tc_simple_name string
ProductInfo 6 en_simple_name string
ProductInfo 7 cn_full_name string
ProductInfo 8 tc_full_name string
ProductInfo 9 en_full_name string
ProductInfo 10 timespin string
ProductInfo 11 call_market TradingTimespin repeated
ProductInfo 12 trade TradingTimespin repeated
InstrumentInfo 1 base InstrBaseInfo
InstrumentInfo 2 proc ProductInfo
InstrumentInfo 3 lot_size uint32
InstrumentInfo 4 price_tick uint64
InstrumentInfo 5 denoinator uint64
InstrumentInfo 6 trade_able bool
InstrumentInfo 7 precision uint32
InstrumentInfo 8 status InstrStatusType
InstrumentInfo 9 create_date string
InstrumentInfo 10 open_date string
InstrumentInfo 11 update_stamp uint64
InstrumentInfo 13 price_tick_precision uint32
InstrumentInfo 30 stock StockInstr oneof=instrData
InstrumentInfo 31 future FutureInstr oneof=instrData
InstrumentInfo 32 opt OptionInstr oneof=instrData
InstrumentInfo 33 forex ForexInstr oneof=instrData
StockInstr 1 reserve uint32
FutureInstr 1 margin_rate_type InstrRateType
FutureInstr 2 long_margin uint64
FutureInstr 3 short_margin uint64
FutureInstr 4 market_order_qty InstrOrderLimit
FutureInstr 5 limit_order_qty InstrOrderLimit
FutureInstr 6 contract_multiplier uint64
FutureInstr 7 deliver_year uint32
FutureInstr 8 deliver_month uint32
FutureInstr 9 is_enable bool
FutureInstr 10 is_master_instr bool
FutureInstr 11 related_instr string
FutureInstr 12 last_trade_date string
FutureInstr 13 notify_date string
FutureInstr 14 expire_date string
FutureInstr 15 expire_month uint32
FutureInstr 16 begin_deliver_date string
FutureInstr 17 end_deliver_date string
OptionInstr 1 underlying_code string
OptionInstr 2 underlying_exchange ExchangeType
OptionInstr 3 margin_rate_type InstrRateType
OptionInstr 4 long_margin uint64
OptionInstr 5 short_margin uint64
OptionInstr 6 market_order_qty InstrOrderLimit
OptionInstr 7 limit_order_qty InstrOrderLimit
OptionInstr 8 contract_multiplier uint64
OptionInstr 9 deliver_year uint32
OptionInstr 10 deliver_month uint32
OptionInstr 11 is_enable bool
OptionInstr 13 last_trade_date string
OptionInstr 14 notify_date string
OptionInstr 15 expire_date string
OptionInstr 16 expire_month uint32
OptionInstr 17 begin_deliver_date string
OptionInstr 18 end_deliver_date string
ForexInstr 1 reserve uint32
InstrumentInfos 1 infos InstrumentInfo repeated
"""

TRADE_TYPE_ENUMS = """
TradeMsgType: UNKNOWN_MSG=0 HEARTBEAT_REQ=1 HEARTBEAT_RSP=2 VELOCITY_REQ=3 VELOCITY_RSP=4 ACCOUNT_HEARTBEAT_REQ=101 ACCOUNT_HEARTBEAT_RSP=102 LOGIN_REQ=103 LOGIN_RSP=104 LOGOUT_REQ=105 LOGOUT_RSP=106 MOD_PWD_REQ=107 MOD_PWD_RSP=108 VERTIFICATE_CODE_REQ=109 VERTIFICATE_CODE_RSP=110 SET_VERTIFICATE_CODE_REQ=111 GENERATE_GOOGLE_KEY_REQ=113 GENERATE_GOOGLE_KEY_RSP=114 SET_TOKEN_TYPE_REQ=115 SET_TOKEN_TYPE_RSP=116 RESEND_TOKEN_REQ=117 RESEND_TOKEN_RSP=118 QUERY_LOGIN_STATUS_REQ=120 QUERY_LOGIN_STATUS_RSP=121 QUERY_BALANCE_REQ=124 QUERY_BALANCE_RSP=125 QUERY_ORDER_REQ=126 QUERY_ORDER_RSP=127 QUERY_POSITION_SUM_REQ=128 QUERY_POSITION_SUM_RSP=129 QUERY_POSITION_DETAIL_REQ=130 QUERY_POSITION_DETAIL_RSP=131 QUERY_MATCH_REQ=132 QUERY_MATCH_RSP=133 QUERY_HIS_ORDER_REQ=134 QUERY_HIS_ORDER_RSP=135 QUERY_HIS_MATCH_REQ=136 QUERY_HIS_MATCH_RSP=137 QUERY_HIS_POSITION_REQ=139 QUERY_HIS_POSITION_RSP=140 QUERY_FEE_INFO_REQ=141 QUERY_FEE_INFO_RSP=142 QUERY_ACCOUNT_MARGIN_RENT_REQ=143 QUERY_ACCOUNT_MARGIN_RENT_RSP=144 QUERY_ACCOUNT_FEE_RENT_REQ=145 QUERY_ACCOUNT_FEE_RENT_RSP=146 QUERY_FREE_BALANCE_REQ=147 QUERY_FREE_BALANCE_RSP=148 QUERY_EXCHANGE_REQ=149 QUERY_EXCHANGE_RSP=150 QUERY_CONTRACT_REQ=151 QUERY_CONTRACT_RSP=152 QUERY_COMMODITY_REQ=153 QUERY_COMMODITY_RSP=154 QUERY_CURRENCY_REQ=155 QUERY_CURRENCY_RSP=156 QUERY_FREE_POSITION_SUM_REQ=157 QUERY_FREE_POSITION_SUM_RSP=168 RESET_PWD_REQ=159 RESET_PWD_RSP=160 INSERT_ORDER_REQ=190 INSERT_ORDER_RSP=191 CANCEL_ORDER_REQ=192 CANCEL_ORDER_RSP=193 MOD_ORDER_REQ=194 MOD_ORDER_RSP=195 BULK_CANCEL_ORDER_REQ=196 BULK_CANCEL_ORDER_RSP=197 ACTIVE_ORDER_REQ=198 ACTIVE_ORDER_RSP=199 INACTIVE_ORDER_REQ=200 INACTIVE_ORDER_RSP=201 OPTION_QUOTE_REQ=202 OPTION_QUOTE_RSP=203 PUSH_ORDER=260 PUSH_MATCH=261 PUSH_FUND=262 PUSH_POSITION=263 PUSH_PROFIT=264 PUSH_ACCOUNT_DISCONNECT=265 PUSH_POSITION_SUMMARY=266 PUSH_CONTRACT=267 PUSH_API_READY=268 PUSH_2FA_CONTACTINFO=269 KICK_ACCOUNT=300 QUERY_CLIENTS_REQ=301 QUERY_CLIENTS_RSP=302
TreadeRetCode: SUCCESSED=0 PARSE_PROTO_FAILED=9998 VERIFY_SESSION_FAILED=9997 ACCOUNT_NOT_LOGIN=9996 API_NOT_READY=9995 ACCOUNT_LOGIN_TIMEOUT=9994 UNDEFINE_REQUEST_TYPE=9993 UNDEFINE_RESPONSE_TYPE=9992 UNDEFINE_RETURN_TYPE=9991 GTS_FRONT_SERVER_ERROR=9990 GTS_ERROR_NEED_2FA=10003 GTS_ERROR_NO_CONTACT=10016
OrderTypeType: UNKNOWN_ORDER_STATUS=0 MARKET=1 LIMIT=2 STOP_MARKET=3 STOP_LIMIT=4 OPT_EXEC=5 OPT_ABANDON=6 REQQUOT=7 RSPQUOT=8 ICEBERG=9 GHOST=10 HKEX_AUCTION=11 SWAP=12 LOCK=13 UNLOCK=14 ENHANCE=15 OCO=16 SO=17 TSO=18 BBO=19 BOOKTRADE=20
OffsetType: UNKNOWN_OFFSET=0 OPEN=1 CLOSE=2 CLOSE_TODAY=3 CLOSE_YESTERDAY=4 FORCE_CLOSE=5 FORCEOFF=6 LOCAL_FORCE_CLOSE=7
PositionDirectType: UNKNOWN_DIRECT=0 NET=1 LONG=2 SHORT=3 GROSS=4
PositionType: UNKNOWN_POSITION=0 YESTERDAY_POS=1 TODAY_POS=2
CalculateModeType: UNKNOWN_TYPE=0 COMBINE=1 PERCENTAGE=2 QUOTA=3 CHAPERCENTAGE=4 CHAQUOTA=5 DISCOUNT=6
HedgeFlagType: UNKNOWN_HEDGE=0 HEDGING=1 SPECULATE=2 ARBITRAGE=3 MARKETMAKER=4 RESERVE=5
OrderStatusType: UNKNOWN_ORDER_STATUS_TYPE=0 SUBMIT=1 ACCEPT=2 TRIGGERING=3 EXCTRIGGERING=4 QUEUED=5 PARTFINISHED=6 FINISHED=7 CANCELING=8 MODIFYING=9 CANCELED=10 LEFTDELETED=11 FAIL=12 DELETED=13 SUPPENDED=14 DELETEDFOREXPIRE=15 EFFECT=16 APPLY=17 WAIT_COMMIT=18
OrderOpType: UNKNOWN_ORDER_OP=0 INSERT=1 MODIFY_TYPE=2 CANCEL=3 SUSPEND=4 ACTIVATE=5 DELETE=6
ForceCloseReaseonType: UNKNOWN_FORCE_CLOSE=0 NOT_FORCE_CLOSE=1 LACK_DEPOSIT=2 CLIENT_OVER_POSITION_LIMIT=3 MEMBER_OVER_POSTION_LIMIT=4 NOT_MULTIPLE=5 VIOLATION=6 OTHER=7 PERSON_DELIV=8
MatchVolumeConditionType: UNKNOWN_MATCH_VOL=0 ANY_VOL=1 MIN_VOL=2 ALL_VOL=3
ContingentConditionType: UNKNOWN_CONTINGENT=0 IMMEDIATELY=1 TOUCH=2 TOUCH_PROFIT=3 PARKED_ORDER=4 LAST_PRICE_GT_STOP_PRICE=5 LAST_PRICE_GE_STOP_PRICE=6 LAST_PRICE_LT_STOP_PRICE=7 LAST_PRICE_LE_STOP_PRICE=8 ASK_PRICE_GT_STOP_PRICE=9 ASK_PRICE_GE_STOP_PRICE=10 ASK_PRICE_LT_STOP_PRICE=11 ASK_PRICE_LE_STOP_PRICE=12 BID_PRICE_GT_STOP_PRICE=13 BID_PRICE_GE_STOP_PRICE=14 BID_PRICE_LT_STOP_PRICE=15 BID_PRICE_LE_STOP_PRICE=16
OptionType: UNKNOWN_OPT=0 CALL=1 PUT=2
OptionStrikeType: UNKNOWN_STRIKE=0 CONTINENTAL=1 AMERICAN=2 BERMUDA=3
OptionExecResultType: UNKNOWN_EXEC_RESULT=0 NO_EXEC=1 CANCELED_OPT=2 EXEC_OK=3 NO_POSITION=4 NO_DEPOSIT=5 NO_PARTICIPANT=6 NO_CLIENT=7 NO_INSTRUMENT=8 NO_RIGHT=9 INVALID_VOL=10 NO_ENOUGH_HIS_TRADE=11
CombinationType: UNKNOWN_COMB=0 FUTURE=1 COMBT_BUL=2 COMBT_BER=3 COMBT_STD=4 COMBT_STG=5 COMBT_PRT=6 COMBT_CLD=7
SettleFlag: UNKNOWN_SETTLE_FLAG=0 AUTO_SETTLE=1 MANUAL_SETTLE=2
AccountStatus: UNKNOWN_STATUS=0 NORMAL_ACCOUNT=1 CANCEL_ACCOUNT=2 SLEEP=3 FROZEN=4
BSDirectType: UNKNOWN_BS=0 BUY=1 SELL=2
TimeInForceType: GFD=0 GTC=1 GTD=2 FAK=3 FOK=4
AccountType: UNKNOWN_ACCOUNT=0 ACCOUNT=1 SEAT_NO=2 TRADE_CARD=3 BANK_CARD=4 SH_A_SEAT_NO=5 SH_B_SEAT_NO=6 SZ_A_SEAT_NO=7 SZ_B_SEAT_NO=8 CUSTOMER=9
ClientAccType: UNKNOWN_CLINET_ACC=0 CLIENT_CASH=1 CLIENT_MARGIN=2 CLIENT_HOUSE=3 CLIENT_STAFF=4
AccountRightType: UNKNOWN_RIGHT=0 ACC_RIGHT_NORMAL=1 ACC_RIGHT_NOTRADE=2 ACC_RIGHT_CLOSE=3
TradeStatusType: TRADE_STATUS_UNKNOWN=0 TRADE_STATUS_FILL=4 TRADE_STATUS_CANCEL=5
"""
TRADE_COMMON_TYPE_ENUMS = """
RetCode: UNKNOWN_CODE=0 SUCCESS=1 FAILURE=2
InstrType: UNKNOWN_INSTR=0 NORMAL=1 COMB=2
InstrStatusType: UNKNOWN_STATUS=0 STARTED=1 TRADING=2 PAUSE=3 DELIVERY=4 EXPIRED=5 DELISTING=6 SUSPEND=7 LOCKED=8 FUSING=9
InstrRateType: UNKNOWN_RATE=0 BY_COST=1 BY_VOL=2
ExchangeType: UNKNOWN=0 NYMEX=1 COMEX=2 CBOT=3 CME=4 SGX=5 HKFE=6
CurrencyType: CurrencyNA=0 CNY=1 USD=2 HKD=3 EUR=4 GBP=5 JPY=6 AUD=7 CAD=8 CHF=9 CNH=10 MYR=11 SGD=12 TWD=13
CategoryType: UNKNOWN_NONE=0 SPOT=1 FUTURES=2 POTION=3 SPREAD_MONTH=4 SPREAD_COMMODITY=5 BUL=6 BER=7 STD=8 STG=9 PRT=10 DIRECTFOREX=11 INDIRECTFOREX=12 CROSSFOREX=13 INDEX=14 STOCK=15
ProductType: UNKNOWN_PRODUCT=0 EQUITY_INDEX_FUTURE=1 SINGLE_STOCK_FUTURE=2 FOREIGN_EXCHANGE_FUTURE=3 INTEREST_RATE_FUTURE=4 COMMODITIES_FUTURE=5 ENERGY_CHEMICAL_FUTURE=6 METAL_FUTURE=7 AGRICULTURAL_COMMODITY_FUTURE=8
MarketStatus: UNKNOWN_MARKET=0 MARKET_SUSPEND=1 BIDDING_PRICE=2 OPEN_QUOTATION=3 CLOSING_QUOTATION=4
ProductTradeStatus: TRADE_NONE=0 TRADE_SUSPEND=1 TRADE_BIDDING=2 TRADE_TRADING=3 TRADE_STOP=4
TicksDirect: UNKNOWN_DIRECT=0 BUY=1 SELL=2 NO_STATE=3
InstrDisplay: DISPLAY_NA=0 ESSEN=1 INTERNAT=2
CallPutType: NONE=0 CALL=1 PUT=2
ContractType: TRADE_QUOTE=0 QUOTE=1
OpenCloseType: CLOSE_MODE_NONE=0 CLOSE_MODE_UNFINISHED=1 CLOSE_MODE_OPENCOVER=2 CLOSE_MODE_CLOSETODAAY=3
CmbDirectType: CMB_DIRECT_FIRST=0 CMB_DIRECT_SECOND=1
DeliverModeType: DELIVERY_MODE_GOODS=0 DELIVERY_MODE_CASH=1 DELIVERY_MODE_EXECUTE=2 DELIVERY_MODE_ABANMON=3 DELIVERY_MODE_HKF=4
TokenType: TOKEN_TYPE_NO=0 TOKEN_TYPE_SMS=1 TOKEN_TYPE_EMAIL=2 TOKEN_TYPE_GOOGLE_QR_CODE=3 TOKEN_TYPE_ERROR=4
TriggerType: TRIGGER_TYPE_CLOSE=0 TRIGGER_TYPE_OPEN=1
"""
