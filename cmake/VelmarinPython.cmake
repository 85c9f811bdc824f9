# Debian's own python3: python3-xlib, python3-pil and python3-pyatspi
# install into it, and its unicodedata writes the fuzzer's table.
#   VELMARIN_PYTHON          the interpreter (empty when there is none)
#   VELMARIN_PYTHON_PATH     the shared Python modules (tests/support/python)

find_program(VELMARIN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VELMARIN_PYTHON NAMES python3)
set(VELMARIN_PYTHON_PATH ${PROJECT_SOURCE_DIR}/tests/support/python)

# velmarin_add_python_test(NAME SCRIPT [ARGS args...] [ENVIRONMENT VAR=value...]
#                          [LABELS labels...] [TIMEOUT seconds])
# A test the interpreter runs with the shared modules importable and the
# application id in VELMARIN_APP_ID; exit status 77 means skipped.
function(velmarin_add_python_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 test "" "TIMEOUT" "ARGS;ENVIRONMENT;LABELS")
    add_test(NAME ${name} COMMAND ${VELMARIN_PYTHON} ${script} ${test_ARGS})
    set_tests_properties(${name} PROPERTIES
        SKIP_RETURN_CODE 77
        ENVIRONMENT "PYTHONPATH=${VELMARIN_PYTHON_PATH};PYTHONDONTWRITEBYTECODE=1;VELMARIN_APP_ID=${VELMARIN_APP_ID};${test_ENVIRONMENT}")
    if(test_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${test_LABELS}")
    endif()
    if(test_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${test_TIMEOUT})
    endif()
endfunction()
