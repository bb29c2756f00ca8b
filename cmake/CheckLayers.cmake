# Fails when a source file includes a folder that its layer may not use.
#
# The layer table is the one in the README's Layout section: rows of the form
#   | 3 | `draw` | core | ... |
# A file may include its own folder and folders of a lower level, never a folder of its own level
# (siblings stay apart) nor of a higher one. Core folders never include a Qt Widgets header.
# Includes inside src are rooted ("folder/File.h"), so every arrow can be read off the line.
#
# cmake -DSOURCE_DIR=<src> -DREADME=<README.md> -DWIDGETS_INCLUDE_DIR=<.../QtWidgets> -P CheckLayers.cmake

cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE_DIR README WIDGETS_INCLUDE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "layers: ${var} is not set")
  endif()
endforeach()

# The table.
file(STRINGS "${README}" rows REGEX "^\\| *[0-9]+ *\\| *`")
set(folders "")
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^\\| *([0-9]+) *\\|([^|]+)\\| *(core|widgets) *\\|")
    message(FATAL_ERROR "layers: a table row reads oddly: ${row}")
  endif()
  set(level ${CMAKE_MATCH_1})
  set(kind ${CMAKE_MATCH_3})
  string(REGEX MATCHALL "`[a-z]+`" names "${CMAKE_MATCH_2}")
  foreach(name IN LISTS names)
    string(REPLACE "`" "" name "${name}")
    set(level_${name} ${level})
    set(kind_${name} ${kind})
    list(APPEND folders ${name})
  endforeach()
endforeach()
if(NOT folders)
  message(FATAL_ERROR "layers: no layer table found in ${README}")
endif()

# What Qt Widgets provides, by header name.
file(GLOB widget_headers RELATIVE "${WIDGETS_INCLUDE_DIR}" "${WIDGETS_INCLUDE_DIR}/Q*")
if(NOT widget_headers)
  message(FATAL_ERROR "layers: no Qt Widgets headers in ${WIDGETS_INCLUDE_DIR}")
endif()

set(faults "")
set(checked 0)
file(GLOB top_entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(entry IN LISTS top_entries)
  if(IS_DIRECTORY "${SOURCE_DIR}/${entry}" AND NOT entry IN_LIST folders)
    list(APPEND faults "src/${entry}: a folder the layer table does not name")
  endif()
endforeach()

foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      math(EXPR checked "${checked} + 1")
      if(line MATCHES "\"([^\"]+)\"")
        set(target "${CMAKE_MATCH_1}")
        if(NOT target MATCHES "\\.h$")
          continue() # generated moc output
        endif()
        if(NOT target MATCHES "^([a-z]+)/")
          list(APPEND faults "src/${source}: \"${target}\" is not rooted in a folder")
          continue()
        endif()
        set(to "${CMAKE_MATCH_1}")
        if(to STREQUAL folder)
          continue()
        endif()
        if(NOT DEFINED level_${to})
          list(APPEND faults "src/${source}: \"${target}\" names a folder outside the table")
        elseif(NOT level_${to} LESS level_${folder})
          list(APPEND faults
            "src/${source}: \"${target}\" (${to}, level ${level_${to}}) is not below ${folder} (level ${level_${folder}})")
        endif()
      elseif(kind_${folder} STREQUAL "core" AND line MATCHES "<([^>]+)>")
        set(target "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "^QtWidgets/" "" name "${target}")
        if(target MATCHES "^QtWidgets" OR name IN_LIST widget_headers)
          list(APPEND faults "src/${source}: <${target}> is a widget header in a core folder")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n  " shown "${faults}")
  message(FATAL_ERROR "layers: ${count} include(s) against the layer table:\n  ${shown}")
endif()
message(STATUS "layers: ${checked} includes follow the layer table")
