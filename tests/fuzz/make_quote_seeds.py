#!/usr/bin/python3
"""Writes the seed corpus of fuzz_quote_carrier: one push of each type the push stage reads, and
an answer, as carriers led by their length (two bytes, little-endian); and that of
fuzz_quote_answers: per operation of quote_answers_fuzz.cpp its first byte, then the answers to
its requests (numbered from 1) or the lists its handlers read, in the same form.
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


# fuzz_quote_answers
RESUBSCRIBE = None  # a record of length 0
BASE = 'info { exchange: SEHK instr_code: "00700" } info { exchange: SEHK instr_code: "09988" }'
SNAPSHOTS = ' snapshot_data { common_info { exchange: SEHK instr_code: "00700" } last: 384200 }'
ANSWERS = {
    'plate_sort': (0, [(t.QUERY_PALTE_SORT_RSP, q.QueryPlateSortMsgRsp,
                        'zone: HK plate_type: ETF ' + BASE + SNAPSHOTS, 1)]),
    'warrant_sort': (1, [(t.QUERY_SHARE_WARRANT_SORT_RSP, q.QueryShareWarrantSortMsgRsp,
                          'exchange: SEHK sortFiled: PE_RATIO sort_direct: DESCENDING_ORDER ' + BASE + SNAPSHOTS, 1)]),
    'stock_sort': (2, [(t.QUERY_STOCK_SORT_RSP, q.QueryStockSortMsgRsp,
                        'zone: US sortFiled: PB_RATIO sort_direct: ASCENDING_ORDER ' + BASE, 1)]),
    'subscribe': (3, [(t.SUBSCRIBE_RSP, q.SubscribeQuoteMsgRsp,
                       'ret_result { ret_msg: "ok" } sub_type: SUB_WITH_MSG_DATA child_type: SUB_BASIC', 1),
                      (t.SUBSCRIBE_RSP, q.SubscribeQuoteMsgRsp,
                       'sub_type: SUB_WITH_MSG_DATA child_type: SUB_SNAPSHOT', 2)]),
    'resubscribe': (4, [(t.SUBSCRIBE_RSP, q.SubscribeQuoteMsgRsp, 'child_type: SUB_BASIC', 1),
                        (t.SUBSCRIBE_RSP, q.SubscribeQuoteMsgRsp, 'child_type: SUB_SNAPSHOT', 2),
                        RESUBSCRIBE,
                        (t.SUBSCRIBE_RSP, q.SyncInstrRsp, 'ret_result { ret_msg: "ok" }', 3),
                        (t.SUBSCRIBE_RSP, q.SyncInstrRsp, 'ret_result { ret_code: 1 }', 4)]),
    'instrument_list': (5, [(t.SYNC_INSTR_RSP, q.SyncInstrRsp,
                             'instruments { base { exchange: SEHK instr_code: "00700" } }'
                             ' instruments { base { exchange: HKFE instr_code: "HSIF6" } }', 0)]),
    'plate_list': (6, [(t.QUERY_PLATE_SHARED_LIST_RSP, q.QueryPlateSharedListMsgRsp,
                        'infos { zone: HK plate_type: ETF ' + BASE + ' }', 0)]),
    'option_chain': (7, [(t.QUERY_OPTION_CHAIN_RSP, q.QueryOptionsChainRsp,
                          'series: "HSI" month: "202601" options_chain: "HSI26000A6" options_chain: "HSI26000M6"', 0)]),
}
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus', 'fuzz_quote_answers')
os.makedirs(out, exist_ok=True)
for name, (operation, answers) in ANSWERS.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(bytes([operation]) + b''.join(
            struct.pack('<H', 0) if answer is RESUBSCRIBE else
            carrier(answer[0], text_format.Parse(answer[2], answer[1]()).SerializeToString(), answer[3])
            for answer in answers))
