#!/usr/bin/env bash
# Compiler and linker launcher of bench/build-time.sh: runs the job and appends its processor time (user and
# system, its children included) and its output to .job-times in the build folder, where ninja runs it.
out=""
previous=""
for argument in "$@"; do
    [ "$previous" = "-o" ] && out="$argument"
    previous="$argument"
done
exec /usr/bin/time -q -a -o "$PWD/.job-times" -f "%U %S ${out:-?}" "$@"
