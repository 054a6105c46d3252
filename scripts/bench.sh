#!/usr/bin/env bash
# `make bench`, after `make build`: builds the benchmark programs, then measures start-up,
# serving, redraw and memory under Xvfb. Prints every figure and writes $BUILD/bench/results.txt.
# Extra arguments go to tools/bench/bench.mjs (e.g. --runs 3 --only startup,memory).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}

# Google Benchmark drives the serving figures; install it the way scripts/setup.sh installs the rest.
if ! dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "bench: installing libbenchmark-dev"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends libbenchmark-dev
  else
    echo "bench: libbenchmark-dev is missing, so the serving figures are skipped" >&2
  fi
fi
# Configure again so that a Google Benchmark installed since the last run is found.
cmake -S . -B "$BUILD" >/dev/null
targets=(noctavia noctavia-testhost noctavia-bench-bare)
if grep -q noctavia-bench-serve <<<"$(cmake --build "$BUILD" --target help)"; then targets+=(noctavia-bench-serve); fi
cmake --build "$BUILD" -j"$(nproc)" --target "${targets[@]}"

command -v dbus-run-session >/dev/null || { echo "bench: dbus-run-session is missing (Debian package dbus-bin)" >&2; exit 1; }
# A session bus of its own, as a desktop session has; it ends with the benchmarks. The bus and
# the services it starts chatter on its output, which goes to /dev/null; the benchmarks get the
# script's own output back through descriptors 3 and 4.
{ dbus-run-session -- sh -c 'exec "$@" >&3 2>&4 3>&- 4>&-' bench \
    xvfb-run -a -s "-screen 0 1600x1000x24" node tools/bench/bench.mjs --build "$BUILD" "$@"; } 3>&1 4>&2 >/dev/null 2>&1
