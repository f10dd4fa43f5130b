// The layer reads font files itself and hands FreeType a stream: what FreeType gets through it are
// the file's bytes, for reads inside one block of the file, across blocks, larger than a block and
// at the end, in any order; glyphs load from it as they do from FreeType's own reading.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/text/face_library.h"
#include "platform/gdi/text/font_catalog.h"

namespace {

using layer::text::FaceEntry;
using layer::text::FaceLibrary;
using layer::text::FontCatalog;

// The file of the default face, as the system's configuration finds it.
std::string DefaultFaceFile() {
    std::unique_ptr<FontCatalog> catalog(FontCatalog::Load());
    if (catalog == nullptr) {
        return "";
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FaceLibrary::kDefaultFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcPattern* match = catalog->Match(pattern);
    FcPatternDestroy(pattern);
    std::string path;
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        path = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    return path;
}

class FaceFile : public ::testing::Test {
  protected:
    void SetUp() override {
        entry_ = FaceLibrary::Instance().FaceFor("", false);
        ASSERT_NE(nullptr, entry_);
        path_ = DefaultFaceFile();
        ASSERT_FALSE(path_.empty());
        std::ifstream stream(path_, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes_.size(), 65536u);
    }

    // The bytes at `offset` read through the layer's stream (a tag of 0 reads the whole file).
    bool ReadThroughLayer(unsigned long offset, unsigned long length, std::vector<uint8_t>& out) {
        std::lock_guard guard(FaceLibrary::Instance().GlyphLock());
        out.assign(length, 0);
        FT_ULong size = length;
        return FT_Load_Sfnt_Table(entry_->face, 0, static_cast<FT_Long>(offset), out.data(),
                                  &size) == 0;
    }

    void ExpectFileBytes(unsigned long offset, unsigned long length) {
        std::vector<uint8_t> read;
        ASSERT_TRUE(ReadThroughLayer(offset, length, read)) << offset << "+" << length;
        EXPECT_TRUE(std::equal(read.begin(), read.end(), bytes_.begin() + offset))
            << offset << "+" << length;
    }

    const FaceEntry* entry_ = nullptr;
    std::string path_;
    std::vector<uint8_t> bytes_;
};

TEST_F(FaceFile, ReadsGiveTheFilesBytes) {
    const unsigned long size = bytes_.size();
    const struct {
        unsigned long offset, length;
    } cases[] = {
        {0, 4},        {4094, 4},      {4096, 2},     {4100, 8},     {8192, 4096},
        {12345, 4096}, {10000, 50000}, {size - 3, 3}, {size - 1, 1}, {size - 5000, 5000},
    };
    for (const auto& test : cases) {
        ExpectFileBytes(test.offset, test.length);
    }
    // Many small reads all over the file, as glyph loading does, come and go through the kept
    // blocks in every order.
    uint64_t state = 12345;
    for (int read = 0; read < 3000; ++read) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const unsigned long length = 1 + (state >> 60);
        const unsigned long offset = (state >> 20) % (size - length);
        ExpectFileBytes(offset, length);
        const unsigned long blockEnd = offset / 4096 * 4096 + 4096;
        if (blockEnd <= size) {
            ExpectFileBytes(blockEnd - 2, 2);  // the end of that block
        }
    }
    std::vector<uint8_t> beyond;
    EXPECT_FALSE(ReadThroughLayer(size - 2, 4, beyond)) << "a read past the end fails";
}

TEST_F(FaceFile, GlyphsLoadAsFromFreeTypesOwnReading) {
    FT_Library library = nullptr;
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    FT_Face own = nullptr;
    ASSERT_EQ(0, FT_New_Face(library, path_.c_str(), entry_->face->face_index, &own));
    std::lock_guard guard(FaceLibrary::Instance().GlyphLock());
    FT_Face layer = entry_->face;
    ASSERT_EQ(own->num_glyphs, layer->num_glyphs);
    for (FT_Long glyph = 0; glyph < own->num_glyphs; glyph += glyph < 64 ? 1 : 97) {
        SCOPED_TRACE(glyph);
        const FT_Int32 flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
        ASSERT_EQ(0, FT_Load_Glyph(own, static_cast<FT_UInt>(glyph), flags));
        ASSERT_EQ(0, FT_Load_Glyph(layer, static_cast<FT_UInt>(glyph), flags));
        EXPECT_EQ(own->glyph->advance.x, layer->glyph->advance.x);
        EXPECT_EQ(own->glyph->metrics.vertAdvance, layer->glyph->metrics.vertAdvance);
        EXPECT_EQ(own->glyph->metrics.horiBearingX, layer->glyph->metrics.horiBearingX);
        const FT_Outline& expected = own->glyph->outline;
        const FT_Outline& got = layer->glyph->outline;
        ASSERT_EQ(expected.n_points, got.n_points);
        ASSERT_EQ(expected.n_contours, got.n_contours);
        for (int point = 0; point < expected.n_points; ++point) {
            EXPECT_EQ(expected.points[point].x, got.points[point].x);
            EXPECT_EQ(expected.points[point].y, got.points[point].y);
        }
    }
    FT_Done_Face(own);
    FT_Done_FreeType(library);
}

}  // namespace
