# kahost's options: -h and --help print the usage and the syntax to standard
# output and exit 0 without loading the library; an unknown or incomplete
# option prints the usage to standard error and exits 2.
#
#   cmake -DKAHOST=path/to/kahost -P options.cmake

if(NOT KAHOST)
  message(FATAL_ERROR "options.cmake needs -DKAHOST=...")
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

foreach(shown "--bogus" "-x" "--threads" "--threads 0" "--threads 2x" "--lib")
  separate_arguments(args UNIX_COMMAND "${shown}")
  execute_process(COMMAND "${KAHOST}" "bitand(1, 1)" ${args}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^usage: kahost")
    message(FATAL_ERROR "kahost ${shown}: exit ${rc}, stdout:\n${out}\nstderr:\n${err}")
  endif()
endforeach()
message(STATUS "options passed")
