# The browser build's platform layer and entry point, and the page around it (build-web/dist).
set(bp_platform_web_EXCLUDE ${CMAKE_SOURCE_DIR}/src/platform/web/NanoSvgArt.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/web/FloatTextWeb.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/BrowserLanguages.cpp)
target_sources(bp_platform PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/web/FloatTextWeb.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/web/BrowserLanguages.cpp)
target_sources(bp_platform_sdl PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/web/NanoSvgArt.cpp)
target_include_directories(bp_platform_sdl SYSTEM PRIVATE "${BP_WEB_PREFIX}/include")
bp_library(bp_platform_web src/platform/web bp_platform_sdl)

set(BP_WEB_DIST "${CMAKE_BINARY_DIR}/dist" CACHE PATH "Folder the page and its files are written to")
add_executable(bubblepaws ${CMAKE_SOURCE_DIR}/app/web/WebMain.cpp ${CMAKE_SOURCE_DIR}/app/web/MissingLibc.cpp
                          ${CMAKE_SOURCE_DIR}/app/web/WebProgressFiles.cpp
                          ${CMAKE_SOURCE_DIR}/app/web/WebLevelFiles.cpp
                          ${CMAKE_SOURCE_DIR}/app/LaunchFlags.cpp
                          ${CMAKE_SOURCE_DIR}/app/AppAudio.cpp)
target_include_directories(bubblepaws PRIVATE ${CMAKE_SOURCE_DIR}/app)
target_link_libraries(bubblepaws PRIVATE bp_ads bp_scenes bp_platform_web CLI11::CLI11 nlohmann_json::nlohmann_json)
target_compile_definitions(bubblepaws PRIVATE BP_VERSION="${PROJECT_VERSION}")

set(bp_font_dir /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${bp_font_dir}/${font})
    message(FATAL_ERROR "${bp_font_dir}/${font} is missing (install fonts-dejavu-core)")
  endif()
endforeach()
# Assets and fonts are packed at the paths the game looks for them (fonts where Debian keeps them).
# Two threads (the clips' renderer and the pictures' drawer): their workers load beside the
# game's start rather than before it, since nothing waits for them. GL_TESTING keeps the canvas's
# pixels from one frame to the next (preserveDrawingBuffer), so only what changed is redrawn.
set(bp_web_link
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=1073741824 -sPTHREAD_POOL_SIZE=2 -sPTHREAD_POOL_DELAY_LOAD=1 -sGL_TESTING=1
    -sFULL_ES2=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_bp_web_back,_bp_web_frame_work_ms,_bp_web_frames_drawn,_bp_web_wake,_bp_web_page_hidden,_bp_web_safe_area,_bp_web_game_state,_bp_web_export_progress,_bp_web_import_progress,_bp_web_import_level
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/web/page/library.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/page/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${BP_LOCALE_DIR}@/locale"
    "SHELL:--exclude-file *README.md"
    "SHELL:--preload-file ${bp_font_dir}/DejaVuSans.ttf@${bp_font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${bp_font_dir}/DejaVuSans-Bold.ttf@${bp_font_dir}/DejaVuSans-Bold.ttf")
if(BP_HAVE_CJK_FONT)
  list(APPEND bp_web_link "SHELL:--preload-file ${BP_CJK_FONT}@/fonts/bubblepaws-cjk.ttf")
endif()
target_link_options(bubblepaws PRIVATE ${bp_web_link})
set_target_properties(bubblepaws PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BP_WEB_DIST}"
                      LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/web/page/pre.js;${CMAKE_SOURCE_DIR}/src/platform/web/page/library.js")
file(GLOB_RECURSE bp_asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET bubblepaws APPEND PROPERTY LINK_DEPENDS ${bp_asset_files} ${bp_catalogues})
add_dependencies(bubblepaws translations)
# The page itself, copied beside the program.
add_custom_command(TARGET bubblepaws POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html
                           ${CMAKE_SOURCE_DIR}/src/platform/web/page/page.js ${BP_WEB_DIST}/)
# The app around the game (manifest, icons, service worker), rewritten whenever the game or a
# page file changes: the worker lists and hashes every file of dist.
set(bp_page ${CMAKE_SOURCE_DIR}/src/platform/web/page)
file(GLOB bp_page_icons CONFIGURE_DEPENDS ${bp_page}/icons/*.png)
add_custom_command(OUTPUT ${BP_WEB_DIST}/sw.js
                   COMMAND ${CMAKE_COMMAND} -DBP_PAGE=${bp_page} -DBP_DIST=${BP_WEB_DIST}
                           -P ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake
                   DEPENDS bubblepaws $<TARGET_FILE:bubblepaws> ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake
                           ${bp_page}/sw.js.in ${bp_page}/manifest.webmanifest ${bp_page}/index.html
                           ${bp_page}/page.js ${bp_page}/app.js ${bp_page_icons}
                   COMMENT "Writing the web app's service worker")
add_custom_target(bubblepaws_web_app ALL DEPENDS ${BP_WEB_DIST}/sw.js)
