// Another program's clipboard text in each encoding a clipboard type gives it, turned into valid
// UTF-8.
#include "platform/host/clipboard_text.h"

#include <gtest/gtest.h>

#include <string>

namespace layer::host {
namespace {

TEST(ClipboardText, EveryEncodingBecomesValidUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        ClipboardEncoding encoding;
        std::string expected;
    };
    // The replacement character's UTF-8 bytes, used to build the expected outputs below.
    const std::string replacement = "\xEF\xBF\xBD";
    // Invalid bytes are replaced one for one: a cut sequence yields two replacements for its two
    // bytes, an overlong form two, a surrogate three, and a value past Unicode four. For Unknown,
    // bytes are kept when they form valid UTF-8 and are otherwise read as Latin-1.
    const Case cases[] = {
        {"UTF-8 as it is", "1\xE4\xB8\xAD", ClipboardEncoding::Utf8, "1\xE4\xB8\xAD"},
        {"Latin-1 converted", "caf\xE9", ClipboardEncoding::Latin1, "caf\xC3\xA9"},
        {"unknown but valid UTF-8", "\xEF\xBC\x91", ClipboardEncoding::Unknown, "\xEF\xBC\x91"},
        {"unknown and not UTF-8 is Latin-1", "caf\xE9", ClipboardEncoding::Unknown, "caf\xC3\xA9"},
        {"a stray byte replaced",
         "1\xFF"
         "2",
         ClipboardEncoding::Utf8, "1" + replacement + "2"},
        {"a cut sequence replaced", "1\xE4\xB8", ClipboardEncoding::Utf8,
         "1" + replacement + replacement},
        {"an overlong form replaced", "\xC0\xAF", ClipboardEncoding::Utf8,
         replacement + replacement},
        {"a surrogate replaced", "\xED\xA0\x80", ClipboardEncoding::Utf8,
         replacement + replacement + replacement},
        {"past Unicode replaced", "\xF4\x90\x80\x80", ClipboardEncoding::Utf8,
         replacement + replacement + replacement + replacement},
    };
    for (const Case& test : cases) {
        // The expected value comes first, as gtest reports it.
        EXPECT_EQ(test.expected, ClipboardTextAsUtf8(test.bytes, test.encoding)) << test.name;
    }
}

}  // namespace
}  // namespace layer::host
