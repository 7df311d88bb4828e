#!/bin/bash
# Times the simulator's start-up from exec to its first frame on screen:
#
#   bench/start/od_exec.sh <libnemb_pierwsza_klatka.so> <runs> <nemb> [<nemb> ...]
#
# Each program is copied to a folder of its own with a settings file that
# names the signaller, so that no notice asks for the name, and started
# <runs> times, the programs taking turns, on the core NEMB_RDZEN (2 unless
# set), half a second apart: a run started while the last one is still being
# torn down (by the kernel and the X server) waits for that. The preloaded
# library ends each run at the first frame and reports its wall time from
# exec and the process's CPU time; the medians follow. DISPLAY must name an
# X server; SDL_AUDIODRIVER=dummy on a machine without sound.
set -euo pipefail
if [ $# -lt 3 ]; then
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
biblioteka=$(realpath "$1")
runs=$2
shift 2
katalog=$(mktemp -d)
trap 'rm -rf "$katalog"' EXIT
programy=()
for i in $(seq $#); do
  mkdir "$katalog/$i"
  cp "${!i}" "$katalog/$i/nemb"
  printf '[Ustawienia]\nNazwisko=Pomiar\nZapisujCo=0\n' >"$katalog/$i/nemb.ini"
  programy+=("$katalog/$i/nemb")
done
for r in $(seq "$runs"); do
  for i in $(seq $#); do
    sleep 0.5
    wynik=$(NEMB_T0=$(date +%s%N) LD_PRELOAD="$biblioteka" taskset -c "${NEMB_RDZEN:-2}" \
      "${programy[$((i - 1))]}" 2>&1 >/dev/null | grep '^pierwsza_klatka' || true)
    echo "$i ${!i} ${wynik#pierwsza_klatka }" | tee -a "$katalog/wyniki"
  done
done
echo "medians:"
for i in $(seq $#); do
  for pole in od_exec_ms cpu_ms; do
    grep "^$i " "$katalog/wyniki" | grep -o "$pole=[0-9.]*" | cut -d= -f2 | sort -n |
      awk -v p="$pole" -v n="${!i}" '{v[NR]=$1} END {if (NR) printf "%s %s=%.1f (%d runs)\n", n, p, (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2), NR}'
  done
done
