# Installs the Debian packages the build needs, only when one is missing.
# Sourced by run.sh, test.sh and fuzz.sh. The SDL2 packages and the font are for the window; the
# build leaves the window out when they are missing. wamerican is the word list the daily
# challenge's dictionary is made from; clang and its runtimes build the sanitizer tree and the fuzz
# targets.
WORDRACE_PACKAGES="g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libssl-dev
  libcurl4-openssl-dev libpng-dev zlib1g-dev libcpp-httplib-dev pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core wamerican
  clang libclang-rt-14-dev"

wordrace_install_deps() {
  local missing=""
  for p in $WORDRACE_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  local cmd="apt-get update && apt-get install -y --no-install-recommends$missing"
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    DEBIAN_FRONTEND=noninteractive sh -c "$cmd"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    echo "Installing:$missing"
    sudo DEBIAN_FRONTEND=noninteractive sh -c "$cmd"
  else
    echo "Missing packages:$missing"
    echo "Install them with:  sudo sh -c '$cmd'"
    return 1
  fi
}

# WORDRACE_JOBS caps the parallel jobs on a shared machine.
wordrace_jobs() { echo "${WORDRACE_JOBS:-$(nproc 2>/dev/null || echo 4)}"; }

# Configures build tree $2 of source tree $1 with compiler $3 and the cmake options after it. A tree
# made with another compiler is removed first: cmake cannot switch the compiler of a tree.
wordrace_configure() {
  local src="$1" tree="$2" cxx="$3"; shift 3
  local cache="$tree/CMakeCache.txt" path had
  path="$(command -v "$cxx")" || { echo "$cxx is not installed"; return 1; }
  if [ -f "$cache" ]; then
    had="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")"
    [ "$(readlink -f "$had" 2>/dev/null)" = "$(readlink -f "$path")" ] || rm -rf "$tree"
  fi
  CXX="$path" cmake -S "$src" -B "$tree" -G Ninja -DWORDRACE_WERROR=ON "$@"
}

# The sanitizer tree of test.sh and fuzz.sh: clang, address and undefined-behaviour sanitizers, the
# fuzz targets. Line tables only (-g1) at -O1: reports still name files and lines, at a fraction of
# the disk full debug info takes.
wordrace_configure_sanitize() {
  wordrace_configure "$1" "$2" clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
    -DWORDRACE_SANITIZE=ON -DWORDRACE_FUZZ=ON -DWORDRACE_BENCH=OFF
}
