// Reading the desktop's XSETTINGS data: the integer found among settings of every type, in both
// byte orders, and malformed or truncated data refused without reading past its end.
#include "platform/host/x11/xsettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layer::host {
namespace {

// Builds settings data the way a settings manager lays it out.
class SettingsBuilder {
  public:
    // The header is a byte-order byte (1 big-endian, 0 little), three padding bytes, a four-byte
    // serial and a four-byte settings count at offset 8. This puts the first setting at offset 12.
    explicit SettingsBuilder(bool bigEndian) : bigEndian_(bigEndian) {
        bytes_ = {static_cast<uint8_t>(bigEndian ? 1 : 0), 0, 0, 0};
        Card(4, 7);  // serial
        Card(4, 0);  // number of settings, filled in by Data()
    }
    // An integer setting is type 0 followed by its four-byte value.
    SettingsBuilder& Integer(const std::string& name, uint32_t value) {
        Header(0, name);
        Card(4, value);
        return *this;
    }
    // A string setting is type 1, a four-byte length, then the text padded to four bytes.
    SettingsBuilder& String(const std::string& name, const std::string& value) {
        Header(1, name);
        Card(4, static_cast<uint32_t>(value.size()));
        Padded(value);
        return *this;
    }
    // A colour setting is type 2 followed by four two-byte channels, eight bytes in all.
    SettingsBuilder& Color(const std::string& name) {
        Header(2, name);
        for (int channel = 0; channel < 4; ++channel) {
            Card(2, 0xFFFF);
        }
        return *this;
    }
    // The count is written into a copy at offsets 8 to 11 in the chosen byte order, so the builder
    // itself is left unchanged.
    std::vector<uint8_t> Data() const {
        std::vector<uint8_t> data = bytes_;
        for (int i = 0; i < 4; ++i) {
            int shift = bigEndian_ ? 8 * (3 - i) : 8 * i;
            data[8 + i] = static_cast<uint8_t>(count_ >> shift);
        }
        return data;
    }

  private:
    // Each setting begins with its type, a padding byte, a two-byte name length, the padded name
    // and a four-byte serial. For example, "Net/ThemeName" has 13 bytes and is padded to 16.
    void Header(uint8_t type, const std::string& name) {
        ++count_;
        bytes_.push_back(type);
        bytes_.push_back(0);
        Card(2, static_cast<uint32_t>(name.size()));
        Padded(name);
        Card(4, 3);  // last-change serial
    }
    void Padded(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        // Padding goes by the whole buffer's size. This aligns the text because every field before
        // it leaves the buffer at a multiple of four.
        while (bytes_.size() % 4 != 0) {
            bytes_.push_back(0);
        }
    }
    // Writes the low size bytes of value, most significant first when big-endian.
    void Card(int size, uint32_t value) {
        for (int i = 0; i < size; ++i) {
            int shift = bigEndian_ ? 8 * (size - 1 - i) : 8 * i;
            bytes_.push_back(static_cast<uint8_t>(value >> shift));
        }
    }

    bool bigEndian_;
    uint32_t count_ = 0;
    std::vector<uint8_t> bytes_;
};

// Strings and a colour come before the integers, so finding them means stepping over settings of
// each other type.
std::vector<uint8_t> DesktopSettings(bool bigEndian) {
    return SettingsBuilder(bigEndian)
        .String("Net/ThemeName", "Adwaita")
        .Color("Gtk/Colour")
        .Integer("Net/CursorBlinkTime", 1200)
        .Integer("Net/DoubleClickTime", 400)
        .String("Gtk/FontName", "Sans 10")
        .Data();
}

// The string setting gives nothing, and so does a prefix of a real name, so a name must match
// whole and have integer type.
TEST(XSettings, FindsTheIntegerAmongSettingsOfEveryTypeInBothByteOrders) {
    for (bool bigEndian : {false, true}) {
        std::vector<uint8_t> data = DesktopSettings(bigEndian);
        EXPECT_EQ(std::optional<int32_t>(400), FindXSettingsInteger(data, "Net/DoubleClickTime"))
            << (bigEndian ? "big-endian" : "little-endian");
        EXPECT_EQ(std::optional<int32_t>(1200), FindXSettingsInteger(data, "Net/CursorBlinkTime"));
        EXPECT_EQ(std::nullopt, FindXSettingsInteger(data, "Net/ThemeName")) << "not an integer";
        EXPECT_EQ(std::nullopt, FindXSettingsInteger(data, "Net/DoubleClick")) << "a prefix";
    }
}

// fullValueEnd is the same data without the trailing font string, so its size is the offset just
// past the DoubleClickTime value.
TEST(XSettings, TruncatedDataNeverGivesAValue) {
    std::vector<uint8_t> data = DesktopSettings(false);
    // Every cut before the value's last byte must fail; the buffer is exactly the cut, so ASan
    // catches any read beyond it.
    std::vector<uint8_t> fullValueEnd = SettingsBuilder(false)
                                            .String("Net/ThemeName", "Adwaita")
                                            .Color("Gtk/Colour")
                                            .Integer("Net/CursorBlinkTime", 1200)
                                            .Integer("Net/DoubleClickTime", 400)
                                            .Data();
    // Cuts at or past that offset must still find 400, so the setting after it need not be intact.
    // The full length is left out of the loop.
    for (size_t length = 0; length < data.size(); ++length) {
        std::vector<uint8_t> cut(data.begin(), data.begin() + static_cast<ptrdiff_t>(length));
        std::optional<int32_t> found = FindXSettingsInteger(cut, "Net/DoubleClickTime");
        if (length < fullValueEnd.size()) {
            EXPECT_EQ(std::nullopt, found) << "cut at " << length;
        } else {
            EXPECT_EQ(std::optional<int32_t>(400), found) << "cut at " << length;
        }
    }
}

TEST(XSettings, MalformedDataIsRefused) {
    std::vector<uint8_t> badOrder = DesktopSettings(false);
    // 7 is neither byte-order value.
    badOrder[0] = 7;
    EXPECT_EQ(std::nullopt, FindXSettingsInteger(badOrder, "Net/DoubleClickTime"));

    std::vector<uint8_t> badType =
        SettingsBuilder(false).Integer("Net/DoubleClickTime", 400).Data();
    // Offset 12 is the first setting's type byte; 9 is no type the builder writes.
    badType[12] = 9;
    EXPECT_EQ(std::nullopt, FindXSettingsInteger(badType, "Net/DoubleClickTime"));

    // A string that claims to be longer than the data, before the setting asked for.
    std::vector<uint8_t> longString = SettingsBuilder(false)
                                          .String("Net/ThemeName", "Adwaita")
                                          .Integer("Net/DoubleClickTime", 400)
                                          .Data();
    // Past the 12-byte header come 4 bytes of type, padding and name length, 16 of padded name and
    // 4 of serial, so the string's length starts at offset 36. Setting its lowest and highest
    // bytes makes it 0x7F0000FF, far beyond the data.
    longString[12 + 4 + 16 + 4] = 0xFF;
    longString[12 + 4 + 16 + 4 + 3] = 0x7F;
    EXPECT_EQ(std::nullopt, FindXSettingsInteger(longString, "Net/DoubleClickTime"));

    // More settings announced than present.
    std::vector<uint8_t> shortCount = SettingsBuilder(false).Integer("Other", 1).Data();
    // In little-endian order offset 8 is the count's low byte, so 200 settings are announced while
    // one is present. The name sought is not among them, so the search must stop at the data's
    // end.
    shortCount[8] = 200;
    EXPECT_EQ(std::nullopt, FindXSettingsInteger(shortCount, "Net/DoubleClickTime"));
}

}  // namespace
}  // namespace layer::host
