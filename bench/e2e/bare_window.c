/* The yardstick for start-up time: a bare SDL program that shows one window of the size and
 * place of the e2e test window, filled with one colour, and waits for a quit request. Given a
 * rectangle too, it fills that rectangle red on each release of the left button and presents it:
 * the yardstick for the time from a click to its answer on the screen. Built with
 * BARE_WINDOW_TEXT, it also draws Quorvane's first texts through the text stack alone
 * (text_stack.c) and answers a click with a red bold digit in the rectangle: the yardstick with the
 * libraries that draw text and nothing of ours. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

#ifdef BARE_WINDOW_TEXT
#include "text_stack.h"
#endif

int main(int argc, char** argv) {
    if (argc != 6 && argc != 10) {
        fprintf(stderr, "usage: bare_window X Y WIDTH HEIGHT RRGGBB [RX RY RWIDTH RHEIGHT]\n");
        return 2;
    }
    int x = atoi(argv[1]);
    int y = atoi(argv[2]);
    int width = atoi(argv[3]);
    int height = atoi(argv[4]);
    Uint32 colour = (Uint32)strtoul(argv[5], NULL, 16);
    int answers = argc == 10;
    SDL_Rect answer = {0, 0, 0, 0};
    if (answers) {
        answer.x = atoi(argv[6]);
        answer.y = atoi(argv[7]);
        answer.w = atoi(argv[8]);
        answer.h = atoi(argv[9]);
    }

    /* The same window surface path as the layer's host, so that only our own work differs. */
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", x, y, width, height, SDL_WINDOW_BORDERLESS);
    if (window == NULL) {
        fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(
        surface, NULL,
        SDL_MapRGB(surface->format, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
#ifdef BARE_WINDOW_TEXT
    if (!DrawTextStack(surface->pixels, surface->w, surface->h, surface->pitch)) {
        fprintf(stderr, "bare_window: no face for the text\n");
        return 1;
    }
#endif
    SDL_UpdateWindowSurface(window);

    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        }
        if (answers && event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
            /* The surface may have been made anew since the start (a resize, an expose). */
            surface = SDL_GetWindowSurface(window);
#ifdef BARE_WINDOW_TEXT
            DrawTextStackNumber(surface->pixels, surface->w, surface->h, surface->pitch,
                                answer.x + answer.w / 3, answer.y + answer.h * 7 / 8);
#else
            SDL_FillRect(surface, &answer, SDL_MapRGB(surface->format, 0xFF, 0, 0));
#endif
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
