// The scale the SDL host draws at: how many device pixels a logical (96-DPI) pixel covers on the
// desktop, from the user's GDK_SCALE or the desktop's Xft.dpi resource.
#pragma once

#include <optional>
#include <string_view>

namespace layer::host {

// The scale a GDK_SCALE value asks for: a whole number from 1 to 4; nothing for anything else.
std::optional<int> ScaleFromGdkScale(const char* value);

// The scale that the Xft.dpi line of an X resource string (the root window's RESOURCE_MANAGER)
// gives: the DPI divided by 96, rounded to the nearest whole number and kept within 1 to 4;
// nothing when the line is missing or holds no positive number.
std::optional<int> ScaleFromXResources(std::string_view resources);

// The scale for this desktop: GDK_SCALE when it is set to a valid value, else the Xft.dpi line of
// the root window's resources (null when it has none), else 1.
int DesktopScale(const char* gdkScale, const char* resources);

}  // namespace layer::host
