#!/bin/sh
# Runs a test program inside a private D-Bus session with an unlocked keyring serving the Secret
# Service, so secure-storage tests never touch the developer's own keyring.
set -e
if [ -z "$TAVRIN_IN_KEYRING_SESSION" ]; then
  export TAVRIN_IN_KEYRING_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
home=$(mktemp -d)
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf 'tavrin-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
status=0
"$@" || status=$?
rm -rf "$home"
exit $status
