#!/bin/sh
# Runs a command inside a private D-Bus session with its own unlocked gnome-keyring daemon,
# whose files live in a temporary home that is removed afterwards, so the user's own session
# and keyring are never touched. With --no-keyring first, the private session has no keyring
# at all and starts none on demand. The command sees no desktop, so QtKeychain uses the Secret
# Service, unless --plasma says it runs in a Plasma 5 session (where QtKeychain uses KWallet
# whenever kwalletd5 answers on the session bus).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
keyring=yes
plasma=no
while [ $# -gt 0 ]; do
    case "$1" in
        --no-keyring) keyring=no ;;
        --plasma) plasma=yes ;;
        *) break ;;
    esac
    shift
done
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_SESSION_VERSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
if [ "$plasma" = yes ]; then
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data" "$home/config" "$home/cache" "$home/run"
chmod 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/run" CORVANTA_PRIVATE_KEYRING="$keyring"

if [ "$keyring" = no ]; then
    exec dbus-run-session --config-file="$here/session-without-services.conf" -- "$@"
fi

status=0
dbus-run-session -- sh -c '
    # The password creates and unlocks the login keyring without a prompt.
    printf "corvanta-test" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
    daemon=$!
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; do
        tries=$((tries + 1))
        if [ $tries -gt 200 ]; then echo "gnome-keyring-daemon did not start" >&2; kill $daemon; exit 1; fi
        sleep 0.05
    done
    status=0
    "$@" || status=$?
    kill $daemon 2>/dev/null || true
    wait $daemon 2>/dev/null || true
    exit $status
' sh "$@" || status=$?
exit $status
