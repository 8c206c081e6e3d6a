# Sourced by the window benchmarks: owndisplay FIRST SIZE starts an Xvfb of
# SIZE (such as 1920x1080) on the first free display number from FIRST on
# whose server is ours and answers, and sets DISPLAY to it; its process id is
# in $xvfb (0 while none runs), for the caller's cleanup to end.
# Needs Xvfb and xwininfo (x11-utils).
xvfb=0
owndisplay() {
  local first=$1 size=$2 n
  for n in $(seq "$first" $((first + 60))); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
      kill -0 "$xvfb" 2>/dev/null || break
      if DISPLAY=":$n" xwininfo -root >/dev/null 2>&1; then
        export DISPLAY=:$n
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    xvfb=0
  done
  echo "no display could be started" >&2
  return 1
}
