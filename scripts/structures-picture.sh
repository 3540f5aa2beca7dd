#!/usr/bin/env bash
# Redraws docs/structures.png: the picture of each of the seven structures after a run under
# "Qn(t)" at 60 rad/s, cut from screenshots of build/KSW_G (taken with the developers' tool
# ../shared/tools/screenshot.sh), two to a row.
#   bash scripts/structures-picture.sh
set -eu
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
names=(A B AB A+B a1b a2b a3b)
for v in 0 1 2 3 4 5 6; do
    # A session of its own that remembers the structure, so the program starts with it.
    mkdir -p "$tmp/home$v/.config/KSW_G"
    printf '[main]\nvariant=%d\nload=0\nw=60\n' "$v" > "$tmp/home$v/.config/KSW_G/KSW_G.conf"
    HOME="$tmp/home$v" XDG_CONFIG_HOME="$tmp/home$v/.config" \
        ../shared/tools/screenshot.sh build/KSW_G "$tmp/screen$v.png" Return >/dev/null
    # The rods, walls, load and dimensions of the 1280x800 screen's window.
    convert "$tmp/screen$v.png" -crop 470x220+330+302 +repage -fill white -pointsize 16 \
        -gravity SouthEast -annotate +8+4 "${names[$v]}" "$tmp/cut$v.png"
done
montage "$tmp"/cut[0-6].png -tile 2x -geometry +3+3 -background '#404040' "$tmp/all.png"
convert "$tmp/all.png" -colors 64 PNG8:docs/structures.png
