// The terminal's chart page: candles of one instrument drawn on a canvas from the terminal's
// local chart data server. The page's name is its file's (index0 ... index3); the fragment of its
// address names the server: #token=<hex>&http=http://127.0.0.1:<port>&ws=ws://127.0.0.1:<port>.
// Over the socket it names itself, takes the terminal's pushes (setSymbol, setResolution,
// changeLan, changeColor, handleSetIntraday, getPriceRance) and reports onVisibleRangeChanged and
// onIntradayChange; bars come over HTTP (config, symbols, history). Everything it receives,
// sends, fetches and is called with is kept in window.__log (the newest 2000 entries).
'use strict';

(function () {
  const MAX_LOG = 2000;
  const MAX_MESSAGE = 64 * 1024;
  const MAX_ANSWER = 8 * 1024 * 1024;
  const MAX_BARS = 5000;
  const FETCH_MS = 30000;
  const REFRESH_MS = 10000;
  const HISTORY_STEPS = 1000;
  const SESSION_WAIT_MS = 1500;

  const log = [];
  window.__log = log;
  function record(entry) {
    log.push(entry);
    if (log.length > MAX_LOG) log.splice(0, log.length - MAX_LOG);
  }

  const RESOLUTIONS = ['1', '5', '15', '30', '60', '1D', '1W'];
  const STEP = { '1': 60, '5': 300, '15': 900, '30': 1800, '60': 3600, '1D': 86400, '1W': 604800 };
  const TEXTS = {
    CHINESE_SIMPLE: { '1': '1分', '5': '5分', '15': '15分', '30': '30分', '60': '60分', '1D': '日K', '1W': '周K',
      connecting: '连接中…', nodata: '暂无数据', noserver: '无法连接图表数据', loading: '加载中…', failed: '加载失败',
      sessions: ['盘中', '盘前', '盘后'], high: '最高', low: '最低' },
    CHINESE_TRADITIONAL: { '1': '1分', '5': '5分', '15': '15分', '30': '30分', '60': '60分', '1D': '日K', '1W': '週K',
      connecting: '連接中…', nodata: '暫無數據', noserver: '無法連接圖表數據', loading: '載入中…', failed: '載入失敗',
      sessions: ['盤中', '盤前', '盤後'], high: '最高', low: '最低' },
    ENGLISH: { '1': '1m', '5': '5m', '15': '15m', '30': '30m', '60': '1h', '1D': '1D', '1W': '1W',
      connecting: 'Connecting…', nodata: 'No data', noserver: 'No chart data server', loading: 'Loading…',
      failed: 'Failed to load',
      sessions: ['Regular', 'Pre', 'Post'], high: 'High', low: 'Low' },
  };
  const THEMES = {
    THEME_BLACK: { name: 'black', bg: '#101216', grid: '#23272e', text: '#969ca6', cross: '#6e7582',
      red: '#f04848', green: '#2cbe68' },
    THEME_WHITE: { name: 'white', bg: '#ffffff', grid: '#e6eaf0', text: '#585f6a', cross: '#a0a6af',
      red: '#cc2222', green: '#0a7d3a' },
  };

  const pageName = document.body.dataset.page || '';
  const fragment = new URLSearchParams(location.hash.slice(1));
  const token = fragment.get('token') || '';
  const httpBase = fragment.get('http') || '';
  const wsBase = fragment.get('ws') || '';
  // Only the terminal's own loopback servers are spoken to.
  const serverKnown = /^[0-9a-f]{16,128}$/i.test(token) &&
    /^http:\/\/127\.0\.0\.1:[0-9]{1,5}$/.test(httpBase) && /^ws:\/\/127\.0\.0\.1:[0-9]{1,5}$/.test(wsBase) &&
    /^index[0-3]$/.test(pageName);

  const state = {
    symbol: '', resolution: '1D', priceScale: 100, productType: 0, colorType: 0, lan: 'CHINESE_SIMPLE',
    theme: 'THEME_BLACK', session: 0, bars: [], range: null, offset: 0, barWidth: 7, noData: false,
    named: false, cross: null, shown: '',
  };

  const bar = document.getElementById('bar');
  const canvas = document.getElementById('chart');
  const statusLine = document.getElementById('status');
  const context = canvas.getContext('2d');

  function texts() { return TEXTS[state.lan] || TEXTS.CHINESE_SIMPLE; }
  function colors() { return THEMES[state.theme] || THEMES.THEME_BLACK; }
  function riseColor() { return state.colorType === 1 ? colors().green : colors().red; }
  function fallColor() { return state.colorType === 1 ? colors().red : colors().green; }
  function decimals() {
    let n = 0;
    for (let scale = state.priceScale; scale >= 10 && n < 10; scale /= 10) n += 1;
    return n;
  }
  function setStatus(key) { statusLine.textContent = key ? texts()[key] : ''; }

  // --- socket ------------------------------------------------------------------------------

  let socket = null;
  let retryMs = 1000;
  function send(text) {
    if (socket && socket.readyState === WebSocket.OPEN) {
      socket.send(text);
      record({ sent: text });
    }
  }
  function sendObject(object) { send(JSON.stringify(object)); }

  function connect() {
    setStatus('connecting');
    socket = new WebSocket(wsBase + '/' + token);
    socket.onopen = () => {
      retryMs = 1000;
      record({ event: 'open' });
      send(pageName);
      state.named = true;
      if (!state.symbol) setStatus('');
      api('config', '').then((config) => record({ fetch: 'config', ok: Array.isArray(config.supported_resolutions) }))
        .catch((error) => record({ fetch: 'config', error: String(error) }));
    };
    socket.onmessage = (event) => receive(event.data);
    socket.onclose = () => {
      record({ event: 'close' });
      state.named = false;
      socket = null;
      setStatus('noserver');
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 10000);
    };
    socket.onerror = () => record({ event: 'error' });
  }

  function receive(text) {
    if (typeof text !== 'string' || text.length > MAX_MESSAGE) {
      record({ error: 'message dropped' });
      return;
    }
    let message;
    try {
      message = JSON.parse(text);
    } catch (e) {
      record({ error: 'not JSON', text: text.slice(0, 200) });
      return;
    }
    if (!message || typeof message !== 'object' || Array.isArray(message) || typeof message.function !== 'string') {
      record({ error: 'not a push', text: text.slice(0, 200) });
      return;
    }
    record(message);
    switch (message.function) {
      case 'setSymbol': return onSetSymbol(message);
      case 'setResolution': return onSetResolution(message.resolution);
      case 'changeLan': return onChangeLan(message.lanType);
      case 'changeColor': return onChangeColor(message.colorType);
      case 'handleSetIntraday': return setSession(message.type, false);
      case 'getPriceRance': return onPriceRange(message);
      default: return undefined;
    }
  }

  function onSetSymbol(message) {
    const symbol = typeof message.symbol === 'string' ? message.symbol.trim() : '';
    if (Number.isInteger(message.precision) && message.precision >= 1 && message.precision <= 1e10) {
      state.priceScale = message.precision;
    }
    const before = shownResolution();
    state.productType = message.productype === 1 ? 1 : 0;
    if (typeof message.interval === 'string' && STEP[message.interval]) state.resolution = message.interval;
    const changed = symbol !== state.symbol;
    state.symbol = symbol;
    if (changed) {
      state.shown = '';
      state.offset = 0;
      if (state.productType === 0 && state.session !== 0) {
        state.session = 0;
        clearTimeout(sessionTimer);
        sessionTimer = null;
      }
    }
    if (changed || shownResolution() !== before) clearBars();
    renderBar();
    if (!symbol) {
      // An answer still on its way is the last symbol's.
      generation += 1;
      setStatus('nodata');
      draw();
      return;
    }
    api('symbols', 'symbol=' + encodeURIComponent(symbol))
      .then((info) => {
        record({ fetch: 'symbols', name: info.name, description: info.description });
        if (Number.isInteger(info.pricescale) && info.pricescale >= 1 && info.pricescale <= 1e10) {
          state.priceScale = info.pricescale;
        }
        // The title names the instrument by the code its pages show, when the answer is still the
        // current symbol's.
        if (symbol === state.symbol && typeof info.description === 'string' && info.description.length <= 64) {
          state.shown = info.description;
          renderBar();
        }
      })
      .catch((error) => record({ fetch: 'symbols', error: String(error) }));
    loadHistory();
  }

  function onSetResolution(resolution) {
    if (typeof resolution !== 'string' || !STEP[resolution]) {
      record({ ignored: 'resolution', resolution: String(resolution) });
      return;
    }
    if (resolution === state.resolution) return;
    const before = shownResolution();
    state.resolution = resolution;
    state.offset = 0;
    renderBar();
    if (shownResolution() !== before) clearBars();
    loadHistory();
  }

  function onChangeLan(lanType) {
    if (TEXTS[lanType]) state.lan = lanType;
    renderBar();
    draw();
    // Named again: the terminal then knows the page took its language.
    if (state.named) send(pageName);
    // The terminal says so too when it has taken a session or when that session's bars have come:
    // the bars are asked for again.
    if (sessionTimer !== null) {
      clearTimeout(sessionTimer);
      sessionTimer = null;
      loadHistory();
    } else if (state.symbol) {
      loadHistory(true);
    }
  }

  function onChangeColor(colorType) {
    state.colorType = colorType === 1 ? 1 : 0;
    draw();
  }

  function onPriceRange(message) {
    const number = (value) => (typeof value === 'number' && Number.isFinite(value) ? value : null);
    state.range = {
      max: number(message.maxPrice), maxTime: number(message.maxPriceTime),
      maxText: typeof message.maxPriceStr === 'string' ? message.maxPriceStr.slice(0, 32) : '',
      min: number(message.minPrice), minTime: number(message.minPriceTime),
      minText: typeof message.minPriceStr === 'string' ? message.minPriceStr.slice(0, 32) : '',
    };
    draw();
  }

  // Session 0 is the regular one; 1 and 2 the US pre- and post-market, shown in minute bars. The
  // server answers the session it has taken from onIntradayChange: until it says it has (its
  // changeLan), or SESSION_WAIT_MS without a word, the page shows no bars and says it is loading.
  let sessionTimer = null;
  function setSession(type, fromPage) {
    if (!Number.isInteger(type) || type < 0 || type > 3) return;
    if (type === state.session) return;
    state.session = type;
    state.offset = 0;
    renderBar();
    generation += 1;
    clearBars();
    if (state.symbol) setStatus('loading');
    sendObject({ function: 'onIntradayChange', type, klineInterval: type !== 0 ? 'realtime' : state.resolution });
    clearTimeout(sessionTimer);
    sessionTimer = setTimeout(() => {
      sessionTimer = null;
      loadHistory();
    }, SESSION_WAIT_MS);
    if (fromPage) record({ clicked: 'session', type });
  }

  // --- data --------------------------------------------------------------------------------

  function api(route, query) {
    const url = httpBase + '/' + token + '/api/' + pageName + '/' + route + (query ? '?' + query : '');
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), FETCH_MS);
    return fetch(url, { signal: controller.signal, cache: 'no-store' })
      .then((response) => {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.text();
      })
      .then((body) => {
        if (body.length > MAX_ANSWER) throw new Error('answer too large');
        const answer = JSON.parse(body);
        if (!answer || typeof answer !== 'object') throw new Error('not an object');
        return answer;
      })
      .finally(() => clearTimeout(timer));
  }

  // Cleared at once whenever other bars are to be loaded: the last instrument's, period's or
  // session's candles never stand under the new one's name while its load runs or fails.
  function clearBars() {
    state.bars = [];
    state.range = null;
    state.noData = false;
    draw();
  }

  let generation = 0;
  let refreshTimer = null;
  function shownResolution() { return state.session !== 0 ? '1' : state.resolution; }

  function loadHistory(refresh) {
    // While a session change waits for the server's word, its bars would be the other session's.
    if (!state.symbol || !serverKnown || sessionTimer !== null) return;
    const current = ++generation;
    const resolution = shownResolution();
    const to = Math.floor(Date.now() / 1000);
    const from = to - STEP[resolution] * HISTORY_STEPS;
    const symbol = state.symbol;
    if (!refresh && state.bars.length === 0) setStatus('loading');
    const query = 'symbol=' + encodeURIComponent(symbol) + '&resolution=' + encodeURIComponent(resolution) +
      '&from=' + from + '&to=' + to;
    api('history', query)
      .then((answer) => {
        if (current !== generation) return;
        const bars = readBars(answer);
        record({ fetch: 'history', symbol, resolution, status: String(answer.s), bars: bars.length });
        if (answer.s === 'error') {
          failed(refresh);
          return;
        }
        state.noData = bars.length === 0;
        if (bars.length > 0 || !refresh) state.bars = bars;
        setStatus(state.bars.length === 0 ? 'nodata' : '');
        draw();
        if (!refresh) sendVisibleRange();
      })
      .catch((error) => {
        if (current !== generation) return;
        record({ fetch: 'history', symbol, resolution, error: String(error) });
        failed(refresh);
      })
      .finally(() => scheduleRefresh());
  }

  // The bars could not be loaded: a refresh keeps the bars it had (this instrument's, at this
  // resolution), any other load shows none and says so.
  function failed(refresh) {
    if (!refresh) state.bars = [];
    state.noData = state.bars.length === 0;
    if (state.noData) setStatus('failed');
    draw();
  }

  function scheduleRefresh() {
    clearTimeout(refreshTimer);
    refreshTimer = setTimeout(() => {
      if (!document.hidden) loadHistory(true); else scheduleRefresh();
    }, state.noData ? 3 * REFRESH_MS : REFRESH_MS);
  }

  // The UDF answer as bars ascending by time; a damaged answer gives none.
  function readBars(answer) {
    if (answer.s !== 'ok') return [];
    const keys = ['t', 'o', 'h', 'l', 'c'];
    if (!keys.every((key) => Array.isArray(answer[key]))) return [];
    const n = answer.t.length;
    if (!keys.every((key) => answer[key].length === n) || n > 20 * MAX_BARS) return [];
    const volumes = Array.isArray(answer.v) && answer.v.length === n ? answer.v : null;
    const byTime = new Map();
    for (let i = 0; i < n; i += 1) {
      const candle = { t: answer.t[i], o: answer.o[i], h: answer.h[i], l: answer.l[i], c: answer.c[i],
        v: volumes ? volumes[i] : 0 };
      if (![candle.t, candle.o, candle.h, candle.l, candle.c].every(Number.isFinite)) continue;
      candle.h = Math.max(candle.h, candle.o, candle.c);
      candle.l = Math.min(candle.l, candle.o, candle.c);
      byTime.set(candle.t, candle);
    }
    return Array.from(byTime.values()).sort((a, b) => a.t - b.t).slice(-MAX_BARS);
  }

  // --- drawing -----------------------------------------------------------------------------

  const AXIS_RIGHT = 64;
  const AXIS_BOTTOM = 18;
  const BAR_TOP = 24;

  function geometry() {
    const width = Math.max(0, Math.floor(canvas.clientWidth || canvas.width));
    const height = Math.max(0, Math.floor(canvas.clientHeight || canvas.height));
    const plotWidth = Math.max(0, width - AXIS_RIGHT);
    const plotHeight = Math.max(0, height - AXIS_BOTTOM);
    const count = Math.max(1, Math.floor(plotWidth / state.barWidth));
    const end = Math.max(0, state.bars.length - state.offset);
    const start = Math.max(0, end - count);
    return { width, height, plotWidth, plotHeight, count, start, end };
  }

  function resize() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(0, window.innerWidth);
    const height = Math.max(0, window.innerHeight - BAR_TOP);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.width = Math.floor(width * ratio);
    canvas.height = Math.floor(height * ratio);
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    draw();
  }

  // Bar times in Beijing time (UTC+8), the zone of every market time the terminal shows, whatever
  // the machine's zone: the UTC fields of the instant moved by eight hours.
  const MARKET_OFFSET_SECONDS = 8 * 3600;
  function timeText(seconds) {
    const date = new Date((seconds + MARKET_OFFSET_SECONDS) * 1000);
    const pad = (n) => String(n).padStart(2, '0');
    if (STEP[shownResolution()] >= 86400) return date.getUTCFullYear() + '-' + pad(date.getUTCMonth() + 1) + '-' + pad(date.getUTCDate());
    return pad(date.getUTCMonth() + 1) + '-' + pad(date.getUTCDate()) + ' ' + pad(date.getUTCHours()) + ':' + pad(date.getUTCMinutes());
  }

  function draw() {
    const look = colors();
    const g = geometry();
    context.fillStyle = look.bg;
    context.fillRect(0, 0, g.width, g.height);
    const shown = state.bars.slice(g.start, g.end);
    if (shown.length === 0 || g.plotHeight < 10) return;
    let high = -Infinity;
    let low = Infinity;
    for (const candle of shown) {
      high = Math.max(high, candle.h);
      low = Math.min(low, candle.l);
    }
    if (high === low) { high += 1 / state.priceScale; low -= 1 / state.priceScale; }
    const pad = (high - low) * 0.06;
    high += pad;
    low -= pad;
    const y = (price) => Math.round(((high - price) / (high - low)) * (g.plotHeight - 1));
    const places = decimals();

    // Grid and price axis.
    context.font = '11px "WenQuanYi Micro Hei", sans-serif';
    context.textBaseline = 'middle';
    for (let i = 0; i <= 4; i += 1) {
      const price = high - ((high - low) * i) / 4;
      const row = Math.min(g.plotHeight - 1, y(price));
      context.fillStyle = look.grid;
      context.fillRect(0, row, g.plotWidth, 1);
      context.fillStyle = look.text;
      context.fillText(price.toFixed(places), g.plotWidth + 4, Math.max(6, Math.min(g.plotHeight - 6, row)));
    }
    // Time axis: four labels.
    context.textBaseline = 'top';
    for (let i = 0; i < 4; i += 1) {
      const index = Math.floor((shown.length * (i + 0.5)) / 4);
      if (index >= shown.length) continue;
      const x = index * state.barWidth;
      context.fillStyle = look.grid;
      context.fillRect(x, 0, 1, g.plotHeight);
      context.fillStyle = look.text;
      context.fillText(timeText(shown[index].t), Math.max(0, x - 30), g.plotHeight + 3);
    }

    // Candles: solid bodies and one-pixel wicks on whole pixels, in the pushed colour mode.
    const body = Math.max(1, state.barWidth - 2);
    shown.forEach((candle, i) => {
      const left = i * state.barWidth;
      const centre = left + Math.floor(body / 2);
      context.fillStyle = candle.c >= candle.o ? riseColor() : fallColor();
      const top = y(Math.max(candle.o, candle.c));
      const bottom = y(Math.min(candle.o, candle.c));
      context.fillRect(centre, y(candle.h), 1, Math.max(1, y(candle.l) - y(candle.h) + 1));
      context.fillRect(left, top, body, Math.max(1, bottom - top + 1));
    });

    // The highest and lowest prices of the shown bars, as the terminal reported them.
    const range = state.range;
    if (range) {
      context.fillStyle = look.text;
      context.textBaseline = 'top';
      const marks = [[range.maxTime, range.maxText, texts().high], [range.minTime, range.minText, texts().low]];
      for (const [time, text, caption] of marks) {
        const index = shown.findIndex((candle) => candle.t === time);
        if (index < 0 || !text) continue;
        const candle = shown[index];
        const row = caption === texts().high ? y(candle.h) - 14 : y(candle.l) + 2;
        context.fillText(caption + ' ' + text, Math.min(g.plotWidth - 80, index * state.barWidth), Math.max(0, row));
      }
    }

    // Last price line.
    const last = state.bars[state.bars.length - 1];
    if (last && state.offset === 0) {
      const row = y(last.c);
      context.fillStyle = last.c >= last.o ? riseColor() : fallColor();
      for (let x = 0; x < g.plotWidth; x += 6) context.fillRect(x, row, 3, 1);
      context.fillRect(g.plotWidth, row - 8, AXIS_RIGHT, 16);
      context.fillStyle = '#ffffff';
      context.textBaseline = 'middle';
      context.fillText(last.c.toFixed(places), g.plotWidth + 4, row);
    }

    // Crosshair.
    if (state.cross && state.cross.x < g.plotWidth && state.cross.y < g.plotHeight) {
      context.fillStyle = look.cross;
      context.fillRect(0, state.cross.y, g.plotWidth, 1);
      context.fillRect(state.cross.x, 0, 1, g.plotHeight);
      const price = high - (state.cross.y / (g.plotHeight - 1)) * (high - low);
      context.fillRect(g.plotWidth, state.cross.y - 8, AXIS_RIGHT, 16);
      context.fillStyle = look.bg;
      context.textBaseline = 'middle';
      context.fillText(price.toFixed(places), g.plotWidth + 4, state.cross.y);
    }
  }

  // --- the page's own controls -------------------------------------------------------------

  function renderBar() {
    bar.textContent = '';
    const title = document.createElement('span');
    title.className = 'title';
    title.textContent = state.symbol ? (state.shown ? state.symbol.split('|')[0] + '|' + state.shown : state.symbol) : pageName;
    bar.appendChild(title);
    for (const resolution of RESOLUTIONS) {
      const button = document.createElement('button');
      button.textContent = texts()[resolution];
      button.dataset.resolution = resolution;
      if (resolution === state.resolution && state.session === 0) button.className = 'on';
      button.onclick = () => {
        record({ clicked: 'resolution', resolution });
        if (state.session !== 0) setSession(0, true);
        onSetResolution(resolution);
        sendObject({ function: 'onIntradayChange', type: state.session, klineInterval: resolution });
      };
      bar.appendChild(button);
    }
    if (state.productType === 1) {
      const gap = document.createElement('span');
      gap.className = 'gap';
      bar.appendChild(gap);
      texts().sessions.forEach((caption, type) => {
        const button = document.createElement('button');
        button.textContent = caption;
        button.dataset.session = String(type);
        if (type === state.session) button.className = 'on';
        button.onclick = () => setSession(type, true);
        bar.appendChild(button);
      });
    }
  }

  let rangeTimer = null;
  function sendVisibleRange() {
    clearTimeout(rangeTimer);
    rangeTimer = setTimeout(() => {
      const g = geometry();
      if (g.end <= g.start) return;
      sendObject({ function: 'onVisibleRangeChanged', beginTime: state.bars[g.start].t,
        endTime: state.bars[g.end - 1].t, resolution: shownResolution() });
    }, 300);
  }

  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    const widths = [3, 5, 7, 9, 13, 17, 25];
    const at = Math.max(0, widths.indexOf(state.barWidth));
    const next = widths[Math.max(0, Math.min(widths.length - 1, at + (event.deltaY < 0 ? 1 : -1)))];
    if (next === state.barWidth) return;
    state.barWidth = next;
    draw();
    sendVisibleRange();
  }, { passive: false });

  let drag = null;
  canvas.addEventListener('mousedown', (event) => { drag = { x: event.offsetX, offset: state.offset }; });
  window.addEventListener('mouseup', () => { if (drag) { drag = null; sendVisibleRange(); } });
  canvas.addEventListener('mousemove', (event) => {
    if (drag) {
      const moved = Math.round((event.offsetX - drag.x) / state.barWidth);
      const most = Math.max(0, state.bars.length - 10);
      state.offset = Math.max(0, Math.min(most, drag.offset + moved));
    }
    state.cross = { x: event.offsetX, y: event.offsetY };
    draw();
  });
  canvas.addEventListener('mouseleave', () => { state.cross = null; draw(); });
  window.addEventListener('resize', resize);

  // --- what the terminal runs in the page ----------------------------------------------------

  window.onThemesChanged = function (theme, folder) {
    record({ call: 'onThemesChanged', theme: String(theme), folder: String(folder) });
    if (!THEMES[theme]) return;
    state.theme = theme;
    document.body.className = THEMES[theme].name;
    draw();
  };

  window.handleSetIntraday = function (type) {
    record({ call: 'handleSetIntraday', type });
    setSession(type, false);
  };

  document.body.className = colors().name;
  renderBar();
  resize();
  if (serverKnown) {
    connect();
  } else {
    record({ error: 'no chart data server in the page address' });
    setStatus('noserver');
  }
})();
