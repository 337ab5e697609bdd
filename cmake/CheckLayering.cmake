# Fails when a file of the layers below the plug-in's glue (lexer, assist,
# reference, platform) includes a header of plugin/: those layers serve the
# plug-in and must build without it.
# Usage: cmake -DSOURCE_DIR=<repository> -P CheckLayering.cmake
set(offenders)
foreach(layer lexer assist reference platform)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.inc)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]plugin/")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      list(APPEND offenders "${name}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "below plugin/, these include plugin/:\n  ${text}")
endif()
