# `cmake --install BUILD --prefix DIR`: the app, its assets, a desktop entry, an
# icon, the software centres' entry, a manual page and a recorded game in the
# usual places under DIR. The app finds the assets relative to itself
# (src/app/CMakeLists.txt), so any prefix works.
include(GNUInstallDirs)

install(TARGETS orchard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${ORCHARD_INSTALL_ASSETSDIR}
  PATTERN "*.md" EXCLUDE)
# The desktop entry and the AppStream entry are named by the app's id (docs/package.md).
install(FILES ${PROJECT_SOURCE_DIR}/src/app/desktop/alt.orchard.game.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/metainfo/alt.orchard.game.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/desktop/orchard.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The bitmap sizes made from it at build time (tools/icons), in NxN/apps/.
install(DIRECTORY ${ORCHARD_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PROJECT_SOURCE_DIR}/docs/orchard.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# A won first level to watch (`orchard --replay FILE`), and what the package's check plays.
install(FILES ${PROJECT_SOURCE_DIR}/docs/replays/level_1.replay DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
