# Fails when a file under src/ includes a header of a layer that its own layer
# may not use. Run by CTest as
#   cmake -DSOURCE_DIR=<repository> -P CheckLayers.cmake
# and names the file, the line and the arrow that goes the wrong way.
#
# The layers, bottom up (the README's layout section says the same):
#   platform      phone-side services; uses nothing of ours
#   engine        our engine with its widgets (engine/ui); uses platform
#   game          the game; uses engine and platform
#     game/model  its rules model: only its own headers and the standard library
#   frontend_sdl  the window front end; uses engine and platform
#   frontend_web  the browser front end (WebAssembly build); uses frontend_sdl, engine and platform
#   headless      the test front end; uses engine and platform
#   app           wires everything (main.cpp belongs to it)
# Tools and tests may use every layer, so they are not read here.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<repository> -P CheckLayers.cmake")
endif()

set(layers platform engine game frontend_sdl frontend_web headless app)
set(allowed_platform platform)
set(allowed_engine engine platform)
set(allowed_game game engine platform)
set(allowed_frontend_sdl frontend_sdl engine platform)
set(allowed_frontend_web frontend_web frontend_sdl engine platform)
set(allowed_headless headless engine platform)
set(allowed_app ${layers})

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
list(SORT sources)

set(wrong 0)
foreach(source IN LISTS sources)
  if(source STREQUAL "src/main.cpp")
    set(layer app)
  else()
    string(REGEX MATCH "^src/([^/]+)/" _ "${source}")
    set(layer "${CMAKE_MATCH_1}")
  endif()
  if(NOT layer IN_LIST layers)
    message(NOTICE "${source}: in no known layer; add its folder to tests/layers/CheckLayers.cmake")
    math(EXPR wrong "${wrong} + 1")
    continue()
  endif()

  file(STRINGS "${SOURCE_DIR}/${source}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # The model's angle includes are the standard library's; a library's
    # header names its folder.
    if(source MATCHES "^src/game/model/" AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*/[^>]*)>")
      message(NOTICE "${source}:${number}: game/model -> <${CMAKE_MATCH_1}> goes the wrong way (the rules model uses only the standard library)")
      math(EXPR wrong "${wrong} + 1")
      continue()
    endif()
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    # A header named without a folder sits beside the file: same layer.
    if(NOT header MATCHES "^([^/]+)/")
      continue()
    endif()
    set(target "${CMAKE_MATCH_1}")
    if(source MATCHES "^src/game/model/" AND NOT header MATCHES "^game/model/")
      message(NOTICE "${source}:${number}: game/model -> ${header} goes the wrong way (the rules model uses only itself)")
      math(EXPR wrong "${wrong} + 1")
      continue()
    endif()
    if(NOT target IN_LIST layers)
      continue()
    endif()
    if(NOT target IN_LIST allowed_${layer})
      message(NOTICE "${source}:${number}: ${layer} -> ${target} goes the wrong way (#include \"${header}\")")
      math(EXPR wrong "${wrong} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) against the layers in ${count} files")
endif()
message(STATUS "layers kept in ${count} files")
