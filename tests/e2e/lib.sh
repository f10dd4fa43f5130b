# Shared helpers of the end-to-end scripts: a private Xvfb screen, processes that are always
# cleaned up by PID, bounded waits, window geometry, pixels of a screenshot. Sourced, not run.

E2E_SCREEN=1024x768x24
# Libraries of the desktop (X, D-Bus, fontconfig) keep caches for the process's lifetime; the
# leak checker of sanitized builds reports only what our own code leaks.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
e2e_pids=()
e2e_temp=$(mktemp -d /tmp/quorvane-e2e.XXXXXX)

# Ends every process this script started, newest first: SIGTERM, then SIGKILL after 2 s.
e2e_cleanup() {
    local index pid waited
    for ((index = ${#e2e_pids[@]} - 1; index >= 0; index--)); do
        pid=${e2e_pids[index]}
        kill -0 "$pid" 2>/dev/null || continue
        kill -TERM "$pid" 2>/dev/null || true
        for ((waited = 0; waited < 20; waited++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$e2e_temp"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

e2e_fail() {
    echo "FAIL: $*" >&2
    if [[ -s $e2e_temp/err ]]; then
        echo "the program's stderr ends with:" >&2
        tail -n 20 "$e2e_temp/err" >&2
    fi
    exit 1
}

e2e_pass() {
    echo "ok: $*"
}

# Starts Xvfb on a display number it picks itself and exports DISPLAY once the server is ready;
# sets e2e_xvfb_pid (the window manager, if any, starts after it). E2E_SECOND_SCREEN (WxHxD) adds
# a second screen.
e2e_start_xvfb() {
    local number_file=$e2e_temp/display waited
    local second=()
    [[ -n ${E2E_SECOND_SCREEN:-} ]] && second=(-screen 1 "$E2E_SECOND_SCREEN")
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" "${second[@]}" -nolisten tcp -noreset \
        3>"$number_file" >"$e2e_temp/xvfb.log" 2>&1 &
    e2e_xvfb_pid=$!
    e2e_pids+=("$e2e_xvfb_pid")
    for ((waited = 0; waited < 100; waited++)); do
        if [[ -s $number_file ]] && [[ $(<"$number_file") =~ ^[0-9]+ ]]; then
            export DISPLAY=:${BASH_REMATCH[0]}
            e2e_start_wm
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "Xvfb did not start within 10 s: $(cat "$e2e_temp/xvfb.log")"
}

# With E2E_WM set the screen gets that window manager before any check uses it; unset or empty,
# the screen stays bare. openbox places windows where asked; mutter (GNOME's, in X11 mode) and
# kwin (KDE's) clamp moves to the screen; xfwm4 (Xfce's) reparents without clamping.
e2e_start_wm() {
    local waited released=
    case ${E2E_WM:-} in
        "") return 0 ;;
        openbox)
            # Openbox's own settings, less its binding of Alt+Space to its window menu: the checks
            # open the program's system menu with it, as a user who leaves that key to programs does.
            sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$e2e_temp/openbox.xml"
            openbox --sm-disable --config-file "$e2e_temp/openbox.xml" >"$e2e_temp/wm.log" 2>&1 &
            ;;
        mutter)
            # Mutter keeps Alt+Space for its own window menu; the checks leave it to programs.
            e2e_wm_settings
            dbus-run-session -- env GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$e2e_temp/config" \
                mutter --x11 --replace --sm-disable >"$e2e_temp/wm.log" 2>&1 &
            ;;
        kwin)
            # No compositing: the checks look at the windows' own pixels.
            dbus-run-session -- env KWIN_COMPOSE=N XDG_CONFIG_HOME="$e2e_temp/config" \
                kwin_x11 --replace >"$e2e_temp/wm.log" 2>&1 &
            ;;
        xfwm4)
            # Xfce gives Alt+Space to its window menu; the checks take the binding away once xfwm4
            # has written its shortcuts to the settings daemon of its own session bus, and the
            # window manager counts as ready only then.
            released=$e2e_temp/alt-space-released
            XDG_CONFIG_HOME="$e2e_temp/config" dbus-run-session -- bash -c '
                xfwm4 --replace --sm-client-disable --compositor=off &
                key="/xfwm4/custom/<Alt>space"
                for ((waited = 0; waited < 200; waited++)); do
                    xfconf-query -c xfce4-keyboard-shortcuts -p "$key" >/dev/null 2>&1 && break
                    sleep 0.1
                done
                xfconf-query -c xfce4-keyboard-shortcuts -p "$key" -r && touch "$1"
                wait' xfwm4-session "$released" >"$e2e_temp/wm.log" 2>&1 &
            ;;
        *) e2e_fail "unknown window manager E2E_WM=$E2E_WM" ;;
    esac
    e2e_pids+=($!)
    # The window manager is ready once it names its check window on the root window.
    for ((waited = 0; waited < 200; waited++)); do
        if e2e_bounded 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
            [[ -z ${released:-} || -e $released ]]; then
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the window manager did not start within 20 s: $(cat "$e2e_temp/wm.log")"
}

# Settings of the desktop's window managers that read GSettings through keyfiles: Alt+Space is
# left to the program.
e2e_wm_settings() {
    mkdir -p "$e2e_temp/config/glib-2.0/settings"
    cat >"$e2e_temp/config/glib-2.0/settings/keyfile" <<'SETTINGS'
[org/gnome/desktop/wm/keybindings]
activate-window-menu=@as []
SETTINGS
}

# Runs a command with a time bound (seconds).
e2e_bounded() {
    local seconds=$1
    shift
    timeout --kill-after=2 "$seconds" "$@"
}

# Starts the program in the background with its stdout in $e2e_temp/out and stderr in
# $e2e_temp/err; sets e2e_program_pid.
e2e_start_program() {
    "$@" >"$e2e_temp/out" 2>"$e2e_temp/err" &
    e2e_program_pid=$!
    e2e_pids+=("$e2e_program_pid")
}

# Waits up to 10 s for a window whose name matches the pattern; prints its id.
e2e_wait_window() {
    local pattern=$1 waited id
    for ((waited = 0; waited < 100; waited++)); do
        id=$(e2e_bounded 5 xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return 0
        fi
        kill -0 "$e2e_program_pid" 2>/dev/null ||
            e2e_fail "the program ended before showing a window: $(cat "$e2e_temp/err")"
        sleep 0.1
    done
    e2e_fail "no window named '$pattern' within 10 s"
}

# Waits up to 10 s for a line of the program's stdout that matches the pattern (grep -E).
e2e_wait_output() {
    local pattern=$1 waited
    for ((waited = 0; waited < 100; waited++)); do
        grep -qE "$pattern" "$e2e_temp/out" && return 0
        sleep 0.1
    done
    e2e_fail "the program did not report '$pattern' within 10 s; it said: $(tr '\n' ' ' <"$e2e_temp/out")"
}

# Waits up to 10 s for the program to end; sets e2e_exit_status to its exit code. (It must run in
# the script's own shell, not in $(...): only that shell can collect its child's status.)
e2e_wait_exit() {
    local waited
    e2e_exit_status=0
    for ((waited = 0; waited < 100; waited++)); do
        if ! kill -0 "$e2e_program_pid" 2>/dev/null; then
            wait "$e2e_program_pid" || e2e_exit_status=$?
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the program did not end within 10 s"
}

# Prints "X Y WIDTH HEIGHT" of a window as the X server has it.
e2e_geometry() {
    e2e_bounded 5 xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF }
        /Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# Takes a screenshot of the whole screen into the given PNG file, compressed lightly: a window
# manager's gradient wallpaper takes seconds to compress well.
e2e_screenshot() {
    e2e_bounded 10 import -window root -quality 10 "$1"
}

# Prints the colour of one pixel of a screenshot as RRGGBB (also of one with 16-bit channels).
e2e_pixel() {
    local file=$1 x=$2 y=$3
    e2e_bounded 10 convert "$file" -depth 8 -format "%[hex:p{$x,$y}]" info: | cut -c1-6
}

# Runs the command every 0.1 s until it succeeds, for up to the given seconds; fails with the
# message when it never does. The one way the checks wait for something to happen: a compositing
# window manager fades windows in and a busy machine paints late, so no fixed pause is long enough.
e2e_until() {
    local seconds=$1 message=$2 waited
    shift 2
    for ((waited = 0; waited < seconds * 10; waited++)); do
        "$@" && return 0
        sleep 0.1
    done
    e2e_fail "$message (waited $seconds s)"
}

# Takes screenshots into the file until the pixel has the colour (RRGGBB), for up to 10 s.
e2e_wait_pixel() {
    local file=$1 x=$2 y=$3 expected=$4
    e2e_until 10 "pixel ($x, $y) never became $expected, last $(e2e_pixel "$file" "$x" "$y" 2>/dev/null)" \
        e2e_pixel_is "$file" "$x" "$y" "$expected"
}

# Takes a screenshot into the file and says whether the pixel has the colour (RRGGBB).
e2e_pixel_is() {
    local file=$1 x=$2 y=$3 expected=$4 actual
    e2e_screenshot "$file"
    actual=$(e2e_pixel "$file" "$x" "$y")
    [[ ${actual^^} == "${expected^^}" ]]
}

# Fails unless the pixel of the screenshot has the expected colour (RRGGBB).
e2e_expect_pixel() {
    local file=$1 x=$2 y=$3 expected=$4 actual
    actual=$(e2e_pixel "$file" "$x" "$y")
    [[ ${actual^^} == "${expected^^}" ]] ||
        e2e_fail "pixel ($x, $y): expected $expected, got $actual"
}

# Quorvane's places on the screen when its window's top-left corner is at (X, Y): the client area
# 3 right and 22 down of the corner, the draw button 按钮1 (296, 96, 96 x 104), the head-count
# entry 编辑框1 (312, 40, 48 x 32) and the result label 透明标签1 (16, 24, 240 x 160) in client
# coordinates, and the close box on the caption. Sets client_left, client_top, button_x,
# button_y, entry_x, entry_y, close_x, close_y and result_geometry (for convert -crop).
e2e_quorvane_places() {
    local x=$1 y=$2
    client_left=$((x + 3)) client_top=$((y + 22))
    button_x=$((client_left + 296 + 48)) button_y=$((client_top + 96 + 52))
    entry_x=$((client_left + 312 + 24)) entry_y=$((client_top + 40 + 16))
    close_x=$((x + 391)) close_y=$((y + 11))
    result_geometry="240x160+$((client_left + 16))+$((client_top + 24))"
}

# Counts the pure red pixels of Quorvane's result label in a screenshot (after
# e2e_quorvane_places).
e2e_red_pixels() {
    e2e_bounded 10 convert "$1" -depth 8 -crop "$result_geometry" +repage txt:- | grep -ci '#FF0000' || true
}

# A private session bus and the accessibility bus launched on it, as a desktop with assistive
# technologies enabled has them; the launcher announces the accessibility bus on the root window.
# Exports DBUS_SESSION_BUS_ADDRESS.
e2e_start_accessibility_bus() {
    local launcher=/usr/libexec/at-spi-bus-launcher waited bus
    [[ -x $launcher ]] || e2e_fail "$launcher is missing (scripts/deps installs at-spi2-core)"
    bus=$(mktemp "$e2e_temp/bus.XXXXXX")
    dbus-daemon --session --nofork --print-address=3 3>"$bus" >/dev/null 2>&1 &
    e2e_pids+=($!)
    for ((waited = 0; waited < 100; waited++)); do
        [[ $(<"$bus") == *$'\n'* ]] && break
        sleep 0.1
    done
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$bus")
    [[ -n $DBUS_SESSION_BUS_ADDRESS ]] || e2e_fail "the session bus did not start"
    "$launcher" --launch-immediately >"$e2e_temp/launcher.log" 2>&1 &
    e2e_pids+=($!)
    for ((waited = 0; waited < 100; waited++)); do
        e2e_bounded 5 xprop -root AT_SPI_BUS 2>/dev/null | grep -q '"unix:' && return 0
        sleep 0.1
    done
    e2e_fail "the accessibility bus was not announced on the root window: $(cat "$e2e_temp/launcher.log")"
}

# speech-dispatcher with espeak-ng, speaking into ALSA's null device: the screen reader's speech
# goes the whole way without a sound card. Exports SPEECHD_ADDRESS.
e2e_start_speech() {
    local config=$e2e_temp/speechd waited
    mkdir -p "$config/modules"
    cp /etc/speech-dispatcher/modules/espeak-ng.conf "$config/modules/"
    cat >"$config/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
    export SPEECHD_ADDRESS=unix_socket:$e2e_temp/speechd.sock
    speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
        --socket-path "$e2e_temp/speechd.sock" --config-dir "$config" \
        --log-dir "$e2e_temp" --pid-file "$e2e_temp/speechd.pid" >"$e2e_temp/speechd.out" 2>&1 &
    e2e_pids+=($!)
    for ((waited = 0; waited < 100; waited++)); do
        [[ -S $e2e_temp/speechd.sock ]] && return 0
        sleep 0.1
    done
    e2e_fail "speech-dispatcher did not start: $(cat "$e2e_temp/speechd.out")"
}

# Orca with its debug log in the given file, in a process namespace of its own: Orca refuses to
# start while any other process of the user is named orca, and other screen readers may run on
# this machine. Returns once Orca has started its event manager; sets e2e_orca_pid.
e2e_start_orca() {
    local log=$1 prefs=$e2e_temp/orca-prefs-$RANDOM waited
    mkdir -p "$prefs"
    : >"$log"
    unshare --pid --fork --kill-child --mount-proc \
        /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_with_log.py" "$log" \
        --user-prefs "$prefs" >"$e2e_temp/orca.out" 2>&1 &
    e2e_orca_pid=$!
    e2e_pids+=("$e2e_orca_pid")
    for ((waited = 0; waited < 300; waited++)); do
        grep -q "EVENT MANAGER: Activated" "$log" 2>/dev/null && return 0
        kill -0 "$e2e_orca_pid" 2>/dev/null ||
            e2e_fail "Orca ended at start: $(tail -n 20 "$e2e_temp/orca.out")"
        sleep 0.1
    done
    e2e_fail "Orca did not start within 30 s: $(tail -n 20 "$e2e_temp/orca.out")"
}

# Ends the Orca that e2e_start_orca started. unshare ignores SIGTERM while it waits, and Orca is
# the first process of its namespace, which only SIGKILL reaches from outside; unshare then ends.
e2e_stop_orca() {
    local child
    for child in $(pgrep -P "$e2e_orca_pid" || true); do
        kill -KILL "$child" 2>/dev/null || true
    done
    e2e_bounded 10 tail --pid="$e2e_orca_pid" -f /dev/null || true
    wait "$e2e_orca_pid" 2>/dev/null || true
}
