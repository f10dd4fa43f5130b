/* The text stack alone: fontconfig, FreeType and pixman drawing Quorvane's first texts. */
#pragma once

/* Draws the texts of Quorvane's first frame in black near the top left of 32-bit pixels of the
 * given size and row pitch in bytes. Returns 0 when no face could be found or opened. */
int DrawTextStack(void* pixels, int width, int height, int pitch);
