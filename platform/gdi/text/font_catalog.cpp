// Gathering the fonts of fontconfig's font directories, breadth first as fontconfig itself does,
// from the caches that are current and from scans kept in memory.
#include "platform/gdi/text/font_catalog.h"

#include <dirent.h>
#include <sys/stat.h>

#include <deque>
#include <set>
#include <string>

namespace layer::text {
namespace {

// Adds the fonts of one directory to the set and its subdirectories to the queue.
void Gather(FcConfig* config, const std::string& directory, FcFontSet* fonts,
            std::deque<std::string>& queue) {
    const auto* name = reinterpret_cast<const FcChar8*>(directory.c_str());
    if (FcCache* cache = FcDirCacheLoad(name, config, nullptr)) {
        if (FcFontSet* cached = FcCacheCopySet(cache)) {
            for (int index = 0; index < cached->nfont; ++index) {
                FcPatternReference(cached->fonts[index]);
                if (!FcFontSetAdd(fonts, cached->fonts[index])) {
                    FcPatternDestroy(cached->fonts[index]);
                }
            }
            FcFontSetDestroy(cached);
        }
        for (int index = 0; index < FcCacheNumSubdir(cache); ++index) {
            queue.emplace_back(reinterpret_cast<const char*>(FcCacheSubdir(cache, index)));
        }
        FcDirCacheUnload(cache);
        return;
    }
    // No current cache: each file is asked for its faces here. (fontconfig's own directory and
    // file scans would start its default configuration, which writes the caches it lacks.)
    DIR* entries = opendir(directory.c_str());
    if (entries == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        if (entry->d_name[0] == '.') {
            continue;  // ., .. and hidden files, which fontconfig skips too
        }
        const std::string path = directory + "/" + entry->d_name;
        struct stat status {};
        if (stat(path.c_str(), &status) != 0) {
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            queue.push_back(path);
            continue;
        }
        if (!S_ISREG(status.st_mode)) {
            continue;
        }
        const int first = fonts->nfont;
        int count = 0;
        FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(path.c_str()), -1, nullptr, &count,
                           fonts);
        // The configuration's scan rules, as fontconfig applies them to every font it finds.
        for (int index = first; index < fonts->nfont; ++index) {
            FcConfigSubstitute(config, fonts->fonts[index], FcMatchScan);
        }
    }
    closedir(entries);
}

// The configuration that fontconfig's own start would build, without its font list. The files
// are read here rather than through FcInitLoadConfig, which also reads every file of the directory
// of configurations that could be enabled (about as much XML again, a third of its time) only to
// list them; that list takes no part in matching. When the files cannot be read or name no cache
// directory, FcInitLoadConfig builds what it builds then (its fallback configuration, its default
// cache directories); a broken file is then reported twice.
FcConfig* LoadConfiguration() {
    if (FcConfig* config = FcConfigCreate()) {
        if (FcConfigParseAndLoad(config, nullptr, FcFalse)) {
            FcStrList* cacheDirectories = FcConfigGetCacheDirs(config);
            const bool namesCache =
                cacheDirectories != nullptr && FcStrListNext(cacheDirectories) != nullptr;
            if (cacheDirectories != nullptr) {
                FcStrListDone(cacheDirectories);
            }
            if (namesCache) {
                return config;
            }
        }
        FcConfigDestroy(config);
    }
    return FcInitLoadConfig();
}

}  // namespace

FontCatalog* FontCatalog::Load() {
    // The configuration only: no font list is built.
    FcConfig* config = LoadConfiguration();
    if (config == nullptr) {
        return nullptr;
    }
    FcFontSet* fonts = FcFontSetCreate();
    if (fonts == nullptr) {
        FcConfigDestroy(config);
        return nullptr;
    }
    std::deque<std::string> queue;
    // Before any font is gathered these are the directories that the configuration names.
    if (FcStrList* list = FcConfigGetFontDirs(config)) {
        while (FcChar8* directory = FcStrListNext(list)) {
            queue.emplace_back(reinterpret_cast<const char*>(directory));
        }
        FcStrListDone(list);
    }
    std::set<std::string> seen;
    while (!queue.empty()) {
        std::string directory = std::move(queue.front());
        queue.pop_front();
        if (seen.insert(directory).second) {
            Gather(config, directory, fonts, queue);
        }
    }
    return new FontCatalog(config, fonts);
}

FontCatalog::~FontCatalog() {
    FcFontSetDestroy(fonts_);
    FcConfigDestroy(config_);
}

FcPattern* FontCatalog::Match(FcPattern* pattern) {
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sets[] = {fonts_};
    return FcFontSetMatch(config_, sets, 1, pattern, &result);
}

}  // namespace layer::text
