# The catalogues: msgfmt compiles po/CODE.po into locale/CODE/LC_MESSAGES/bubblepaws.mo in the
# build folder, where a game run from the build finds them (installed: share/locale). The
# desktop build also makes the pseudo-language "qps" from the template, for the tests.
find_program(BP_MSGFMT msgfmt)
if(NOT BP_MSGFMT)
  message(FATAL_ERROR "msgfmt is missing (install gettext)")
endif()
set(BP_LOCALE_DIR "${CMAKE_BINARY_DIR}/locale")
set(BP_POT "${CMAKE_SOURCE_DIR}/po/bubblepaws.pot")
file(STRINGS "${CMAKE_SOURCE_DIR}/po/LINGUAS" BP_LANGUAGES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po/LINGUAS")
set(bp_catalogues "")
foreach(lang IN LISTS BP_LANGUAGES)
  set(mo "${BP_LOCALE_DIR}/${lang}/LC_MESSAGES/bubblepaws.mo")
  add_custom_command(OUTPUT "${mo}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${BP_LOCALE_DIR}/${lang}/LC_MESSAGES"
                     COMMAND ${BP_MSGFMT} --check -o "${mo}" "${CMAKE_SOURCE_DIR}/po/${lang}.po"
                     DEPENDS "${CMAKE_SOURCE_DIR}/po/${lang}.po" VERBATIM)
  list(APPEND bp_catalogues "${mo}")
endforeach()

if(NOT EMSCRIPTEN)
  # Every text of the template in the pseudo-language (accented, 40 % longer): a screen drawn in it
  # shows every text that does not go through the catalogue, and every text that will not fit.
  find_program(BP_MSGINIT msginit)
  find_program(BP_MSGFILTER msgfilter)
  add_executable(pseudo_text ${CMAKE_SOURCE_DIR}/tools/i18n/PseudoText.cpp)
  set(qps_mo "${BP_LOCALE_DIR}/qps/LC_MESSAGES/bubblepaws.mo")
  set(qps_dir "${CMAKE_BINARY_DIR}/po")
  add_custom_command(OUTPUT "${qps_mo}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${qps_dir}" "${BP_LOCALE_DIR}/qps/LC_MESSAGES"
                     COMMAND ${BP_MSGINIT} --no-translator --no-wrap --locale=en_US.UTF-8 -i "${BP_POT}"
                             -o "${qps_dir}/qps-english.po"
                     COMMAND ${BP_MSGFILTER} --keep-header --no-wrap -i "${qps_dir}/qps-english.po"
                             -o "${qps_dir}/qps.po" $<TARGET_FILE:pseudo_text>
                     COMMAND ${BP_MSGFMT} --check-format -o "${qps_mo}" "${qps_dir}/qps.po"
                     DEPENDS "${BP_POT}" pseudo_text VERBATIM)
  list(APPEND bp_catalogues "${qps_mo}")
endif()
# Japanese and Chinese are drawn with a subset of Droid Sans Fallback (Debian's
# fonts-droid-fallback, Apache 2.0) holding only the characters their catalogues and the
# languages' own names use, cut at build time by fonttools' pyftsubset.
set(BP_CJK_FONT "${CMAKE_BINARY_DIR}/fonts/bubblepaws-cjk.ttf")
set(BP_CJK_SOURCE_FONT "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf" CACHE FILEPATH
    "The CJK font the game's subset is cut from")
set(bp_cjk_catalogues "")
foreach(lang IN LISTS BP_LANGUAGES)
  if(lang MATCHES "^(ja|zh|ko)")
    list(APPEND bp_cjk_catalogues "${CMAKE_SOURCE_DIR}/po/${lang}.po")
  endif()
endforeach()
set(BP_HAVE_CJK_FONT OFF)
if(bp_cjk_catalogues)
  find_program(BP_PYFTSUBSET pyftsubset)
  if(NOT BP_PYFTSUBSET OR NOT EXISTS "${BP_CJK_SOURCE_FONT}")
    message(FATAL_ERROR "po/LINGUAS lists a CJK language: install fonttools and fonts-droid-fallback")
  endif()
  set(BP_HAVE_CJK_FONT ON)
  set(bp_cjk_text "${CMAKE_BINARY_DIR}/fonts/cjk-characters.txt")
  add_custom_command(OUTPUT "${BP_CJK_FONT}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
                     COMMAND ${CMAKE_COMMAND} -E cat ${bp_cjk_catalogues} "${CMAKE_SOURCE_DIR}/src/platform/Language.cpp"
                             > "${bp_cjk_text}"
                     COMMAND ${BP_PYFTSUBSET} "${BP_CJK_SOURCE_FONT}" --text-file=${bp_cjk_text}
                             "--text=0123456789+-:()!?.,%" --layout-features=* --output-file=${BP_CJK_FONT}
                     DEPENDS ${bp_cjk_catalogues} "${CMAKE_SOURCE_DIR}/src/platform/Language.cpp"
                     VERBATIM)
  list(APPEND bp_catalogues "${BP_CJK_FONT}")
endif()
add_custom_target(translations ALL DEPENDS ${bp_catalogues})
