# The window's own icon (_NET_WM_ICON), the 128 px PNG of the icon theme built into the binary,
# so that a copy run from anywhere shows it without finding a file.
set(bp_icon_png ${CMAKE_SOURCE_DIR}/dist/icons/bubblepaws-128.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bp_icon_png})
file(READ ${bp_icon_png} bp_icon_hex HEX)
string(LENGTH "${bp_icon_hex}" bp_icon_digits)
math(EXPR bp_icon_size "${bp_icon_digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bp_icon_bytes "${bp_icon_hex}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/WindowIconPng.cpp CONTENT
     "// Made by cmake/WindowIcon.cmake from dist/icons/bubblepaws-128.png.\n#include <cstddef>\n
extern const unsigned char kWindowIconPng[] = {${bp_icon_bytes}};\nextern const size_t kWindowIconPngSize = ${bp_icon_size};\n")
target_sources(bp_platform_sdl PRIVATE ${CMAKE_BINARY_DIR}/generated/WindowIconPng.cpp)
