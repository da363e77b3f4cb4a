#!/usr/bin/env bash
# Checks the game's Sin, Cos and Atan against GNU libc's for every one of the
# 2^32 floats (about a minute a function). ctest checks a sample.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target trig_check
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA build/tests/trig_check 1
