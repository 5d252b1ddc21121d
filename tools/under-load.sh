#!/usr/bin/env bash
# Runs a command with two busy processes per core beside it, as on a shared CI machine,
# and ends them afterwards. No bound of a test may depend on the machine being quiet.
# Usage: bash tools/under-load.sh COMMAND [ARGUMENT...]
set -euo pipefail

busy=()
stop_busy() { ((${#busy[@]})) && kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
for ((i = 0; i < 2 * $(nproc); ++i)); do
    (while :; do :; done) &
    busy+=($!)
done
"$@"
