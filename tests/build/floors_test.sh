#!/usr/bin/env bash
# The floors as built, read from their libraries' symbols: no floor calls a function defined by a floor
# above it, none calls SDL (only the platform library does), and the floors below the screen (chess,
# rules, search, choice, game) call nothing that reads or writes a file, a stream, the clock or the
# platform.
# usage: floors_test.sh BUILD_DIR
set -u
build=$1
floors=(chess rules search choice game ui loop)
pure_floors=5
io='^(std::)?(f?printf|v?f?printf|s?n?printf|puts|fputs|putc|fputc|putchar|fwrite|fread|fgets|fgetc|getchar|fopen|fclose|fflush|fseek|ftell|write|read|open|close|perror|getenv|time|clock|clock_gettime|gettimeofday)$|std::(basic_)?(i|o|io)?f?stream|std::cout|std::cerr|std::cin|std::chrono::|^platform[A-Z]|^SDL_'
status=0

names() { nm -C "$@" 2>/dev/null | sed -n 's/^ *[0-9a-f]* *\([A-Za-z]\) \(.*\)$/\1 \2/p'; }

for i in "${!floors[@]}"; do
  lib=$build/libquirval_${floors[$i]}.a
  [ -f "$lib" ] || continue  # a floor of headers only has no library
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
  if [ "$i" -lt "$pure_floors" ]; then
    calls=$(echo "$undefined" | sed 's/(.*//' | grep -E "$io")
    if [ -n "$calls" ]; then
      echo "floor ${floors[$i]} does input or output:"
      echo "$calls" | sed 's/^/  /'
      status=1
    fi
  fi
done
[ "$status" -eq 0 ] && echo "every floor calls only itself and the floors below, none calls SDL; chess to game do no input or output"
exit $status
