# kahost's options: -h and --help print the usage and the syntax to standard
# output and exit 0 without loading the library, and --version prints the
# version; an option's value comes in the next argument or after '='; a
# usage error names what was wrong, prints the usage to standard error and
# exits 2.
#
#   cmake -DKAHOST=path/to/kahost -DVERSION=x.y.z -DLIBRARY=path/to/libbitfcns.so -P options.cmake

if(NOT KAHOST OR NOT VERSION OR NOT LIBRARY)
  message(FATAL_ERROR "options.cmake needs -DKAHOST=..., -DVERSION=... and -DLIBRARY=...")
endif()

foreach(option -h --help)
  execute_process(COMMAND "${KAHOST}" --lib /nonexistent/libbitfcns.so ${option}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^usage: kahost" OR NOT err STREQUAL "")
    message(FATAL_ERROR "kahost ${option}: exit ${rc}, stdout:\n${out}\nstderr:\n${err}")
  endif()
  if(option STREQUAL "-h")
    set(short_help "${out}")
  elseif(NOT out STREQUAL short_help)
    message(FATAL_ERROR "kahost --help and -h print different texts")
  endif()
endforeach()

execute_process(COMMAND "${KAHOST}" --lib /nonexistent/libbitfcns.so --version
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "kahost ${VERSION}\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "kahost --version: exit ${rc}, stdout:\n${out}\nstderr:\n${err}")
endif()

# The arguments (split as a shell would) and the first line of standard error.
set(usage_errors
    "--bogus|kahost: unknown option '--bogus'"
    "--bogus=1|kahost: unknown option '--bogus'"
    "-x|kahost: unknown option '-x'"
    "-|kahost: unknown option '-'"
    "--threads|kahost: option '--threads' needs a value"
    "--threads=|kahost: option '--threads' needs a value"
    "--threads 0|kahost: bad value '0' for option '--threads' (a whole number, at least 1)"
    "--threads=2x|kahost: bad value '2x' for option '--threads' (a whole number, at least 1)"
    "--threads 99999999999|kahost: bad value '99999999999' for option '--threads' (a whole number, at least 1)"
    "--lib|kahost: option '--lib' needs a value"
    "--lib=|kahost: option '--lib' needs a value"
    "--help=1|kahost: option '--help' takes no value"
    "--version=1|kahost: option '--version' takes no value")
foreach(case IN LISTS usage_errors)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} shown)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 message)
  separate_arguments(args UNIX_COMMAND "${shown}")
  execute_process(COMMAND "${KAHOST}" "bitand(1, 1)" ${args}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" "${message}\nusage: kahost" at)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT at EQUAL 0)
    message(FATAL_ERROR "kahost ${shown}: exit ${rc}, stdout:\n${out}\nstderr:\n${err}")
  endif()
endforeach()

# Values after '=' or in the next argument.
foreach(shown "--threads=2 --lib=${LIBRARY}" "--threads 2 --lib ${LIBRARY}")
  separate_arguments(args UNIX_COMMAND "${shown}")
  execute_process(COMMAND "${KAHOST}" ${args} "bitand(6, 3)" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "double 1x1: 2\n" OR NOT err STREQUAL "")
    message(FATAL_ERROR "kahost ${shown}: exit ${rc}, stdout:\n${out}\nstderr:\n${err}")
  endif()
endforeach()
message(STATUS "options passed")
