// Preloaded (LD_PRELOAD) into a run of the game by the launch benchmark: after the first
// buffer swap it writes the monotonic clock, in nanoseconds, to the file named by
// BRAKMOR_FIRST_FRAME_FILE. The game itself is unchanged.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool written = false;
    if (real) real(window);
    if (written) return;
    written = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("BRAKMOR_FIRST_FRAME_FILE");
    if (!path) return;
    if (std::FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(f);
    }
}
