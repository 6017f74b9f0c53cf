#!/usr/bin/env bash
# Pictures of the whole game, to look at: builds the program as ./run.sh does
# and runs it once for each line of scripts/capture-table under a private X
# server, each run on its own data folder with a fixed seed, writing
# FOLDER/NAME.png (a film: FOLDER/NAME/) and FOLDER/index.html listing every
# picture with its switches. The status is 1 when any run failed; those runs
# are named at the end and their logs kept in FOLDER/logs/.
#
#   ./capture.sh [FOLDER]          (default: capture/)
#   CAPTURE_ONLY='menu-home-* film-classic' ./capture.sh   only the names that
#                                                match one of these patterns
#   CAPTURE_JOBS=2 ./capture.sh                  runs side by side (default 2)
#   CAPTURE_FILM_FRAMES=60 ./capture.sh          shorter films
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
table="$root/scripts/capture-table"

if [[ ${CAPTURE_UNDER_X:-} != 1 ]]; then
  folder=${1:-capture}
  mkdir -p "$folder"
  folder=$(cd "$folder" && pwd)
  (
    cd "$root"
    ./scripts/setup
    cmake --preset test >/dev/null
    cmake --build --preset test --target kestrova kestrova-pad-relay kestrova-server
  )
  # One X server for the whole table: the runs only draw into it.
  exec env CAPTURE_UNDER_X=1 xvfb-run -a -s "-screen 0 1440x900x24" "$0" "$folder"
fi

folder=$1
jobs=${CAPTURE_JOBS:-2}
read -r -a patterns <<<"${CAPTURE_ONLY:-*}"
logs="$folder/logs"
built=${CAPTURE_BIN:-$root/build/test/bin}
work=$(mktemp -d "$(dirname "$built")/capture.XXXXXX")
# The programs as they are now: a build while the table runs (it takes a
# while) replaces the files, and a run must not start a half-written one.
bin="$work/bin"
mkdir -p "$bin"
for program in kestrova kestrova-pad-relay kestrova-server; do
  ln "$built/$program" "$bin/$program" 2>/dev/null || cp "$built/$program" "$bin/$program"
done
relay_pid= server_pid=
cleanup() {
  local pid
  for pid in $relay_pid $server_pid; do kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$logs"

# The pad relay the pairing's runs host their room on.
"$bin/kestrova-pad-relay" --port 0 >"$work/relay.out" 2>&1 &
relay_pid=$!
relay=
for _ in $(seq 100); do
  relay=$(grep -o 'ws://127\.0\.0\.1:[0-9]*' "$work/relay.out" | head -n 1 || true)
  [[ -n $relay ]] && break
  sleep 0.1
done
[[ -n $relay ]] || { echo "capture: the pad relay did not start" >&2; cat "$work/relay.out" >&2; exit 1; }

# Our game server, on this machine only, for the lobby pages: their rooms
# are real rooms of a real server.
mkdir -p "$work/server"
"$bin/kestrova-server" --plain --port 0 --folder "$work/server" >"$work/server.out" 2>&1 &
server_pid=$!
server=
for _ in $(seq 100); do
  server=$(grep -o 'ws://127\.0\.0\.1:[0-9]*/ws' "$work/server.out" | head -n 1 || true)
  [[ -n $server ]] && break
  sleep 0.1
done
[[ -n $server ]] || { echo "capture: the game server did not start" >&2; cat "$work/server.out" >&2; exit 1; }

# A room to join: another copy of the game makes it on the server and stays
# in it, never starting, until the run that joins it is done. Its code on
# standard output.
open_room() {
  local name=$1 data="$work/host-$1"
  mkdir -p "$data"
  (cd "$data" && exec env APPDATA="$data" KELMIT_SEED=7 KELMIT_TUTORIAL=0 KESTROVA_SERVER="$server" \
    KESTROVA_NAME=Ana KELMIT_ONLINE_AUTOJOIN=create KELMIT_AUTOJOIN_MEMBERS=99 \
    timeout 900 "$bin/kestrova") >"$logs/$name-host.log" 2>&1 &
  echo "$!" >"$data/pid"
  local code=
  for _ in $(seq 600); do
    code=$(grep -o 'código da sala: [A-Z0-9]*' "$logs/$name-host.log" | head -n 1 | cut -d' ' -f4 || true)
    [[ -n $code ]] && break
    sleep 0.1
  done
  echo "$code"
}
close_room() {
  local data="$work/host-$1" pid
  pid=$(cat "$data/pid" 2>/dev/null || true)
  [[ -n $pid ]] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  # Not this shell's child: it is watched until it is gone.
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
}

# One run of the table: its name, then its switches.
run_one() {
  local name=$1 switches=$2 out data status
  data="$work/data-$name"
  mkdir -p "$data"
  local -a vars=(KELMIT_SEED=7 KELMIT_LANG=en KELMIT_TUTORIAL=0 KELMIT_AUTOSHOT_LINGER=20 "APPDATA=$data")
  if [[ $switches == *KELMIT_AUTOSHOT_FILM=* ]]; then out="$folder/$name"; rm -rf "$out"; else out="$folder/$name.png"; rm -f "$out"; fi
  [[ $switches == *KELMIT_DRIVE=* ]] || vars+=("KELMIT_AUTOSHOT=$out")
  local word room=
  if [[ $switches == *\{room\}* ]]; then
    room=$(open_room "$name")
    [[ -n $room ]] || echo "capture: $name: the room to join was not made (log $logs/$name-host.log)"
  fi
  for word in $switches; do
    word=${word//\{out\}/$out}
    word=${word//\{relay\}/$relay}
    word=${word//\{server\}/$server}
    word=${word//\{room\}/$room}
    [[ -n ${CAPTURE_FILM_FRAMES:-} && $word == KELMIT_AUTOSHOT_FILM=* ]] && word=KELMIT_AUTOSHOT_FILM=$CAPTURE_FILM_FRAMES
    vars+=("$word")
  done
  status=0
  (cd "$data" && env "${vars[@]}" timeout 600 "$bin/kestrova") >"$logs/$name.log" 2>&1 || status=$?
  [[ -z $room ]] || close_room "$name"
  if [[ $status != 0 ]] || [[ ! -e $out ]]; then
    echo "$name (status $status)" >>"$work/failed"
    echo "capture: $name FAILED (status $status, log $logs/$name.log)"
  else
    echo "capture: $name"
  fi
}

names=() lines=()
while IFS= read -r line; do
  [[ -z ${line// } || $line == \#* ]] && continue
  name=${line%% *}
  switches=${line#"$name"}
  wanted=0
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053
    [[ $name == $pattern ]] && wanted=1
  done
  ((wanted)) || continue
  names+=("$name")
  lines+=("${switches# }")
done <"$table"

# The films first: each takes several pictures' time, and one begun last
# would run on alone after the rest are done.
order=()
for i in "${!names[@]}"; do [[ ${lines[$i]} == *KELMIT_AUTOSHOT_FILM=* ]] && order+=("$i"); done
for i in "${!names[@]}"; do [[ ${lines[$i]} == *KELMIT_AUTOSHOT_FILM=* ]] || order+=("$i"); done

started=$(date +%s)
for i in "${order[@]}"; do
  while (( $(jobs -rp | grep -vcE "^($relay_pid|$server_pid)$" || true) >= jobs )); do wait -n || true; done
  run_one "${names[$i]}" "${lines[$i]}" &
done
while (( $(jobs -rp | grep -vcE "^($relay_pid|$server_pid)$" || true) > 0 )); do wait -n || true; done

# The index: each picture (a film by its first frame and its events) with its
# switches; a failed run is marked, with its status and its log, and whatever
# picture it left is shown as not to be trusted.
html() { local s=${1//&/&amp;}; s=${s//</&lt;}; printf '%s' "${s//>/&gt;}"; }
touch "$work/failed"
failures=$(wc -l <"$work/failed")
failed_note=
((failures)) && failed_note=" <span class=\"bad\">$failures failed.</span>"
{
  echo '<!doctype html><meta charset="utf-8"><title>Kestrova captures</title>'
  echo '<style>body{background:#0a0e18;color:#e4e6ee;font:14px sans-serif}figure{display:inline-block;margin:8px;vertical-align:top}'
  echo 'img,.none{width:480px;border:1px solid #45506a}.none{height:270px;display:grid;place-items:center;color:#8a93a8}'
  echo 'figcaption{max-width:480px}code{color:#ffd44c}.failed img,.failed .none{border:3px solid #e0443a;opacity:.55}'
  echo '.failed b,.bad{color:#ff6b5e}a{color:#8fb8ff}</style>'
  echo "<h1>Kestrova captures</h1><p>${#names[@]} runs, $(( $(date +%s) - started )) s.$failed_note</p>"
  for i in "${!names[@]}"; do
    name=${names[$i]}
    if [[ -d $folder/$name ]]; then
      pic="$name/00000.png"
      extra=" · <a href=\"$name/events.txt\">events</a> · $(find "$folder/$name" -name '*.png' | wc -l) frames"
    else
      pic="$name.png" extra=
    fi
    class= mark=
    failed_line=$(awk -v n="$name" 'index($0, n " (status ") == 1' "$work/failed" | head -n 1)
    if [[ -n $failed_line ]]; then
      class=' class="failed"'
      mark=" · <span class=\"bad\">FAILED ${failed_line#"$name "}</span> · <a href=\"logs/$name.log\">log</a>"
    fi
    if [[ -e $folder/$pic ]]; then
      shown="<a href=\"$pic\"><img src=\"$pic\" alt=\"$name\"></a>"
    else
      shown="<div class=\"none\">no picture</div>"
    fi
    echo "<figure$class>$shown<figcaption><b>$name</b>$mark$extra<br><code>$(html "${lines[$i]}")</code></figcaption></figure>"
  done
} >"$folder/index.html"

if ((failures)); then
  echo "capture: $failures of ${#names[@]} runs failed:" >&2
  sed 's/^/  /' "$work/failed" >&2
  exit 1
fi
echo "capture: ${#names[@]} runs, $folder/index.html"
