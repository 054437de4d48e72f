// What the browser's C library lacks but the shared code links against. Links open through the
// page's own handler (WebMain.cpp), so the desktop's way of starting an opener never runs here.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
