#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace datatest {

// Runs lane(n) for n = 0 .. lanes-1, each in a process of its own so that the lanes' many store
// openings run in parallel, and hands back each lane's report; a lane that did not exit cleanly
// reports "lane crashed: " and what it wrote.
inline std::vector<std::string> runForkedLanes(int lanes, const std::function<std::string(int)>& lane) {
    struct Running {
        pid_t pid;
        int out;
    };
    std::vector<Running> running;
    for (int n = 0; n < lanes; ++n) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string report = lane(n);
            ssize_t written = write(fds[1], report.data(), report.size());
            _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
        }
        close(fds[1]);
        running.push_back({pid, fds[0]});
    }
    std::vector<std::string> reports;
    for (const Running& r : running) {
        std::string report;
        char buffer[512];
        for (ssize_t n; (n = read(r.out, buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<size_t>(n));
        close(r.out);
        int status = 0;
        waitpid(r.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report = "lane crashed: " + report;
        reports.push_back(report);
    }
    return reports;
}

}  // namespace datatest
