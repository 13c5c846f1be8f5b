# kahost_expect(what args text rc expected_out expected_err [output_file]):
# runs ${KAHOST} with the arguments (a list), with the text on standard input
# when it is not empty and its output to output_file when one is given, and
# fails unless its exit status is rc, its output is expected_out and its
# standard error starts with expected_err (is empty when that is empty).
# Included by the scripts that check kahost from the outside; the text goes
# through a file named after the script.

get_filename_component(kahost_expect_name "${CMAKE_SCRIPT_MODE_FILE}" NAME_WE)
set(kahost_expect_input "${CMAKE_CURRENT_BINARY_DIR}/kahost_${kahost_expect_name}.in")

function(kahost_expect what args text rc expected_out expected_err)
  set(redirect "")
  if(NOT text STREQUAL "")
    file(WRITE "${kahost_expect_input}" "${text}")
    set(redirect INPUT_FILE "${kahost_expect_input}")
  endif()
  if(ARGN)
    set(out "")
    execute_process(COMMAND "${KAHOST}" ${args} ${redirect} OUTPUT_FILE ${ARGN} ERROR_VARIABLE err
                    RESULT_VARIABLE got_rc)
  else()
    execute_process(COMMAND "${KAHOST}" ${args} ${redirect} OUTPUT_VARIABLE out ERROR_VARIABLE err
                    RESULT_VARIABLE got_rc)
  endif()
  file(REMOVE "${kahost_expect_input}")
  string(FIND "${err}" "${expected_err}" at)
  if(NOT got_rc EQUAL rc OR NOT out STREQUAL expected_out OR NOT at EQUAL 0
     OR (expected_err STREQUAL "" AND NOT err STREQUAL ""))
    message(FATAL_ERROR "${what}: exit ${got_rc} (expected ${rc}), stdout:\n${out}\nexpected:\n${expected_out}\n"
                        "stderr:\n${err}")
  endif()
endfunction()
