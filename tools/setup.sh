# Sourced by ./test and ./run: installs what the build needs, then builds into build/.
# Extra packages can be asked for in PLOVIK_EXTRA_PACKAGES.

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev libbenchmark-dev
          fonts-dejavu-core fonts-liberation2 ${PLOVIK_EXTRA_PACKAGES:-})
# The fuzz and sanitizer builds use clang and its sanitizer and fuzzer runtimes.
if [ "${PLOVIK_FUZZ:-0}" = 1 ] || [ "${PLOVIK_SANITIZE:-0}" = 1 ]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PLOVIK_CMAKE_ARGS:-}
cmake --build build
