#!/usr/bin/python3
"""Writes the seed corpora of fuzz_auth_answers and fuzz_middle_office_answers: per operation the
answers the clients' tests give (the middle-office stand-in's fixture files where they exist), each
input the operation byte followed by answer records: kind (status 200 for 0, 7 for a whole raw
answer), length (2 bytes, little-endian), bytes. See http_answer_support.h.
Usage: make_http_seeds.py"""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, '..', 'peers', 'fixtures', 'middle_office')
OK, BAD_REQUEST, UNAUTHORIZED, RAW = 0, 3, 4, 7


def answer(body, kind=OK):
    data = body if isinstance(body, bytes) else json.dumps(body, ensure_ascii=False).encode()
    return struct.pack('<BH', kind, len(data)) + data


def fixture(name):
    with open(os.path.join(FIXTURES, name), 'rb') as f:
        return f.read()


def write(target, seeds):
    out = os.path.join(HERE, 'corpus', target)
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        if not name.startswith('regress_'):
            os.remove(os.path.join(out, name))
    for name, (operation, answers) in seeds.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(bytes([operation]) + b''.join(answers))


TOKENS = {'code': 200, 'data': {'access_token': 'acc-tok', 'refresh_token': 'ref-tok', 'expires_in': 7200}}
COMPANIES = {'code': 200, 'data': {'company_list': [
    {'id': 7, 'name': 'Norva HK', 'code': 'NHK', 'category': 'broker', 'uuid': 'u-7',
     'created_at': '2026-01-02', 'updated_at': '2026-01-03'}]}}
PRESENT_USER = 0x80

write('fuzz_auth_answers', {
    'login': (0, [answer(TOKENS)]),
    'login_company': (1, [answer(COMPANIES)]),
    'sms_login_need_pwd': (2, [answer({'code': 200, 'data': dict(TOKENS['data'], need_pwd=True)})]),
    'sms_login_first': (2, [answer({'code': -7, 'data': TOKENS['data']})]),
    'refresh': (PRESENT_USER | 3, [answer(TOKENS)]),
    'qr_auto_login': (4, [answer(TOKENS)]),
    'qr_code': (5, [answer({'code': 200, 'data': {'redirect_uri': 'https://h/qr', 'code': 'QR-1'}})]),
    'qr_scanned': (6, [answer({'code': 200, 'data': {'status': 1}})]),
    'qr_confirmed': (7, [answer({'code': 200, 'data': None}),
                         answer({'code': 200, 'data': dict(TOKENS['data'], status=2, userId='u-1')})]),
    'find_password': (8, [answer(TOKENS)]),
    'find_email_password': (9, [answer(COMPANIES)]),
    'sms_code': (10, [answer({'code': 200, 'msg': 'sent'})]),
    'init_password': (PRESENT_USER | 11, [answer({'code': 400, 'msg': 'weak'}, BAD_REQUEST)]),
    'devices': (PRESENT_USER | 12, [answer({'code': 200, 'data': {'device_list': [
        {'device_id': 'DEV-1', 'operated_at': '2026-01-02 10:00:00', 'device_name': 'desk'},
        {'device_id': 'DEV-2', 'operated_at': '2026-01-03 10:00:00', 'device_name': 'laptop'}]}})]),
    'del_device': (13, [answer(b'HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\n'
                               b'Transfer-Encoding: chunked\r\n\r\n10\r\n{"code":401,"msg"\r\n'
                               b'8\r\n:"token"}\r\n0\r\n\r\n', RAW)]),
})

REQUESTS = 20  # the operations of middle_office_answers_fuzz.cpp below its dispatched replies
DISPATCHED = ['instruments', 'last_instruments', 'trade_dates', 'add_news', 'del_news', 'redeem_crm',
              'accept_crm', 'redeem', 'coupons', 'user_and_accounts']


def watch(code, exchange, tab, no):
    return {'code': code, 'exchangeType': exchange, 'marketTab': tab, 'name': code, 'no': no, 'deleted': False,
            'lastUpdTime': '2026-01-02 10:00:00', 'nextNo': 0, 'preNo': 0, 'norvaId': {'id': 'N-' + code}}


ACCOUNTS = [{'status': 'OPEN', 'tradeAccountNumber': 'S1', 'tradeAccountType': 'CASH', 'type': 'STOCK'},
            {'status': 'OPEN', 'tradeAccountNumber': 'F1', 'tradeAccountType': 'CASH', 'type': 'FUTURES'},
            {'status': 'CLOSED', 'tradeAccountNumber': 'X1', 'tradeAccountType': 'CASH', 'type': 'FOREX'}]
INFO = {'code': 200, 'msg': 'OK', 'data': {
    'user': {'address': 'a', 'customerStatement': None, 'email': 'a@b.c', 'firstName': 'Tai', 'gender': 'F',
             'isAccountOpening': True, 'isNeedDueDiligence': True, 'isOpenBankSubAccount': False,
             'issuingCountry': 'HK', 'lastName': 'Man', 'mobile': '60000001', 'name': 'Tai Man',
             'phoneAreaCode': '852'},
    'tradingAccountList': ACCOUNTS,
    'market': {'history': {'ip': '127.0.0.1', 'port': 18002, 'token': {'accessToken': 'h', 'expiresIn': 7200}},
               'sub': {'ip': '127.0.0.1', 'port': 18001.0, 'token': {'accessToken': 'm', 'expiresIn': 3600.9},
                       'rights': [{'marketType': 'HK_STOCK', 'type': 'REAL'},
                                  {'marketType': 'US_STOCK', 'type': 'DELAY'}]}}}}
WATCH = {'code': 200, 'data': {'datas': [watch('00700', 'SEHK', 'ALL', 11), watch('EURUSD', 'FX', 'FOREX', 12.0)]}}
NOTICE = {'toDoBusiness': 'NOTICE', 'reqId': 'N-1',
          'titleMultiLanguage': {'cnTitle': 'Title', 'tcTitle': None, 'enTitle': '  En  Title '},
          'frameConfig': {'contentMultiLanguate': {'cnContent': '  body  '}}}
IDENTIFICATION = {'isBusiness': False, 'isPartner': False, 'isNeedRegister': True, 'isNonPersonalUse': False,
                  'isYes': True, 'isSureNonProfessionalUser': True, 'isSame': True, 'profession': 'p',
                  'companyname': 'c', 'companyIndustry': 'i', 'companyAddress': 'a', 'futuresWork': 'w'}
STATUS = {'code': 200, 'data': {'needAgreeAble': True, 'items': [
    {'clauseVersion': '3', 'needAgreeAble': True, 'type': 'FUTURE_SUBSCRIBE_AGREEMENT'}]}}
DEVICE = {'code': 200, 'data': {'newDeviceAccess': True, 'platform': 'MAC'}}
LEVEL1 = {'code': 200, 'data': {'count': 3}}
VERSION = {'code': 200, 'msg': 'OK', 'data': {'version': '2.7.15', 'platform': 'PC', 'path': 'https://x/i',
                                              'needUpgrade': True, 'forceUpgrade': False, 'text': 'notes'}}
VERSION_LIST = {'code': 0, 'message': 'service operation success', 'data': {'list': [
    {'upgradeVersion': '2.8.0', 'updatePath': 'https://localhost/2.8.0', 'platform': 'PC', 'upgrade': 3,
     'releaseNotes_cn': 'n', 'releaseNotes_tc': 't', 'releaseNotes_en': 'e'}]}}
FIX_LIST = {'code': 200, 'data': [{'sourceUrls': ['https://h/a/fix-1.csv', 'https://h/b/fix-2.csv']},
                                  {'id': 3, 'sourceUrls': ['https://h/c/fix-3.csv']}]}
INSTALLER = b'installer bytes'
PIECE = (b'HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-14/15\r\nContent-Length: 15\r\n'
         b'Content-Disposition: attachment; filename="norva.deb"\r\n\r\n' + INSTALLER)
WHOLE = b'HTTP/1.1 200 OK\r\nContent-Length: 15\r\n\r\n' + INSTALLER
OK_ONLY = {'code': 200}

seeds = {
    'account_info': (0, [answer(INFO)]),
    'account_info_failed': (0, [answer({'code': 500, 'msg': 'x', 'data': INFO['data']}, 6)]),
    'watch_list': (1, [answer(WATCH)]),
    'watch_add': (2, [answer(WATCH)]),
    'watch_remove': (3, [answer(WATCH)]),
    'batch_status': (4, [answer(STATUS)]),
    'device_check': (5, [answer(DEVICE), answer(LEVEL1)]),
    'level1_info': (6, [answer({'code': 200, 'data': {'count': 0}})]),
    'level1_use': (7, [answer(LEVEL1)]),
    'notices': (8, [answer({'code': 200, 'data': [NOTICE, dict(NOTICE, reqId='N-2', toDoBusiness='TASK')]})]),
    'futures_agreement': (9, [answer(OK_ONLY), answer(STATUS)]),
    'identification': (10, [answer(OK_ONLY), answer({'code': 200, 'data': [IDENTIFICATION]})]),
    'due_diligence': (11, [answer({'code': 20210101, 'msg': 'refused'}, BAD_REQUEST)]),
    'version': (12, [answer(VERSION)]),
    'version_list': (13, [answer(VERSION_LIST)]),
    'error_codes': (14, [answer(fixture('error_codes.json'))]),
    'brokers': (15, [answer(fixture('brokers.json'))]),
    'brokers_retried': (15, [answer(fixture('brokers_empty_add.json')), answer(fixture('brokers.json'))]),
    'news': (16, [answer(fixture('news.json'))]),
    'ipo_summary': (17, [answer(fixture('ipo_summary.json'))]),
    'fix_kline_list': (18, [answer(FIX_LIST)]),
    'installer_piece': (19, [answer(PIECE, RAW)]),
    'installer_whole': (19, [answer(WHOLE, RAW)]),
}
DISPATCHED_BODIES = {
    'instruments': fixture('instruments_full.json'),
    'last_instruments': fixture('instruments_upd_del.json'),
    'trade_dates': fixture('trade_dates.json'),
    'add_news': OK_ONLY,
    'del_news': OK_ONLY,
    'redeem_crm': OK_ONLY,
    'accept_crm': OK_ONLY,
    'redeem': OK_ONLY,
    'coupons': fixture('coupons_object_of_two.json'),
    'user_and_accounts': {'code': 200, 'data': {'tradingAccountList': ACCOUNTS}},
}
for index, name in enumerate(DISPATCHED):
    seeds['dispatch_' + name] = (REQUESTS + index, [answer(DISPATCHED_BODIES[name])])
write('fuzz_middle_office_answers', seeds)
