# Sourced by the window benchmarks: the CPU a process uses.
# ticks PID: its CPU ticks (user and system); load PID: percent of one core
# over $idle seconds (the caller sets idle, and tick=$(getconf CLK_TCK)).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
load() {
  local before after
  before=$(ticks "$1")
  sleep "$idle"
  after=$(ticks "$1")
  awk -v d=$((after - before)) -v t="$tick" -v s="$idle" 'BEGIN { printf "%.2f", 100 * d / t / s }'
}
