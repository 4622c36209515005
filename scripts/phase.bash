# Timing of the test command's phases; sourced by scripts/test.sh and scripts/fuzz.sh.
# cpu_seconds: sets cpu_now to the user+sys seconds of this shell's finished children so far, from
# bash's own `times` (which must run in this shell, not in a command substitution's copy of it).
times_file="$(mktemp)"
cpu_seconds() {
  times >"$times_file"
  cpu_now="$(awk 'NR == 2 { n = 0; for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); n += t[1] * 60 + t[2] }
                            printf "%d", n }' "$times_file")"
}
# phase <name> <command...>: runs the command and prints its wall and CPU time, also when it fails;
# the phase's status is the command's. A shell function runs in a subshell with errexit on (bash
# ignores it inside a function whose status is tested), so its first failing command ends it.
phase() {
  local name="$1" start=$SECONDS cpu status=0
  shift
  cpu_seconds
  cpu=$cpu_now
  set +e
  (set -e; "$@")
  status=$?
  set -e
  cpu_seconds
  echo "=== phase: $name: $(( SECONDS - start )) s wall, $(( cpu_now - cpu )) s CPU ==="
  return "$status"
}
