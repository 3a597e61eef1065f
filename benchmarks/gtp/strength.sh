#!/bin/sh
# The strength table of the README: matches of the GTP engine through workbench-match.
# Usage: benchmarks/gtp/strength.sh BUILD OUT [STATS]
#   BUILD  the build folder (holds app/workbench-gtp and app/workbench-match)
#   OUT    a folder for the SGF files, the .dat tables and the summaries
#   STATS  RESUL/DT.dat of a stock (for the proposal player); skipped when absent
# GNU Go is the peer: the matches against it are skipped when /usr/games/gnugo is
# missing (Debian package gnugo). GAMES_GNUGO10 sets the games at level 10 (20).
set -eu
build=$(cd "$1" && pwd)
out=$2
stats=${3:-}
mkdir -p "$out"
gtp="$build/app/workbench-gtp"
match="$build/app/workbench-match"
gnugo=/usr/games/gnugo

run() {  # NAME, then the options
  name=$1
  shift
  echo "== $name"
  "$match" "$@" -sgffile "$out/$name" -threads 1 2>"$out/$name.progress" | tee "$out/$name.summary"
}

run generator-random -black "$gtp --player generator --seed 1" \
  -white "$gtp --player random --seed 2" -games 100 -alternate -komi 6.5 -maxmoves 1000
if [ -x "$gnugo" ]; then
  run generator-gnugo0 -black "$gtp --player generator --seed 3" \
    -white "$gnugo --mode gtp --level 0" -games 20 -alternate -komi 6.5 -maxmoves 1000
  run generator-gnugo10 -black "$gtp --player generator --seed 4" \
    -white "$gnugo --mode gtp --level 10" -games "${GAMES_GNUGO10:-20}" -alternate -komi 6.5 \
    -maxmoves 1000
  # Every record must open in GNU Go.
  bad=0
  for f in "$out"/*.sgf; do
    "$gnugo" --infile "$f" --score estimate >/dev/null 2>&1 || { echo "GNU Go cannot open $f"; bad=1; }
  done
  [ "$bad" = 0 ] && echo "every SGF file opens in GNU Go"
else
  echo "GNU Go is not installed: its matches are skipped"
fi
if [ -n "$stats" ] && [ -f "$stats" ]; then
  run proposal-generator -black "$gtp --player proposal --stats $stats --seed 5" \
    -white "$gtp --player generator --seed 6" -games 20 -alternate -komi 6.5 -maxmoves 1000
fi
