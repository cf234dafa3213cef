#!/bin/sh
# Runs a command on a private Xorg server with the dummy video driver, as
# xvfb-run does with Xvfb: unlike Xvfb, this server takes keyboard map changes
# (setxkbmap). The server picks a free display number itself (-displayfd), and
# its configuration and log stay in a temporary folder. Exit code 77 (skipped)
# when no such server can be started here, with the reason.
skip() { echo "with-xorg-dummy: $1" >&2; exit 77; }
command -v Xorg >/dev/null 2>&1 || skip "Xorg is not installed (xserver-xorg-core)"
[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || skip "the dummy video driver is not installed (xserver-xorg-video-dummy)"

folder=$(mktemp -d) || exit 1
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir "$folder/conf.d"
cat >"$folder/xorg.conf" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 32768
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x1024"
  EndSubSection
EndSection
CONF

mkfifo "$folder/displayfd"
Xorg -config "$folder/xorg.conf" -configdir "$folder/conf.d" -logfile "$folder/Xorg.log" \
  -displayfd 3 -noreset -nolisten tcp -novtswitch -sharevts 3>"$folder/displayfd" >/dev/null 2>&1 &
server=$!
number=$(timeout 30 head -n 1 "$folder/displayfd")
if [ -z "$number" ]; then
  tail -n 20 "$folder/Xorg.log" >&2 2>/dev/null
  skip "Xorg with the dummy driver did not start"
fi

# A session of its own: X11, whatever the caller runs in.
env -u WAYLAND_DISPLAY XDG_SESSION_TYPE=x11 DISPLAY=":$number" "$@"
