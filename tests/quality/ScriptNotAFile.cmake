# Runs petcare --headless --script SCRIPT; passes on exit 2 with "is not a file".
execute_process(COMMAND ${PETCARE} --headless --script ${SCRIPT} RESULT_VARIABLE rc
  ERROR_VARIABLE err OUTPUT_VARIABLE out TIMEOUT 20)
if(NOT rc EQUAL 2 OR NOT err MATCHES "is not a file")
  message(FATAL_ERROR "exit ${rc}, stderr: ${err}, stdout: ${out}")
endif()
