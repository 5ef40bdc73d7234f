# Sourced by ./test and ./run: installs what the build needs, then builds into build/
# with the default preset (CMakePresets.json).
# Extra packages can be asked for in PLOVIK_EXTRA_PACKAGES.

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev libbenchmark-dev libxxhash-dev
          fonts-dejavu-core fonts-liberation2 ${PLOVIK_EXTRA_PACKAGES:-})
# The fuzz and sanitizer builds use clang and its sanitizer and fuzzer runtimes.
if [ "${PLOVIK_FUZZ:-0}" = 1 ] || [ "${PLOVIK_SANITIZE:-0}" = 1 ]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi

source "$(dirname "${BASH_SOURCE[0]}")/install.sh"
install_missing "${packages[@]}"

# The default preset: build/, tests and benchmarks, warnings as errors.
cmake --preset default ${PLOVIK_CMAKE_ARGS:-}
cmake --build --preset default
