#!/usr/bin/python3
"""Writes the seed corpus of fuzz_trade_carrier: the futures, stock and MT5 replies the trade
client's tests file, failures, and pushes of each namespace, each record led by flags, the request type
and the length (see trade_carrier_fuzz.cpp); and that of fuzz_oms_carrier: the futures replies on
the OMS account, and the pushes its gateway stand-in sends after an order, as messages on the link
(see oms_carrier_fuzz.cpp).
Usage: for d in proto/Trade/esunny proto/Trade/ayers proto/Trade/mt5 proto/quote; do
         protoc --python_out=OUT -I$d $d/*.proto; done; make_trade_seeds.py OUT"""
import os
import struct
import sys

sys.path.insert(0, sys.argv[1])
from google.protobuf import text_format  # noqa: E402
import ayers_data_pb2 as a  # noqa: E402
import ayers_type_pb2 as at  # noqa: E402
import base_msg_def_pb2 as b  # noqa: E402
import mt5_msg_pb2 as m  # noqa: E402
import mt5_type_pb2 as mt  # noqa: E402
import trade_msg_def_pb2 as f  # noqa: E402
import trade_type_def_pb2 as ft  # noqa: E402

FUTURES, STOCK, MT5 = 0, 1, 3
REPLY, FAILURE, PUSH = 0, 1, 2

FUTURES_REPLIES = {
    'futures_login': (ft.LOGIN_RSP, f.UsrLoginRsp, 'session_id: 9 account: "F100" trade_date: "20261201"'),
    'futures_balance': (ft.QUERY_BALANCE_RSP, f.QueryFutureBalanceRsp,
                        'account: "F100" sum_balance { account: "F100" currency: HKD precision: 2 available: 12345 }'
                        ' balances { account: "F100" currency: USD precision: 2 equity: 500 }'),
    'futures_orders': (ft.QUERY_ORDER_RSP, f.QueryOrderRsp,
                       'orders { order_no: "A" exchange: HKFE instr_code: "HSIF5" }'
                       ' orders { order_no: "B" exchange: HKFE instr_code: "HSIF5" }'),
    'futures_positions': (ft.QUERY_FREE_POSITION_SUM_RSP, f.QueryPositionSummaryRsp,
                          'positions { exchange: HKFE instr_code: "HSIC5" } positions { instr_code: "XYZ" }'),
    'futures_insert': (ft.INSERT_ORDER_RSP, f.InsertOrderRsp, 'exchange: HKFE instr_code: "HSIF5"'),
}
STOCK_REPLIES = {
    'stock_login': (at.CLIENT_AUTH_RSP, a.ClientAuthRsp, 'session_no: 5 client_acc_code: "S100"'),
    'stock_portfolio': (at.PORTFOLIO_RSP, a.PortfolioRsp,
                        'client_acc_code: "S100" cash { ccy: USD amt: 100 } limit { limit_code: LOAN }'
                        ' product { exchange_code: SEHK product_code: "00700" qty: 100 }'),
    'stock_balances': (at.CLIENT_BALANCE_RSP, a.ClientBalanceRsp,
                       'client_acc_code: "S100" bals { ccy: HKD cash_on_hold: 1 } bals { }'),
    'stock_orders': (at.MULTI_ORDER_RSP, a.MultiOrderRsp,
                     'client_acc_code: "S100" orders { order_no: "H1" updated_time: "2026-12-01 10:00:00" }'),
}
MT5_REPLIES = {
    'mt5_login': (mt.LOGIN_RSP, m.ClientLoginRsp, 'client_acc_code: "M100" session_no: 5001'),
    'mt5_positions': (mt.POSITION_RSP, m.QueryPositionRsp,
                      'client_acc_code: "M100" positions { position: 7 symbol: "EURUSD" digits: 5 }'
                      ' positions { position: 8 symbol: "XAUUSD" }'),
    'mt5_orders': (mt.CLIENT_ORDER_RSP, m.QryClientOrderRsp,
                   'client_acc_code: "M100" orders { order: 11 symbol: "EURUSD" }'),
    'mt5_deals': (mt.MULTI_TRADE_RSP, m.QryClientTradeRsp,
                  'client_acc_code: "M100" trades { deal: 21 order: 11 symbol: "EURUSD" }'
                  ' trades { deal: 22 order: 11 symbol: "EURUSD" }'),
    'mt5_balance': (mt.CLIENT_BALANCE_RSP, m.ClientBalanceRsp,
                    'client_acc_code: "M100" account_info { balance: 10000.5 margin_free: 9000 }'),
    'mt5_order_add': (mt.ORDER_ACTION_ADD_RSP, m.DealResultRsp, ''),
}
MT5_PUSHES = {
    'mt5_push_order': (mt.PUSH_ORDER, m.PushClientOrder,
                       'client_acc_code: "M100" order { order: 12 symbol: "EURUSD" } push_reason: ORDER_ADD'),
    'mt5_push_trade': (mt.PUSH_TRADE, m.PushClientTrade, 'client_acc_code: "M100" trade { deal: 23 order: 12 }'),
    'mt5_push_position': (mt.PUSH_POSITION, m.PushClientPosition,
                          'client_acc_code: "M100" position { position: 7 symbol: "EURUSD" } push_reason: POSITION_DELETE'),
    'mt5_push_duplicate': (mt.PUSH_DUPLICATE_IO, m.NotificationDuplicateRsp, 'client_acc_code: "M100" session_no: 5001'),
}

# Pushes of the futures and stock namespaces; each also cut inside its record, followed by the
# whole one (the cut one is dropped, the whole one filed).
FUTURES_PUSHES = {
    'futures_push_order': (ft.PUSH_ORDER, f.FutureOrderInfo,
                           'account: "F100" exchange: HKFE instr_code: "HSIF5" order_no: "P1" state: FAIL'),
    'futures_push_match': (ft.PUSH_MATCH, f.MatchInfo,
                           'account: "F100" exchange: HKFE instr_code: "HSIF5" match_no: "D1"'),
    'futures_push_position': (ft.PUSH_POSITION_SUMMARY, f.PositionInfo,
                              'account: "F100" exchange: HKFE instr_code: "HSIF5"'),
    'futures_push_disconnect': (ft.PUSH_ACCOUNT_DISCONNECT, f.AccountDisConnect, 'account: "F100"'),
}
STOCK_PUSHES = {
    'stock_push_order': (at.PUSH_ORDER, a.QryClientOrderSubRsp,
                         'order_no: "S1" client_acc_code: "S100" order_status: FEX'),
    'stock_push_trade': (at.PUSH_TRADE, a.QryClientOrderSubRsp, 'order_no: "S1" client_acc_code: "S100"'),
    'stock_push_cash': (at.PUSH_CASH_IO, a.NotificationCashIoRsp, 'client_acc_code: "S100"'),
}


def record(flags, kind, rtype, data):
    return struct.pack('<BHH', flags | (kind << 2), rtype, len(data)) + data


def carrier(cls, rtype, inner, series=77):
    return cls(series_id=series, type=rtype, data=inner).SerializeToString()


out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'fuzz_trade_carrier')
os.makedirs(out, exist_ok=True)
every = b''
seeds = {}
for name, (rtype, cls, text) in FUTURES_REPLIES.items():
    seeds[name] = record(FUTURES, REPLY, rtype,
                         carrier(f.TradeMsgCarrier, rtype, text_format.Parse(text, cls()).SerializeToString()))
for name, (rtype, cls, text) in STOCK_REPLIES.items():
    seeds[name] = record(STOCK, REPLY, rtype,
                         carrier(a.TradeMsgCarrier, rtype, text_format.Parse(text, cls()).SerializeToString()))
for name, (rtype, cls, text) in MT5_REPLIES.items():
    seeds[name] = record(MT5, REPLY, rtype,
                         carrier(m.TradeMsgCarrier, rtype, text_format.Parse(text, cls()).SerializeToString()))
for name, (rtype, cls, text) in MT5_PUSHES.items():
    seeds[name] = record(MT5, PUSH, 0,
                         carrier(m.TradeMsgCarrier, rtype, text_format.Parse(text, cls()).SerializeToString()))
for flags, cls, pushes in ((FUTURES, f.TradeMsgCarrier, FUTURES_PUSHES), (STOCK, a.TradeMsgCarrier, STOCK_PUSHES)):
    for name, (rtype, inner_cls, text) in pushes.items():
        inner = text_format.Parse(text, inner_cls()).SerializeToString()
        whole = record(flags, PUSH, 0, carrier(cls, rtype, inner, 0))
        seeds[name] = whole
        seeds[name + '_cut'] = record(flags, PUSH, 0, carrier(cls, rtype, inner[:len(inner) - 1], 0)) + whole
seeds['mt5_failure'] = record(MT5, FAILURE, mt.CHG_PWD_RSP,
                              b.ErrorMsg(series_id=79, err_id=3, err_type=1, err_msg='old').SerializeToString())
seeds['futures_failure'] = record(FUTURES, FAILURE, ft.INSERT_ORDER_RSP,
                                  b.ErrorMsg(series_id=77, err_id=3, err_msg='link lost').SerializeToString())
seeds['stock_failure'] = record(STOCK, FAILURE, at.CLIENT_AUTH_RSP,
                                b.ErrorMsg(series_id=78, err_id=2, ayers_errcode='E1,x').SerializeToString())
seeds['pushes'] = (record(FUTURES, PUSH, 0, carrier(f.TradeMsgCarrier, ft.INSERT_ORDER_RSP, b''))
                   + record(STOCK, PUSH, 0, carrier(a.TradeMsgCarrier, at.PORTFOLIO_RSP, b''))
                   + record(MT5, PUSH, 0, carrier(m.TradeMsgCarrier, 0, b'')))
for name, data in seeds.items():
    every += data
    with open(os.path.join(out, name), 'wb') as fh:
        fh.write(data)
with open(os.path.join(out, 'every_kind'), 'wb') as fh:
    fh.write(every)


# fuzz_oms_carrier: kind 0 futures reply, 1 failure, 2 message on the link, 3 stock reply.
OMS_REPLY, OMS_FAILURE, OMS_LINK, OMS_STOCK = 0, 1, 2, 3
OMS_PUSHES = {
    'oms_push_order': (ft.PUSH_ORDER, f.FutureOrderInfo,
                       'account: "F200" exchange: HKFE instr_code: "HSI2601" order_no: "O1" state: QUEUED'),
    'oms_push_match': (ft.PUSH_MATCH, f.MatchInfo, 'account: "F200" exchange: HKFE instr_code: "HSI2601" order_no: "O1"'),
    'oms_push_fund': (ft.PUSH_FUND, f.FutureBalance, 'account: "F200" precision: 2 currency: HKD'),
    'oms_push_disconnect': (ft.PUSH_ACCOUNT_DISCONNECT, f.FutureOrderInfo, 'account: "F200"'),
}


def oms_record(kind, rtype, data):
    return struct.pack('<BHH', kind, rtype, len(data)) + data


out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'fuzz_oms_carrier')
os.makedirs(out, exist_ok=True)
oms = {}
for name, (rtype, cls, text) in FUTURES_REPLIES.items():
    oms['oms_' + name] = oms_record(OMS_REPLY, rtype, carrier(
        f.TradeMsgCarrier, rtype, text_format.Parse(text.replace('F100', 'F200'), cls()).SerializeToString()))
for name, (rtype, cls, text) in OMS_PUSHES.items():
    oms[name] = oms_record(OMS_LINK, 0, carrier(
        f.TradeMsgCarrier, rtype, text_format.Parse(text, cls()).SerializeToString(), series=0))
oms['oms_stock_login'] = oms_record(OMS_STOCK, at.CLIENT_AUTH_RSP, carrier(
    a.TradeMsgCarrier, at.CLIENT_AUTH_RSP, text_format.Parse('session_no: 5 client_acc_code: "S200"',
                                                             a.ClientAuthRsp()).SerializeToString()))
oms['oms_failure'] = oms_record(OMS_FAILURE, ft.CANCEL_ORDER_RSP,
                                b.ErrorMsg(series_id=77, err_id=3, err_msg='link lost').SerializeToString())
for name, data in oms.items():
    with open(os.path.join(out, name), 'wb') as fh:
        fh.write(data)
