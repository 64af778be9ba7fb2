# The browser build (WebAssembly, emscripten): only the game's libraries, the
# SDL and web front ends and the app, linked into orchard.js + orchard.wasm +
# orchard.data (the packed assets and font) beside index.html. scripts/web
# configures it with the prefix that scripts/web-prefix builds:
#   emcmake cmake -S . -B build/web-cmake -DORCHARD_WEB_PREFIX=<prefix>
# No tests, tools or benchmarks here; the browser test (tests/web) drives the page.
if(NOT ORCHARD_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DORCHARD_WEB_PREFIX=<folder made by scripts/web-prefix>")
endif()
list(PREPEND CMAKE_PREFIX_PATH "${ORCHARD_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${ORCHARD_WEB_PREFIX}")

# nlohmann-json exceptions cross the link: every object is built with them on.
# The C++20 library parts that emscripten 3.1.6's libc++ lacks come from web/compat.
add_compile_options(-fexceptions "SHELL:-isystem ${PROJECT_SOURCE_DIR}/web/compat/include"
  "SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/LibcxxCompat.h"
  # clang 14 takes the coroutines of that <coroutine> for experimental ones.
  -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Built without pthreads: the platform target's Threads::Threads links nothing here.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()
find_package(box2d 2.4 REQUIRED)
find_package(SDL2 REQUIRED)
# SDL2_image's package file names these even when stb decodes PNG; nothing links them.
foreach(unused JPEG::JPEG PNG::PNG)
  if(NOT TARGET ${unused})
    add_library(${unused} INTERFACE IMPORTED)
  endif()
endforeach()
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
# The prefix holds static libraries only, exported as NAME::NAME-static; the
# front end links NAME::NAME as on the desktop. Linking the targets (never
# -lSDL2_mixer and the like, which emcc takes for its own ports) keeps it offline.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
# Header-only: Debian's headers (nlohmann-json3-dev), copied so that the
# system's include folder, made for the host, is not searched.
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (scripts/deps)")
endif()
file(COPY /usr/include/nlohmann DESTINATION "${CMAKE_BINARY_DIR}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${CMAKE_BINARY_DIR}/include")

add_subdirectory(src/platform)
add_subdirectory(src/engine)
add_subdirectory(src/engine/ui)
add_subdirectory(src/game/levels)
add_subdirectory(src/game/model)
add_subdirectory(src/frontend_sdl)
add_subdirectory(src/frontend_web)
add_subdirectory(src/launch)
add_subdirectory(src/replay)
add_subdirectory(src/app)
add_subdirectory(src/game)

set(web_out "${CMAKE_BINARY_DIR}/site")
add_executable(orchard_web src/app/web/WebMain.cpp src/app/web/WebState.cpp)
target_link_libraries(orchard_web PRIVATE orchard_app orchard_web_frontend orchard_game orchard_sdl orchard_platform
  nlohmann_json::nlohmann_json)
orchard_warnings(orchard_web)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# The font cut down to the characters the game can draw: ASCII and Latin-1
# (typed addresses and names), the punctuation, arrows and signs its texts use.
# Hinting stays, so the letters look as on the desktop. Debian's fonttools.
set(font_subset "${CMAKE_BINARY_DIR}/DejaVuSans.ttf")
set(font_characters "U+0020-007E,U+00A0-00FF,U+0131,U+0152-0153,U+2010-2027,U+2030,U+2039-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+2715,U+FFFD")
add_custom_command(OUTPUT "${font_subset}"
  COMMAND /usr/bin/python3 -m fontTools.subset "${font}" "--unicodes=${font_characters}" --layout-features=kern
    "--output-file=${font_subset}"
  DEPENDS "${font}"
  COMMENT "Cutting DejaVu Sans down to the characters the game draws"
  VERBATIM)
add_custom_target(orchard_web_font DEPENDS "${font_subset}")

# The assets as the browser downloads them, the sounds in a smaller form (web/pack_assets.py).
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
set(packed_assets "${CMAKE_BINARY_DIR}/assets")
add_custom_command(OUTPUT "${packed_assets}/.packed"
  COMMAND python3 "${PROJECT_SOURCE_DIR}/web/pack_assets.py" "${PROJECT_SOURCE_DIR}/assets" "${packed_assets}"
  DEPENDS ${asset_files} "${PROJECT_SOURCE_DIR}/web/pack_assets.py"
  COMMENT "Packing the assets for the browser"
  VERBATIM)
add_custom_target(orchard_web_assets DEPENDS "${packed_assets}/.packed")

file(WRITE "${CMAKE_BINARY_DIR}/library_funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(orchard_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMALLOC=emmalloc
  "-sEXPORTED_FUNCTIONS=_main,_orchard_web_state,_orchard_web_stop,_orchard_web_notice" "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library_orchard.js"
  "SHELL:--preload-file ${packed_assets}@/assets" "SHELL:--preload-file ${font_subset}@${font}")
add_dependencies(orchard_web orchard_web_font orchard_web_assets)
set_target_properties(orchard_web PROPERTIES OUTPUT_NAME orchard RUNTIME_OUTPUT_DIRECTORY "${web_out}"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/library_orchard.js;${font_subset};${packed_assets}/.packed")
# Emscripten's JS optimiser needs Debian's acorn, which a node from elsewhere
# (such as NodeSource's) does not find by itself.
set_property(TARGET orchard_web PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The web app's icons, rasterised from our SVG at build time as the desktop's
# are, by the same tool built for node (node 20's fetch cannot read the
# program's own file, hence --no-experimental-fetch): 192 and 512 pixels, and a maskable one whose art keeps to the
# middle 80 % over the board's colour, for launchers that cut icons to shape.
add_executable(web_icon_png tools/icons/main.cpp)
target_link_libraries(web_icon_png PRIVATE orchard_sdl)
target_link_options(web_icon_png PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json")
set_property(TARGET web_icon_png PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
set(icon_svg "${PROJECT_SOURCE_DIR}/src/app/desktop/orchard.svg")
set(maskable_svg "${CMAKE_BINARY_DIR}/icons/orchard-maskable.svg")
set(web_icons "${web_out}/icons/192x192/apps/orchard.png" "${web_out}/icons/512x512/apps/orchard.png"
  "${web_out}/icons/512x512/apps/orchard-maskable.png")
add_custom_command(OUTPUT ${web_icons}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${icon_svg} -DOUTPUT=${maskable_svg} -P "${PROJECT_SOURCE_DIR}/web/MaskableIcon.cmake"
  COMMAND node --no-experimental-fetch "$<TARGET_FILE:web_icon_png>" "${icon_svg}" "${web_out}/icons" 192 512
  COMMAND node --no-experimental-fetch "$<TARGET_FILE:web_icon_png>" "${maskable_svg}" "${web_out}/icons" 512
  DEPENDS web_icon_png "${icon_svg}" "${PROJECT_SOURCE_DIR}/web/MaskableIcon.cmake"
  COMMENT "Rasterising the web app's icons"
  VERBATIM)
add_custom_target(orchard_web_icons ALL DEPENDS ${web_icons})
