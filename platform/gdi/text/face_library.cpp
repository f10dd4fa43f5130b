// Finding faces with fontconfig and opening them with FreeType, each file once per process.
#include "platform/gdi/text/face_library.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "platform/kernel/memory_headroom.h"

namespace layer::text {
namespace {

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// True when any of the pattern's family names (a face often has several, one per language)
// equals the wanted one.
bool HasFamily(FcPattern* pattern, std::string_view wanted) {
    const std::string lowerWanted = Lowercase(wanted);
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (Lowercase(reinterpret_cast<const char*>(family)) == lowerWanted) {
            return true;
        }
    }
    return false;
}

// A font file read through pread rather than mapped. FreeType copies the few tables it keeps
// (the character map, the glyph locations) and reads each glyph's outline when it loads it; a
// mapped file instead stays resident page-block by page-block wherever a glyph was read, which
// for a large CJK face costs megabytes for a few dozen glyphs.
//
// FreeType reads most fields one at a time, two bytes per read (a glyph's advance and side
// bearing, its vertical metrics, the header of its outline), some thousand reads for the first
// window. Reads that fall inside one block of the file are therefore served from a few blocks
// kept here, each filled with one pread; larger reads go to the file directly.
//
// The metric fields of glyphs near each other in the face lie in the same block, and the first
// window loads a few hundred glyphs from all over a CJK face (the autohinter measures its
// reference characters), so their blocks come back again and again; each glyph's outline is read
// once. The two kinds of read are kept apart, so that outlines do not push out the metric blocks:
// about a third of the preads of a single list of 8 blocks.
constexpr unsigned long kBlockSize = 4096;
constexpr unsigned long kLargestFieldRead = 4;
constexpr size_t kFieldBlocks = 16;
constexpr size_t kDataBlocks = 4;

struct FileStream {
    struct Block {
        unsigned long start = 0;
        unsigned long size = 0;  // short at the end of the file; 0 while unfilled
        uint64_t lastUse = 0;
        std::unique_ptr<unsigned char[]> bytes;  // allocated when first filled
    };

    FT_StreamRec stream{};
    int descriptor = -1;
    std::array<Block, kFieldBlocks> fieldBlocks;  // for reads of single fields
    std::array<Block, kDataBlocks> dataBlocks;    // for the rest
    uint64_t uses = 0;
};

// Reads `count` bytes at `offset` straight from the file; returns how many it got.
unsigned long ReadDirectly(int descriptor, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
    unsigned long done = 0;
    while (done < count) {
        const ssize_t got =
            pread(descriptor, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<unsigned long>(got);
    }
    return done;
}

// The block of `blocks` that starts at `start`, filled from the file if none holds it (the least
// recently used one is refilled); null when the file cannot be read there.
const FileStream::Block* BlockAt(FileStream& file, std::span<FileStream::Block> blocks,
                                 unsigned long start) {
    FileStream::Block* chosen = &blocks[0];
    for (FileStream::Block& block : blocks) {
        if (block.size > 0 && block.start == start) {
            block.lastUse = ++file.uses;
            return &block;
        }
        if (block.lastUse < chosen->lastUse) {
            chosen = &block;
        }
    }
    if (chosen->bytes == nullptr) {
        chosen->bytes.reset(new unsigned char[kBlockSize]);
    }
    chosen->start = start;
    chosen->size = ReadDirectly(file.descriptor, start, chosen->bytes.get(), kBlockSize);
    chosen->lastUse = ++file.uses;
    return chosen->size > 0 ? chosen : nullptr;
}

unsigned long ReadFromFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
    auto* file = static_cast<FileStream*>(stream->descriptor.pointer);
    if (count == 0) {
        // A seek: FreeType asks whether the offset lies in the file; 0 means it does.
        return offset <= stream->size ? 0 : 1;
    }
    const unsigned long start = offset - offset % kBlockSize;
    if (count > kBlockSize || offset + count > start + kBlockSize) {
        return ReadDirectly(file->descriptor, offset, buffer, count);
    }
    const FileStream::Block* block = count <= kLargestFieldRead
                                         ? BlockAt(*file, file->fieldBlocks, start)
                                         : BlockAt(*file, file->dataBlocks, start);
    if (block == nullptr || offset - start >= block->size) {
        return 0;
    }
    const unsigned long available = std::min(count, block->size - (offset - start));
    std::memcpy(buffer, block->bytes.get() + (offset - start), available);
    return available;
}

void CloseFile(FT_Stream stream) {
    auto* file = static_cast<FileStream*>(stream->descriptor.pointer);
    close(file->descriptor);
    delete file;
}

// FT_New_Face for a file read through a FileStream; FreeType closes the file with the face, or at
// once when it cannot open the face.
FT_Error OpenFace(FT_Library library, const char* path, int index, FT_Face* face) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return FT_Err_Cannot_Open_Resource;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return FT_Err_Cannot_Open_Resource;
    }
    auto* file = new FileStream;
    file->descriptor = descriptor;
    file->stream.size = static_cast<unsigned long>(status.st_size);
    file->stream.descriptor.pointer = file;
    file->stream.read = ReadFromFile;
    file->stream.close = CloseFile;
    FT_Open_Args arguments{};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = &file->stream;
    return FT_Open_Face(library, &arguments, index, face);
}

// What the process has run out of, when fonts cannot be found for that reason rather than for
// want of fonts; empty when nothing has run out.
std::string ShortageBehind() {
    if (!HasHeadroom(kFontConfigurationHeadroom)) {
        return "not enough memory is left to read the fonts";
    }
    const int descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        close(descriptor);
        return "";
    }
    if (errno != EMFILE && errno != ENFILE) {
        return "";
    }
    rlimit limit{};
    if (errno == EMFILE && getrlimit(RLIMIT_NOFILE, &limit) == 0 &&
        limit.rlim_cur != RLIM_INFINITY) {
        return "every file descriptor is in use, so no font file can be opened (the process may "
               "have " +
               std::to_string(limit.rlim_cur) + " open)";
    }
    return "every file descriptor is in use, so no font file can be opened";
}

}  // namespace

// fontconfig loses a few hundred bytes while it parses its configuration, once per process. The
// leak checker of sanitised builds is told so here, where fontconfig enters every program that
// draws text, rather than in each test program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

FaceLibrary& FaceLibrary::Instance() {
    static FaceLibrary library;
    return library;
}

FaceLibrary::FaceLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        ReportNoFont("FreeType did not start");
        return;
    }
    LoadCatalog();
}

void FaceLibrary::LoadCatalog() {
    // fontconfig does not survive running out of memory while it reads its configuration. The
    // first answer that memory is short gives up the message box's cushion, and the fonts may
    // use that room: the box needs them as much as any window. Without room even then, the next
    // request for a face tries again.
    if (!HasHeadroom(kFontConfigurationHeadroom) && !HasHeadroom(kFontConfigurationHeadroom)) {
        return;
    }
    catalog_ = FontCatalog::Load();
    if (catalog_ == nullptr) {
        ReportNoFont("fontconfig could not read its configuration");
        catalogFailed_ = true;
        return;
    }
    started_ = true;
}

void FaceLibrary::ReportNoFont(const std::string& reason) {
    if (reported_) {
        return;
    }
    reported_ = true;
    // Running out of memory or file descriptors looks to fontconfig like having no fonts; what
    // really ran out is the better reason.
    const std::string shortage = ShortageBehind();
    std::fprintf(stderr, "text: no usable font: %s; text cannot be drawn\n",
                 shortage.empty() ? reason.c_str() : shortage.c_str());
}

const FaceEntry* FaceLibrary::Open(const std::string& patternText, std::string_view requiredFamily,
                                   bool bold) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (pattern == nullptr) {
        return nullptr;
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Nor while it matches a pattern; as for the configuration, the fonts may use the cushion.
    FcPattern* match = HasHeadroom(kFontMatchHeadroom) || HasHeadroom(kFontMatchHeadroom)
                           ? catalog_->Match(pattern)
                           : nullptr;
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return nullptr;
    }
    const FaceEntry* entry = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if ((requiredFamily.empty() || HasFamily(match, requiredFamily)) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        const std::string key =
            std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
        auto found = facesByFile_.find(key);
        if (found == facesByFile_.end()) {
            FT_Face face = nullptr;
            if (OpenFace(library_, reinterpret_cast<const char*>(file), index, &face) == 0) {
                FcChar8* family = nullptr;
                FcPatternGetString(match, FC_FAMILY, 0, &family);
                // Whether the file itself is bold: fontconfig reports the requested weight for a
                // face that it would embolden, so its answer cannot tell.
                FaceEntry opened{face, family ? reinterpret_cast<const char*>(family) : "",
                                 (face->style_flags & FT_STYLE_FLAG_BOLD) != 0};
                found = facesByFile_.emplace(key, opened).first;
            }
        }
        if (found != facesByFile_.end()) {
            entry = &found->second;
        }
    }
    FcPatternDestroy(match);
    return entry;
}

const FaceEntry* FaceLibrary::FaceFor(std::string_view family, bool bold) {
    std::lock_guard guard(lock_);
    if (!started_ && library_ != nullptr && !catalogFailed_) {
        LoadCatalog();
        if (!started_) {
            ReportNoFont("not enough memory is left to read the font configuration");
        }
    }
    if (!started_) {
        return nullptr;
    }
    const std::string request = Lowercase(family) + (bold ? "#bold" : "#regular");
    if (auto known = facesByRequest_.find(request); known != facesByRequest_.end()) {
        return known->second;
    }
    const FaceEntry* entry = nullptr;
    if (!family.empty()) {
        // Family names in fontconfig patterns escape '-', ':' and ',' with a backslash.
        std::string escaped;
        for (char c : family) {
            if (c == '-' || c == ':' || c == ',' || c == '\\') {
                escaped += '\\';
            }
            escaped += c;
        }
        entry = Open(escaped, family, bold);
    }
    if (entry == nullptr) {
        entry = Open(kDefaultFamily, kDefaultFamily, bold);
    }
    if (entry == nullptr) {
        entry = Open("sans-serif:lang=zh-cn", "", bold);
    }
    if (entry == nullptr) {
        ReportNoFont("fontconfig finds neither " + std::string(kDefaultFamily) +
                     " nor any scalable sans-serif face for zh-cn");
        return nullptr;
    }
    facesByRequest_.emplace(request, entry);
    return entry;
}

}  // namespace layer::text
