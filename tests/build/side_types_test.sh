#!/usr/bin/env bash
# A side is one type, never a bare number: side_mixups.cpp compiles as it is, and each use planted in it
# that hands a number for a Side, or takes a Side for a number, is refused by the compiler on its own line.
# usage: side_types_test.sh CXX SOURCE_DIR
set -u
cxx=$1
source_dir=$2
source=$source_dir/tests/build/side_mixups.cpp
compile() { "$cxx" -std=c++20 -fsyntax-only -I "$source_dir/src" "$@" "$source" 2>&1; }

if ! output=$(compile); then
  echo "side_mixups.cpp does not compile without a planted call:"
  echo "$output"
  exit 1
fi
status=0
plants=$(sed -n 's|.*// plant \([0-9]*\)$|\1|p' "$source")
for plant in $plants; do
  line=$(grep -n "// plant $plant\$" "$source" | cut -d: -f1)
  if output=$(compile -DPLANT="$plant"); then
    echo "plant $plant compiles: $(sed -n "${line}p" "$source" | sed 's/^ *//')"
    status=1
  elif ! echo "$output" | grep -q "side_mixups.cpp:$line:.*error"; then
    echo "plant $plant is refused, but not on its line $line:"
    echo "$output" | head -5
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "every planted use of a side as a number is refused ($(echo $plants | wc -w) plants)"
exit $status
