# Runs petcare without any display; passes on a non-zero exit with one line naming --headless.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
  --unset=SDL_VIDEODRIVER ${PETCARE} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out
  TIMEOUT 20)
string(REGEX MATCHALL "\n" lines "${err}")
list(LENGTH lines count)
if(rc EQUAL 0 OR NOT count EQUAL 1 OR NOT err MATCHES "no display.*--headless")
  message(FATAL_ERROR "exit ${rc}, stderr: ${err}")
endif()
