# Install rules, desktop integration and the Debian package of the game.
include(GNUInstallDirs)

set(BP_APP_ID "io.github.bubblepaws.bubblepaws" CACHE STRING "AppStream component id")
set(BP_HOMEPAGE "https://bubblepaws.example.org" CACHE STRING
    "Public homepage; the AppStream screenshots are expected under <homepage>/screenshots/")

install(TARGETS bubblepaws RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game looks for its assets in <prefix>/share/bubblepaws beside <prefix>/bin.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bubblepaws)
install(FILES ${CMAKE_SOURCE_DIR}/dist/bubblepaws.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/bubblepaws.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/bubblepaws.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
configure_file(${CMAKE_SOURCE_DIR}/dist/bubblepaws.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${BP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${BP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dist/screenshots/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bubblepaws/screenshots OPTIONAL)

# Packaging builds only what it installs (not the tools, tests and benchmarks).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bubblepaws)
set(CPACK_PACKAGE_VENDOR "Bubble Paws developers")
set(CPACK_PACKAGE_CONTACT "Bubble Paws developers <bubblepaws@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual bubble shooter with a cat, for one finger or one mouse")
set(CPACK_PACKAGE_DESCRIPTION "Aim, bounce and pop bubbles: 120 puzzle levels and an endless mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text font is loaded at run time, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BP_HOMEPAGE})
include(CPack)
