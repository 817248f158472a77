#!/bin/sh
# Plays one tap script through the executable on a fresh data folder and
# checks the run: every tap played, nothing logged, and the stored values
# that SCENE.expect asks for.
#
#   run-taps.sh HEARTHWOOD tests/fixtures/taps/SCENE.txt WORK_DIR [extra options...]
#
# Beside SCENE.txt:
#   SCENE.sql     a sqlite3 text dump loaded into WORK_DIR/data/settings.db first
#   SCENE.expect  lines "KEY<TAB>TEXT": the stored value of KEY must contain TEXT
# A first line "# scene: NAME" starts the run in NAME instead of SCENE.
set -eu

exe=$1
taps=$2
work=$3
shift 3

dir=$(dirname "$taps")
name=$(basename "$taps" .txt)
scene=$name
first=$(head -n 1 "$taps")
case "$first" in
  "# scene:"*) scene=$(printf '%s' "${first#"# scene:"}" | tr -d ' \t\r') ;;
esac

data="$work/data"
rm -rf "$work"
mkdir -p "$data"
if [ -f "$dir/$name.sql" ]; then
  sqlite3 "$data/settings.db" < "$dir/$name.sql"
fi

status=0
out=$("$exe" --headless --scene "$scene" --taps "$taps" --data-dir "$data" --seed 1 "$@" 2>&1) || status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
  echo "FAIL: $name: the run exited with $status"
  exit 1
fi

played=$(printf '%s\n' "$out" | sed -n 's/^\([0-9]*\) of \([0-9]*\) scripted taps played$/\1 \2/p' | tail -n 1)
set -- $played
if [ $# -ne 2 ] || [ "$1" != "$2" ]; then
  echo "FAIL: $name: not every tap played (${played:-no tap line})"
  exit 1
fi
if ! printf '%s\n' "$out" | grep -q '^scene .*, 0 log lines$'; then
  echo "FAIL: $name: the run logged"
  exit 1
fi

if [ -f "$dir/$name.expect" ]; then
  tab=$(printf '\t')
  line=0
  while IFS= read -r entry || [ -n "$entry" ]; do
    line=$((line + 1))
    case "$entry" in ""|"#"*) continue ;; esac
    key=${entry%%"$tab"*}
    text=${entry#*"$tab"}
    if [ "$key" = "$entry" ]; then
      echo "FAIL: $name.expect line $line: no tab between key and text"
      exit 1
    fi
    quoted=$(printf '%s' "$key" | sed "s/'/''/g")
    row=$(sqlite3 "$data/settings.db" "SELECT 'v:' || coalesce(text, num, '') FROM settings WHERE key = '$quoted'")
    if [ -z "$row" ]; then
      echo "FAIL: $name.expect line $line: \"$key\" is not stored"
      exit 1
    fi
    value=${row#v:}
    case "$value" in
      *"$text"*) ;;
      *) echo "FAIL: $name.expect line $line: \"$key\" does not contain \"$text\""
         echo "  stored: $value"
         exit 1 ;;
    esac
  done < "$dir/$name.expect"
fi
echo "PASS: $name"
