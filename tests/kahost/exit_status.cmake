# kahost's exit status: 0 when every call succeeded; 1 when any call failed
# (each call still has its line), when the library cannot be loaded or holds
# none of the gateways, or when the output cannot be written, the last three
# with a message on standard error. Usage errors (2) are in options.cmake.
#
#   cmake -DKAHOST=path/to/kahost -DOTHER_LIBRARY=path/to/another.so -P exit_status.cmake

if(NOT KAHOST OR NOT OTHER_LIBRARY)
  message(FATAL_ERROR "exit_status.cmake needs -DKAHOST=... and -DOTHER_LIBRARY=...")
endif()

set(input "${CMAKE_CURRENT_BINARY_DIR}/kahost_exit_status.in")
# Runs kahost with the arguments (and the text on standard input when it is
# not empty; the output to the file given after the fixed arguments, if any)
# and compares its exit status, its output and the start of its standard
# error.
function(expect what args text rc expected_out expected_err)
  set(redirect "")
  if(NOT text STREQUAL "")
    file(WRITE "${input}" "${text}")
    set(redirect INPUT_FILE "${input}")
  endif()
  if(ARGN)
    # The output goes to the file named.
    set(out "")
    execute_process(COMMAND "${KAHOST}" ${args} ${redirect} OUTPUT_FILE ${ARGN} ERROR_VARIABLE err
                    RESULT_VARIABLE got_rc)
  else()
    execute_process(COMMAND "${KAHOST}" ${args} ${redirect} OUTPUT_VARIABLE out ERROR_VARIABLE err
                    RESULT_VARIABLE got_rc)
  endif()
  file(REMOVE "${input}")
  string(FIND "${err}" "${expected_err}" at)
  if(NOT got_rc EQUAL rc OR NOT out STREQUAL expected_out OR NOT at EQUAL 0
     OR (expected_err STREQUAL "" AND NOT err STREQUAL ""))
    message(FATAL_ERROR "${what}: exit ${got_rc} (expected ${rc}), stdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

expect("calls that succeed" "bitand(6, 3);bitor(6, 3)" "" 0 "double 1x1: 2\ndouble 1x1: 7\n" "")
set(invalid_type "error ORVANE:bitcmp:invalidTypeString: the type name differs from the class of the integer input")
expect("a library error" "bitcmp(int8(1), 'int16');bitor(6, 3)" "" 1 "${invalid_type}\ndouble 1x1: 7\n" "")
expect("a host error" "bitand(6);bitor(6, 3)" "" 1 "error Not enough input arguments.\ndouble 1x1: 7\n" "")
expect("a syntax error" "bitor(6, 3);bitand(6 3)" "" 1 "double 1x1: 7\nerror syntax: column 10: expected ',' or ')'\n"
       "")
expect("a failed line of standard input" "" "bitor(6, 3)\nbitand(6 3)\nbitor(1, 2)\n" 1
       "double 1x1: 7\nerror syntax: column 10: expected ',' or ')'\ndouble 1x1: 3\n" "")
expect("calls of standard input that succeed" "" "bitor(6, 3)\n" 0 "double 1x1: 7\n" "")

expect("a library that cannot be loaded" "--lib;/nonexistent/libbitfcns.so;bitand(6, 3)" "" 1 ""
       "kahost: cannot load /nonexistent/libbitfcns.so: ")
expect("a library without the gateways" "--lib;${OTHER_LIBRARY};bitand(6, 3)" "" 1 ""
       "kahost: ${OTHER_LIBRARY} holds none of the gateways of the bit-functions library\n")

if(EXISTS /dev/full)
  expect("output to a full device" "bitand(6, 3)" "" 1 "" "kahost: cannot write the output: " /dev/full)
  expect("output of standard input to a full device" "" "bitand(6, 3)\n" 1 "" "kahost: cannot write the output: "
         /dev/full)
endif()
message(STATUS "exit status passed")
