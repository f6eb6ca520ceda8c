#!/usr/bin/env bash
# The option T-board in the real terminal, the quote stand-ins listing calls and puts around each
# dated HSI contract: 行情 -> 期权, series "HSI", its first month, count "6" shows three tables of
# 224 px with 6 strikes, the calls mirrored and showing their options' settlement and open
# interest; as the underlying moves across the strikes the window follows its price and each
# rebuild subscribes one batch of 12 options; a price fixed inside the strikes centres the window
# on it, one below the lowest strike leaves the window alone for 10 s; the next month releases the
# previous contract; with "全部" a wheel over the strike column moves both side tables by the same
# rows; the page of tab 7000 is a CPanelQuoterOptions and its series list names HSI, MHI and CUS
# once. Both sides' rows stand on the dark skin's table background, and the calls' left edge cuts
# no column. Each row's settlement and open interest
# are the stand-in's option of that strike; after a drop of the quote link every option shown is
# subscribed again on the new link and a window re-centred after it fills with the same figures. A
# double-click on a call opens its page with the option's exchange code, series, last trading day,
# type and value, and the ticket names it whole.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_quote_options.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
board() { /usr/bin/python3 "$HERE/check_quote_options.py" "$@"; }
REPORTS="$WORK/reports.txt"

# pick COMBO KEYS...: the combo's list opened by a click, then the keys ("type:TEXT" types TEXT).
pick() {
  local combo=$1 x y w h _
  shift
  read -r x y w h _ < <(tree find --object "$combo") || terminal_fail "no combo $combo"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.1
  xdotool click 1
  sleep 0.6
  for key in "$@"; do
    case "$key" in
      type:*) xdotool type --delay 80 "${key#type:}" ;;
      *) xdotool key "$key" ;;
    esac
    sleep 0.2
  done
  sleep 0.5
}

combo_text() { tree find --object "$1" | cut -d' ' -f7-; }
strikes() { board table option_strike_table | tail -n +2 | tr '\n' ' '; echo; }
lines() { board lines "$REPORTS"; }

terminal_start
terminal_login
terminal_click --class QAbstractButton --text "行情"
tree wait 30 --class CQuoteWidget > /dev/null || { terminal_shot quote; terminal_fail "no quote dock after 行情"; }
sleep 1
click_tab quote_market_row quote_tab_7000
tree wait 20 --class CPanelQuoterOptions --object quote_page_7000 > /dev/null ||
  { terminal_shot options; terminal_fail "tab 7000 shows no CPanelQuoterOptions"; }

# The series list holds each HKFE series of the stand-in's master contracts once.
series=$(board items option_underlying_combo | paste -sd ' ') || terminal_fail "no series list"
echo "series: $series"
[ "$series" = "HSI MHI CUS" ] || terminal_fail "the series list reads [$series], not each master's series once"
[ "$(combo_text option_underlying_combo)" = HSI ] || pick option_underlying_combo type:HSI Return
[ "$(combo_text option_underlying_combo)" = HSI ] || terminal_fail "series: $(combo_text option_underlying_combo)"
pick option_count_combo Home Return
[ "$(combo_text option_count_combo)" = 6 ] || terminal_fail "count: $(combo_text option_count_combo)"
month=$(combo_text option_expiry_combo)
echo "series HSI, month $month, count 6"
[[ "$month" =~ ^[0-9]{4}/[0-9]{2}$ ]] || terminal_fail "month: [$month]"
underlying="HSI${month:2:2}${month:5:2}"
terminal_wait 15 bash -c "[ \"\$(/usr/bin/python3 '$HERE/check_quote_options.py' table option_strike_table | head -1 | cut -d' ' -f5)\" = 6 ]" ||
  { terminal_shot options_six; terminal_fail "no 6 strikes: $(strikes)"; }
for table in option_calls_table option_strike_table option_puts_table; do
  read -r _ _ _ h rows < <(board table "$table" | head -1)
  echo "$table: height $h, rows on screen $rows"
  [ "$h" = 224 ] || terminal_fail "$table is $h px high, not 224"
  [ "$rows" = 6 ] || terminal_fail "$table shows $rows rows, not 6"
done
terminal_shot quote_options_six
# The rows stand on the skin's dark table background (clr_table_background, "bg" of the dark
# theme: 16,18,22), so the red and green figures read: the most common colour of each side's rows.
for table in option_calls_table option_puts_table; do
  read -r tx ty tw th _ < <(board table "$table" | head -1)
  convert "$WORK/quote_options_six.png" -crop "$((tw - 20))x$((th - 60))+$((tx + 10))+$((ty + 40))" +repage \
    -format %c histogram:info:"$WORK/rows_$table.txt"
  common=$(/usr/bin/python3 -c 'import re, sys
counts = [(int(m.group(1)), m.group(2)) for m in (re.match(r"\s*(\d+):.*?(#[0-9A-Fa-f]{6})", l) for l in open(sys.argv[1])) if m]
print(max(counts)[1].upper() if counts else "none")' "$WORK/rows_$table.txt")
  echo "$table rows: $common"
  [ "$common" = "#101216" ] ||
    terminal_fail "the rows of $table stand on $common, not the dark table background"
done

# The calls are drawn right to left, their header the puts' read backwards, so that each side's
# first column stands beside the strikes; the options' snapshots bring their settlement ("昨收价")
# and open interest ("未平仓合约").
calls_heads=$(board heads option_calls_table) || terminal_fail "no header cells in the calls table"
puts_heads=$(board heads option_puts_table) || terminal_fail "no header cells in the puts table"
echo "calls header: $calls_heads"
echo "puts header:  $puts_heads"
[ "$calls_heads" = "$(tr '|' '\n' <<< "$puts_heads" | tac | paste -sd '|')" ] ||
  terminal_fail "the calls header is not the puts header mirrored"
terminal_wait 15 bash -c "/usr/bin/python3 '$HERE/check_quote_options.py' table option_calls_table | tail -n +2 |
  awk -F'|' 'NF < 9 || \$8 ~ /^(0[.0]*|-)?\$/ || \$9 ~ /^(0|-)?\$/ { bad = 1 } END { exit bad || NR == 0 }'" ||
  { terminal_shot options_parts; board table option_calls_table; terminal_fail "the calls show no settlement or open interest"; }
board table option_calls_table | sed -n 2,3p
# Each side's figures are the world's option of that strike on the month's contract.
terminal_wait 15 board figures "$underlying" > /dev/null ||
  { board figures "$underlying"; terminal_shot options_figures; terminal_fail "the rows are not the world's options"; }
board figures "$underlying" | sed 's/^/figures: /'

# The calls' far edge is their left one: at the first position no column stands cut there, and the
# columns in view are the first ones of the puts' header, read backwards.
edges=$(board edges option_calls_table) || terminal_fail "no header cells in the calls table"
echo "calls edges: $(paste -sd ' ' <<< "$edges")"
[ "$(sed -n 1p <<< "$edges")" = "CUT|" ] || { terminal_shot options_cut; terminal_fail "the calls' left edge cuts a column: $edges"; }
whole=$(sed -n '2s/^WHOLE|//p' <<< "$edges")
count=$(tr '|' '\n' <<< "$whole" | wc -l)
[ "$count" -ge 2 ] && [ "$(tr '|' '\n' <<< "$whole" | tac | paste -sd '|')" = "$(tr '|' '\n' <<< "$puts_heads" | head -"$count" | paste -sd '|')" ] ||
  terminal_fail "the calls in view are not the first $count columns: $whole"

# The underlying moving across the strikes (held by the stand-in at one price after another: the
# market walks too slowly to cross a strike in seconds): every rebuild subscribes one batch of 12
# options.
start=$(lines)
for last in 20120 19620 20120 19870; do
  terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$underlying\",\"last\":$last}"
  sleep 3
done
mapfile -t runs < <(board batches "$REPORTS" "$start")
echo "rebuilds while ticking: ${#runs[@]} (${runs[*]})"
[ "${#runs[@]}" -ge 1 ] || terminal_fail "the moving underlying rebuilt no window"
# The count may start and end inside a batch (a loaded machine): the first and the last run seen
# may be parts of one.
whole_runs=("${runs[@]}")
[ "${#runs[@]}" -lt 3 ] || whole_runs=("${runs[@]:1:${#runs[@]}-2}")
for run in "${whole_runs[@]}"; do
  [ "${run#* }" = 12 ] || terminal_fail "a rebuild subscribed ${run#* } options, not 12: ${runs[*]}"
done
held=$(board held "$REPORTS")
[ "$(echo "$held" | wc -w)" = 12 ] || terminal_fail "the stand-in holds $(echo "$held" | wc -w) options: $held"

# A price fixed at 19990: the window centres on it.
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$underlying\",\"last\":19990}"
sleep 3
read -r -a shown < <(strikes)
echo "strikes at 19990: ${shown[*]}"
[ "${#shown[@]}" = 6 ] && [ "${shown[2]}" -lt 19990 ] && [ "${shown[3]}" -ge 19990 ] ||
  terminal_fail "the window is not centred on 19990: ${shown[*]}"

# Below the lowest strike: one rebuild to the lowest six, then no request for 10 s.
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$underlying\",\"last\":15000}"
sleep 3
read -r -a low < <(strikes)
echo "strikes at 15000: ${low[*]}"
[ "${low[0]}" -gt 15000 ] || terminal_fail "the window does not start at the lowest strike: ${low[*]}"
quiet=$(lines)
sleep 10
after=$(board requests "$REPORTS" "$quiet")
echo "option requests in the 10 s below the lowest strike: $after"
[ "$after" = 0 ] || terminal_fail "$after option requests with the price below every strike"
terminal_shot quote_options_low
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$underlying\"}"

# The next month: the previous contract released, the new one subscribed.
before=$(lines)
pick option_expiry_combo Down Return
next=$(combo_text option_expiry_combo)
nextCode="HSI${next:2:2}${next:5:2}"
echo "month $month -> $next ($underlying -> $nextCode)"
[ "$next" != "$month" ] || terminal_fail "the month did not change"
sleep 2
[ "$(board code "$REPORTS" "$before" UNSUBSCRIBE_REQ "$underlying")" = 1 ] ||
  terminal_fail "$underlying was not released on the month change"
[ "$(board code "$REPORTS" "$before" SUBSCRIBE_REQ "$nextCode")" = 1 ] || terminal_fail "$nextCode was not subscribed"

# "全部" and a wheel over the strike column.
pick option_count_combo End Return
[ "$(combo_text option_count_combo)" = "全部" ] || terminal_fail "count: $(combo_text option_count_combo)"
sleep 3
for table in option_calls_table option_strike_table option_puts_table; do
  read -r _ _ _ h _ < <(board table "$table" | head -1)
  [ "$h" = 576 ] || terminal_fail "$table is $h px high with 全部, not 576"
done
board table option_calls_table > "$WORK/calls0.txt"
board table option_puts_table > "$WORK/puts0.txt"
board table option_strike_table > "$WORK/strikes0.txt"
# The cells of both sides' rows stand in the puts' column order.
tr '|' '\n' <<< "$puts_heads" > "$WORK/heads.txt"
sleep 1.5
board table option_calls_table > "$WORK/calls0b.txt"
board table option_puts_table > "$WORK/puts0b.txt"
read -r sx sy sw sh _ < <(board table option_strike_table | head -1)
xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2))
sleep 0.2
xdotool click --repeat 3 --delay 80 5
sleep 1.5
board table option_calls_table > "$WORK/calls1.txt"
board table option_puts_table > "$WORK/puts1.txt"
board table option_strike_table > "$WORK/strikes1.txt"
terminal_shot quote_options_wheel
/usr/bin/python3 - "$WORK" << 'PY' || terminal_fail "the wheel over the strikes did not move both side tables with them"
import sys
work = sys.argv[1]
def rows(name):
    return [line.rstrip("\n").split("|") for line in open(f"{work}/{name}.txt", encoding="utf-8").readlines()[1:]]
heads = open(f"{work}/heads.txt", encoding="utf-8").read().split("\n")
s0, s1 = [r[0] for r in rows("strikes0")], [r[0] for r in rows("strikes1")]
print("strikes before", s0[:4], "after", s1[:4])
assert s1 and s1[0] != s0[0] and s1[0] in s0, "the strike column did not scroll"
shift = s0.index(s1[0])
for side in ("calls", "puts"):
    before, again, after = rows(f"{side}0"), rows(f"{side}0b"), rows(f"{side}1")
    # The columns a row keeps between two reads are its own figures (day's range, close); an
    # option's volume and open interest move at its next trade, seldom as it trades.
    moving = [j for j, head in enumerate(heads) if head in ("成交量", "未平仓合约")]
    stable = [j for j in range(len(before[0])) if j not in moving and all(a[j] == b[j] for a, b in zip(before, again))]
    telling = [j for j in stable if before[0][j] != before[shift][j]]
    print(side, "stable columns", stable, "telling", telling, "first row after", after[0])
    assert telling, f"{side}: no column tells its rows apart"
    for j in stable:
        assert after[0][j] == before[shift][j], f"{side} column {j}: {after[0][j]} != {before[shift][j]}"
print(f"both side tables moved {shift} rows with the strikes")
PY

# A quote drop: the link comes back, every option the board shows is subscribed again on it and
# shows its quotes, and so does each row of a window re-centred after it.
pick option_count_combo Home Return
[ "$(combo_text option_count_combo)" = 6 ] || terminal_fail "count: $(combo_text option_count_combo)"
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$nextCode\",\"last\":19990}"
sleep 3
shown_options() { strikes | tr ' ' '\n' | awk -v m="${next:2:2}${next:5:2}" 'NF { print "HSI" $1 "C" m; print "HSI" $1 "P" m }'; }
logins() { grep -c '^quote-sub .*"typeName":"LOGIN_REQ"' "$REPORTS" || true; }
before_logins=$(logins)
dropped=$(lines)
mapfile -t held_rows < <(shown_options)
echo "dropping the quote link with ${#held_rows[@]} options shown: $(strikes)"
terminal_send quote-sub '{"cmd":"drop"}'
terminal_wait 30 bash -c "[ \$(grep -c '^quote-sub .*\"typeName\":\"LOGIN_REQ\"' '$REPORTS') -gt $before_logins ]" ||
  terminal_fail "the quote link did not log in again after the drop"
terminal_wait 20 board subscribed "$REPORTS" "$dropped" "${held_rows[@]}" > /dev/null ||
  { terminal_shot options_dropped; terminal_fail "not subscribed again after the drop: $(board subscribed "$REPORTS" "$dropped" "${held_rows[@]}")"; }
terminal_wait 15 board figures "$nextCode" > /dev/null ||
  { board figures "$nextCode"; terminal_shot options_dropped; terminal_fail "the rows show no quotes after the drop"; }
terminal_shot quote_options_reconnected
before=$(strikes)
terminal_send quote-sub "{\"cmd\":\"price\",\"exchange\":\"HKFE\",\"code\":\"$nextCode\",\"last\":20310}"
terminal_wait 10 bash -c "[ \"\$(/usr/bin/python3 '$HERE/check_quote_options.py' table option_strike_table | tail -n +2 | tr '\n' ' ')\" != '$before' ]" ||
  terminal_fail "the window did not re-centre on 20310: $(strikes)"
echo "re-centred after the drop: $(strikes)"
terminal_wait 15 board figures "$nextCode" > /dev/null ||
  { board figures "$nextCode"; terminal_shot options_recentred; terminal_fail "the re-centred rows show no quotes after the drop"; }
board figures "$nextCode" | sed 's/^/after the drop: /'
terminal_shot quote_options_recentred

pages=$(tree find --hidden --class CPanelQuoterOptions | awk '{print $6}' | tr '\n' ' ')
echo "T-board pages: $pages"
grep -q "quote_page_7000" <<< "$pages" || terminal_fail "tab 7000 is no CPanelQuoterOptions"

# An option's page: a double-click on the top call opens it with every attribute the stand-in's
# option holds (its exchange code, series, the last trading day of the contract it is on), and the
# ticket names it whole.
fut() { /usr/bin/python3 "$HERE/check_report_futures.py" "$@"; }
attribute() { fut attributes | awk -F'\t' -v title="$1" '$1 == title { print $2 }'; }
top=$(strikes | awk '{ print $1 }')
yymm="${next:2:2}${next:5:2}"
option="HSI${top}C${yymm}"
internal="HSI${top}$(printf "\\$(printf %o $((64 + 10#${next:5:2})))")${next:3:1}"
last_day=$(hkfe_last_trade "${next%%/*}" "${next#*/}")
read -r cx cy cw _ _ < <(board table option_calls_table | head -1)
xdotool mousemove $((cx + cw - 40)) $((cy + 32 + 16))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
terminal_wait 30 bash -c "[ \"\$(/usr/bin/python3 '$HERE/widget_tree.py' find --object quote_detail_code | head -1 | cut -d' ' -f7-)\" = '$internal' ]" ||
  { terminal_shot option_page; terminal_fail "the header shows [$(tree find --object quote_detail_code | head -1 | cut -d' ' -f7-)] after the double-click on $option, not $internal"; }
terminal_wait 20 bash -c "[ -n \"\$(/usr/bin/python3 '$HERE/check_report_futures.py' attributes | grep '^合约代码')\" ]" ||
  { terminal_shot option_page; terminal_fail "the option page shows no contract attributes"; }
fut attributes | sed 's/^/option attribute: /'
for row in "合约名称=恒指${top}购${yymm}" "合约代码=$internal" "最后交易日=$last_day" "标的=HSI" "合约类型=期权" \
  "交易所=香港期货交易所" "合约价值=最新价*50港币" "所在时区=CCT"; do
  shown=$(attribute "${row%%=*}")
  [ "$shown" = "${row#*=}" ] || { terminal_shot option_page; terminal_fail "${row%%=*} shows [$shown], not [${row#*=}]"; }
done
terminal_shot quote_option_page
names=$(tree find --class CSimpleTextWidget | cut -d' ' -f7- | grep "^恒指${top}购" || true)
echo "the option's name where it is shown: $(paste -sd '|' <<< "$names")"
[ -n "$names" ] && ! grep -qv "^恒指${top}购${yymm}\$" <<< "$names" || terminal_fail "the option's name is cut: $names"

status=0
terminal_stop || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "the option T-board followed the underlying, subscribed 12 options a window, scrolled as one and came back whole after a quote drop; the option's page and ticket showed it whole"
