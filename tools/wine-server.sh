# Sourced, not run: `. tools/wine-server.sh; Wine_server_up PREFIX`.
# Puts Wine in PREFIX (quiet, no display, Mono and Gecko switched off), keeps
# one server up until the calling shell exits, and warms the prefix, which
# creates it on first use (10-15 s).  Without a lasting server every Wine
# process would pay for starting one.
Wine_server_up() {
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY WAYLAND_DISPLAY
    trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
    wineserver -p </dev/null >/dev/null 2>&1 &
    wine cmd /c exit </dev/null >/dev/null 2>&1
}
