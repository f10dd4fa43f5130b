// The fonts that fontconfig knows, gathered without writing anything: its configuration is read,
// each font directory's cache is used where a current one exists, and a directory without one is
// scanned in memory. (fontconfig's own start would write a cache for such a directory.)
#pragma once

#include <fontconfig/fontconfig.h>

namespace layer::text {

class FontCatalog {
  public:
    // Null when fontconfig cannot read its configuration.
    static FontCatalog* Load();
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    // The best font for the pattern after the configuration's substitutions, ready to open
    // (the caller destroys it); null when there is no font at all. The pattern is changed.
    FcPattern* Match(FcPattern* pattern);

  private:
    FontCatalog(FcConfig* config, FcFontSet* fonts) : config_(config), fonts_(fonts) {}

    FcConfig* config_;
    FcFontSet* fonts_;
};

}  // namespace layer::text
