#!/usr/bin/env bash
# Kills the game with SIGKILL at a random moment of a scripted game, many
# times, and checks what it leaves: every save file parses and holds every
# cell once, every record file parses, and the next start resumes the game
# and solves it without a crash. Run by hand, not by CI.
#
#   scripts/kill-test.sh [RUNS] [PARALLEL]
#
# RUNS (default 100) games, PARALLEL (default 8) at a time. Environment:
#   JIGSAW        the game executable (default build/bin/jigsaw)
#   JIGSAW_ARGS   extra arguments for every game (for example --unthrottled)
#   KILL_MIN      earliest kill, seconds after the start (default 1)
#   KILL_MAX      latest kill, seconds after the start (default 45)
#   RESUME_LIMIT  seconds a resumed game may take before it counts as a hang (default 150)
#   KEEP          1 keeps the data folders of every run, not only of the failed ones
#   KILL_AT       "result": instead of at a random moment, kill a solving tour
#                 (--autoplay --tour-solve) as soon as it reads the result screen;
#                 the completion must be in the record already and no save left
set -u

runs=${1:-100}
parallel=${2:-8}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${JIGSAW:-$root/build/bin/jigsaw}
kill_min=${KILL_MIN:-1}
kill_max=${KILL_MAX:-45}
resume_limit=${RESUME_LIMIT:-150}
work=$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-kill.XXXXXX")

if [[ ! -x $game ]]; then
    echo "no game at $game (build first, or set JIGSAW)" >&2
    exit 2
fi

# Every save parses and names each cell of its grid once; every record parses.
check_files() {
    python3 - "$1" <<'EOF'
import json, pathlib, sys
data = pathlib.Path(sys.argv[1])
problems = []
for path in sorted((data / "Data").glob("*.json")):
    try:
        json.loads(path.read_text())
    except Exception as error:
        problems.append(f"{path.name}: {error}")
for path in sorted((data / "Jigsaws").glob("*.json")):
    try:
        save = json.loads(path.read_text())
        number = save["model"]["number"]
        cells = [(c["x"], c["y"]) for c in save["sortZone"] + save["boardZone"]]
        for group in save["freeZone"]:
            cells.append((group["position"]["x"], group["position"]["y"]))
            cells += [(c["x"], c["y"]) for c in group["children"]]
        expected = {(x, y) for x in range(number) for y in range(number)}
        if sorted(cells) != sorted(expected):
            problems.append(f"{path.name}: {len(cells)} cells, not each of the {len(expected)} once")
    except Exception as error:
        problems.append(f"{path.name}: {error!r}")
print("; ".join(problems))
sys.exit(1 if problems else 0)
EOF
}

# One run: a scripted game killed at a random moment, the files checked, then
# the game resumed and solved. Prints "<run> <outcome> <detail>".
one_run() {
    local run=$1
    local data=$work/$run
    local mode=--autoplay
    (( run % 2 )) && mode=--autoplay=link
    local kill_at
    kill_at=$(python3 -c "import random; print(round(random.uniform($kill_min, $kill_max), 2))")
    mkdir -p "$data"

    local killed=killed
    local when="at ${kill_at}s"
    if [[ ${KILL_AT:-} == result ]]; then
        when="on the result screen"
        # shellcheck disable=SC2086
        "$game" --headless --data-dir "$data" $mode --tour-solve ${JIGSAW_ARGS:-} >"$data/killed.log" 2>&1 &
        local pid=$!
        while kill -0 "$pid" 2>/dev/null && ! grep -q '^Tour reads the result' "$data/killed.log"; do
            sleep 0.01
        done
    else
        # shellcheck disable=SC2086
        "$game" --headless --data-dir "$data" --play Categories_flowers_01 --pattern 6_36 $mode ${JIGSAW_ARGS:-} \
            >"$data/killed.log" 2>&1 &
        local pid=$!
        sleep "$kill_at"
    fi
    kill -9 "$pid" 2>/dev/null || killed=ended-before
    wait "$pid" 2>/dev/null

    local problems
    if ! problems=$(check_files "$data"); then
        echo "$run failure files after the kill ${when} ($mode): $problems"
        return
    fi
    local saved=no
    [[ -f $data/Jigsaws/Categories_flowers_01.json ]] && saved=yes
    if [[ ${KILL_AT:-} == result ]] && ! grep -q '"id":"Categories_flowers_01","numberCompleted":1' \
        "$data/Data/Jigsaw_JigsawData.json" 2>/dev/null; then
        echo "$run failure the completion is not recorded when the result screen shows ($mode, save $saved)"
        return
    fi
    if [[ ${KILL_AT:-} == result && $saved == yes ]]; then
        echo "$run failure a save is left behind the result screen ($mode)"
        return
    fi

    # shellcheck disable=SC2086
    timeout -s KILL "$resume_limit" "$game" --headless --data-dir "$data" --play Categories_flowers_01 --autoplay \
        ${JIGSAW_ARGS:-} >"$data/resumed.log" 2>&1
    local status=$?
    if (( status == 137 )); then
        echo "$run hang resumed game after the kill ${when} ($mode, save $saved)"
        return
    fi
    if (( status != 0 )); then
        echo "$run failure resumed game exited with $status after the kill ${when} ($mode, save $saved)"
        return
    fi
    if ! problems=$(check_files "$data"); then
        echo "$run failure files after the resumed game: $problems"
        return
    fi
    if ! grep -q "AutoPlayer placed the last piece" "$data/resumed.log"; then
        echo "$run failure resumed game did not solve the puzzle (kill ${when}, $mode, save $saved)"
        return
    fi
    echo "$run ok $killed ${when} ($mode, save $saved)"
    [[ ${KEEP:-0} == 1 ]] || rm -rf "$data"
}

export -f one_run check_files
export work game kill_min kill_max resume_limit

started=$(date +%s)
seq 1 "$runs" | xargs -P "$parallel" -I{} bash -c 'one_run {}' | tee "$work/results.txt"
elapsed=$(( $(date +%s) - started ))

ok=$(grep -c ' ok ' "$work/results.txt")
hangs=$(grep -c ' hang ' "$work/results.txt")
failures=$(grep -c ' failure ' "$work/results.txt")
killed=$(grep -c ' ok killed ' "$work/results.txt")
saved=$(grep -c 'save yes' "$work/results.txt")
echo "runs $runs: ok $ok (killed mid-game $killed, with a save $saved), hangs $hangs, failures $failures; ${elapsed}s"
echo "results and the data folders of failed runs: $work"
(( failures == 0 ))
