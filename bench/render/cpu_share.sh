# Sourced by the idle marks. cpu_share PID SECONDS prints "cpu_pct N": the process's CPU (utime +
# stime from /proc/PID/stat, in clock ticks) over the next SECONDS, as a share of one core.
cpu_share() {
  local pid=$1 seconds=$2 before after
  before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  awk -v a="$before" -v b="$after" -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "cpu_pct %.2f\n", 100 * (b - a) / hz / s }'
}
