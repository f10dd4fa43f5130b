// The font files behind the layer's faces: fontconfig finds them, FreeType opens them once per
// process, and every realised font shares the open face.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gdi/text/font_catalog.h"

namespace layer::text {

// An open face and the family name it answers to.
struct FaceEntry {
    FT_Face face = nullptr;
    std::string family;  // UTF-8, as fontconfig names it
    bool hasBold = false;
};

class FaceLibrary {
  public:
    // The family that the default face is pinned to.
    static constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";

    static FaceLibrary& Instance();

    // The face for a family name (UTF-8, any case): that family when fontconfig has it, the
    // default face for an empty or unknown name. Null when no usable font exists at all (no font
    // installed, or FreeType or fontconfig could not start, or too little memory is left to read
    // the configuration now); the first such answer says why on stderr, and text functions then
    // fail.
    const FaceEntry* FaceFor(std::string_view family, bool bold);

    std::mutex& GlyphLock() { return glyphLock_; }

  private:
    FaceLibrary();
    // Reads the font configuration, unless too little memory is left for that now.
    void LoadCatalog();
    const FaceEntry* Open(const std::string& pattern, std::string_view requiredFamily, bool bold);

    // Says once on stderr that text cannot be drawn, and why.
    void ReportNoFont(const std::string& reason);

    FT_Library library_ = nullptr;
    FontCatalog* catalog_ = nullptr;  // kept to the end of the process, like the faces
    bool started_ = false;
    bool catalogFailed_ = false;  // fontconfig could not read its configuration: no second try
    bool reported_ = false;
    std::mutex lock_;
    std::mutex glyphLock_;
    std::unordered_map<std::string, FaceEntry> facesByFile_;
    std::unordered_map<std::string, const FaceEntry*> facesByRequest_;
};

}  // namespace layer::text
