# Fails when the shared library needs a symbol of the stand-in's own
# namespace (its test hooks and record builders), which a real host does not
# have: loading the library there would fail. The launch counter it reports
# to must be a weak reference, which a host without one leaves null.
#
#   cmake -DNM=path/to/nm -DLIBRARY=path/to/libbitfcns.so -P library_symbols.cmake

if(NOT NM OR NOT LIBRARY)
  message(FATAL_ERROR "library_symbols.cmake needs -DNM=... and -DLIBRARY=...")
endif()
execute_process(COMMAND "${NM}" -D -u -C "${LIBRARY}" OUTPUT_VARIABLE undefined ERROR_VARIABLE errors
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR undefined STREQUAL "")
  message(FATAL_ERROR "${NM} found no undefined symbols in ${LIBRARY} (status ${rc}): ${errors}")
endif()
string(REGEX MATCHALL "[^\n]*kastandin::[^\n]*" standin "${undefined}")
if(standin)
  list(JOIN standin "\n" standin)
  message(FATAL_ERROR "${LIBRARY} needs symbols that only the stand-in host defines:\n${standin}")
endif()
string(REGEX MATCHALL "[^\n]*bitfcnsNoteParallelLaunch[^\n]*" counter "${undefined}")
if(NOT counter MATCHES "^ *w bitfcnsNoteParallelLaunch")
  message(FATAL_ERROR "${LIBRARY} must refer to the launch counter weakly, not as: '${counter}'")
endif()
