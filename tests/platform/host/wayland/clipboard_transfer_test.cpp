// Reading another program's clipboard on Wayland: bounded in silence, in time and in size.
#include "platform/host/wayland/clipboard_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace layer::host {
namespace {

using namespace std::chrono_literals;
using Clock = ClipboardTransfer::Clock;
using State = ClipboardTransfer::State;

// A pipe whose write end plays the clipboard's owner.
class Owner {
  public:
    // pipe() puts the read end in ends_[0] and the write end in ends_[1]; EXPECT rather than
    // ASSERT lets the constructor finish even when it fails, leaving both ends at -1.
    Owner() { EXPECT_EQ(0, pipe(ends_)); }
    ~Owner() { Close(); }
    // The read end, for the transfer, which closes it.
    int TakeReadEnd() { return std::exchange(ends_[0], -1); }
    void Write(const std::string& bytes) {
        // The whole string must go in one write() call. A failing ASSERT here returns only from
        // Write, not from the test.
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(ends_[1], bytes.data(), bytes.size()));
    }
    // Closes only the ends still held. The read end is -1 once taken, so it is left to the
    // transfer. Closing the write end is what lets the transfer see end of file.
    void Close() {
        for (int& end : ends_) {
            if (end >= 0) {
                close(end);
                end = -1;
            }
        }
    }

  private:
    int ends_[2] = {-1, -1};
};

// The first Step has bytes but no end of file, so it stays Reading. After the owner closes, the
// next Step finishes with all three bytes, and the descriptor is given up.
TEST(ClipboardTransfer, ReadsTheOwnersTextToItsEnd) {
    Owner owner;
    const Clock::time_point start = Clock::now();
    ClipboardTransfer transfer(owner.TakeReadEnd(), ClipboardEncoding::Utf8, start);
    owner.Write("12");
    EXPECT_EQ(State::Reading, transfer.Step(start));
    owner.Write("3");
    owner.Close();
    EXPECT_EQ(State::Done, transfer.Step(start + 10ms));
    EXPECT_EQ("123", transfer.Text());
    EXPECT_EQ(-1, transfer.Descriptor());
}

// The bytes are read at 500ms, so the one-second silence runs to 1500ms. At 900ms that leaves
// 600ms. At 1400ms it is still Reading, and at exactly 1500ms it fails.
TEST(ClipboardTransfer, AnOwnerSilentForASecondIsGivenUp) {
    Owner owner;
    const Clock::time_point start = Clock::now();
    ClipboardTransfer transfer(owner.TakeReadEnd(), ClipboardEncoding::Utf8, start);
    owner.Write("1");
    EXPECT_EQ(State::Reading, transfer.Step(start + 500ms));
    // The silence counts from the last bytes.
    EXPECT_EQ(600ms, transfer.TimeLeft(start + 900ms));
    EXPECT_EQ(State::Reading, transfer.Step(start + 1400ms));
    // A failed transfer keeps no partial text and closes its descriptor, as a finished one does.
    EXPECT_EQ(State::Failed, transfer.Step(start + 1500ms));
    EXPECT_FALSE(transfer.Text());
    EXPECT_EQ(-1, transfer.Descriptor());
}

// A byte arrives before every step and steps are 900ms apart, so silence never reaches one second.
// Only the overall limit can end the loop, and the cap of ten steps keeps the test finite if it
// never does.
TEST(ClipboardTransfer, AnOwnerThatNeverStopsIsGivenUpAfterFiveSeconds) {
    Owner owner;
    const Clock::time_point start = Clock::now();
    ClipboardTransfer transfer(owner.TakeReadEnd(), ClipboardEncoding::Utf8, start);
    Clock::time_point now = start;
    State state = State::Reading;
    for (int step = 0; step < 10 && state == State::Reading; ++step) {
        owner.Write("x");
        now += 900ms;
        state = transfer.Step(now);
    }
    EXPECT_EQ(State::Failed, state);
    // Steps fall on multiples of 900ms. The step at 4500ms still reads, and the one at 5400ms is
    // the first past five seconds, which these two checks bracket.
    EXPECT_LE(now - start, 5400ms);
    EXPECT_GE(now - start, 5000ms);
}

// With largestText at 4, exactly four bytes pass and five fail, so the limit is inclusive. Each
// pipe is closed before its one Step, so that Step sees every byte and the end together.
TEST(ClipboardTransfer, TextsPastTheLargestAreRefused) {
    Owner owner;
    ClipboardLimits limits;
    limits.largestText = 4;
    const Clock::time_point start = Clock::now();
    ClipboardTransfer fits(owner.TakeReadEnd(), ClipboardEncoding::Utf8, start, limits);
    owner.Write("1234");
    owner.Close();
    EXPECT_EQ(State::Done, fits.Step(start));
    EXPECT_EQ("1234", fits.Text());

    // A second Owner is needed because the first one's read end now belongs to fits.
    Owner larger;
    ClipboardTransfer refused(larger.TakeReadEnd(), ClipboardEncoding::Utf8, start, limits);
    larger.Write("12345");
    larger.Close();
    EXPECT_EQ(State::Failed, refused.Step(start));
    EXPECT_FALSE(refused.Text());
}

// The write end stays open and nothing is written, so only the 50ms silence bound can make
// ReadToEnd return.
TEST(ClipboardTransfer, ReadToEndReturnsWithinTheSilenceBound) {
    // An owner that promises a text and never sends a byte cannot hold the program.
    Owner owner;
    ClipboardLimits limits;
    limits.silence = 50ms;
    ClipboardTransfer transfer(owner.TakeReadEnd(), ClipboardEncoding::Utf8, Clock::now(), limits);
    EXPECT_FALSE(ReadToEnd(transfer));
}

// A descriptor of -1 gives Failed straight from the constructor, with no Step, and ReadToEnd then
// has no text to return.
TEST(ClipboardTransfer, NoPipeIsAFailedTransfer) {
    ClipboardTransfer transfer(-1, ClipboardEncoding::Utf8, Clock::now());
    EXPECT_EQ(State::Failed, transfer.Current());
    EXPECT_FALSE(ReadToEnd(transfer));
}

}  // namespace
}  // namespace layer::host
