# The installed game, its help, its manual page and its version.
add_test(NAME install.staged_copy_runs_and_validates
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install/installed_copy.sh ${CMAKE_BINARY_DIR})
add_test(NAME app.version
         COMMAND sh -c "out=$($<TARGET_FILE:bubblepaws> --version) && echo \"$out\" | grep -qx 'bubblepaws ${PROJECT_VERSION}' && echo \"$out\" | grep -q '^Copyright (c) [0-9]* The Bubble Paws developers$' && echo \"$out\" | grep -q '^Licence: MIT (Expat)'")
# Every flag is in a group and names its default.
add_test(NAME app.help_lists_groups_and_defaults
         COMMAND sh -c "out=$($<TARGET_FILE:bubblepaws> --help) && for g in Play: Testing: Data:; do echo \"$out\" | grep -qx \"$g\" || exit 1; done && test \"$(echo \"$out\" | grep -c '^  --')\" -eq \"$(echo \"$out\" | grep '^  --' | grep -c '\\[default: \\|--help\\|--version')\"")
# The manual page is made from the same table as --help and lists every one of its flags.
add_test(NAME app.man_page_lists_every_help_flag
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install/man_page_flags.sh $<TARGET_FILE:bubblepaws>)
add_test(NAME app.import_refuses_foreign_file
         COMMAND sh -c "echo 'Coin : 5 : System.Int32' > foreign.txt && ! $<TARGET_FILE:bubblepaws> --data-dir import_data --import-progress foreign.txt 2>err.txt && grep -q 'not a progress file' err.txt && test ! -e import_data/PlayerPrefs.txt")
set_tests_properties(install.staged_copy_runs_and_validates app.import_refuses_foreign_file
                     PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The Debian package, built as tools/build_deb.sh builds it (hardening flags, games layout,
# stripped with a -dbgsym package) into a folder of this build, then checked by lintian and both
# validators: any error or warning fails. Only where the package tools are installed, and once
# (not again in the sanitizer build).
find_program(BP_LINTIAN lintian)
find_program(BP_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(BP_APPSTREAMCLI appstreamcli)
find_program(BP_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(BP_LINTIAN AND BP_DPKG_SHLIBDEPS AND BP_APPSTREAMCLI AND BP_DESKTOP_FILE_VALIDATE AND NOT BP_SANITIZE)
  add_test(NAME package.lintian_and_validators_clean
           COMMAND sh -c "deb=$(bash '${CMAKE_SOURCE_DIR}/tools/build_deb.sh' '${CMAKE_BINARY_DIR}/package' | tail -n 1) && CHECK_PACKAGE_UNPACK_ONLY=1 bash '${CMAKE_SOURCE_DIR}/tools/check_package.sh' \"$deb\"")
  set_tests_properties(package.lintian_and_validators_clean PROPERTIES TIMEOUT 1800 RUN_SERIAL TRUE)
else()
  message(STATUS "Package check skipped: lintian, dpkg-dev, appstream or desktop-file-utils missing")
endif()

# ./play installs only what building and playing need; ./run-tests adds the test tools.
add_test(NAME install.play_installs_only_build_and_play_packages
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install/play_packages.sh ${CMAKE_SOURCE_DIR})

# An older version's data folder keeps everything when its settings move to the XDG folders.
add_test(NAME install.old_data_folder_keeps_everything
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install/xdg_move.sh $<TARGET_FILE:bubblepaws>)
set_tests_properties(install.old_data_folder_keeps_everything
                     PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
