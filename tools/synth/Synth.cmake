# petcare_generate_sounds(MODULE <module>)
#
# When assets/<module>/sounds.txt exists, renders it with petcare-synth into
# ${CMAKE_BINARY_DIR}/generated/<module>/sounds/ and defines the target
# petcare_sounds_<module> (part of the ALL target petcare_sounds). Calling it
# twice for one module is harmless.
function(petcare_generate_sounds)
  cmake_parse_arguments(ARG "" "MODULE" "" ${ARGN})
  if(NOT ARG_MODULE)
    message(FATAL_ERROR "petcare_generate_sounds: MODULE is required")
  endif()
  set(recipe ${PROJECT_SOURCE_DIR}/assets/${ARG_MODULE}/sounds.txt)
  if(NOT EXISTS ${recipe} OR TARGET petcare_sounds_${ARG_MODULE})
    return()
  endif()
  # The sound names decide the outputs; re-configure when the recipe changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})
  file(STRINGS ${recipe} lines REGEX "^[ \t]*sound[ \t]+[A-Za-z0-9_-]+")
  set(out_dir ${CMAKE_BINARY_DIR}/generated/${ARG_MODULE}/sounds)
  set(stamp ${CMAKE_BINARY_DIR}/generated/${ARG_MODULE}/sounds.stamp)
  set(outputs ${stamp})
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*sound[ \t]+([A-Za-z0-9_-]+).*" "\\1" name "${line}")
    list(APPEND outputs ${out_dir}/${name}.wav)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND petcare-synth ${recipe} ${out_dir} --stamp ${stamp}
    DEPENDS ${recipe} petcare-synth
    COMMENT "Synthesising the sounds of ${ARG_MODULE}"
    VERBATIM)
  add_custom_target(petcare_sounds_${ARG_MODULE} DEPENDS ${outputs})
  if(NOT TARGET petcare_sounds)
    add_custom_target(petcare_sounds ALL)
  endif()
  add_dependencies(petcare_sounds petcare_sounds_${ARG_MODULE})
endfunction()

# Every module with a recipe gets its sounds, before the packages are defined.
file(GLOB petcare_sound_recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*/sounds.txt)
foreach(recipe IN LISTS petcare_sound_recipes)
  get_filename_component(module_dir ${recipe} DIRECTORY)
  get_filename_component(module ${module_dir} NAME)
  petcare_generate_sounds(MODULE ${module})
endforeach()
