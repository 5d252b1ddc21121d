#!/usr/bin/env bash
# Fails when an operation of the program costs more, beside a bare pass of libxml2 (or of
# the table) over the same input, than its limit allows. Costs are instructions counted by
# callgrind inside the measured step only (tabrix_cost_probe), so that the machine's other
# work cannot move them: the same binary and input give the same count on every run.
# Usage: bash tools/cost-guard.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
probe=$build/bench/tabrix_cost_probe
rows=10000

source tools/install-missing.sh
install_missing valgrind
[ -x "$probe" ] || cmake --build "$build" -j2 --target tabrix_cost_probe

# The instructions one side of a pair takes on a table or file of $rows rows.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='*MeasuredStep*' \
        "$probe" "$1" "$2" "$rows" 1 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# pair, the side it is measured against, the limit of the ratio, and what the baseline is.
# The reader keeps a table's texts, which no bare pass does: it is held to a minimal
# streaming reader of the same nine cells. The import and the check do work that no
# bare pass does; their limits are 1.3 times the ratio they had when this guard was set
# (2.44 and 12.8; see docs/performance.md).
checks=(
    "open extractor 1.3 a minimal SAX reader of the rows' texts"
    "save baseline 1.3 a bare xmlTextWriter loop"
    "import baseline 3.2 a bare SAX pass over the export"
    "check baseline 16.6 one read of every cell"
)

failed=0
printf '%-7s %14s %14s %7s %7s  %s\n' case program baseline ratio limit "baseline"
for check in "${checks[@]}"; do
    read -r pair side limit what <<<"$check"
    ours=$(instructions "$pair" program)
    theirs=$(instructions "$pair" "$side")
    if [ -z "$ours" ] || [ -z "$theirs" ]; then
        echo "cost-guard: $pair could not be measured" >&2
        exit 1
    fi
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
    verdict=$(awk -v r="$ratio" -v l="$limit" 'BEGIN { print (r <= l) ? "ok" : "OVER" }')
    printf '%-7s %14s %14s %7s %7s  %s %s\n' "$pair" "$ours" "$theirs" "$ratio" "$limit" "$what" \
        "$([ "$verdict" = ok ] || echo '<- over its limit')"
    [ "$verdict" = ok ] || failed=1
done
if [ "$failed" -ne 0 ]; then
    echo "cost-guard: an operation costs more than its limit allows" >&2
    exit 1
fi
echo "cost-guard: every operation within its limit"
