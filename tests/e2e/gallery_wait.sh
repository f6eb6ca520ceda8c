# Sourced by the part of a gallery script that runs on the virtual screen.
# gallery_wait_ready <output file> <pid> <window title>: until the page printed "ready" (or the
# program ended), then the pointer out of the way and the window mapped under its title.
gallery_wait_ready() {
  for _ in $(seq 1 300); do
    grep -q "^ready" "$1" 2>/dev/null && break
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  xdotool mousemove 1919 1079
  xdotool search --sync --name "$3" > /dev/null
  sleep 0.5
}
# gallery_click_cell <output file> <cell name>: a left click at the middle of the cell the page
# logged as "cell NAME x y w h".
gallery_click_cell() {
  local x y w h
  read -r _ _ x y w h < <(grep "^cell $2 " "$1")
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.3
  xdotool click 1
  sleep 0.3
}
