# petcare_add_package(MODULE <module> [DEPENDS <targets or files>...])
#
# Compiles assets/<module>/ into ${PETCARE_PACKAGE_DIR}/<package>.pkg, where <package> is the
# library's `package` name (read from assets/<module>/library.txt; default: the module name).
# Defines the target petcare_package_<module>, part of the ALL target petcare_packages.
# Rasterisations are cached in ${CMAKE_BINARY_DIR}/assetc-cache/<module>/ by content hash.
function(petcare_add_package)
  cmake_parse_arguments(ARG "" "MODULE" "DEPENDS" ${ARGN})
  if(NOT ARG_MODULE)
    message(FATAL_ERROR "petcare_add_package: MODULE is required")
  endif()
  set(module_dir ${PROJECT_SOURCE_DIR}/assets/${ARG_MODULE})
  if(NOT EXISTS ${module_dir}/library.txt)
    message(FATAL_ERROR "petcare_add_package: ${module_dir}/library.txt does not exist")
  endif()
  if(TARGET petcare_package_${ARG_MODULE})
    return()
  endif()

  # The package name decides the output; re-configure when library.txt changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${module_dir}/library.txt)
  set(package ${ARG_MODULE})
  file(STRINGS ${module_dir}/library.txt package_lines REGEX "^[ \t]*package[ \t]+[^ \t#]+")
  foreach(line IN LISTS package_lines)
    string(REGEX REPLACE "^[ \t]*package[ \t]+([^ \t#]+).*" "\\1" package "${line}")
  endforeach()

  file(GLOB_RECURSE module_files CONFIGURE_DEPENDS ${module_dir}/*)
  set(output ${PETCARE_PACKAGE_DIR}/${package}.pkg)
  set(generated ${CMAKE_BINARY_DIR}/generated/${ARG_MODULE})
  set(depends ${module_files} petcare-assetc ${ARG_DEPENDS})
  if(TARGET petcare_sounds_${ARG_MODULE})
    list(APPEND depends petcare_sounds_${ARG_MODULE} ${generated}/sounds.stamp)
  endif()
  set(depfile ${CMAKE_BINARY_DIR}/assetc-cache/${ARG_MODULE}.d)

  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PETCARE_PACKAGE_DIR} ${CMAKE_BINARY_DIR}/assetc-cache
    COMMAND petcare-assetc assets/${ARG_MODULE} -o ${output} --generated ${generated}
            --cache ${CMAKE_BINARY_DIR}/assetc-cache/${ARG_MODULE} --depfile ${depfile}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DEPENDS ${depends}
    DEPFILE ${depfile}
    COMMENT "Compiling the package ${package}.pkg from assets/${ARG_MODULE}"
    VERBATIM)
  add_custom_target(petcare_package_${ARG_MODULE} DEPENDS ${output})
  if(NOT TARGET petcare_packages)
    add_custom_target(petcare_packages ALL)
  endif()
  add_dependencies(petcare_packages petcare_package_${ARG_MODULE})
endfunction()
