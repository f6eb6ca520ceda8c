'use strict';
// Each user of the fixture world gets his own profile from the middle office stand-in (--serve):
// the one the bearer token of his login at the authentication stand-in names, each in a process
// of its own, as the terminal reaches them.
const test = require('node:test');
const assert = require('node:assert');
const world = require('./fixture_world').load();
const { serving } = require('./served_peer');

test('a login\'s token brings that user\'s own profile: his mobile and area code, his e-mail, his name', async (t) => {
  const auth = await serving(t, 'auth_peer.js');
  const office = await serving(t, 'middle_office_peer.js');
  const login = async (user) => {
    const form = new URLSearchParams({ username: user.name, password: user.password, grant_type: 'password', device_id: 'D1' });
    const reply = await (await fetch(`${auth}/v2/token`, { method: 'POST', body: form.toString(),
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' } })).json();
    assert.strictEqual(reply.code, 200, `${user.name} logs in`);
    return reply.data.access_token;
  };
  const profile = async (token) => (await (await fetch(`${office}/account/norva/info/new`,
    { headers: token ? { Authorization: `Bearer ${token}` } : {} })).json()).data.user;
  const base = world.broker.profile;
  const rows = [
    { user: '8613800138000', want: { mobile: '13800138000', phoneAreaCode: '86', email: 'chen.ming@norva.test', name: 'Chen Ming' } },
    { user: '85260000001', want: { mobile: '60000001', phoneAreaCode: '852', email: base.email, name: base.name } },
    { user: 'demo@norva.test', want: { mobile: base.mobile, phoneAreaCode: base.phoneAreaCode, email: 'demo@norva.test', name: base.name } },
  ];
  for (const row of rows) {
    const got = await profile(await login(world.users.get(row.user)));
    assert.deepStrictEqual(Object.fromEntries(Object.keys(row.want).map((k) => [k, got[k]])), row.want, row.user);
    assert.strictEqual(got.address, base.address, `${row.user}: the rest of the broker's profile`);
  }
  // No token, or one the world did not give: the broker's profile as it stands.
  for (const token of [undefined, 'not-a-token']) {
    assert.deepStrictEqual(await profile(token), base, String(token));
  }
});
