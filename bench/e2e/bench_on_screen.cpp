// The real program on a real X screen, at scale 1 and at scale 2 (GDK_SCALE=2, a 200 % screen):
// each iteration starts quorvane on a private 2048 x 1536 Xvfb and times, from outside with
// startup_probe, the start to its first frame on the screen and a click on the draw button to the
// new number's red on the screen. The in-process benchmarks of bench/window measure only the
// layer's painting on the headless host; these add everything a person waits for: the process,
// the libraries, the X connection, the fonts, and the upload to the server.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

constexpr int kScreenWidth = 2048;
constexpr int kScreenHeight = 1536;

// A private Xvfb for the whole run, found free by -displayfd and ended at exit.
class Screen {
  public:
    static Screen& Instance() {
        static Screen screen;
        return screen;
    }
    const std::string& Display() const { return display_; }
    const std::string& Error() const { return error_; }

    ~Screen() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    Screen() {
        int number[2];
        if (pipe(number) != 0) {
            error_ = "no pipe for Xvfb's display number";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(number[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(number[1]);
            const std::string size =
                std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(),
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number[1]);
        char text[16] = "";
        const ssize_t length = pid_ > 0 ? read(number[0], text, sizeof text - 1) : -1;
        close(number[0]);
        if (length <= 0) {
            error_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + std::to_string(std::atoi(text));
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

struct Figures {
    double firstFrameMs = 0;
    double clickMs = 0;
};

// One start of the program at the scale, measured by the probe; false with a reason when the
// program or the probe failed.
bool Measure(int scale, Figures& figures, std::string& error) {
    // The window is centred on the logical screen (the device size divided by the scale). The
    // first frame shows when a point of the empty result area (200 x 100 logical pixels inside
    // the frame's corner) turns the button face's colour; the client area starts 3 right and 22
    // down of the corner. Then 100000 is typed as the head count, the draw button is clicked in
    // its middle, and four rows across the middle of the result label are watched for red.
    const int left = (kScreenWidth / scale - 405) / 2 * scale;
    const int top = (kScreenHeight / scale - 238) / 2 * scale;
    const int clientLeft = left + 3 * scale;
    const int clientTop = top + 22 * scale;
    std::string command = "DISPLAY=" + Screen::Instance().Display() +
                          " GDK_SCALE=" + std::to_string(scale) + " " QUORVANE_STARTUP_PROBE " " +
                          std::to_string(left + 200 * scale) + " " +
                          std::to_string(top + 100 * scale) + " d4d0c8 0";
    for (int digit = 0; digit < 6; ++digit) {
        command += digit == 0 ? " --key 1" : " --key 0";
    }
    command += " --click " + std::to_string(clientLeft + 344 * scale) + " " +
               std::to_string(clientTop + 148 * scale) + " " +
               std::to_string(clientLeft + 16 * scale) + " " +
               std::to_string(clientTop + 102 * scale) + " " + std::to_string(240 * scale) + " " +
               std::to_string(4 * scale) + " ff0000 -- " QUORVANE_PROGRAM " 2>&1";
    FILE* probe = popen(command.c_str(), "r");
    if (probe == nullptr) {
        error = "the probe could not be started";
        return false;
    }
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, probe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(probe);
    static const std::regex figuresPattern(R"(first_frame_ms=([0-9.]+) .* click_ms=([0-9.]+))");
    std::smatch match;
    if (status != 0 || !std::regex_search(output, match, figuresPattern)) {
        error = "the probe reported no figures: " + output;
        return false;
    }
    figures.firstFrameMs = std::stod(match[1]);
    figures.clickMs = std::stod(match[2]);
    return true;
}

// Runs the program once per iteration and reports the chosen figure as the iteration's time.
void MeasureOnScreen(benchmark::State& state, double Figures::*figure) {
    if (!Screen::Instance().Error().empty()) {
        state.SkipWithError(Screen::Instance().Error().c_str());
        return;
    }
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Figures figures;
        std::string error;
        if (!Measure(scale, figures, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(figures.*figure / 1000.0);
    }
}

void BM_StartToFirstFrameOnScreen(benchmark::State& state) {
    MeasureOnScreen(state, &Figures::firstFrameMs);
}
void BM_ClickToNumberOnScreen(benchmark::State& state) {
    MeasureOnScreen(state, &Figures::clickMs);
}

// Each iteration is a whole program run of about half a second, so a few suffice.
BENCHMARK(BM_StartToFirstFrameOnScreen)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickToNumberOnScreen)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
