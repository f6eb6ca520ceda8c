# Sourced after terminal_env.sh by the runs of the trade pages: the fixture, the readings of the
# widget tree and of what the stand-ins decoded, and the steps of choosing and unlocking an account.
#   fixture EXPR              a Python expression over the trade fixture (d); TRADE_PASSWORD its password
#   cells OBJECT              the visible rows of the table inside that page, one JSON list a line;
#                             rows OBJECT their number, rows_are OBJECT N
#   table_rows OBJECT [WITHIN]   the most rows a visible table inside that page (inside WITHIN) shows,
#                             -1 while no such page is shown
#   titled_rows PAGE          the visible rows as cells does, each one JSON object of its cells
#                             by column title; row_titled PAGE KEY the first holding the cell KEY
#                             ({} when none does); titled PAGE KEY TITLE that row's cell under
#                             TITLE, titled_is PAGE KEY TITLE TEXT
#   column PAGE TITLE         the index of that column among the visible table's cells (-1: none);
#                             a layout that keeps columns in view puts them where it likes
#   cell PAGE KEY COLUMN, cell_is PAGE KEY COLUMN TEXT   that column of the row of PAGE's table
#                             holding the cell KEY (hidden pages too)
#   tab_text PREFIX, tab_is PREFIX TEXT   the text of the first painted tab that starts with PREFIX
#   tab TEXT [shown]          a click on the painted tab whose text starts with that (with "shown":
#                             a visible tab only)
#   header PAGE TEXT          "x y w h" of that column header of the page's table
#   texts NAME, shows_text NAME TEXT   the texts shown inside the object (or class) of that name
#   current_account           the account the account bar's selector shows
#   decoded oms|stock|futures|mt5 TYPE   the carriers of a type the OMS stand-in, or the trade
#                             stand-in under /stock, /futures or /mt5, decoded, one
#                             {"inner": ..., "data": hex} a line; requests (the same, the decoded
#                             request alone), has_decoded
#   quote_subs TYPE CODE      the child types of that code's SUBSCRIBE_REQ or UNSUBSCRIBE_REQ at
#                             the quote stand-in, sorted, on one line (a link that came back asks
#                             again: each type once)
#   open_trade                "交易" and the account bar (open_trade and unlock click the words of
#                             TRADE_LANGUAGE when a run sets it: trade_say TEXT)
#   choose_account ACCOUNT KEY   the selector opened, KEY (Up: the first, Down: the last) and Return
#                             until it shows ACCOUNT
#   choose_futures            F1001 in the selector (S2001, F1001, M3001)
#   unlock WHERE TYPE FIELD ACCOUNT   the padlock, the fixture password and 登录 on the panel's mask:
#                             the login carrier TYPE at WHERE names ACCOUNT in FIELD; then the lock
#                             padlock
#   refused_buy TICKET WHERE TYPE HEADING TEXT   买入 in the ticket (its quantity typed) and 确定 on
#                             the form: WHERE decodes one more TYPE, and the result view tells
#                             HEADING and TEXT (screenshot big_refused); then the view closed
FIXTURES="$E2E_HERE/../peers/fixtures"
# The broker and the accounts as the stand-ins date this month's HSI contract: by its HKFE code.
DATED_FIXTURES="$WORK/dated_fixtures"
mkdir -p "$DATED_FIXTURES"
for name in broker.json trade_accounts.json; do
  sed "s/HSI@hkfe/$HSI_MONTH_CODE/g" "$FIXTURES/$name" > "$DATED_FIXTURES/$name"
done
fixture() {
  /usr/bin/python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(eval(sys.argv[2], {"d": d}))' \
    "$FIXTURES/trade_accounts.json" "$1"
}
TRADE_PASSWORD=$(fixture 'd["password"]')

# The visible rows of PAGE's table, one JSON line each: a list of cells, or with "titled" an object
# of them by column title.
visible_rows() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if "cells" in n and n.get("visible") and any(p.get("object") == sys.argv[2] for p in n["parents"]):
        for row in n["cells"]:
            if not any(c.strip() for c in row):
                continue
            if sys.argv[3:] == ["titled"]:
                fields = {}
                for title, text in zip(n.get("titles", []), row):
                    fields.setdefault(title, text)
                row = fields
            print(json.dumps(row, ensure_ascii=False))
        break' "$E2E_HERE" "$@"
}
cells() { visible_rows "$1"; }
rows() { cells "$1" | wc -l; }
rows_are() { [ "$(rows "$1")" = "$2" ]; }
table_rows() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
page, within = sys.argv[2], sys.argv[3:]
def inside(n, name):
    return any(p.get("object") == name for p in n["parents"])
if not [n for n in nodes if n.get("object") == page and n.get("visible") and all(inside(n, w) for w in within)]:
    print(-1)
    sys.exit(0)
tables = [n for n in nodes if "cells" in n and n.get("visible") and inside(n, page) and all(inside(n, w) for w in within)]
print(max((len([r for r in n["cells"] if any(c.strip() for c in r)]) for n in tables), default=0))' "$E2E_HERE" "$@"
}
titled_rows() { visible_rows "$1" titled; }
row_titled() {
  local row
  row=$(titled_rows "$1" | grep -F ": \"$2\"" | head -n 1)
  if [ -n "$row" ]; then echo "$row"; else echo "{}"; fi
}
titled() { row_titled "$1" "$2" | /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin).get(sys.argv[1], ""))' "$3"; }
titled_is() { [ "$(titled "$1" "$2" "$3")" = "$4" ]; }
column() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if "titles" in n and n.get("visible") and any(p.get("object") == sys.argv[2] for p in n["parents"]):
        titles = n["titles"]
        print(titles.index(sys.argv[3]) if sys.argv[3] in titles else -1)
        sys.exit(0)
print(-1)' "$E2E_HERE" "$1" "$2"
}
cell() {
  tree dump --hidden | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
page, key, column = sys.argv[2], sys.argv[3], int(sys.argv[4])
for n in widget_tree.walk(json.load(sys.stdin)):
    if "cells" in n and any(p.get("object") == page for p in n["parents"]):
        for row in n["cells"]:
            if key in row and len(row) > column:
                print(row[column])
                sys.exit(0)
print("")' "$E2E_HERE" "$1" "$2" "$3"
}
cell_is() { [ "$(cell "$1" "$2" "$3")" = "$4" ]; }
tab_text() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
for n in widget_tree.walk(json.load(sys.stdin)):
    if "CBaseTabPage" in [widget_tree.short(c) for c in n["classes"]] and n.get("text", "").startswith(sys.argv[2]):
        print(n["text"])
        break' "$E2E_HERE" "$1"
}
tab_is() { [ "$(tab_text "$1")" = "$2" ]; }
tab() {
  local x y w h
  read -r x y w h _ < <(tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
shown = sys.argv[3:] == ["shown"]
for n in widget_tree.walk(json.load(sys.stdin)):
    if "CBaseTabPage" in [widget_tree.short(c) for c in n["classes"]] and n.get("text", "").startswith(sys.argv[2]) and n.get("tab") \
            and (n.get("visible") or not shown):
        print(*n["tab"])
        break
else:
    sys.exit(1)' "$E2E_HERE" "$@") || terminal_fail "no tab $1"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.5
}
header() {
  tree find --class QAbstractButton --text "$2" --within "$1" | awk 'NR == 1' | cut -d' ' -f1-4
}
texts() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
name = sys.argv[2]
def named(p):
    return p.get("object") == name or name in [widget_tree.short(c) for c in p.get("classes", [])]
for n in widget_tree.walk(json.load(sys.stdin)):
    if n.get("visible") and n.get("text") and any(named(p) for p in n["parents"]):
        print(n["text"])' "$E2E_HERE" "$1"
}
shows_text() {
  local shown
  shown=$(texts "$1")
  grep -qF -- "$2" <<< "$shown"
}
# The bar's selector: the lists of the tickets and of the MT5 account line share its object name.
current_account() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
combo = [n for n in widget_tree.walk(json.load(sys.stdin)) if n.get("object") == "order_param_combobox" and n.get("visible")
         and any(p.get("object") == "trade_account_bar" for p in n["parents"])
         and not any(p.get("object") == "CAccountInfoMt5Widget" for p in n["parents"])]
print(combo[0].get("text", "") if combo else "")' "$E2E_HERE"
}

decoded() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" "$2" << 'PY'
import json, sys
prefix = {"oms": "oms cmd ", "stock": "trade cmd /stock ", "futures": "trade cmd /futures ", "mt5": "trade cmd /mt5 "}[sys.argv[2]]
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if not line.startswith(prefix):
        continue
    try:
        cmd = json.loads(line[len(prefix):])
    except ValueError:
        continue
    if isinstance(cmd, dict) and cmd.get("carrier", {}).get("type") == sys.argv[3] and "inner" in cmd:
        print(json.dumps({"inner": cmd.get("inner"), "data": cmd["carrier"].get("data", "")}, ensure_ascii=False))
PY
}
requests() {
  decoded "$1" "$2" | /usr/bin/python3 -c '
import json, sys
for line in sys.stdin:
    print(json.dumps(json.loads(line)["inner"], ensure_ascii=False))'
}
has_decoded() { [ -n "$(decoded "$1" "$2")" ]; }
quote_subs() {
  /usr/bin/python3 - "$WORK/reports.txt" "$1" "$2" << 'PY'
import json, sys
found = set()
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if not line.startswith("quote-sub {"):
        continue
    try:
        event = json.loads(line[len("quote-sub "):])
    except ValueError:
        continue
    body = event.get("body") or {}
    if event.get("typeName") == sys.argv[2] and any(b.get("code") == sys.argv[3] for b in body.get("baseInfo", [])):
        found.add(body.get("childType", "-"))
print(" ".join(sorted(found)))
PY
}

# A text of the terminal in TRADE_LANGUAGE (a run started in another language sets it), else as it stands.
# trade_say TEXT [CONTEXT]: TEXT in the trade run's language, as CONTEXT words it where it does.
trade_say() { if [ -n "${TRADE_LANGUAGE:-}" ]; then terminal_say "$TRADE_LANGUAGE" "$@"; else echo "$1"; fi; }
open_trade() {
  terminal_click --class QAbstractButton --text "$(trade_say 交易)"
  tree wait 40 --object trade_account_bar > /dev/null || { terminal_shot trade; terminal_fail "no account bar"; }
  sleep 1
}
choose_account() {
  local attempt
  for attempt in 1 2 3 4; do
    [ "$(current_account)" = "$1" ] && break
    terminal_click --object order_param_combobox --within trade_account_bar
    sleep 1
    xdotool key "$2"
    sleep 0.3
    xdotool key Return
    sleep 1.5
  done
  [ "$(current_account)" = "$1" ] || terminal_fail "the selector shows $(current_account), not $1"
}
# To the top, one down, Return; keys pressed once each, so a slow selector never runs past F1001.
choose_futures() {
  terminal_click --object order_param_combobox --within trade_account_bar
  sleep 1
  xdotool key Up
  sleep 0.3
  xdotool key Up
  sleep 0.3
  xdotool key Down
  sleep 0.3
  xdotool key Return
  is_futures() { [ "$(current_account)" = F1001 ]; }
  terminal_wait 30 is_futures
}
unlock() {
  # The form may still be open after a refused password.
  tree find --class CTradeAccountLoginNewWidget > /dev/null 2>&1 || terminal_click --object trade_bar_unlock
  tree wait 30 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot unlock; terminal_fail "no login form after the padlock"; }
  sleep 0.5
  terminal_click --class CLineEdit --within trade_mask_layer
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$TRADE_PASSWORD"
  terminal_click --class QAbstractButton --text "$(trade_say 登录)" --within trade_mask_layer
  terminal_wait 40 has_decoded "$1" "$2" || terminal_fail "the $1 stand-in decoded no $2"
  [[ $(requests "$1" "$2" | awk 'NR == 1') == *"\"$3\": \"$4\""* ]] || terminal_fail "the $1 login was not $4's"
  terminal_wait 40 bash -c "/usr/bin/python3 '$E2E_HERE/widget_tree.py' find --object trade_bar_lock > /dev/null 2>&1" ||
    { terminal_shot login; terminal_fail "no lock padlock after the login"; }
}

# refuse_wrong_password WHERE TYPE SHOWN: the padlock, a wrong password and 登录: the WHERE
# stand-in decodes a login TYPE and the form tells "登录失败，原因：" (the OMS: "登录失败,原因:") with
# SHOWN, in Chinese and never as a connection failure; the form stays for unlock.
refuse_wrong_password() {
  local before refusal
  before=$(decoded "$1" "$2" | wc -l)
  terminal_click --object trade_bar_unlock
  tree wait 30 --class CTradeAccountLoginNewWidget > /dev/null || { terminal_shot unlock; terminal_fail "no login form after the padlock"; }
  sleep 0.5
  terminal_click --class CLineEdit --within trade_mask_layer
  xdotool type --delay 40 "${TRADE_PASSWORD}-wrong"
  terminal_click --class QAbstractButton --text "登录" --within trade_mask_layer
  more_logins() { [ "$(decoded "$1" "$2" | wc -l)" -gt "$before" ]; }
  terminal_wait 40 more_logins "$1" "$2" || terminal_fail "the $1 stand-in decoded no $2 for the wrong password"
  refused() { texts trade_mask_layer | grep -qE "^登录失败(，原因：|,原因:)"; }
  terminal_wait 30 refused || { terminal_shot wrong_password; terminal_fail "no refusal of the wrong password: $(texts trade_mask_layer | tr '\n' ' ')"; }
  refusal=$(texts trade_mask_layer | grep -E "^登录失败(，原因：|,原因:)" | head -1)
  echo "wrong password: $refusal"
  terminal_shot wrong_password
  grep -q "[A-Za-z]" <<< "$refusal" && terminal_fail "the refusal is not in the broker's words: $refusal"
  grep -q "连接失败" <<< "$refusal" && terminal_fail "a wrong password told as a connection failure: $refusal"
  grep -qF -- "$3" <<< "$refusal" || terminal_fail "the refusal does not say $3: $refusal"
}

# The account overview under 我的:
#   overview                  the market tab titles ("tabs=..."), then "name=value" of each visible
#                             tile and line; figure NAME the value of one
#   self_rows OBJECT          the rows of the table of that page inside the overview
#   overview_filled           the equity tile filled, the title 期货交易账户 and the update time
#                             in Beijing time
#   overview_orders           订单 → 当日委托 inside the overview: a row per fixture order
#   summary_figures SUMMARY   "name=value" of each visible figure of a market's summary under 我的
#                             (self_fx_summary ...); summary_figure SUMMARY NAME, summary_figure_is
overview() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
TILES = ("self_equity", "self_position_profit", "self_max_available", "self_with_draw", "self_risk_rate")
def inside(n, name):
    return any(p.get("object") == name for p in n["parents"])
tabs = [n for n in nodes if "CBaseTabPage" in [widget_tree.short(c) for c in n["classes"]] and n.get("tab")
        and inside(n, "self_market_tabs")
        and not any(inside(n, s) for s in ("self_hk_summary", "self_us_summary", "self_future_summary", "self_fx_summary"))]
print("tabs=" + " ".join(n.get("text", "") for n in sorted(tabs, key=lambda n: n["tab"][0])))
for n in nodes:
    if n.get("object") == "ac_info_value" and n.get("visible"):
        tile = [p.get("object") for p in n["parents"] if p.get("object") in TILES]
        print("%s=%s" % (tile[0] if tile else "?", n.get("text", "")))
    if n.get("object") in ("self_title", "self_update_time") and n.get("visible"):
        print("%s=%s" % (n.get("object"), n.get("text", "")))
' "$E2E_HERE"
}
figure() { overview | sed -n "s/^$1=//p" | head -n 1; }
# summary_figures SUMMARY: "name=value" of every visible figure of that summary: a tile's value label, or
# the second text of a line (its caption comes first).
summary_figures() {
  tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
tiles, lines = {}, {}
for n in widget_tree.walk(json.load(sys.stdin)):
    names = [p.get("object", "") for p in n["parents"]]
    if sys.argv[2] not in names or not n.get("visible"):
        continue
    item = [o for o in names if o.startswith(("self_stock_", "self_fx_")) and not o.endswith(("content", "summary"))]
    if not item:
        continue
    if n.get("object") == "ac_info_value":
        tiles[item[-1]] = n.get("text", "")
    elif "CSimpleTextWidget" in [widget_tree.short(c) for c in n["classes"]]:
        lines.setdefault(item[-1], []).append(n.get("text", ""))
for name in sorted(set(tiles) | set(lines)):
    found = lines.get(name, [])
    print("%s=%s" % (name, tiles[name] if name in tiles else (found[1] if len(found) > 1 else "")))' "$E2E_HERE" "$1"
}
# summary_figure SUMMARY NAME: the value that figure shows.
summary_figure() { summary_figures "$1" | sed -n "s/^$2=//p" | head -n 1; }
summary_figure_is() { [ "$(summary_figure "$1" "$2")" = "$3" ]; }
self_rows() { table_rows "$1" panel_self; }
overview_filled() {
  has_equity() { local v; v=$(figure self_equity); [ -n "$v" ] && [ "$v" != "0.00" ]; }
  terminal_wait 60 has_equity || { terminal_shot futures; overview; terminal_fail "the equity tile kept $(figure self_equity)"; }
  sleep 1
  overview
  [ "$(figure self_title)" = "期货交易账户" ] || terminal_fail "the title reads $(figure self_title)"
  [[ $(figure self_update_time) == 更新时间:* ]] || terminal_fail "no update time"
  # Beijing time, the zone of every market time shown, whatever the machine's zone.
  figure self_update_time | sed 's/^更新时间: *//' | /usr/bin/python3 -c 'import datetime, sys
text = sys.stdin.read().strip()
now = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=8))).replace(tzinfo=None)
shown = datetime.datetime.strptime(f"{now.year}-{text}", "%Y-%m-%d %H:%M:%S")
if shown - now > datetime.timedelta(days=180):
    shown = shown.replace(year=now.year - 1)
sys.exit(0 if abs((shown - now).total_seconds()) < 180 else f"更新时间 {text} is not Beijing time {now:%m-%d %H:%M:%S}")' ||
    terminal_fail "the update time is not Beijing time"
}
overview_orders() {
  local orders
  orders=$(fixture 'len(d["futuresReplies"]["QueryOrderRsp"]["orders"])')
  self_orders_are() { [ "$(self_rows future_today_order_page)" = "$1" ]; }
  tab "订单" shown
  tab "当日委托" shown
  terminal_wait 30 self_orders_are "$orders" ||
    { terminal_shot overview_orders; terminal_fail "the overview's 当日委托 shows $(self_rows future_today_order_page) rows, not $orders"; }
  echo "the overview's 当日委托 lists $orders rows"
}
refused_buy() {
  local sent
  sent=$(decoded "$2" "$3" | wc -l)
  terminal_click --class QAbstractButton --text "买入" --within "$1"
  tree wait 30 --object trade_form_widget > /dev/null || { terminal_shot big_form; terminal_fail "no confirmation form in $1"; }
  sleep 1
  terminal_click --class QAbstractButton --text "确定" --within trade_form_widget
  one_more() { [ "$(decoded "$2" "$3" | wc -l)" -eq $((sent + 1)) ]; }
  terminal_wait 30 one_more "$@" || { terminal_shot big_order; terminal_fail "the order did not reach the $2 stand-in"; }
  refused_card() { shows_text trade_back_data_widget "$4" && shows_text trade_back_data_widget "$5"; }
  terminal_wait 20 refused_card "$@" ||
    { terminal_shot big_refused; terminal_fail "the refusal is not told: $(texts trade_back_data_widget | tr '\n' ' ')"; }
  sleep 0.5
  xdotool mousemove 1919 1079
  terminal_shot big_refused
  echo "refused card: $(texts trade_back_data_widget | tr '\n' ' ')"
  terminal_click --class QAbstractButton --within trade_back_data_widget
  sleep 1
}
