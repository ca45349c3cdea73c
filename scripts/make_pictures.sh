#!/usr/bin/env bash
# Remakes the README's pictures: each state of the app is run in its window on a virtual
# display (Xvfb, Mesa's software renderer) with a fixed frame delta, so a frame number always
# shows the same state, and the frame is written as a PNG.
#   usage: make_pictures.sh APP_BINARY OUT_DIR [CLIP_DIR]
# CLIP_DIR holds a camera clip of the printed pages (tools/make_track_clip); with it, a picture
# of content standing on a page the camera tracker found is made too. Then every screen state of
# tests/app/screen_states.txt, in English and Arabic at each window size the layout check holds,
# goes into one contact sheet, OUT_DIR/contact-sheet.png (ImageMagick's montage), JOBS at a time.
set -euo pipefail
app=$1
out=$2
clip=${3:-}
mkdir -p "$out"
here=$(cd "$(dirname "$0")/.." && pwd)

# picture NAME FRAME [FLAGS...]: the window at FRAME, written to OUT_DIR/NAME.png; SIZE=WxH
# before it sets the window's size (default 1280x720, a phone held sideways).
picture() {
  local name=$1 frame=$2 size=${SIZE:-1280x720}
  shift 2
  local config
  config=$(mktemp -d)
  xvfb-run -a -s "-screen 0 1920x1920x24" "$app" --fixed-delta --size "$size" --config-dir "$config" \
    --frames "$frame" --screenshot "$frame:$out/$name.png" "$@" > "$config/log.txt" 2>&1 ||
    { cat "$config/log.txt" >&2; rm -rf "$config"; return 1; }
  rm -rf "$config"
  echo "$out/$name.png"
}

# The main pictures at the default window size, 1280x720.
picture language-page 100
picture loading-page 27 --choose EN
picture update-notification 150 --app-version 1.1
picture models-on-page 120 --choose EN --track target-1:tracked@0.5 --aim target-1@0.5
picture open-scene 430 --choose EN --track target-1:tracked@0.5 --aim scene-1-1@0.5 --tap scene-1-1@1
picture caption-english 300 --choose EN --track target-1:tracked@0.5 --aim scene-1-1@0.5 --tap scene-1-1@1
picture caption-arabic 300 --choose AR --track target-1:tracked@0.5 --aim scene-1-1@0.5 --tap scene-1-1@1
# No tap: the view centre has rested on the scene for 1.5 s with the option on.
SIZE=720x1280 picture play-by-themselves 470 --choose EN --option AutoPlay=true@0.5 --track target-1:tracked@0.5 --aim scene-1-2@0.5
# The whole page: its scenes drawn 1.5 times as large and standing 5 cm above it, the page picture as it was.
# The page bar is switched off, so the scenes show whole.
picture large-raised-scenes 120 --choose EN --option stationsBar=false@0.5 --option ScaleSlider=true@0.5 --option HeightSlider=true@0.5 --track target-1:tracked@0.5 --aim target-1@0.5
# The page bar after a visit: the first scene visited, the second opened by a tap on its entry.
SIZE=720x1280 picture page-bar 600 --choose EN --track target-1:tracked@0.5 --aim scene-1-1@0.5 --tap scene-1-1@1 --aim scene-1-2@16.8 --tap 524,272@17
# The guided tour with no page in view: the prompt names the first page to find.
SIZE=720x1280 picture guided-tour 120 --choose EN --experience guided@0.5
# The side menu with the guided tour chosen: its check mark shown, free exploration's not.
SIZE=720x1280 picture side-menu-experience 160 --choose EN --experience guided@0.5 --press Button-Menu@1
# The book without the camera: the five pages lie as on a table, each with its printed picture
# under its content, and the navigator's camera reads the first one from above, below the page
# bar; in a tall window the page fills the width.
picture book-mode 120 --choose EN --mode book@0.5
SIZE=720x1280 picture book-mode-tall 120 --choose EN --mode book@0.5
# A swipe to the left with free navigation off: after its 0.6 s the camera reads the second page.
picture book-swipe 180 --choose EN --mode book@0.5 --drag 900,360:400,360@1.5
picture intro 330 --choose EN --press Button-Intro@1
picture side-menu-settings 120 --choose EN --press Button-Menu@1 --press Button-Settings@2
picture side-menu-credits-arabic 120 --choose AR --press Button-Menu@1 --press Button-Credits@2
picture arabic-instruction 150 --choose AR
picture side-menu-end 160 --choose EN --press Button-Menu@1 --drag 200,650:200,100@2 --drag 200,650:200,100@2.5
picture external-app-dialog 120 --choose EN --dev-environment --press Button-Menu@1 --press Button-OtherApp@2
if [ -n "$clip" ]; then
  SIZE=640x480 picture tracked-page 150 --choose EN --video "$clip/frame-%04d.png"
fi

# The contact sheet. A version file that never answers holds the gate at its waiting message: a
# listener on a free loopback port that takes the connection and says nothing.
sheet=$(mktemp -d)
trap 'kill "${listener:-}" 2> /dev/null || true; rm -rf "$sheet"' EXIT
python3 -c 'import socket, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(64); print(s.getsockname()[1], flush=True)
held = []
while True: held.append(s.accept())' > "$sheet/port" &
listener=$!
for _ in $(seq 50); do [ -s "$sheet/port" ] && break; sleep 0.1; done
version=$(grep -m1 -oP 'project\(ar-companion VERSION \K[0-9.]+' "$here/CMakeLists.txt")
echo '{"appVersions":[{"Version":'"$version"',"Update":3}]}' > "$sheet/unavailable.json"
export app sheet
export hanging_url="http://127.0.0.1:$(cat "$sheet/port")/versions.json" unavailable_url="file://$sheet/unavailable.json"

# sheet_picture INDEX NAME FRAME LANG SIZE FLAGS...: one state as screen_states.txt gives it.
sheet_picture() {
  local index=$1 name=$2 frame=$3 lang=$4 size=$5
  shift 5
  local config flags=() first=no locale=en_US.UTF-8
  [ "$lang" = AR ] && locale=ar_EG.UTF-8
  config=$(mktemp -d)
  for f in "$@"; do
    case "$f" in
      "{ONLINE_FIRST}") first=yes ;;
      *) f=${f//\{LANG\}/$lang}; f=${f//\{HANGING_URL\}/$hanging_url}; f=${f//\{UNAVAILABLE_URL\}/$unavailable_url}
         flags+=("$f") ;;
    esac
  done
  local run=(env -u LC_ALL -u LC_MESSAGES LANG="$locale" xvfb-run -a -s "-screen 0 1920x1920x24" "$app" --fixed-delta
             --size "$size" --config-dir "$config")
  if [ "$first" = yes ]; then "${run[@]}" --frames 40 > /dev/null 2>&1 || true; fi
  "${run[@]}" --frames "$frame" --screenshot "$frame:$sheet/$index.png" "${flags[@]}" > "$config/log.txt" 2>&1 ||
    { cat "$config/log.txt" >&2; rm -rf "$config"; return 1; }
  rm -rf "$config"
  # Kept as a thumbnail: montage would otherwise hold every full-size picture at once.
  convert "$sheet/$index.png" -thumbnail 240x240 "$sheet/$index.png"
}
export -f sheet_picture

index=0
labels=()
while read -r name frame flags; do
  case "$name" in "" | "#"*) continue ;; esac
  for lang in EN AR; do
    for size in 1280x720 720x1280 1080x1920 640x480; do
      index=$((index + 1))
      # No blank at the end of a line: xargs would read the next line as more of it.
      printf '%03d %s %s %s %s%s\n' "$index" "$name" "$frame" "$lang" "$size" "${flags:+ $flags}"
      labels+=("$name $lang $size")
    done
  done
done < "$here/tests/app/screen_states.txt" > "$sheet/runs"
# Each line is split into its words, as the table's flags are.
xargs -P "${JOBS:-2}" -L 1 bash -c 'sheet_picture "$@"' _ < "$sheet/runs"
files=()
for i in $(seq "$index"); do files+=(-label "${labels[$((i - 1))]}" "$sheet/$(printf '%03d' "$i").png"); done
montage "${files[@]}" -tile 8x -geometry 240x240+6+6 -background '#1b1f24' -fill '#e8e8e8' -pointsize 13 \
  -font /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf \
  "$out/contact-sheet.png"
echo "$out/contact-sheet.png"
