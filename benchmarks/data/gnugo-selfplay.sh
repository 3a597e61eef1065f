#!/usr/bin/env bash
# Writes N games of GNU Go playing itself on 19 x 19 (komi 6.5) as SGF files in OUT:
# one GTP process answers genmove for both colours, seeded with FIRST_SEED, FIRST_SEED + 1,
# ... (default 1), each game's result as GNU Go's final_score gives it.
#   benchmarks/data/gnugo-selfplay.sh N LEVEL OUT [FIRST_SEED]
# The files are named gnugoLEVEL-SEED.sgf; an existing file is kept, so a run that was
# stopped goes on where it stopped. GNU Go is /usr/games/gnugo or GNUGO.
set -euo pipefail

if [[ $# -lt 3 || $# -gt 4 ]]; then
  echo "usage: $0 N LEVEL OUT [FIRST_SEED]" >&2
  exit 2
fi
count=$1 level=$2 out=$3 first=${4:-1}
for v in "$count" "$level" "$first"; do
  [[ $v =~ ^[0-9]+$ ]] || { echo "$0: N, LEVEL and FIRST_SEED are whole numbers" >&2; exit 2; }
done
gnugo=${GNUGO:-/usr/games/gnugo}
[[ -x $gnugo ]] || { echo "$0: GNU Go is not at $gnugo (apt-get install gnugo)" >&2; exit 1; }
[[ -d $out ]] || { echo "$0: no folder $out" >&2; exit 1; }
max_moves=600
letters=ABCDEFGHJKLMNOPQRST
sgf_letters=abcdefghijklmnopqrs

# The SGF point of a GTP vertex ("Q16" -> "pd"); empty for a pass.
sgf_point() {
  local v=${1^^}
  [[ $v == PASS ]] && return
  local col=${v:0:1} row=${v:1}
  local a=${letters%%"$col"*}
  a=${#a}
  local b=$((19 - row))
  printf '%s%s' "${sgf_letters:a:1}" "${sgf_letters:b:1}"
}

for ((seed = first; seed < first + count; seed++)); do
  file=$out/gnugo$level-$seed.sgf
  [[ -e $file ]] && continue
  coproc GNUGO_GTP { "$gnugo" --mode gtp --level "$level" --seed "$seed"; }
  ask() {
    local line reply=""
    printf '%s\n' "$1" >&"${GNUGO_GTP[1]}"
    while IFS= read -r line <&"${GNUGO_GTP[0]}"; do
      [[ -z $line ]] && break
      reply+=$line
    done
    reply=${reply#= }
    reply=${reply#=}
    printf '%s' "$reply"
  }
  ask "boardsize 19" >/dev/null
  ask "clear_board" >/dev/null
  ask "komi 6.5" >/dev/null
  moves="" passes=0 colour=B result=""
  for ((m = 0; m < max_moves && passes < 2; m++)); do
    if [[ $colour == B ]]; then move=$(ask "genmove black"); else move=$(ask "genmove white"); fi
    move=${move// /}
    if [[ ${move^^} == RESIGN ]]; then
      [[ $colour == B ]] && result="W+R" || result="B+R"
      break
    fi
    if [[ ${move^^} == PASS ]]; then passes=$((passes + 1)); else passes=0; fi
    moves+=";$colour[$(sgf_point "$move")]"
    [[ $colour == B ]] && colour=W || colour=B
  done
  [[ -z $result ]] && result=$(ask "final_score")
  ask "quit" >/dev/null || true
  wait "$GNUGO_GTP_PID" 2>/dev/null || true
  printf '(;GM[1]FF[4]SZ[19]KM[6.5]PB[GNU Go %s]PW[GNU Go %s]RE[%s]%s)\n' \
    "$level" "$level" "$result" "$moves" >"$file.part"
  mv "$file.part" "$file"
  echo "$file: $result" >&2
done
