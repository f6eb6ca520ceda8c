#!/usr/bin/python3
"""Writes the seed corpus of fuzz_quote_carrier: one push of each type the push stage reads, and
an answer, as carriers led by their length (two bytes, little-endian).
Usage: protoc --python_out=OUT -Iproto/quote proto/quote/*.proto; make_quote_seeds.py OUT"""
import os
import struct
import sys

sys.path.insert(0, sys.argv[1])
from google.protobuf import text_format  # noqa: E402
import quote_msg_def_pb2 as q  # noqa: E402
import quote_type_def_pb2 as t  # noqa: E402

COMMON = 'common_info { exchange: SEHK instr_code: "00700" precision: 3 }'
PUSHES = {
    'basic': (t.PUSH_BASIC, q.QuoteBasicInfo, COMMON + ' instr_name: "騰訊控股" pre_close: 380000'),
    'snapshot': (t.PUSH_SNAPSHOT, q.QuoteSnapshot,
                 COMMON + ' open: 381000 high: 385000 low: 379000 last: 384200 volume: 120000 rise_fall: -800'),
    'order_book': (t.PUSH_ORDER_BOOK, q.QuoteOrderBookData,
                   COMMON + ' order_book { asks_data { price: 384400 volume: 300 order_count: 2 }'
                   ' bids_data { price: 384200 volume: 100 order_count: 1 } }'),
    'trade_data': (t.PUSH_TRADE_DATA, q.QuoteTradeData,
                   COMMON + ' trade_tick { price: 384200 vol: 100 time: 1767000000000 }'),
    'trade_status': (t.PUSH_TRADE_STATUS, q.TradeStatusData, 'exchange: HKFE productCode: "HSI" time_stamp: 1'),
    'kline': (t.PUSH_KLINE, q.PushKLineData,
              'exchange: NASDAQ code: "AAPL" kData { high: 1 open: 1 low: 1 close: 1 vol: 5 }'),
    'kline_min': (t.PUSH_KLINE_MIN, q.PushKLineMinData,
                  'exchange: SEHK code: "00700" data { high: 2 open: 1 low: 1 close: 2 vol: 9 }'),
    'broker_snapshot': (t.PUSH_BROKER_SNAPSHOT, q.PushBrokerSnapshot,
                        'exchange: SEHK code: "00700" data { code: "00700" timestamp_buy: 1 }'),
}


def carrier(kind, inner, seq=0):
    c = q.QuoteMsgCarrier(id=seq, type=kind, data=inner)
    data = c.SerializeToString()
    return struct.pack('<H', len(data)) + data


out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'fuzz_quote_carrier')
os.makedirs(out, exist_ok=True)
every = b''
for name, (kind, cls, text) in PUSHES.items():
    record = carrier(kind, text_format.Parse(text, cls()).SerializeToString())
    every += record
    with open(os.path.join(out, name), 'wb') as f:
        f.write(record)
with open(os.path.join(out, 'every_push_then_answer'), 'wb') as f:
    answer = q.RetResult(ret_msg='ok').SerializeToString()
    f.write(every + carrier(t.HEARTBEAT_RSP, answer, seq=7))
