# Shared helpers of the end-to-end scripts: a private Xvfb screen, processes that are always
# cleaned up by PID, bounded waits, window geometry, pixels of a screenshot. Sourced, not run.

E2E_SCREEN=1024x768x24
# Libraries of the desktop (X, D-Bus, fontconfig) keep caches for the process's lifetime; the
# leak checker of sanitized builds reports only what our own code leaks.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
e2e_pids=()
e2e_temp=$(mktemp -d /tmp/quorvane-e2e.XXXXXX)
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The command prefix that runs a program as the desktop's user (empty: as this user).
e2e_as_desktop_user=()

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
# a second screen. With E2E_WM=sway the X server is the XWayland of a headless sway instead (see
# e2e_start_sway), and e2e_xvfb_pid is sway's.
e2e_start_xvfb() {
    local number_file=$e2e_temp/display waited
    local second=()
    if [[ ${E2E_WM:-} == sway ]]; then
        e2e_start_sway 1 xwayland
        e2e_xvfb_pid=$e2e_sway_pid
        return 0
    fi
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
# kwin (KDE's) clamp moves to the screen; xfwm4 (Xfce's) reparents without clamping. (E2E_WM=sway
# replaces the X server itself: see e2e_start_xvfb.)
e2e_start_wm() {
    local waited released=
    case ${E2E_WM:-} in
        "" | sway) return 0 ;;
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
# $e2e_temp/err; sets e2e_program_pid. Under sway it runs as the desktop's user.
e2e_start_program() {
    if [[ -n ${e2e_input_fd:-} ]]; then
        # The virtual pointer's commands are the checks' own.
        "${e2e_as_desktop_user[@]}" "$@" >"$e2e_temp/out" 2>"$e2e_temp/err" {e2e_input_fd}>&- &
    else
        "${e2e_as_desktop_user[@]}" "$@" >"$e2e_temp/out" 2>"$e2e_temp/err" &
    fi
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

# Takes a screenshot of the whole screen into the given PNG file: the compositor's under sway
# (XWayland's root window holds no pixels), the X server's otherwise, compressed lightly (a window
# manager's gradient wallpaper takes seconds to compress well).
e2e_screenshot() {
    if [[ -n ${e2e_wayland_display:-} ]]; then
        e2e_wl_screenshot "$1"
    else
        e2e_bounded 10 import -window root -quality 10 "$1"
    fi
}

# Prints the colour of one pixel of a screenshot as RRGGBB (also of one with 16-bit channels).
e2e_pixel() {
    local file=$1 x=$2 y=$3
    e2e_bounded 10 convert "$file" -depth 8 -format "%[hex:p{$x,$y}]" info: | cut -c1-6
}

# Runs the command every 0.1 s until it succeeds, for up to the given seconds (by the clock, also
# when the command takes a while itself, as a screenshot does); fails with the message when it
# never does. The one way the checks wait for something to happen: a compositing window manager
# fades windows in and a busy machine paints late, so no fixed pause is long enough. The message
# is expanded before the command runs; a command that sets e2e_until_last to what it saw has that
# added to the failure, so that it shows the last value against the expected one.
e2e_until() {
    local seconds=$1 message=$2 until_deadline
    shift 2
    e2e_until_last=""
    until_deadline=$((${EPOCHREALTIME//[.,]/} + seconds * 1000000))
    while true; do
        "$@" && return 0
        ((${EPOCHREALTIME//[.,]/} < until_deadline)) || break
        sleep 0.1
    done
    e2e_fail "$message (waited $seconds s${e2e_until_last:+; last seen: $e2e_until_last})"
}

# Takes screenshots into the file until the pixel has the colour (RRGGBB), for up to 10 s.
e2e_wait_pixel() {
    local file=$1 x=$2 y=$3 expected=$4
    e2e_until 10 "pixel ($x, $y) never became $expected" e2e_pixel_is "$file" "$x" "$y" "$expected"
}

# Takes a screenshot into the file and says whether the pixel has the colour (RRGGBB).
e2e_pixel_is() {
    local file=$1 x=$2 y=$3 expected=$4 actual
    e2e_screenshot "$file"
    actual=$(e2e_pixel "$file" "$x" "$y")
    e2e_until_last=$actual
    [[ ${actual^^} == "${expected^^}" ]]
}

# Takes a screenshot into the file and says whether the pixel has any colour but this one.
e2e_pixel_is_not() {
    ! e2e_pixel_is "$@"
}

# Waits up to 5 s until the window stands still (two reads of its geometry 0.1 s apart agree),
# then sets x, y, w and h to where it is: a window manager places a new window and ends a drag in
# its own time.
e2e_settled_geometry() {
    e2e_settled_previous=""
    e2e_until 5 "the window did not stand still" e2e_geometry_unchanged "$1"
}

# Reads the window's geometry into x, y, w and h; true when it is what the last read found.
e2e_geometry_unchanged() {
    local previous=$e2e_settled_previous
    read -r x y w h < <(e2e_geometry "$1")
    e2e_settled_previous="$x $y $w $h"
    e2e_until_last=$e2e_settled_previous
    [[ $e2e_settled_previous == "$previous" ]]
}

# Reads the window's geometry into x, y, w and h; true when it is "X Y WIDTH HEIGHT".
e2e_geometry_is() {
    read -r x y w h < <(e2e_geometry "$1")
    e2e_until_last="$x $y $w $h"
    [[ $e2e_until_last == "$2" ]]
}

# Fails unless the pixel of the screenshot has the expected colour (RRGGBB).
e2e_expect_pixel() {
    local file=$1 x=$2 y=$3 expected=$4 actual
    actual=$(e2e_pixel "$file" "$x" "$y")
    [[ ${actual^^} == "${expected^^}" ]] ||
        e2e_fail "pixel ($x, $y): expected $expected, got $actual"
}

# ---------------------------------------------------------------------------------------------
# A Wayland desktop: headless sway (wlroots' headless backend, its pixman renderer, no input
# devices), with grim for screenshots, wtype for typing and wl-copy/wl-paste for the clipboard.
# tests/e2e/virtual_input gives the seat a pointer and a keyboard, as a desktop has, and moves and
# clicks the pointer as a mouse does (sway 1.7's own `swaymsg seat - cursor` moves do not reach a
# drag the compositor has taken over).
#
# sway refuses to run as root, and XWayland admits only a user that has a name. Run as root (CI),
# sway and the program under test run as an unprivileged user that exists only in private mount
# namespaces of theirs (tests/e2e/desktop-user); the tools run as root, which may use the user's
# sockets. Run as anyone else, everything runs as that user.
#
# Two ways in: E2E_WM=sway makes e2e_start_xvfb start sway with XWayland for X11 checks (DISPLAY is
# XWayland's, WAYLAND_DISPLAY stays unset so that the program takes X11); e2e_start_wayland
# starts it for the native Wayland program (WAYLAND_DISPLAY is exported, DISPLAY unset).

# The helper that gives the seat a pointer and a keyboard: E2E_VIRTUAL_INPUT, else the test
# build's.
e2e_virtual_input=${E2E_VIRTUAL_INPUT:-$e2e_here/../../build-test/tests/e2e/virtual_input}

# Runs a Wayland client of the checks' own (grim, wtype, wl-copy...) on the compositor.
e2e_wl() {
    WAYLAND_DISPLAY=$e2e_wayland_display XDG_RUNTIME_DIR=$e2e_runtime_dir "$@"
}

# Runs a sway command on the compositor; its answer goes to stdout.
e2e_sway() {
    e2e_bounded 5 env SWAYSOCK="$e2e_swaysock" swaymsg "$@"
}

# Makes the unprivileged desktop user for a root run: an unused uid with a name, home and group
# in copies of the user and group databases. Sets e2e_as_desktop_user.
e2e_make_desktop_user() {
    local uid=${E2E_DESKTOP_UID:-61234}
    while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null; do
        uid=$((uid + 1))
    done
    mkdir -p "$e2e_temp/home"
    cp /etc/passwd "$e2e_temp/passwd"
    cp /etc/group "$e2e_temp/group"
    echo "quorvane-e2e:x:$uid:$uid:Quorvane checks:$e2e_temp/home:/bin/sh" >>"$e2e_temp/passwd"
    echo "quorvane-e2e:x:$uid:" >>"$e2e_temp/group"
    chown "$uid:$uid" "$e2e_temp/home"
    # The user reaches its runtime directory and the program's files through this one.
    chmod 755 "$e2e_temp"
    e2e_desktop_uid=$uid
    e2e_as_desktop_user=(unshare --mount --propagation private -- "$e2e_here/desktop-user"
        "$e2e_temp/passwd" "$e2e_temp/group" "$uid" env HOME="$e2e_temp/home")
}

# Starts headless sway with one output of 1024 x 768 logical pixels at the scale (1, 2...) and,
# with "xwayland" as second argument, XWayland. Sets e2e_sway_pid, e2e_wayland_display,
# e2e_runtime_dir, e2e_swaysock, and DISPLAY when XWayland runs. Gives the seat a pointer and a
# keyboard.
e2e_start_sway() {
    local scale=${1:-1} xwayland=${2:-} waited socket
    e2e_runtime_dir=$e2e_temp/runtime
    mkdir -p "$e2e_runtime_dir"
    if [[ $(id -u) == 0 ]]; then
        e2e_make_desktop_user
        chown "$e2e_desktop_uid:$e2e_desktop_uid" "$e2e_runtime_dir"
    fi
    chmod 700 "$e2e_runtime_dir"
    {
        echo "output HEADLESS-1 resolution $((1024 * scale))x$((768 * scale)) position 0 0 scale $scale"
        if [[ $xwayland == xwayland ]]; then
            echo "xwayland force"
        else
            echo "xwayland disable"
        fi
        # XWayland's display, for the checks to read.
        [[ $xwayland == xwayland ]] && echo "exec printenv DISPLAY >$e2e_runtime_dir/x-display"
    } >"$e2e_temp/sway.config"
    XDG_RUNTIME_DIR=$e2e_runtime_dir WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 \
        "${e2e_as_desktop_user[@]}" sway --config "$e2e_temp/sway.config" \
        >"$e2e_temp/sway.log" 2>&1 &
    e2e_sway_pid=$!
    e2e_pids+=("$e2e_sway_pid")
    e2e_wayland_display="" e2e_swaysock=""
    for ((waited = 0; waited < 100; waited++)); do
        kill -0 "$e2e_sway_pid" 2>/dev/null || e2e_fail "sway ended: $(tail -n 5 "$e2e_temp/sway.log")"
        for socket in "$e2e_runtime_dir"/wayland-*; do
            [[ -S $socket ]] && e2e_wayland_display=${socket##*/}
        done
        for socket in "$e2e_runtime_dir"/sway-ipc.*.sock; do
            [[ -S $socket ]] && e2e_swaysock=$socket
        done
        if [[ -n $e2e_wayland_display && -n $e2e_swaysock ]] &&
            e2e_sway -t get_outputs >/dev/null 2>&1; then
            break
        fi
        sleep 0.1
    done
    [[ -n $e2e_swaysock ]] || e2e_fail "sway did not start within 10 s: $(tail -n 5 "$e2e_temp/sway.log")"
    export XDG_RUNTIME_DIR=$e2e_runtime_dir
    if [[ $xwayland == xwayland ]]; then
        for ((waited = 0; waited < 100; waited++)); do
            [[ -s $e2e_runtime_dir/x-display ]] && break
            sleep 0.1
        done
        [[ -s $e2e_runtime_dir/x-display ]] || e2e_fail "XWayland did not start within 10 s"
        export DISPLAY=$(<"$e2e_runtime_dir/x-display")
        unset WAYLAND_DISPLAY
        # XWayland admits its own user alone; the checks' X tools run as this one.
        if [[ $(id -u) == 0 ]]; then
            e2e_bounded 5 "${e2e_as_desktop_user[@]}" xhost +si:localuser:root >/dev/null ||
                e2e_fail "XWayland did not admit root"
        fi
    fi
    [[ -x $e2e_virtual_input ]] || e2e_fail "$e2e_virtual_input is not built (set E2E_VIRTUAL_INPUT)"
    mkfifo "$e2e_temp/input.fifo"
    e2e_wl "$e2e_virtual_input" 1024 768 <"$e2e_temp/input.fifo" >"$e2e_temp/input.out" 2>&1 &
    e2e_pids+=($!)
    exec {e2e_input_fd}>"$e2e_temp/input.fifo"
    e2e_input_commands=0
    for ((waited = 0; waited < 100; waited++)); do
        grep -q ready "$e2e_temp/input.out" && return 0
        sleep 0.1
    done
    e2e_fail "no virtual pointer and keyboard: $(cat "$e2e_temp/input.out")"
}

# Starts sway for a native Wayland program at the scale: WAYLAND_DISPLAY exported, DISPLAY unset.
e2e_start_wayland() {
    e2e_start_sway "${1:-1}"
    export WAYLAND_DISPLAY=$e2e_wayland_display
    unset DISPLAY
}

# A screenshot of the whole layout at the highest output scale.
e2e_wl_screenshot() {
    e2e_bounded 10 env WAYLAND_DISPLAY="$e2e_wayland_display" XDG_RUNTIME_DIR="$e2e_runtime_dir" \
        grim "$1"
}

# Has the virtual pointer or keyboard do one thing (see tests/e2e/virtual_input.c) and waits
# until the compositor has it: warp X Y, motion DX DY, press BUTTON, release BUTTON (1 left,
# 3 right), key-down CODE, key-up CODE (evdev codes).
e2e_wl_pointer() {
    local waited
    e2e_input_commands=$((e2e_input_commands + 1))
    echo "$*" >&"$e2e_input_fd"
    for ((waited = 0; waited < 250; waited++)); do
        grep -qx "done $e2e_input_commands" "$e2e_temp/input.out" && return 0
        sleep 0.02
    done
    e2e_fail "the virtual pointer did not do '$*': $(tail -n 3 "$e2e_temp/input.out")"
}

# Moves the pointer to a point of the layout (logical pixels).
e2e_wl_move() {
    e2e_wl_pointer warp "$1" "$2"
}

# Presses and releases a button (left by default, or right, or middle) at a point of the layout.
e2e_wl_click() {
    local button=1
    case ${3:-left} in
        right) button=3 ;;
        middle) button=2 ;;
    esac
    e2e_wl_move "$1" "$2"
    e2e_wl_pointer press "$button"
    e2e_wl_pointer release "$button"
}

# Types with a virtual keyboard: wtype's arguments (text, or -M/-m modifiers and -k keys).
e2e_wl_type() {
    e2e_bounded 10 env WAYLAND_DISPLAY="$e2e_wayland_display" XDG_RUNTIME_DIR="$e2e_runtime_dir" \
        wtype "$@"
}

# Prints "X Y WIDTH HEIGHT" of sway's window whose title is TITLE (exactly), or nothing.
e2e_wl_geometry() {
    e2e_sway -t get_tree | jq -r --arg title "$1" '
        first(.. | objects | select(.name == $title and (.app_id != null or .window != null)))
        | .rect | "\(.x) \(.y) \(.width) \(.height)"'
}

# Waits up to 10 s for sway's window titled TITLE; prints "X Y WIDTH HEIGHT".
e2e_wl_wait_window() {
    local title=$1 waited geometry
    for ((waited = 0; waited < 200; waited++)); do
        geometry=$(e2e_wl_geometry "$title" || true)
        if [[ -n $geometry ]]; then
            echo "$geometry"
            return 0
        fi
        kill -0 "$e2e_program_pid" 2>/dev/null ||
            e2e_fail "the program ended before showing a window: $(cat "$e2e_temp/err")"
        sleep 0.05
    done
    e2e_fail "no window titled '$title' within 10 s"
}

# Waits up to 10 s until sway has no window titled TITLE.
e2e_wl_wait_window_gone() {
    local waited
    for ((waited = 0; waited < 100; waited++)); do
        [[ -z $(e2e_wl_geometry "$1" || true) ]] && return 0
        sleep 0.1
    done
    e2e_fail "the window titled '$1' is still there after 10 s"
}

# Counts the pure red pixels of Quorvane's result label in a screenshot, for the main window at
# (X, Y) on an output of the scale (1 by default). The label is 240 x 160, 16 right and 24 down of
# the client area, which begins 3 right and 22 down of the window's corner.
e2e_wl_red_pixels() {
    local shot=$1 x=$2 y=$3 scale=${4:-1}
    e2e_bounded 10 convert "$shot" \
        -crop "$((240 * scale))x$((160 * scale))+$(((x + 3 + 16) * scale))+$(((y + 22 + 24) * scale))" \
        +repage txt:- | grep -ci '#FF0000' || true
}

# Takes a screenshot into FILE and says whether the result label of the main window at (X, Y)
# shows a drawn number: more than 30 red pixels per logical pixel. Sets red to the count.
e2e_wl_shows_red() {
    local shot=$1 x=$2 y=$3 scale=${4:-1}
    e2e_wl_screenshot "$shot"
    red=$(e2e_wl_red_pixels "$shot" "$x" "$y" "$scale")
    e2e_until_last="$red red pixels"
    ((red > 30 * scale * scale))
}

# True when sway's window titled TITLE has the keyboard focus.
e2e_wl_focused() {
    e2e_until_last="focus on $(e2e_sway -t get_tree | jq -r 'first(.. | objects | select(.focused == true)) | .name')"
    [[ $e2e_until_last == "focus on $1" ]]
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

# Waits up to 10 s until Quorvane's window (after e2e_quorvane_places) is on the screen in full:
# painted, and faded in where the window manager fades new windows. The corner of the client
# area shows the face colour then.
e2e_wait_quorvane_shown() {
    e2e_wait_pixel "$e2e_temp/shown.png" $((client_left + 2)) $((client_top + 2)) D4D0C8
}

# True when the window has the display's keyboard focus.
e2e_focus_is() {
    e2e_until_last="focus on $(e2e_bounded 5 xdotool getwindowfocus 2>/dev/null || echo none)"
    [[ $e2e_until_last == "focus on $1" ]]
}

# True while a visible window has a name that matches the pattern.
e2e_window_shown() {
    e2e_bounded 5 xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

e2e_window_gone() {
    ! e2e_window_shown "$@"
}

# Takes a screenshot into the file and says whether Quorvane's head-count entry (after
# e2e_quorvane_places) shows text: more pixels inside its border that are not the white ground
# than the caret alone has (the caret has 14, one digit about 40).
e2e_entry_shows_text() {
    local ink
    e2e_screenshot "$1"
    ink=$(e2e_bounded 10 convert "$1" -crop "42x26+$((entry_x - 21))+$((entry_y - 13))" +repage \
        -depth 8 txt:- | awk 'NR > 1 && toupper($3) != "#FFFFFF"' | wc -l)
    e2e_until_last="$ink pixels of ink in the entry"
    ((ink > 20))
}

# Takes a screenshot into the file and says whether Quorvane's system menu is open (after
# e2e_quorvane_places): the menu opens at the corner of the client area with its first item
# selected, drawn in the selection colour, a dark blue.
e2e_system_menu_open() {
    local selected
    e2e_screenshot "$1"
    selected=$(e2e_pixel "$1" $((client_left + 20)) $((client_top + 10)))
    e2e_until_last="pixel ($((client_left + 20)), $((client_top + 10))) is $selected"
    [[ ${selected:4:2} > ${selected:0:2} ]]
}

e2e_system_menu_closed() {
    ! e2e_system_menu_open "$@"
}

# Counts the pure red pixels of Quorvane's result label in a screenshot (after
# e2e_quorvane_places).
e2e_red_pixels() {
    e2e_bounded 10 convert "$1" -depth 8 -crop "$result_geometry" +repage txt:- | grep -ci '#FF0000' || true
}

# Takes a screenshot into the file and says whether Quorvane's result label (after
# e2e_quorvane_places) shows a drawn number: more than 30 red pixels. Sets red to the count.
e2e_shows_red() {
    e2e_screenshot "$1"
    red=$(e2e_red_pixels "$1")
    e2e_until_last="$red red pixels"
    ((red > 30))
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
