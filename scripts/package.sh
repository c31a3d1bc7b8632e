#!/usr/bin/env bash
# Builds the Debian package build-package/orvanel_<version>_amd64.deb and checks it with lintian: the programs,
# optimised with Debian's own build flags, installed under /usr and packed by CPack's Debian generator, whose
# dependencies dpkg-shlibdeps takes from the shared libraries the programs link (the rest the programs load or read
# is named in packaging/CMakeLists.txt). Then makes, with scripts/screenshot.sh, the screenshots the package's
# AppStream file names, into build-package/screenshots/, to publish at its address (ORVANEL_SCREENSHOTS_URL).
# ORVANEL_JOBS caps the build's jobs (all processors by default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Debian's hardening flags, without the debugging information that stripping would remove anyway.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')"
cmake --preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build --preset package -j "${ORVANEL_JOBS:-$(nproc)}"
rm -f build-package/orvanel_*.deb
(cd build-package && cpack -G DEB)
package="$(ls build-package/orvanel_*_amd64.deb)"
echo "package: $package"
lintian --fail-on error "$package"

# The pictures the AppStream file names: the overview in both appearances and a month of statistics.
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
python3 scripts/history-fixture.py "$fixture" >/dev/null
export ORVANEL_BIN=build-package/bin ORVANEL_FIXTURE="$fixture"
bash scripts/screenshot.sh build-package/screenshots
ORVANEL_PAGE=statistics bash scripts/screenshot.sh build-package/screenshots
