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
add_custom_target(translations ALL DEPENDS ${bp_catalogues})
