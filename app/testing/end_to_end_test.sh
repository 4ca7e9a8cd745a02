#!/usr/bin/env bash
# One localisation in the real program on a real X server, worked through as a translator would:
# paste a source, extract its strings, copy them out, paste a translation list, localise, and
# check the result file next to the program and the request to open it. On the way it checks
# the window's outer size and place, and at the end that Esc ends the program. Last, it starts the
# program on a system whose only fonts are Latin ones, where it must say why its texts are boxes.
#
# Usage: [ZANTREL_DRAG_SOURCE=drag_source] end_to_end_test.sh ZANTREL [SCREENSHOT.png]
# With a drag source (app/testing/drag_source.cpp), files are also dropped on the boxes.
# Starts its own Xvfb (1024 x 768) and openbox, and stops them again.
set -euo pipefail

binary=$(realpath "$1")
screenshot=${2:+$(realpath -m "$2")}
work=$(mktemp -d)
pids=()

cleanup() {
  local status=$?
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  if [ "$status" -ne 0 ] && [ -f "$work/zantrel.log" ]; then
    echo "--- program output:" >&2
    cat "$work/zantrel.log" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Retries a command for up to $1 seconds: the machine may be busy, and X is asynchronous.
retry() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

# A private home, so that nothing of the user's desktop settings takes part.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset XAUTHORITY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= LANG=C.UTF-8 LC_ALL=C.UTF-8

echo "Starting Xvfb and openbox"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
retry 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_is_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
retry 30 wm_is_up || fail "openbox did not start: $(cat "$work/openbox.log")"

# The program in a folder of its own, with a Chinese name, so that the result file lands there.
# A stand-in opener records what the program asks the desktop to open, and from where.
program_dir="$work/程序"
mkdir -p "$program_dir" "$work/bin"
cp "$binary" "$program_dir/zantrel"
# What it does then, it reads from a file: nothing (it succeeds), "exit 3", "sleep 30".
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n%s\n' "\$1" "\$(pwd)" >"$work/opened.tmp" && mv "$work/opened.tmp" "$work/opened"
echo \$\$ >"$work/opener.pid"
[ -f "$work/opener-then" ] && . "$work/opener-then"
exit 0
EOF
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

echo "Starting the program"
(cd / && exec "$program_dir/zantrel") >"$work/zantrel.log" 2>&1 &
zantrel=$!
pids+=("$zantrel")
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zantrel$' | head -n1) ||
  fail "no window appeared"

# The window manager's frame and the client area make 834 x 566 together, centred on the screen.
frame_fits() {
  local extents
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  [ -n "$extents" ] || return 1
  read -r left right top bottom <<<"$extents"
  # xwininfo, as xdotool's idea of a framed window's position is off by the frame.
  local info
  info=$(xwininfo -id "$window")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
  frame_x=$((X - left)) frame_y=$((Y - top))
  frame_w=$((WIDTH + left + right)) frame_h=$((HEIGHT + top + bottom))
  [ "$frame_w" -eq 834 ] && [ "$frame_h" -eq 566 ] && [ "$frame_x" -eq 95 ] && [ "$frame_y" -eq 101 ]
}
if ! retry 30 frame_fits; then
  fail "frame ${frame_w:-?} x ${frame_h:-?} at ${frame_x:-?},${frame_y:-?}, expected 834 x 566 at 95,101"
fi
echo "Frame 834 x 566 at 95,101 (client ${WIDTH} x ${HEIGHT}, frame $left $right $top $bottom)"

actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  if grep -q "_NET_WM_ACTION_$action" <<<"$actions"; then
    fail "the window manager may $action the window"
  fi
done
for action in MINIMIZE MOVE CLOSE; do
  grep -q "_NET_WM_ACTION_$action" <<<"$actions" || fail "the window manager may not $action"
done

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
xdotool windowactivate "$window" 2>/dev/null || true
retry 20 is_active || fail "the window did not become active"

# Places inside the client area, from the controls' places in their group boxes.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
source_box=(400 100)
extract_button=(70 488)
copy_extracted_button=(212 488)
translation_box=(560 330)
localise_button=(756 488)

# A message box of the program's: its title is the default caption.
message_shows() { xdotool search --onlyvisible --name '^信息：$' >/dev/null 2>&1; }
no_message() { ! message_shows; }
# Answers the message box that shows with a key, and waits until it is gone.
answer() {
  local box
  box=$(xdotool search --onlyvisible --name '^信息：$' | head -n1)
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
  retry 10 no_message || fail "the message box stayed after $1"
}

clipboard_holds() { xclip -selection clipboard -o 2>/dev/null | cmp -s - "$1"; }

# Puts a file's text on the clipboard, clicks into a box and pastes it over the box's text.
paste_into() {
  local file=$1 x=$2 y=$3
  xclip -selection clipboard -quiet -i "$file" >/dev/null 2>&1 &
  pids+=($!)
  retry 10 clipboard_holds "$file" || fail "could not put $file on the clipboard"
  click "$x" "$y"
  xdotool key --clearmodifiers ctrl+a ctrl+v
  sleep 0.5
}

printf 'function greet()\n  say("Hello traveller")\n  title = "Sword of Fire"\nend\n' \
  >"$work/source.txt"
printf '"Hello traveller"---"你好旅行者"\n"Sword of Fire"---"火焰之剑"' >"$work/list.txt"
printf 'Hello traveller\r\nSword of Fire' >"$work/extracted.txt"
# The result is in the system's encoding: UTF-8 here.
printf 'function greet()\r\n  say("你好旅行者")\r\n  title = "火焰之剑"\r\nend\r\n' >"$work/expected.txt"

echo "Extracting the strings of a pasted source"
paste_into "$work/source.txt" "${source_box[@]}"
click "${extract_button[@]}"
click "${copy_extracted_button[@]}"
retry 10 clipboard_holds "$work/extracted.txt" ||
  fail "clipboard after 复制全部: $(xclip -selection clipboard -o 2>&1 | od -c | head)"

echo "Localising with a pasted translation list"
paste_into "$work/list.txt" "${translation_box[@]}"
click "${localise_button[@]}"
result="$program_dir/替代翻译完成.txt"
retry 30 test -f "$work/opened" || fail "nothing was opened"
cmp "$result" "$work/expected.txt" ||
  fail "result file: $(od -c "$result" | head)"
opened=$(sed -n 1p "$work/opened")
[ "$opened" = "$result" ] || fail "opened $opened, expected $result"
[ "$(sed -n 2p "$work/opened")" = "$program_dir" ] || fail "the opener ran in $(sed -n 2p "$work/opened")"
sleep 1
no_message || fail "a message after localising with a list that breaks nothing"

echo "A list that breaks the code is named once the result is written"
printf '"Hello traveller"---"你"好"\n"Sword of Fire"---"火焰之剑\\"' >"$work/breaking.txt"
paste_into "$work/breaking.txt" "${translation_box[@]}"
rm -f "$work/opened"
click "${localise_button[@]}"
retry 10 message_shows || fail "no message for rows that break the code"
[ -f "$work/opened" ] || fail "the result was not opened before the rows were named"
answer Return
paste_into "$work/list.txt" "${translation_box[@]}"

if [ -n "${ZANTREL_DRAG_SOURCE:-}" ]; then
  # Drags a file from a window of another program, as from a file manager, and drops it on a box.
  drop_on() {
    local file=$1 x=$2 y=$3 source
    "$ZANTREL_DRAG_SOURCE" "$file" >>"$work/drag.log" 2>&1 &
    pids+=($!)
    source=$(timeout 30 xdotool search --sync --onlyvisible --name '^drag source$' | head -n1) ||
      fail "the drag source did not appear"
    xdotool windowmove "$source" 0 0
    sleep 0.5
    xdotool mousemove --window "$source" 40 40 mousedown 1
    sleep 0.3
    xdotool mousemove --window "$source" 60 60
    sleep 0.3
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.3
    xdotool mousemove --window "$window" $((x + 5)) $((y + 5))
    sleep 0.5
    xdotool mouseup 1
    sleep 0.5
    kill "$!" 2>/dev/null || true
  }
  printf 'x = "One"\ny = "Two"\n' >"$work/dropped-source.cs"
  printf '"One"---"一"\n"Two"---"二"\n' >"$work/dropped-list.txt"
  printf 'One\r\nTwo' >"$work/dropped-extracted.txt"
  printf 'x = "一"\r\ny = "二"\r\n' >"$work/dropped-expected.txt"

  echo "Dropping a source file on the source box"
  drop_on "$work/dropped-source.cs" "${source_box[@]}"
  click "${extract_button[@]}"
  click "${copy_extracted_button[@]}"
  retry 10 clipboard_holds "$work/dropped-extracted.txt" ||
    fail "after dropping a source: $(xclip -selection clipboard -o 2>&1 | od -c | head)"

  echo "Dropping a list file on the translation box"
  rm -f "$work/opened"
  drop_on "$work/dropped-list.txt" "${translation_box[@]}"
  click "${localise_button[@]}"
  retry 30 test -f "$work/opened" || fail "nothing was opened after dropping a list"
  cmp "$result" "$work/dropped-expected.txt" ||
    fail "result after dropping a list: $(od -c "$result" | head)"
fi

if [ -n "$screenshot" ]; then
  xdotool mousemove 0 0
  sleep 0.5
  import -window root -crop "834x566+$frame_x+$frame_y" +repage "$screenshot"
  echo "Saved $screenshot"
fi

echo "An opener that fails is reported; one that keeps running has opened the file"
echo "exit 3" >"$work/opener-then"
rm -f "$work/opened"
click "${localise_button[@]}"
retry 10 message_shows || fail "no message when the opener failed"
answer Return
echo "sleep 30" >"$work/opener-then"
rm -f "$work/opened"
click "${localise_button[@]}"
retry 10 test -f "$work/opened" || fail "the opener did not start"
sleep 6
no_message || fail "a message although the opener is still running"
sleeping_opener=$(cat "$work/opener.pid")
pids+=("$sleeping_opener")
rm -f "$work/opener-then"

echo "A paste that holds a zero character is reported"
printf 'x = "Zero";\000y = "After";\n' >"$work/zero.txt"
xclip -selection clipboard -quiet -i "$work/zero.txt" >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
click "${source_box[@]}"
xdotool key --clearmodifiers ctrl+a ctrl+v
retry 10 message_shows || fail "no message after pasting a zero character"
answer Return
printf 'Zero' >"$work/zero-extracted.txt"
click "${extract_button[@]}"
click "${copy_extracted_button[@]}"
retry 10 clipboard_holds "$work/zero-extracted.txt" ||
  fail "after the zero: $(xclip -selection clipboard -o 2>&1 | od -c | head)"

echo "Closing with Esc asks first while a typed list is not exported; No keeps the window"
click "${translation_box[@]}"
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 50 '"typed"---"打字"'
xdotool key Escape
retry 10 message_shows || fail "Esc did not ask about the unsaved list"
answer Return
sleep 0.5
kill -0 "$zantrel" 2>/dev/null || fail "No, the default, closed the program"

echo "Closing with Esc, answering Yes"
click "${source_box[@]}"
xdotool key Escape
retry 10 message_shows || fail "Esc did not ask again"
answer alt+y
# Until the test collects it, an ended program is a zombie: state Z in /proc/PID/stat.
ended() {
  local pid comm state
  read -r pid comm state _ <"/proc/$zantrel/stat" 2>/dev/null || return 0
  [ "$state" = Z ]
}
retry 20 ended || fail "Esc did not end the program"
status=0
wait "$zantrel" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
kill -0 "$sleeping_opener" 2>/dev/null || fail "the program's end ended the opener it started"

no_chinese_font="no installed font covers Chinese"
if grep -q "$no_chinese_font" "$work/zantrel.log"; then
  fail "the program says there is no Chinese font: $(cat "$work/zantrel.log")"
fi

echo "Starting without a Chinese font"
cat >"$work/latin-fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontconfig</cachedir>
</fontconfig>
EOF
(cd / && FONTCONFIG_FILE="$work/latin-fonts.conf" exec "$program_dir/zantrel") \
  >"$work/zantrel.log" 2>&1 &
zantrel=$!
pids+=("$zantrel")
timeout 60 xdotool search --sync --onlyvisible --name '^Zantrel$' >/dev/null ||
  fail "no window appeared"
[ "$(grep -c "$no_chinese_font" "$work/zantrel.log")" -eq 1 ] ||
  fail "the program did not say once that no font covers Chinese: $(cat "$work/zantrel.log")"
grep -q "fonts-noto-cjk" "$work/zantrel.log" || fail "the program did not name a font package"
echo "PASS"
