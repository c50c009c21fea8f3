#!/usr/bin/env bash
# Writes gimp-layers.psd, the file GIMP 2.10 saves of a small layered picture, for the reader's
# interchange tests. Run once on a machine with GIMP (Debian: gimp); the result is checked in.
#   64 x 48, 300 dpi, guides at y 10 and x 25; from the bottom: "Background" (opaque blue), a
#   group "Pair" of "Red" and "Green", "Masked" (white, its mask hiding the left half),
#   "Hidden" (invisible), "Multiply" at 50 % and "Screen".
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/gimp-layers.psd"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
read -r -d '' script <<'SCHEME' || true
(define (solid image name width height x y r g b parent position)
  (let ((layer (car (gimp-layer-new image width height RGBA-IMAGE name 100 LAYER-MODE-NORMAL-LEGACY))))
    (gimp-image-insert-layer image layer parent position)
    (gimp-layer-set-offsets layer x y)
    (gimp-context-set-foreground (list r g b))
    (gimp-drawable-fill layer FILL-FOREGROUND)
    layer))

(define (make-fixture file)
  (let* ((image (car (gimp-image-new 64 48 RGB)))
         (background (solid image "Background" 64 48 0 0 40 80 160 0 0))
         (group (car (gimp-layer-group-new image))))
    (gimp-image-set-resolution image 300 300)
    (gimp-item-set-name group "Pair")
    (gimp-image-insert-layer image group 0 0)
    (solid image "Red" 12 10 4 4 255 0 0 group 0)
    (solid image "Green" 12 10 10 8 0 255 0 group 0)
    (let* ((masked (solid image "Masked" 16 16 40 4 255 255 255 0 0))
           (mask (car (gimp-layer-create-mask masked ADD-MASK-WHITE))))
      (gimp-layer-add-mask masked mask)
      (gimp-image-select-rectangle image CHANNEL-OP-REPLACE 40 4 8 16)
      (gimp-context-set-foreground '(0 0 0))
      (gimp-drawable-edit-fill mask FILL-FOREGROUND)
      (gimp-selection-none image))
    (gimp-item-set-visible (solid image "Hidden" 8 8 2 30 255 255 0 0 0) FALSE)
    (let ((multiply (solid image "Multiply" 20 12 20 20 200 100 50 0 0)))
      (gimp-layer-set-mode multiply LAYER-MODE-MULTIPLY-LEGACY)
      (gimp-layer-set-opacity multiply 50))
    (gimp-layer-set-mode (solid image "Screen" 10 10 50 34 30 60 90 0 0) LAYER-MODE-SCREEN-LEGACY)
    (gimp-image-add-hguide image 10)
    (gimp-image-add-vguide image 25)
    (file-psd-save RUN-NONINTERACTIVE image (car (gimp-image-get-active-drawable image)) file file 1 0)
    (gimp-image-delete image)))
SCHEME
HOME="$home" gimp-console-2.10 -i -b "(begin $script (make-fixture \"$out\"))" -b '(gimp-quit 0)'
