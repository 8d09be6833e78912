/*
 * Runs a command as a child process and times it up to its first paint. The child inherits the
 * write end of a pipe, on which the plugin sends the moment of the paint and the peak memory; the
 * CPU time comes from the kernel when the child is reaped. Figures are returned only if the report
 * arrived and the child exited with status 0.
 */
#include "bench/startup/RunToFirstPaint.h"

#include "bench/startup/MonotonicClock.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace {

// The child learns this number from its environment, so the duplicated descriptor and the variable
// must agree.
constexpr int kReportFd = 3;
constexpr int kDeadlineMs = 30000;

// This process's environment with the plugin's variables set and the settings folder replaced.
std::vector<std::string> ChildEnvironment(const std::string& configFolder) {
    const std::vector<std::string> added = {
        "QT_PLUGIN_PATH=" FIRST_PAINT_PLUGIN_DIR,
        "QT_QPA_GENERIC_PLUGINS=firstpaintreport",
        "FIRST_PAINT_REPORT_FD=" + std::to_string(kReportFd),
        "XDG_CONFIG_HOME=" + configFolder,
    };
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const auto sameName = [&entry](const std::string& add) {
            // Compares names up to and including the equals sign: an inherited XDG_CONFIG_HOME=/a
            // is dropped, while XDG_CONFIG_HOMES=/a stays. Dropping it leaves no duplicate for the
            // child to find first.
            return entry.compare(0, add.find('=') + 1, add, 0, add.find('=') + 1) == 0;
        };
        if (std::none_of(added.begin(), added.end(), sameName)) {
            environment.push_back(entry);
        }
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

// The pointers refer to the strings' own buffers, so `strings` must outlive the result unchanged.
// The closing null marks the end for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

struct Report {
    long long paintedNanoseconds = 0;
    long long peakKilobytes = 0;
};

// Waits for the report line; kills the process when none comes in time.
std::optional<Report> ReadReport(int fd, pid_t pid) {
    pollfd ready{fd, POLLIN, 0};
    // A timeout gives 0 and an error -1. A child that ends silently closes the pipe, which also
    // wakes poll; the read below then returns 0.
    if (poll(&ready, 1, kDeadlineMs) != 1) {
        kill(pid, SIGKILL);
        return std::nullopt;
    }
    char line[64] = {};
    // The byte left unread keeps the buffer zero-terminated for sscanf.
    const ssize_t length = read(fd, line, sizeof line - 1);
    Report report;
    if (length <= 0 ||
        std::sscanf(line, "%lld %lld", &report.paintedNanoseconds, &report.peakKilobytes) != 2) {
        return std::nullopt;
    }
    return report;
}

}  // namespace

std::optional<FirstPaintFigures> RunToFirstPaint(const std::vector<std::string>& command,
                                                 const std::string& configFolder) {
    int pipeFds[2];
    // Both ends close at exec; the copy made by dup2 lacks the flag and stays open in the child.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kReportFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = command;
    std::vector<std::string> environment = ChildEnvironment(configFolder);
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(environment);

    // Read after the arguments and environment are ready, so preparing them is not counted.
    const long long started = MonotonicNanoseconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With this end still open here, a child that died silently would not end the pipe, and poll
    // would wait out the deadline.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    const std::optional<Report> painted = ReadReport(pipeFds[0], pid);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // The wait comes first in the condition so that the child is reaped even without a report. A
    // killed child fails WIFEXITED.
    if (wait4(pid, &status, 0, &usage) != pid || !painted || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return FirstPaintFigures{static_cast<double>(painted->paintedNanoseconds - started) * 1e-9,
                             seconds(usage.ru_utime) + seconds(usage.ru_stime),
                             static_cast<double>(painted->peakKilobytes) / 1024.0};
}
