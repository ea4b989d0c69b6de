#!/usr/bin/env bash
# The floors as built, read from their libraries' symbols: no floor calls a function defined by a floor
# above it, none calls SDL (only the platform library does), the floors that link the platform's
# header call the platform, and the others call nothing that reads or writes a file, a stream, the
# clock or the platform.
# usage: floors_test.sh BUILD_DIR FLOOR...
#   the floors as CMake lists them, from the bottom up; FLOOR+platform for one that links the platform
set -u
[ $# -ge 2 ] || { echo "usage: floors_test.sh BUILD_DIR FLOOR[+platform]..." >&2; exit 2; }
build=$1
shift
floors=()
uses_platform=()
for floor in "$@"; do
  floors+=("${floor%+platform}")
  if [ "$floor" != "${floor%+platform}" ]; then uses_platform+=(1); else uses_platform+=(0); fi
done
platform='^platform[A-Z]'
io='^(std::)?(f?printf|v?f?printf|s?n?printf|puts|fputs|putc|fputc|putchar|fwrite|fread|fgets|fgetc|getchar|fopen|fclose|fflush|fseek|ftell|write|read|open|close|perror|getenv|time|clock|clock_gettime|gettimeofday)$|std::(basic_)?(i|o|io)?f?stream|std::cout|std::cerr|std::cin|std::chrono::|'$platform'|^SDL_'
status=0

names() { nm -C "$@" 2>/dev/null | sed -n 's/^ *[0-9a-f]* *\([A-Za-z]\) \(.*\)$/\1 \2/p'; }

for i in "${!floors[@]}"; do
  lib=$build/libquirval_${floors[$i]}.a
  if [ ! -f "$lib" ]; then
    echo "floor ${floors[$i]} has no library $lib"
    status=1
    continue
  fi
  undefined=$(names --undefined-only "$lib" | awk '$1 == "U" { $1 = ""; sub(/^ /, ""); print }' | sort -u)
  for j in "${!floors[@]}"; do
    [ "$j" -gt "$i" ] || continue
    above=$build/libquirval_${floors[$j]}.a
    [ -f "$above" ] || continue
    upward=$(comm -12 <(echo "$undefined") <(names --defined-only "$above" | awk '$1 == "T" { $1 = ""; sub(/^ /, ""); print }' | sort -u))
    if [ -n "$upward" ]; then
      echo "floor ${floors[$i]} calls floor ${floors[$j]} above it:"
      echo "$upward" | sed 's/^/  /'
      status=1
    fi
  done
  sdl=$(echo "$undefined" | grep -E '^SDL_')
  if [ -n "$sdl" ]; then
    echo "floor ${floors[$i]} calls SDL:"
    echo "$sdl" | sed 's/^/  /'
    status=1
  fi
  functions=$(echo "$undefined" | sed 's/(.*//')
  if [ "${uses_platform[$i]}" -eq 1 ]; then
    if ! echo "$functions" | grep -qE "$platform"; then
      echo "floor ${floors[$i]} links the platform's header but calls no platform function"
      status=1
    fi
  else
    calls=$(echo "$functions" | grep -E "$io")
    if [ -n "$calls" ]; then
      echo "floor ${floors[$i]} does input or output (a floor that calls the platform links its header):"
      echo "$calls" | sed 's/^/  /'
      status=1
    fi
  fi
done
if [ "$status" -eq 0 ]; then
  pure=() through=()
  for i in "${!floors[@]}"; do
    if [ "${uses_platform[$i]}" -eq 1 ]; then through+=("${floors[$i]}"); else pure+=("${floors[$i]}"); fi
  done
  echo "every floor calls only itself and the floors below, none calls SDL; ${through[*]} call the platform;" \
    "${pure[*]} do no input or output"
fi
exit $status
