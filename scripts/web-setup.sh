#!/usr/bin/env bash
# Prepares the WebAssembly build: Debian's Emscripten, and the third-party libraries the game links
# built with it from their Debian source packages (the same versions as the desktop build).
#
#   scripts/web-setup.sh [PREFIX]      PREFIX defaults to build/web-deps
#
# The libraries land in PREFIX/{include,lib}; sources are unpacked under PREFIX/src and built under
# PREFIX/build. A library whose stamp (PREFIX/stamps/NAME-VERSION) exists is skipped, so a second run
# costs seconds. Header-only libraries (glm, nlohmann-json, stb) are used from their Debian -dev
# packages. Emscripten's own port downloads (-sUSE_SDL=2 and the like) are never used: nothing here
# reaches beyond the Debian archive.
#
# Threads: the web build uses real threads (Emscripten's pthreads over SharedArrayBuffer; the page
# must be served cross-origin isolated, which `make web-run` does), as the game's save flusher,
# scene loading and ad event threads do on the desktop. Every object linked into a threaded module
# must itself be built with -pthread, so every library here is.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PREFIX="$(realpath -m "${1:-$ROOT/build/web-deps}")"
JOBS="${JOBS:-$(nproc)}"
# The code generation flags every library is built with (they must match the game's, see CMakeLists).
# No optimization level here: the CMake projects take theirs from the Release build type, and their
# configure checks, linked without one, skip Emscripten's slow optimizing link.
WEB_FLAGS="-pthread"
# Emscripten's optimizing link steps run JavaScript tools that need Debian's node modules (acorn);
# a Node.js from outside Debian does not look for them in /usr/share/nodejs by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
SRC="$PREFIX/src"
BUILD="$PREFIX/build"
STAMPS="$PREFIX/stamps"
mkdir -p "$SRC" "$BUILD" "$STAMPS" "$PREFIX/include" "$PREFIX/lib"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# --- Debian packages: Emscripten, the tools to unpack sources, the header-only libraries, and the
# headless browser the web test plays the page in ---------------------------------------------------
PACKAGES=(emscripten node-acorn dpkg-dev tcl libglm-dev nlohmann-json3-dev libstb-dev chromium)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done

# --- A deb-src entry for the archive this machine already uses -----------------------------------
# Copies the URIs/Suites/Components of every "Types: deb" stanza of the machine's own sources into a
# file of ours with "Types: deb-src", so apt-get source fetches from the same (snapshot) archive.
SRC_LIST=/etc/apt/sources.list.d/kestrova-deb-src.sources
need_update=0
if [ ! -f "$SRC_LIST" ]; then
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$SRC_LIST" ] && continue
    python3 -c '
import sys
for stanza in open(sys.argv[1]).read().split("\n\n"):
    lines = stanza.strip().splitlines()
    types = [l for l in lines if l.startswith("Types:")]
    if types and "deb" in types[0].split()[1:]:
        print("\n".join("Types: deb-src" if l.startswith("Types:") else l for l in lines) + "\n")
' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
    [ -s "$tmp.list" ] && $SUDO install -m 644 "$tmp.list" /etc/apt/sources.list.d/kestrova-deb-src.list
    rm -f "$tmp.list"
  fi
  if [ -s "$tmp" ]; then $SUDO install -m 644 "$tmp" "$SRC_LIST"; fi
  rm -f "$tmp"
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ "$need_update" = 1 ]; then
  echo "web-setup: apt-get update"
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-setup: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- Fetch and unpack one Debian source package; prints the unpacked directory --------------------
# The version is the one the desktop -dev package was built from (dpkg's Source field), so both
# builds use the same library release.
fetch() {
  local srcpkg="$1" binpkg="$2" version dir
  version="$(dpkg-query -W -f='${source:Version}' "$binpkg" 2>/dev/null || true)"
  [ -n "$version" ] || version="$(apt-cache showsrc "$srcpkg" | awk '/^Version:/{print $2; exit}')"
  local upstream="${version#*:}"
  upstream="${upstream%-*}"
  dir="$SRC/$srcpkg-$upstream"
  if [ ! -d "$dir" ]; then
    (cd "$SRC" && apt-get source -qq --download-only "$srcpkg=$version" >&2 &&
      dpkg-source -x --no-check "${srcpkg}_${version#*:}.dsc" "$dir" >&2)
  fi
  echo "$dir"
}

done_stamp() { echo "$STAMPS/$1"; }

# CMake projects: configure with emcmake into BUILD/NAME, build, install into PREFIX. CMake's thread
# probe cannot run a threaded test program here, so its answer (-pthread) is given.
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  emcmake cmake -S "$dir" -B "$BUILD/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$WEB_FLAGS" -DCMAKE_CXX_FLAGS="$WEB_FLAGS" \
    -DCMAKE_THREAD_LIBS_INIT=-pthread -DCMAKE_HAVE_THREADS_LIBRARY=1 -DCMAKE_USE_PTHREADS_INIT=1 \
    -DThreads_FOUND=TRUE "$@" >"$BUILD/$name.configure.log"
  cmake --build "$BUILD/$name" -j "$JOBS" >"$BUILD/$name.build.log"
  cmake --install "$BUILD/$name" >"$BUILD/$name.install.log"
}

build_one() {
  local name="$1" srcpkg="$2" binpkg="$3" dir stamp
  dir="$(fetch "$srcpkg" "$binpkg")"
  stamp="$(done_stamp "$(basename "$dir")")"
  if [ -f "$stamp" ]; then
    echo "web-setup: $name already built"
    return
  fi
  local start=$SECONDS
  echo "web-setup: building $name from $(basename "$dir")"
  case "$name" in
    sdl2)
      cmake_lib sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
      ;;
    bullet)
      cmake_lib bullet "$dir" -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DBUILD_EGL=OFF
      ;;
    recast)
      cmake_lib recast "$dir" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
        -DRECASTNAVIGATION_EXAMPLES=OFF
      ;;
    fmt)
      cmake_lib fmt "$dir" -DFMT_TEST=OFF -DFMT_DOC=OFF
      ;;
    spdlog)
      cmake_lib spdlog "$dir" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
        -DSPDLOG_BUILD_BENCH=OFF -Dfmt_DIR="$PREFIX/lib/cmake/fmt"
      ;;
    sqlite3)
      # The Debian source is the full tree: generate the single-file amalgamation with the host
      # tools, then compile that one file with Emscripten.
      local b="$BUILD/sqlite3"
      mkdir -p "$b"
      (cd "$b" && "$dir/configure" --disable-tcl >configure.log && make sqlite3.c >amalgamation.log)
      emcc $WEB_FLAGS -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
        -DSQLITE_ENABLE_COLUMN_METADATA
      emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
      install -m 644 "$b/sqlite3.h" "$b/sqlite3ext.h" "$PREFIX/include/"
      ;;
    imgui)
      # No build system upstream: compile the core and the two back ends the engine uses, the same
      # way the Debian package does (stb's rect packer and TrueType from libstb-dev).
      local b="$BUILD/imgui"
      mkdir -p "$b"
      local objs=() pids=()
      for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp \
        backends/imgui_impl_opengl3.cpp misc/cpp/imgui_stdlib.cpp; do
        local o="$b/$(basename "${f%.cpp}").o"
        em++ $WEB_FLAGS -O2 -std=c++17 -c "$dir/$f" -o "$o" -I"$dir" -I"$PREFIX/include-hdr" -DIMGUI_IMPL_OPENGL_ES3 \
          -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME="<stb/stb_rect_pack.h>" \
          -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME="<stb/stb_truetype.h>" &
        objs+=("$o")
        pids+=($!)
      done
      # Only these compiles: SDL2 may be building beside them.
      local pid
      for pid in "${pids[@]}"; do wait "$pid"; done
      # The rect packer and TrueType implementations the core leaves out.
      printf '#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb/stb_rect_pack.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n' \
        >"$b/imgui_stb.c"
      emcc $WEB_FLAGS -O2 -c "$b/imgui_stb.c" -o "$b/imgui_stb.o" -I"$PREFIX/include-hdr"
      objs+=("$b/imgui_stb.o")
      rm -f "$PREFIX/lib/libimgui.a"
      emar rcs "$PREFIX/lib/libimgui.a" "${objs[@]}"
      mkdir -p "$PREFIX/include/imgui/backends" "$PREFIX/include/imgui/misc/cpp"
      install -m 644 "$dir"/*.h "$PREFIX/include/imgui/"
      install -m 644 "$dir"/backends/imgui_impl_opengl3*.h "$PREFIX/include/imgui/backends/"
      install -m 644 "$dir"/misc/cpp/imgui_stdlib.h "$PREFIX/include/imgui/misc/cpp/"
      ;;
  esac
  touch "$stamp"
  echo "web-setup: $name built in $((SECONDS - start)) s"
}

# The header-only libraries, from their Debian packages: linked into an include folder of their own
# so the web build never puts the host's /usr/include on its path.
mkdir -p "$PREFIX/include-hdr"
for h in glm nlohmann stb; do ln -sfn "/usr/include/$h" "$PREFIX/include-hdr/$h"; done

# SDL2 takes the longest, most of it in its configure's probes, which run one at a time: it builds
# beside the others (its source is fetched first, so two downloads never share the folder).
fetch libsdl2 libsdl2-dev >/dev/null
build_one sdl2 libsdl2 libsdl2-dev &
sdl2=$!
# fmt before spdlog (spdlog builds against it).
build_one fmt fmtlib libfmt-dev
build_one spdlog spdlog libspdlog-dev
build_one sqlite3 sqlite3 libsqlite3-dev
build_one imgui imgui libimgui-dev
build_one recast recastnavigation librecast-dev
build_one bullet bullet libbullet-dev
wait "$sdl2" || { echo "web-setup: building SDL2 failed (see $BUILD/sdl2.*.log)" >&2; exit 1; }
echo "web-setup: libraries ready in $PREFIX"
