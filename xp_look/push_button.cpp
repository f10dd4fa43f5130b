// Painting a push button in the XP look, step by step from the outside in.
#include "xp_look/push_button.h"

#include <algorithm>

#include "xp_look/colours.h"

namespace quorvane {
namespace {

// Chooses the band's corner colours by the first state that holds, in this order: pressed, hot,
// checked or indeterminate, focused or default. A button that is both hot and checked therefore
// gets bandHot.
const CornerColours& BandColours(const XpLookScheme& scheme, const XpLookState& state) {
    if (state.pressed) {
        return scheme.bandPressed;
    }
    if (state.hot) {
        return scheme.bandHot;
    }
    if (state.checked || state.indeterminate) {
        return scheme.bandChecked;
    }
    if (state.focused || state.defaultButton) {
        return scheme.bandFocused;
    }
    return scheme.bandNormal;
}

// The border's corner pixels become the button face and the pixels diagonally inside them the
// border colour, which cuts the corners; a disabled button softens them further.
void CutCorners(HDC dc, const PushButtonPaint& paint, COLORREF border) {
    // right and bottom are the last pixel column and row. With cx = 10, right is 9, so the outer
    // points sit at x = 1 and 8 and the inner ones at x = 2 and 7.
    const int right = paint.size.cx - 1;
    const int bottom = paint.size.cy - 1;
    const POINT outer[4] = {{1, 1}, {right - 1, 1}, {1, bottom - 1}, {right - 1, bottom - 1}};
    const POINT inner[4] = {{2, 2}, {right - 2, 2}, {2, bottom - 2}, {right - 2, bottom - 2}};
    // A disabled button draws the inner points in a colour taken from the face instead of the
    // border.
    const COLORREF innerColour =
        paint.state.disabled ? DarkenPacked(paint.buttonFace, 0x151515) : border;
    for (const POINT& point : outer) {
        ::SetPixel(dc, point.x, point.y, paint.buttonFace);
    }
    for (const POINT& point : inner) {
        ::SetPixel(dc, point.x, point.y, innerColour);
    }
    // On a disabled button, the two pixels next to each outer corner, along the edges, also get a
    // colour taken from the face. This rounds the cut further.
    if (paint.state.disabled) {
        const COLORREF beside = DarkenPacked(paint.buttonFace, 0x111111);
        const POINT besideCorners[8] = {
            {1, 2},          {2, 1},          {right - 2, 1},          {right - 1, 2},
            {1, bottom - 2}, {2, bottom - 1}, {right - 2, bottom - 1}, {right - 1, bottom - 2},
        };
        for (const POINT& point : besideCorners) {
            ::SetPixel(dc, point.x, point.y, beside);
        }
    }
}

// The caption box is the whole button inset by 4, the same box as the face gradient. Pressing
// shifts the caption one pixel right and down. The font, background mode and text colour are put
// back afterwards, so the DC is left as it was passed in. A font is only selected when one is
// given.
void DrawCaption(HDC dc, const PushButtonPaint& paint, const RECT& whole) {
    if (paint.text.empty()) {
        return;
    }
    RECT face = Inset(whole, 4);
    if (paint.state.pressed) {
        ::OffsetRect(&face, 1, 1);
    }
    HGDIOBJ previousFont = paint.font != nullptr ? ::SelectObject(dc, paint.font) : nullptr;
    const int previousMode = ::SetBkMode(dc, TRANSPARENT);
    // Indeterminate buttons show a grey caption, the same as disabled ones.
    const bool greyed = paint.state.disabled || paint.state.indeterminate;
    const COLORREF previousColour = ::SetTextColor(dc, greyed ? kDisabledCaption : kCaptionColour);
    DrawButtonCaption(dc, paint.text, face, paint.style);
    ::SetTextColor(dc, previousColour);
    ::SetBkMode(dc, previousMode);
    if (previousFont != nullptr) {
        ::SelectObject(dc, previousFont);
    }
}

}  // namespace

// Each step paints over the ones before it, from the outside in: the face colour, the border at
// inset 1, then the band at inset 2 and the face at inset 4 (or a flat fill when disabled). Only
// after that come the cut corners, the focus rectangle and the caption. The corners must follow
// the fills, or the fills would paint over them.
void PaintPushButton(HDC dc, const PushButtonPaint& paint) {
    const XpLookScheme& scheme = SchemeColours(paint.scheme);
    const RECT whole{0, 0, paint.size.cx, paint.size.cy};
    const COLORREF border =
        paint.state.disabled ? DarkenPacked(paint.buttonFace, 0x202020) : scheme.pushButtonBorder;

    FillSolid(dc, whole, paint.buttonFace);
    FrameSolid(dc, Inset(whole, 1), border);
    if (paint.state.disabled) {
        FillSolid(dc, Inset(whole, 2), kDisabledInside);
    } else {
        FillCornerGradient(dc, Inset(whole, 2), BandColours(scheme, paint.state));
        const bool sunken = paint.state.pressed || paint.state.checked || paint.state.indeterminate;
        FillCornerGradient(dc, Inset(whole, 4), sunken ? scheme.facePressed : scheme.faceNormal);
    }
    CutCorners(dc, paint, border);
    if (paint.state.focused) {
        const RECT focus = Inset(whole, 3);
        // A button too small to leave a non-empty rectangle at inset 3 gets no focus rectangle.
        if (focus.right > focus.left && focus.bottom > focus.top) {
            ::DrawFocusRect(dc, &focus);
        }
    }
    DrawCaption(dc, paint, whole);
}

// Line breaking and placement of the caption.

namespace {

// Returns the advance of one character in the DC's current font. If the measurement fails, the
// extent stays 0, so the width is 0.
int CharacterWidth(HDC dc, std::string_view character) {
    SIZE extent{0, 0};
    ::GetTextExtentPoint32A(dc, character.data(), static_cast<int>(character.size()), &extent);
    return extent.cx;
}

size_t CharacterLength(std::string_view text, size_t at) {
    // A lead byte counts as two bytes only when a trail byte follows it. A lead byte at the very
    // end counts as one, so the code never reads past the text.
    if (at + 1 < text.size() && ::IsDBCSLeadByte(static_cast<BYTE>(text[at]))) {
        return 2;
    }
    return 1;
}

}  // namespace

// For example, "&Save && Exit" becomes "Save & Exit". A single ampersand at the end is dropped.
// Only one-byte characters are tested for '&', so a trail byte with that value is kept.
std::string WithoutMnemonics(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = CharacterLength(text, at);
        if (length == 1 && text[at] == '&') {
            // The character after a single ampersand shows; a doubled one shows as one.
            if (at + 1 < text.size() && text[at + 1] == '&') {
                shown.push_back('&');
                at += 2;
            } else {
                at += 1;
            }
            continue;
        }
        shown.append(text.substr(at, length));
        at += length;
    }
    return shown;
}

std::vector<std::string> BreakCaptionLines(HDC dc, std::string_view text, int maxWidth) {
    // The width of a line is the sum of its characters' advances; a single ampersand adds none
    // and makes the character after it count as shown, so "&&" adds one ampersand.
    std::vector<std::string> lines;
    std::string line;
    // lineOpen makes a CR LF at the end add no empty last line. So "a\r\n" gives ["a"], but "\r\n"
    // gives [""], and empty text gives no lines.
    bool lineOpen = false;
    // The width is summed as long long, so many wide characters cannot overflow int.
    long long lineWidth = 0;
    bool afterAmpersand = false;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            lines.push_back(line);
            line.clear();
            lineOpen = false;
            lineWidth = 0;
            afterAmpersand = false;
            at += 2;
            continue;
        }
        const size_t length = CharacterLength(text, at);
        const std::string_view character = text.substr(at, length);
        int width = 0;
        bool nextAfterAmpersand = false;
        // Only an ampersand that does not itself follow a mnemonic ampersand is free. In "&&", the
        // first one adds 0 and the second is measured.
        if (length == 1 && character[0] == '&' && !afterAmpersand) {
            nextAfterAmpersand = true;
        } else {
            width = CharacterWidth(dc, character);
        }
        // A line only breaks when it already holds something. A character wider than maxWidth
        // still goes on a line of its own. afterAmpersand is not reset here, so a mnemonic
        // ampersand can end one line while its character starts the next.
        if (!line.empty() &&
            (line.size() + length > kMaxCaptionLineBytes || lineWidth + width > maxWidth)) {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
        }
        line.append(character);
        lineWidth += width;
        afterAmpersand = nextAfterAmpersand;
        lineOpen = true;
        at += length;
    }
    if (lineOpen) {
        lines.push_back(line);
    }
    return lines;
}

void DrawButtonCaption(HDC dc, std::string_view text, const RECT& face, DWORD style) {
    if (text.empty() || face.right <= face.left || face.bottom <= face.top) {
        return;
    }
    const std::vector<std::string> lines = BreakCaptionLines(dc, text, face.right - face.left);
    SIZE sample{0, 0};
    ::GetTextExtentPoint32A(dc, "a", 1, &sample);
    // Every line is as tall as the extent of "a", and at least 1 pixel.
    const int lineHeight = std::max<int>(sample.cy, 1);
    const int faceHeight = face.bottom - face.top;
    const long long wanted = static_cast<long long>(lines.size()) * lineHeight;
    // The block is capped at the face height. For example, three 13-pixel lines in a 30-pixel face
    // want 39 pixels, get 30, and start at face.top.
    const int blockHeight = static_cast<int>(std::min<long long>(wanted, faceHeight));

    int top = face.top + (faceHeight - blockHeight) / 2;
    // BS_VCENTER is BS_TOP | BS_BOTTOM. So both bits set, or neither, leaves the block centred:
    // two 13-pixel lines in a 40-pixel face start 7 pixels down.
    switch (style & BS_VCENTER) {
        case BS_TOP:
            top = face.top;
            break;
        case BS_BOTTOM:
            top = face.bottom - blockHeight;
            break;
        default:
            break;
    }
    UINT horizontal = DT_CENTER;
    // BS_CENTER is BS_LEFT | BS_RIGHT, so both bits or neither centre the text.
    switch (style & BS_CENTER) {
        case BS_LEFT:
            horizontal = DT_LEFT;
            break;
        case BS_RIGHT:
            horizontal = DT_RIGHT;
            break;
        default:
            break;
    }
    // Lines that start at or below the face bottom are not drawn. The last line that is drawn is
    // clipped to the face. Empty lines still take up their height. Without DT_NOPREFIX, DrawTextA
    // treats the ampersands as mnemonic prefixes, which matches the zero widths they were given
    // when the lines were broken.
    for (const std::string& line : lines) {
        if (top >= face.bottom) {
            break;
        }
        RECT lineRect{face.left, top, face.right, std::min<LONG>(top + lineHeight, face.bottom)};
        if (!line.empty()) {
            ::DrawTextA(dc, line.data(), static_cast<int>(line.size()), &lineRect,
                        DT_SINGLELINE | DT_TOP | horizontal);
        }
        top += lineHeight;
    }
}

}  // namespace quorvane
