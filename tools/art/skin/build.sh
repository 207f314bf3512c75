#!/usr/bin/env bash
# Makes the default skin module's pictures and texts, the move sounds, the
# background music and the contact sheets from the sources in this folder.
#   tools/art/skin/build.sh            everything
#   tools/art/skin/build.sh skin       only the skin pictures, texts and sheets
#   tools/art/skin/build.sh sounds     only the WAVE sounds
#   tools/art/skin/build.sh music      only the music
# Needs povray, imagemagick, espeak-ng, sox and lame (Debian packages). The
# outputs are committed, so building the game needs none of them. Renders run
# six at a time on one thread each: a render split over threads may differ in
# the last bit from one run to the next.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
what=${1:-all}

skin="$root/resources/skins/skin01"
sheets="$root/tools/art"
work="${ART_WORK:-$here/work}"
export LC_ALL=C

jpeg_colour=(-strip -type TrueColor -sampling-factor 1x1 -quality 90)
jpeg_mask=(-strip -colorspace Gray -type Grayscale -quality 95)

render_skin() {
  rm -rf "$work" && mkdir -p "$work" "$skin"
  cp "$here"/pov/* "$work"/
  cp /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf "$work/label.ttf"
  python3 "$here/geometry.py" "$work" "$skin"
  read -r ppu elev rh sw sh sax say rax ray shw shh shax shay < <(python3 - "$work/geometry.json" <<'EOF'
import json, sys
g = json.load(open(sys.argv[1]))
print("%.4f %.2f" % (g["ppu"], g["elevation"]), g["render_height"], *g["sprite"], *g["reflection_anchor"],
      *g["shadow"])
EOF
)
  # The sprites are rendered at twice their size and reduced, for clean edges.
  local jobs="$work/jobs.txt"
  : > "$jobs"
  local pov="povray -D +WT1 +FN +A0.1 +AM2 +R3"
  # The perspective boards are the top 520 rows of a taller render (geometry.py).
  for side in 0 1; do
    echo "$pov +W520 +H$rh +Iboard.pov Declare=VIEW=0 Declare=SIDE=$side +Oboard0$side.png" >> "$jobs"
    echo "$pov +W520 +H520 +Iboard.pov Declare=VIEW=1 Declare=SIDE=$side +Oboard1$side.png" >> "$jobs"
  done
  local p2=$(python3 -c "print($ppu * 2)")
  for p in 1 2 3 4 5 6; do
    for c in 0 1; do
      echo "$pov +UA +W$((sw*2)) +H$((sh*2)) +Ipiece.pov Declare=P=$p Declare=C=$c Declare=MODE=0 Declare=ELEV=$elev Declare=PPU=$p2 Declare=W=$((sw*2)) Declare=H=$((sh*2)) Declare=AX=$((sax*2)) Declare=AY=$((say*2)) +Opiece$p$c.png" >> "$jobs"
      echo "$pov +UA +W$((sw*2)) +H$((sh*2)) +Ipiece.pov Declare=P=$p Declare=C=$c Declare=MODE=1 Declare=ELEV=$elev Declare=PPU=$p2 Declare=W=$((sw*2)) Declare=H=$((sh*2)) Declare=AX=$((rax*2)) Declare=AY=$((ray*2)) +Orefl$p$c.png" >> "$jobs"
    done
    echo "$pov -UA File_Gamma=1.0 +W$((shw*2)) +H$((shh*2)) +Ipiece.pov Declare=P=$p Declare=C=1 Declare=MODE=2 Declare=ELEV=$elev Declare=PPU=$p2 Declare=W=$((shw*2)) Declare=H=$((shh*2)) Declare=AX=$((shax*2)) Declare=AY=$((shay*2)) +Oshadow$p.png" >> "$jobs"
  done
  (cd "$work" && xargs -P 6 -I{} sh -c '{} >/dev/null 2>&1 || echo "render failed: {}" >&2' < "$jobs")

  local words=(PESHKA HORSE SLON LADYA FERS KOROL)
  cd "$work"
  # Boards: perspective BOARD3D, flat BOARD2D; the underscored ones are turned.
  convert board00.png -crop 520x520+0+0 +repage "${jpeg_colour[@]}" "$skin/BOARD3D.jpg"
  convert board01.png -crop 520x520+0+0 +repage "${jpeg_colour[@]}" "$skin/BOARD3D_.jpg"
  convert board10.png +repage "${jpeg_colour[@]}" "$skin/BOARD2D.jpg"
  convert board11.png +repage "${jpeg_colour[@]}" "$skin/BOARD2D_.jpg"

  for p in 1 2 3 4 5 6; do
    local w=${words[$((p-1))]}
    for c in 0 1; do
      local l=$([ $c = 1 ] && echo W || echo B)
      # POV's alpha is straight: bleed the piece's colour into the transparent
      # surround so that scaling and JPEG leave no dark or light fringe.
      for kind in piece refl; do
        convert "$kind$p$c.png" +repage -filter Lanczos -resize 50% \
          \( -clone 0 -background black -alpha remove -alpha off -blur 0x4 \) \
          \( -clone 0 -alpha extract -blur 0x4 \) \
          \( -clone 1,2 -fx 'v>0.002 ? u/v : 0.5' \) -delete 1,2 +swap \
          -compose over -composite -alpha off "$kind$p$c.rgb.png"
      done
      convert "piece$p$c.rgb.png" "${jpeg_colour[@]}" "$skin/${l}V$w.jpg"
      convert "refl$p$c.rgb.png" "${jpeg_colour[@]}" "$skin/${l}R$w.jpg"
    done
    # One mask serves both colours: the two woods share the shape.
    convert "piece${p}1.png" +repage -filter Lanczos -resize 50% -alpha extract "${jpeg_mask[@]}" "$skin/MV$w.jpg"
    # The reflection fades out with its distance from the foot.
    convert "refl${p}1.png" +repage -filter Lanczos -resize 50% -alpha extract \
      -fx "u*max(0,min(1,1.15-(j-$ray)/36))" "${jpeg_mask[@]}" "$skin/MR$w.jpg"
    # Shadow mask: white where the floor is lit, darker in the shadow.
    convert "shadow$p.png" +repage -colorspace Gray -filter Lanczos -resize 50% "${jpeg_mask[@]}" "$skin/SH$w.jpg"
  done

  python3 "$here/flat.py" "$work" "$skin"
  python3 "$here/compose.py" "$work" "$skin" "$sheets"
  cd "$root"
}

case "$what" in
  skin) render_skin ;;
  sounds) bash "$here/sounds.sh" ;;
  music) python3 "$here/music.py" "$root/resources/music" ;;
  all) render_skin; bash "$here/sounds.sh"; python3 "$here/music.py" "$root/resources/music" ;;
  *) echo "usage: $0 [all|skin|sounds|music]" >&2; exit 2 ;;
esac
