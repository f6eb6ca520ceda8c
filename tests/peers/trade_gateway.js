'use strict';
// The socket.io trade gateway stand-in: the npm "socket.io" server on "/", "/futures", "/stock" and
// "/mt5", carriers decoded and built by npm "protobufjs" from the terminal's .proto files.
//   node trade_gateway.js [--port N] [--auth JSON|none] [--serve] [--fixtures]
// --serve: 127.0.0.1:18003 (the shipped trade_channel), "auth" 200 on every connection and the
// fixture accounts. --fixtures: the accounts of fixtures/trade_accounts.json answer by themselves:
// logins (the fixture password), logouts, heartbeats, queries and stock fee estimates (306) get
// the fixture's replies, history queries only its rows of the dates asked; a stock (200) or futures
// (107) trade-password change is taken when the old password is right (the new one then the
// account's) and refused otherwise (stock: the carrier's error 3; futures: the reply's ret 10001); MT5 order actions are answered as done and followed by their order, deal
// and position pushes, but a limit or stop order the market has not reached stays working (its
// order push only) until the market reaches it or it is filled, modified or cancelled; a market
// order (a close too) deals at the market's side, a buy at the ask, a sell at the bid, its order
// push telling the dealt price as the order's current price (price_current), its deal push the
// profit a close booked and the position's stops; a pending order placed or modified without a
// price, or with an expiry already gone, is refused with the result code an MT5 server gives
// (10015, 10022), and an order, a modify or a position's new stops with a stop loss or take
// profit on the wrong side of the price they are checked at, or nearer it than the symbol's
// stopLevel points, with 10016; then nothing is pushed. The MT5 account and position queries tell
// the positions at the market of their moment. A futures order fills as it comes (told working,
// then filled, its match and the funds): a limit at its price, one at market (MARKET,
// HKEX_AUCTION) at its contract's best ask or bid. The market is the one the quote stand-ins push
// (fixture_world.js worldMarket, the futures they serve too), at the moment the request came. A stock
// limit order that crosses the book when it comes, or is modified onto it, fills at once at the
// best ask (a buy) or bid (a sell), as an exchange fills it, an auction market order at the last;
// one that crosses nothing stays working (queued) till the last reaches it (the market control),
// then fills at its own price. A working stock order holds: a buy
// its amount out of the buying power, a sell its quantity out of what can be sold. The accounts'
// figures, positions, orders and deals are kept live (fixture_world.js accountBook): every push
// is filed in them, a fill moves them, and the queries are answered from them. An order beyond
// the account's money is refused before it is taken: a futures order whose new lots' margin
// passes the available, a stock buy past the buying power or a sell past the sellable quantity
// (a modify too), an MT5 deal whose margin passes the free margin (fixture_world.js:
// futuresRefusal ...).
// Reports (one line each):
//   "connect NSP JSON"      the handshake's url and headers
//   "disconnect NSP REASON"
//   "cmd NSP JSON"          a "trdCmd": {carrier: {...fields, data as hex}, inner: the decoded
//                           request or null when its type has no known message, at: ms received}
//   "badcmd NSP LEN"        a "trdCmd" that is not a carrier
//   "join NSP MODE"         a join of a namespace scripted "silent" or "refuse"
// Commands, one JSON array per line:
//   ["auth", text]                    "auth" with this text argument on "/" now
//   ["setauth", text|null]            the "auth" text of later connections (null: none)
//   ["reply", nsp, seriesId, ret, type, innerName, innerJSON]
//                                     a "trdRsp" carrier; ret {code, msg, gts_errcode...}; the
//                                     inner message (optional) encoded from JSON as data
//   ["rawreply", nsp, kind, value]    a "trdRsp" whose argument is "bin" hex bytes or a "text"
//   ["push", nsp, hex]                a "trdNotice" of exactly these bytes
//   ["notice", nsp, type, innerName, innerJSON]
//                                     a "trdNotice" carrier of this type and inner message
//   ["blast", nsp, count, type, innerName, innerJSON]
//                                     count such "trdNotice" carriers ("#" in innerJSON is the
//                                     push's index), framed here and written to the socket at once,
//                                     so that the reader limits the rate; then "blasted COUNT"
//   ["inner", nsp, type, name]        decode requests of this type as message name
//   ["fixtures", on]                  the fixture accounts answer (true) or stay silent (false)
//   ["orders", "queued"|"filled"]     later futures orders stay working (their QUEUED push only)
//                                     or fill as they come
//   ["fill", nsp, orderNo]            that working order filled whole at its price (a futures
//                                     one at market at the book of now): the pushes a gateway
//                                     sends for it (order, deal, fund or position)
//   ["market", "/mt5", symbol, bid, ask]
//                                     the MT5 market of that symbol (else the world's quote; no
//                                     ask: the bid): a working limit or stop order it reaches
//                                     fills, a market order deals at it
//   ["market", "/stock", code, price] the stock's last held at price, its book around it: a
//                                     working limit order the last reaches fills at its own price
//   ["price", {exchange, code, last, spread}]
//                                     a quote stand-in's "price" command (serve_all.js forwards
//                                     it): the world's last of that instrument held, or moving
//                                     again without "last"; nothing fills by it
//   ["quiet", on]                     "trdCmd" is neither decoded, reported nor answered (a flood
//                                     of requests would fill the pipe)
//   ["close", nsp]  ["drop"]  ["stop"]  ["restart"]
// Scripted faults:
//   ["sessions", on]                  each fixture login gets a session of its own, which ends with
//                                     its connection; a request carrying another session is
//                                     answered 9997 "session check failed"
//   ["withhold", nsp, type, when]     the next request of this type gets no reply; its fixture
//                                     pushes (an order's also FINISHED) follow the next login
//                                     reply on nsp ("login") or never ("never")
//   ["refuse", nsp, on]               logins of nsp from now are refused as with a wrong password
//                                     (true) or checked again (false)
//   ["namespace", nsp, mode]          joins of nsp from now: "silent" (never acknowledged),
//                                     "refuse" (connect_error "namespace refused"), "ok"
//   ["cutnotice", nsp, type, innerName, innerJSON, keep]
//                                     a "trdNotice" carrier whose inner message is cut to keep bytes
const path = require('path');
const protobuf = require('protobufjs');
const { report } = require('./peer_common');
const { serveCommands } = require('./peer_commands');

const args = process.argv.slice(2);
function option(name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
}
const serve = args.includes('--serve');
let port = Number(option('--port', serve ? 18003 : 0));
const authOption = option('--auth', JSON.stringify({ code: 200, clientIp: '1.2.3.4' }));
let authText = authOption === 'none' ? null : authOption;

const protoRoot = path.join(__dirname, '..', '..', 'proto');
const folders = ['Trade/esunny', 'Trade/ayers', 'Trade/mt5', 'quote'].map((f) => path.join(protoRoot, f));
const root = new protobuf.Root();
root.resolvePath = (origin, target) => {
  for (const folder of folders) {
    const candidate = path.join(folder, path.basename(target));
    if (require('fs').existsSync(candidate)) return candidate;
  }
  return target;
};
root.loadSync(['trade_msg_def.proto', 'ayers_data.proto', 'mt5_msg.proto'], { keepCase: true });
const families = {
  '/futures': { pkg: 'norva.trade_gateway', code: 'gts_errcode' },
  '/stock': { pkg: 'norva.ayers_gateway', code: 'ayers_errcode' },
  '/mt5': { pkg: 'norva.mt5', code: 'other_errcode' },
};
for (const family of Object.values(families)) {
  family.carrier = root.lookupType(`${family.pkg}.TradeMsgCarrier`);
  family.inner = {};
}
// Requests this stand-in knows by type; tests add more with "inner".
Object.assign(families['/futures'].inner, {
  101: 'AccountHeartBeatReq', 103: 'UsrLoginReq', 105: 'UsrLogoutReq', 124: 'QueryFutureBalanceReq',
  126: 'QueryOrderReq', 128: 'QueryPositionSummaryReq', 130: 'QueryPositionReq', 132: 'QueryMatchReq',
  147: 'QueryFutureBalanceReq', 157: 'QueryPositionSummaryReq',
  107: 'ModPassWordReq', 109: 'VertificateCodeReq', 111: 'SetVertificateCodeReq', 134: 'QueryHisOrderReq',
  136: 'QueryHisMatchReq', 159: 'ResetPassWordReq', 190: 'InsertOrderReq', 192: 'CancelOrderReq',
  194: 'ModOrderReq',
});
Object.assign(families['/stock'].inner, {
  104: 'ClientAuthReq', 110: 'ClientLogoutReq', 120: 'AccountHeartBeatReq', 300: 'ClientBalanceReq',
  304: 'CcyEnqReq', 310: 'IpoEnqReq', 500: 'ClientOrderReq', 502: 'ClientTradeReq', 504: 'PortfolioReq',
  510: 'OsOrderReq', 514: 'PortfolioReq',
  200: 'ChangePasswordReq', 204: 'ResetPasswordReq', 206: 'UpdatePasswordDateReq', 306: 'OrderChargeReq',
  404: 'OrderActionAddReq', 406: 'OrderActionCancelReq', 408: 'OrderActionUpdateReq', 506: 'MultiOrderReq',
  508: 'MultiTradeReq',
});

Object.assign(families['/mt5'].inner, {
  100: 'ClientLoginReq', 102: 'ClientLogoutReq', 120: 'ClientHeartReq', 200: 'ChangePasswordReq',
  204: 'ResetPasswordReq', 404: 'OrderAddReq', 406: 'OrderCancelReq', 408: 'OrderModifyReq',
  410: 'PositionModifyReq', 500: 'ClientOrderReq', 502: 'ClientTradeReq', 504: 'QueryPositionReq',
  506: 'MultiOrderReq', 508: 'MultiTradeReq', 510: 'ClientBalanceReq', 512: 'ClientBalanceReq',
});

// The fixture accounts: a reply (innerName, innerJSON, ret) for a decoded request, or null.
const world = require('./fixture_world').load();
const fixture = world.trade;
// The accounts' live state: the query answers come from it and every push goes through it.
const book = require('./fixture_world').accountBook(world);
// One market with the quote stand-ins (fixture_world.js worldMarket): an instrument's last, its
// book and a forex symbol's quote at a moment, held where a quote stand-in's "price" command
// (forwarded by serve_all.js) or the "market" control holds them; by "EXCHANGE:CODE".
// The futures it prices are the quote stand-in's too (the months and spreads it serves).
const served = require('./fixture_world').servedFutures(world);
const market = require('./fixture_world').worldMarket(world, served);
const contracts = world.instruments.concat(served);
const marketKey = (exchange, code) => {
  const known = book.instrument(exchange, code) || served.find((i) => (!exchange || String(i.exchange) === String(exchange))
    && [i.code, i.internal, i.counter].includes(code));
  return known ? `${known.exchange}:${known.code}` : null;
};
// A futures order at market fills at the book of that moment (ms); any other at its own price.
const { futuresAtMarket, futuresMarketPrice } = require('./fixture_world');
const futuresFillPrice = (order, ms) => (futuresAtMarket(order.order_type)
  ? futuresMarketPrice(market, contracts, order, ms) || order.price : order.price);
// The quote wire's exchange numbers by name ("price" commands may carry either).
const exchangeNames = new protobuf.Root().loadSync(path.join(protoRoot, 'quote', 'common_type_def.proto'))
  .lookupEnum('norva.common.ExchangeType').valuesById;
// An MT5 symbol's price decimals, as the gateway's pushes carry them.
const fxDigits = (symbol) => ((world.instruments || []).find((i) => i.exchange === 'FX' && i.code === symbol) || {}).precision;
let fixturesOn = serve || args.includes('--fixtures');
let quiet = false;
// Namespaces whose logins are refused as with a wrong password (a password changed elsewhere).
const refusedLogins = new Set();
// Trade passwords changed here (nsp:account -> the new one); the others are the fixture's.
const changedPasswords = new Map();
const passwordOf = (nsp, account) => {
  const changed = changedPasswords.get(`${nsp}:${account}`);
  return changed === undefined ? fixture.password : changed;
};
const rightPassword = (nsp, given, account) => !refusedLogins.has(nsp) && given === passwordOf(nsp, account);
// A trade-password change: taken when the old password is the account's, which the new one then
// is for its later logins; refused (10001, as the futures OMS does) otherwise.
const changePassword = (nsp, account, oldPassword, newPassword, known) => {
  if (!known || oldPassword !== passwordOf(nsp, account)) return { code: 10001, msg: 'old password wrong' };
  changedPasswords.set(`${nsp}:${account}`, newPassword || '');
  return {};
};
const forAccount = (value, account) => JSON.parse(JSON.stringify(value).split('"ACCOUNT"').join(JSON.stringify(account)));
const futuresAnswers = {
  103: (req) => {
    const known = fixture.futures[req.account];
    if (!known || !rightPassword('/futures', req.pwd, req.account)) return { ret: { code: 10001, msg: '账号或密码错误' } };
    return { name: 'UsrLoginRsp', json: { ret: known.ret || {}, session_id: known.session_id, account: req.account } };
  },
  105: (req) => ({ name: 'UsrLogoutRsp', json: { account: req.account } }),
  107: (req) => ({ name: 'ModPassWordRsp', json: { account: req.account,
    ret: changePassword('/futures', req.account, req.old_pwd, req.new_pwd, fixture.futures[req.account]) } }),
  101: (req) => ({ name: 'AccountHearBeatRsp', json: { account: req.account } }),
  124: (req) => ({ name: 'QueryFutureBalanceRsp', json: { account: req.account, ...book.futuresReply(req.account, 'QueryFutureBalanceRsp') } }),
  126: (req) => ({ name: 'QueryOrderRsp', json: { account: req.account, ...book.futuresReply(req.account, 'QueryOrderRsp') } }),
  128: (req) => ({ name: 'QueryPositionSummaryRsp', json: { account: req.account, ...book.futuresReply(req.account, 'QueryPositionSummaryRsp') } }),
  132: (req) => ({ name: 'QueryMatchRsp', json: { account: req.account, ...book.futuresReply(req.account, 'QueryMatchRsp') } }),
  // History: the fixture's rows of the dates asked.
  134: (req) => ({ name: 'QueryHisOrderRsp', json: { account: req.account, ...withinDates(forAccount(fixture.futuresReplies.QueryHisOrderRsp,
    req.account), req.begin_date, req.end_date, ['order_insert_time', 'order_update_time']) } }),
  136: (req) => ({ name: 'QueryHisMatchRsp', json: { account: req.account, ...withinDates(forAccount(fixture.futuresReplies.QueryHisMatchRsp,
    req.account), req.begin_date, req.end_date, ['match_date_time']) } }),
};
// Orders of the fixture accounts: the reply, then the pushes that follow it.
let orderCounter = 0;
const placedOrders = new Map();  // order_no -> the order as placed here
const knownOrder = (account, no) => placedOrders.get(no)
  || forAccount(fixture.futuresReplies.QueryOrderRsp, account).orders.find((o) => o.order_no === no) || {};
const unknownAccount = { ret: { code: 10001, msg: '账号不存在' } };
// An order beyond the account's money is refused before it is taken, in the back end's words and
// codes: the futures back end's error 1001 (the middle office's table: 保证金不足), the securities
// back office's buying-power error; MT5 answers its result code 10019 (TRADE_RETCODE_NO_MONEY).
const { noMargin, noBuyingPower, noSellableQty } = require('./fixture_world').refusals;
const { modifiedFuture, withinDates } = require('./fixture_world');
Object.assign(futuresAnswers, {
  // An order that fills as it comes is told working, then filled (its fill price and lots), its
  // match and the funds: a limit at its price, one at market at the book of that moment.
  190: (req, at) => {
    if (!fixture.futures[req.account]) return unknownAccount;
    if (book.futuresRefusal(req.account, req)) return noMargin;
    const no = `FO-${++orderCounter}`;
    // The order whole, as the gateway tells it: its terms and the T+1 flag as asked.
    const order = { account: req.account, exchange: req.exchange, instr_code: req.instr_code, order_no: no,
      direct: req.direct, price: req.price, precision: req.precision, vol: req.vol, order_type: req.order_type,
      mode: req.mode, stop_price: req.stop_price, time_in_force: req.time_codition, expire_time: req.expire_datetime,
      is_add_one: req.is_add_one, toler: req.toler, price_step: req.price_step };
    placedOrders.set(no, order);
    const price = futuresFillPrice(order, at);
    return { name: 'InsertOrderRsp', json: { account: req.account, instr_code: req.instr_code, exchange: req.exchange },
      pushes: [
        [260, 'FutureOrderInfo', { ...order, state: 'QUEUED' }],
        [260, 'FutureOrderInfo', { ...order, state: 'FINISHED', match_qty: req.vol, match_price: price }],
        [261, 'MatchInfo', { account: req.account, exchange: req.exchange, instr_code: req.instr_code,
          order_no: no, match_no: `FM-${orderCounter}`, direct: req.direct, precision: req.precision,
          vol: req.vol, price }],
        [262, 'FutureBalance', { account: req.account, currency: 'HKD', precision: 2 }],
      ] };
  },
  // A gateway tells the whole order in its push; one it did not place here only by its number.
  192: (req) => (!fixture.futures[req.account] ? unknownAccount : { name: 'CancelOrderRsp',
    json: { account: req.account, order_no: req.order_no },
    pushes: [[260, 'FutureOrderInfo', { ...knownOrder(req.account, req.order_no), account: req.account,
      order_no: req.order_no, state: 'CANCELED' }]] }),
  // The order as it stands now: a later cancel tells the modified terms, not the first ones.
  194: (req) => {
    if (!fixture.futures[req.account]) return unknownAccount;
    const held = knownOrder(req.account, req.order_no);
    const asked = req.orderReq || {};
    const order = modifiedFuture({ exchange: asked.exchange, instr_code: asked.instr_code, ...held,
      account: req.account, order_no: req.order_no }, asked);
    placedOrders.set(req.order_no, order);
    return { name: 'ModOrderRsp', json: { account: req.account, order_no: req.order_no },
      pushes: [[260, 'FutureOrderInfo', { ...order, state: 'QUEUED' }]] };
  },
});
// ["orders", "queued"]: later futures orders stay working, as at the OMS stand-in.
let ordersStayQueued = false;
const fillingInsert = futuresAnswers[190];
futuresAnswers[190] = (req, at) => {
  const reply = fillingInsert(req, at);
  if (ordersStayQueued && reply.pushes) reply.pushes = reply.pushes.slice(0, 1);
  return reply;
};
// The free query values the funds itself, as a server does for an account not logged in.
futuresAnswers[147] = (req) => ({ name: 'QueryFutureBalanceRsp', json: { account: req.account, ...book.freeFuturesBalance(req.account) } });
futuresAnswers[157] = futuresAnswers[128];
const liveStock = new Set(['PortfolioRsp', 'ClientBalanceRsp', 'QryClientOrderRsp', 'QryClientTradeRsp']);
const stockList = (name) => (req) => ({ name, json: { client_acc_code: req.client_acc_code,
  ...(liveStock.has(name) ? book.stockReply(req.client_acc_code, name) : fixture.stockReplies[name]) } });
const stockHistory = (reply, req) => ({ ...reply, json: withinDates(reply.json, req.from_trade_date, req.to_trade_date, ['create_time']) });
const stockAnswers = {
  104: (req) => {
    const known = fixture.stock[req.client_acc_code];
    if (!known || !rightPassword('/stock', req.pwd, req.client_acc_code)) return { ret: { code: 10001, msg: '账号或密码错误' } };
    if (known.fail) return { ret: known.fail };
    return { name: 'ClientAuthRsp', json: { session_no: known.session_no, client_acc_code: req.client_acc_code,
      alert_change_pwd: !!known.alert_change_pwd, pwd_expiry_date: known.pwd_expiry_date || '' } };
  },
  110: (req) => ({ name: 'ClientLogoutRsp', json: { client_acc_code: req.client_acc_code } }),
  // The securities gateway tells a wrong old password by its error 3, as the MT5 one does.
  200: (req) => {
    const ret = changePassword('/stock', req.client_acc_code, req.old_pwd, req.new_pwd, fixture.stock[req.client_acc_code]);
    return ret.code ? { ret: { code: 3, msg: ret.msg } } : { name: 'ChangePasswordRsp', json: { client_acc_code: req.client_acc_code } };
  },
  120: (req) => ({ name: 'AccountHearBeatRsp', json: { client_acc_code: req.client_acc_code } }),
  300: stockList('ClientBalanceRsp'),
  304: stockList('CcyEnqRsp'),
  310: stockList('IpoEnqRsp'),
  500: stockList('QryClientOrderRsp'),
  502: stockList('QryClientTradeRsp'),
  504: stockList('PortfolioRsp'),
  // History: the fixture's orders and deals of the dates asked.
  506: (req) => stockHistory(stockList('MultiOrderRsp')(req), req),
  508: (req) => stockHistory(stockList('MultiTradeRsp')(req), req),
  // The fee estimate of an order, the fixture's charge whatever the order.
  306: (req) => ({ name: 'OrderChargeRsp', json: { client_acc_code: req.client_acc_code, ...fixture.stockReplies.OrderChargeRsp } }),
};
// The account's positions and figures at the market of the query's moment, as a server marks them.
const mt5List = (name) => (req, at) => ({ name, json: { client_acc_code: req.client_acc_code,
  ...book.mt5Reply(req.client_acc_code, name, (symbol) => marketQuote(symbol, at)) } });
// An order action is answered as done, then told by the pushes a real MT5 server would send.
let mt5Ticket = 80000;
const done = (req, extra) => ({ name: 'DealResultRsp', json: { client_acc_code: req.client_acc_code,
  result: { result_ret_code: 10009, ...extra } } });
// The server pushes an order or a position whole: a change keeps every field it does not change.
const mt5Orders = new Map();  // order -> the order as the server holds it now
const mt5Positions = new Map();  // position -> the position as the server holds it now
const mt5Order = (no) => mt5Orders.get(String(no))
  || fixture.mt5Replies.QryClientOrderRsp.orders.find((o) => o.order === String(no)) || {};
const mt5Position = (no) => mt5Positions.get(String(no))
  || fixture.mt5Replies.QueryPositionRsp.positions.find((p) => p.position === String(no)) || {};
const defined = (fields) => Object.fromEntries(Object.entries(fields).filter(([, v]) => v !== undefined));
const mt5OrderChange = (no, change) => {
  const order = { ...mt5Order(no), ...defined(change), order: String(no) };
  mt5Orders.set(String(no), order);
  return order;
};
// A type by its name: the fixture numbers the orders' types, the wire names them.
const mt5TypeNames = root.lookupEnum('norva.mt5.EnOrderType').valuesById;
const mt5TypeName = (type) => (/^\d+$/.test(String(type)) ? mt5TypeNames[Number(type)] : type);
// A buy limit, stop or stop limit is a buy as a market buy is (the type 0 is left out on the wire).
const mt5BuyType = (type) => !type || ['OP_BUY', 'OP_BUY_LIMIT', 'OP_BUY_STOP', 'OP_BUY_STOP_LIMIT']
  .includes(mt5TypeName(type));
const mt5Pending = (type) => !!type && !['OP_BUY', 'OP_SELL'].includes(mt5TypeName(type));
const mt5TimeNames = root.lookupEnum('norva.mt5.EnOrderTime').valuesById;
const mt5TimeName = (time) => (/^\d+$/.test(String(time)) ? mt5TimeNames[Number(time)] : time);
// What an MT5 server refuses of a pending order as asked (a modify carries the whole order):
// no price, 10015 (MT_RET_REQUEST_INVALID_PRICE); a date or date and time already gone, 10022
// (MT_RET_REQUEST_INVALID_EXP). 0: taken.
const mt5PendingRefusal = (req) => {
  if (!Number(req.price_order || 0)) return 10015;
  const dated = ['ORDER_TIME_SPECIFIED', 'ORDER_TIME_SPECIFIED_DAY'].includes(mt5TimeName(req.type_time));
  if (dated && Number(req.time_expiration || 0) <= Date.now() / 1000) return 10022;
  return 0;
};
// The stand-in's market of a symbol: its bid and ask as the "market" control set them, else the
// world's quote at that moment (ms), the one the quote stand-ins push.
const mt5Market = new Map();  // symbol -> { bid, ask }
const marketQuote = (symbol, ms = Date.now()) => {
  if (mt5Market.has(symbol)) return mt5Market.get(symbol);
  const key = marketKey('FX', symbol);
  if (!key) return { bid: 0, ask: 0 };
  const { bid, ask } = market.forex(key, ms);
  const unit = 10 ** market.item(key).precision;
  return { bid: bid / unit, ask: ask / unit };
};
// The side an order of that type deals at: a buy at the ask, a sell at the bid.
const marketSide = (symbol, type, ms) => marketQuote(symbol, ms)[mt5BuyType(type) ? 'ask' : 'bid'];
// What an MT5 server refuses of the stops a buy (buy true) or a sell would hold, checked at
// `price`: 10016 (MT_RET_REQUEST_INVALID_STOPS) for a buy's stop loss not under it or take profit
// not over it by the symbol's stop level (its "stopLevel" points, 0 without one), a sell's the
// other way; 0 for stops that stand (a stop of 0 is none).
const mt5StopsRefusal = (symbol, buy, price, sl, tp) => {
  const item = (world.instruments || []).find((i) => i.exchange === 'FX' && i.code === symbol) || {};
  const unit = 10 ** Number(item.precision || 5);
  const level = Math.max(1, Number(item.stopLevel || 0));
  // Points from the price to a stop on its loss side (positive where it stands).
  const away = (stop, lossSide) => Math.round((lossSide === buy ? price - stop : stop - price) * unit);
  const bad = (Number(sl) > 0 && away(Number(sl), true) < level) || (Number(tp) > 0 && away(Number(tp), false) < level);
  return price > 0 && bad ? 10016 : 0;
};
// The price a request's stops are checked at: a market order's and a position's where it closes
// (a buy at the bid, a sell at the ask), a pending order's at its own price (a stop limit's at
// its limit).
const stopsPrice = (symbol, type, pending, req, ms) => {
  if (pending) return Number((/STOP_LIMIT/.test(String(mt5TypeName(type))) && Number(req.price_trigger)) || req.price_order || 0);
  return marketQuote(symbol, ms)[mt5BuyType(type) ? 'bid' : 'ask'];
};
// A limit buys at its price or lower and sells at it or higher; a stop (and a stop limit's stop)
// is reached once the market passes it the other way.
const mt5Reached = (order, ms) => {
  const market = marketSide(order.symbol, order.type, ms);
  const price = Number(order.price_order || 0);
  if (!market || !price) return false;
  const limit = ['OP_BUY_LIMIT', 'OP_SELL_LIMIT'].includes(mt5TypeName(order.type));
  const buy = mt5BuyType(order.type);
  return limit === buy ? market <= price : market >= price;
};
const mt5Answers = {
  100: (req) => {
    const known = fixture.mt5[req.client_acc_code];
    if (!known || !rightPassword('/mt5', req.password)) return { ret: { code: 9995, msg: '账号或密码错误' } };
    return { name: 'ClientLoginRsp', json: { client_acc_code: req.client_acc_code, session_no: known.session_no,
      status: known.status || 0 } };
  },
  102: (req) => ({ name: 'ClientLogoutRsp', json: { client_acc_code: req.client_acc_code } }),
  120: (req) => ({ name: 'ClientHeartRsp', json: { client_acc_code: req.client_acc_code } }),
  200: (req) => (req.old_password === fixture.password ? { name: 'ChangePasswordRsp', json: { client_acc_code: req.client_acc_code } }
    : { ret: { code: 3, msg: 'old password wrong' } }),
  204: (req) => ({ name: 'ResetPasswordRsp', json: { client_acc_code: req.client_acc_code } }),
  404: (req, at) => {
    // The server refuses an order of no volume (10014 "invalid volume") and tells nothing more.
    if (!req.volume || req.volume === '0') return done(req, { result_ret_code: 10014 });
    if (book.mt5Refusal(req.client_acc_code, req, (symbol) => marketQuote(symbol, at))) return done(req, { result_ret_code: 10019 });
    const closes = req.position && req.position !== '0';
    const refusal = (!closes && mt5Pending(req.type) ? mt5PendingRefusal(req) : 0) || (closes ? 0
      : mt5StopsRefusal(req.symbol, mt5BuyType(req.type), stopsPrice(req.symbol, req.type, mt5Pending(req.type), req, at),
        req.price_sl, req.price_tp));
    if (refusal) return done(req, { result_ret_code: refusal });
    const digits = fxDigits(req.symbol) || 0;
    const now = String(Math.floor(Date.now() / 1000));
    // A limit or stop order whose price the market has not reached stays working: placed, told
    // by its order alone; the market or the fill control fills it later.
    if (!closes && mt5Pending(req.type) && !mt5Reached(req, at)) {
      const order = ++mt5Ticket;
      const working = { order, symbol: req.symbol, type: req.type, state: 'ORDER_STATE_PLACED', digits,
        volume_intial: req.volume, volume_current: req.volume, price_order: req.price_order,
        price_trigger: req.price_trigger, price_sl: req.price_sl, price_tp: req.price_tp, type_fill: req.type_fill,
        type_time: req.type_time, time_expiration: req.time_expiration, time_setup: now };
      mt5Orders.set(String(order), working);
      return { ...done(req, { order: String(order) }), pushes: [[601, 'PushClientOrder', { order: working }]] };
    }
    const order = ++mt5Ticket;
    const position = closes ? req.position : String(++mt5Ticket);
    const deal = ++mt5Ticket;
    const closing = position === req.position;
    const buy = mt5BuyType(req.type);
    const held = mt5Position(position);
    // A market order, a close too, deals at the market's side whatever price it carries; a limit
    // or stop the market has reached at its own price.
    const price = (!mt5Pending(req.type) && marketSide(req.symbol, req.type, at)) || req.price_order;
    const placed = { order, symbol: req.symbol, type: req.type, state: 4, position_id: position, digits,
      volume_intial: req.volume, volume_current: '0', price_order: req.price_order, price_current: price, price_sl: req.price_sl,
      price_tp: req.price_tp, type_fill: req.type_fill, type_time: req.type_time, time_setup: now, time_done: now };
    mt5Orders.set(String(order), placed);
    const opened = { ...held, position, symbol: req.symbol, volume: req.volume, action: closing === buy ? 1 : 0, digits,
      price_open: closing ? held.price_open : price, time_create: closing ? held.time_create : now,
      price_sl: closing ? held.price_sl : req.price_sl, price_tp: closing ? held.price_tp : req.price_tp };
    mt5Positions.set(position, opened);
    const pushes = [
      [601, 'PushClientOrder', { order: placed }],
      [602, 'PushClientTrade', { trade: { deal, order, symbol: req.symbol, position_id: position, volume: req.volume,
        price, action: buy ? 0 : 1, entry: closing ? 1 : 0, time: now, digits,
        ...(closing ? {} : { price_sl: req.price_sl, price_tp: req.price_tp }) } }],
      [603, 'PushClientPosition', { position: opened, push_reason: closing ? 2 : 0 }],
    ];
    return { ...done(req, { order: String(order) }), pushes };
  },
  406: (req) => ({ ...done(req, { order: req.order }),
    pushes: [[601, 'PushClientOrder', { order: mt5OrderChange(req.order, { symbol: req.symbol, state: 2,
      time_done: String(Math.floor(Date.now() / 1000)) }) }]] }),
  // A working order modified onto a price the market has reached fills, once its change is told;
  // a change the server cannot keep leaves the order as it was, and only the code tells.
  408: (req, at) => {
    const type = req.type !== undefined ? req.type : mt5Order(req.order).type;
    const refusal = mt5PendingRefusal(req)
      || mt5StopsRefusal(req.symbol, mt5BuyType(type), stopsPrice(req.symbol, type, true, req, at), req.price_sl, req.price_tp);
    if (refusal) return done(req, { result_ret_code: refusal, order: req.order });
    const order = mt5OrderChange(req.order, { symbol: req.symbol, state: 1, price_order: req.price_order,
      price_trigger: req.price_trigger, price_sl: req.price_sl, price_tp: req.price_tp, type_time: req.type_time,
      time_expiration: req.time_expiration });
    return { ...done(req, { order: req.order }), pushes: [[601, 'PushClientOrder', { order }]],
      after: () => { if (mt5Pending(order.type) && mt5Reached(order)) fillWorking('/mt5', order.order); } };
  },
  // A position's new stops stand where it would close now: a buy's at the bid, a sell's at the ask.
  410: (req, at) => {
    const held = book.mt5Reply(req.client_acc_code, 'QueryPositionRsp').positions
      .find((p) => String(p.position) === String(req.position)) || mt5Position(req.position);
    const buy = [undefined, null, 0, '0', 'POSITION_BUY'].includes(held.action);
    const refusal = mt5StopsRefusal(req.symbol, buy, marketQuote(req.symbol, at)[buy ? 'bid' : 'ask'], req.price_sl, req.price_tp);
    if (refusal) return done(req, { result_ret_code: refusal, position: req.position });
    const position = { ...mt5Position(req.position), position: req.position, symbol: req.symbol,
      price_sl: req.price_sl, price_tp: req.price_tp };
    mt5Positions.set(String(req.position), position);
    return { ...done(req, { position: req.position }),
      pushes: [[603, 'PushClientPosition', { position, push_reason: 1 }]] };
  },
  500: mt5List('QryClientOrderRsp'),
  502: mt5List('QryClientTradeRsp'),
  504: mt5List('QueryPositionRsp'),
  510: mt5List('ClientBalanceRsp'),
  512: mt5List('ClientBalanceRsp'),
};
// MT5 history: the fixture's orders and the deals of its two closed positions, of the dates asked.
const mt5History = (name) => (req) => ({ name, json: { client_acc_code: req.client_acc_code,
  ...withinDates(fixture.mt5History[name], req.from_trade_date, req.to_trade_date, ['time_setup', 'time']) } });
Object.assign(mt5Answers, {
  506: mt5History('QryClientOrderRsp'),
  508: mt5History('QryClientTradeRsp'),
});
// A stock order placed here is numbered after the fixture's own orders, and each push tells the
// whole order as the gateway holds it: a cancel or modify changes only what it changes.
const stockOrderNumber = (no) => Number((/^SO-(\d+)$/.exec(no || '') || [])[1] || 0);
let stockOrderCounter = Math.max(0, ...['QryClientOrderRsp', 'QryClientTradeRsp']
  .flatMap((name) => fixture.stockReplies[name].orders.map((o) => stockOrderNumber(o.order_no))));
const stockOrders = new Map();  // order_no -> the order as the gateway holds it now
const stockOrder = (no) => stockOrders.get(no)
  || fixture.stockReplies.QryClientOrderRsp.orders.find((o) => o.order_no === no) || { order_no: no };
// Exchange time, Hong Kong's, whatever the machine's zone.
const stockNow = () => require('./fixture_world').hkClock();
const stockChange = (account, no, change) => {
  const order = { ...stockOrder(no), client_acc_code: account, ...change, updated_time: stockNow() };
  stockOrders.set(no, order);
  return order;
};
// A stock's market at a moment (ms), in its price's units: the world's last and its book's best
// ask and bid (0: none), as the quote stand-ins push them; null for a stock the world lacks.
const stockQuote = (order, ms = Date.now()) => {
  const key = marketKey(order.exchange_code, order.product_code);
  if (!key) return null;
  const { last, ask, bid } = market.best(key, ms);
  const unit = 10 ** market.item(key).precision;
  return { last: last / unit, ask: ask / unit, bid: bid / unit };
};
const stockAtMarket = (order) => order.order_type === 'AT_AUCTION_MKT';
// The price an order that comes (or is modified) now trades at, as an exchange matches it: a buy
// at or over the best ask takes the ask, a sell at or under the best bid the bid, an auction
// market order the last; null while it crosses nothing (it works).
const stockCrossing = (order, ms) => {
  const quote = stockQuote(order, ms);
  const price = Number(order.price || 0);
  if (!quote) return null;
  if (stockAtMarket(order)) return quote.last > 0 ? quote.last : null;
  if (!price) return null;
  if (order.bs_flag === 'SELL') return quote.bid > 0 && price <= quote.bid ? quote.bid : null;
  return quote.ask > 0 && price >= quote.ask ? quote.ask : null;
};
// A working order the last moves onto (a buy's price at it or over, a sell's at it or under) is
// the one waiting there: it fills at its own price.
const stockReached = (order, ms) => {
  const quote = stockQuote(order, ms);
  const price = Number(order.price || 0);
  if (!quote || !(quote.last > 0) || !price) return false;
  return order.bs_flag === 'SELL' ? quote.last >= price : quote.last <= price;
};
Object.assign(stockAnswers, {
  404: (req, at) => {
    if (!fixture.stock[req.client_acc_code]) return unknownAccount;
    const refused = book.stockRefusal(req.client_acc_code, req);
    if (refused) return refused.sell ? noSellableQty : noBuyingPower;
    const no = `SO-${++stockOrderCounter}`;
    const now = stockNow();
    const order = { client_acc_code: req.client_acc_code, order_no: no, product_code: req.product_code,
      exchange_code: req.exchange_code, bs_flag: req.bs_flag, price: req.price, qty: req.qty,
      order_type: req.order_type, order_validity: req.order_validity, create_time: now, updated_time: now };
    if (req.extended_trading) order.extended_trading = req.extended_trading;
    const queued = { ...order, order_status: 'QUEUED', outstand_qty: req.qty };
    // An order that crosses nothing stays working: told queued alone, filled later by the
    // market or the fill control, modified or cancelled.
    const price = stockCrossing(order, at);
    if (price === null) {
      stockOrders.set(no, queued);
      return { name: 'OrderActionRsp', json: { client_acc_code: req.client_acc_code, order_no: no, order_status: 'NEW' },
        pushes: [[5, 'QryClientOrderSubRsp', queued]] };
    }
    const filled = { ...order, order_status: 'FEX', exec_qty: req.qty, exec_price: price, outstand_qty: 0 };
    stockOrders.set(no, filled);
    return { name: 'OrderActionRsp', json: { client_acc_code: req.client_acc_code, order_no: no, order_status: 'NEW' },
      pushes: [[5, 'QryClientOrderSubRsp', queued], [6, 'QryClientOrderSubRsp', filled]] };
  },
  406: (req) => (!fixture.stock[req.client_acc_code] ? unknownAccount : { name: 'OrderActionRsp',
    json: { client_acc_code: req.client_acc_code, order_no: req.order_no },
    pushes: [[5, 'QryClientOrderSubRsp', stockChange(req.client_acc_code, req.order_no,
      { order_status: 'CAN', outstand_qty: 0, last_order_action_code: 'Cancel' })]] }),
  // A working order modified onto a price that crosses the book fills there, once its change is
  // told; a change its account cannot carry is refused and changes nothing.
  408: (req, at) => {
    if (!fixture.stock[req.client_acc_code]) return unknownAccount;
    const refused = book.stockRefusal(req.client_acc_code, req, req.order_no);
    if (refused) return refused.sell ? noSellableQty : noBuyingPower;
    const order = stockChange(req.client_acc_code, req.order_no,
      { order_status: 'QUEUED', price: req.price, qty: req.qty, outstand_qty: req.qty });
    return { name: 'OrderActionRsp', json: { client_acc_code: req.client_acc_code, order_no: req.order_no },
      pushes: [[5, 'QryClientOrderSubRsp', order]],
      after: () => {
        const price = stockCrossing(order, at);
        if (price !== null) fillWorking('/stock', order.order_no, price);
      } };
  },
});
const fixtureAnswers = { '/futures': futuresAnswers, '/stock': stockAnswers, '/mt5': mt5Answers };
// The scripted faults: sessions per connection, withheld replies, namespace joins.
let ownSessions = false;
let sessionCounter = 0;
const liveSessions = new Map();  // session -> engine connection
const loginTypes = { '/futures': 103, '/stock': 104 };
const sessionOf = (nsp, req) => (nsp === '/futures' ? req.session_id : req.session_no);
const withheld = [];  // {nsp, type, when, pushes}
const held = { '/futures': [], '/stock': [], '/mt5': [] };  // pushes owed after the next login
const namespaceModes = {};
// Filed in the book once, then sent to each of the sockets.
function sendPushes(targets, nsp, pushes, account) {
  for (const [pushType, name, json] of book.observe(nsp.slice(1), account, pushes)) {
    const bytes = replyBytes(nsp, 0, {}, pushType, name, { client_acc_code: account, ...json });
    targets.forEach((socket) => socket.emit('trdNotice', bytes));
  }
}
const emitPushes = (socket, nsp, pushes, account) => sendPushes([socket], nsp, pushes, account);
// A working order filled whole at its price (a stock order at `price` instead when given), told
// to every socket of its namespace; false when no account holds it working.
function fillWorking(nsp, orderNo, price) {
  const working = nsp === '/futures' && price === undefined
    && book.workingOrders('futures').find((o) => o.order_no === String(orderNo));
  if (working) price = futuresFillPrice(working, Date.now());
  const fill = book.fillPushes(nsp.slice(1), orderNo, new Date(), price);
  if (fill) sendPushes(sockets(nsp), nsp, fill.pushes, fill.account);
  return !!fill;
}
// `at`: when the request came (ms), the moment of the market it meets.
function answerFromFixture(socket, nsp, decoded, at) {
  const type = Number(decoded.carrier.type === undefined ? 0 : root.lookupEnum(
    `${families[nsp].pkg}.${nsp === '/futures' ? 'TradeMsgType' : 'RequestType'}`).values[decoded.carrier.type]);
  const answer = (fixtureAnswers[nsp] || {})[type];
  if (!fixturesOn || !answer || !decoded.inner) return;
  const replyType = nsp === '/futures' && type === 157 ? 168 : type + 1;
  const isLogin = loginTypes[nsp] === type;
  // Only a request that has a session field is checked (the currency list carries none).
  const innerName = families[nsp].inner[type];
  const sessionField = nsp === '/futures' ? 'session_id' : 'session_no';
  const carriesSession = !!innerName && !!root.lookupType(`${families[nsp].pkg}.${innerName}`).fields[sessionField];
  if (ownSessions && loginTypes[nsp] && !isLogin && carriesSession
      && !liveSessions.has(String(sessionOf(nsp, decoded.inner) || 0))) {
    socket.emit('trdRsp', replyBytes(nsp, decoded.carrier.series_id, { code: 9997, msg: 'session check failed' },
      replyType));
    return;
  }
  const reply = answer(decoded.inner, at);
  const account = decoded.inner.client_acc_code;
  const hold = withheld.findIndex((w) => w.nsp === nsp && w.type === type);
  if (hold >= 0) {
    const { when } = withheld.splice(hold, 1)[0];
    if (when === 'login') {
      const pushes = [...(reply.pushes || [])];
      const order = pushes.find(([pushType]) => pushType === 260);
      const finished = pushes.some(([pushType, , json]) => pushType === 260 && json.state === 'FINISHED');
      if (order && !finished) pushes.push([260, order[1], { ...order[2], state: 'FINISHED', match_qty: order[2].vol }]);
      held[nsp].push(...pushes.map((push) => [...push, account]));
    }
    return;
  }
  if (ownSessions && isLogin && reply.json) {
    sessionCounter += 1;
    const field = nsp === '/futures' ? 'session_id' : 'session_no';
    const session = String(BigInt(reply.json[field]) + BigInt(sessionCounter * 100));
    reply.json[field] = session;
    liveSessions.set(session, socket.conn);
  }
  socket.emit('trdRsp', replyBytes(nsp, decoded.carrier.series_id, reply.ret, replyType, reply.name, reply.json));
  emitPushes(socket, nsp, reply.pushes, account);
  if (reply.after) reply.after();
  if (isLogin && reply.json && held[nsp].length > 0) {
    for (const [pushType, name, json, owner] of held[nsp].splice(0)) {
      emitPushes(socket, nsp, [[pushType, name, json]], owner);
    }
  }
}

const objectOptions = { longs: String, enums: String, bytes: String, defaults: false };
function decodeCommand(nsp, bytes) {
  const family = families[nsp];
  const carrier = family.carrier.decode(bytes);
  const shown = family.carrier.toObject(carrier, objectOptions);
  shown.data = Buffer.from(carrier.data || []).toString('hex');
  let inner = null;
  const name = family.inner[carrier.type];
  if (name) {
    const type = root.lookupType(`${family.pkg}.${name}`);
    inner = type.toObject(type.decode(carrier.data || Buffer.alloc(0)), objectOptions);
  }
  return { carrier: shown, inner };
}

const server = require('http').createServer();
const { Server } = require('socket.io');
const io = new Server(server, { transports: ['websocket'], maxHttpBufferSize: 64 * 1024 * 1024 });
const connections = new Set();
io.engine.on('connection', (conn) => {
  connections.add(conn);
  conn.on('close', () => {
    connections.delete(conn);
    for (const [session, owner] of liveSessions) {
      if (owner === conn) liveSessions.delete(session);
    }
  });
});
for (const nsp of ['/', '/futures', '/stock', '/mt5']) {
  io.of(nsp).use((socket, next) => {
    const mode = namespaceModes[nsp] || 'ok';
    if (mode !== 'ok') report(`join ${nsp} ${mode}`);
    if (mode === 'silent') return;  // never acknowledged
    if (mode === 'refuse') {
      next(new Error('namespace refused'));
      return;
    }
    next();
  });
  io.of(nsp).on('connection', (socket) => {
    const h = socket.handshake;
    report(`connect ${nsp} ${JSON.stringify({ url: h.url, headers: h.headers })}`);
    socket.on('disconnect', (reason) => report(`disconnect ${nsp} ${reason}`));
    if (nsp === '/') {
      if (authText !== null) socket.emit('auth', authText);
      return;
    }
    socket.on('trdCmd', (arg) => {
      if (quiet) return;
      if (!Buffer.isBuffer(arg)) {
        report(`badcmd ${nsp} ${String(arg).length}`);
        return;
      }
      let decoded;
      try {
        decoded = decodeCommand(nsp, arg);
      } catch (e) {
        report(`badcmd ${nsp} ${arg.length}`);
        return;
      }
      const at = Date.now();
      report(`cmd ${nsp} ${JSON.stringify({ ...decoded, at })}`);
      answerFromFixture(socket, nsp, decoded, at);
    });
  });
}

const sockets = (nsp) => [...io.of(nsp).sockets.values()];
function replyBytes(nsp, seriesId, ret, type, innerName, innerJson) {
  const family = families[nsp];
  let data = Buffer.alloc(0);
  if (innerName) {
    const inner = root.lookupType(`${family.pkg}.${innerName}`);
    data = Buffer.from(inner.encode(inner.fromObject(innerJson || {})).finish());
  }
  const carrier = family.carrier.fromObject({ series_id: String(seriesId), type: type || 0, ret: ret || {}, data });
  return Buffer.from(family.carrier.encode(carrier).finish());
}
const commands = {
  auth: (text) => sockets('/').forEach((s) => s.emit('auth', text)),
  setauth: (text) => { authText = text; },
  reply: (nsp, seriesId, ret, type, innerName, innerJson) => {
    const bytes = replyBytes(nsp, seriesId, ret, type, innerName, innerJson);
    sockets(nsp).forEach((s) => s.emit('trdRsp', bytes));
  },
  rawreply: (nsp, kind, value) => sockets(nsp).forEach((s) =>
    s.emit('trdRsp', kind === 'bin' ? Buffer.from(value, 'hex') : value)),
  push: (nsp, hex) => sockets(nsp).forEach((s) => s.emit('trdNotice', Buffer.from(hex, 'hex'))),
  notice: (nsp, type, innerName, innerJson) => {
    const bytes = replyBytes(nsp, 0, {}, type, innerName, innerJson);
    sockets(nsp).forEach((s) => s.emit('trdNotice', bytes));
  },
  blast: (nsp, count, type, innerName, innerJson) => {
    const template = JSON.stringify(innerJson || {});
    const text = Buffer.from(`451-${nsp},["trdNotice",{"_placeholder":true,"num":0}]`);
    const header = (opcode, length) => (length < 126
      ? Buffer.from([0x80 | opcode, length])
      : Buffer.from([0x80 | opcode, 126, length >> 8, length & 255]));
    const frames = [];
    for (let i = 0; i < count; i += 1) {
      const bytes = replyBytes(nsp, 0, {}, type, innerName, JSON.parse(template.split('#').join(String(i))));
      frames.push(header(1, text.length), text, header(2, bytes.length), bytes);
    }
    const all = Buffer.concat(frames);
    sockets(nsp).forEach((s) => s.conn.transport.socket._socket.write(all));
    report(`blasted ${count}`);
  },
  cutnotice: (nsp, type, innerName, innerJson, keep) => {
    const family = families[nsp];
    const message = root.lookupType(`${family.pkg}.${innerName}`);
    const whole = Buffer.from(message.encode(message.fromObject(innerJson || {})).finish());
    const carrier = family.carrier.fromObject({ series_id: '0', type, ret: {}, data: whole.subarray(0, keep) });
    const bytes = Buffer.from(family.carrier.encode(carrier).finish());
    sockets(nsp).forEach((s) => s.emit('trdNotice', bytes));
  },
  sessions: (on) => { ownSessions = !!on; },
  withhold: (nsp, type, when) => { withheld.push({ nsp, type, when }); },
  namespace: (nsp, mode) => { namespaceModes[nsp] = mode; },
  refuse: (nsp, on) => { if (on) refusedLogins.add(nsp); else refusedLogins.delete(nsp); },
  inner: (nsp, type, name) => { families[nsp].inner[type] = name; },
  fixtures: (on) => { fixturesOn = !!on; },
  orders: (mode) => { ordersStayQueued = mode === 'queued'; },
  // A working order of nsp filled whole at its price: its pushes, the account moved by it.
  fill: (nsp, orderNo) => {
    if (!fillWorking(nsp, orderNo)) throw new Error(`no working order ${orderNo} under ${nsp}`);
  },
  quiet: (on) => { quiet = !!on; },
  // The quote stand-ins' "price" command as it stands ({exchange, code, last, spread, session}, serve_all.js
  // forwards it): the world's last of that instrument held (scaled) or, without one, moving again.
  price: (cmd) => {
    const key = marketKey(typeof cmd.exchange === 'number' ? exchangeNames[cmd.exchange] : cmd.exchange || 'HKFE', cmd.code || '');
    if (!key) throw new Error(`no instrument ${cmd.exchange}:${cmd.code} in the world`);
    market.hold(key, cmd.last, cmd.spread, cmd.session);
  },
  close: (nsp) => sockets(nsp).forEach((s) => s.disconnect()),
  // The stand-in's market of an MT5 symbol (its bid, and its ask, the bid without one), or the
  // last of a stock held at price (serve_all.js holds it at the quote stand-ins too): the working
  // orders reached by it fill. A stock without a price is let go, moving again.
  market: (nsp, symbol, price, ask) => {
    if (nsp === '/stock') {
      const key = marketKey('', symbol);
      if (!key) throw new Error(`no stock ${symbol} in the world`);
      if (price === undefined || price === null) {
        market.hold(key);
        return;
      }
      market.hold(key, Math.round(Number(price) * 10 ** market.item(key).precision));
      for (const order of book.workingOrders('stock')) {
        if (order.product_code === symbol && stockReached(order)) fillWorking(nsp, order.order_no);
      }
      return;
    }
    mt5Market.set(symbol, { bid: Number(price), ask: Number(ask === undefined ? price : ask) });
    for (const order of book.mt5WorkingOrders()) {
      if (order.symbol === symbol && mt5Reached(order)) fillWorking(nsp, order.order);
    }
  },
  // The TCP connection goes without a close frame: the client sees a dropped link.
  drop: () => connections.forEach((c) => c.transport.socket._socket.destroy()),
  stop: () => {
    server.close();
    connections.forEach((c) => c.close());
    report('stopped');
  },
  restart: () => server.listen(port, '127.0.0.1', () => report(`restarted ${port}`)),
};
// With --serve the gateway stays up until it is stopped.
serveCommands(server, port, commands, (p) => { port = p; }, serve);
