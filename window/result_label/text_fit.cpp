// The shrink-to-fit of the transparent label's single-line text.
//
// Drawn as DrawTextA would, with DT_NOCLIP inside a window that clips, a text wider than the label
// loses both ends: at 213-pixel bold digits every winner from 100 up reads as a different number.
// A result that misstates the winner is wrong, so the label departs from plain cutting and draws
// such a text smaller; texts that fit keep their font exactly.
#include "window/result_label/text_fit.h"

#include <algorithm>
#include <cstdint>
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

HFONT CreateFontAtHeight(const LOGFONTA& original, int fullHeight, int height) {
    LOGFONTA scaled = original;
    scaled.lfHeight = original.lfHeight > 0 ? height : -height;
    if (original.lfWidth != 0 && fullHeight > 0) {
        const int64_t width = static_cast<int64_t>(original.lfWidth) * height / fullHeight;
        scaled.lfWidth = static_cast<LONG>(std::max<int64_t>(1, width));
    }
    return ::CreateFontIndirectA(&scaled);
}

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

}  // namespace quorvane
