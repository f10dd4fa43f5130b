/* The text stack alone: fontconfig, FreeType and pixman drawing Quorvane's first texts and a
 * drawn number. */
#pragma once

/* Draws the texts of Quorvane's first frame in black near the top left of 32-bit pixels of the
 * given size and row pitch in bytes. Returns 0 when no face could be found or opened. */
int DrawTextStack(void* pixels, int width, int height, int pitch);

/* Draws a digit in the result's red bold 213-pixel digits with its baseline's left end at (x, y);
 * DrawTextStack must have found the face. */
void DrawTextStackNumber(void* pixels, int width, int height, int pitch, int x, int y);
