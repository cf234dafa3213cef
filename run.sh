#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulators of the cloud service
# and opens the tool signed in to them as the demo user. The simulators stop
# when the tool exits. Demo state and stores live in build/run/.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-machine.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

RUN=$PWD/build/run
mkdir -p "$RUN/home/config" "$RUN/home/data"
chmod 700 "$RUN"

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

# Waits for a simulator's "listening on <port>" line and prints the port.
wait_for_port() {
  local log=$1 port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening on \([0-9]*\)$/\1/p' "$log" | head -n 1)
    [ -n "$port" ] && { echo "$port"; return 0; }
    sleep 0.1
  done
  echo "simulator did not start; see $log" >&2
  return 1
}

build/tools/cloud-sim/cloud-sim --cert build/dev-signing/tls.crt --key build/dev-signing/tls.key \
  --state "$RUN/cloud-sim.json" --demo --port 0 >"$RUN/cloud-sim.out" 2>"$RUN/cloud-sim.log" &
pids+=($!)
port=$(wait_for_port "$RUN/cloud-sim.out")

# The demo's text-file recognition reads this file on this computer.
DEMO_CSV=/tmp/recognition-demo/customers.csv
if [ ! -f "$DEMO_CSV" ]; then
  mkdir -p "$(dirname "$DEMO_CSV")"
  printf '%s\r\n' 'Name;Company;Phone;City' '"Anna Jansen";"Jansen Bouw";"+31 20 555 0123";Amsterdam' \
    '"Piet de Vries";"De Vries & Zn";"020-5550456";Amsterdam' '"Karin Schmidt";"Schmidt GmbH";"+49 30 5550789";Berlin' \
    >"$DEMO_CSV"
fi

# The program's settings: the development trust of the build, the simulators'
# addresses, and machine-wide files inside the run folder.
cp build/bin/settings.ini "$RUN/settings.ini"
cat >>"$RUN/settings.ini" <<SETTINGS
SignInServiceUrl=https://localhost:$port/signin/api/
OAuthRelayRedirectUrl=https://localhost:$port/webapi/oauth2
OAuthRelayPollUrl=https://localhost:$port/api/oauth/getcodeClient
MachineKeyFile=$RUN/machine.key
MachineRegistryFile=$RUN/machine-registry.ini
PipeFolder=$RUN/pipes
ServiceControlBackend=pidfile
ServicePidFile=$RUN/service.pid
SETTINGS
mkdir -p "$RUN/pipes"
export RCT_SETTINGS_FILE=$RUN/settings.ini XDG_CONFIG_HOME=$RUN/home/config XDG_DATA_HOME=$RUN/home/data

# The local service synchronises the demo's text-file recognition.
local_id=$(grep -o '"Id":"[^"]*","TenantGuid":"[^"]*","ApplicationName":"Customer list"' "$RUN/cloud-sim.json" |
  sed 's/^"Id":"\([^"]*\)".*/\1/' | head -n 1)
build/tools/local-service-sim/local-service-sim --pid-file "$RUN/service.pid" --state-file "$RUN/local-service-sim.json" \
  ${local_id:+--local-recognition "$local_id"} >"$RUN/local-service-sim.out" 2>"$RUN/local-service-sim.log" &
pids+=($!)

echo "cloud simulator on https://localhost:$port (demo user demo@example.com, password demo)"
echo "logs of both simulators in $RUN"
# The password goes through a descriptor: arguments are readable by every local user.
build/bin/recognition-configuration-tool username=demo@example.com --password-fd=3 "$@" 3<<<demo
