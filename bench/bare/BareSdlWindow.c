/* The start-up baseline: a C program that only opens SDL's 1024 x 768
 * window and flips it once, writes "open" to the file named by its argument,
 * and waits for a close (a window close or a termination signal). Built
 * twice: linking SDL alone, and linking the whole SDL family the game links
 * (which it never calls). */
#include <SDL/SDL.h>
#include <signal.h>
#include <stdio.h>

static volatile sig_atomic_t g_closed = 0;

static void OnSignal(int signal) {
  (void)signal;
  g_closed = 1;
}

int main(int argc, char** argv) {
  SDL_Surface* screen;
  FILE* marker;
  if (argc != 2) return 2;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  signal(SIGTERM, OnSignal);
  signal(SIGINT, OnSignal);
  screen = SDL_SetVideoMode(1024, 768, 32, SDL_HWSURFACE);
  if (!screen) return 1;
  SDL_Flip(screen);
  marker = fopen(argv[1], "w");
  if (marker) {
    fputs("open", marker);
    fclose(marker);
  }
  while (!g_closed) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) g_closed = 1;
    SDL_Delay(5);
  }
  SDL_Quit();
  return 0;
}
