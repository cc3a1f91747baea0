# Shared by ./run, ./test, ./bench and the scripts beside it, which source it from the top of the repository.

# install_packages [PACKAGE...]: whichever of these and of those in packages.txt this machine lacks.
install_packages() {
    local wanted missing sudo=
    wanted=$(printf '%s\n' "$@" | cat scripts/packages.txt - | grep '^[^#]' | sort -u)
    missing=$(comm -23 <(echo "$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0
    [ "$(id -u)" = 0 ] || sudo=sudo
    echo "Installing:" $missing >&2
    $sudo apt-get update -qq >&2
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$2
    shift 2
    [ -f "$folder/build.ninja" ] || cmake --preset "$preset" >&2
    cmake --build "$folder" ${1:+--target "$@"} >&2
}

# run_tests FOLDER [CTEST ARGUMENT...]: and, since ctest names a skipped test without its reason, why each was skipped.
run_tests() {
    local status=0
    ctest --output-on-failure --no-tests=error -j "$(nproc)" --test-dir "$@" || status=$?
    awk '/: Skipped$/ { getline why } /^\[  SKIPPED \] [^ ]+ \(/ && why { print "Skipped " $4 ": " why; why = "" }' \
        "$1/Testing/Temporary/LastTest.log" 2>/dev/null || true
    return $status
}
