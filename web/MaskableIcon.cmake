# cmake -DSOURCE=icon.svg -DOUTPUT=maskable.svg -P MaskableIcon.cmake
# Writes the maskable form of a square SVG icon: the board's colour to every
# edge, and the icon's own art scaled into the middle 80 %, the part that a
# launcher's round or rounded mask always keeps.
file(READ "${SOURCE}" svg)
string(REGEX MATCH "viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"" box "${svg}")
if(NOT box OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "${SOURCE}: no square viewBox=\"0 0 N N\"")
endif()
set(side ${CMAKE_MATCH_1})
math(EXPR margin "${side} / 10")
string(REGEX REPLACE "^.*<svg[^>]*>" "" art "${svg}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" art "${art}")
file(WRITE "${OUTPUT}" "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"${side}\" height=\"${side}\" viewBox=\"0 0 ${side} ${side}\">
  <rect width=\"${side}\" height=\"${side}\" fill=\"#283249\"/>
  <g transform=\"translate(${margin} ${margin}) scale(0.8)\">${art}</g>
</svg>
")
