# What scripts/measure-startup and scripts/measure-scale share: the probe they build, where
# Quorvane's main window and the controls they watch and click lie on a screen, and the medians
# and ratios of their figures. Sourced, not run, after tests/e2e/lib.sh, with root set to the
# checkout.

# The main window's outer size in logical pixels.
main_width=405 main_height=238

# Builds bench/e2e/startup_probe.c into the folder given.
measure_build_probe() {
    cc -O2 -o "$1/startup_probe" "$root/bench/e2e/startup_probe.c" -lX11 -lXtst
}

# Places the main window on a screen of WIDTH x HEIGHT device pixels at the integer SCALE, centred
# on the logical screen (the device size divided by the scale) as the program centres itself, and
# sets, in device pixels:
#   left top             the window's outer corner;
#   label_left label_top the corner of the result label, from the window's corner: the client area
#                        starts 3 right and 22 down of it, the label 240 x 160 at (16, 24) of that;
#   probe_x probe_y      a point 200 x 100 inside the window's corner, in the empty result area,
#                        where the first frame shows;
#   click_x click_y      the middle of the draw button 按钮1, 96 x 104 at (296, 96) of the client
#                        area;
#   watch                x, y, width and height of four rows across the middle of the result
#                        label, which any drawn digit crosses: where the drawn number's red shows.
# Usage: measure_place_window WIDTH HEIGHT [SCALE]
measure_place_window() {
    local width=$1 height=$2 scale=${3:-1}
    left=$(((width / scale - main_width) / 2 * scale))
    top=$(((height / scale - main_height) / 2 * scale))
    label_left=$(((3 + 16) * scale)) label_top=$(((22 + 24) * scale))
    probe_x=$((left + 200 * scale)) probe_y=$((top + 100 * scale))
    click_x=$((left + (3 + 296 + 48) * scale)) click_y=$((top + (22 + 96 + 52) * scale))
    watch=($((left + label_left)) $((top + label_top + 78 * scale)) $((240 * scale)) $((4 * scale)))
}

# The median of the figures on standard input, separated by spaces; empty when there are none.
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The ratio of the medians of two lists of figures, two decimals; "-" when one is missing.
ratio() {
    local a b
    a=$(median <<<"$1") b=$(median <<<"$2")
    [[ -n $a && -n $b ]] || { echo -; return; }
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }'
}
