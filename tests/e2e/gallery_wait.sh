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
