#!/bin/sh
# The strength table of the README: matches of the GTP engine through workbench-match.
# Usage: benchmarks/gtp/strength.sh BUILD OUT
#   BUILD  the build folder (app/workbench-gtp, app/workbench-match, app/workbench-cli)
#   OUT    a folder for the SGF files, the .dat tables, the summaries and the stock
# GNU Go is the peer: the matches against it are skipped when /usr/games/gnugo is
# missing (Debian package gnugo). GAMES_GNUGO10 sets the games at level 10 on 19 x 19 (4: a
# level-10 game takes minutes on a loaded machine). MODEL=FILE (a move model of
# workbench-learn) adds the rows of the pattern player and the Monte-Carlo player; THREADS
# sets the games played at once (1). Every game is also scored by GNU Go's own count
# (--score aftermath --chinese-rules) into OUT/NAME.gnugo, one game a line. GAMES_MC5 sets
# the games of the Monte-Carlo player at 5 s a move on two threads against level 0 (10).
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
gtp="$build/app/workbench-gtp"
match="$build/app/workbench-match"
gnugo=/usr/games/gnugo

threads=${THREADS:-1}
model=${MODEL:-}

run() {  # NAME, then the options
  name=$1
  shift
  echo "== $name"
  "$match" "$@" -sgffile "$out/$name" -threads "$threads" 2>"$out/$name.progress" \
    | tee "$out/$name.summary"
}

# GNU Go's count of each game of NAME: the game file, our result, GNU Go's, and a
# summary line of the games whose winner both counts agree on.
gnugo_count() {
  [ -x "$gnugo" ] || return 0
  name=$1
  agree=0
  games=0
  : >"$out/$name.gnugo"
  for f in "$out/$name"-*.sgf; do
    ours=$(sed -n 's/.*RE\[\([^]]*\)\].*/\1/p' "$f" | head -n 1)
    theirs=$("$gnugo" --score aftermath --chinese-rules -l "$f" 2>/dev/null \
      | sed -n -e 's/^\(Black\|White\) wins by \([0-9.]*\) points.*/\1+\2/p' -e 's/^Jigo.*/0/p' \
      | head -n 1)
    theirs=$(echo "$theirs" | sed 's/^Black/B/; s/^White/W/')
    echo "$(basename "$f") $ours ${theirs:-?}" >>"$out/$name.gnugo"
    games=$((games + 1))
    [ "$(echo "$ours" | cut -c1)" = "$(echo "$theirs" | cut -c1)" ] && agree=$((agree + 1))
  done
  echo "$name: the winner by GNU Go's count agrees with ours in $agree of $games games"
}

run generator-random -black "$gtp --player generator --seed 1" \
  -white "$gtp --player random --seed 2" -games 100 -alternate -komi 6.5 -maxmoves 1000
run nine-generator-random -size 9 -black "$gtp --player generator --seed 3" \
  -white "$gtp --player random --seed 4" -games 40 -alternate -komi 6.5
gnugo_count generator-random
gnugo_count nine-generator-random

# The proposal's statistics: a stock of the games just played (the example games are
# shorter than the records 10 to 59 the table takes), its table and analysis.
stock="$out/stock"
mkdir -p "$stock/go_0" "$stock/go_0u" "$stock/go_1" "$stock/go_1u" "$stock/RESUL" "$stock/games"
cp "$out"/generator-random-*.sgf "$stock/games/"
cat >"$stock/stats.steps" <<'STEPS'
type board Edit4 0
answer games
press board StockFromSGFFolder1
settle 1000000
press board "Show parameters"
type table Edit13 0
type table Edit9 1000000
press table "СУММИРУЕМ 9"
press table "Расшифровать 22"
STEPS
"$build/app/workbench-cli" --dir "$stock" --script "$stock/stats.steps" >/dev/null
run proposal-generator -black "$gtp --player proposal --stats $stock/RESUL/DT.dat --seed 5" \
  -white "$gtp --player generator --seed 6" -games 10 -alternate -komi 6.5 -maxmoves 600
gnugo_count proposal-generator

if [ -n "$model" ]; then
  run patterns-generator -black "$gtp --player patterns --model $model --seed 10" \
    -white "$gtp --player generator --seed 11" -games 10 -alternate -komi 6.5
  gnugo_count patterns-generator
  run mc-generator -black "$gtp --player mc --model $model --seconds 1 --seed 7" \
    -white "$gtp --player generator --seed 8" -games 10 -alternate -komi 6.5
  gnugo_count mc-generator
  run mc-patterns -black "$gtp --player mc --model $model --seconds 1" \
    -white "$gtp --player patterns --model $model" -games 10 -alternate -komi 6.5 -seed 5
  gnugo_count mc-patterns
fi

if [ -x "$gnugo" ]; then
  run generator-gnugo0 -black "$gtp --player generator --seed 3" \
    -white "$gnugo --mode gtp --level 0" -games 20 -alternate -komi 6.5 -maxmoves 1000
  run generator-gnugo10 -black "$gtp --player generator --seed 4" \
    -white "$gnugo --mode gtp --level 10" -games "${GAMES_GNUGO10:-4}" -alternate -komi 6.5 \
    -maxmoves 1000
  run nine-generator-gnugo0 -size 9 -black "$gtp --player generator --seed 5" \
    -white "$gnugo --mode gtp --level 0" -games 20 -alternate -komi 6.5
  run nine-generator-gnugo10 -size 9 -black "$gtp --player generator --seed 6" \
    -white "$gnugo --mode gtp --level 10" -games 10 -alternate -komi 6.5
  # Each game's result (the engine's count) beside GNU Go's count of the same record.
  for f in "$out"/*.sgf; do
    ours=$(sed -n 's/.*RE\[\([^]]*\)\].*/\1/p' "$f" | head -n 1)
    theirs=$(printf 'loadsgf %s\nfinal_score\nquit\n' "$f" |
      "$gnugo" --mode gtp --chinese-rules 2>/dev/null | sed -n 's/^= \(.\)/\1/p' | sed -n 2p)
    echo "$(basename "$f") $ours $theirs"
  done >"$out/rescored.txt"
  awk '{ n++; if (substr($2, 1, 1) == substr($3, 1, 1)) same++ }
       END { print same " of " n " games: the same winner by GNU Go'"'"'s count" }' "$out/rescored.txt"
  for name in generator-gnugo0 generator-gnugo10 nine-generator-gnugo0 nine-generator-gnugo10; do
    gnugo_count $name
  done
  if [ -n "$model" ]; then
    run mc-gnugo0 -black "$gtp --player mc --model $model --seconds 1 --seed 9" \
      -white "$gnugo --mode gtp --level 0" -games 10 -alternate -komi 6.5
    gnugo_count mc-gnugo0
    # 5 s a move on two threads: about 10 minutes a game.
    run mc5-gnugo0 -black "$gtp --player mc --model $model --seconds 5 --threads 2" \
      -white "$gnugo --mode gtp --level 0" -games "${GAMES_MC5:-10}" -alternate -komi 6.5 -seed 11
    gnugo_count mc5-gnugo0
    run nine-mc-gnugo0 -size 9 -black "$gtp --player mc --model $model --seconds 1 --seed 13" \
      -white "$gnugo --mode gtp --level 0" -games 10 -alternate -komi 7 -maxmoves 300
    gnugo_count nine-mc-gnugo0
    run nine-mc-gnugo10 -size 9 -black "$gtp --player mc --model $model --seconds 1 --seed 12" \
      -white "$gnugo --mode gtp --level 10" -games 40 -alternate -komi 7 -maxmoves 300
    gnugo_count nine-mc-gnugo10
    for p in 1000 4000 16000; do
      run "nine-mc$p-gnugo10" -size 9 \
        -black "$gtp --player mc --model $model --playouts $p --seed 14" \
        -white "$gnugo --mode gtp --level 10" -games 10 -alternate -komi 7 -maxmoves 300
      gnugo_count "nine-mc$p-gnugo10"
    done
  fi
  # Every record must open in GNU Go.
  bad=0
  for f in "$out"/*.sgf; do
    "$gnugo" --infile "$f" --score estimate >/dev/null 2>&1 || { echo "GNU Go cannot open $f"; bad=1; }
  done
  [ "$bad" = 0 ] && echo "every SGF file opens in GNU Go"
else
  echo "GNU Go is not installed: its matches are skipped"
fi
