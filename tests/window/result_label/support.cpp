// What the result label's tests share.
#include "tests/window/result_label/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/shell.h"
#include "window/form.h"

namespace quorvane::testing {

TransparentLabel* ResultLabel() {
    // A test expectation rather than an assertion is used so the function can still return: the
    // failure is recorded, the test goes on, and callers must handle the nullptr themselves.
    auto* label = dynamic_cast<TransparentLabel*>(Control::FromHandle(ControlHandle(kResultLabel)));
    EXPECT_NE(label, nullptr) << "the running program has no result label";
    return label;
}

void RunProgramWith(const std::vector<std::function<void(layer::testing::Screen&)>>& checks) {
    layer::testing::Scenario scenario;
    for (const auto& check : checks) {
        scenario.Check(check);
    }
    // Esc is queued after the last check, so the window closes and Run returns only once every
    // check has run.
    scenario.Key(VK_ESCAPE);
    scenario.Run([] { RunWithExitHook(); });
}

void Set(int32_t index, const LabelSettingValue& value) {
    if (TransparentLabel* label = ResultLabel()) {
        label->SetSetting(index, value);
    }
    // This runs even when there is no label, so a missing label still leaves the message queue
    // drained.
    DispatchWaitingMessages();
}

COLORREF GroupBackground(layer::testing::Screen& screen) {
    return screen.Pixel(kGroupBackgroundPoint.x, kGroupBackgroundPoint.y);
}

COLORREF Capture::At(int x, int y, COLORREF background) const {
    // Returning the background for points outside the area lets callers read neighbours such as x
    // - 2 near an edge without bounds checks.
    if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) {
        return background;
    }
    const int width = area.right - area.left;
    // The index is row-major from the area's corner: for an area with left 10, top 5 and width 4,
    // the point (12, 7) reads index (7-5)*4 + (12-10) = 10.
    return pixels[static_cast<size_t>((y - area.top) * width + (x - area.left))];
}

Capture CaptureArea(layer::testing::Screen& screen, const RECT& area) {
    Capture capture{area, {}};
    // Filling row by row matches the indexing in Capture::At; an empty or inverted rectangle gives
    // no pixels.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            capture.pixels.push_back(screen.Pixel(x, y));
        }
    }
    return capture;
}

Capture LabelArea(layer::testing::Screen& screen) {
    return CaptureArea(screen, kResultArea);
}

size_t DifferingPixels(const Capture& first, const Capture& second) {
    if (!::EqualRect(&first.area, &second.area) || first.pixels.size() != second.pixels.size()) {
        // Captures of different areas report the larger pixel count, so a comparison across areas
        // fails unless both are empty.
        return std::max(first.pixels.size(), second.pixels.size());
    }
    size_t differing = 0;
    for (size_t index = 0; index < first.pixels.size(); ++index) {
        differing += first.pixels[index] != second.pixels[index] ? 1 : 0;
    }
    return differing;
}

std::string DescribeDifference(const Capture& first, const Capture& second) {
    if (!::EqualRect(&first.area, &second.area) || first.pixels.size() != second.pixels.size()) {
        return "captures of different areas";
    }
    // A mask capture holds 1 where the pixels differ and 0 elsewhere; InkOf with background 0 then
    // gives the count and bounding box of the differences.
    Capture marks{first.area, {}};
    for (size_t index = 0; index < first.pixels.size(); ++index) {
        marks.pixels.push_back(first.pixels[index] != second.pixels[index] ? 1 : 0);
    }
    const Ink differing = InkOf(marks, 0);
    return std::to_string(differing.count) + " pixels differ within " + Describe(differing.box);
}

Ink InkOf(const Capture& capture, COLORREF background) {
    Ink ink;
    for (int y = capture.area.top; y < capture.area.bottom; ++y) {
        for (int x = capture.area.left; x < capture.area.right; ++x) {
            if (capture.At(x, y, background) == background) {
                continue;
            }
            if (ink.count == 0) {
                // The first inked pixel seeds the box, so the zeroed RECT cannot stretch it toward
                // (0, 0). For example, ink at (5, 3) and (8, 6) gives (5, 3)-(9, 7), because right
                // and bottom are exclusive.
                ink.box = {x, y, x + 1, y + 1};
            }
            ink.box.left = std::min<LONG>(ink.box.left, x);
            ink.box.top = std::min<LONG>(ink.box.top, y);
            ink.box.right = std::max<LONG>(ink.box.right, x + 1);
            ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
            ++ink.count;
        }
    }
    return ink;
}

int InkOutside(const Capture& capture, const RECT& inside, COLORREF background) {
    int count = 0;
    for (int y = capture.area.top; y < capture.area.bottom; ++y) {
        for (int x = capture.area.left; x < capture.area.right; ++x) {
            const bool within =
                x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
            if (!within && capture.At(x, y, background) != background) {
                ++count;
            }
        }
    }
    return count;
}

std::vector<uint8_t> ResultFontBlock(LONG weight) {
    const FormEntry* entry = FindFormEntry(MainWindowForm(), kResultLabel);
    // std::get throws bad_variant_access when the entry holds settings of another kind.
    const auto& settings = std::get<TransparentLabelSettings>(entry->settings);
    LOGFONTA font = *settings.font;
    font.lfWeight = weight;
    std::vector<uint8_t> block(sizeof(LOGFONTA));
    // The LOGFONTA is copied as raw bytes, so the block is exactly sizeof(LOGFONTA) long.
    std::memcpy(block.data(), &font, sizeof(LOGFONTA));
    return block;
}

std::string Describe(const RECT& rect) {
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" +
           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

}  // namespace quorvane::testing
