# Install rules, desktop integration and the Debian package of the game.
include(GNUInstallDirs)

set(BP_APP_ID "io.github.bubblepaws.bubblepaws" CACHE STRING "AppStream component id")
# Addresses are the packager's to give: what is left empty is left out of the AppStream data
# and the package, rather than pointing at a made-up site.
set(BP_HOMEPAGE "" CACHE STRING "Public homepage (empty: none is named)")
set(BP_SCREENSHOTS_URL "" CACHE STRING
    "Address under which the files of dist/screenshots/ are published (empty: no screenshots listed)")
set(BP_BUGTRACKER "" CACHE STRING "Where players report bugs (empty: none is named)")
set(BP_MAINTAINER "Bubble Paws developers <bubblepaws@example.org>" CACHE STRING
    "The package's Maintainer and the changelog's signer")
# Debian's games policy puts the program in /usr/games and its data in /usr/share/games; a plain
# install keeps the usual bin/ and share/ of its prefix.
option(BP_DEBIAN_LAYOUT "Install in Debian's games layout (games/, share/games/)" OFF)
if(BP_DEBIAN_LAYOUT)
  set(BP_INSTALL_BINDIR games)
  set(BP_INSTALL_ASSETSDIR ${CMAKE_INSTALL_DATADIR}/games/bubblepaws)
else()
  set(BP_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(BP_INSTALL_ASSETSDIR ${CMAKE_INSTALL_DATADIR}/bubblepaws)
endif()
set(BP_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/bubblepaws)

# The releases, newest first, from the Debian changelog: "bubblepaws (VERSION) ..." headers and
# their " -- NAME  Day, DD Mon YYYY HH:MM:SS +ZZZZ" trailers.
file(STRINGS ${CMAKE_SOURCE_DIR}/dist/debian/changelog bp_changelog_lines)
set(BP_METAINFO_RELEASES "")
set(BP_RELEASE_DATE "")
set(bp_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(line IN LISTS bp_changelog_lines)
  if(line MATCHES "^bubblepaws \\(([^)]+)\\)")
    set(bp_release_version ${CMAKE_MATCH_1})
  elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(bp_day ${CMAKE_MATCH_1})
    set(bp_year ${CMAKE_MATCH_3})
    list(FIND bp_months ${CMAKE_MATCH_2} bp_month)
    math(EXPR bp_month "${bp_month} + 1")
    string(LENGTH "${bp_day}" bp_len)
    if(bp_len EQUAL 1)
      set(bp_day "0${bp_day}")
    endif()
    if(bp_month LESS 10)
      set(bp_month "0${bp_month}")
    endif()
    set(bp_date "${bp_year}-${bp_month}-${bp_day}")
    if(NOT BP_RELEASE_DATE)
      set(BP_RELEASE_DATE ${bp_date})
      set(BP_CHANGELOG_VERSION ${bp_release_version})
    endif()
    string(APPEND BP_METAINFO_RELEASES "    <release version=\"${bp_release_version}\" date=\"${bp_date}\"/>\n")
  endif()
endforeach()
if(NOT BP_CHANGELOG_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "dist/debian/changelog's newest entry is ${BP_CHANGELOG_VERSION}, "
                      "the project's version ${PROJECT_VERSION}: add a changelog entry")
endif()

set(BP_METAINFO_URLS "")
if(BP_HOMEPAGE)
  string(APPEND BP_METAINFO_URLS "  <url type=\"homepage\">${BP_HOMEPAGE}</url>\n")
endif()
if(BP_BUGTRACKER)
  string(APPEND BP_METAINFO_URLS "  <url type=\"bugtracker\">${BP_BUGTRACKER}</url>\n")
endif()
set(BP_METAINFO_SCREENSHOTS "")
if(BP_SCREENSHOTS_URL)
  set(bp_shots "puzzle-level|Aiming a bank shot in a puzzle level" "later-level|A later level with special bubbles"
               "map|The map of the 120 levels" "home|The home screen")
  string(APPEND BP_METAINFO_SCREENSHOTS "  <screenshots>\n")
  set(bp_type " type=\"default\"")
  foreach(shot IN LISTS bp_shots)
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 bp_file)
    list(GET shot 1 bp_caption)
    string(APPEND BP_METAINFO_SCREENSHOTS "    <screenshot${bp_type}>\n      <caption>${bp_caption}</caption>\n"
                  "      <image>${BP_SCREENSHOTS_URL}/${bp_file}.png</image>\n    </screenshot>\n")
    set(bp_type "")
  endforeach()
  string(APPEND BP_METAINFO_SCREENSHOTS "  </screenshots>\n")
endif()

target_compile_definitions(bubblepaws PRIVATE BP_RELEASE_DATE="${BP_RELEASE_DATE}"
                           BP_INSTALLED_ASSETS="${CMAKE_INSTALL_PREFIX}/${BP_INSTALL_ASSETSDIR}")

# The manual page comes from the game's own option table (--man-page), as --help does.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/bubblepaws.6.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
                   COMMAND sh -c "$<TARGET_FILE:bubblepaws> --man-page > dist/bubblepaws.6"
                   COMMAND gzip -9nf dist/bubblepaws.6
                   WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DEPENDS bubblepaws VERBATIM)
# Debian wants the changelog compressed, with no time stamp in the gzip header.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
                   COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/dist/debian/changelog' > dist/changelog.gz"
                   WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DEPENDS ${CMAKE_SOURCE_DIR}/dist/debian/changelog VERBATIM)
add_custom_target(bubblepaws_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/bubblepaws.6.gz
                                              ${CMAKE_BINARY_DIR}/dist/changelog.gz)
add_custom_target(bubblepaws_desktop_files ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/bubblepaws.desktop
                                                      ${CMAKE_BINARY_DIR}/dist/${BP_APP_ID}.metainfo.xml)
# Packaging builds the game alone: its catalogues and translated menu entry come with it.
add_dependencies(bubblepaws translations bubblepaws_desktop_files)

install(TARGETS bubblepaws RUNTIME DESTINATION ${BP_INSTALL_BINDIR})
# The game looks for its assets in <prefix>/share/bubblepaws (or share/games/bubblepaws) beside
# the folder of its binary.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${BP_INSTALL_ASSETSDIR} PATTERN README.md EXCLUDE)
# Two text files among the assets are data the game reads, not documentation.
if(BP_DEBIAN_LAYOUT)
  file(WRITE ${CMAKE_BINARY_DIR}/dist/lintian-overrides
       "# Read by the game at run time: data, not documentation.\n"
       "bubblepaws: package-contains-documentation-outside-usr-share-doc [usr/${BP_INSTALL_ASSETSDIR}/ProductSettings.txt]\n"
       "bubblepaws: package-contains-documentation-outside-usr-share-doc [usr/${BP_INSTALL_ASSETSDIR}/map/level_buttons.txt]\n"
       "# The CJK subset keeps its source font's embedding flag; its licence (Apache 2.0) allows shipping it.\n"
       "bubblepaws: truetype-font-prohibits-installable-embedding (edit only) [usr/${BP_INSTALL_ASSETSDIR}/fonts/bubblepaws-cjk.ttf]\n")
  install(FILES ${CMAKE_BINARY_DIR}/dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME bubblepaws)
endif()
# The catalogues in the system's locale folder, where every package keeps its own; the menu entry
# and the AppStream data carry their translations (msgfmt's desktop and XML modes).
foreach(lang IN LISTS BP_LANGUAGES)
  install(FILES ${BP_LOCALE_DIR}/${lang}/LC_MESSAGES/bubblepaws.mo
          DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
if(BP_HAVE_CJK_FONT)
  install(FILES ${BP_CJK_FONT} DESTINATION ${BP_INSTALL_ASSETSDIR}/fonts)
endif()
set(bp_po_files "")
foreach(lang IN LISTS BP_LANGUAGES)
  list(APPEND bp_po_files ${CMAKE_SOURCE_DIR}/po/${lang}.po)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/bubblepaws.desktop
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
                   COMMAND ${BP_MSGFMT} --desktop --template=${CMAKE_SOURCE_DIR}/dist/bubblepaws.desktop
                           -d ${CMAKE_SOURCE_DIR}/po -o ${CMAKE_BINARY_DIR}/dist/bubblepaws.desktop
                   DEPENDS ${CMAKE_SOURCE_DIR}/dist/bubblepaws.desktop ${bp_po_files} ${CMAKE_SOURCE_DIR}/po/LINGUAS
                   VERBATIM)
install(FILES ${CMAKE_BINARY_DIR}/dist/bubblepaws.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/bubblepaws.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/bubblepaws-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME bubblepaws.png)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/dist/bubblepaws.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/untranslated/${BP_APP_ID}.metainfo.xml @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/${BP_APP_ID}.metainfo.xml
                   COMMAND ${BP_MSGFMT} --xml --template=${CMAKE_BINARY_DIR}/dist/untranslated/${BP_APP_ID}.metainfo.xml
                           -d ${CMAKE_SOURCE_DIR}/po -o ${CMAKE_BINARY_DIR}/dist/${BP_APP_ID}.metainfo.xml
                   DEPENDS ${CMAKE_BINARY_DIR}/dist/untranslated/${BP_APP_ID}.metainfo.xml ${bp_po_files}
                           ${CMAKE_SOURCE_DIR}/po/LINGUAS
                   VERBATIM)
install(FILES ${CMAKE_BINARY_DIR}/dist/${BP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/dist/bubblepaws.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/debian/copyright ${CMAKE_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${BP_DOCDIR})

# Packaging builds only what it installs (not the tools, tests and benchmarks).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bubblepaws)
set(CPACK_PACKAGE_VENDOR "Bubble Paws developers")
set(CPACK_PACKAGE_CONTACT ${BP_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual bubble shooter with a cat, for one finger or one mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "Aim, bounce and pop bubbles: a cat at the bottom holds the loaded bubble and
the next one, a dotted guide shows the path and its bounce off a wall, and
three or more of a colour pop. There are 120 puzzle levels with stars to win
and an endless mode whose board keeps growing. A mouse, a touch screen, the
keyboard and a game controller all play, and every colour also has its own
symbol for colour-blind players.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The binary ships stripped; its debug symbols go to the bubblepaws-dbgsym package. CPack strips
# it itself for that (CPACK_STRIP_FILES would strip the symbols away before they are kept).
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_OBJCOPY_EXECUTABLE ${CMAKE_SOURCE_DIR}/cmake/objcopy_like_dh_strip.sh)
# The text font is loaded at run time, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
if(BP_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BP_HOMEPAGE})
endif()
include(CPack)
