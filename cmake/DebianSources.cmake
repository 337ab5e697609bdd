# Third-party sources the Windows DLL compiles in, brought in from the
# distribution's source packages by a script of scripts/ (at the version of
# the installed -dev package the native build links) and kept in the build
# tree, or taken from a directory the cache variable names.
#
# brindlewick_debian_sources(RESULT CACHE_VARIABLE SCRIPT NAME FILE...)
# sets RESULT to the directory holding every FILE: CACHE_VARIABLE's value
# when set, else <tree>/_deps/NAME, filled once by SCRIPT DIRECTORY WORKDIR.
function(brindlewick_debian_sources result cache_variable script name)
  set(files ${ARGN})
  if(${cache_variable})
    set(dir ${${cache_variable}})
  else()
    set(dir ${CMAKE_BINARY_DIR}/_deps/${name})
    set(complete TRUE)
    foreach(file ${files})
      if(NOT EXISTS ${dir}/${file})
        set(complete FALSE)
      endif()
    endforeach()
    if(NOT complete)
      message(STATUS "Bringing in ${name} from the distribution's sources into ${dir}")
      execute_process(
        COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/${script} ${dir} ${CMAKE_BINARY_DIR}/_deps/${name}-work
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "Could not bring in ${name} (${status}); "
          "set ${cache_variable} to a directory with ${files}")
      endif()
    endif()
  endif()
  foreach(file ${files})
    if(NOT EXISTS ${dir}/${file})
      message(FATAL_ERROR "${dir}/${file} not found (${cache_variable})")
    endif()
  endforeach()
  message(STATUS "${name}: ${dir}")
  set(${result} ${dir} PARENT_SCOPE)
endfunction()
