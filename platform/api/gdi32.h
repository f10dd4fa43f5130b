// Our declarations of gdi32: device contexts, objects (brushes, pens, bitmaps, regions, fonts),
// drawing and clipping. The rectangle, edge and focus drawing of user32 (FillRect, FrameRect,
// DrawEdge, DrawFocusRect, GetSysColorBrush) is declared here too, beside the drawing it belongs
// to.
#pragma once

#include "platform/api/types.h"

// Bounds lfFaceName below: 32 CHARs, so a face name holds at most 31 characters followed by its
// terminating zero.
#define LF_FACESIZE 32

// A logical font: 60 bytes, as the documented structure lays it out.
typedef struct tagLOGFONTA {
    // A negative height asks for that character height in logical units and a positive one for the
    // cell height; zero lets the font mapper choose a size.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    // Takes one of the FW_ weights at the end of this header, from FW_THIN 100 to FW_HEAVY 900;
    // FW_DONTCARE 0 leaves the weight to the mapper.
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    // Takes a *_CHARSET value from the end of this header, such as ANSI_CHARSET 0 or
    // GB2312_CHARSET 134.
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    // Packs a pitch in the low two bits and a family in the high four, for example VARIABLE_PITCH
    // | FF_SWISS = 0x02 | 0x20 = 0x22.
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, *PLOGFONTA, *LPLOGFONTA;
// Five 4-byte LONGs give 20 bytes, eight BYTEs give 8 and the face name gives 32, for 60 in all
// with no padding, because every LONG lands on a multiple of 4 and the byte fields need no
// alignment.
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is 60 bytes");

// Its size follows the host because lbHatch is pointer-sized: 4 + 4 + 4 = 12 bytes on a 32-bit
// host and 4 + 4 + 8 = 16 on a 64-bit one.
typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    // With BS_HATCHED this holds a hatch style, and with BS_PATTERN it carries a bitmap handle, so
    // it must be as wide as a pointer.
    ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

// On a 64-bit host the four LONGs and two WORDs take 20 bytes, padding to 24 aligns bmBits, and
// the total is 32; on a 32-bit host the total is 24.
typedef struct tagBITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // Bytes per scan line, which must be even: a 1-bit bitmap 17 pixels wide needs 3 bytes of bits
    // per row and so stores 4.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
} BITMAP, *PBITMAP, *LPBITMAP;

// Blue comes first here, the reverse of a COLORREF built by RGB(), which keeps red in its low
// byte, so copying one into the other needs the bytes swapped.
typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

typedef struct tagBITMAPINFOHEADER {
    // Callers set this to sizeof(BITMAPINFOHEADER), 40, so the receiver can tell which header
    // layout it was given.
    DWORD biSize;
    LONG biWidth;
    // A positive height lays the rows out bottom-up and a negative one top-down; either way the
    // image is abs(biHeight) rows tall.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    // Holds BI_RGB for plain pixels, or BI_BITFIELDS when three DWORD colour masks follow the
    // header.
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;
// Nine 4-byte fields plus two WORDs give 9 × 4 + 2 × 2 = 40 bytes, and the WORD pair fills exactly
// one 4-byte slot, so nothing is padded.
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is 40 bytes");

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // The one-entry array is the head of a colour table that runs past the structure: an 8-bit DIB
    // with 256 entries needs 40 + 256 × 4 = 1064 bytes, not sizeof(BITMAPINFO).
    RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

// GetObjectA can fill this for a bitmap made by CreateDIBSection, adding the DIB header and colour
// masks to the plain BITMAP.
typedef struct tagDIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
} DIBSECTION, *PDIBSECTION, *LPDIBSECTION;

// Object types (GetObjectType, GetCurrentObject).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11
#define OBJ_ENHMETADC 12
#define OBJ_ENHMETAFILE 13
#define OBJ_COLORSPACE 14

// Stock objects (GetStockObject).
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// HOLLOW_BRUSH is NULL_BRUSH under another name: both ask GetStockObject for index 5.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// This is a pointer with every bit set, so it differs from a null handle, and a failed
// SelectObject can be told apart from a call that returned no previous object.
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)
// RGB() fills only the low 24 bits, so a value with the top byte all ones is a colour no RGB()
// call can produce; COLORREF-returning calls such as GetPixel or SetTextColor use it to report
// failure.
#define CLR_INVALID 0xFFFFFFFF
// The literal 0xFFFFFFFFL is an unsigned long where long is 32 bits and a positive long where long
// is 64 bits; in both cases it compares equal to a UINT or DWORD with all bits set, which
// GDI_TA_ERROR needs for GetTextAlign.
#define GDI_ERROR 0xFFFFFFFFL

// Brush styles.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
// Pen style values keep the style in the low four bits, so mask with this before comparing:
// 0x00010005 & 0xF = 5, which is PS_NULL.
#define PS_STYLE_MASK 0x0000000F

// Region results and combine modes.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
// Failure is 0, so a region call that finds an empty region returns NULLREGION, 1, and a result of
// zero means only an error.
#define RGN_ERROR ERROR
// These are CombineRgn's modes; RGN_COPY copies source1 and ignores source2.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Text alignment (stored by the DC, used by text output).
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
// The flags share bits: TA_CENTER 6 includes TA_RIGHT's 2, and TA_BASELINE 24 includes TA_BOTTOM's
// 8, so test with (align & 6) == TA_CENTER or (align & 24) == TA_BASELINE rather than a single
// AND.
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
#define GDI_TA_ERROR GDI_ERROR

// Binary raster operations (SetROP2).
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Ternary raster operations (BitBlt, StretchBlt, PatBlt).
#define SRCCOPY 0x00CC0020
// BitBlt, StretchBlt and PatBlt take these as their DWORD rop. PatBlt's signature has no source
// DC, so it suits the codes that read no source, such as PATCOPY, PATINVERT, DSTINVERT, BLACKNESS
// and WHITENESS.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Device capabilities (GetDeviceCaps).
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define RASTERCAPS 38
// Dots per logical inch, which turns a point size into lfHeight as -points × LOGPIXELSY / 72, so 9
// points at 96 gives -12.
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define COLORRES 108
// This is not an index but a value that GetDeviceCaps(dc, TECHNOLOGY) returns for a raster
// display.
#define DT_RASDISPLAY 1

// Bitmaps.
#define BI_RGB 0
#define BI_BITFIELDS 3
// These are CreateDIBSection's usage values: DIB_RGB_COLORS reads bmiColors as RGBQUADs, and
// DIB_PAL_COLORS reads it as WORD indices into the DC's palette.
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// DrawEdge: border kinds, edges and sides.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
// The outer pair holds bits 0x1 and 0x2 and the inner pair holds 0x4 and 0x8. Each EDGE_ value
// takes one bit from each pair, so EDGE_SUNKEN = 0x2 | 0x8 = 0xA and EDGE_ETCHED = 0x2 | 0x4 =
// 0x6.
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_DIAGONAL 0x0010
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
// DrawEdge takes a non-const LPRECT so that, with BF_ADJUST, it can shrink the rectangle by the
// border it drew and leave the interior for the caller.
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

// Objects.
int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);
// Returns one of the OBJ_ values above, which tells the caller which structure GetObjectA will
// fill.
DWORD WINAPI GetObjectType(HGDIOBJ object);
HGDIOBJ WINAPI GetStockObject(int index);
BOOL WINAPI DeleteObject(HGDIOBJ object);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
HPEN WINAPI CreatePenIndirect(const LOGPEN* pen);
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font);
// Takes the LOGFONTA fields in structure order, with each BYTE field widened to a DWORD and the
// face name passed as a pointer.
HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCSTR faceName);

// Bitmaps.
HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                            const VOID* bits);
// On success *bits receives a pointer to pixel memory the program can write directly; usage takes
// DIB_RGB_COLORS or DIB_PAL_COLORS.
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, VOID** bits,
                                HANDLE section, DWORD offset);

// Device contexts.
HDC WINAPI CreateCompatibleDC(HDC dc);
BOOL WINAPI DeleteDC(HDC dc);
// Drawing to a DIB section may be batched, so call this before reading or writing its pixels
// directly.
BOOL WINAPI GdiFlush(void);
// Returns the object it replaced; selecting that object back before DeleteDC or DeleteObject
// returns the DC to its original state.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
int WINAPI SaveDC(HDC dc);
// savedDC is a value returned by SaveDC, or a negative count relative to the latest save, so -1
// restores the most recent one.
BOOL WINAPI RestoreDC(HDC dc, int savedDC);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
UINT WINAPI SetTextAlign(HDC dc, UINT align);
UINT WINAPI GetTextAlign(HDC dc);
int WINAPI SetROP2(HDC dc, int rop2);
int WINAPI GetROP2(HDC dc);
BOOL WINAPI SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
int WINAPI GetDeviceCaps(HDC dc, int index);

// Regions and clipping.
HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
// The destination region must already exist, for example from CreateRectRgn(0, 0, 0, 0); the
// result is ERROR, NULLREGION, SIMPLEREGION or COMPLEXREGION.
int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
BOOL WINAPI SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int WINAPI OffsetRgn(HRGN region, int dx, int dy);
BOOL WINAPI PtInRegion(HRGN region, int x, int y);
BOOL WINAPI RectInRegion(HRGN region, const RECT* rect);
BOOL WINAPI EqualRgn(HRGN region1, HRGN region2);
int WINAPI GetRgnBox(HRGN region, LPRECT rect);
int WINAPI SelectClipRgn(HDC dc, HRGN region);
int WINAPI ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int WINAPI GetClipBox(HDC dc, LPRECT rect);
int WINAPI GetClipRgn(HDC dc, HRGN region);

// Drawing.
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop);
BOOL WINAPI StretchBlt(HDC destination, int x, int y, int width, int height, HDC source,
                       int sourceX, int sourceY, int sourceWidth, int sourceHeight, DWORD rop);
// right and bottom are exclusive, so Rectangle(dc, 0, 0, 10, 10) covers pixels 0 to 9 in each
// direction.
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Draws from the current position up to, but not including, (x, y), then makes (x, y) the current
// position.
BOOL WINAPI LineTo(HDC dc, int x, int y);
BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT position);
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);
// SetPixel returns the colour actually set, which may differ from the one requested; SetPixelV
// reports only success or failure.
BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);

// Exported by user32 on Windows; declared here with the rest of the drawing.
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
// Draws with XOR, so a second call with the same rectangle removes the first.
BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect);
// Takes a COLOR_ index from user32.h and returns a system-owned brush that the caller does not
// delete.
HBRUSH WINAPI GetSysColorBrush(int index);

// LOGFONTA field values.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8

#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2

#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
