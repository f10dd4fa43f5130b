// Reading the desktop's scale: the user's GDK_SCALE first, then the Xft.dpi resource that desktops
// set for their scale on the root window.
#include "platform/host/x11/display_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace layer::host {

namespace {

// The upper bound for both sources: GDK_SCALE values above it are refused, and Xft.dpi results are
// clamped to it.
constexpr int kLargestScale = 4;
constexpr double kBaseDpi = 96.0;

// Strips spaces and tabs at the front, and also carriage returns at the end so CRLF lines compare
// equal; a text of only blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<int> ScaleFromGdkScale(const char* value) {
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtol skips leading white space itself, and the check below allows trailing blanks but
    // refuses other leftovers, so " 2 " gives 2 while "2x", "0" and "5" give nothing.
    const long scale = std::strtol(value, &end, 10);
    if (!Trim(end).empty() || scale < 1 || scale > kLargestScale) {
        return std::nullopt;
    }
    return static_cast<int>(scale);
}

std::optional<int> ScaleFromXResources(std::string_view resources) {
    // One resource per line: "name:<white space>value". The last Xft.dpi line wins, as it does for
    // the resource manager.
    std::optional<int> scale;
    while (!resources.empty()) {
        const size_t end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        // A last line without a newline is still read, after which the loop ends.
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi") {
            continue;
        }
        const std::string value(Trim(line.substr(colon + 1)));
        char* parsedEnd = nullptr;
        const double dpi = std::strtod(value.c_str(), &parsedEnd);
        // Refuses an empty value, trailing text after the number, infinities, NaN, and zero or
        // negative DPI.
        if (parsedEnd == value.c_str() || *parsedEnd != '\0' || !std::isfinite(dpi) || dpi <= 0) {
            continue;
        }
        // Capping at 480 DPI keeps the rounded quotient small enough for the int cast before the
        // clamp; 144 DPI gives 1.5, which lround takes to 2, and 120 DPI gives 1.25, so 1.
        const double limited = std::min(dpi, kBaseDpi * (kLargestScale + 1));
        scale = std::clamp(static_cast<int>(std::lround(limited / kBaseDpi)), 1, kLargestScale);
    }
    return scale;
}

int DesktopScale(const char* gdkScale, const char* resources) {
    if (std::optional<int> scale = ScaleFromGdkScale(gdkScale)) {
        return *scale;
    }
    // Null resources and resources without a usable Xft.dpi line both fall back to 1.
    return (resources != nullptr ? ScaleFromXResources(resources) : std::nullopt).value_or(1);
}

}  // namespace layer::host
