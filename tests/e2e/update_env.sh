# Sourced by the update runs after terminal_env.sh: the way a user reaches the update dialog.
UPDATE_MARKER="$HOME/norva-installer-ran"

# The middle office's recorded requests (its stand-in's control path).
update_requests() {
  local port
  port=$(sed -n 's|.*<item name="account">http://127.0.0.1:\([0-9]*\).*|\1|p' "$WORK/app/config/sys_config.xml" | head -n 1)
  curl -s "http://127.0.0.1:$port/__control/requests"
}

update_asked() {
  update_requests | grep -q '"path":"/update/'
}

# After the login: the first automatic version check is answered with the offer, which shows
# nothing; then "设置" and "版本更新" bring up the offer.
update_open_offer() {
  terminal_wait 30 update_asked ||
    terminal_fail "the middle office saw no version query after the login"
  sleep 2
  ! terminal_has CUpgradePage || { terminal_shot first_check; terminal_fail "the first automatic check showed a dialog"; }
  local before
  before=$(update_requests | grep -o '"path":"/update/[^"]*"' | wc -l)
  terminal_click --class QAbstractButton --text "设置"
  terminal_click --class QAbstractButton --text "版本更新"
  terminal_wait 30 terminal_has CUpgradePage || { terminal_shot no_offer; terminal_fail "版本更新 showed no dialog"; }
  [ "$(update_requests | grep -o '"path":"/update/[^"]*"' | wc -l)" -gt "$before" ] ||
    terminal_fail "版本更新 sent no version query"
  sleep 0.5
  local x y w h
  read -r x y w h _ < <(tree find --class CUpgradePage) || terminal_fail "no update dialog in the tree"
  [ "$w $h" = "650 400" ] || terminal_fail "the update dialog is $w x $h, not 650 x 400"
  tree find --class CSimpleTextWidget --text "发现新版本" > /dev/null || terminal_fail "no 发现新版本"
  tree find --class CSimpleTextWidget --text "当前版本:2.7.14,是否更新到新版本?" > /dev/null ||
    terminal_fail "no 当前版本:2.7.14,是否更新到新版本?"
  tree find --class CSimpleTextWidget --text "Norva Pylon 2.7.15" > /dev/null || terminal_fail "no Norva Pylon 2.7.15"
  tree find --class QPlainTextEdit --text "问题修复" > /dev/null || terminal_fail "no release notes 问题修复"
  terminal_shot offer
}

# "确定" of the update dialog.
update_click_ok() {
  terminal_click --class CPushButton --object upgrade_ok --text "确定"
}

# The installer stand-in's requests: "RANGE" lines in order.
update_ranges() {
  sed -n 's/^installer range //p' "$WORK/reports.txt"
}
