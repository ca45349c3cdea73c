#!/usr/bin/env bash
# Remakes the README's pictures: each state of the app is run in its window on a virtual
# display (Xvfb, Mesa's software renderer) with a fixed frame delta, so a frame number always
# shows the same state, and the frame is written as a PNG.
#   usage: make_pictures.sh APP_BINARY OUT_DIR [CLIP_DIR]
# CLIP_DIR holds a camera clip of the printed pages (tools/make_track_clip); with it, a picture
# of content standing on a page the camera tracker found is made too.
set -euo pipefail
app=$1
out=$2
clip=${3:-}
mkdir -p "$out"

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

picture language-page 100
picture loading-page 27 --choose EN
picture update-notification 150 --app-version 1.1
SIZE=720x1280 picture open-scene 430 --choose EN --track target-1:tracked@0.5 --aim scene-1-1@0.5 --tap scene-1-1@1
SIZE=720x1280 picture caption-english 300 --choose EN --track target-1:tracked@0.5 --aim scene-1-1@0.5 --tap scene-1-1@1
SIZE=720x1280 picture caption-arabic 300 --choose AR --track target-1:tracked@0.5 --aim scene-1-1@0.5 --tap scene-1-1@1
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
# The book without the camera: the navigator's camera on the five pages' content, every page
# shown as if found; the page bar is switched off, so the content shows whole.
picture book-mode 120 --choose EN --option stationsBar=false@0.5 --mode book@0.5
# A swipe to the left with free navigation off: the camera has moved on to the second page.
picture book-swipe 120 --choose EN --option stationsBar=false@0.5 --mode book@0.5 --drag 900,360:400,360@1.5
SIZE=720x1280 picture intro 330 --choose EN --press Button-Intro@1
SIZE=720x1280 picture side-menu-settings 120 --choose EN --press Button-Menu@1 --press Button-Settings@2
SIZE=720x1280 picture side-menu-credits-arabic 120 --choose AR --press Button-Menu@1 --press Button-Credits@2
picture arabic-instruction 150 --choose AR
picture side-menu-end 160 --choose EN --press Button-Menu@1 --drag 200,650:200,100@2 --drag 200,650:200,100@2.5
picture external-app-dialog 120 --choose EN --dev-environment --press Button-Menu@1 --press Button-OtherApp@2
if [ -n "$clip" ]; then
  SIZE=640x480 picture tracked-page 150 --choose EN --video "$clip/frame-%04d.png"
fi
