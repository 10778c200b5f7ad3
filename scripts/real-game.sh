# Sourced by the scripts that run the real program, in a $window of that size and a data folder of its own.

readonly Killed=$((128 + 9))
data=$(mktemp -d)
city=$data/Storage/Player/Game/Data1
game=
trap '[[ -z $game ]] || kill -KILL "$game"' EXIT

fail() {
    echo "Failed${round:+ after kill $round}: $1. The data is in $data."
    cat "$data/log"
    exit 1
}

# start [WRAPPER...]
start() {
    SDL_AUDIODRIVER=dummy "$@" build/release/tarnholm --data-dir "$data" --window "$window" &>"$data/log" &
    game=$!
}

# stop SIGNAL: 0 only waits for the end.
stop() {
    status=0
    kill "-$1" "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || status=$?
    game=
    ((status == 0 || status == Killed)) || fail "the game ended with status $status"
}

# stored KEY BYTES: the number in the city's file that follows a key and the byte that tells its kind.
stored() {
    local at
    at=$(grep -saobm1 "$1" "$city" | head -n 1 | cut -d: -f1) || return 0
    od --endian=big -An -t "d$2" -j $((at + ${#1} + 1)) -N "$2" "$city" | tr -d ' '
}

await_save() {
    local before deadline=$((SECONDS + 60))
    before=$(stored sessionCount 4)
    until [[ $(stored sessionCount 4) != "$before" ]]; do
        ((SECONDS < deadline)) || fail "the game did not get as far as saving"
        sleep 0.05
    done
}
