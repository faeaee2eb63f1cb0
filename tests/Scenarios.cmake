# petcare_add_scenarios(PREFIX p [DIR d]): every d/NAME.txt (default: this folder) is a runner
# script, run headless on the build's packages in this folder's build directory, as the test
# p_NAME (or NAME when it already starts with p_). Beside it, optionally:
#   NAME.expect  output fragments that must appear in order
#   NAME.args    extra runner arguments on a line; "exit N" for an expected exit status;
#                "picture FILE WxH" for a JPEG the script saves (relative to the build
#                directory), removed before the run and decoded after it;
#                "golden SHOT.png TOLERANCE" for a screenshot the script takes, compared with
#                golden/SHOT.png beside the script (PETCARE_UPDATE_GOLDEN=1 rewrites it)
function(petcare_add_scenarios)
  cmake_parse_arguments(S "" "PREFIX;DIR" "" ${ARGN})
  if(NOT S_DIR)
    set(S_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT TARGET petcare)
    return()
  endif()
  file(GLOB scripts CONFIGURE_DEPENDS ${S_DIR}/*.txt)
  list(FILTER scripts EXCLUDE REGEX "CMakeLists\\.txt$")
  foreach(script IN LISTS scripts)
    get_filename_component(name ${script} NAME_WE)
    set(args "")
    set(exit 0)
    set(picture "")
    set(pictureSize "")
    set(shot "")
    set(golden "")
    set(tolerance "")
    if(EXISTS ${S_DIR}/${name}.args)
      file(STRINGS ${S_DIR}/${name}.args lines)
      foreach(l IN LISTS lines)
        if(l MATCHES "^exit ([0-9]+)$")
          set(exit ${CMAKE_MATCH_1})
        elseif(l MATCHES "^picture ([^ ]+) ([0-9]+x[0-9]+)$")
          set(picture ${CMAKE_MATCH_1})
          set(pictureSize ${CMAKE_MATCH_2})
          if(NOT IS_ABSOLUTE ${picture})
            set(picture ${CMAKE_CURRENT_BINARY_DIR}/${picture})
          endif()
        elseif(l MATCHES "^golden ([^ ]+) ([0-9.]+)$")
          set(shot ${CMAKE_CURRENT_BINARY_DIR}/${CMAKE_MATCH_1})
          set(golden ${S_DIR}/golden/${CMAKE_MATCH_1})
          set(tolerance ${CMAKE_MATCH_2})
        elseif(NOT l STREQUAL "")
          separate_arguments(lineArgs UNIX_COMMAND "${l}")
          list(APPEND args ${lineArgs})
        endif()
      endforeach()
    endif()
    string(REPLACE ";" "|" argsJoined "${args}")
    if(name MATCHES "^${S_PREFIX}_")
      set(testName ${name})
    else()
      set(testName ${S_PREFIX}_${name})
    endif()
    add_test(NAME ${testName}
      COMMAND ${CMAKE_COMMAND} -DPETCARE=$<TARGET_FILE:petcare> -DPACKAGES=${PETCARE_PACKAGE_DIR}
        -DSCRIPT=${script} "-DARGS=${argsJoined}" -DEXIT=${exit} -DEXPECT=${S_DIR}/${name}.expect
        -DPICTURE=${picture} -DPICTURE_SIZE=${pictureSize}
        -DSHOT=${shot} -DGOLDEN=${golden} -DTOLERANCE=${tolerance} -DIMGDIFF=$<TARGET_FILE:petcare-imgdiff>
        -P ${PROJECT_SOURCE_DIR}/tests/RunScenario.cmake
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # The machine's and the user's parent settings stay out of the scenarios.
    set_tests_properties(${testName} PROPERTIES ENVIRONMENT
      "PETCARE_SYSTEM_SETTINGS=/nonexistent;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/no-config")
  endforeach()
endfunction()
