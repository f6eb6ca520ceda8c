'use strict';
// Stand-in of the broker's authentication API under /v2/.
//   node auth_peer.js [cert.pem key.pem]   scripted (see scripted_http.js), on a free port
//   node auth_peer.js --serve [--port N] [cert key]   standalone on 18020: the users of the fixture
//                                          world (fixture_world.js), access tokens that name their user
//                                          (fixture_world.js userToken), refresh, QR codes
//                                          confirmed once scanned (below), a user without a password
//                                          (need_pwd) who sets one, password resets by the world's
//                                          code; the device list holds a foreign device and the
//                                          device ids the user logged in with
// Nobody scans a code by himself: the last code the terminal asked for (or the one named) is
// scanned by the line "scan [CODE]" on the standard input (serve_all.js --stdin: "auth scan") or
// by POST /__control/scan[?code=CODE]; it reports "scanned CODE" (or "scan: no code"). An unscanned
// code answers every poll with status 0, of either phase; a scanned one, from its fourth poll on,
// answers the scan phase (exp=1) with 1 and the confirmation phase with 2, which logs the QR user in.
const crypto = require('crypto');
const { announce, report, takeOption } = require('./peer_common');
const { createScripted, pairsOf } = require('./scripted_http');

const args = process.argv.slice(2);
const servePort = Number(takeOption(args, '--port', 18020));
const serve = args[0] === '--serve';
const files = serve ? args.slice(1) : args;

// The users of the standalone mode come from the fixture world: name -> password, and the users
// without a login password yet (SMS login only), whose token replies carry need_pwd until they set
// one through POST /v2/password. Every user's SMS code is the world's. A user with companies logging
// in as an enterprise (header UserType: Company) without a company id gets the list to choose from,
// and his tokens once he names one of them.
const world = serve ? require('./fixture_world').load() : null;
const users = Object.create(null);
const needPassword = new Set();
const companies = new Map();
for (const user of world ? world.broker.users : []) {
  if (user.needPassword) needPassword.add(user.name); else users[user.name] = user.password;
  if (Array.isArray(user.companies)) companies.set(user.name, user.companies);
}
const smsCode = world ? world.smsCode : '';
const qrUser = world ? world.broker.qrUser : '';
const accessTokens = new Map();
const refreshTokens = new Map();
// code -> { polls, scanned }, in the order asked.
const qrCodes = new Map();
// user -> Map(device_id -> login time) of the logins seen; user -> Set of removed device ids.
const loginDevices = new Map();
const removedDevices = new Map();

// The broker's servers write Hong Kong time, whatever the machine's zone.
const clockText = (date) => require('./fixture_world').hkClock(date);

function noteDevice(user, deviceId) {
  if (!user || !deviceId) return;
  if (!loginDevices.has(user)) loginDevices.set(user, new Map());
  loginDevices.get(user).set(String(deviceId), clockText(new Date()));
}

function devicesOf(user) {
  const list = [{ device_id: 'A1B2C3D4E5F6', device_name: 'desk', operated_at: '2026-01-01 09:00:00' }];
  for (const [id, at] of (loginDevices.get(user) || new Map())) {
    list.push({ device_id: id, device_name: 'Norva Pylon (Linux)', operated_at: at });
  }
  return list;
}

function tokenReply(user, deviceId) {
  noteDevice(user, deviceId);
  const refresh = crypto.randomBytes(24).toString('hex');
  // The middle office tells the user by it.
  const access = require('./fixture_world').userToken(user);
  refreshTokens.set(refresh, user);
  accessTokens.set(access, user);
  return {
    code: 200,
    data: {
      access_token: access,
      refresh_token: refresh,
      expires_in: 7200,
      need_pwd: needPassword.has(user),
    },
  };
}

// The tokens of an accepted login; for an enterprise login of a user with companies, the list
// while no company is named, and 2011100 for a company not his.
function enterpriseReply(req, form, name) {
  const list = companies.get(name);
  if (req.headers.usertype !== 'Company' || !list) return tokenReply(name, form.get('device_id'));
  const chosen = form.get('company_id');
  if (!chosen) return { code: 200, data: { company_list: list } };
  if (!list.some((company) => company.uuid === chosen)) return { code: 2011100 };
  report(`company ${chosen} for ${name}`);
  return tokenReply(name, form.get('device_id'));
}

function bearerUser(req) {
  const header = req.headers.authorization || '';
  return header.startsWith('Bearer ') ? accessTokens.get(header.slice(7)) : undefined;
}

function serveFixture(req, res, url, raw, send) {
  const form = new Map(pairsOf(req.method === 'GET' ? url.search : raw));
  const key = `${req.method} ${url.pathname}`;
  if (key === 'POST /v2/token') {
    if (form.get('grant_type') === 'refresh_token') {
      const user = refreshTokens.get(form.get('refresh_token'));
      send({ body: user ? tokenReply(user, form.get('device_id')) : { code: 2010113 } });
    } else if (!(form.get('username') in users) && !needPassword.has(form.get('username'))) {
      send({ body: { code: 2011100 } });
    } else {
      const name = form.get('username');
      const ok = form.get('pwd_type') === 'sms_code' ? form.get('password') === smsCode : users[name] === form.get('password');
      send({ body: ok ? enterpriseReply(req, form, name) : { code: form.get('pwd_type') === 'sms_code' ? 2011213 : 2011104 } });
    }
  } else if (key === 'POST /v2/qrcode/code') {
    const code = crypto.randomBytes(8).toString('hex');
    qrCodes.set(code, { polls: 0, scanned: false });
    send({ body: { code: 200, data: { redirect_uri: `${form.get('redirect_uri')}?code=${code}`, code } } });
  } else if (key === 'GET /v2/qrcode/status') {
    const code = form.get('code');
    if (!qrCodes.has(code)) {
      send({ body: { code: 200, data: { status: 4 } } });
      return;
    }
    const state = qrCodes.get(code);
    state.polls += 1;
    // Status 1 is the phone's scan: nobody scanned, nothing to tell.
    const status = !state.scanned || state.polls < 3 ? 0 : form.get('exp') === '1' ? 1 : 2;
    const data = status === 2 ? Object.assign({ status, userId: qrUser },
      tokenReply(qrUser).data) : { status };
    send({ body: { code: 200, data } });
  } else if (key === 'POST /v2/password') {
    // The first password of a user who has none.
    const user = bearerUser(req);
    if (!user) {
      send({ body: { code: 2010113 } });
      return;
    }
    users[user] = form.get('password');
    needPassword.delete(user);
    send({ body: { code: 200 } });
  } else if (key === 'PUT /v2/password') {
    // A reset with the code sent to the user's phone or e-mail: the new password is kept.
    const type = form.get('validate_type');
    const user = type === 'phone' ? form.get('phone_number') : type === 'email' ? form.get('email') : undefined;
    if (!user || !(user in users)) {
      send({ body: { code: 2011100 } });
    } else if (form.get('sms_code') !== smsCode) {
      send({ body: { code: 2011213 } });
    } else {
      users[user] = form.get('password');
      send({ body: tokenReply(user, form.get('device_id')) });
    }
  } else if (key === 'GET /v2/devices') {
    // The fixture's foreign device, and every device the user logged in from here, newest last.
    const user = bearerUser(req);
    const list = devicesOf(user).filter((device) => !(removedDevices.get(user) || new Set()).has(device.device_id));
    send({ body: { code: 200, data: { device_list: list } } });
  } else if (key === 'DELETE /v2/device') {
    const user = bearerUser(req);
    let id = '';
    try { id = String(JSON.parse(raw || '{}').device_id || ''); } catch (error) { id = ''; }
    if (!user || !id) {
      send({ body: { code: 2010113 } });
      return;
    }
    if (!removedDevices.has(user)) removedDevices.set(user, new Set());
    removedDevices.get(user).add(id);
    send({ body: { code: 200 } });
  } else if (url.pathname.startsWith('/v2/')) {
    send({ body: { code: 200 } });
  } else {
    send({ status: 404, body: { code: 404 } });
  }
}

// The phone of the QR user scans CODE, or the last code asked for.
function scan(code) {
  const wanted = code || Array.from(qrCodes.keys()).pop();
  if (!wanted || !qrCodes.has(wanted)) {
    report('scan: no code');
    return false;
  }
  qrCodes.get(wanted).scanned = true;
  report(`scanned ${wanted}`);
  return true;
}

function scanControl(req, res, url) {
  if (url.pathname !== '/__control/scan') return false;
  const done = scan(url.searchParams.get('code'));
  res.writeHead(done ? 200 : 404, { 'Content-Type': 'application/json' });
  res.end(JSON.stringify({ scanned: done }));
  return true;
}

const server = createScripted({
  cert: files[0],
  key: files[1],
  fallback: serve ? serveFixture : null,
  control: serve ? scanControl : null,
});
if (serve) {
  require('readline').createInterface({ input: process.stdin }).on('line', (line) => {
    const words = line.trim().split(/\s+/);
    if (words[0] === 'scan') scan(words[1]);
  });
}
if (serve) {
  // Standalone: runs until stopped, beside the other stand-ins.
  server.listen(servePort, '127.0.0.1', () => report(`listening ${servePort}`));
} else {
  announce(server, 0);
}
