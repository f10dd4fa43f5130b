// The three colour schemes of the XP look as a table.
#include "xp_look/colours.h"

#include <array>

namespace quorvane {
namespace {

// Bands that several schemes share; each scheme below takes them as its own fields.
constexpr CornerColours kBandNormal = Vertical(RGB(255, 255, 255), RGB(226, 223, 214));
constexpr CornerColours kBandHot = Vertical(RGB(255, 240, 207), RGB(229, 151, 0));
// Written corner by corner because its two top corners differ, unlike a Vertical.
constexpr CornerColours kBandChecked = {RGB(214, 203, 189), RGB(214, 207, 198), RGB(247, 243, 239),
                                        RGB(247, 243, 239)};
constexpr CornerColours kBandBlueFocus = Vertical(RGB(206, 231, 255), RGB(105, 130, 238));
constexpr CornerColours kBeigePressed = Flat(RGB(239, 227, 206));

// Entries are schemes 1 to 3 in order, with fields in XpLookScheme's order. Scheme 2 uses kBandHot
// as its focused band and kBeigePressed for both its pressed band and pressed face. Scheme 1's
// pressed face differs only at its top-right corner.
constexpr std::array<XpLookScheme, 3> kSchemes = {{
    {
        RGB(0, 60, 115),
        kBandNormal,
        kBandHot,
        Vertical(RGB(209, 204, 193), RGB(242, 241, 238)),
        kBandChecked,
        kBandBlueFocus,
        Vertical(RGB(252, 252, 251), RGB(236, 235, 230)),
        {RGB(231, 227, 222), RGB(231, 231, 231), RGB(231, 227, 222), RGB(231, 227, 222)},
        RGB(123, 158, 189),
    },
    {
        RGB(55, 98, 6),
        kBandNormal,
        kBandHot,
        kBeigePressed,
        kBandChecked,
        kBandHot,
        Vertical(RGB(252, 252, 251), RGB(236, 225, 201)),
        kBeigePressed,
        RGB(164, 185, 127),
    },
    {
        RGB(0, 60, 116),
        kBandNormal,
        kBandHot,
        kBeigePressed,
        kBandChecked,
        kBandBlueFocus,
        Vertical(RGB(252, 252, 251), RGB(198, 197, 215)),
        Vertical(RGB(179, 178, 197), RGB(252, 252, 251)),
        RGB(198, 197, 215),
    },
}};

}  // namespace

// Scheme n maps to index n - 1, so scheme 2 is kSchemes[1]; 0, 4 or a negative value falls back to
// kSchemes[0].
const XpLookScheme& SchemeColours(int32_t scheme) {
    if (scheme < 1 || scheme > 3) {
        return kSchemes[0];
    }
    return kSchemes[static_cast<size_t>(scheme - 1)];
}

// Four-corner gradients through GradientFill in triangle mode.

namespace {

// TRIVERTEX channels are 16 bits wide, so each 8-bit channel is shifted into the high byte: 255
// becomes 0xFF00.
TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour) {
    TRIVERTEX vertex{};
    vertex.x = x;
    vertex.y = y;
    vertex.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
    vertex.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
    vertex.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
    vertex.Alpha = 0;
    return vertex;
}

}  // namespace

// Vertices 0 to 3 are top-left, top-right, bottom-left and bottom-right, so {0, 1, 2} is the
// upper-left triangle and {1, 3, 2} the lower-right one.
bool FillCornerGradient(HDC dc, const RECT& rect, const CornerColours& colours) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        return true;
    }
    TRIVERTEX vertices[4] = {
        Vertex(rect.left, rect.top, colours.topLeft),
        Vertex(rect.right, rect.top, colours.topRight),
        Vertex(rect.left, rect.bottom, colours.bottomLeft),
        Vertex(rect.right, rect.bottom, colours.bottomRight),
    };
    // Both triangles share the top-right to bottom-left diagonal.
    GRADIENT_TRIANGLE triangles[2] = {{0, 1, 2}, {1, 3, 2}};
    // Only GradientFill's own failure returns false.
    return ::GradientFill(dc, vertices, 4, triangles, 2, GRADIENT_FILL_TRIANGLE) != FALSE;
}

}  // namespace quorvane
