#!/usr/bin/env bash
# Starts the real program signed in to the cloud simulator on a private X
# server and D-Bus session with the accessibility bus, and walks what a screen
# reader sees of its windows (atspi_walk.py). Usage: atspi-test.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)

if [ -z "${RCT_ATSPI_INNER:-}" ]; then
  export RCT_ATSPI_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$@"
fi

RUN=$(mktemp -d)
mkdir -p "$RUN/home/config" "$RUN/home/data" "$RUN/pipes"
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$RUN"; }
trap cleanup EXIT

"$BUILD/tools/cloud-sim/cloud-sim" --cert "$BUILD/dev-signing/tls.crt" --key "$BUILD/dev-signing/tls.key" \
  --state "$RUN/cloud-sim.json" --demo --port 0 >"$RUN/cloud-sim.out" 2>"$RUN/cloud-sim.log" &
pids+=($!)
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on \([0-9]*\)$/\1/p' "$RUN/cloud-sim.out" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "cloud simulator did not start"; cat "$RUN/cloud-sim.log"; exit 1; }

cp "$BUILD/bin/settings.ini" "$RUN/settings.ini"
cat >>"$RUN/settings.ini" <<SETTINGS
SignInServiceUrl=https://localhost:$port/signin/api/
MachineKeyFile=$RUN/machine.key
MachineRegistryFile=$RUN/machine-registry.ini
PipeFolder=$RUN/pipes
ServiceControlBackend=pidfile
ServicePidFile=$RUN/service.pid
SETTINGS

export RCT_SETTINGS_FILE=$RUN/settings.ini XDG_CONFIG_HOME=$RUN/home/config XDG_DATA_HOME=$RUN/home/data
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 LANG=C.UTF-8
"$BUILD/bin/recognition-configuration-tool" username=demo@example.com --password-fd=3 3<<<demo >"$RUN/program.log" 2>&1 &
pids+=($!)

# The configuration window is there once "Sign out" is; pressing "Add application" opens the wizard.
# The bindings are Debian's: the system interpreter, whatever python3 comes first on PATH.
/usr/bin/python3 "$HERE/atspi_walk.py" recognition-configuration-tool "${RCT_ATSPI_SIGNED_IN_NAME:-Sign out}" "Add application"
