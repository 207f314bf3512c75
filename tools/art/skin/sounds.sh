#!/usr/bin/env bash
# The game's WAVE sounds and their manifest:
#   997, 998     a soft tone after White's and after Black's move
#   800          the reminder a network opponent sends
#   999          "takes"
#   1000 + n     a square a move starts from, n counted from a1 (a1 0, h1 7, h8 63)
#   1100 + n     the square it goes to
#   1501..1506   pawn, knight, bishop, rook, queen, king
# Tones come from sox, words from espeak-ng; all are mono 16 kHz 8-bit PCM,
# small enough to live inside the program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out="$root/resources/sounds"
manifest="$root/resources/chess.d/sounds.manifest"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out" "$root/resources/chess.d"
rm -f "$out"/*.wav

format=(-r 16000 -c 1 -b 8 -e unsigned-integer)

# A tone: a few harmonics of f with a soft attack and a bell-like decay.
tone() { # out gain-dB seconds f [f2 ...]
  local file=$1 gain=$2 len=$3
  shift 3
  local parts=()
  for f in "$@"; do
    sox -R -n -r 16000 -c 1 -b 16 "$tmp/p$f.wav" synth "$len" sine "$f" fade q 0.006 "$len" "$len"
    parts+=("$tmp/p$f.wav")
  done
  if [ ${#parts[@]} -gt 1 ]; then
    sox -R -m "${parts[@]}" "$tmp/mix.wav"
  else
    cp "${parts[0]}" "$tmp/mix.wav"
  fi
  sox -R "$tmp/mix.wav" "${format[@]}" "$file" fade q 0.006 "$len" "$(python3 -c "print($len * 0.9)")" gain -n "$gain"
}

tone "$out/white.wav" -10 0.30 880 1320 2640
tone "$out/black.wav" -10 0.34 587 880 1174
# The reminder: two notes, high then low.
tone "$tmp/r1.wav" -6 0.35 988 1976
tone "$tmp/r2.wav" -6 0.55 659 1318
sox -R "$tmp/r1.wav" "$tmp/r2.wav" "${format[@]}" "$out/reminder.wav"

say() { # out text
  espeak-ng -v en-us -s 165 -p 42 -w "$tmp/say.wav" "$2"
  # Trim the silence at both ends, leave a short gap after the word.
  sox -R "$tmp/say.wav" "${format[@]}" "$1" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
    gain -n -2 pad 0 0.06
}

{
  echo "# The game's WAVE sounds, made by tools/art/skin/sounds.sh."
  echo "WAVE #997 sounds/white.wav"
  echo "WAVE #998 sounds/black.wav"
  echo "WAVE #800 sounds/reminder.wav"
  say "$out/takes.wav" "takes"
  echo "WAVE #999 sounds/takes.wav"
  pieces=(pawn knight bishop rook queen king)
  for i in 0 1 2 3 4 5; do
    say "$out/${pieces[$i]}.wav" "${pieces[$i]}"
    echo "WAVE #$((1501 + i)) sounds/${pieces[$i]}.wav"
  done
  files=(a b c d e f g h)
  for n in $(seq 0 63); do
    sq="${files[$((n % 8))]}$((n / 8 + 1))"
    say "$out/$sq.wav" "$sq"
    echo "WAVE #$((1000 + n)) sounds/$sq.wav"
  done
  # The destination square says the same word.
  for n in $(seq 0 63); do
    sq="${files[$((n % 8))]}$((n / 8 + 1))"
    echo "WAVE #$((1100 + n)) sounds/$sq.wav"
  done
} > "$manifest"
du -cb "$out"/*.wav | tail -1
