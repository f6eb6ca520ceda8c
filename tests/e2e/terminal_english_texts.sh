#!/usr/bin/env bash
# The real terminal in English (a saved language 2) with its main window at its least size,
# 1480 x 728: the texts a trader reads in fixed boxes and narrow rows are whole (check_whole.py):
# the login dialog's agreement row and the reset page's code countdown; the quote dock's market
# tabs and the hot-spot boards' column titles and tab bars; the settings menu; 交易设置's option
# alert row, 安全设置's password lines and idle lock, 常用设备's badge (its screenshot); the update
# question. Screenshots en_*.png are kept to be looked at.
# Its clock: pinned at the default moment of terminal_clock.sh, a Wednesday 23:00 in Beijing.
#   terminal_english_texts.sh <bin folder>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/terminal_env.sh" "$@"
source "$HERE/terminal_quote_env.sh"
source "$HERE/update_env.sh"
say() { terminal_say en_US "$1"; }
# said CONTEXT SOURCE: the shipped English of that context's text.
said() {
  /usr/bin/python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import translations
print(translations.read_ts(sys.argv[2])[("norva::pylon::ui::" + sys.argv[3], sys.argv[4])][0])' \
    "$HERE/../../scripts" "$HERE/../../assets/translations/norva_pylon_en_US.ts" "$1" "$2"
}

# whole SHOT CASE...: the screenshot SHOT, then every case of check_whole.py.
whole() {
  local shot=$1 out
  shift
  xdotool mousemove 1479 727
  sleep 1
  terminal_shot "en_$shot"
  if ! out=$(tree dump | /usr/bin/python3 "$HERE/check_whole.py" "$@"); then
    echo "$out"
    terminal_fail "a text of $shot is cut in English"
  fi
  echo "$out"
}

terminal_start
terminal_login
terminal_stop
terminal_save_english "$HOME/.local/share/Norva Holdings Group/NorvaPylon"
terminal_launch
terminal_wait 60 terminal_has CLoginDialog || terminal_fail "no login dialog in English"
sleep 1
whole login "$(say 同意并遵守)" "$(say 记住密码)"
# The reset page's code button counting down in its fixed box.
terminal_click --class QLabel --text "$(say 忘记密码)"
terminal_click --class QLineEdit --text "$(say 请输入手机号)"
xdotool type --delay 40 "$TERMINAL_USER"
terminal_click --class QLabel --text "$(said CCodeCountdown 获取验证码)"
tree wait 10 --text "$(said CCodeCountdown 秒后重新获取)" --contains > /dev/null || terminal_fail "the code button did not count down"
whole reset "~$(said CCodeCountdown 秒后重新获取)"
terminal_click --class QAbstractButton --text "$(say 返回登录)"
terminal_login_in en_US
MAIN_ID=$(xdotool search --onlyvisible --name "^Norva Pylon$" | head -n 1)
xdotool windowsize "$MAIN_ID" 1480 728
sized() { tree find --object MainWnd | awk '{ exit !($3 == 1480 && $4 == 728) }'; }
terminal_wait 10 sized || terminal_fail "the main window did not take 1480 x 728"
sleep 1

terminal_click --class QAbstractButton --text "$(say 行情)"
tree wait 30 --class CQuoteWidget > /dev/null || terminal_fail "no quote dock"
click_tab quote_market_row quote_tab_2000
click_tab quote_category_row_2000 quote_tab_2001
sleep 3
whole hk_hotspot tabs:quote_market_row titles:hotspotTable_ bar:hotspotTabBar_1505 bar:hotspotTabBar_1506
click_tab quote_market_row quote_tab_3000
click_tab quote_category_row_3000 quote_tab_3001
sleep 3
whole us_hotspot tabs:quote_market_row titles:hotspotTable_ bar:hotspotTabBar_2510 bar:hotspotTabBar_2508

# The settings menu: its entries in their fixed 98 x 32 buttons.
terminal_click --class QAbstractButton --text "$(say 设置)"
tree wait 10 --object setting_menu_widget > /dev/null || terminal_fail "no settings menu"
entries=()
for entry in 系统设置 版本更新 帮助中心 隐私政策 服务协议 切换账号 退出软件; do
  entries+=("$(said CSettingsMenuWidget "$entry")")
done
whole menu "${entries[@]}"
terminal_click --class QAbstractButton --text "${entries[0]}" --within setting_menu_widget
tree wait 20 --class CSettingsPage > /dev/null || terminal_fail "no settings dialog"
settings_page() {
  terminal_click --class QAbstractButton --text "$(say "$1")" --window "$(say 系统设置)"
  sleep 1
}
settings_page 交易设置
whole settings_trade "$(say 当价格超过)" "$(say 倍或低于倍数分之一时，弹窗提示)"
settings_page 安全设置
whole settings_safety "$(say 修改您的期货交易密码，修改后将要重新解锁交易)" "$(say 修改您的证券交易密码，修改后将要重新解锁交易)" \
  "$(say 修改您的外汇交易密码，修改后将要重新解锁交易)" "$(say 重置您的登录密码，重置后将需要重新登录客户端)" \
  "$(say 鼠标或键盘无动作)" "$(say 分钟后，自动锁定软件，需再次输入)" "$(say 密码才可解锁软件)"
# The badge is painted in its table: the screenshot shows it.
settings_page 常用设备
whole settings_devices "$(say 常用设备)"
xdotool key Escape
sleep 1

# The update question in its line of 400 x 30.
terminal_click --class QAbstractButton --text "$(say 设置)"
terminal_click --class QAbstractButton --text "${entries[1]}" --within setting_menu_widget
terminal_wait 30 terminal_has CUpgradePage || terminal_fail "no update dialog"
sleep 0.5
whole update "~$(said CUpgradePage 当前版本:%1,是否更新到新版本? | cut -d% -f1)"
terminal_click --class CPushButton --text "$(say 取消)" --within upgrade_page
sleep 1
status=0
terminal_stop "$(say 确定)" || status=$?
[ $status -eq 0 ] || terminal_fail "the close sequence ended with $status, not 0"
echo "in English at 1480 x 728 the named texts read whole"
