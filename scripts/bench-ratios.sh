#!/bin/sh
# Runs benchmark programs and prints each benchmark's time over its anchor's
# (BM_X over BM_X_Anchor, argument suffixes matched), medians when repeated.
# Repetitions run interleaved in random order, so the machine's drift over a
# run touches a benchmark and its anchor alike.
#
#   scripts/bench-ratios.sh [--repetitions N] [PROGRAM...]
#   scripts/bench-ratios.sh --json FILE...     pairs results saved with --benchmark_format=json
#
# Programs default to every benchmark program in build/bench.
set -eu
reps=5
if [ "${1:-}" = "--repetitions" ]; then reps=$2; shift 2; fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ "${1:-}" = "--json" ]; then
    shift
    files="$*"
else
    progs="$*"
    [ -n "$progs" ] || progs=$(ls build/bench/*Bench 2>/dev/null)
    [ -n "$progs" ] || { echo "no benchmark programs: build them in build/bench first" >&2; exit 2; }
    files=
    for p in $progs; do
        out="$tmp/$(basename "$p").json"
        "$p" --benchmark_format=json --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
            --benchmark_enable_random_interleaving=true > "$out"
        files="$files $out"
    done
fi
python3 - $files <<'PY'
import json, re, sys

def key(run):
    # "BM_X_Anchor/100" pairs with "BM_X/100"
    name = run.get("run_name", run["name"])
    m = re.match(r"([^/]+?)(_Anchor)?(/.*)?$", name)
    return m.group(1) + (m.group(3) or ""), bool(m.group(2))

for path in sys.argv[1:]:
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    chosen = {}
    for r in runs:
        if r.get("error_occurred"):
            continue
        if r.get("run_type") == "aggregate" and r.get("aggregate_name") != "median":
            continue
        k = key(r)
        # an aggregate median wins over single iterations
        if k not in chosen or r.get("run_type") == "aggregate":
            chosen[k] = r
    for (name, anchor), r in sorted(chosen.items()):
        if anchor:
            continue
        a = chosen.get((name, True))
        t, unit = r["real_time"], r["time_unit"]
        if a is None:
            print(f"{name:44s} {t:12.3f} {unit:2s}   no anchor")
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
        def ratio(field):
            return r[field] * scale[unit] / (a[field] * scale[a["time_unit"]])
        # Wall time counts what the process waited for (a disk's sync); CPU time is steadier on a busy machine.
        # The counter is stored in seconds per object.
        per = f"   {r['ns_per_object'] * 1e9:6.2f} ns/object" if "ns_per_object" in r else ""
        print(f"{name:44s} {t:12.3f} {unit:2s}   anchor {a['real_time']:12.3f} {a['time_unit']:2s}"
              f"   ratio {ratio('real_time'):6.2f} (CPU time {ratio('cpu_time'):5.2f}){per}")
PY
