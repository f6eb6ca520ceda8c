'use strict';
// Stand-in of the broker's middle-office API, under the base paths /account, /info, /operation.
//   node middle_office_peer.js [cert.pem key.pem]   scripted (see scripted_http.js), on a free port
//   node middle_office_peer.js --serve [cert key]   standalone on 18010: the fixture users, each
//                                                   with his own profile (the one his bearer token
//                                                   names), with stock, futures and forex
//                                                   accounts, quote grants on the
//                                                   quote stand-ins' ports, a watch-list per tab,
//                                                   error codes, brokers, news, the IPO summary,
//                                                   the K-line fix file of range_peer.js --serve,
//                                                   the login-time checks, a notice, and version
//                                                   replies (under /update/) offering the installer
//                                                   of range_peer.js --serve-installer
//   --serve options: --port N, --sub-port N and --history-port N (the quote grants, 18001 and
//   18002), --files-port N (the K-line fix file's server, 18030), --installer-port N (18012),
//   --quote-token T (the grants' token, random when absent), --due-diligence (the user's
//   isNeedDueDiligence set), --hk-stock-right REAL|DELAY (the Hong Kong stock quote grant, REAL),
//   --flood N (a hostile server: every list of every reply holds N elements, its own repeated with
//   their handles numbered apart)
const crypto = require('crypto');
const fs = require('fs');
const { announce, report, takeOption } = require('./peer_common');
const { createScripted, pairsOf } = require('./scripted_http');

const args = process.argv.slice(2);
const servePort = Number(takeOption(args, '--port', 18010));
const subPort = Number(takeOption(args, '--sub-port', 18001));
const historyPort = Number(takeOption(args, '--history-port', 18002));
const filesPort = Number(takeOption(args, '--files-port', 18030));
const installerPort = Number(takeOption(args, '--installer-port', 18012));
const quoteToken = takeOption(args, '--quote-token', '');
const hkStockRight = takeOption(args, '--hk-stock-right', 'REAL');
const floodSize = Number(takeOption(args, '--flood', 0));
if (!['REAL', 'DELAY'].includes(hkStockRight)) {
  throw new Error(`--hk-stock-right: REAL or DELAY, not ${hkStockRight}`);
}
const dueDiligenceAt = args.indexOf('--due-diligence');
const dueDiligence = dueDiligenceAt >= 0;
if (dueDiligence) {
  args.splice(dueDiligenceAt, 1);
}
const serve = args[0] === '--serve';
const files = serve ? args.slice(1) : args;

// The users and the accounts of the fixture world: each user's own profile (the one his bearer
// token names, fixture_world.js profileOf), the accounts the trade gateways log in.
const fixtureWorld = require('./fixture_world');
const world = serve ? fixtureWorld.load() : null;
function accountInfo(req) {
  if (!world) return { user: {}, tradingAccountList: [] };
  const header = req.headers.authorization || '';
  const profile = fixtureWorld.profileOf(world, fixtureWorld.tokenUser(header.replace(/^Bearer /, '')));
  return {
    user: dueDiligence ? Object.assign(profile, { isNeedDueDiligence: true }) : profile,
    tradingAccountList: world.broker.accounts.map((account) => ({ status: 'OPEN',
      tradeAccountNumber: account.number, tradeAccountType: account.tradeAccountType, type: account.type })),
  };
}

function marketGrant() {
  const token = () => ({ accessToken: quoteToken || crypto.randomBytes(16).toString('hex'), expiresIn: 7200 });
  return {
    history: { ip: '127.0.0.1', port: historyPort, token: token() },
    sub: {
      ip: '127.0.0.1', port: subPort, token: token(),
      rights: [{ marketType: 'HK_STOCK', type: hkStockRight }, { marketType: 'US_STOCK', type: 'DELAY' }],
    },
  };
}

// The watch-list of the standalone mode, in the user's order, newest first; "no" is the middle
// office's handle. The exchange is the terminal's enum name: "FX" for forex (the tab is "FOREX").
// 09999 is an instrument the instrument list no longer holds (a stale entry for the outline's
// clean-up).
let nextNo = 6;
const watchList = [
  { no: 1, code: '00700', exchangeType: 'SEHK', marketTab: 'HK_STOCK', name: '騰訊控股' },
  { no: 2, code: 'AAPL', exchangeType: 'NASDAQ', marketTab: 'US_STOCK', name: 'Apple' },
  { no: 3, code: 'EURUSD', exchangeType: 'FX', marketTab: 'FOREX', name: 'EUR/USD' },
  { no: 4, code: 'HSImain', exchangeType: 'HKFE', marketTab: 'FUTURE', name: '恒指主連' },
  { no: 5, code: '09999', exchangeType: 'SEHK', marketTab: 'HK_STOCK', name: '已除牌' },
];

function entry(item, index, list) {
  return Object.assign({}, item, {
    deleted: false, lastUpdTime: '2026-01-01 09:00:00', norvaId: { id: `N${item.no}` },
    preNo: index > 0 ? list[index - 1].no : 0, nextNo: index + 1 < list.length ? list[index + 1].no : 0,
  });
}

// Reference data and content of the standalone mode: the test fixtures of the good replies.
const path = require('path');
const fixtureDir = path.join(__dirname, 'fixtures', 'middle_office');
const referenceRoutes = new Map([
  ['GET /info/trans/errorCode/list', 'error_codes.json'],
  ['GET /info/market/queryBrokerList', 'brokers.json'],
  ['GET /info/news/optional/stock', 'news.json'],
  ['GET /operation/ipo/stock/center', 'ipo_summary.json'],
].map(([route, file]) => [route, JSON.parse(fs.readFileSync(path.join(fixtureDir, file), 'utf8'))]));

// The handles a flooded list numbers apart, so that its elements are not one element repeated.
const floodKeys = ['no', 'code', 'stockCode', 'brokerCode', 'tradeAccountNumber', 'reqId', 'informationId', 'norvaId'];
function floodElement(element, index) {
  if (element === null || typeof element !== 'object' || Array.isArray(element)) return element;
  const copy = Object.assign({}, element);
  for (const key of floodKeys) {
    if (typeof copy[key] === 'string') copy[key] = `${copy[key]}${index}`;
    else if (typeof copy[key] === 'number') copy[key] = copy[key] + index * 100;
  }
  return copy;
}
// Every outermost list of the value, wherever it lies among objects, made floodSize long.
function flood(value) {
  if (Array.isArray(value)) {
    if (value.length === 0) return value;
    return Array.from({ length: floodSize }, (_, i) => (i < value.length ? value[i] : floodElement(value[i % value.length], i)));
  }
  if (value === null || typeof value !== 'object') return value;
  const copy = {};
  for (const [key, member] of Object.entries(value)) copy[key] = flood(member);
  return copy;
}

function serveFixture(req, res, url, raw, reply) {
  const send = floodSize > 0 ? (step) => reply(Object.assign({}, step, { body: flood(step.body) })) : reply;
  const form = new Map(pairsOf(url.search));
  const key = `${req.method} ${url.pathname}`;
  if (referenceRoutes.has(key)) {
    send({ body: referenceRoutes.get(key) });
  } else if (key === 'GET /account/norva/info/new') {
    send({ body: { code: 200, msg: 'ok', data: Object.assign({ market: marketGrant() }, accountInfo(req)) } });
  } else if (key === 'GET /account/norva/optional/query') {
    const tab = form.get('marketTab');
    const list = watchList.filter((item) => tab === 'ALL' ? item.marketTab !== 'FOREX' : item.marketTab === tab);
    send({ body: { code: 200, data: { datas: list.map(entry) } } });
  } else if (key === 'POST /account/norva/optional/add') {
    let body;
    try {
      body = JSON.parse(raw);
    } catch (e) {
      send({ status: 400, body: { code: 400, msg: 'bad body' } });
      return;
    }
    // An instrument already on the list stays once, under its number.
    let item = watchList.find((known) => known.code === body.code && known.exchangeType === body.exchangeType);
    if (!item) {
      item = { no: nextNo++, code: body.code, exchangeType: body.exchangeType, marketTab: body.marketTab,
        name: body.name };
      // A new entry goes on top of the user's order, where the terminal's lists show it.
      watchList.unshift(item);
    }
    send({ body: { code: 200, data: { datas: [Object.assign({}, item, { marketTab: 'ALL' })] } } });
  } else if (key === 'GET /account/norva/optional/remove') {
    const index = watchList.findIndex((item) => String(item.no) === form.get('no'));
    const removed = index >= 0 ? watchList.splice(index, 1) : [];
    send({ body: { code: 200, data: { datas: removed.map((item) => Object.assign({}, item, { marketTab: 'ALL' })) } } });
  } else if (key === 'GET /operation/file/list') {
    send({ body: { code: 200, data: [{ sourceUrls: [`http://127.0.0.1:${filesPort}/files/kline_fix.csv`] }] } });
  } else if (!serveLoginChecks(key, raw, send, req)) {
    send({ status: 404, body: { code: 404, msg: 'no such endpoint' } });
  }
}

// Login-time checks, notices, agreements and the version upgrade of the standalone mode. The
// offered installer is the range stand-in's (range_peer.js --serve-installer).
let level1Count = 5;
const installerPath = `http://127.0.0.1:${installerPort}/norva-installer`;
// The release notes of the offered version in the three languages; the object form answers in
// the request's Accept-Language, the list form carries all three.
const releaseNotes = { 'zh-CN': '问题修复', 'zh-HK': '問題修復', 'en-US': 'Fixes' };
function serveLoginChecks(key, raw, send, req) {
  const ok = (data) => send({ body: data === undefined ? { code: 200, msg: 'ok' } : { code: 200, msg: 'ok', data } });
  switch (key) {
    case 'POST /account/agreement/batch/status':
      ok({ needAgreeAble: false, items: [
        { clauseVersion: '1', needAgreeAble: false, type: 'US_LOGIN_AGREEMENT' },
        { clauseVersion: '1', needAgreeAble: false, type: 'FUTURE_SUBSCRIBE_AGREEMENT' }] });
      return true;
    case 'POST /account/norva/futures/agreement':
    case 'POST /account/norva/futures/identification':
    case 'POST /account/norva/due-diligence/application':
      ok();
      return true;
    case 'POST /account/device/login/check/id':
      ok({ newDeviceAccess: false, platform: 'PC' });
      return true;
    case 'GET /account/norva/hk-stock/level-1/info':
      ok({ count: level1Count });
      return true;
    case 'GET /account/norva/hk-stock/level-1/use':
      level1Count = Math.max(0, level1Count - 1);
      ok({ count: level1Count });
      return true;
    case 'GET /account/norva/todotask/list':
      ok([{ toDoBusiness: 'NOTICE', reqId: 'N-1',
        titleMultiLanguage: { cnTitle: '系统维护通知', tcTitle: '系統維護通知', enTitle: 'Maintenance notice' },
        frameConfig: { contentMultiLanguate: { cnContent: '周六 02:00 至 04:00 系统维护。',
          tcContent: '週六 02:00 至 04:00 系統維護。', enContent: 'Maintenance on Saturday 02:00 to 04:00.' } } }]);
      return true;
    case 'GET /update/open/operation/application/version/upgrade':
      send({ body: { code: 200, msg: 'OK', data: { version: '2.7.15', platform: 'PC', path: installerPath,
        needUpgrade: true, forceUpgrade: false, noticeUpgrade: true, textUpgrade: true,
        text: releaseNotes[req.headers['accept-language']] || releaseNotes['zh-CN'] } } });
      return true;
    case 'POST /update/now':
      send({ body: { code: 0, message: 'service operation success', data: { list: [{
        upgradeVersion: '2.7.15', updatePath: installerPath, platform: 'PC', upgrade: 1,
        releaseNotes_cn: releaseNotes['zh-CN'], releaseNotes_tc: releaseNotes['zh-HK'],
        releaseNotes_en: releaseNotes['en-US'] }] } } });
      return true;
    default:
      return false;
  }
}

const server = createScripted({
  cert: files[0],
  key: files[1],
  fallback: serve ? serveFixture : null,
});
if (serve) {
  // Standalone: runs until stopped, beside the other stand-ins.
  server.listen(servePort, '127.0.0.1', () => report(`listening ${servePort}`));
} else {
  announce(server, 0);
}
