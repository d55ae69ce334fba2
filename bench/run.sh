#!/usr/bin/env bash
# Measures kalendo against the floor the operating system sets: process start
# (`true`), a minimal C program doing the same write-and-rename, and `cp` plus
# `sync` for the holiday copy. Everything runs under the same libfaketime.
# Prints medians, ratios to the goals, peak memory, and the instructions that
# a run takes (callgrind), which a busy machine does not blur; each goal
# beside its figure, with "ok" or "MISSED".
# Installs what it needs when missing (Debian's hyperfine, time, faketime,
# libbenchmark-dev, valgrind).
# Usage: bench/run.sh [--quick]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=300
[ "${1:-}" = --quick ] && runs=30
scripts/install-deps bench

build=$PWD/build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DKALENDO_BENCHMARKS=ON >/dev/null
cmake --build "$build" >/dev/null
kalendo=$build/kalendo

work=$(mktemp -d "${TMPDIR:-/tmp}/kalendo-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Every board has its screen folder, which kalendo requires to exist.
mkdir -p "$work/countdown/screens" "$work/ansi/screens" "$work/three/screens" \
  "$work/operator/screens" "$work/small/screens" "$work/settings/screens" \
  "$work/words/screens" "$work/large/screens" "$work/list-us/screens" \
  "$work/list-de/screens" "$work/list-de-zone/screens" "$work/bin"
printf 'screens/\r\nHELLO1.BBS\r\n' >"$work/countdown/KALENDO.CFG"
# A caller in kaldoor, on the standard streams, who hangs up once the first
# screen is there: the time to the first screen, and the process's end.
printf '0\r\n-1\r\n0\r\nbench\r\n1\r\nCaller\r\ncaller\r\n10\r\n30\r\n1\r\n1\r\n' \
  >"$work/countdown/DOOR32.SYS"
cp "$work/countdown/KALENDO.CFG" "$work/small/KALENDO.CFG"
cp "$work/countdown/KALENDO.CFG" "$work/ansi/KALENDO.CFG"
printf 'dialect = ansi\r\n' >"$work/ansi/KALENDO.INI"
# Three outputs from one run: the display file (at-codes), ansi and html.
cp "$work/countdown/KALENDO.CFG" "$work/three/KALENDO.CFG"
printf 'output = ansi HELLO1.ANS\r\noutput = html today.html\r\n' \
  >"$work/three/KALENDO.INI"
# The board's own words: its name and address, Russian, code page 866;
# against a settings file of the same length that sets only what was there
# before them, at the defaults.
cp "$work/countdown/KALENDO.CFG" "$work/settings/KALENDO.CFG"
printf 'dialect = at-codes\r\nzone = classic\r\nscreen-extension = .BBS\r\n' \
  >"$work/settings/KALENDO.INI"
cp "$work/countdown/KALENDO.CFG" "$work/words/KALENDO.CFG"
printf '%s\r\n' 'banner = Станция Полярная' \
  'contact = Тел. 8-812-555-0199  FidoNet 2:5030/5' 'language = ru' \
  'codepage = 866' >"$work/words/KALENDO.INI"
# A country's list against the list us, each named in KALENDO.INI, both in
# the classic zone; and the country's board as it comes, dated in the list's
# own zone (Europe/Berlin).
for list in us de; do
  cp "$work/countdown/KALENDO.CFG" "$work/list-$list/KALENDO.CFG"
  printf 'occasions = %s\r\nzone = classic\r\n' "$list" \
    >"$work/list-$list/KALENDO.INI"
done
cp "$work/countdown/KALENDO.CFG" "$work/list-de-zone/KALENDO.CFG"
printf 'occasions = de\r\n' >"$work/list-de-zone/KALENDO.INI"
# An operator's list of 1,000 lines ahead of the list us, made here.
cp "$work/countdown/KALENDO.CFG" "$work/operator/KALENDO.CFG"
printf 'occasions = board.occ\r\noccasions = us\r\n' >"$work/operator/KALENDO.INI"
python3 - >"$work/operator/board.occ" <<'PY'
months = 'Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec'.split()
for i in range(1000):
    month = months[i % 12]
    kind = i % 4
    if kind == 0:
        print(f'B{i} {month} {1 + i % 28} = a birthday -> Birthday')
    elif kind == 1:
        print(f'B{i} 2nd Sat {month} from 1990 = a meeting')
    elif kind == 2:
        print(f'B{i} Easter +{i % 50} = a feast')
    else:
        print(f'B{i} {1 + i % 29} Nisan = a day')
PY
cp "$work/countdown/KALENDO.CFG" "$work/large/KALENDO.CFG"
head -c 4096 /dev/urandom >"$work/small/screens/XMAS.BBS"
head -c $((100 * 1024 * 1024)) /dev/urandom >"$work/large/screens/XMAS.BBS"

countdown_day='1993-01-02 08:00:00'
holiday_day='1993-12-25 08:00:00'
(cd "$work/countdown" && faketime "$countdown_day" "$kalendo" >/dev/null)
python3 - "$work/countdown/HELLO1.BBS" >"$work/bin/countdown_screen.inc" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
print(','.join(str(b) for b in data))
PY
cc -O2 -I"$work/bin" -o "$work/bin/minimal_writer" bench/minimal_writer.c

# Each group runs inside its board's directory, so that no side pays for a
# shell that the other does not; cp and sync need one to run one after the
# other. Runs that are compared with each other from different directories
# take turns, a tenth of the runs at a time, so that a machine that gets
# busier or quieter meanwhile weighs on both alike.
computed_day='2026-12-22 08:00:00'  # past the fixed tables: the list us decides
rounds=10
for round in $(seq "$rounds"); do
  (cd "$work/countdown" && hyperfine -N --warmup 5 --runs $((runs / rounds)) \
    --export-json "$work/countdown-$round.json" \
    -n true "faketime '$countdown_day' true" \
    -n countdown "faketime '$countdown_day' $kalendo" \
    -n minimal "faketime '$countdown_day' $work/bin/minimal_writer" \
    -n computed "faketime '$computed_day' $kalendo" \
    -n door-first-screen "faketime '$computed_day' $build/kaldoor DOOR32.SYS" \
    >/dev/null)
  # The same countdown in the ansi dialect, read from KALENDO.INI.
  (cd "$work/ansi" && hyperfine -N --warmup 5 --runs $((runs / rounds)) \
    --export-json "$work/ansi-$round.json" \
    -n countdown-ansi "faketime '$countdown_day' $kalendo" >/dev/null)
  (cd "$work/three" && hyperfine -N --warmup 5 --runs $((runs / rounds)) \
    --export-json "$work/three-$round.json" \
    -n countdown-3-outputs "faketime '$countdown_day' $kalendo" >/dev/null)
  (cd "$work/operator" && hyperfine -N --warmup 5 --runs $((runs / rounds)) \
    --export-json "$work/operator-$round.json" \
    -n computed-1000 "faketime '$computed_day' $kalendo" >/dev/null)
done
(cd "$work/small" && hyperfine -N --warmup 20 --runs "$runs" \
  --export-json "$work/small.json" \
  -n holiday-4k "faketime '$holiday_day' $kalendo" \
  -n cp-4k "faketime '$holiday_day' sh -c 'cp screens/XMAS.BBS HELLO1.BBS && sync HELLO1.BBS'" \
  >/dev/null)
(cd "$work/large" && hyperfine -N --warmup 2 --runs $((runs / 10 + 3)) \
  --export-json "$work/large.json" \
  -n holiday-100m "faketime '$holiday_day' $kalendo" \
  -n cp-100m "faketime '$holiday_day' sh -c 'cp screens/XMAS.BBS HELLO1.BBS && sync HELLO1.BBS'" \
  >/dev/null)

peak() {  # peak resident memory, KiB, of a command run in a directory
  local directory=$1
  shift
  (cd "$directory" && /usr/bin/time -v "$@" 2>&1 >/dev/null) |
    awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'
}
# The same as "lowest median highest" of 31 runs: most of a run's resident
# memory is the pages of code it maps, and with the addresses drawn anew at
# each start the same run counts some 300 KiB more or less.
peaks() {
  local directory=$1
  shift
  for _ in $(seq 31); do peak "$directory" "$@"; done | sort -n |
    awk '{v[NR] = $1} END {print v[1], v[int((NR + 1) / 2)], v[NR]}'
}
# kalendo's own peak: run directly, on today's date (whatever it gives), with
# and without KALENDO.INI; and on the 100 MiB holiday with the faketime
# library, against `true` with it.
mem_today=$(peaks "$work/countdown" "$kalendo")
mem_today_ini=$(peaks "$work/ansi" "$kalendo")
mem_holiday=$(peak "$work/large" faketime "$holiday_day" "$kalendo")
mem_true=$(peak "$work/large" faketime "$holiday_day" true)

# Instructions of one run, counted by callgrind: the program's own, the
# dynamic loader's and libfaketime's, not the kernel's.
instructions() {  # directory, date
  (cd "$1" && faketime "$2" valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$kalendo" 2>&1 >/dev/null) | awk '/refs:/ {gsub(/,/, "", $NF); print $NF}'
}
ir_countdown=$(instructions "$work/countdown" "$countdown_day")
ir_ansi=$(instructions "$work/ansi" "$countdown_day")
ir_computed=$(instructions "$work/countdown" "$computed_day")
ir_operator=$(instructions "$work/operator" "$computed_day")
ir_three=$(instructions "$work/three" "$countdown_day")
ir_settings=$(instructions "$work/settings" "$countdown_day")
ir_words=$(instructions "$work/words" "$countdown_day")
ir_list_us=$(instructions "$work/list-us" "$countdown_day")
ir_list_de=$(instructions "$work/list-de" "$countdown_day")
ir_list_us_computed=$(instructions "$work/list-us" "$computed_day")
ir_list_de_computed=$(instructions "$work/list-de" "$computed_day")
ir_list_de_zone=$(instructions "$work/list-de-zone" "$computed_day")
# Each output is one temporary file and one rename: the renames of one run
# with three outputs, counted at the system call.
renames=$(cd "$work/three" && faketime "$countdown_day" strace -f -qq \
  -e trace=rename,renameat,renameat2 "$kalendo" 2>&1 >/dev/null |
  grep -c '^\(\[pid *[0-9]*\] \)\?rename')

python3 - "$work" "$mem_today" "$mem_today_ini" "$mem_holiday" "$mem_true" \
  "$ir_countdown" "$ir_ansi" "$ir_computed" "$ir_operator" "$ir_three" \
  "$renames" "$ir_settings" "$ir_words" "$ir_list_us" "$ir_list_de" \
  "$ir_list_us_computed" "$ir_list_de_computed" "$ir_list_de_zone" <<'PY'
import glob, json, statistics, sys
times = {}
work = sys.argv[1]
for path in sorted(glob.glob(work + '/*.json')):
    for r in json.load(open(path))['results']:
        times.setdefault(r['command'], []).extend(r['times'])
results = {name: statistics.median(t) * 1000 for name, t in times.items()}
mem_today, mem_today_ini = ([int(x) for x in v.split()] for v in sys.argv[2:4])
mem_holiday, mem_true = (int(x) for x in sys.argv[4:6])
ir_countdown, ir_ansi, ir_computed, ir_operator, ir_three, renames, \
    ir_settings, ir_words, ir_list_us, ir_list_de, ir_list_us_computed, \
    ir_list_de_computed, ir_list_de_zone = (int(x) for x in sys.argv[6:19])
print('median run times (ms), all under libfaketime:')
for name, ms in results.items():
    print(f'  {name:14s} {ms:9.3f}')
def ratio(a, b, goal=None):
    value = results[a] / results[b]
    if goal is None:
        print(f'  {a:>13s} / {b:<8s} = {value:5.2f}  (the floor for this work)')
        return
    verdict = 'ok' if value <= goal else 'MISSED'
    print(f'  {a:>13s} / {b:<8s} = {value:5.2f}  (goal <= {goal})  {verdict}')
print('ratios:')
ratio('countdown', 'true', 1.8)
ratio('countdown', 'minimal')
ratio('countdown-ansi', 'countdown', 1.05)
ratio('countdown-3-outputs', 'countdown', 1.5)
# The door's first screen within 20 ms on the machine class where the
# countdown takes 6.46 ms (the README's figures): 3.1 x the countdown run.
ratio('door-first-screen', 'countdown', 3.1)
door = results['door-first-screen']
print(f'  door-first-screen        = {door:5.2f} ms  (20 ms on the README\'s machine)')
added = results['computed-1000'] - results['computed']
print(f'  computed-1000 - computed  = {added:5.2f} ms  (goal < 1)  {"ok" if added < 1 else "MISSED"}')
ratio('holiday-4k', 'cp-4k', 0.9)
ratio('holiday-100m', 'cp-100m', 1.1)
print('peak memory (KiB, GNU time; lowest, median and highest of 31 runs):')
for name, (low, median, high) in (('kalendo today, no faketime', mem_today),
                                  ('the same with KALENDO.INI', mem_today_ini)):
    print(f'  {name:26s}  {low:5d} {median:5d} {high:5d}  (goal: median <= 2048)  '
          f'{"ok" if median <= 2048 else "MISSED"}')
print(f'  holiday-100m with faketime  {mem_holiday:6d}  (true with faketime: {mem_true}; '
      f'kalendo adds {mem_holiday - mem_true})')
print('instructions of one run (callgrind, under libfaketime):')
# The countdowns of commit f9b95d0 (Debian 12's GCC 12 and glibc 2.36,
# x86-64), before every run checked its paths against what it reads: the
# checks may cost a tenth more. On another compiler or C library, measure
# that commit again for the figures.
def against_checks(name, value, before):
    print(f'  {name:14s} {value:9d}  ({value / before:.3f} x the {before} of f9b95d0, '
          f'goal <= 1.10)  {"ok" if value <= 1.10 * before else "MISSED"}')
against_checks('countdown', ir_countdown, 701387)
print(f'  countdown-ansi {ir_ansi:9d}  ({ir_ansi / ir_countdown:.3f} x countdown)')
against_checks('computed', ir_computed, 748456)
print(f'  computed-1000  {ir_operator:9d}  ({ir_operator - ir_computed:+d})')
three = ir_three / ir_countdown
print(f'  3 outputs      {ir_three:9d}  ({three:.3f} x countdown, goal <= 1.5)  '
      f'{"ok" if three <= 1.5 else "MISSED"}')
words = ir_words / ir_settings
print(f'  old settings   {ir_settings:9d}  ({ir_settings / ir_countdown:.3f} x countdown)')
print(f'  board\'s words  {ir_words:9d}  ({words:.3f} x old settings, goal <= 1.10; '
      f'{ir_words / ir_countdown:.3f} x countdown)  {"ok" if words <= 1.10 else "MISSED"}')
# On the fixed tables' days the list us alone is not read at all, so a
# country's list is held to the list us on a computed day.
print(f'  occasions = de, countdown {ir_list_de:9d}  ({ir_list_de / ir_list_us:.3f} x '
      f'occasions = us, which reads no list on that day)')
print(f'  occasions = de, computed  {ir_list_de_computed:9d}  '
      f'({ir_list_de_computed / ir_list_us_computed:.3f} x occasions = us, goal <= 1.10)  '
      f'{"ok" if ir_list_de_computed <= 1.10 * ir_list_us_computed else "MISSED"}')
print(f'  occasions = de in its own zone, computed {ir_list_de_zone:9d}  '
      f'({ir_list_de_zone / ir_list_us_computed:.3f} x occasions = us: the list dated in '
      f'Europe/Berlin, as a board without a zone line is)')
print(f'renames of a run with 3 outputs: {renames}  (goal: 3, one each)  '
      f'{"ok" if renames == 3 else "MISSED"}')
PY

echo
echo "calendar micro-benchmarks (goal: one computed year under 100 microseconds):"
"$build/calendar_benchmark" --benchmark_min_time=0.2 2>/dev/null | grep -E '^(BM_|Benchmark|-)'
