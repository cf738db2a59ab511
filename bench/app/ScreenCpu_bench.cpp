// The processor time screens of the game cost in a window (960 x 640), as a share of one core,
// drawn and with drawing switched off (--no-draw: what the game's own work costs), side by side:
// the idle lobby, an idle machine, the store dialog and a machine spinning. Each screen runs twice,
// for a short and a long time; the difference cancels the start. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x800x24" taskset -c 0,1 app_screen_cpu_bench [--seconds S]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../support/ScratchDir.h"

extern char** environ;

namespace {

struct Screen {
    const char* name;
    std::vector<std::string> args;
    double after = 4.0;  // seconds of the screen not measured (its start)
};

// Processor seconds (user + system) of one run of the binary.
double cpuOfRun(const std::vector<std::string>& args, double seconds, bool draw) {
    const ScratchDir scratch("screen-cpu");
    std::vector<std::string> all{BRIMVALE_BINARY, "--seconds", std::to_string(seconds), "--data-dir",
                                 scratch.path("data")};
    all.insert(all.end(), args.begin(), args.end());
    if (!draw) all.push_back("--no-draw");
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

// Per cent of one core over the seconds between a short and a long run.
double share(const Screen& screen, double seconds, bool draw) {
    const double shortRun = screen.after;
    const double a = cpuOfRun(screen.args, shortRun, draw);
    const double b = cpuOfRun(screen.args, shortRun + seconds, draw);
    return a < 0 || b < 0 ? -1 : 100.0 * (b - a) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 8;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::max(1.0, std::atof(argv[++i]));
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "needs a display: run it under xvfb-run\n");
        return 1;
    }
    const std::vector<Screen> screens{
        {"idle lobby", {"--scene", "lobby:1"}},
        // The leaderboard crown shows over a first visit for 15 s: the lobby left alone after it.
        {"idle lobby, after 18 s", {"--scene", "lobby:1"}, 18.0},
        {"idle machine", {"--scene", "game:1"}},
        {"store dialog", {"--scene", "dialog:store"}},
        {"spinning machine", {"--scene", "game:1", "--autospin", "1000"}},
    };
    std::printf("CPU, %% of one core, window 960x640, over %.0f s after the first 4 s of each screen\n",
                seconds);
    std::printf("  %-24s %10s %12s\n", "screen", "drawn", "not drawn");
    for (const Screen& screen : screens) {
        const double drawn = share(screen, seconds, true);
        std::printf("  %-24s %9.1f%% %11.1f%%\n", screen.name, drawn, share(screen, seconds, false));
        std::fflush(stdout);
    }
    return 0;
}
