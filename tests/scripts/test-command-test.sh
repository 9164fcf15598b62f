#!/usr/bin/env bash
# scripts/test.sh makes and tests both builds whatever fails in one of them, then fails naming each
# build that failed and how; a signal (Ctrl+C, a kill) stops it and the step it runs at once. It runs
# here in a copy of the scripts folder, with commands of the same names on the PATH standing in for the
# compilers, cmake and ctest: nothing is built or installed.
#   test-command-test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$(dirname "$0")/../support/shell-test.sh"
mkdir -p "$work/checkout/scripts" "$work/stubs"
cp "$source_dir/scripts/test.sh" "$work/checkout/scripts/"
stubs=$work/stubs
printf '#!/usr/bin/env bash\necho "g++ (Debian) 12.2.0"\n' > "$stubs/g++"
printf '#!/usr/bin/env bash\necho "Debian clang version 14.0.6"\n' > "$stubs/clang++"
# Each records what it did to which build folder, and fails where FAILING names that: configure:DIR,
# build:DIR or tests:DIR. The step BLOCKING names runs until a signal ends it, once it has written its
# process id to $STEPS.blocked; the signal ends it with exit code 2, as it ends ninja, so that only the
# script can tell the stop from a failure.
cat > "$stubs/step-ends" << 'EOF'
[ "$step" = install ] || echo "$step:$dir" >> "$STEPS"
if [ "$step:$dir" = "${BLOCKING:-}" ]; then
  trap 'exit 2' INT TERM HUP
  echo "$$" > "$STEPS.blocked"
  while :; do sleep 1; done
fi
case " ${FAILING:-} " in *" $step:$dir "*) exit 1 ;; esac
exit 0
EOF
cat > "$stubs/cmake" << 'EOF'
#!/usr/bin/env bash
if [ "$1" = --build ]; then step=build dir=$2; else
  step=configure
  while [ $# -gt 0 ]; do [ "$1" = -B ] && dir=$2; shift; done
fi
mkdir -p "$dir"
source "$(dirname "$0")/step-ends"
EOF
cat > "$stubs/ctest" << 'EOF'
#!/usr/bin/env bash
step=tests dir=.
while [ $# -gt 0 ]; do [ "$1" = --test-dir ] && dir=$2; shift; done
source "$(dirname "$0")/step-ends"
EOF
# The packages are there (BLOCKING=install:packages: it takes until a signal ends it).
cat > "$work/checkout/scripts/install-deps.sh" << 'EOF'
#!/usr/bin/env bash
step=install dir=packages
source "$(dirname "$(command -v cmake)")/step-ends"
EOF
chmod +x "$stubs"/* "$work/checkout/scripts/install-deps.sh"

sanitized="build/test (sanitizers, g++)"
optimised="build/test-release (optimised, clang++)"
all="configure:build/test build:build/test tests:build/test configure:build/test-release build:build/test-release tests:build/test-release"
# FAILING | the steps run | what the end names, each build's failure after a ";" ("" for none)
cases=(
  "|$all|"
  "tests:build/test|$all|$sanitized: its tests failed"
  "build:build/test|configure:build/test build:build/test configure:build/test-release build:build/test-release tests:build/test-release|$sanitized: it did not compile"
  "configure:build/test|configure:build/test configure:build/test-release build:build/test-release tests:build/test-release|$sanitized: its configuration failed"
  "tests:build/test-release|$all|$optimised: its tests failed"
  "build:build/test-release|configure:build/test build:build/test tests:build/test configure:build/test-release build:build/test-release|$optimised: it did not compile"
  "tests:build/test build:build/test-release|configure:build/test build:build/test tests:build/test configure:build/test-release build:build/test-release|$sanitized: its tests failed;$optimised: it did not compile"
)
for c in "${cases[@]}"; do
  IFS='|' read -r failing steps names <<< "$c"
  : > "$work/steps"
  out=$(cd "$work" && PATH="$stubs:$PATH" STEPS="$work/steps" FAILING="$failing" CXX=g++ \
    bash checkout/scripts/test.sh 2>&1)
  code=$?
  ran=$(tr '\n' ' ' < "$work/steps")
  [ "$ran" = "$steps " ] || fail "failing '$failing': ran '$ran', not '$steps'"
  if [ -z "$names" ]; then
    [ "$code" -eq 0 ] || fail "failing nothing: exit code $code: $out"
    continue
  fi
  [ "$code" -eq 1 ] || fail "failing '$failing': exit code $code, not 1"
  said=$(sed -n '/^scripts\/test.sh failed:$/,$ s/^  //p' <<< "$out" | paste -sd ';')
  [ "$said" = "$names" ] || fail "failing '$failing': the end says '$said', not '$names'"
done

# Waits until the command succeeds, for up to a minute: a bound only for a script that would never get
# there.
await() {
  await_within 60 "$@"
}
# Whether the process has ended: gone (this shell reaps its own children as they end), or a zombie
# that the one it was left to has not yet reaped.
ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2> /dev/null) || return 0
  [ "$(cut -d ' ' -f 1 <<< "${stat##*) }")" = Z ]
}

# A signal stops the script while a step runs, sent to its process group (as Ctrl+C in a terminal sends
# it) or to the script alone (as a kill may, or a CI job's end): the step ends with it, no later step
# starts, and the script says that it was interrupted, not that a step failed, with the signal's exit
# code; a build that failed before is named.
# SIGNAL | to the group or the script | FAILING | BLOCKING | the steps run | the failures before, by ";"
cases=(
  "INT|group||install:packages||"
  "INT|group||build:build/test|configure:build/test build:build/test|"
  "INT|script||configure:build/test|configure:build/test|"
  "TERM|script||build:build/test|configure:build/test build:build/test|"
  "TERM|group||tests:build/test|configure:build/test build:build/test tests:build/test|"
  "HUP|script||build:build/test-release|configure:build/test build:build/test tests:build/test \
configure:build/test-release build:build/test-release|"
  "INT|group|tests:build/test|tests:build/test-release|$all|$sanitized: its tests failed"
)
# Starts the script in a process group of its own, with its signals at their defaults, as a terminal
# starts it, FAILING failing and BLOCKING blocked; sets script and step (the blocked stand-in) once the
# stand-in runs, or fails naming WHAT and returns 1.
start_blocked() {
  local what=$1 failing=$2 blocking=$3
  : > "$work/steps"
  rm -f "$work/steps.blocked"
  (cd "$work" && PATH="$stubs:$PATH" STEPS="$work/steps" FAILING="$failing" BLOCKING="$blocking" CXX=g++ \
    exec setsid env --default-signal=INT,QUIT bash checkout/scripts/test.sh > "$work/out" 2>&1) &
  script=$!
  if ! await test -s "$work/steps.blocked"; then
    fail "$what: $blocking did not start: $(cat "$work/out")"
    kill -KILL -- "-$script"
    wait "$script"
    return 1
  fi
  step=$(cat "$work/steps.blocked")
}

for c in "${cases[@]}"; do
  IFS='|' read -r signal to failing blocking steps names <<< "$c"
  what="SIG$signal to the $to while $blocking runs"
  start_blocked "$what" "$failing" "$blocking" || continue
  if [ "$to" = group ]; then kill "-$signal" -- "-$script"; else kill "-$signal" "$script"; fi
  if ! await ended "$script"; then
    fail "$what: the script runs on: $(cat "$work/out")"
    kill -KILL -- "-$script" "$step"
    wait "$script"
    continue
  fi
  wait "$script"
  code=$?
  out=$(cat "$work/out")
  [ "$code" -eq $((128 + $(kill -l "$signal"))) ] || fail "$what: exit code $code: $out"
  if ! await ended "$step"; then
    fail "$what: the step runs on"
    kill -KILL "$step"
  fi
  ran=$(tr '\n' ' ' < "$work/steps")
  [ "$ran" = "${steps:+$steps }" ] || fail "$what: ran '$ran', not '$steps'"
  grep -q "^scripts/test.sh was interrupted (SIG$signal) " <<< "$out" || fail "$what: not said so: $out"
  grep -qE "failed:|did not compile|both builds pass" <<< "$out" && fail "$what: a step is said to fail: $out"
  said=$(sed -n '/^Before that:$/,$ s/^  //p' <<< "$out" | paste -sd ';')
  [ "$said" = "$names" ] || fail "$what: the failures before are '$said', not '$names'"
done

# Killed outright with its process group while a step runs, the script leaves nothing running: the step,
# in a group of its own, ends as the script goes.
for blocking in build:build/test tests:build/test; do
  start_blocked "SIGKILL while $blocking runs" "" "$blocking" || continue
  kill -KILL -- "-$script"
  wait "$script" 2> /dev/null # bash reports the job killed
  if ! await ended "$step"; then
    fail "SIGKILL to the script's group while $blocking runs: the step runs on"
    kill -KILL "$step"
  fi
done

finish "test.sh: all cases pass"
