#!/bin/sh
# Runs the given test command inside a private session bus with a freshly
# unlocked keyring of its own, so the secret-service path is exercised
# without touching the user's keyring. Used through dbus-run-session.
set -e
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'kestrova-test' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null | sed 's/^/export /')"
# The daemon claims its bus name a moment after it forks; asking before that
# would make the bus start a second, locked daemon. Then the unlocked login
# keyring must be the default collection, or a store would ask for a prompt.
gdbus wait --session --timeout 10 org.freedesktop.secrets
tries=0
until gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets \
      --method org.freedesktop.Secret.Service.ReadAlias default 2>/dev/null | grep -q "/collection/"; do
  tries=$((tries + 1))
  [ "$tries" -gt 100 ] && { echo "keyring: no default collection"; exit 1; }
  sleep 0.05
done
export KESTROVA_TEST_SECRET_SERVICE=1
"$@"
