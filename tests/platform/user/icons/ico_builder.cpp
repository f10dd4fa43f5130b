// The tests' .ico writer.
#include "ico_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace resources_testing {

namespace {

// Writes little-endian, low byte first; 0x1234 becomes 34 12. Only the value's low 16 bits are
// written.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// DIB rows are padded to whole 32-bit words. A width of 5 at 4 bits is 20 bits, so (20 + 31) / 32
// * 4 = 4 bytes; a width of 32 at 4 bits gives (128 + 31) / 32 * 4 = 16 bytes.
size_t RowBytes(int width, int bitCount) {
    return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
}

std::vector<uint8_t> Dib(const TestImage& image) {
    std::vector<uint8_t> out;
    if (image.png) {
        // Only the 8-byte PNG signature and four zero bytes are written; no image data follows.
        out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0};
        return out;
    }
    std::vector<uint32_t> palette;
    if (image.bitCount <= 8) {
        for (uint32_t pixel : image.argb) {
            // Every pixel with alpha 0 maps to colour 0, so all transparent pixels share one
            // palette entry. Any other alpha counts as fully opaque.
            const uint32_t colour = pixel >> 24 ? pixel & 0xFFFFFF : 0;
            if (std::find(palette.begin(), palette.end(), colour) == palette.end()) {
                palette.push_back(colour);
            }
        }
        // The palette holds at most 2^bitCount entries and is padded with black to exactly that
        // many.
        if (palette.size() > (1u << image.bitCount)) {
            throw std::runtime_error("too many colours for the bit count");
        }
        palette.resize(size_t{1} << image.bitCount, 0);
    }
    // A 40-byte header: width, then height doubled because the colour rows and the mask rows both
    // follow, 1 plane and the bit count. After that come six zero fields.
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(image.width));
    Put32(out, static_cast<uint32_t>(image.height * 2));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(image.bitCount));
    for (int field = 0; field < 6; ++field) {
        Put32(out, 0);
    }
    for (uint32_t colour : palette) {
        Put32(out, colour);
    }
    const size_t colourRow = RowBytes(image.width, image.bitCount);
    // Rows are written bottom-up, the last image row first.
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(colourRow, 0);
        for (int x = 0; x < image.width; ++x) {
            const uint32_t pixel = image.argb[static_cast<size_t>(y) * image.width + x];
            if (image.bitCount == 32) {
                // At 32 bits, each pixel goes out low byte first, so an ARGB value is stored as
                // blue, green, red, alpha.
                for (int byte = 0; byte < 4; ++byte) {
                    row[static_cast<size_t>(x) * 4 + byte] =
                        static_cast<uint8_t>(pixel >> (8 * byte));
                }
                continue;
            }
            const uint32_t colour = pixel >> 24 ? pixel & 0xFFFFFF : 0;
            const size_t index =
                std::find(palette.begin(), palette.end(), colour) - palette.begin();
            const size_t bit = static_cast<size_t>(x) * image.bitCount;
            // Indices are packed with the first pixel in the highest bits. At 4 bits, x 0 shifts
            // by 8 - 4 - 0 = 4 into the high nibble, and x 1 shifts by 0 into the low nibble.
            row[bit / 8] |= static_cast<uint8_t>(index << (8 - image.bitCount - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    const size_t maskRow = RowBytes(image.width, 1);
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int x = 0; x < image.width; ++x) {
            // In the AND mask a set bit marks a transparent pixel, the first pixel being the
            // byte's top bit. The mask is written for 32-bit images too.
            if ((image.argb[static_cast<size_t>(y) * image.width + x] >> 24) == 0) {
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

TestImage QuarterCutImage(int size, int bitCount, uint32_t colour) {
    TestImage image{size, size, bitCount, {}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixels with x and y both below size / 2 are the value 0, so both their alpha and
            // their colour are zero; for size 16 that is the 8 x 8 corner.
            image.argb.push_back(x < size / 2 && y < size / 2 ? 0 : colour);
        }
    }
    return image;
}

std::vector<uint8_t> BuildIco(const std::vector<TestImage>& images) {
    std::vector<std::vector<uint8_t>> dibs;
    for (const TestImage& image : images) {
        dibs.push_back(Dib(image));
    }
    std::vector<uint8_t> out;
    // A reserved 0, type 1 and the image count make up the 6-byte header. Each image then has a
    // 16-byte directory entry, so with one image its DIB starts at offset 22.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(images.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t index = 0; index < images.size(); ++index) {
        // Sizes are stored in one byte each, so a size of 256 is written as 0.
        out.push_back(static_cast<uint8_t>(images[index].width & 0xFF));
        out.push_back(static_cast<uint8_t>(images[index].height & 0xFF));
        // The colour count is 16 for 4-bit images and 0 for all other depths.
        out.push_back(images[index].bitCount == 4 ? 16 : 0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(images[index].bitCount));
        Put32(out, static_cast<uint32_t>(dibs[index].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(dibs[index].size());
    }
    for (const auto& dib : dibs) {
        out.insert(out.end(), dib.begin(), dib.end());
    }
    return out;
}

std::string WriteTemporaryFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = ::testing::TempDir() + name;
    // The stream is a temporary, so it is closed at the end of the statement, before the path is
    // returned. Writing the same name again replaces the earlier file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace resources_testing
