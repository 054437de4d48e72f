# The installed game, its help and its version.
add_test(NAME install.staged_copy_runs_and_validates
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install/installed_copy.sh ${CMAKE_BINARY_DIR})
add_test(NAME app.version COMMAND sh -c "$<TARGET_FILE:bubblepaws> --version | grep -qx 'bubblepaws ${PROJECT_VERSION}'")
# Every flag is in a group and names its default.
add_test(NAME app.help_lists_groups_and_defaults
         COMMAND sh -c "out=$($<TARGET_FILE:bubblepaws> --help) && for g in Play: Testing: Data:; do echo \"$out\" | grep -qx \"$g\" || exit 1; done && test \"$(echo \"$out\" | grep -c '^  --')\" -eq \"$(echo \"$out\" | grep '^  --' | grep -c '\\[default: \\|--help\\|--version')\"")
add_test(NAME app.import_refuses_foreign_file
         COMMAND sh -c "echo 'Coin : 5 : System.Int32' > foreign.txt && ! $<TARGET_FILE:bubblepaws> --data-dir import_data --import-progress foreign.txt 2>err.txt && grep -q 'not a progress file' err.txt && test ! -e import_data/PlayerPrefs.txt")
set_tests_properties(install.staged_copy_runs_and_validates app.import_refuses_foreign_file
                     PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
