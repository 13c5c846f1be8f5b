# kahost's reading of standard input: a line holds up to 1048576 bytes, and a
# longer one gives one syntax error, the next line being read as usual; blank
# lines and comment lines (first non-blank character '#') give no output; a
# UTF-8 byte-order mark is skipped at the start of the first line only. Each
# input is given with the exit status and the output it must give.
#
#   cmake -DKAHOST=path/to/kahost -P standard_input.cmake

if(NOT KAHOST)
  message(FATAL_ERROR "standard_input.cmake needs -DKAHOST=...")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/expect.cmake")
# Runs kahost on the text and compares its exit status and output.
function(expect what text rc expected)
  kahost_expect("${what}" "" "${text}" ${rc} "${expected}" "")
endfunction()

set(limit 1048576)
set(call "bitand(1, 3)")
string(LENGTH "${call}" length)
math(EXPR pad "${limit} - ${length}")
string(REPEAT " " ${pad} spaces)
expect("long lines" "${call}${spaces}\n${call}${spaces} \nbitand(6, 3)\n" 1
       "double 1x1: 1\nerror syntax: line longer than ${limit} bytes\ndouble 1x1: 2\n")

expect("comments and blank lines" "# a comment\nbitand(6, 3)\n\n  \t# indented\n \t \r\n#\nbitor(4, 1)\n" 0
       "double 1x1: 2\ndouble 1x1: 5\n")
expect("a '#' after the call" "bitand(6, 3) # no comment\n" 1 "error syntax: column 14: trailing text after the call\n")
expect("no newline at the end" "bitand(6, 3)" 0 "double 1x1: 2\n")

string(ASCII 239 187 191 bom)
expect("byte-order mark" "${bom}bitand(6, 3)\nbitand(5, 3)\n" 0 "double 1x1: 2\ndouble 1x1: 1\n")
expect("byte-order mark before a comment" "${bom}# calls\nbitand(5, 3)\n" 0 "double 1x1: 1\n")
expect("byte-order mark alone" "${bom}\nbitand(5, 3)\n" 0 "double 1x1: 1\n")
expect("byte-order mark on the second line" "bitand(6, 3)\n${bom}bitand(5, 3)\n" 1
       "double 1x1: 2\nerror syntax: column 1: expected a function name\n")
# The mark is not counted in the line's length.
expect("byte-order mark on a full line" "${bom}${call}${spaces}\n" 0 "double 1x1: 1\n")
message(STATUS "standard input passed")
