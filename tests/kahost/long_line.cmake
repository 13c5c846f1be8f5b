# kahost reads a line of standard input up to its limit of 1048576 bytes; a
# longer one gives one syntax error, and the next line is read as usual.
#
#   cmake -DKAHOST=path/to/kahost -P long_line.cmake

if(NOT KAHOST)
  message(FATAL_ERROR "long_line.cmake needs -DKAHOST=...")
endif()

set(limit 1048576)
set(call "bitand(1, 3)")
string(LENGTH "${call}" length)
math(EXPR pad "${limit} - ${length}")
string(REPEAT " " ${pad} spaces)
set(input "${CMAKE_CURRENT_BINARY_DIR}/kahost_long_line.in")
file(WRITE "${input}" "${call}${spaces}\n${call}${spaces} \nbitand(6, 3)\n")
execute_process(COMMAND "${KAHOST}" INPUT_FILE "${input}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE "${input}")
set(expected "double 1x1: 1\nerror syntax: line longer than ${limit} bytes\ndouble 1x1: 2\n")
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "kahost exited with ${rc}; expected:\n${expected}got:\n${out}${err}")
endif()
message(STATUS "long lines passed")
