# `cmake --install BUILD --prefix DIR`: the app, its assets, a desktop entry, an
# icon and a manual page in the usual places under DIR. The app finds the
# assets relative to itself (src/app/CMakeLists.txt), so any prefix works.
include(GNUInstallDirs)

install(TARGETS orchard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orchard
  PATTERN "*.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/desktop/orchard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/desktop/orchard.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The bitmap sizes made from it at build time (tools/icons), in NxN/apps/.
install(DIRECTORY ${ORCHARD_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/docs/orchard.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
