# kahost's exit status: 0 when every call succeeded; 1 when any call failed
# (each call still has its line), when the library cannot be loaded or holds
# none of the gateways, or when the output cannot be written, the last three
# with a message on standard error. Usage errors (2) are in options.cmake.
#
#   cmake -DKAHOST=path/to/kahost -DOTHER_LIBRARY=path/to/another.so -P exit_status.cmake

if(NOT KAHOST OR NOT OTHER_LIBRARY)
  message(FATAL_ERROR "exit_status.cmake needs -DKAHOST=... and -DOTHER_LIBRARY=...")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/expect.cmake")

kahost_expect("calls that succeed" "bitand(6, 3);bitor(6, 3)" "" 0 "double 1x1: 2\ndouble 1x1: 7\n" "")
set(invalid_type "error ORVANE:bitcmp:invalidTypeString: the type name differs from the class of the integer input")
kahost_expect("a library error" "bitcmp(int8(1), 'int16');bitor(6, 3)" "" 1 "${invalid_type}\ndouble 1x1: 7\n" "")
kahost_expect("a host error" "bitand(6);bitor(6, 3)" "" 1 "error Not enough input arguments.\ndouble 1x1: 7\n" "")
kahost_expect("a syntax error" "bitor(6, 3);bitand(6 3)" "" 1 "double 1x1: 7\nerror syntax: column 10: expected ',' or ')'\n"
       "")
kahost_expect("a failed line of standard input" "" "bitor(6, 3)\nbitand(6 3)\nbitor(1, 2)\n" 1
       "double 1x1: 7\nerror syntax: column 10: expected ',' or ')'\ndouble 1x1: 3\n" "")
kahost_expect("calls of standard input that succeed" "" "bitor(6, 3)\n" 0 "double 1x1: 7\n" "")

kahost_expect("a library that cannot be loaded" "--lib;/nonexistent/libbitfcns.so;bitand(6, 3)" "" 1 ""
       "kahost: cannot load /nonexistent/libbitfcns.so: ")
kahost_expect("a library without the gateways" "--lib;${OTHER_LIBRARY};bitand(6, 3)" "" 1 ""
       "kahost: ${OTHER_LIBRARY} holds none of the gateways of the bit-functions library\n")

if(EXISTS /dev/full)
  kahost_expect("output to a full device" "bitand(6, 3)" "" 1 "" "kahost: cannot write the output: " /dev/full)
  kahost_expect("output of standard input to a full device" "" "bitand(6, 3)\n" 1 "" "kahost: cannot write the output: "
         /dev/full)
endif()
message(STATUS "exit status passed")
