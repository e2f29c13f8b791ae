# Shared steps of scripts/run, scripts/test and .ci/run. Source it; it changes to the project's root.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
JOBS=${JOBS:-$(nproc)}

# missing_packages LIST: the packages of LIST that are not installed.
missing_packages() {
  local pkg
  grep -vE '^\s*(#|$)' "$1" | while read -r pkg; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

# ensure_packages [LIST]: installs what LIST names and is missing. Without LIST: scripts/packages.txt
# and bench/packages.txt, since the release build configures the benchmarks and their references too.
ensure_packages() {
  if [ $# -eq 0 ]; then
    ensure_packages "$ROOT/scripts/packages.txt"
    [ -f "$ROOT/bench/packages.txt" ] && ensure_packages "$ROOT/bench/packages.txt"
    return 0
  fi
  local list=$1
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "This is not a Debian system: install the equivalents of $list by hand." >&2
    return 0
  fi
  local missing
  missing=$(missing_packages "$list" | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# configure_and_build PRESET [TARGET...]
configure_and_build() {
  local preset=$1
  shift
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build "build/$preset" -j "$JOBS" ${1:+--target "$@"}
}
