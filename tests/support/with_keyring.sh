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
# On a loaded machine the daemon may take a moment to claim the Secret Service name.
for _ in $(seq 100); do
  dbus-send --session --dest=org.freedesktop.DBus --type=method_call --print-reply /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' && break
  sleep 0.05
done
status=0
"$@" || status=$?
rm -rf "$home"
exit $status
