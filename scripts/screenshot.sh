#!/usr/bin/env bash
# Looks at the application as a person would: starts a private agent and the application on a virtual display of
# 1400x900, waits for the application's window and writes it as a PNG into the folder given (build/screenshots by
# default), once in the light appearance (main-window-light.png) and once in the dark (main-window-dark.png). Both programs run on throw-away data and runtime folders, so a user's own agent and data are left alone.
# Exits non-zero when no window appeared. Run it after a build (scripts/run.sh, scripts/test.sh or cmake --build):
# it takes the programs of build/bin or build-run/bin, the newer where both are built.
# ORVANEL_SETTINGS, when set, is a JSON object added to the application's settings before it starts, for example
# '{"orvanel.ui.v5": false}' for the first-generation window. The onboarding counts as done unless it says
# otherwise ('{"orvanel.onboardingDone": false}' shows the onboarding), and "orvanel.theme" picks the appearance.
# ORVANEL_PAGE, when set, names the page the window opens on ("security" or "nav.security"), through the debugging
# setting "orvanel.debug.initialModule"; the pictures are then named after the page (security-light.png).
# ORVANEL_DISPLAY=N runs the virtual display as :N instead of the first free number.
# ORVANEL_WINDOW_SIZE, when set (for example 1400x900), opens the window at that size instead of its own default.
# ORVANEL_NOTCH=1 photographs the notch panel instead of the window: its switches are set, a click on the band
# opens it, and the pictures are named notch-light.png and notch-dark.png.
# ORVANEL_FIXTURE, when set, is a folder copied over the throw-away folders before the programs start: its "home",
# "config", "data" and "cache" land in HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME (for example
# tests/fixtures/startup/screenshot-home, two user units and an autostart entry; scripts/history-fixture.py writes
# one with a month of measurements).
set -euo pipefail
cd "$(dirname "$0")/.."

# Whichever build holds both programs, the newer where both do: the test command's (build) or the run command's
# (build-run); ORVANEL_BIN, when set, names the folder instead (the package's, build-package/bin).
bin=""
for folder in ${ORVANEL_BIN:-build/bin build-run/bin}; do
    if [ -x "$folder/Orvanel" ] && [ -x "$folder/OrvanelAgent" ] &&
        { [ -z "$bin" ] || [ "$folder/Orvanel" -nt "$bin/Orvanel" ]; }; then
        bin="$folder"
    fi
done
if [ -z "$bin" ]; then
    echo "screenshot: neither build/bin nor build-run/bin holds Orvanel and OrvanelAgent; build first" >&2
    exit 1
fi
for tool in Xvfb xwininfo import identify; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "screenshot: $tool is missing; run scripts/setup.sh" >&2
        exit 1
    fi
done

out="${1:-build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

scratch="$(mktemp -d)"
started=()
finish() {
    local pid
    for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap finish EXIT

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [ -n "${ORVANEL_FIXTURE:-}" ]; then
    if [ ! -d "$ORVANEL_FIXTURE" ]; then
        echo "screenshot: ORVANEL_FIXTURE is not a folder: $ORVANEL_FIXTURE" >&2
        exit 1
    fi
    for part in home config data cache; do
        if [ -d "$ORVANEL_FIXTURE/$part" ]; then cp -R "$ORVANEL_FIXTURE/$part/." "$scratch/$part/"; fi
    done
fi
mkdir -p "$XDG_CONFIG_HOME/Orvanel"
name="main-window"
page=""
if [ -n "${ORVANEL_PAGE:-}" ]; then
    page="nav.${ORVANEL_PAGE#nav.}"
    if ! [[ "$page" =~ ^nav\.[A-Za-z]+$ ]]; then
        echo "screenshot: ORVANEL_PAGE is not a page name: $ORVANEL_PAGE" >&2
        exit 1
    fi
    name="${page#nav.}"
fi
title="Orvanel"
if [ -n "${ORVANEL_NOTCH:-}" ]; then
    title="Orvanel encoche"
    name="notch"
fi
arguments=()
if [ -n "${ORVANEL_WINDOW_SIZE:-}" ]; then
    if ! [[ "$ORVANEL_WINDOW_SIZE" =~ ^[0-9]+x[0-9]+$ ]]; then
        echo "screenshot: ORVANEL_WINDOW_SIZE is not a size like 1400x900: $ORVANEL_WINDOW_SIZE" >&2
        exit 1
    fi
    arguments=(-qwindowgeometry "$ORVANEL_WINDOW_SIZE+0+0")
fi
# The settings for one appearance: 1 light, 2 dark.
write_settings() {
    ORVANEL_THEME="$1" ORVANEL_PAGE="$page" ORVANEL_NOTCH="${ORVANEL_NOTCH:-}" python3 -c '
import json, os, sys
settings = json.loads(os.environ.get("ORVANEL_SETTINGS") or "{}")
# A value given in ORVANEL_SETTINGS wins: the onboarding can be looked at too.
settings.setdefault("orvanel.onboardingDone", True)
settings["orvanel.theme"] = int(os.environ["ORVANEL_THEME"])
# The assistant prepares its model as the window opens: a screenshot downloads nothing.
settings.setdefault("orvanel.modeles.depot", "http://127.0.0.1:9")
if os.environ["ORVANEL_PAGE"]:
    settings["orvanel.debug.initialModule"] = os.environ["ORVANEL_PAGE"]
if os.environ["ORVANEL_NOTCH"]:
    settings.setdefault("orvanel.ui.v5.hud", True)
    settings.setdefault("orvanel.floatingWidget.enabled", True)
json.dump(settings, sys.stdout)' >"$XDG_CONFIG_HOME/Orvanel/defaults.json"
}
# No session bus: notifications of the private agent go nowhere instead of to this desktop.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus"
unset QT_QPA_PLATFORM QT_QUICK_BACKEND WAYLAND_DISPLAY
# Text drawn without distance fields gives the same pixels from run to run.
export QML_DISABLE_DISTANCEFIELD=1

# Within the bound, runs "$@" every tenth of a second until it succeeds.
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

# ORVANEL_DISPLAY=N takes display :N instead of the first free one.
if [ -n "${ORVANEL_DISPLAY:-}" ]; then
    Xvfb ":$ORVANEL_DISPLAY" -screen 0 1400x900x24 -nolisten tcp 2>"$scratch/xvfb.log" &
    echo "$ORVANEL_DISPLAY" >"$scratch/display.wanted"
else
    Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
fi
started+=("$!")
if [ -n "${ORVANEL_DISPLAY:-}" ] && within 100 test -S "/tmp/.X11-unix/X$ORVANEL_DISPLAY"; then
    cp "$scratch/display.wanted" "$scratch/display"
fi
if ! within 100 test -s "$scratch/display"; then
    echo "screenshot: Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$(head -n 1 "$scratch/display")"
export DISPLAY

"$bin/OrvanelAgent" 2>"$scratch/agent.log" &
started+=("$!")
# The pictures show what the agent measured: the application starts once the agent holds its first sample (before,
# the overview waits for its collector).
first_sample() {
    [[ "$("$bin/orvanel-agentctl" currentMetrics 2>/dev/null)" == "{"* ]]
}
if [ -x "$bin/orvanel-agentctl" ] && ! within 300 first_sample; then
    echo "screenshot: the agent gave no sample; it said:" >&2
    cat "$scratch/agent.log" >&2
    exit 1
fi
window_shown() {
    kill -0 "$app" 2>/dev/null || return 1
    xwininfo -name "$title" >"$scratch/window" 2>/dev/null || return 1
    grep -q 'Map State: IsViewable' "$scratch/window"
}
# The window maps before its first frame is drawn: grab until the picture is more than black.
painted() {
    import -window "$window" "$picture" 2>/dev/null || return 1
    [ "$(identify -format '%[fx:maxima]' "$picture")" != "0" ]
}

for appearance in light dark; do
    if [ "$appearance" = light ]; then write_settings 1; else write_settings 2; fi
    picture="$out/$name-$appearance.png"
    "$bin/Orvanel" "${arguments[@]}" 2>"$scratch/app.log" &
    app=$!
    started+=("$app")
    if ! within 200 window_shown; then
        echo "screenshot: no window titled $title appeared; the application said:" >&2
        cat "$scratch/app.log" >&2
        exit 1
    fi
    window="$(sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' "$scratch/window")"
    if ! within 100 painted; then
        echo "screenshot: the window stayed black" >&2
        exit 1
    fi
    if [ -n "${ORVANEL_NOTCH:-}" ] && command -v xdotool >/dev/null 2>&1; then
        # A click on the band opens the panel, as it does for a person who reaches for it.
        xdotool mousemove --window "$window" 20 10 click 1 2>/dev/null || true
        sleep 1
    fi
    # Let the first transitions end, then take the picture a person would see.
    sleep 1
    import -window "$window" "$picture"
    echo "screenshot: $picture"
    kill -TERM "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
done
