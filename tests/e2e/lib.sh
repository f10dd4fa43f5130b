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
# sets e2e_xvfb_pid (the window manager, if any, starts after it). With E2E_WM=sway the X server
# is the XWayland of a headless sway instead (see e2e_start_sway), and e2e_xvfb_pid is sway's.
e2e_start_xvfb() {
    local number_file=$e2e_temp/display waited
    if [[ ${E2E_WM:-} == sway ]]; then
        e2e_start_sway 1 xwayland
        e2e_xvfb_pid=$e2e_sway_pid
        return 0
    fi
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp -noreset \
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

# With E2E_WM=openbox the screen gets that window manager before any check uses it; unset or
# empty, the screen stays bare. (E2E_WM=sway replaces the X server itself: see e2e_start_xvfb.)
e2e_start_wm() {
    local waited
    case ${E2E_WM:-} in
        "" | sway) return 0 ;;
        openbox) ;;
        *) e2e_fail "unknown window manager E2E_WM=$E2E_WM" ;;
    esac
    # Openbox's own settings, less its binding of Alt+Space to its window menu: the checks open
    # the program's system menu with it, as a user who leaves that key to programs does.
    sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$e2e_temp/openbox.xml"
    openbox --sm-disable --config-file "$e2e_temp/openbox.xml" >"$e2e_temp/wm.log" 2>&1 &
    e2e_pids+=($!)
    # The window manager is ready once it names its check window on the root window.
    for ((waited = 0; waited < 100; waited++)); do
        if e2e_bounded 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the window manager did not start within 10 s: $(cat "$e2e_temp/wm.log")"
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
# (XWayland's root window holds no pixels), the X server's otherwise.
e2e_screenshot() {
    if [[ -n ${e2e_wayland_display:-} ]]; then
        e2e_wl_screenshot "$1"
    else
        e2e_bounded 10 import -window root "$1"
    fi
}

# Prints the colour of one pixel of a screenshot as RRGGBB.
e2e_pixel() {
    local file=$1 x=$2 y=$3
    e2e_bounded 10 convert "$file" -format "%[hex:p{$x,$y}]" info: | cut -c1-6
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

# Takes screenshots into FILE until the result label of the main window at (X, Y) shows more than
# 30 red pixels per logical pixel, for up to 10 s (a draw on a busy machine takes a while); prints
# the last count.
e2e_wl_wait_red() {
    local shot=$1 x=$2 y=$3 scale=${4:-1} waited red=0
    for ((waited = 0; waited < 20; waited++)); do
        e2e_wl_screenshot "$shot"
        red=$(e2e_wl_red_pixels "$shot" "$x" "$y" "$scale")
        ((red > 30 * scale * scale)) && break
        sleep 0.3
    done
    echo "$red"
}
