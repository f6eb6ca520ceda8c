#!/usr/bin/env bash
# The main window at its own minimum size, 1480 x 728, in 简体中文 with the shipped layout: 我的 →
# 港股 (S2001 unlocked through the form over it) shows the fixture's holding (its name and
# quantity) in a row inside the tab's view, 常用 scrolled into sight lays none of its group labels
# and entry buttons over another; 交易 keeps its chart pane at least 150 px tall above the trading
# area, the tabs of its trade pages whole and ending left of the refresh and hide buttons; 美股热点 beside the instrument page ends its 涨跌分布 inside its card. At 1920 x 1080 the
# same, the minute chart beside the histogram. Started again in English, the pages of HSI and DJI
# show every header of their constituents whole at both sizes. Screenshots min_*.png, full_*.png
# and en_*.png are kept to be looked at. At both sizes and in both languages, 交易 with each account
# kind (S2001 on 港股 and on 美股, F1001, M3001) keeps each pane whole: the tab page with its tabs
# whole left of the buttons and its table's first columns in view, the account bar, the MT5 chart
# and the ticket at their widths (the row scrolls where the window cannot hold them side by side,
# and scrolled to its end shows the ticket whole; at 1920 x 1080 nothing scrolls and the ticket is
# whole in view with the MT5 chart beside it; at 1480 x 728 the MT5 chart gives way to the others),
# every text as wide as it asks; and 我的's four summaries, locked and unlocked, paint every text
# whole (the forex one's 账户余额 and 保证金 among them). Then 繁體中文, chosen live while 我的
# is shown, at 1480 x 728 again; every account bar names the account's own type. Each table keeps
# its instrument, its side and its telling figure locked, every other column no wider than the
# room beside them (dragged to its end the bar shows the last one whole), no locked figure cut and
# every other cell whole or cut with "..."; 操作's buttons on a working order start its 改单 (left)
# and ask its 撤单 (right).
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_min_size.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_trade_env.sh"
source "$HERE/terminal_quote_env.sh"

# The fixture's Hong Kong holding: its code, the name the world gives it, its quantity.
read -r HOLD_CODE HOLD_QTY < <(fixture '" ".join(str(p[k]) for p in d["stockReplies"]["PortfolioRsp"]["product"] if p["exchange_code"] == "SEHK" for k in ("product_code", "qty"))')
HOLD_NAME=$(/usr/bin/python3 -c '
import json, sys
world = json.load(open(sys.argv[1], encoding="utf-8"))["instruments"]
print(next(i["names"][0] for i in world if i["code"] == sys.argv[2]))' "$FIXTURES/broker.json" "$HOLD_CODE")

# sized WIDTH HEIGHT: the main window is that large.
sized() { tree find --object MainWnd | awk -v w="$1" -v h="$2" '{ exit !($3 == w && $4 == h) }'; }
resize_to() {
  WIDTH=$1
  HEIGHT=$2
  xdotool windowsize "$MAIN_ID" "$1" "$2"
  terminal_wait 10 sized "$1" "$2" || terminal_fail "the main window did not take $1 x $2"
  sleep 1
}

# least CHECK ARGS: one check of check_least_size.py over the widget tree, its findings printed.
least() {
  tree dump > "$WORK/tree_least.json"
  /usr/bin/python3 "$HERE/check_least_size.py" "$WORK/tree_least.json" "$@"
}

# layout CHECK: one check of the widget tree's rects (check_layout below), its findings printed.
layout() {
  tree dump > "$WORK/tree_layout.json"
  /usr/bin/python3 - "$WORK/tree_layout.json" "$HERE" "$@" << 'PY'
import json, re, sys
sys.path.insert(0, sys.argv[2])
import widget_tree
nodes = list(widget_tree.walk(json.load(open(sys.argv[1], encoding="utf-8"))))
check, args = sys.argv[3], sys.argv[4:]

def inside(n, name):
    return any(p.get("object") == name for p in n["parents"])

def cls(n, name):
    return name in [widget_tree.short(c) for c in n.get("classes", [])]

def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]

def shown(name):
    return [n for n in nodes if n.get("object") == name and n.get("visible")]

if check == "holding":
    # The holding's row among the visible rows of the summary's trade pages, and that row inside
    # the tab's view: under the table's header, above the view's bottom.
    name, qty = args
    view = shown("self_market_page")
    tables = [n for n in nodes if "cells" in n and n.get("visible") and inside(n, "self_hk_summary")]
    if not view or not tables:
        sys.exit("no trade page under the Hong Kong summary")
    vx, vy, vw, vh = [p for p in view if inside(p, "panel_self")][0]["rect"]
    for table in tables:
        for index, row in enumerate(table["cells"]):
            cells = [c.strip() for c in row]
            if name in cells and qty in cells:
                x, y, w, h = table["rect"]
                # Under a header of 27 px, rows of 26 px or less.
                top = y + 27 + 26 * index
                print(f"holding row {index}: {' | '.join(cells)}; its top at {top}, the view {vy}..{vy + vh}")
                sys.exit(0 if vy <= top and top + 24 <= vy + vh else f"the holding's row lies outside the view")
    sys.exit(f"no row of {name} {qty} shown: {[t['cells'] for t in tables]}")

if check == "grid":
    # Every group label box and entry button of the grid apart from every other.
    grid = args[0]
    boxes = []
    for n in nodes:
        if not n.get("visible") or not inside(n, grid):
            continue
        if n.get("object", "").startswith("self_business_entry_"):
            boxes.append((n.get("text", ""), n["rect"]))
        if n.get("object") == "self_business_group":
            boxes.append((n.get("text", "").replace("\n", "/"), n["parents"][-1]["rect"]))
    bad = [(a, b) for i, a in enumerate(boxes) for b in boxes[i + 1:] if overlap(a[1], b[1])]
    print(f"{len(boxes)} labels and buttons in {grid}, {len(bad)} pairs over each other")
    for a, b in bad[:5]:
        print(f"  {a[0]} {a[1]} over {b[0]} {b[1]}")
    sys.exit(0 if len(boxes) >= 8 and not bad else 1)

if check == "chart":
    # The chart pane above the trading widget: at least the height asked.
    least = int(args[0])
    panes = [n for n in nodes if cls(n, "CChartPanel") and n.get("visible") and inside(n, "CPanelTrade")]
    trading = shown("tradingWidget")
    if not panes or not trading:
        sys.exit("no chart pane or trading widget")
    chart, below = panes[0]["rect"], trading[0]["rect"]
    print(f"chart pane {chart}, trading widget {below}")
    sys.exit(0 if chart[3] >= least and chart[1] + chart[3] <= below[1] else 1)

if check == "tabs":
    # Every tab of the shown trade page's main row ends left of the refresh and hide buttons; the
    # whole title asked for is among them, cut or (with "whole") whole.
    title, whole = args[0], args[1:] == ["whole"]
    buttons = [b["rect"] for name in ("trade_refresh_button", "trade_hide_button") for b in shown(name)]
    rows = [n for n in nodes if n.get("visible") and n.get("object", "").endswith("_main_tabs") and
            inside(n, "tradingWidget")]
    if not buttons or not rows:
        sys.exit("no refresh and hide buttons or no trade tab row")
    left = min(b[0] for b in buttons)
    tabs = [n for n in nodes if "tab" in n and n["parents"] and n["parents"][-1] is rows[0]]
    for t in tabs:
        print(f"tab {t.get('text')!r} shown {t.get('shown')!r} at {t['tab']}")
    print(f"tab row {rows[0]['rect']}, buttons from x {left}: {buttons}")
    named = [t for t in tabs if t.get("text") == title]
    if not named:
        sys.exit(f"no tab {title}")
    shown_text = named[0].get("shown", title)
    cut = shown_text.endswith("\u2026") and title.startswith(shown_text[:-1])
    if not (shown_text == title or (cut and not whole)):
        sys.exit(f"the tab {title} paints {shown_text!r}")
    sys.exit(0 if all(t["tab"][0] + t["tab"][2] <= left for t in tabs) else 1)

if check == "histogram":
    # The rise/fall histogram and all it shows end inside its upper area's right margin.
    areas, bars = shown("hotspotUpperArea"), shown("hotspotHistogram")
    areas = [a for a in areas if inside(a, "quote_page_3001")]
    bars = [b for b in bars if inside(b, "quote_page_3001")]
    if not areas or not bars:
        sys.exit("no histogram on 美股热点")
    ax, ay, aw, ah = areas[0]["rect"]
    hx, hy, hw, hh = bars[0]["rect"]
    parts = [n for n in nodes if n.get("visible") and any(p is bars[0] for p in n["parents"])]
    last = max([hx + hw] + [n["rect"][0] + n["rect"][2] for n in parts])
    # The area's side margin: 20 px, 8 on a board narrower than 900 px.
    margin = 8 if aw < 900 else 20
    print(f"histogram {bars[0]['rect']} ending at {last}, its area {areas[0]['rect']} (margin {margin})")
    sys.exit(0 if last <= ax + aw - margin + 1 else 1)

if check == "titles":
    # Every header of the constituents drawn whole.
    tables = shown("relate_stock_table")
    if not tables or "clippedTitles" not in tables[0]:
        sys.exit("no constituents table with its titles")
    clipped = tables[0]["clippedTitles"]
    print(f"constituents table {tables[0]['rect']}, titles cut: {clipped}")
    sys.exit(1 if clipped else 0)
if check == "labels":
    # Every text of the panes inside the object, on screen or scrolled to, as wide as it asks.
    within = args[0]
    cut = [n for n in nodes if n.get("visible") and inside(n, within) and n.get("text") and "hint" in n
           and (cls(n, "CSimpleTextWidget") or cls(n, "QLabel")) and n["rect"][2] < n["hint"]]
    for n in cut[:8]:
        print(f"  {n.get('object') or widget_tree.short(n['class'])} {n['text']!r}: {n['rect'][2]} px of {n['hint']}")
    sys.exit(1 if cut else 0)

if check == "panes":
    # The shown trade panel: the tab page, the account bar, the MT5 chart and the ticket each keep
    # their width; every main tab reads whole and ends left of the refresh and hide buttons; the
    # first columns of the tab page's table lie inside it and inside the trading widget's view.
    trading = shown("tradingWidget")
    rows = [n for n in nodes if n.get("visible") and inside(n, "tradingWidget") and
            n.get("object") in ("stock_main_tabs", "future_main_tabs", "mt5_top_tabs")]
    buttons = [b["rect"] for name in ("trade_refresh_button", "trade_hide_button") for b in shown(name)]
    if not trading or not rows or not buttons:
        sys.exit("no trading widget, trade tab row or refresh and hide buttons")
    vx, vy, vw, vh = trading[0]["rect"]
    page = rows[0]["parents"][-1]
    px, py, pw, ph = page["rect"]
    widths = {"tab page": pw}
    for name in ("trade_account_bar", "mt5_chart_area", "stock_ticket", "hk_future_ticket", "mt5_ticket_area"):
        for n in shown(name):
            if inside(n, "tradingWidget"):
                widths[name] = n["rect"][2]
    print("panes: " + ", ".join(f"{k} {v}" for k, v in widths.items()) + f"; the trading widget {vw} wide")
    left = min(b[0] for b in buttons)
    tabs = [n for n in nodes if "tab" in n and n["parents"] and n["parents"][-1] is rows[0]]
    bad = [t for t in tabs if t.get("shown", t.get("text")) != t.get("text") or t["tab"][0] + t["tab"][2] > left]
    print("tabs: " + ", ".join(f"{t.get('text')!r} as {t.get('shown')!r} to {t['tab'][0] + t['tab'][2]}" for t in tabs)
          + f"; the buttons from {left}")
    tables = [n for n in nodes if "cells" in n and n.get("visible") and any(p is page for p in n["parents"])]
    heads = sorted((h for h in nodes if tables and any(p is tables[0] for p in h["parents"]) and h.get("text")
                    and h.get("visible") and cls(h, "QAbstractButton")), key=lambda h: h["rect"][0])[:3]
    out = [h.get("text") for h in heads if not (px <= h["rect"][0] and h["rect"][0] + h["rect"][2] <= min(px + pw, vx + vw))]
    print("first columns: " + ", ".join(f"{h.get('text')} {h['rect'][0]}..{h['rect'][0] + h['rect'][2]}" for h in heads))
    small = [k for k, v in widths.items() if v < 200]
    sys.exit(0 if len(tabs) >= 3 and not bad and len(heads) == 3 and not out and not small else
             f"tabs cut or under the buttons: {[t.get('text') for t in bad]}, columns outside: {out}, narrow: {small}")

if check == "telling":
    # The shown table's row numbers and the columns titled, its first after them, whole at once
    # inside the table and the trading widget's view; with "query", every part of the history
    # query bar over it whole inside the bar and the view.
    titles, query = args[0].split("|"), args[1:] == ["query"]
    trading = shown("tradingWidget")
    tables = [n for n in nodes if "cells" in n and n.get("visible") and inside(n, "tradingWidget")]
    if not trading or not tables:
        sys.exit("no table shown in the trading widget")
    vx, vy, vw, vh = trading[0]["rect"]
    table = tables[0]
    tx, ty, tw, th = table["rect"]
    # The header cells: the table's buttons in its first 30 px, not those of its rows.
    heads = sorted((h for h in nodes if any(p is table for p in h["parents"]) and h.get("visible") and h.get("text")
                    and cls(h, "QAbstractButton") and h["rect"][1] < ty + 30), key=lambda h: h["rect"][0])[:len(titles) + 1]
    def whole(r, x, w):
        return x <= r[0] and r[0] + r[2] <= x + w
    out = [h.get("text", "") for h in heads if not (whole(h["rect"], tx, tw) and whole(h["rect"], vx, vw))]
    read = [h.get("text", "") for h in heads[1:]]
    print("telling columns: " + ", ".join(f"{h.get('text', '')} {h['rect'][0]}..{h['rect'][0] + h['rect'][2]}" for h in heads)
          + f"; the table {tx}..{tx + tw}, the view {vx}..{vx + vw}")
    bad = []
    wrong = [f"{got} for {want}" for got, want in zip(read, titles) if got not in want.split("^")]
    if query:
        bars = [n for n in nodes if cls(n, "CHisQueryBar") and n.get("visible") and inside(n, "tradingWidget")]
        if not bars:
            sys.exit("no history query bar shown")
        bx, by, bw, bh = bars[0]["rect"]
        parts = [n for n in nodes if n.get("visible") and n["parents"] and n["parents"][-1] is bars[0]]
        bad = [n.get("text") or widget_tree.short(n["class"]) for n in parts
               if not (whole(n["rect"], bx, bw) and whole(n["rect"], vx, vw) and by <= n["rect"][1]
                       and n["rect"][1] + n["rect"][3] <= by + bh)]
        print(f"query bar {bars[0]['rect']}: " + ", ".join(f"{n.get('text') or widget_tree.short(n['class'])} {n['rect']}" for n in parts))
        if len(parts) < 5:
            bad.append(f"{len(parts)} parts")
    sys.exit(0 if len(read) == len(titles) and not wrong and not out and not bad else
             f"columns read {read}: {wrong}; outside: {out}; query bar parts cut: {bad}")

if check == "reach":
    # The shown table beside its locked columns (the row numbers and as many as titles given):
    # every scrolling column no wider than the room right of them, so some turn of the bar shows
    # it whole (with "end", the last one whole there now); every locked figure whole, every other
    # cell whole or cut with "..." where it meets an edge, never running on under a neighbour.
    said, end = [set(t.split("^")) for t in args[0].split("|")], args[1:] == ["end"]
    count = len(said)
    tables = [n for n in nodes if "cells" in n and n.get("visible") and inside(n, "tradingWidget")]
    if not tables:
        sys.exit("no table shown in the trading widget")
    table = tables[0]
    tx, ty, tw, th = table["rect"]
    heads = sorted((h for h in nodes if any(p is table for p in h["parents"]) and h.get("visible") and h.get("text")
                    and cls(h, "QAbstractButton") and h["rect"][1] < ty + 30), key=lambda h: h["rect"][0])
    # The locked header cells by their titles: scrolled, the others slide under them.
    locked = [h for h in heads if any(h.get("text") in t for t in said)]
    rest = [h for h in heads if not any(h is k for k in locked) and h["rect"][0] > tx + 1]
    bars = [b for b in nodes if cls(b, "CScrollBar") and b.get("visible") and any(p is table for p in b["parents"])
            and b["rect"][3] > b["rect"][2]]
    if len(locked) != count:
        sys.exit(f"locked columns {[h.get('text') for h in locked]} for {args[0]}")
    edge = max(h["rect"][0] + h["rect"][2] for h in locked) - 1
    room = tx + tw - (bars[0]["rect"][2] if bars else 0) - edge
    narrow = [f"{h.get('text')} {h['rect'][2]}" for h in rest if h["rect"][2] - 1 > room]
    last = max(rest, key=lambda h: h["rect"][0]) if rest else None
    apart = not end or last is None or (edge <= last["rect"][0] and last["rect"][0] + last["rect"][2] - 1 <= edge + room)
    names = table.get("titles", [])
    cut, runs = [], []
    for texts, shown in zip(table["cells"], table.get("shown", table["cells"])):
        for index, (text, seen) in enumerate(zip(texts, shown)):
            if seen == text:
                continue
            # A locked figure is never cut; a locked name may be, with "...".
            if index < count and re.fullmatch(r"[-+]?[\d,.]+%?", text.strip()):
                cut.append(f"{names[index] if index < len(names) else index}: {seen!r} of {text!r}")
            elif not (seen.endswith("...") and text.startswith(seen[:-3])):
                runs.append(f"{names[index] if index < len(names) else index}: {seen!r} of {text!r}")
    print(f"room {room} px right of the locked columns at {edge}; scrolling: "
          + ", ".join(f"{h.get('text')} {h['rect'][2]}" for h in rest)
          + (f"; the last, {last.get('text')}, at {last['rect'][0]}..{last['rect'][0] + last['rect'][2]}" if end and last else ""))
    sys.exit(0 if rest and not narrow and apart and not cut and not runs else
             f"wider than the room: {narrow}; the last apart: {apart}; locked cut: {cut}; run on: {runs}")

if check == "foot":
    # The ticket's scroll area ends inside the ticket and the trading widget's view, its vertical
    # bar showing beside it; with a text, that send button lies inside the area.
    trading = shown("tradingWidget")
    areas = [n for n in nodes if cls(n, "QScrollArea") and n.get("visible") and inside(n, "tradingWidget")]
    if not trading or not areas:
        sys.exit("no ticket scroll area")
    area = areas[0]
    ticket = area["parents"][-2]
    vx, vy, vw, vh = trading[0]["rect"]
    ax, ay, aw, ah = area["rect"]
    bars = [n for n in nodes if cls(n, "QScrollBar") and n.get("visible") and any(p is area for p in n["parents"])
            and n["rect"][3] > n["rect"][2]]
    row = shown("trade_row_scroll")
    bottom = min(vy + vh - (row[0]["rect"][3] if row else 0), ticket["rect"][1] + ticket["rect"][3])
    sends = [n for n in nodes if n.get("visible") and cls(n, "QAbstractButton") and args and n.get("text") == args[0]
             and any(p is area for p in n["parents"]) and ay <= n["rect"][1] and n["rect"][1] + n["rect"][3] <= ay + ah]
    print(f"ticket scroll area {area['rect']} in {ticket['rect']}, on screen to {bottom}; its bar {[b['rect'] for b in bars]}; "
          f"send {[n['rect'] for n in sends]}")
    sys.exit(0 if ay + ah <= bottom and bars and (not args or sends) else 1)

if check == "close":
    # Wherever the row stands, the positions table shows no part of a row's buttons (the column
    # titled) without its symbol whole beside it.
    buttons, symbol = args
    trading = shown("tradingWidget")
    vx, vy, vw, vh = trading[0]["rect"]
    heads = [h for h in nodes if h.get("visible") and cls(h, "QAbstractButton") and inside(h, "CPostionMt5Page")]
    seen = lambda r: r[0] < vx + vw and vx < r[0] + r[2]
    whole = lambda r: vx <= r[0] and r[0] + r[2] <= vx + vw
    cells = [h for h in heads if h.get("text") in buttons.split("^")]
    names = [h for h in heads if h.get("text") in symbol.split("^")]
    print(f"buttons' column {[c['rect'] for c in cells]}, symbol {[n['rect'] for n in names]} in the view {vx}..{vx + vw}")
    sys.exit(0 if cells and names and (not seen(cells[0]["rect"]) or whole(names[0]["rect"])) else 1)

if check == "ticket":
    # The row scrolled to its end: the ticket ends inside the trading widget's view, whole.
    trading = shown("tradingWidget")
    tickets = [n for name in ("stock_ticket", "hk_future_ticket", "mt5_ticket_area") for n in shown(name)
               if inside(n, "tradingWidget")]
    if not trading or not tickets:
        sys.exit("no trading widget or ticket")
    vx, vy, vw, vh = trading[0]["rect"]
    x, y, w, h = tickets[0]["rect"]
    print(f"ticket {tickets[0]['rect']} in the view {trading[0]['rect']}")
    sys.exit(0 if vx <= x and x + w <= vx + vw else 1)

sys.exit(f"no check {check}")
PY
}

# The trade panes of each account kind, a row a case: the account, the key that reaches it in the
# bar's selector, the stand-in, login and field its unlock is decoded as, the stock market picked,
# and the MT5 chart at 1480 x 728 (hidden: it gives way to the others; - none).
PANE_CASES=(
  "S2001 Up stock CLIENT_AUTH_REQ client_acc_code 港股 -"
  "S2001 Up stock CLIENT_AUTH_REQ client_acc_code 美股 -"
  "F1001 - oms LOGIN_REQ account - -"
  "M3001 Down mt5 LOGIN_REQ client_acc_code - hidden"
)
# The tables of each account kind, a row a page: the kind, the main tab and the group's tab that
# reach it (- none), the titles that tell its rows apart (all kept in view at once, after the row
# numbers: the instrument, the side beside it where the rows have one, the row's telling figure),
# whether a history query bar stands over it (query: pressed, it fills the table), and the ticket
# whose 改单 the row's 操作 buttons start (- none).
TABLE_CASES=(
  "stock 持仓 - 证券名称|证券代码|持仓数量|浮动盈亏 - -"
  "stock 订单 当前挂单 证券名称|证券代码|委托方向|委托价格 - stock_ticket"
  "stock 订单 当日成交 证券名称|证券代码|买卖方向|成交均价 - -"
  "stock 订单 当日委托 证券名称|证券代码|委托方向|委托价格 - -"
  "stock 交易历史 历史委托 证券名称|证券代码|委托方向|委托价格 query -"
  "stock 交易历史 历史成交 证券名称|证券代码|委托方向|成交均价 query -"
  "oms 持仓 - 合约名称|合约代码|买卖方向|持仓数量|浮动盈亏 - -"
  "oms 订单 当前挂单 合约名称|合约代码|买卖方向|委托价格 - hk_future_ticket"
  "oms 订单 当日成交 合约名称|合约代码|买卖方向|成交均价 - -"
  "oms 订单 当日委托 合约名称|合约代码|买卖方向|委托价格 - -"
  "oms 交易历史 历史委托 合约代码|买卖方向|委托价格 query -"
  "oms 交易历史 历史成交 合约代码|买卖方向|成交均价 query -"
  "mt5 持仓 - 操作|交易品种|方向 - -"
  "mt5 挂单 - 操作|交易品种|方向 - -"
  "mt5 当日成交 - 交易品种|方向|成交价 - -"
  "mt5 历史订单 历史持仓 交易品种|方向|交易量 query -"
  "mt5 历史订单 历史订单 交易品种|方向|价格 query -"
  "mt5 历史订单 历史成交 交易品种|方向|成交价 query -"
)
# group_tab TEXT: the tab of the shown group (订单, 交易历史) whose title begins with TEXT.
group_tab() {
  local x y w h
  read -r x y w h _ < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("tab") and n.get("visible") and n.get("text", "").startswith(sys.argv[2]) and \
            any(p.get("object", "").endswith(("_order_tabs", "_history_tabs")) for p in n["parents"]):
        print(*n["tab"])
        break
else:
    sys.exit(1)' "$E2E_HERE" "$1") || terminal_fail "no group tab $1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.8
}
# telling_titles A|B|...: the titles in TRADE_LANGUAGE, each as every translation its contexts
# ship (a table's own may differ from the most common) or itself, where a table ships none (the
# languages' own run tells those), joined by "^".
telling_titles() {
  /usr/bin/python3 - "$1" "${TRADE_LANGUAGE:-zh_CN}" "$E2E_HERE" << 'PY'
import os, sys
sys.path.insert(0, sys.argv[3])
import check_languages, translations
titles, language = sys.argv[1].split("|"), sys.argv[2]
if language == "zh_CN":
    print("|".join(titles))
    sys.exit(0)
shipped = translations.read_ts(os.path.join(check_languages.ROOT, "assets", "translations", f"norva_pylon_{language}.ts"))
print("|".join("^".join(sorted({t for (_, text), (t, kind) in shipped.items() if text == title and t and not kind} | {title}))
               for title in titles))
PY
}
# telling_columns WHERE SHOT [first]: each table of the WHERE stand-in's kind (first: the one
# shown first) shows its telling columns whole at once with the row at its start, and each history
# query bar whole, its 查询 filling the table; then back to the first tab.
telling_columns() {
  local kind main group titles query ticket said
  for row in "${TABLE_CASES[@]}"; do
    read -r kind main group titles query ticket <<< "$row"
    [ "$kind" = "$1" ] || continue
    if [ "${3:-}" = first ]; then
      said=$(telling_titles "$titles")
      layout telling "$said" "$query" || { terminal_shot "$2_table"; terminal_fail "at $WIDTH x $HEIGHT $1's $main does not show its rows' telling columns whole"; }
      reach_columns "$said" "$2_table"
      return 0
    fi
    # The MT5 main tabs have wordings of their own; its history tabs, the common ones.
    tab "$(trade_say "$main" "$([ "$kind" = mt5 ] && echo norva::pylon::ui::CMt5TabControlPage)")" shown
    [ "$group" = - ] || group_tab "$(trade_say "$group" "$([ "$kind" = mt5 ] && echo QObject)")"
    said=$(telling_titles "$titles")
    xdotool mousemove "$((WIDTH - 1))" "$((HEIGHT - 1))"
    terminal_wait 10 layout telling "$said" "$query" > /dev/null ||
      { terminal_shot "$2_$main"; layout telling "$said" "$query" || true
        terminal_fail "at $WIDTH x $HEIGHT $1's $main $group does not show its rows' telling columns whole"; }
    if [ "$query" = query ]; then
      terminal_click --class CPushButton --text "$(trade_say 查询)" --within tradingWidget
      filled() { [ "$(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
print(max([len(n["cells"]) for n in widget_tree.walk(json.load(sys.stdin)) if "cells" in n and n.get("visible")
           and any(p.get("object") == "tradingWidget" for p in n["parents"])] or [0]))' "$E2E_HERE")" -gt 0 ]; }
      terminal_wait 20 filled || { terminal_shot "$2_$group"; terminal_fail "at $WIDTH x $HEIGHT 查询 on $1's $group filled no row"; }
    fi
    [ "$ticket" = - ] || press_actions "$ticket" "$2_$main"
    reach_columns "$said" "$2_$main${group#-}"
  done
  layout telling "$said" "$query"
  terminal_shot "$2_history"
  tab "$(trade_say 持仓)" shown
}

# reach_columns TITLES SHOT: the shown table's rows read beside its locked columns (TITLES) at
# the bar's start and, dragged to its end, with its last column whole; then back to its start.
reach_columns() {
  local bx by bw bh
  layout reach "$1" > /dev/null || { terminal_shot "$2_reach"; layout reach "$1" || true
    terminal_fail "at $WIDTH x $HEIGHT a column of the table cannot be read whole beside its locked ones, or a cell is cut"; }
  read -r bx by bw bh < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
tables = [n for n in nodes if "cells" in n and n.get("visible") and any(p.get("object") == "tradingWidget" for p in n["parents"])]
for b in nodes:
    if tables and b.get("visible") and "CScrollBar" in [widget_tree.short(c) for c in b.get("classes", [])] and \
            any(p is tables[0] for p in b["parents"]) and b["rect"][2] > b["rect"][3]:
        print(*b["rect"])
        break' "$E2E_HERE") || return 0
  # A little way: a column half under the locked ones is titled as its cells read; then back.
  xdotool mousemove $((bx + 4)) $((by + bh / 2)) mousedown 1
  sleep 0.2
  xdotool mousemove $((bx + 34)) $((by + bh / 2))
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
  least half > /dev/null || { terminal_shot "$2_half"; least half || true
    terminal_fail "at $WIDTH x $HEIGHT a column half under the locked ones reads under no title"; }
  least half
  terminal_shot "$2_half"
  xdotool mousemove $((bx + 34)) $((by + bh / 2)) mousedown 1
  sleep 0.2
  xdotool mousemove $((bx - 200)) $((by + bh / 2))
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
  xdotool mousemove $((bx + 4)) $((by + bh / 2)) mousedown 1
  sleep 0.2
  xdotool mousemove $((bx + bw + 200)) $((by + bh / 2))
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
  layout reach "$1" end > /dev/null || { terminal_shot "$2_end"; layout reach "$1" end || true
    terminal_fail "at $WIDTH x $HEIGHT the table's bar at its end leaves its last column cut, or a cell runs on"; }
  terminal_shot "$2_end"
  xdotool mousemove $((bx + bw - 4)) $((by + bh / 2)) mousedown 1
  sleep 0.2
  xdotool mousemove $((bx - 200)) $((by + bh / 2))
  sleep 0.2
  xdotool mouseup 1
  xdotool mousemove "$((WIDTH - 1))" "$((HEIGHT - 1))"
  sleep 0.3
}
# press_actions TICKET SHOT: on the first working order, 操作's left button sets TICKET changing
# that order and its right one asks to cancel it; each left again by 取消.
press_actions() {
  local qx qy ox ow changing
  read -r qx qy _ _ < <(tree find --class CBaseHpfTablePanel --within tradingWidget | awk 'NR == 1' | cut -d' ' -f1-4)
  read -r ox _ ow _ < <(tree find --class QAbstractButton --text "$(trade_say 操作)" --within tradingWidget | awk 'NR == 1' | cut -d' ' -f1-4)
  [ -n "$ox" ] || terminal_fail "no 操作 column"
  changing=$(trade_say 改单中 norva::pylon::ui::COrderParamPanel)
  xdotool mousemove $((ox + ow / 2 - ow / 5)) $((qy + 2 + 25 / 2))
  sleep 0.3
  xdotool click 1
  terminal_wait 20 shows_text "$1" "$changing" || { terminal_shot "$2_change"; terminal_fail "at $WIDTH x $HEIGHT 操作's left button did not start 改单"; }
  terminal_shot "$2_change"
  terminal_click --class CPushButton --text "$(trade_say 取消)" --within "$1"
  sleep 0.5
  # 改单 brought the ticket into view, which may have moved the row: 操作 is found again.
  read -r qx qy _ _ < <(tree find --class CBaseHpfTablePanel --within tradingWidget | awk 'NR == 1' | cut -d' ' -f1-4)
  read -r ox _ ow _ < <(tree find --class QAbstractButton --text "$(trade_say 操作)" --within tradingWidget | awk 'NR == 1' | cut -d' ' -f1-4)
  xdotool mousemove $((ox + ow / 2 + ow / 5)) $((qy + 2 + 25 / 2))
  sleep 0.3
  xdotool click 1
  tree wait 20 --object trade_form_widget > /dev/null || { terminal_shot "$2_cancel"; terminal_fail "at $WIDTH x $HEIGHT 操作's right button asked no 撤单"; }
  sleep 0.5
  terminal_shot "$2_cancel"
  terminal_click --class QAbstractButton --text "$(trade_say 取消)" --within trade_form_widget
  closed() { ! tree find --object trade_form_widget > /dev/null 2>&1; }
  terminal_wait 10 closed || terminal_fail "取消 left the cancel's confirmation open"
  # Back to the row's start, where the table stands.
  local bx by bw bh
  if read -r bx by bw bh _ < <(tree find --object trade_row_scroll 2> /dev/null); then
    xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
    for _ in $(seq 1 40); do xdotool click 4; done
    sleep 0.5
  fi
  xdotool mousemove "$((WIDTH - 1))" "$((HEIGHT - 1))"
}

# ticket_foot SHOT: the ticket's scroll area ends on screen with its bar shown, and the wheel over
# it brings the send button into it; then back to its top.
ticket_foot() {
  local x y w h
  layout foot || { terminal_shot "$1"; terminal_fail "at $WIDTH x $HEIGHT the ticket's foot is off screen or its bar not shown"; }
  read -r x y w h _ < <(tree find --class QScrollArea --within tradingWidget | head -n 1)
  xdotool mousemove $((x + 40)) $((y + h - 30))
  for _ in 1 2 3 4 5; do xdotool click 5; done
  terminal_wait 5 layout foot "$(trade_say 买入)" > /dev/null ||
    { terminal_shot "$1"; layout foot "$(trade_say 买入)" || true; terminal_fail "at $WIDTH x $HEIGHT the ticket's send button is not reached"; }
  for _ in 1 2 3 4 5; do xdotool click 4; done
}
# trade_panes SHOT: 交易 with each case's account chosen (unlocked while locked), its panes and
# their texts whole; screenshots SHOT_<account>[_<market>].png.
# account_type NUMBER: the type the fixture gives the trade account, in its source words.
account_type() {
  /usr/bin/python3 -c '
import json, sys
kinds = {"SECURITIES_CASH": "证券现金", "SECURITIES_MARGIN": "证券保证金", "FUTURES_MARGIN": "期货保证金", "MT5": "外汇"}
for a in json.load(open(sys.argv[1]))["accounts"]:
    if a["number"] == sys.argv[2]:
        print(kinds[a["tradeAccountType"]])' "$FIXTURES/broker.json" "$1"
}
bar_type() { tree find --object trade_bar_type --within trade_account_bar | head -n 1 | cut -d' ' -f7-; }
bar_type_is() { [ "$(bar_type)" = "$1" ]; }
trade_panes() {
  local account key where login field market chart shot said
  for row in "${PANE_CASES[@]}"; do
    read -r account key where login field market chart <<< "$row"
    if [ "$account" = F1001 ]; then
      [ "$(current_account)" = F1001 ] || choose_futures || terminal_fail "the selector shows $(current_account), not F1001"
    else
      choose_account "$account" "$key"
    fi
    sleep 1
    if tree find --object trade_bar_unlock > /dev/null 2>&1; then
      unlock "$where" "$login" "$field" "$account"
    fi
    shot="$1_$account"
    # The bar names the account's own type (broker.json), whatever was shown before a language change.
    said=$(trade_say "$(account_type "$account")" norva::pylon::tradehelper::CAccHelper)
    terminal_wait 10 bar_type_is "$said" ||
      { terminal_shot "$shot"; terminal_fail "the account bar reads $(bar_type) for $account, not $said"; }
    if [ "$market" != - ]; then
      picked() { [ "$(tree find --object order_param_combobox --within CAccountInfoStocksWidget | head -n 1 | cut -d' ' -f7-)" = "$(trade_say "$1")" ]; }
      if ! picked "$market"; then
        terminal_click --object order_param_combobox --within CAccountInfoStocksWidget
        sleep 0.5
        xdotool key "$([ "$market" = 美股 ] && echo Down || echo Up)"
        sleep 0.3
        xdotool key Return
        terminal_wait 10 picked "$market" || terminal_fail "the stock bar did not take $market"
      fi
      shot="${shot}_$([ "$market" = 美股 ] && echo us || echo hk)"
    fi
    sleep 2
    xdotool mousemove "$((WIDTH - 1))" "$((HEIGHT - 1))"
    terminal_wait 20 layout panes > /dev/null || { terminal_shot "$shot"; layout panes || true
      terminal_fail "at $WIDTH x $HEIGHT the panes of $account $market are not whole"; }
    layout panes
    layout labels tradingWidget || { terminal_shot "$shot"; terminal_fail "at $WIDTH x $HEIGHT a text of $account's panes is cut"; }
    terminal_shot "$shot"
    # Every table and query at the least size, the first table at full screen and on 美股.
    telling_columns "$where" "$shot" "$([ "$WIDTH" = 1920 ] || [ "$market" = 美股 ] && echo first)"
    # At full screen nothing scrolls and the ticket is whole in view as the row stands.
    if [ "$WIDTH" = 1920 ]; then
      if tree find --object trade_row_scroll > /dev/null 2>&1; then
        terminal_fail "at 1920 x 1080 $account's row scrolls"
      fi
      layout ticket || terminal_fail "at 1920 x 1080 $account's ticket is not whole in view"
      # Beside the tables' telling columns and the main tabs' titles the MT5 chart keeps its room.
      if [ "$chart" = hidden ] && ! tree find --object mt5_chart_area --within tradingWidget > /dev/null 2>&1; then
        terminal_fail "at 1920 x 1080 $account's chart gives way"
      fi
      ticket_foot "$shot"
    fi
    if [ "$WIDTH" = 1480 ] && [ "$chart" = hidden ] && tree find --object mt5_chart_area --within tradingWidget > /dev/null 2>&1; then
      terminal_fail "at 1480 x 728 $account's chart is shown where the others lack its room"
    fi
    # Where the row scrolls, at its end the ticket is in view whole; then back to its start.
    local bx by bw bh ax ay aw ah moved
    if read -r bx by bw bh _ < <(tree find --object trade_row_scroll 2> /dev/null); then
      # The wheel over the account bar's empty foot, and shift with it, moves the row too.
      read -r ax ay aw ah _ < <(tree find --object trade_account_bar | head -n 1)
      xdotool mousemove $((ax + aw / 2)) $((ay + ah - 15))
      for _ in 1 2; do xdotool click 5; done
      bar_at() { [ "$(tree find --object trade_account_bar | head -n 1 | cut -d' ' -f1)" "$1" "$2" ]; }
      terminal_wait 5 bar_at -lt "$ax" || terminal_fail "at $WIDTH x $HEIGHT the wheel over $account's account bar did not move the row"
      read -r moved _ < <(tree find --object trade_account_bar | head -n 1)
      xdotool keydown shift
      for _ in 1 2; do xdotool click 4; done
      xdotool keyup shift
      terminal_wait 5 bar_at -gt "$moved" || terminal_fail "at $WIDTH x $HEIGHT shift and the wheel over $account's account bar did not move the row"
      xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
      for _ in $(seq 1 40); do xdotool click 5; done
      sleep 0.5
      layout ticket || { terminal_shot "${shot}_end"; terminal_fail "at $WIDTH x $HEIGHT $account's row scrolled to its end leaves its ticket out of view"; }
      if [ "$account" = M3001 ]; then
        layout close "$(telling_titles 操作)" "$(telling_titles 交易品种)" ||
          { terminal_shot "${shot}_end"; terminal_fail "at $WIDTH x $HEIGHT a position's buttons show without its symbol"; }
      fi
      terminal_shot "${shot}_end"
      ticket_foot "${shot}_end"
      for _ in $(seq 1 40); do xdotool click 4; done
      sleep 0.5
    fi
  done
}
# mine_panes SHOT: 我的 with each market's tab, every text of its summary and pages whole;
# screenshots SHOT_<tab>.png.
mine_panes() {
  local market
  terminal_click --class QAbstractButton --text "$(trade_say 我的)"
  tree wait 30 --object panel_self > /dev/null || terminal_fail "no account overview"
  for market in 港股 美股 期货 外汇; do
    tab "$(trade_say "$market")" shown
    sleep 1.5
    xdotool mousemove "$((WIDTH - 1))" "$((HEIGHT - 1))"
    terminal_wait 10 layout labels self_market_tabs > /dev/null ||
      { terminal_shot "$1_$market"; layout labels self_market_tabs || true; terminal_fail "at $WIDTH x $HEIGHT a text of 我的 › $market is cut"; }
    terminal_shot "$1_$market"
  done
  tab "$(trade_say 港股)" shown
  sleep 1
}

terminal_start
terminal_login
MAIN_ID=$(xdotool search --onlyvisible --name "^Norva Pylon$" | head -n 1)
[ -n "$MAIN_ID" ] || terminal_fail "no main window to resize"
resize_to 1480 728

# 我的 → 港股: S2001 logged in through the form over the summary.
terminal_click --class QAbstractButton --text "我的"
tree wait 30 --object panel_self > /dev/null || { terminal_shot min_mine; terminal_fail "no account overview under 我的"; }
tree wait 30 --object self_login_password --within self_hk_summary > /dev/null ||
  { terminal_shot min_mine; terminal_fail "no login form over the Hong Kong summary"; }
terminal_click --object self_login_password --within self_hk_summary
xdotool type --delay 40 "$TRADE_PASSWORD"
terminal_click --class QAbstractButton --text "登录" --within self_hk_summary
terminal_wait 30 has_decoded stock CLIENT_AUTH_REQ || terminal_fail "the trade stand-in decoded no stock login"
xdotool mousemove 1479 727
terminal_wait 60 layout holding "$HOLD_NAME" "$HOLD_QTY" > /dev/null ||
  { terminal_shot min_hk; layout holding "$HOLD_NAME" "$HOLD_QTY" || true
    terminal_fail "at 1480 x 728 港股 does not show the holding $HOLD_NAME $HOLD_QTY"; }
layout holding "$HOLD_NAME" "$HOLD_QTY"
terminal_shot min_hk
# The other markets' summaries still locked, the forex one's figures among them.
mine_panes min_locked
# 常用 below it: scrolled into sight, nothing over another.
read -r px py pw ph _ < <(tree find --object self_market_page --within panel_self | head -n 1) || terminal_fail "no market tab page"
xdotool mousemove $((px + pw / 2)) $((py + ph / 2))
for _ in $(seq 1 15); do xdotool click 5; done
sleep 0.5
xdotool mousemove 1479 727
layout grid self_business_0 || { terminal_shot min_grid; terminal_fail "at 1480 x 728 a row of 常用 lies over another"; }
read -r _ gy _ gh _ < <(tree find --object self_business_0 | head -n 1)
[ $((gy + gh)) -le $((py + ph + 1)) ] || { terminal_shot min_grid; terminal_fail "scrolled to its end 常用 still ends below the view"; }
terminal_shot min_grid

# 交易 from the grid: the chart pane keeps its room above the trading area.
terminal_click --object self_business_entry_40010 --within self_business_0
tree wait 40 --object trade_account_bar > /dev/null || { terminal_shot min_trade; terminal_fail "no account bar"; }
sleep 2
xdotool mousemove 1479 727
layout chart 150 || { terminal_shot min_trade; terminal_fail "at 1480 x 728 the chart pane has not 150 px"; }
terminal_shot min_trade
layout tabs "交易历史" whole || terminal_fail "at 1480 x 728 a tab of the trade pages is cut or lies under the refresh and hide buttons"
trade_panes min_trade
mine_panes min_mine

# 美股热点 beside the instrument page: its rise/fall histogram ends inside its area.
us_board() {
  open_us_hotspot
  tree wait 10 --class CPanelUSSHotSpot --object quote_page_3001 > /dev/null || terminal_fail "page 3001 is no CPanelUSSHotSpot"
  sleep 3
  xdotool mousemove 1479 727
}
us_board
terminal_wait 10 layout histogram > /dev/null || { terminal_shot min_us_hotspot; layout histogram || true
  terminal_fail "at 1480 x 728 美股热点's 涨跌分布 runs out of its card"; }
layout histogram
terminal_shot min_us_hotspot

# The whole screen: the histogram, the chart, the holding and the grid as before.
resize_to 1920 1080
terminal_wait 10 layout histogram > /dev/null || { terminal_shot full_us_hotspot; layout histogram || true
  terminal_fail "at 1920 x 1080 美股热点's 涨跌分布 runs out of its card"; }
layout histogram
[ -n "$(tree find --object hotspotMinChart --within quote_page_3001 2> /dev/null)" ] ||
  { terminal_shot full_us_hotspot; terminal_fail "at 1920 x 1080 美股热点 shows no minute chart beside its histogram"; }
terminal_shot full_us_hotspot
open_trade
choose_account S2001 Up
layout chart 150 || { terminal_shot full_trade; terminal_fail "at 1920 x 1080 the chart pane has not 150 px"; }
terminal_shot full_trade
layout tabs "交易历史" whole || terminal_fail "at 1920 x 1080 a tab of the trade pages lies under the refresh and hide buttons"
trade_panes full_trade
terminal_click --class QAbstractButton --text "我的"
sleep 1
xdotool mousemove 1919 1079
terminal_wait 20 layout holding "$HOLD_NAME" "$HOLD_QTY" > /dev/null ||
  { terminal_shot full_hk; terminal_fail "at 1920 x 1080 港股 does not show the holding"; }
layout grid self_business_0 || { terminal_shot full_hk; terminal_fail "at 1920 x 1080 a row of 常用 lies over another"; }
terminal_shot full_hk
mine_panes full_mine

# English: a saved language 2 (the saved-user list in its older, plain form, read without the
# keyring), the terminal started again and logged in; the pages of HSI and DJI at both sizes show
# every header of their constituents whole.
terminal_stop
DATA="$HOME/.local/share/Norva Holdings Group/NorvaPylon"
terminal_save_english "$DATA"
terminal_launch
terminal_wait 60 terminal_has CLoginDialog || terminal_fail "no login dialog in English"
sleep 1
terminal_login_in en_US
MAIN_ID=$(xdotool search --onlyvisible --name "^Norva Pylon$" | head -n 1)
for size in "1480 728" "1920 1080"; do
  read -r width height <<< "$size"
  resize_to "$width" "$height"
  for code in HSI DJI; do
    terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
    xdotool type --delay 60 "$code"
    sleep 1.2
    xdotool key Return
    opened() { [ "$(tree find --object quote_detail_code | head -1 | cut -d' ' -f7-)" = "$1" ]; }
    terminal_wait 30 opened "$code" || { terminal_shot "en_$code"; terminal_fail "the page of $code did not open"; }
    sleep 1
    xdotool mousemove $((width - 1)) $((height - 1))
    terminal_wait 10 layout titles > /dev/null ||
      { terminal_shot "en_${code}_$width"; layout titles || true; terminal_fail "at $width x $height a header of $code's constituents is cut"; }
    layout titles
    terminal_shot "en_${code}_$width"
  done
done

# 美股热点 beside the instrument page at the least size in English: its index tabs whole and their
# chart beside the histogram.
resize_to 1480 728
terminal_click --class QAbstractButton --text "Quotes"
us_en() {
  read -r object x y _ < <(dock tabs quote_market_row | grep "^quote_tab_3000 ") || return 1
  xdotool mousemove "$x" "$y" click 1
  sleep 1
  read -r object x y _ < <(dock tabs quote_category_row_3000 | grep "^quote_tab_3001 ") || return 1
  xdotool mousemove "$x" "$y" click 1
  sleep 3
  xdotool mousemove 1479 727
}
us_en || terminal_fail "no 美股热点 tab in English"
terminal_wait 10 least hotspot - > /dev/null || { terminal_shot en_min_us_hotspot; least hotspot - || true
  terminal_fail "at 1480 x 728 in English 美股热点 lacks its index tabs whole or their chart beside the histogram"; }
least hotspot -
terminal_shot en_min_us_hotspot

# The panes of every account kind in English, at full screen and then at the least size.
TRADE_LANGUAGE=en_US
for size in "1920 1080 full" "1480 728 min"; do
  read -r width height name <<< "$size"
  resize_to "$width" "$height"
  open_trade
  trade_panes "en_${name}_trade"
  mine_panes "en_${name}_mine"
done

# 繁體中文 chosen live while 我的 is shown: at the least size every pane and table again, each
# account bar naming its own type.
terminal_choose_language 繁體中文 "$TRADE_LANGUAGE"
TRADE_LANGUAGE=zh_HK
open_trade
trade_panes "hk_min_trade"
# 00005's detail grid beside them reads 流通市值 whole.
terminal_click --object smartKeyBoardLineEdit --window "Norva Pylon"
xdotool type --delay 60 00005
sleep 1.2
xdotool key Return
terminal_wait 30 bash -c "[ \"\$(/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object quote_detail_code | head -1 | cut -d' ' -f7-)\" = 00005 ]" ||
  terminal_fail "00005 typed opened no page of it"
sleep 2
xdotool mousemove 1479 727
terminal_wait 10 least grid_title 14 > /dev/null || { terminal_shot hk_min_grid; least grid_title 14 || true
  terminal_fail "at 1480 x 728 in 繁體中文 00005's detail grid cuts its title 流通市值"; }
least grid_title 14
terminal_shot hk_min_grid

status=0
terminal_stop "$(trade_say 确定)" || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "at 1480 x 728 and 1920 x 1080: the holding shown, 常用 apart, the chart pane's room, the constituents' headers whole, each account kind's panes whole (繁體中文 at 1480 x 728 after a live switch)"
