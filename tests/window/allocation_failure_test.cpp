// A failed allocation of a known size ends the program with a fatal error that names the size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "window/allocation_failure.h"
#include "window/guard_window_procedure.h"
#include "window/shell_link.h"

namespace quorvane {
namespace {

TEST(AllocationFailure, TheFatalTextNamesTheBytes) {
    struct Case {
        size_t bytes;
        std::string text;
    };
    const Case cases[] = {
        {0, "分配 0 字节内存失败!"},
        {4096, "分配 4096 字节内存失败!"},
        {4294967297u, "分配 4294967297 字节内存失败!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(AllocationFailureText(c.bytes).data()), c.text) << c.bytes;
    }
}

// A string type that never gets its memory, to fail the allocation on purpose.
struct RefusedString {
    RefusedString(size_t, char) { throw std::bad_alloc(); }
};

TEST(AllocationFailure, AStringWithoutRoomNamesItsSize) {
    try {
        AllocateString<RefusedString>(12345);
        ADD_FAILURE() << "no failure";
    } catch (const AllocationFailure& failure) {
        EXPECT_EQ(failure.Bytes(), 12345u);
    }
}

[[noreturn]] void PrintAndExit(const char* message, int32_t code) {
    std::fprintf(stderr, "fatal: %s (%d)\n", message, code);
    std::fflush(stderr);
    _exit(3);
}

LRESULT FailToAllocate() {
    AllocateString<RefusedString>(4096);
    return 0;
}

TEST(AllocationFailureDeathTest, AWindowProcedureReportsTheBytesItAskedFor) {
    EXPECT_EXIT(
        {
            InstallShellLink({nullptr, nullptr, &PrintAndExit});
            GuardWindowProcedure(&FailToAllocate);
        },
        ::testing::ExitedWithCode(3), "fatal: 分配 4096 字节内存失败! \\(0\\)");
}

}  // namespace
}  // namespace quorvane
