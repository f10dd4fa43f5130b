// Making the transparent label's single-line text fit.
//
// Drawn as DrawTextA would, with DT_NOCLIP inside a window that clips, a text wider than the label
// loses both ends: at 213-pixel bold digits every winner from 100 up reads as a different number.
// And DrawTextA centres a text by its cell, but a heavy face at the size of the label reaches past
// it: at 213-pixel bold digits the cell centred in the 160-pixel label puts the top of every digit
// above the label's first row, where the window cuts it off. A result that misstates the winner,
// or shows it with a flat top, is wrong, so the label departs from plain cutting: a text too wide
// is drawn narrower, and then in the largest size at which its drawn pixels fit. The pixels are
// read from a scratch bitmap, so the measure is the ink of the face in use and not the cell or the
// advance that the font reports. Texts that fit keep their font exactly.
#include "window/result_label/text_fit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

namespace quorvane {
namespace {

// The width of the text in the font, or -1 when it cannot be measured.
int ExtentIn(HDC dc, HFONT font, const std::string& text) {
    HGDIOBJ previous = ::SelectObject(dc, font);
    if (previous == nullptr) {
        return -1;
    }
    SIZE extent{};
    const BOOL measured =
        ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, previous);
    return measured ? extent.cx : -1;
}

// The character height of the font (the size of its lfHeight, or what its metrics say for 0),
// with its logical font; 0 when the font cannot be read.
int CharacterHeightOf(HDC dc, HFONT font, LOGFONTA& logical) {
    if (::GetObjectA(font, sizeof(logical), &logical) != static_cast<int>(sizeof(logical))) {
        return 0;
    }
    const int64_t magnitude = logical.lfHeight < 0 ? -static_cast<int64_t>(logical.lfHeight)
                                                   : static_cast<int64_t>(logical.lfHeight);
    if (magnitude != 0) {
        return static_cast<int>(std::min<int64_t>(magnitude, std::numeric_limits<int32_t>::max()));
    }
    // lfHeight 0 stands for the face's default character height, read from its metrics.
    HGDIOBJ previous = ::SelectObject(dc, font);
    if (previous == nullptr) {
        return 0;
    }
    TEXTMETRICA metrics{};
    const BOOL read = ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, previous);
    return read ? metrics.tmHeight - metrics.tmInternalLeading : 0;
}

// The logical font at another character height: the sign of lfHeight (character or cell height)
// stays, and a fixed character width scales along from fullHeight.
HFONT CreateFontAtHeight(const LOGFONTA& original, int fullHeight, int height) {
    LOGFONTA scaled = original;
    scaled.lfHeight = original.lfHeight > 0 ? height : -height;
    if (original.lfWidth != 0 && fullHeight > 0) {
        const int64_t width = static_cast<int64_t>(original.lfWidth) * height / fullHeight;
        scaled.lfWidth = static_cast<LONG>(std::max<int64_t>(1, width));
    }
    return ::CreateFontIndirectA(&scaled);
}

// The font of the largest height in 1..fullHeight - 1 for which fits(height) returns a font
// (nullptr: that height does not fit), searched from the guess; every other font it made is
// deleted. When no height fits, the font at height 1 made by makeAtHeight.
HFONT LargestFittingFont(int fullHeight, int guess, const std::function<HFONT(int)>& fits,
                         const std::function<HFONT(int)>& makeAtHeight) {
    // The measure grows nearly in step with the height, so the proportional height is the first
    // guess and its neighbour usually settles the answer; bisection covers whatever is left.
    // fitting is the largest height known to fit (0: none yet), failing the smallest known not to.
    int fitting = 0;
    int failing = fullHeight;
    HFONT best = nullptr;
    guess = std::clamp(guess, 1, std::max(fullHeight - 1, 1));
    int probe = guess;
    int probes = 0;
    while (failing - fitting > 1) {
        HFONT candidate = fits(probe);
        if (candidate != nullptr) {
            fitting = probe;
            if (best != nullptr) {
                ::DeleteObject(best);
            }
            best = candidate;
        } else {
            failing = probe;
        }
        ++probes;
        if (probes == 1) {
            probe = fitting == guess ? guess + 1 : guess - 1;
        } else {
            probe = fitting + (failing - fitting) / 2;
        }
        probe = std::clamp(probe, fitting + 1, std::max(failing - 1, fitting + 1));
    }
    // Not even the smallest height fits: the smallest shows the most of the text.
    return best != nullptr ? best : makeAtHeight(1);
}

// A scratch bitmap is never made larger than this many pixels; a text that would need one is
// drawn as it is.
constexpr int64_t kLargestScratchPixels = 16 * 1024 * 1024;

int Width(const RECT& rect) {
    return rect.right - rect.left;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// Whether any pixel of the row holds colour. The whole row is folded into one value with no
// early exit, which the compiler turns into wide loads.
bool RowHasInk(const uint32_t* row, int width) {
    uint32_t any = 0;
    for (int x = 0; x < width; ++x) {
        any |= row[x];
    }
    return (any & 0x00FFFFFF) != 0;
}

// The ink box of what was painted white on the black bits (rows `stride` pixels apart), or an
// empty box. Empty rows are skipped from the top and from the bottom; in the rows between, each
// side is searched only up to the column already known to hold ink, so most of the ink itself is
// never read.
RECT InkOfBits(const uint32_t* bits, int stride, int width, int height) {
    const auto rowAt = [&](int y) { return bits + static_cast<ptrdiff_t>(y) * stride; };
    int top = 0;
    while (top < height && !RowHasInk(rowAt(top), width)) {
        ++top;
    }
    if (top == height) {
        return RECT{0, 0, 0, 0};
    }
    int bottom = height;
    while (!RowHasInk(rowAt(bottom - 1), width)) {
        --bottom;
    }
    int left = width;
    int right = 0;
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = rowAt(y);
        for (int x = 0; x < left; ++x) {
            if ((row[x] & 0x00FFFFFF) != 0) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x >= right; --x) {
            if ((row[x] & 0x00FFFFFF) != 0) {
                right = x + 1;
                break;
            }
        }
    }
    return RECT{left, top, right, bottom};
}

// The text's extent and cell height in the font; false when they cannot be read.
bool MeasureCell(HDC dc, HFONT font, const std::string& text, SIZE& cell) {
    HGDIOBJ previous = ::SelectObject(dc, font);
    if (previous == nullptr) {
        return false;
    }
    const std::string shown = WithoutPrefixMarks(text);
    TEXTMETRICA metrics{};
    const bool measured =
        ::GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &cell) &&
        ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, previous);
    cell.cy = std::max<LONG>(cell.cy, metrics.tmHeight);
    return measured;
}

// Where the format's alignment puts something `size` long in a space `space` long: at the start,
// in the middle or at the end.
int AlignedStart(int space, int size, bool centre, bool end) {
    if (end) {
        return space - size;
    }
    return centre ? (space - size) / 2 : 0;
}

#ifdef _WIN32
constexpr bool kNewSectionsAreBlack = false;
#else
constexpr bool kNewSectionsAreBlack = true;
#endif

// The black bitmap the text is drawn on to read its ink. One fit measures many times at sizes
// close to one another: the bitmap is made once, for the first area (or anew for a larger one),
// and only cleared for the next, rather than made, cleared and freed for every measure.
class InkScratch {
  public:
    explicit InkScratch(HDC compatibleWith) : compatibleWith_(compatibleWith) {}
    ~InkScratch() { Release(); }
    InkScratch(const InkScratch&) = delete;
    InkScratch& operator=(const InkScratch&) = delete;

    // A DC whose drawing is clipped to (0, 0)-(width, height), black there; null when it cannot
    // be made. Its bits are read through Bits() and Stride() once GdiFlush has run.
    HDC Prepare(int width, int height) {
        bool fresh = false;
        if (dc_ == nullptr || width > width_ || height > height_) {
            Release();
            if (!Make(width, height)) {
                return nullptr;
            }
            fresh = true;
        }
        // A new section of the layer starts black; Windows does not promise zeroed bits for a
        // section without a file mapping, and a used one holds the last measure's ink.
        if (!fresh || !kNewSectionsAreBlack) {
            ::GdiFlush();
            for (int y = 0; y < height; ++y) {
                std::memset(bits_ + static_cast<ptrdiff_t>(y) * width_, 0,
                            static_cast<size_t>(width) * 4);
            }
        }
        ::SelectClipRgn(dc_, nullptr);
        ::IntersectClipRect(dc_, 0, 0, width, height);
        return dc_;
    }
    const uint32_t* Bits() const { return bits_; }
    int Stride() const { return width_; }

  private:
    bool Make(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = ::CreateDIBSection(compatibleWith_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc_ =
            bitmap_ != nullptr && bits != nullptr ? ::CreateCompatibleDC(compatibleWith_) : nullptr;
        if (dc_ == nullptr) {
            Release();
            return false;
        }
        bits_ = static_cast<uint32_t*>(bits);
        width_ = width;
        height_ = height;
        previousBitmap_ = ::SelectObject(dc_, bitmap_);
        ::SetBkMode(dc_, TRANSPARENT);
        ::SetTextColor(dc_, RGB(255, 255, 255));
        return true;
    }
    void Release() {
        if (dc_ != nullptr) {
            ::SelectObject(dc_, previousBitmap_);
            ::DeleteDC(dc_);
        }
        if (bitmap_ != nullptr) {
            ::DeleteObject(bitmap_);
        }
        dc_ = nullptr;
        bitmap_ = nullptr;
        bits_ = nullptr;
        width_ = 0;
        height_ = 0;
    }

    HDC compatibleWith_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// The ink box of the text drawn in `placed` (coordinates relative to the rectangle the caller
// lays the text out in) on a black scratch bitmap that covers `area` of those coordinates; the
// box is relative to the same origin. Empty when nothing is painted or the scratch cannot be made.
RECT InkInArea(InkScratch& scratch, HFONT font, const std::string& text, const RECT& placed,
               const RECT& area, UINT format) {
    const RECT none{0, 0, 0, 0};
    const int64_t scratchWidth = Width(area);
    const int64_t scratchHeight = Height(area);
    if (scratchWidth <= 0 || scratchHeight <= 0 ||
        scratchWidth * scratchHeight > kLargestScratchPixels) {
        return none;
    }
    HDC dc = scratch.Prepare(static_cast<int>(scratchWidth), static_cast<int>(scratchHeight));
    if (dc == nullptr) {
        return none;
    }
    HGDIOBJ previousFont = ::SelectObject(dc, font);
    RECT drawn = placed;
    ::OffsetRect(&drawn, -area.left, -area.top);
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &drawn, format);
    ::GdiFlush();
    RECT ink = InkOfBits(scratch.Bits(), scratch.Stride(), static_cast<int>(scratchWidth),
                         static_cast<int>(scratchHeight));
    if (!IsEmpty(ink)) {
        ::OffsetRect(&ink, area.left, area.top);
    }
    // The font goes back out of the DC, so that the caller may delete it.
    ::SelectObject(dc, previousFont);
    return ink;
}

// Where DrawTextA puts the cell of a single-line text in a rectangle width by height, as
// the format's alignments say; false for formats it lays out in other ways.
bool CellPlacement(const SIZE& cell, int width, int height, UINT format, RECT& placed) {
    constexpr UINT kOtherLayouts = DT_WORDBREAK | DT_EXPANDTABS | DT_TABSTOP | DT_CALCRECT |
                                   DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS |
                                   DT_MODIFYSTRING | DT_RTLREADING | DT_EDITCONTROL;
    if ((format & DT_SINGLELINE) == 0 || (format & kOtherLayouts) != 0) {
        return false;
    }
    const int left = (format & DT_RIGHT) != 0    ? width - cell.cx
                     : (format & DT_CENTER) != 0 ? (width - cell.cx) / 2
                                                 : 0;
    const int top = (format & DT_BOTTOM) != 0    ? height - cell.cy
                    : (format & DT_VCENTER) != 0 ? (height - cell.cy) / 2
                                                 : 0;
    placed = RECT{left, top, left + cell.cx, top + cell.cy};
    return true;
}

// MeasureTextInk on a scratch that the caller may use again.
RECT MeasureInk(HDC dc, InkScratch& scratch, HFONT font, const std::string& text, const RECT& rect,
                UINT format) {
    const RECT none{0, 0, 0, 0};
    SIZE cell{};
    if (text.empty() || !MeasureCell(dc, font, text, cell) || Width(rect) <= 0 ||
        Height(rect) <= 0) {
        return none;
    }
    // Room around the rectangle for a cell larger than it, wherever the alignment puts the cell,
    // and for ink that leaves the cell (overhangs, slanted and emboldened strokes).
    const int64_t marginX = std::max<int64_t>(cell.cx - Width(rect), 0) + cell.cy / 2 + 4;
    const int64_t marginY = std::max<int64_t>(cell.cy - Height(rect), 0) + cell.cy / 4 + 4;
    if ((Width(rect) + 2 * marginX) * (Height(rect) + 2 * marginY) > kLargestScratchPixels) {
        return none;
    }
    const RECT placed{0, 0, Width(rect), Height(rect)};
    const RECT whole{static_cast<LONG>(-marginX), static_cast<LONG>(-marginY),
                     static_cast<LONG>(Width(rect) + marginX),
                     static_cast<LONG>(Height(rect) + marginY)};
    // Most of that room stays black: a single-line text is first drawn on a scratch that covers
    // only its cell and a narrower border, which is far less to clear and read. Ink that reaches
    // that scratch's edge may go on past it, and is measured again on the whole room.
    RECT cellBox{};
    if (CellPlacement(cell, Width(rect), Height(rect), format, cellBox)) {
        RECT nearCell = cellBox;
        ::InflateRect(&nearCell, cell.cy / 8 + 4, cell.cy / 8 + 4);
        RECT area{};
        ::IntersectRect(&area, &nearCell, &whole);
        const RECT ink = InkInArea(scratch, font, text, placed, area, format);
        // No ink near the cell is no proof of none at all: that case is read whole too.
        const bool cut = IsEmpty(ink) || (ink.left == area.left && area.left > whole.left) ||
                         (ink.top == area.top && area.top > whole.top) ||
                         (ink.right == area.right && area.right < whole.right) ||
                         (ink.bottom == area.bottom && area.bottom < whole.bottom);
        if (!cut) {
            return ink;
        }
    }
    return InkInArea(scratch, font, text, placed, whole, format);
}

// The description of a font, or nothing when it cannot be read.
std::optional<LOGFONTA> DescriptionOf(HFONT font) {
    LOGFONTA logical{};
    if (font == nullptr || ::GetObjectA(font, static_cast<int>(sizeof(logical)), &logical) !=
                               static_cast<int>(sizeof(logical))) {
        return std::nullopt;
    }
    return logical;
}

bool SameFont(const LOGFONTA& a, const LOGFONTA& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

}  // namespace

std::string WithoutPrefixMarks(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        // A lone "&" at the very end has nothing to mark and is measured as it stands.
        if (text[index] == '&' && index + 1 < text.size()) {
            ++index;
        }
        shown.push_back(text[index]);
    }
    return shown;
}

HFONT CreateFontToFitWidth(HDC dc, HFONT font, const std::string& text, int width) {
    const std::string shown = WithoutPrefixMarks(text);
    if (shown.empty() || width <= 0) {
        return nullptr;
    }
    const int fullWidth = ExtentIn(dc, font, shown);
    if (fullWidth <= width) {
        return nullptr;
    }
    LOGFONTA logical{};
    const int fullHeight = CharacterHeightOf(dc, font, logical);
    if (fullHeight <= 1) {
        return nullptr;
    }
    const auto makeAtHeight = [&](int height) {
        return CreateFontAtHeight(logical, fullHeight, height);
    };
    const int guess = static_cast<int>(std::clamp<int64_t>(
        static_cast<int64_t>(fullHeight) * width / fullWidth, 1, fullHeight - 1));
    return LargestFittingFont(
        fullHeight, guess,
        [&](int height) -> HFONT {
            HFONT candidate = makeAtHeight(height);
            const int extent = candidate != nullptr ? ExtentIn(dc, candidate, shown) : -1;
            if (extent >= 0 && extent <= width) {
                return candidate;
            }
            if (candidate != nullptr) {
                ::DeleteObject(candidate);
            }
            return nullptr;
        },
        makeAtHeight);
}

RECT MeasureTextInk(HDC dc, HFONT font, const std::string& text, const RECT& rect, UINT format) {
    InkScratch scratch(dc);
    return MeasureInk(dc, scratch, font, text, rect, format);
}

InkFit FitTextInk(HDC dc, HFONT font, const std::string& text, const RECT& client, UINT format) {
    const InkFit asIs{nullptr, client};
    const int width = Width(client);
    const int height = Height(client);
    // Every measure of this fit draws on one scratch.
    InkScratch scratch(dc);
    const RECT ink = MeasureInk(dc, scratch, font, text, client, format);
    if (IsEmpty(ink) ||
        (ink.left >= 0 && ink.top >= 0 && ink.right <= width && ink.bottom <= height)) {
        return asIs;
    }
    LOGFONTA logical{};
    const int fullHeight = CharacterHeightOf(dc, font, logical);
    if (fullHeight <= 1) {
        return asIs;
    }
    const auto makeAtHeight = [&](int size) {
        return CreateFontAtHeight(logical, fullHeight, size);
    };
    // The ink grows in step with the height, so the share of it that fits is the first guess.
    const double share = std::min(static_cast<double>(width) / Width(ink),
                                  static_cast<double>(height) / Height(ink));
    const int guess = static_cast<int>(fullHeight * share);
    // The ink of the largest height found to fit so far, kept so that the fitted font is not
    // drawn and read once more to place it.
    int fittedSize = 0;
    RECT fittedBox{};
    HFONT fitted = LargestFittingFont(
        fullHeight, guess,
        [&](int size) -> HFONT {
            HFONT candidate = makeAtHeight(size);
            if (candidate == nullptr) {
                return nullptr;
            }
            const RECT box = MeasureInk(dc, scratch, candidate, text, client, format);
            if (!IsEmpty(box) && Width(box) <= width && Height(box) <= height) {
                if (size > fittedSize) {
                    fittedSize = size;
                    fittedBox = box;
                }
                return candidate;
            }
            ::DeleteObject(candidate);
            return nullptr;
        },
        makeAtHeight);
    if (fitted == nullptr) {
        return asIs;
    }
    // The smaller text is placed by its ink: moved so that the ink lies where the alignments say.
    // When no height fitted, the font is the one at height 1, whose ink is still to be read.
    InkFit fit{fitted, client};
    const RECT box =
        fittedSize > 0 ? fittedBox : MeasureInk(dc, scratch, fitted, text, client, format);
    if (!IsEmpty(box)) {
        const int left =
            AlignedStart(width, Width(box), (format & DT_CENTER) != 0, (format & DT_RIGHT) != 0);
        const int top = AlignedStart(height, Height(box), (format & DT_VCENTER) != 0,
                                     (format & DT_BOTTOM) != 0);
        ::OffsetRect(&fit.rect, left - box.left, top - box.top);
    }
    return fit;
}

FittedText::FittedText(HDC dc, HFONT font, const std::string& text, const RECT& client, UINT format,
                       std::optional<LastFitting>& last)
    : font_(font), fit_{nullptr, client} {
    const std::optional<LOGFONTA> description = DescriptionOf(font);
    const bool remembered = description && last && last->text == text &&
                            SameFont(last->font, *description) &&
                            ::EqualRect(&last->client, &client) && last->format == format;
    if (remembered) {
        // The fonts are made anew from their descriptions: the same fonts as measured.
        narrower_ = last->narrower ? ::CreateFontIndirectA(&*last->narrower) : nullptr;
        fit_.font = last->fitted ? ::CreateFontIndirectA(&*last->fitted) : nullptr;
        fit_.rect = last->fittedRect;
        return;
    }
    narrower_ = CreateFontToFitWidth(dc, font, text, client.right - client.left);
    fit_ = FitTextInk(dc, narrower_ != nullptr ? narrower_ : font, text, client, format);
    last.reset();
    const std::optional<LOGFONTA> narrowerDescription = DescriptionOf(narrower_);
    const std::optional<LOGFONTA> fittedDescription = DescriptionOf(fit_.font);
    if (description && (narrower_ == nullptr || narrowerDescription) &&
        (fit_.font == nullptr || fittedDescription)) {
        last = LastFitting{
            text, *description, client, format, narrowerDescription, fittedDescription, fit_.rect};
    }
}

FittedText::~FittedText() {
    for (HFONT made : {fit_.font, narrower_}) {
        if (made != nullptr) {
            ::DeleteObject(made);
        }
    }
}

HFONT FittedText::Font() const {
    return fit_.font != nullptr ? fit_.font : narrower_ != nullptr ? narrower_ : font_;
}

}  // namespace quorvane
