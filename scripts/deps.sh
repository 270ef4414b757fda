# Installs the Debian packages the build needs, only when one is missing.
# Sourced by run.sh and test.sh. The SDL2 packages and the font are for the window; the build
# leaves the window out when they are missing. wamerican is the word list the daily challenge's
# dictionary is made from.
WORDRACE_PACKAGES="g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libssl-dev
  libcurl4-openssl-dev libpng-dev zlib1g-dev libcpp-httplib-dev pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core wamerican"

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
