# Sourced by scripts/run and scripts/test: installs the Debian packages the
# build needs, only those that are missing. make is listed on its own: cmake
# only recommends it, and recommends are not installed. The program draws
# its texts in DejaVu where the fonts it names are missing: Qt's own
# dependencies bring only the upright faces (fonts-dejavu-core), the
# timetable sheet's italic and the condensed faces come with fonts-dejavu-extra.
# qt6-translations-l10n brings Qt's own Polish texts (the standard buttons,
# the file dialog).
NEMB_PACKAGES=(cmake make g++ ccache pkg-config qt6-base-dev libsdl2-dev libgtest-dev libgmock-dev
               libbenchmark-dev libpng-dev python3 locales fonts-dejavu-core fonts-dejavu-extra
               qt6-translations-l10n)
# The test script also builds the tree with clang, fuzz targets included:
# their libFuzzer and sanitizer runtimes are a package of their own.
NEMB_TEST_PACKAGES=(clang libclang-rt-14-dev)

# The packages the build needs and those given.
nemb_install_deps() {
  local missing=()
  for p in "${NEMB_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ccache reuses objects built in another checkout of the same sources (a CI
# clone, say) only when paths inside the checkout count relative to it and
# the build folder's own path is left out of the hash.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

nemb_jobs() { nproc 2>/dev/null || echo 2; }
