// Loaded with LD_PRELOAD into a program under measurement: the first time it shows a
// frame (SDL_RenderPresent), the wall-clock time in nanoseconds is written to the file
// named by PQ_FIRST_PRESENT_FILE. Both programs compared are measured through the same probe.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

struct SDL_Renderer;

void SDL_RenderPresent(struct SDL_Renderer* renderer) {
    static void (*real)(struct SDL_Renderer*) = NULL;
    static int shown = 0;
    if (real == NULL) real = (void (*)(struct SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (shown++) return;
    const char* path = getenv("PQ_FIRST_PRESENT_FILE");
    if (path == NULL) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    FILE* file = fopen(path, "w");
    if (file == NULL) return;
    fprintf(file, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(file);
}
