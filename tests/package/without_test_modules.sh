#!/bin/sh
# The build and its tests where Python has only its standard library, as
# on a package build daemon: the interpreter runs without its site packages
# (-S), which hides every test-only module (python3-pil, python3-xlib,
# python3-gi, python3-pyatspi). Configuring must succeed, and each test
# that needs those modules must skip, naming what is missing.
#   without_test_modules.sh CMAKE CTEST PYTHON SOURCE_DIR SCRATCH_DIR
set -u
cmake=$1 ctest=$2 python=$3 source=$4 scratch=$5
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
printf '#!/bin/sh\nexec "%s" -S "$@"\n' "$python" >"$scratch/python3"
chmod +x "$scratch/python3"

if ! "$cmake" -S "$source" -B "$scratch/build" --preset default \
    -DVELMARIN_PYTHON="$scratch/python3" >"$scratch/configure.log" 2>&1; then
    cat "$scratch/configure.log"
    echo "configuring failed with the test-only Python modules hidden"
    exit 1
fi

# Nothing is built here: a test that does not skip before it starts the
# program fails. The staged install needs the build and no such module.
"$ctest" --test-dir "$scratch/build" -R '^(e2e\.|atspi_smoke$|focus_events$|orca_speech$)' -E '^e2e\.staged_install$' \
    --verbose >"$scratch/ctest.log" 2>&1
tests=$(grep -c '^ *[0-9]*/[0-9]* Test *#' "$scratch/ctest.log")
skipped=$(grep -c '\*\*\*Skipped' "$scratch/ctest.log")
named=$(grep -c '^[0-9]*: skipped: not installed: .*(python3-' "$scratch/ctest.log")
if [ "$tests" -eq 0 ] || [ "$skipped" -ne "$tests" ] || [ "$named" -ne "$tests" ]; then
    cat "$scratch/ctest.log"
    echo "of $tests tests, $skipped skipped and $named named a missing module"
    exit 1
fi
echo "configured; $tests tests skipped, each naming the modules it lacks"
