# Sourced by the scripts that drive the real terminal, with the bin folder as $1: the folders and
# the stack of gallery_env.sh, and
#   terminal_start [serve_all options]  the stack on free ports (reports in $WORK/reports.txt,
#       commands through terminal_send), the bin folder copied to $WORK/app with the stack's
#       config/sys_config.xml (TERMINAL_SYSTEM_ITEMS="NAME=VALUE ..." changes those items of the
#       copy), a virtual screen with a D-Bus session and an unlocked keyring, and
#       $WORK/app/NorvaPylon (TERMINAL) up to its login dialog
#   terminal_login [qr | PHONE [PASSWORD] | E-MAIL [PASSWORD]]  through the dialog (default: the
#       fixture phone user; qr: the code shown and polled with no scan told until the stand-in's scan
#       control, then scanned, the scan's tick shown), the agreement ticked, up to the main window;
#       terminal_login_submit the same up to the click on "立即登录"
#   terminal_stop [OK]  the close button and "确定" (or OK, the terminal in another language);
#       waits for the exit and returns its status
#   terminal_switch_account [SHOT]  设置, 切换账号 (the question shot as SHOT when named), 确定: the
#       running process ends with 0 and the restarted one's login dialog becomes TERMINAL
#   ports_free  every port of the stack's configuration is free again (after the stack stopped)
#   terminal_type_return TEXT  TEXT typed a key every 30 to 150 ms and Return right after it
#   terminal_check_quiet  after the end: no success logged as an error, nothing on standard output,
#       nothing on standard error but the expected lines, no page outliving its profile, no panel
#       link lost, nothing under the home others may read
# Every run also fails at its end when the page channel refused a page of its own stand-ins.
# Widgets are found in the terminal's widget tree (widget_tree.py). On a failure the screenshots,
# logs and widget tree are kept in terminal_failures/ of the working folder (or NORVA_TERMINAL_SHOTS,
# which keeps them always) and the output gets their place, the terminal's log and the stack's output.
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_HERE/terminal_clock.sh"
terminal_clock_pin "$0" "$@"
source "$E2E_HERE/gallery_env.sh" "$1"

TERMINAL_USER=13800138000
TERMINAL_PASSWORD=Abcdefg1
TERMINAL_LOG_DIR="$HOME/.local/share/Norva Holdings Group/NorvaPylon/log"
# This month's HSI contract by HKFE's own code, as the fixture world dates it on the run's clock
# (the month's letter and its year's digit: HSIF7 in January 2027).
export HSI_MONTH_CODE=$(node -e 'process.stdout.write(require(process.argv[1]).dated({ code: "HSI@hkfe" }).code)' \
  "$E2E_HERE/../peers/fixture_world.js")
# hkfe_last_trade YYYY MM: an HKFE contract month's last trading day (YYYY-MM-DD), the business day
# before the month's last one.
hkfe_last_trade() {
  /usr/bin/python3 -c 'import datetime, sys
day = datetime.date(int(sys.argv[1]) + int(sys.argv[2]) // 12, int(sys.argv[2]) % 12 + 1, 1)
business = []
while len(business) < 2:
    day -= datetime.timedelta(days=1)
    if day.weekday() < 5:
        business.append(day)
print(business[1].isoformat())' "$1" "$((10#$2))"
}
# month_of MAIN: "CODE INTERNAL NAME EXCHANGE LAST_TRADE" of the month the fixture world's main
# contract MAIN follows today (Hong Kong's day, as the quote stand-in dates its futures): the front
# month until its roll, then the next; its Chinese name, its last trading day as YYYY-MM-DD.
month_of() {
  node -e '
const world = require(process.argv[1]);
const served = world.datedFutures(world.hkToday());
const main = served.find((i) => i.code === process.argv[2]);
const month = served.find((i) => i.exchange === main.exchange && i.code === main.related);
const last = month.expire.replace(/^(\d{4})(\d\d)(\d\d)$/, "$1-$2-$3");
console.log(month.code, month.internal, month.names[0], month.exchange, last);' "$E2E_HERE/../peers/fixture_world.js" "$1"
}
# Every start of the terminal reads its widget tree plugin from the build and serves the tree here.
export QT_QPA_GENERIC_PLUGINS=norvawidgettree
export QT_PLUGIN_PATH="$BIN/../tests/e2e/plugins"
export NORVA_WIDGET_TREE_SOCKET="$WORK/tree.sock"
TERMINAL=
TERMINAL_CHILDREN=
SESSION=

tree() { /usr/bin/python3 "$E2E_HERE/widget_tree.py" "$@"; }

# Fails the script with a reason; the EXIT trap adds the artefacts.
terminal_fail() {
  TERMINAL_FAILED=1
  echo "FAILED: $*"
  exit 1
}

# terminal_wait SECONDS COMMAND...: until the command succeeds (1 when it never did).
terminal_wait() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.2
  done
}

# With NORVA_GALLERY_SHOTS set every screenshot is kept there too.
terminal_shot() {
  import -window root "$WORK/$1.png" 2> /dev/null
  if [ -n "${NORVA_GALLERY_SHOTS:-}" ]; then cp "$WORK/$1.png" "$NORVA_GALLERY_SHOTS/" 2> /dev/null || true; fi
}

# A left click at the middle of the first widget the find options name (widget_tree.py find);
# TERMINAL_CLICKED_AT is the moment of the last click (epoch seconds), for scripts that time what
# it set off.
terminal_click() {
  local x y w h
  read -r x y w h _ < <(tree wait 20 "$@") || terminal_fail "no widget $* to click"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  TERMINAL_CLICKED_AT=$EPOCHREALTIME
  sleep 0.3
}

# terminal_type_return TEXT: TEXT typed a key every 30 to 150 ms (drawn for each key, told) and
# Return right after its last key, as a trader types a code he knows.
terminal_type_return() {
  local delays="" delay i
  for ((i = 0; i < ${#1}; i++)); do
    if [ "$i" -gt 0 ]; then
      # xdotool's own start takes about 10 ms of it.
      delay=$((30 + RANDOM % 111))
      delays="$delays $delay"
      sleep "0.$(printf %03d $((delay - 10)))"
    fi
    xdotool type "${1:i:1}"
  done
  xdotool key Return
  echo "typed $1 (ms between keys:$delays) and Return at once"
}

# terminal_click_select X Y W H: a click at the middle of that rectangle, then all its text selected,
# as a trader does before typing over a field.
terminal_click_select() {
  xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2))
  sleep 0.2
  xdotool click 1
  sleep 0.3
  xdotool key ctrl+a
  sleep 0.2
}

# terminal_send NAME LINE: a command to the stand-in NAME (serve_all.js --stdin).
terminal_send() {
  echo "$*" >&7
}

# The virtual screen and the desktop session, held by one process until the script ends;
# DISPLAY, XAUTHORITY and DBUS_SESSION_BUS_ADDRESS are exported here.
terminal_session() {
  xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- bash -c '
    printf %s norva-e2e | gnome-keyring-daemon --foreground --unlock --components=secrets > /dev/null 2>&1 &
    keyring=$!
    printf "export DISPLAY=%q XAUTHORITY=%q DBUS_SESSION_BUS_ADDRESS=%q\n" "$DISPLAY" "$XAUTHORITY" \
      "$DBUS_SESSION_BUS_ADDRESS" > "$0.part" && mv "$0.part" "$0"
    while kill -0 "$1" 2> /dev/null && [ ! -e "$0.stop" ]; do sleep 0.2; done
    kill $keyring 2> /dev/null
    wait $keyring 2> /dev/null
    exit 0
  ' "$WORK/session.env" $$ > "$WORK/session.txt" 2>&1 7>&- &
  SESSION=$!
  terminal_wait 60 test -e "$WORK/session.env" || { cat "$WORK/session.txt"; terminal_fail "no virtual screen"; }
  source "$WORK/session.env"
  # The keyring answers before the terminal asks it.
  terminal_wait 20 terminal_keyring_up || terminal_fail "no keyring on the session bus"
}
terminal_keyring_up() {
  [[ $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2> /dev/null) == *"boolean true"* ]]
}

# Starts $WORK/app/NorvaPylon with ARGS; TERMINAL is its process, its output in $WORK/terminal*.txt.
# NORVA_TERMINAL_FAKETIME (a faketime offset such as "+5h") runs it on a clock of its own, preloaded
# into the process itself (no faketime wrapper between the run and TERMINAL), after the sanitizer.
# Only the wall clock is moved: the preload would move the monotonic clock to the faked date too,
# but not the deadline of a condition-variable wait on it (pthread_cond_clockwait passes it to the
# kernel as it is), so every timed wait of the terminal would wait decades, until woken by chance.
terminal_launch() {
  "${TERMINAL_ON_CLOCK[@]}" "$WORK/app/NorvaPylon" "$@" >> "$WORK/terminal.txt" 2>> "$WORK/terminal_err.txt" 7>&- &
  TERMINAL=$!
  TERMINAL_CHILDREN="$TERMINAL_CHILDREN $TERMINAL"
}

# terminal_has CLASS: true while a visible widget of that class is up.
terminal_has() {
  tree find --class "$1" > /dev/null 2>&1
}

# terminal_channel_port: waits for the page channel the login opens and prints its port (1 when
# it did not open).
terminal_channel_port() {
  terminal_wait 30 bash -c "grep -rqs ' SUCCESS to open web socket server:' \"$TERMINAL_LOG_DIR\"" || return 1
  grep -rhs ' SUCCESS to open web socket server:' "$TERMINAL_LOG_DIR" | sed -n 's/.*server:\([0-9]*\) continue.*/\1/p' | tail -n 1
}

# terminal_app FOLDER: what the build put beside the executable, without its other programs and
# the layout files of earlier runs, with the stack's configuration (log level 8: the release
# steps and the hand-over are debug lines).
terminal_app() {
  local entry
  mkdir -p "$1"
  for entry in "$BIN"/*; do
    case "$(basename "$entry")" in
      NorvaPylon) ln "$entry" "$1/NorvaPylon" 2> /dev/null || cp "$entry" "$1/NorvaPylon" ;;
      appData) ;;
      *) [ -f "$entry" ] && [ -x "$entry" ] || cp -r "$entry" "$1/" ;;
    esac
  done
  [ -x "$1/NorvaPylon" ] || terminal_fail "no NorvaPylon in $BIN"
  sed 's|<item name="log_level">[0-9]*</item>|<item name="log_level">8</item>|' "$WORK/cfg/config/sys_config.xml" \
    > "$1/config/sys_config.xml"
  local item
  for item in ${TERMINAL_SYSTEM_ITEMS:-}; do
    grep -q "<item name=\"${item%%=*}\">" "$1/config/sys_config.xml" || terminal_fail "no item ${item%%=*} in the configuration"
    sed -i "s|<item name=\"${item%%=*}\">[^<]*</item>|<item name=\"${item%%=*}\">${item#*=}</item>|" "$1/config/sys_config.xml"
  done
}

# TERMINAL_ON_CLOCK: the command prefix that starts a program of the terminal's on its clock
# (NORVA_TERMINAL_FAKETIME), the program itself the process started (its pid $!).
TERMINAL_ON_CLOCK=()
if [ -n "${NORVA_TERMINAL_FAKETIME:-}" ]; then
  mapfile -t TERMINAL_ON_CLOCK < <(terminal_clock_env "$NORVA_TERMINAL_FAKETIME")
  TERMINAL_ON_CLOCK=(env "${TERMINAL_ON_CLOCK[@]}")
fi

terminal_start() {
  gallery_stack_input
  : > "$WORK/reports.txt"
  gallery_start_stack --stdin --reports "$WORK/reports.txt" "$@"
  terminal_app "$WORK/app"
  [ -e "$QT_PLUGIN_PATH/generic/libnorva_widget_tree.so" ] || terminal_fail "no widget tree plugin in $QT_PLUGIN_PATH"
  terminal_session
  terminal_mark "$WORK/start"
  terminal_launch
  timeout 90 xdotool search --sync --onlyvisible --pid "$TERMINAL" > /dev/null || terminal_fail "no window of the terminal"
  terminal_wait 30 terminal_has CLoginDialog || terminal_fail "no login dialog"
  sleep 0.5
  xdotool mousemove 1919 1079
}

# terminal_say LANGUAGE TEXT: TEXT as the terminal shows it in LANGUAGE (zh_HK, en_US).
terminal_say() { /usr/bin/python3 "$E2E_HERE/check_languages.py" say "$@"; }

# terminal_choose_language NAME [SHOWN]: 设置 › 系统设置 read in the language shown (SHOWN, zh_CN
# by default), the language NAME ("繁體中文") ticked and 确定 pressed; back when the dialog has closed.
terminal_choose_language() {
  local shown=${2:-zh_CN}
  terminal_click --class QAbstractButton --text "$(terminal_say "$shown" 设置)"
  terminal_click --class QAbstractButton --text "$(terminal_say "$shown" 系统设置)"
  tree wait 20 --class CSettingsPage > /dev/null || terminal_fail "no settings dialog"
  sleep 0.5
  terminal_click --class QRadioButton --text "$1"
  terminal_click --class QAbstractButton --text "$(terminal_say "$shown" 确定)" --window "$(terminal_say "$shown" 系统设置)"
  settings_closed() { ! tree find --class CSettingsPage > /dev/null 2>&1; }
  terminal_wait 10 settings_closed || terminal_fail "确定 left the settings dialog open"
}

# terminal_login_in LANGUAGE: the fixture phone user through the login dialog shown in LANGUAGE,
# the agreement ticked, up to the main window.
terminal_login_in() {
  local language=$1 agree
  terminal_click --class QAbstractButton --text "$(terminal_say "$language" 手机号)"
  terminal_click --class QLineEdit --text "$(terminal_say "$language" 请输入手机号)"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$TERMINAL_USER"
  terminal_click --class CPassword_LineEdit
  xdotool key ctrl+a BackSpace
  xdotool type --delay 40 "$TERMINAL_PASSWORD"
  agree=$(terminal_say "$language" 同意并遵守)
  if ! tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
box = widget_tree.find(json.load(sys.stdin), cls="QCheckBox", text=sys.argv[2])
sys.exit(0 if box and box[0].get("checked") else 1)' "$E2E_HERE" "$agree"; then
    terminal_click --class QCheckBox --text "$agree"
  fi
  terminal_click --class QAbstractButton --text "$(terminal_say "$language" 立即登录)"
  xdotool mousemove 1919 1079
  terminal_wait 120 terminal_has CMainWindow || terminal_fail "no main window after the login in $language"
  sleep 2
}

# terminal_save_english DATA: the saved-user list under DATA (the terminal's data folder) rewritten
# with language 2, English, in its older plain form (a QDataStream string of the JSON list, header
# first), which the terminal reads without the keyring.
terminal_save_english() {
  local users
  users=$(find "$1" -name userCfg.dat | head -n 1)
  [ -n "$users" ] || terminal_fail "no saved-user list in $1"
  /usr/bin/python3 - "$users" << 'PY'
import json, struct, sys
text = json.dumps([{"Skin": 0, "language": 2, "change": 0, "isPhone": 1, "company": 0, "lastUpdateKlineFlag": ""}])
data = text.encode("utf-16-be")
with open(sys.argv[1], "wb") as f:
    f.write(struct.pack(">I", len(data)) + data)
PY
}

terminal_login() {
  local user=${1:-$TERMINAL_USER}
  terminal_login_submit "$@"
  if [ "$user" = qr ]; then
    terminal_qr_unscanned
    terminal_wait 120 terminal_qr_scan || terminal_fail "no main window after the QR login"
    [ -n "${TERMINAL_QR_TICK:-}" ] || terminal_fail "the QR tab showed no scan's tick after the scan"
  fi
  terminal_wait 120 terminal_has CMainWindow || terminal_fail "no main window after the login of $user"
  sleep 1
}
# terminal_login_submit [qr | PHONE [PASSWORD] | E-MAIL [PASSWORD]]: the same up to "立即登录" (or
# the QR tab), without waiting for what follows.
terminal_login_submit() {
  local user=${1:-$TERMINAL_USER} password=${2:-$TERMINAL_PASSWORD}
  terminal_has CLoginDialog || terminal_fail "no login dialog to log in with"
  case "$user" in
    qr)
      terminal_click --class QAbstractButton --text "二维码"
      ;;
    *@*)
      terminal_click --class QAbstractButton --text "邮箱"
      terminal_click --class QLineEdit --text "请输入邮箱"
      xdotool key ctrl+a BackSpace
      xdotool type --delay 40 "$user"
      ;;
    *)
      terminal_click --class QAbstractButton --text "手机号"
      terminal_click --class QLineEdit --text "请输入手机号"
      xdotool key ctrl+a BackSpace
      xdotool type --delay 40 "$user"
      ;;
  esac
  if [ "$user" != qr ]; then
    terminal_click --class CPassword_LineEdit
    xdotool key ctrl+a BackSpace
    xdotool type --delay 40 "$password"
    [ -n "$(tree find --class QCheckBox --text "同意并遵守")" ] || terminal_fail "no agreement box"
    if ! tree dump | /usr/bin/python3 -c '
import json, sys
sys.path.insert(0, sys.argv[1])
import widget_tree
box = widget_tree.find(json.load(sys.stdin), cls="QCheckBox", text="同意并遵守")
sys.exit(0 if box and box[0].get("checked") else 1)' "$E2E_HERE"; then
      terminal_click --class QCheckBox --text "同意并遵守"
    fi
    terminal_click --class QAbstractButton --text "立即登录"
  fi
  xdotool mousemove 1919 1079
}
# The authentication stand-in's port, from the copied system configuration.
terminal_auth_port() {
  sed -n 's|.*<item name="login">http://127.0.0.1:\([0-9]*\).*|\1|p' "$WORK/app/config/sys_config.xml" | head -n 1
}

# The polls of the newest QR code the authentication stand-in saw.
terminal_qr_polls() {
  curl -s "http://127.0.0.1:$(terminal_auth_port)/__control/requests" | /usr/bin/python3 -c '
import json, sys
codes = [dict(r.get("params") or []).get("code") for r in json.load(sys.stdin) if r.get("path") == "/v2/qrcode/status"]
print(codes.count(codes[-1]) if codes else 0)'
}
terminal_qr_polled() { [ "$(terminal_qr_polls)" -ge 6 ]; }

# The newest QR code, polled three times past the stand-in's first three, shows no scan's tick
# while nobody scanned it (screenshot qr_unscanned).
terminal_qr_unscanned() {
  [ -n "$(terminal_auth_port)" ] || terminal_fail "no authentication port in the system configuration"
  terminal_wait 60 terminal_qr_polled ||
    { terminal_shot qr_unscanned; terminal_fail "the QR code was not polled six times in 60 s"; }
  terminal_shot qr_unscanned
  tree find --object qr_code > /dev/null || terminal_fail "no QR code shown"
  if tree find --object qr_scan_success > /dev/null; then
    terminal_fail "the QR tab shows the scan's tick over a code nobody scanned"
  fi
  echo "the QR code polled $(terminal_qr_polls) times unscanned, no scan's tick shown"
}

# The stand-in's phone scans the last code the dialog asked for (its scan control), again while no
# main window is up (a code the dialog renewed meanwhile); the tick shows once it was scanned.
terminal_qr_scan() {
  terminal_has CMainWindow && return 0
  curl -s -X POST "http://127.0.0.1:$(terminal_auth_port)/__control/scan" > /dev/null
  if [ -z "${TERMINAL_QR_TICK:-}" ] && terminal_wait 5 tree find --object qr_scan_success > /dev/null; then
    TERMINAL_QR_TICK=1
    terminal_shot qr_scanned
  fi
  terminal_has CMainWindow && return 0
  sleep 1
  return 1
}

# TERMINAL becomes the process whose widget tree answers (a terminal that restarted itself).
terminal_adopt() {
  local pid
  pid=$(tree dump | /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin)["pid"])') ||
    terminal_fail "no widget tree to adopt"
  TERMINAL=$pid
}

# terminal_gone PID: true once the process has ended (a child of ours, or not).
terminal_gone() {
  ! kill -0 "$1" 2> /dev/null || [ "$(ps -o stat= -p "$1" 2> /dev/null | cut -c1)" = Z ]
}

# The close button of the tool bar (its right-most button) and "确定" (or $1) of the question it asks.
terminal_stop() {
  local x y w h status
  read -r x y w h _ < <(tree find --class CMainToolBar) || terminal_fail "no tool bar to close"
  read -r x y w h _ < <(tree find --class QAbstractButton | awk -v top="$y" -v bottom="$((y + h))" \
    '$2 >= top && $2 < bottom' | sort -n -k1 | tail -n 1) || terminal_fail "no close button"
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  xdotool click 1
  terminal_click --class QAbstractButton --text "${1:-确定}"
  xdotool mousemove 1919 1079
  terminal_wait_end 60 || terminal_fail "the terminal did not end after ${1:-确定}"
}

# terminal_restart: the terminal closed with 0 through terminal_stop and started again, logged in
# through its login dialog up to the main window.
terminal_restart() {
  local status=0
  terminal_stop || status=$?
  [ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
  terminal_launch
  timeout 90 xdotool search --sync --onlyvisible --pid "$TERMINAL" > /dev/null || terminal_fail "no window of the restarted terminal"
  terminal_wait 30 terminal_has CLoginDialog || terminal_fail "no login dialog after the restart"
  sleep 0.5
  terminal_login
}

# 设置, 切换账号 and 确定: the process ends with its quit and the one it started shows the login dialog.
terminal_switch_account() {
  local first=$TERMINAL status=0
  terminal_click --class QAbstractButton --text "设置"
  terminal_click --class QAbstractButton --text "切换账号"
  [ -z "${1:-}" ] || terminal_shot "$1"
  terminal_click --class QAbstractButton --text "确定"
  terminal_wait_end 60 || status=$?
  [ $status -eq 0 ] || terminal_fail "the switch of account ended the first run with $status, not 0"
  terminal_wait 90 terminal_has CLoginDialog || terminal_fail "no login dialog after the switch of account"
  terminal_adopt
  [ "$TERMINAL" != "$first" ] || terminal_fail "the login dialog is still the first process's"
  sleep 0.5
}

# terminal_wait_end SECONDS: until TERMINAL has ended; its exit status (a process we did not start,
# one that restarted itself: 0 when its log has the quit's line).
terminal_wait_end() {
  local status=0 pid=$TERMINAL
  terminal_wait "$1" terminal_gone "$pid" || return 1
  TERMINAL=
  if [[ " $TERMINAL_CHILDREN " == *" $pid "* ]]; then
    wait "$pid" || status=$?
    return $status
  fi
  [ -n "$(terminal_log | grep "\]\[$pid\]\[.*Norva_pylon quit")" ]
}

# After the terminal ended: its log holds no error line for a success, it wrote nothing on
# standard output, the web engine saw no page outlive its profile, and what it made under the home
# is the user's alone (files 0600, folders 0700; the keyring's own files aside).
terminal_check_quiet() {
  local success modes
  success=$(terminal_log | grep -F '[ERR]' | grep -E 'm_errCode:(0|200) |err code 0( |$)|errcode[ :_]*0( |$)' | head -n 5 || true)
  [ -z "$success" ] || terminal_fail "the log has successes as errors: $success"
  [ ! -s "$WORK/terminal.txt" ] || terminal_fail "the terminal wrote on standard output: $(head -c 300 "$WORK/terminal.txt")"
  ! grep -F "WebEnginePage still not deleted" "$WORK/terminal_err.txt" ||
    terminal_fail "a web page outlived its profile"
  local console unlinked
  console=$(terminal_unexpected_console | head -n 5)
  [ -z "$console" ] || terminal_fail "the terminal wrote on the console: $console"
  unlinked=$(terminal_log | grep -F " is not linked: " | head -n 3 || true)
  [ -z "$unlinked" ] || terminal_fail "a panel lost a link of the panel table: $unlinked"
  modes=$(find "$HOME" -mindepth 1 -path "$HOME/.local/share/keyrings" -prune -o \( -type f ! -perm 600 -o -type d ! -perm 700 \) \
    -newer "$WORK/start" -printf '%m %p\n' | head -n 10)
  [ -z "$modes" ] || terminal_fail "files others may read: $modes"
}

# What the terminal wrote on standard error beyond the lines a user is told to expect there, each
# listed here: a settings read before the user's settings are loaded, and the HTTP client's words
# for a request the server failed or cut (its own line, then the server's reason). Anything else
# (a call by a name that does not exist, a TLS set-up failure, a refused connection) fails.
terminal_unexpected_console() {
  grep -v -x -E "$TERMINAL_EXPECTED_CONSOLE" "$WORK/terminal_err.txt" 2> /dev/null || true
}
TERMINAL_EXPECTED_CONSOLE='|setting not init!|some request failed - no idea which one though!|answer above its size limit|request cancelled'

# The terminal's log files, in order.
# Every port of the stack's configuration free again.
ports_free() {
  /usr/bin/python3 - "$WORK/cfg/config/sys_config.xml" "${STACK_ARGS[@]}" << 'PY'
import re, socket, sys
text = open(sys.argv[1], encoding="utf-8").read()
ports = {int(p) for p in re.findall(r"//127\.0\.0\.1:(\d+)", text)}
args = sys.argv[2:]
ports |= {int(args[i + 1]) for i, a in enumerate(args[:-1]) if a in ("--files-port", "--installer-port")}
for port in ports:
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        s.bind(("127.0.0.1", port))
    except OSError:
        sys.exit(1)
    finally:
        s.close()
PY
}

terminal_log() {
  find "$TERMINAL_LOG_DIR" -name "*.log" -print0 2> /dev/null | sort -z | xargs -0 -r cat
}

# Every process of our copies of the program (a restart after 切换账号 is one of them).
terminal_processes() {
  pgrep -f "^$WORK/[a-z/]*/NorvaPylon" 2> /dev/null || true
}

terminal_cleanup() {
  local status=$? command=$BASH_COMMAND pid keep
  set +e
  # The page channel admits every page the terminal shows: a refusal of a page of this run's own
  # stand-ins fails a run that passed (another terminal on the machine may be refused rightly).
  local own refused
  own=$(grep -oE '//(127\.0\.0\.1|localhost):[0-9]+' "$WORK/cfg/config/sys_config.xml" 2> /dev/null | sed 's/.*://' | sort -u | paste -sd '|')
  if [ $status -eq 0 ] && [ -n "$own" ]; then
    refused=$(terminal_log | grep -F "refused a page" | grep -E "origin https?://[^ ]*:($own)([^0-9]|\$)" | head -n 3)
    if [ -n "$refused" ]; then
      echo "FAILED: the page channel refused a page the terminal showed: $refused"
      TERMINAL_FAILED=1
      status=1
    fi
  fi
  # set -e ended the script inside a function, where the ERR trap is not run.
  [ $status -ne 0 ] && [ -z "$TERMINAL_FAILED" ] && echo "FAILED: \"$command\" ended the script with $status"
  if [ $status -ne 0 ] || [ -n "${NORVA_TERMINAL_SHOTS:-}" ]; then
    [ -n "$SESSION" ] && terminal_shot failure
    # Beside the test's working folder (the build's tests/e2e under ctest).
    keep=${NORVA_TERMINAL_SHOTS:-$PWD/terminal_failures/$(basename "$0" .sh)-$$}
    mkdir -p "$keep"
    cp "$WORK"/*.png "$WORK"/*.txt "$keep/" 2> /dev/null
    terminal_log > "$keep/terminal_log.txt"
    # A crash's dump (the crash handler's backtrace) beside the log.
    cp -r "$TERMINAL_LOG_DIR/../dump" "$keep/" 2> /dev/null
    tree dump > "$keep/tree.json" 2> /dev/null
  fi
  if [ $status -ne 0 ]; then
    echo "---- screenshots and logs kept in $keep"
    echo "---- the terminal's log (last 60 lines)"
    terminal_log | tail -n 60
    echo "---- the terminal's stderr (last 30 lines)"
    tail -n 30 "$WORK/terminal_err.txt" 2> /dev/null
    echo "---- the stack's output (last 60 lines)"
    tail -n 60 "$WORK/stack_err.txt" 2> /dev/null
    echo "---- the stand-ins' reports (last 30 lines)"
    tail -n 30 "$WORK/reports.txt" 2> /dev/null
  fi
  for pid in $TERMINAL $(terminal_processes) ${TERMINAL_EXTRA_PIDS:-}; do kill "$pid" 2> /dev/null; done
  for _ in $(seq 1 50); do [ -z "$(terminal_processes)" ] && break; sleep 0.1; done
  for pid in $(terminal_processes); do kill -9 "$pid" 2> /dev/null; done
  for pid in ${TERMINAL_EXTRA_PIDS:-}; do wait "$pid" 2> /dev/null; done
  if [ -n "$SESSION" ]; then
    touch "$WORK/session.env.stop"
    wait "$SESSION" 2> /dev/null
  fi
  exec 7>&- 2> /dev/null
  gallery_cleanup
  exit $status
}
# A command that ends the script under set -e names itself.
TERMINAL_FAILED=
trap 'TERMINAL_FAILED=1; echo "FAILED: \"$BASH_COMMAND\" ended with $? at line $LINENO of $(basename "$0")"' ERR
trap terminal_cleanup EXIT
