/* The text stack alone, for the yardstick with text: the default Simplified Chinese face found
 * through fontconfig's configuration and caches, the texts of Quorvane's first frame rendered by
 * FreeType with the light autohinted load, blended onto the window's surface by pixman; on a click,
 * a drawn number in the result's red bold digits. The same libraries and calls the layer makes,
 * without the layer or the program around them, so that the figures show what the libraries alone
 * cost beside the bare window. */
#include "text_stack.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <pixman.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* Adds the fonts of one directory's cache and of its subdirectories' caches to the set. */
static void GatherFonts(FcConfig* config, const FcChar8* directory, FcFontSet* fonts) {
    FcCache* cache = FcDirCacheLoad(directory, config, NULL);
    if (cache == NULL) {
        return;
    }
    FcFontSet* cached = FcCacheCopySet(cache);
    for (int index = 0; cached != NULL && index < cached->nfont; ++index) {
        FcPatternReference(cached->fonts[index]);
        FcFontSetAdd(fonts, cached->fonts[index]);
    }
    if (cached != NULL) {
        FcFontSetDestroy(cached);
    }
    for (int index = 0; index < FcCacheNumSubdir(cache); ++index) {
        GatherFonts(config, FcCacheSubdir(cache, index), fonts);
    }
    FcDirCacheUnload(cache);
}

/* The configuration's best face for Simplified Chinese text; 0 when there is none. */
static int FindFace(char* path, size_t size, int* index) {
    FcConfig* config = FcConfigCreate();
    if (config == NULL || !FcConfigParseAndLoad(config, NULL, FcFalse)) {
        return 0;
    }
    FcFontSet* fonts = FcFontSetCreate();
    FcStrList* directories = FcConfigGetFontDirs(config);
    for (FcChar8* directory; (directory = FcStrListNext(directories)) != NULL;) {
        GatherFonts(config, directory, fonts);
    }
    FcStrListDone(directories);
    FcPattern* pattern = FcNameParse((const FcChar8*)":lang=zh-cn");
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sets[] = {fonts};
    FcPattern* match = FcFontSetMatch(config, sets, 1, pattern, &result);
    FcChar8* file = NULL;
    int found = match != NULL && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetInteger(match, FC_INDEX, 0, index) == FcResultMatch &&
                strlen((const char*)file) < size;
    if (found) {
        strcpy(path, (const char*)file);
    }
    return found;
}

/* Reads the font file through pread, as the layer does, rather than mapping it, so that the
 * file's pages stay out of the resident set; FreeType's many small reads are served from a few
 * recently read 4 kB blocks. */
enum { kBlockSize = 4096, kBlockCount = 16 };

struct FontFile {
    int descriptor;
    unsigned long starts[kBlockCount];
    long sizes[kBlockCount];
    unsigned char blocks[kBlockCount][kBlockSize];
    unsigned next;
};

static unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                              unsigned long count) {
    struct FontFile* file = stream->descriptor.pointer;
    if (count == 0) {
        return offset <= stream->size ? 0 : 1;
    }
    unsigned long start = offset - offset % kBlockSize;
    if (offset + count > start + kBlockSize) {
        ssize_t read = pread(file->descriptor, buffer, count, (off_t)offset);
        return read < 0 ? 0 : (unsigned long)read;
    }
    int block = -1;
    for (int index = 0; index < kBlockCount; ++index) {
        if (file->sizes[index] > 0 && file->starts[index] == start) {
            block = index;
        }
    }
    if (block < 0) {
        block = (int)(file->next++ % kBlockCount);
        file->starts[block] = start;
        file->sizes[block] = pread(file->descriptor, file->blocks[block], kBlockSize, (off_t)start);
    }
    long available = file->sizes[block] - (long)(offset - start);
    if (available <= 0) {
        return 0;
    }
    unsigned long copied = count < (unsigned long)available ? count : (unsigned long)available;
    memcpy(buffer, file->blocks[block] + (offset - start), copied);
    return copied;
}

/* Draws one line of text in the ink with its baseline at (x, y), emboldened as synthetic bold
 * when asked, and returns the pen's end. */
static int DrawLine(FT_Face face, pixman_image_t* target, pixman_image_t* ink, const unsigned* text,
                    size_t length, int pixels, int bold, int x, int y) {
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixels);
    for (size_t index = 0; index < length; ++index) {
        FT_UInt glyph = FT_Get_Char_Index(face, text[index]);
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0 ||
            (bold && FT_Outline_EmboldenXY(&face->glyph->outline, pixels * 64 / 24,
                                           pixels * 64 / 24) != 0) ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            continue;
        }
        const FT_Bitmap* bitmap = &face->glyph->bitmap;
        /* pixman takes a mask whose rows are whole 32-bit words. */
        int stride = ((int)bitmap->width + 3) & ~3;
        unsigned char* rows = calloc((size_t)stride * bitmap->rows + 4, 1);
        if (rows != NULL && bitmap->width > 0) {
            for (unsigned row = 0; row < bitmap->rows; ++row) {
                memcpy(rows + (size_t)row * stride, bitmap->buffer + (ptrdiff_t)row * bitmap->pitch,
                       bitmap->width);
            }
            pixman_image_t* mask = pixman_image_create_bits(
                PIXMAN_a8, (int)bitmap->width, (int)bitmap->rows, (uint32_t*)rows, stride);
            pixman_image_composite32(PIXMAN_OP_OVER, ink, mask, target, 0, 0, 0, 0,
                                     x + face->glyph->bitmap_left, y - face->glyph->bitmap_top,
                                     (int)bitmap->width, (int)bitmap->rows);
            pixman_image_unref(mask);
        }
        free(rows);
        x += (int)(face->glyph->advance.x >> 6);
    }
    return x;
}

static FT_Face face;

/* Draws one line of text in a colour (0xRRGGBB) onto 32-bit pixels, with a new pixman image
 * over them and a solid source each time, as a paint would. */
static void DrawInColour(void* pixels, int width, int height, int pitch, unsigned colour,
                         const unsigned* text, size_t length, int size, int bold, int x, int y) {
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, pixels, pitch);
    pixman_color_t solid = {(uint16_t)((colour >> 16 & 0xFF) * 0x101),
                            (uint16_t)((colour >> 8 & 0xFF) * 0x101),
                            (uint16_t)((colour & 0xFF) * 0x101), 0xFFFF};
    pixman_image_t* ink = pixman_image_create_solid_fill(&solid);
    DrawLine(face, target, ink, text, length, size, bold, x, y);
    pixman_image_unref(ink);
    pixman_image_unref(target);
}

int DrawTextStack(void* pixels, int width, int height, int pitch) {
    char path[4096];
    int faceIndex = 0;
    if (!FindFace(path, sizeof path, &faceIndex)) {
        return 0;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        return 0;
    }
    static FT_StreamRec stream;
    static struct FontFile file;
    struct stat status;
    file.descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (file.descriptor < 0 || fstat(file.descriptor, &status) != 0) {
        return 0;
    }
    stream.size = (unsigned long)status.st_size;
    stream.descriptor.pointer = &file;
    stream.read = ReadFont;
    FT_Open_Args arguments = {0};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = &stream;
    if (FT_Open_Face(library, &arguments, faceIndex, &face) != 0) {
        return 0;
    }
    /* The caption, then the captions of the button, the labels and the group boxes. */
    const unsigned caption[] = {'Q', 'u', 'o', 'r', 'v', 'a', 'n', 'e'};
    const unsigned texts[] = {0x62BD, ' ',    0x5956, 0x4F4D, 0x603B, 0x4EBA,
                              0x6570, 0x4E2D, 0x5956, 0x7AE5, 0x978B};
    DrawInColour(pixels, width, height, pitch, 0x000000, caption,
                 sizeof caption / sizeof caption[0], 12, 0, 8, 16);
    DrawInColour(pixels, width, height, pitch, 0x000000, texts, sizeof texts / sizeof texts[0], 16,
                 0, 8, 44);
    return 1;
}

void DrawTextStackNumber(void* pixels, int width, int height, int pitch, int x, int y) {
    const unsigned digit[] = {'7'};
    DrawInColour(pixels, width, height, pitch, 0xFF0000, digit, 1, 213, 1, x, y);
}
