// The font catalog reads fontconfig's configuration itself: a rule of that configuration still
// decides which face a family name gets, whether the configuration names a cache directory or
// not, and a configuration that does not parse still leaves fontconfig's fallback to match with.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/gdi/text/font_catalog.h"

namespace {

using layer::text::FontCatalog;

constexpr const char* kProbeFamily = "Quorvane Catalog Probe";

// The directory of the default face's file, which also holds its monospaced sibling, as the
// system's configuration finds it.
std::string DefaultFaceDirectory() {
    std::unique_ptr<FontCatalog> catalog(FontCatalog::Load());
    if (catalog == nullptr) {
        return "";
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
    FcPattern* match = catalog->Match(pattern);
    FcPatternDestroy(pattern);
    std::string directory;
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        directory =
            std::filesystem::path(reinterpret_cast<const char*>(file)).parent_path().string();
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    return directory;
}

// A catalog loaded from the given configuration text through FONTCONFIG_FILE.
std::unique_ptr<FontCatalog> LoadFrom(const std::string& configuration) {
    const std::string path = ::testing::TempDir() + "font_catalog_test.conf";
    std::ofstream(path) << configuration;
    setenv("FONTCONFIG_FILE", path.c_str(), 1);
    std::unique_ptr<FontCatalog> catalog(FontCatalog::Load());
    unsetenv("FONTCONFIG_FILE");
    return catalog;
}

// The first family name of the face the catalog picks for a family; empty when none.
std::string MatchedFamily(FontCatalog& catalog, const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcPattern* match = catalog.Match(pattern);
    FcPatternDestroy(pattern);
    std::string name;
    FcChar8* first = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &first) == FcResultMatch) {
        name = reinterpret_cast<const char*>(first);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    return name;
}

// A rule that answers the probe family with the given one.
std::string ProbeRule(const std::string& target) {
    return "<match target=\"pattern\"><test name=\"family\"><string>" + std::string(kProbeFamily) +
           "</string></test><edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>" +
           target + "</string></edit></match>";
}

TEST(FontCatalog, TheConfigurationsRulesDecideTheMatch) {
    const std::string directory = DefaultFaceDirectory();
    ASSERT_FALSE(directory.empty()) << "the default face is not installed";
    const std::string cache = "<cachedir>" + ::testing::TempDir() + "font_catalog_cache</cachedir>";
    const struct {
        const char* name;
        bool namesCache;
        const char* target;
    } cases[] = {
        {"rule to the monospaced face", true, "WenQuanYi Micro Hei Mono"},
        {"rule to the proportional face", true, "WenQuanYi Micro Hei"},
        // No <cachedir>: fontconfig's own start adds its default cache directories.
        {"no cache directory named", false, "WenQuanYi Micro Hei Mono"},
    };
    for (const auto& test : cases) {
        std::unique_ptr<FontCatalog> catalog =
            LoadFrom("<?xml version=\"1.0\"?><fontconfig><dir>" + directory + "</dir>" +
                     (test.namesCache ? cache : "") + ProbeRule(test.target) + "</fontconfig>");
        ASSERT_NE(nullptr, catalog) << test.name;
        EXPECT_EQ(test.target, MatchedFamily(*catalog, kProbeFamily)) << test.name;
    }
}

TEST(FontCatalog, AConfigurationThatDoesNotParseLeavesFontconfigsFallback) {
    std::unique_ptr<FontCatalog> catalog = LoadFrom("<?xml version=\"1.0\"?><fontconfig><dir>");
    ASSERT_NE(nullptr, catalog);
    EXPECT_FALSE(MatchedFamily(*catalog, "WenQuanYi Micro Hei").empty())
        << "the fallback configuration reads the system's font directories";
}

}  // namespace
