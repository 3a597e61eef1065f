#!/bin/sh
# A GTP engine for tests: it answers every command, writes each one it gets to the file
# named by its first argument, and answers genmove with D4, Q16, then passes.
log=${1:-/dev/null}
moves="D4 Q16"
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$log"
  set -- $line
  case "$1" in
    quit) printf '= \n\n'; exit 0 ;;
    genmove)
      set -- $moves
      if [ $# -gt 0 ]; then
        move=$1; shift; moves="$*"
      else
        move=pass
      fi
      printf '= %s\n\n' "$move" ;;
    name) printf '= fake\n\n' ;;
    *) printf '= \n\n' ;;
  esac
done
