#!/usr/bin/env bash
# What the window costs when nothing changes: starts a private agent and the application on a virtual display (as
# scripts/screenshot.sh does), opens each page, waits 20 s, then measures 30 s of the application's processor time,
# the frames it renders and its resident memory. Run after a build.
#
#   bash bench/app-idle.sh [page ...]        pages: overview statistics startup applications processes (default: all
#                                            five)
#
# A window manager (openbox) runs on the display unless ORVANEL_IDLE_WM=0, so the window is the active one, as on a
# desktop where its user has looked away: nothing touches it after it opens.
#
# Both window generations are measured. Targets: at most 1 % of a core and 1 frame a second on average on every
# page, and at most 200 MB resident on the overview.
set -euo pipefail
cd "$(dirname "$0")/.."

pages=("$@")
[ "${#pages[@]}" -gt 0 ] || pages=(overview statistics startup applications processes)
# ORVANEL_IDLE_SETTLE and ORVANEL_IDLE_SPAN change the 20 s wait and the 30 s measure.
settle="${ORVANEL_IDLE_SETTLE:-20}"
span="${ORVANEL_IDLE_SPAN:-30}"

# ORVANEL_IDLE_APP names another build of the application, kept beside the agent (which answers only programs of
# its own folder), to measure it the same way.
application="${ORVANEL_IDLE_APP:-build/bin/Orvanel}"
for program in "$application" build/bin/OrvanelAgent; do
    if [ ! -x "$program" ]; then
        echo "app-idle: $program is missing; build first" >&2
        exit 1
    fi
done

scratch="$(mktemp -d)"
started=()
finish() {
    local pid
    for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap finish EXIT
# ORVANEL_IDLE_KEEP=1 keeps the application's logs (app-<generation>-<page>.log, one line per frame) in /tmp.
if [ -n "${ORVANEL_IDLE_KEEP:-}" ]; then trap 'cp "$scratch"/app-*.log /tmp/ 2>/dev/null || true; finish' EXIT; fi

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME/Orvanel" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus"
unset QT_QPA_PLATFORM QT_QUICK_BACKEND WAYLAND_DISPLAY
export QML_DISABLE_DISTANCEFIELD=1
# One line per frame the scene graph renders.
export QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true"
# Each line starts with the time since the start, to tell frames apart in a kept log.
export QT_MESSAGE_PATTERN="%{time process} %{category}: %{message}"

within() {
    local tenths="$1"
    shift
    while [ "$tenths" -gt 0 ]; do
        if "$@"; then return 0; fi
        sleep 0.1
        tenths=$((tenths - 1))
    done
    return 1
}

# ORVANEL_IDLE_DISPLAY=N takes display :N instead of the first free one.
if [ -n "${ORVANEL_IDLE_DISPLAY:-}" ]; then
    Xvfb ":$ORVANEL_IDLE_DISPLAY" -screen 0 1400x900x24 -nolisten tcp 2>"$scratch/xvfb.log" &
    started+=("$!")
    within 100 test -S "/tmp/.X11-unix/X$ORVANEL_IDLE_DISPLAY" || { echo "app-idle: Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$ORVANEL_IDLE_DISPLAY"
else
    Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    started+=("$!")
    within 100 test -s "$scratch/display" || { echo "app-idle: Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$(head -n 1 "$scratch/display")"
fi
export DISPLAY

if [ "${ORVANEL_IDLE_WM:-1}" != 0 ]; then
    if ! command -v openbox >/dev/null; then
        echo "app-idle: openbox is missing (ORVANEL_IDLE_WM=0 measures without it)" >&2
        exit 1
    fi
    openbox >"$scratch/wm.log" 2>&1 &
    started+=("$!")
    wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    within 100 wm_up || { echo "app-idle: openbox did not start" >&2; exit 1; }
fi

build/bin/OrvanelAgent 2>"$scratch/agent.log" &
started+=("$!")

ticks_per_second="$(getconf CLK_TCK)"
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
frames() { grep -ci 'frame rendered' "$1" || true; }

printf '%-13s %-12s %9s %11s %9s\n' generation page "cpu %" "frames/s" "rss MB"
# ORVANEL_IDLE_GENERATIONS="first" measures one generation only.
for generation in ${ORVANEL_IDLE_GENERATIONS:-second first}; do
    for page in "${pages[@]}"; do
        GENERATION="$generation" PAGE="nav.$page" python3 -c '
import json, os, sys
settings = {"orvanel.onboardingDone": True, "orvanel.theme": 1, "orvanel.modeles.depot": "http://127.0.0.1:9",
            "orvanel.debug.initialModule": os.environ["PAGE"]}
if os.environ["GENERATION"] == "first":
    settings["orvanel.ui.v5"] = False
json.dump(settings, sys.stdout)' >"$XDG_CONFIG_HOME/Orvanel/defaults.json"
        log="$scratch/app-$generation-$page.log"
        "$application" 2>"$log" &
        app=$!
        started+=("$app")
        sleep "$settle"
        kill -0 "$app" 2>/dev/null || { echo "app-idle: the application stopped:" >&2; tail "$log" >&2; exit 1; }
        before_ticks="$(cpu_ticks "$app")"
        before_frames="$(frames "$log")"
        sleep "$span"
        after_ticks="$(cpu_ticks "$app")"
        after_frames="$(frames "$log")"
        rss_kb="$(awk '/^VmRSS:/ { print $2 }' "/proc/$app/status")"
        kill -TERM "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
        awk -v g="$generation" -v p="$page" -v t="$((after_ticks - before_ticks))" -v hz="$ticks_per_second" \
            -v f="$((after_frames - before_frames))" -v s="$span" -v r="$rss_kb" \
            'BEGIN { printf "%-13s %-12s %9.2f %11.2f %9.0f\n", g, p, 100 * t / hz / s, f / s, r / 1024 }'
    done
done
