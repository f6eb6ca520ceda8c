#!/usr/bin/env bash
# What the terminal costs at rest: bin/NorvaPylon under Xvfb against the local stand-ins, a fresh
# HOME and the shipped layout. At the login window and again after a login through the dialog it
# prints resident memory at that moment (RSS, PSS from smaps_rollup; again at the end of the idle
# window), threads (named and unnamed, by name) and the CPU the process used over the idle window
# that follows, with the load average beside each figure. Runs
# are repeated and the medians printed; the test-only widget-tree plugin is loaded in every run
# and counts paint events, so each stage also lists the widgets that repainted while idle. Each
# run's login is timed too, from the click on the login button to the main window up.
#   terminal_at_rest.sh <bin folder of a release build> [runs, default 3] [idle seconds, default 60]
# AT_REST_SETTLE: seconds from the login to the measure (default 10; a sanitizer build needs more).
# Then the live Hong Kong list, as many runs: the stand-ins holding 2,000 generated SEHK stocks and
# pushing those subscribed, one terminal measured over the idle window with no list shown after the
# login, then with 全部港股 shown (行情 -> 港股 -> 全部港股); the ratio of the two is the list's cost.
# AT_REST_LIVE_LIST=0 leaves this stage out.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing, so
# that the markets it idles beside rest or move alike at every run.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BIN_ARG=$1
RUNS=${2:-3}
IDLE=${3:-60}
source "$HERE/../../tests/e2e/terminal_env.sh" "$@"
export NORVA_WIDGET_TREE_PAINTS=1
RESULTS="$WORK/at_rest.txt"
[ -n "${AT_REST_ONE_RUN:-}" ] || : > "$RESULTS"

load1() { cut -d' ' -f1 /proc/loadavg; }
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
pss_mb() { awk '/^Pss:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/smaps_rollup"; }
# A thread left with the process's name (or Qt's class name for a thread without one) is unnamed;
# the main thread carries the process's name by right.
thread_names() {
  local task
  for task in /proc/"$1"/task/*; do
    [ "${task##*/}" = "$1" ] && echo "main" || cat "$task/comm" 2> /dev/null
  done
}
unnamed_count() { thread_names "$1" | grep -cxE 'NorvaPylon|QThread' || true; }
# Resident memory by what is mapped (a file, the heap, anonymous), largest first.
memory_by_mapping() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6 ? $6 : "[anonymous]") }
       /^Rss:/ { rss[name] += $2 } /^Pss:/ { pss[name] += $2 }
       END { for (n in rss) printf "%d %d %s\n", rss[n], pss[n], n }' "/proc/$1/smaps" |
    sort -rn | head -n "${AT_REST_MAPPINGS:-12}" |
    awk '{ printf "      RSS %6.1f MB  PSS %6.1f MB  %s\n", $1 / 1024, $2 / 1024, $3 }'
}

# The widgets that got paint events between the two tree dumps, most first, as paints per second.
paints_while_idle() {
  /usr/bin/python3 - "$WORK/paints_before.json" "$WORK/paints_after.json" "$1" <<'PY'
import json, sys
def counts(path):
    out = {}
    try:
        tree = json.load(open(path))
    except (OSError, ValueError):
        return out
    def visit(node, path):
        name = node.get("class", "?").rsplit("::", 1)[-1] + ("(%s)" % node["object"] if node.get("object") else "")
        # The geometry tells apart siblings of one class (the main window's two backgrounds),
        # which would otherwise swap their counts between the dumps.
        here = path + "/" + name + str(node.get("rect", ""))
        while here in out:
            here += "'"
        out[here] = (node.get("paints", 0), name, node.get("text", ""))
        for child in node.get("children", []):
            visit(child, here)
    for window in tree.get("windows", []):
        visit(window, "")
    return out
before, after, seconds = counts(sys.argv[1]), counts(sys.argv[2]), float(sys.argv[3])
grown = sorted(((after[k][0] - before.get(k, (0,))[0], after[k][1], after[k][2]) for k in after), reverse=True)
shown = ["%s %.2f%s" % (name, n / seconds, " [%s]" % text[:24] if text else "") for n, name, text in grown if n > 0][:8]
print(", ".join(shown) if shown else "none")
PY
}

# measure STAGE PID: the figures of one stage, a line "STAGE rss pss threads unnamed cpu% load".
measure() {
  local stage=$1 pid=$2 start end cpu load_start load_end tid
  # CPU is each thread's run time in ns from the scheduler: clock ticks (10 ms) are too coarse
  # for a process that runs about a millisecond a second.
  declare -A ns_before=()
  for tid in /proc/"$pid"/task/*; do
    local ran=0
    read -r ran _ 2> /dev/null < "$tid/schedstat" || ran=0
    ns_before[${tid##*/}]=$ran
  done
  tree dump > "$WORK/paints_before.json" 2> /dev/null || true
  # Memory is the stage's own moment (the window up 5 s, 10 s after the login); the idle window
  # follows it, and what memory grew by during the window is printed beside.
  local rss pss
  rss=$(rss_mb "$pid")
  pss=$(pss_mb "$pid")
  load_start=$(load1)
  # Each thread's run time is read every second, so that a thread ending within the window
  # keeps what it ran until its last second; one begun within it counts from its start.
  declare -A ns_last=() names=()
  local second
  start=$(date +%s.%N)
  for second in $(seq 1 "$IDLE"); do
    sleep 1
    for tid in /proc/"$pid"/task/*; do
      # Builtins only: the reads spawn nothing beside the measured process.
      local ran="" name=""
      if read -r ran _ 2> /dev/null < "$tid/schedstat" && read -r name 2> /dev/null < "$tid/comm"; then
        ns_last[${tid##*/}]=$ran
        names[${tid##*/}]=${name// /_}
      fi
    done
  done
  end=$(date +%s.%N)
  load_end=$(load1)
  local busy="" total=0 spent
  for tid in "${!ns_last[@]}"; do
    spent=$((ns_last[$tid] - ${ns_before[$tid]:-0}))
    total=$((total + spent))
    if [ "$spent" -gt 0 ]; then busy+="$spent ${names[$tid]}"$'\n'; fi
  done
  tree dump > "$WORK/paints_after.json" 2> /dev/null || true
  cpu=$(awk -v ns="$total" -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", 100 * ns / 1e9 / (e - s) }')
  local threads unnamed
  threads=$(ls /proc/"$pid"/task | wc -l)
  unnamed=$(unnamed_count "$pid")
  echo "$stage $rss $pss $threads $unnamed $cpu $load_start $load_end" >> "$RESULTS"
  printf '  %-14s RSS %7s MB  PSS %7s MB  threads %3s (unnamed %s)  CPU %6s %% over %s s  load %s -> %s\n' \
    "$stage" "$rss" "$pss" "$threads" "$unnamed" "$cpu" "$IDLE" "$load_start" "$load_end"
  echo "    at the end of the idle window: RSS $(rss_mb "$pid") MB, PSS $(pss_mb "$pid") MB"
  echo "    threads by name: $(thread_names "$pid" | sort | uniq -c | sort -rn |
    awk '{ count = $1; $1 = ""; printf "%s%s x%s", (NR > 1 ? ", " : ""), substr($0, 2), count }')"
  echo "    resident memory by mapping:"
  # head ends the pipe early: a SIGPIPE there is no failure.
  memory_by_mapping "$pid" || true
  echo "    paints while idle, per second: $(paints_while_idle "$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')")"
  # The threads that ran while idle, busiest first, in ms over the window.
  echo "    CPU while idle by thread, ms: $(printf '%s' "$busy" | sort -rn | head -n 8 |
    awk '{ printf "%s%s %.1f", (NR > 1 ? ", " : ""), $2, $1 / 1e6 }')"
}

# The login through the dialog, timed from its click (terminal_click's TERMINAL_CLICKED_AT) to the
# first widget tree that holds a visible main window, asked for every 50 ms: the tree answers
# between two events, so the time ends where the window is built and shown. Adds a line
# "login SECONDS load" to the results.
timed_login() {
  local shown="$WORK/main_window_at.txt" watcher seconds
  /usr/bin/python3 - "$E2E_HERE" "$shown" <<'PY' &
import sys, time
sys.path.insert(0, sys.argv[1])
import widget_tree
end = time.monotonic() + 120
while time.monotonic() < end:
    try:
        if widget_tree.find(widget_tree.load(), cls="CMainWindow"):
            open(sys.argv[2], "w").write("%.3f\n" % time.time())
            break
    except (OSError, ValueError):
        pass
    time.sleep(0.05)
PY
  watcher=$!
  terminal_login
  wait "$watcher" || true
  [ -s "$shown" ] || terminal_fail "no time of the main window"
  seconds=$(awk -v clicked="$TERMINAL_CLICKED_AT" '{ printf "%.3f", $1 - clicked }' "$shown")
  echo "login $seconds $(load1)" >> "$RESULTS"
  printf '  %-14s %s s from the click to the main window  load %s\n' login "$seconds" "$(load1)"
}

# The median of the runs' login times, with the load beside.
login_median() {
  awk '$1 == "login"' "$RESULTS" | /usr/bin/python3 -c '
import statistics, sys
rows = [line.split() for line in sys.stdin]
if rows:
    print("  %-14s %.3f s from the click to the main window (median of %d: %s)  load %.1f-%.1f" % (
        "login", statistics.median(float(r[1]) for r in rows), len(rows), " ".join(r[1] for r in rows),
        min(float(r[2]) for r in rows), max(float(r[2]) for r in rows)))'
}

# One run of the live list stage, in a process of its own like the runs at rest.
live_list_run() {
  RESULTS=$AT_REST_ONE_RUN
  source "$HERE/../../tests/e2e/terminal_quote_env.sh"
  terminal_start --quote-instruments 2000
  terminal_login
  sleep "${AT_REST_SETTLE:-10}"
  measure list-hidden "$TERMINAL"
  terminal_click --class QAbstractButton --text "行情"
  tree wait 30 --class CQuoteWidget > /dev/null || terminal_fail "no quote dock after 行情"
  sleep 1
  click_tab quote_market_row quote_tab_2000
  click_tab quote_category_row_2000 quote_tab_2003
  tree wait 10 --object quote_page_2003 > /dev/null || terminal_fail "no page 全部港股"
  # The first rows subscribed and their first pushes in.
  sleep 5
  measure list-shown "$TERMINAL"
  local status=0
  terminal_stop || status=$?
  [ $status -eq 0 ] || terminal_fail "the close sequence ended with $status"
  exit 0
}

# The runs of the live list stage and their medians: CPU with the list hidden, shown, the ratio.
live_list_stage() {
  [ "${AT_REST_LIVE_LIST:-1}" != 0 ] || return 0
  local run
  for run in $(seq 1 "$RUNS"); do
    echo "live list run $run of $RUNS"
    AT_REST_ONE_RUN="$RESULTS" AT_REST_LIVE_RUN=1 bash "$0" "$BIN_ARG" 1 "$IDLE" || terminal_fail "live list run $run failed"
  done
  echo "live Hong Kong list, medians of $RUNS runs (target: shown <= 5 % of a core)"
  awk '$1 == "list-hidden" || $1 == "list-shown"' "$RESULTS" | /usr/bin/python3 -c '
import statistics, sys
cpu, load = {}, {}
for r in (line.split() for line in sys.stdin):
    cpu.setdefault(r[0], []).append(float(r[5]))
    load.setdefault(r[0], []).extend([float(r[6]), float(r[7])])
hidden, shown = (statistics.median(cpu[s]) for s in ("list-hidden", "list-shown"))
for stage, value in (("list-hidden", hidden), ("list-shown", shown)):
    print("  %-14s CPU %6.3f %%  load %.1f-%.1f" % (stage, value, min(load[stage]), max(load[stage])))
print("  shown / hidden %.2f" % (shown / hidden if hidden > 0 else float("inf")))'
}

[ -z "${AT_REST_LIVE_RUN:-}" ] || live_list_run

if [ -z "${AT_REST_ONE_RUN:-}" ]; then
  # Each run in a process of its own: its own stack, screen, keyring and HOME.
  for run in $(seq 1 "$RUNS"); do
    echo "run $run of $RUNS"
    AT_REST_ONE_RUN="$RESULTS" bash "$0" "$BIN_ARG" 1 "$IDLE" || terminal_fail "run $run failed"
  done
else
  RESULTS=$AT_REST_ONE_RUN
  # A market at rest: the stand-ins answer but push nothing on their timers, so what the
  # terminal spends is its own.
  terminal_start --quote-quiet
  sleep 5
  measure login-window "$TERMINAL"
  timed_login
  sleep "${AT_REST_SETTLE:-10}"
  measure after-login "$TERMINAL"
  status=0
  terminal_stop || status=$?
  [ $status -eq 0 ] || terminal_fail "the close sequence ended with $status"
  exit 0
fi

echo "medians of $RUNS runs (target: login window RSS <= 80 MB, after login RSS <= 120 MB, threads <= 40 all named, idle CPU <= 0.1 %)"
login_median
for stage in login-window after-login; do
  awk -v stage="$stage" '$1 == stage' "$RESULTS" | /usr/bin/python3 -c '
import statistics, sys
rows = [line.split() for line in sys.stdin]
col = lambda i: statistics.median(float(r[i]) for r in rows)
print("  %-14s RSS %7.1f MB  PSS %7.1f MB  threads %3.0f (unnamed %.0f)  CPU %6.3f %%  load %.1f-%.1f" % (
    sys.argv[1], col(1), col(2), col(3), col(4), col(5),
    min(float(r[6]) for r in rows), max(float(r[7]) for r in rows)))' "$stage"
done
live_list_stage
