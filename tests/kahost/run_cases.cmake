# Runs the calls of a .cases file through kahost and compares each output
# line exactly with the expected one.
#
#   cmake -DKAHOST=path/to/kahost -DCASES=file.cases -P run_cases.cmake
#
# A case is a line "> CALL" followed by the line of expected output; lines
# starting with '#' and blank lines are skipped. All calls go through one
# kahost run on standard input, which must exit with 1 when any expected line
# is an error and with 0 otherwise, printing nothing to standard error. Lines
# are cut by hand rather than as CMake lists, since calls hold ';' and
# unbalanced brackets.

if(NOT KAHOST OR NOT CASES)
  message(FATAL_ERROR "run_cases.cmake needs -DKAHOST=... and -DCASES=...")
endif()

file(READ "${CASES}" content)
string(REPLACE "\r" "" content "${content}")
string(APPEND content "\n")

set(ncases 0)
set(expected_rc 0)
set(calls "")
set(pending "")
set(lineno 0)
while(NOT content STREQUAL "")
  string(FIND "${content}" "\n" nl)
  string(SUBSTRING "${content}" 0 ${nl} line)
  math(EXPR next "${nl} + 1")
  string(SUBSTRING "${content}" ${next} -1 content)
  math(EXPR lineno "${lineno} + 1")

  if(NOT pending STREQUAL "")
    set(call_${ncases} "${pending}")
    set(expected_${ncases} "${line}")
    set(where_${ncases} "${CASES}:${lineno}")
    if(line MATCHES "^error ")
      set(expected_rc 1)
    endif()
    string(APPEND calls "${pending}\n")
    math(EXPR ncases "${ncases} + 1")
    set(pending "")
  elseif(line MATCHES "^> ")
    string(SUBSTRING "${line}" 2 -1 pending)
    if(pending STREQUAL "")
      message(FATAL_ERROR "${CASES}:${lineno}: empty call")
    endif()
  elseif(line MATCHES "^[ \t]*$" OR line MATCHES "^#")
  else()
    message(FATAL_ERROR "${CASES}:${lineno}: expected '> CALL', got: ${line}")
  endif()
endwhile()
if(NOT pending STREQUAL "")
  message(FATAL_ERROR "${CASES}: the last call has no expected line")
endif()
if(ncases EQUAL 0)
  message(FATAL_ERROR "${CASES}: no cases")
endif()

get_filename_component(name "${CASES}" NAME_WE)
set(input "${CMAKE_CURRENT_BINARY_DIR}/kahost_${name}.in")
file(WRITE "${input}" "${calls}")
execute_process(COMMAND "${KAHOST}" INPUT_FILE "${input}" OUTPUT_VARIABLE output ERROR_VARIABLE errors
                RESULT_VARIABLE rc)
file(REMOVE "${input}")
if(NOT rc EQUAL expected_rc OR NOT errors STREQUAL "")
  message(FATAL_ERROR "kahost exited with ${rc}, expected ${expected_rc}; standard error: ${errors}")
endif()

set(i 0)
while(i LESS ncases)
  if(output STREQUAL "")
    message(FATAL_ERROR "${where_${i}}: no output for: ${call_${i}}")
  endif()
  string(FIND "${output}" "\n" nl)
  if(nl EQUAL -1)
    set(got "${output}")
    set(output "")
  else()
    string(SUBSTRING "${output}" 0 ${nl} got)
    math(EXPR next "${nl} + 1")
    string(SUBSTRING "${output}" ${next} -1 output)
  endif()
  if(NOT got STREQUAL expected_${i})
    message(FATAL_ERROR "${where_${i}}: ${call_${i}}\n  expected: ${expected_${i}}\n  got:      ${got}")
  endif()
  math(EXPR i "${i} + 1")
endwhile()
if(NOT output STREQUAL "")
  message(FATAL_ERROR "kahost printed more lines than there are cases: ${output}")
endif()
message(STATUS "${ncases} passed, 0 failed")
