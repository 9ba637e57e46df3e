# Fails when a source file includes a header of a layer above its own, or of a folder its
# layer may not reach. Run by CTest (the Layers test) as: cmake -DSOURCE_DIR=... -P CheckLayers.cmake
#
# The folders of src/ from the bottom up. Each one may include itself and the folders listed
# after its name, which must all stand earlier in the list: so the allowed graph has no cycle.
cmake_minimum_required(VERSION 3.20)

set(LAYERS
  "platform"
  "platform/sdl:platform"
  "platform/desktop:platform"
  "platform/web:platform,platform/sdl"
  "toolkit:platform"
  "frame:platform,toolkit"
  "services:platform,toolkit,frame"
  "board:platform,toolkit,frame,services"
  "records:platform,toolkit,frame,services,board"
  "play:platform,toolkit,frame,services,board,records"
  "shell:platform,toolkit,frame,services,board,records"
  "results:platform,toolkit,frame,services,board,records,play,shell"
  "tools:platform,toolkit,frame,board"
  "level:platform,toolkit,frame,services,board,records,play,shell,results"
  "app:platform,platform/sdl,platform/desktop,platform/web,toolkit,frame,services,board,records,play,shell,results,tools,level")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<the checkout>")
endif()

set(known)
foreach(entry IN LISTS LAYERS)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 folder)
  set(allowed "")
  list(LENGTH parts count)
  if(count GREATER 1)
    list(GET parts 1 allowed)
    string(REPLACE "," ";" allowed "${allowed}")
  endif()
  foreach(below IN LISTS allowed)
    if(NOT below IN_LIST known)
      message(FATAL_ERROR "CheckLayers: ${folder} may include ${below}, which is not below it")
    endif()
  endforeach()
  list(APPEND known "${folder}")
  set(ALLOWED_${folder} "${folder};${allowed}")
endforeach()

# The layer a path under src/ belongs to: platform/sdl, platform/web and platform/desktop are
# the backends' own; board/lists is board and app/web is app.
function(layer_of path out)
  if(path MATCHES "^(platform/sdl|platform/web|platform/desktop)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([a-z_]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "app" PARENT_SCOPE)  # main.cpp
  endif()
endfunction()

set(failures "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
foreach(source IN LISTS sources)
  layer_of("${source}" from)
  if(NOT DEFINED ALLOWED_${from})
    list(APPEND failures "src/${source}: the folder ${from} has no place in the layers")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # a header beside the file
    endif()
    layer_of("${header}" to)
    if(to IN_LIST ALLOWED_${from})
      continue()
    endif()
    list(APPEND failures "src/${source} includes ${header}: ${from} may not include ${to}")
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "The includes follow the layers")
