#!/usr/bin/env bash
# scripts/test.sh makes and tests both builds whatever fails in one of them, then fails naming each
# build that failed and how. It runs here in a copy of the scripts folder, with commands of the same
# names on the PATH standing in for the compilers, cmake and ctest: nothing is built or installed.
#   test-command-test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
source "$(dirname "$0")/../support/shell-test.sh"
mkdir -p "$work/checkout/scripts" "$work/stubs"
cp "$source_dir/scripts/test.sh" "$work/checkout/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' > "$work/checkout/scripts/install-deps.sh"
stubs=$work/stubs
printf '#!/usr/bin/env bash\necho "g++ (Debian) 12.2.0"\n' > "$stubs/g++"
printf '#!/usr/bin/env bash\necho "Debian clang version 14.0.6"\n' > "$stubs/clang++"
# Each records what it did to which build folder, and fails where FAILING names that: configure:DIR,
# build:DIR or tests:DIR.
cat > "$stubs/cmake" << 'EOF'
#!/usr/bin/env bash
if [ "$1" = --build ]; then step=build dir=$2; else
  step=configure
  while [ $# -gt 0 ]; do [ "$1" = -B ] && dir=$2; shift; done
fi
mkdir -p "$dir"
echo "$step:$dir" >> "$STEPS"
case " $FAILING " in *" $step:$dir "*) exit 1 ;; esac
exit 0
EOF
cat > "$stubs/ctest" << 'EOF'
#!/usr/bin/env bash
dir=build/$(basename "$PWD")
echo "tests:$dir" >> "$STEPS"
case " $FAILING " in *" tests:$dir "*) exit 1 ;; esac
exit 0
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

finish "test.sh: all cases pass"
