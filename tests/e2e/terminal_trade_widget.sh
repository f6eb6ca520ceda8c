#!/usr/bin/env bash
# The trading widget in the real terminal: after the login the side bar's "交易" shows the trade
# panel with its account bar: "账户", the middle office's accounts in the selector in its order
# (stock, futures, forex), the unlock padlock and the summary "--"; the stock account is applied
# first and the logged-in stock panel shows. Choosing the futures account with the mouse and the
# keys shows the logged-in futures panel with the unlock padlock and its summary, and the futures
# data request reaches the trade stand-in.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_trade_widget.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"

# bar_state: one line "items|current|unlock|lock|summary texts|shown panels" from the widget tree.
bar_state() {
  tree dump | /usr/bin/python3 -c '
import json, re, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
nodes = list(widget_tree.walk(json.load(sys.stdin)))
def visible(object_name):
    return [n for n in nodes if n.get("object") == object_name and n.get("visible")]
def shown(cls):
    return [n for n in nodes if n.get("visible") and any(c.split("::")[-1] == cls for c in n.get("classes", []))]
# The selector of the bar: the lists of the futures ticket share its object name.
combo = [n for n in visible("order_param_combobox") if any(p.get("object") == "trade_account_bar" for p in n["parents"])]
items = ",".join(i.split("  ")[1] if "  " in i else i for i in (combo[0].get("items", []) if combo else []))
current = combo[0].get("text", "") if combo else ""
summaries = [n.get("text", "") for n in nodes if n.get("object") == "trade_summary_text" and n.get("visible")]
# The stock summary reads "figures" when each of its five rows shows a value ("--" or an amount).
figures = ("stock_total_assets", "stock_total_market", "stock_buying_power", "stock_net_cash", "stock_profit")
def valued(name):
    texts = [c.get("text") or "" for c in nodes if c["parents"] and c["parents"][-1].get("object") == name]
    return len(texts) == 2 and (texts[1] == "--" or re.fullmatch(r"[-+]?[0-9,]+\.[0-9]{2}", texts[1]))
summaries += ["figures" for s in visible("CAccountInfoStocksWidget") if all(valued(f) for f in figures)]
# The futures summary: its currency views and five figures.
summaries += ["futures" for s in visible("CAccountInfoWidget")]
summaries = ",".join(summaries)
panels = ",".join(p for p in ("CPanelStocksLogined", "CPanelFutureLogined", "CPanelMt5Logined") if shown(p))
panels = ",".join(filter(None, [panels] + [p for p in ("trade_placeholder_forex",) if visible(p)]))
print("|".join([items, current, str(bool(visible("trade_bar_unlock"))), str(bool(visible("trade_bar_lock"))), summaries, panels]))
' "$E2E_HERE"
}

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "交易"
tree wait 30 --class CTradingWidget > /dev/null || { terminal_shot trade; terminal_fail "no trading widget after 交易"; }
tree wait 20 --object trade_account_bar > /dev/null || { terminal_shot trade; terminal_fail "no account bar"; }
sleep 1
terminal_shot trade_widget
tree find --object trade_bar_title --text "账户" > /dev/null || terminal_fail "no 账户 title on the bar"
state=$(bar_state)
echo "after 交易: $state"
IFS='|' read -r items current unlock lock summaries panels <<< "$state"
[ "$items" = "S2001,F1001,M3001" ] || terminal_fail "the selector lists $items"
[ "$unlock" = True ] && [ "$lock" = False ] || terminal_fail "padlocks: unlock $unlock lock $lock"
[[ $summaries == -- || ($current == S2001 && $summaries == figures) || ($current == F1001 && $summaries == futures) ]] ||
  terminal_fail "summaries: $summaries"
# The data center's current account is applied: its kind's panel shows.
case "$current" in
  S2001) [ "$panels" = CPanelStocksLogined ] ;;
  F1001) [ "$panels" = CPanelFutureLogined ] ;;
  M3001) [ "$panels" = CPanelMt5Logined ] ;;
  *) false ;;
esac || terminal_fail "the selector shows $current with the panels $panels"

# choose KEY NUMBER PANEL: the selector opened by a click, KEY until NUMBER is highlighted, Return;
# then PANEL must be the shown page, with the unlock padlock and the summary "--".
choose() {
  local key=$1 number=$2 panel=$3 steps=$4 i
  terminal_click --object order_param_combobox --within trade_account_bar
  sleep 0.5
  for ((i = 0; i < steps; i++)); do
    xdotool key "$key"
    sleep 0.2
  done
  xdotool key Return
  terminal_wait 20 bash -c "/usr/bin/python3 '$HERE/widget_tree.py' find --class $panel > /dev/null" ||
    { terminal_shot "choice_$number"; terminal_fail "no $panel after choosing $number"; }
  sleep 1
  xdotool mousemove 1919 1079
  sleep 0.3
  terminal_shot "trade_$number"
  state=$(bar_state)
  echo "after $number: $state"
  IFS='|' read -r items current unlock lock summaries panels <<< "$state"
  [ "$current" = "$number" ] || terminal_fail "the selector shows $current after choosing $number"
  [ "$panels" = "$panel" ] || terminal_fail "shown panels after choosing $number: $panels"
  [ "$unlock" = True ] && [ "$lock" = False ] || terminal_fail "padlocks of $number: unlock $unlock lock $lock"
  [[ $summaries == -- || ($number == S2001 && $summaries == figures) || ($number == F1001 && $summaries == futures) ]] ||
    terminal_fail "summaries after choosing $number: $summaries"
}
# From whichever account is current to the stock one (first), then the futures one (second).
choose Up S2001 CPanelStocksLogined 2
before=$(grep -c '^trade cmd\|^oms cmd' "$WORK/reports.txt" || true)
choose Down F1001 CPanelFutureLogined 1
sleep 1
sent=$(grep '^trade cmd\|^oms cmd' "$WORK/reports.txt" | tail -n +"$((before + 1))" | cut -c1-220)
echo "decoded after choosing F1001:"
echo "$sent"
echo "$sent" | grep -q '"account":"F1001"' || terminal_fail "no request for F1001 reached a trade stand-in"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "交易 showed the account bar with S2001, F1001 and M3001; S2001 and then F1001 chosen showed their panels"
