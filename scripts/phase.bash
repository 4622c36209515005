# Timing of the test command's phases; sourced by scripts/test.sh and scripts/fuzz.sh.
# cpu_seconds: sets cpu_now to the user+sys seconds of this shell's finished children so far, read
# from the kernel's record of this very process (also right in a subshell, where bash's own `times`
# is not).
clock_ticks="$(getconf CLK_TCK)"
cpu_seconds() {
  local stat
  read -r stat <"/proc/$BASHPID/stat"
  set -- ${stat##*) }
  cpu_now=$(( (${14} + ${15}) / clock_ticks ))
}
# phase <name> <command...>: runs the command in a subshell and prints its wall and CPU time, also
# when it fails; the phase's status is the command's. In the subshell errexit holds even inside a
# shell function (unless the phase itself is tested, by || or if), and only the command's own
# processes count (a background phase finishing meanwhile is not reaped there).
phase() {
  local name="$1" status=0
  shift
  set +e
  (
    start=$SECONDS
    trap 'cpu_seconds; echo "=== phase: $name: $(( SECONDS - start )) s wall, $cpu_now s CPU ==="' EXIT
    set -e
    "$@"
  )
  status=$?
  set -e
  return "$status"
}
