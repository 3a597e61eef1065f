#!/bin/sh
# A GTP engine for tests: it answers every command (with its id when it has one), writes
# each command it gets, without the id, to the file named by its first argument, and
# answers genmove with the moves of its further arguments (D4 Q16 without any), then
# passes.
log=${1:-/dev/null}
[ $# -gt 0 ] && shift
moves=${*:-D4 Q16}
while IFS= read -r line; do
  set -- $line
  id=
  case "$1" in
    [0-9]*) id=$1; shift ;;
  esac
  printf '%s\n' "$*" >> "$log"
  case "$1" in
    quit) printf '=%s \n\n' "$id"; exit 0 ;;
    genmove)
      set -- $moves
      if [ $# -gt 0 ]; then
        move=$1; shift; moves="$*"
      else
        move=pass
      fi
      printf '=%s %s\n\n' "$id" "$move" ;;
    name) printf '=%s fake\n\n' "$id" ;;
    *) printf '=%s \n\n' "$id" ;;
  esac
done
