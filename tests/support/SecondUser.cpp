/*
 * Finds or creates an unprivileged account and runs test code as that user in a forked child.
 * SecondUser supplies the ids that RunAs switches to.
 */
#include "tests/support/SecondUser.h"

#include <QProcess>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace fixture {

namespace {

constexpr char kName[] = "orvanta-tester";

std::optional<OtherUser> Lookup() {
    const passwd* entry = ::getpwnam(kName);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return OtherUser{QString::fromLatin1(kName), entry->pw_uid, entry->pw_gid};
}

}  // namespace

std::optional<OtherUser> SecondUser() {
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    // Test programs run side by side: one creating the account may hold the account files'
    // lock while another tries.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (std::optional<OtherUser> user = Lookup()) {
            return user;
        }
        QProcess::execute(QStringLiteral("useradd"),
                          {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                           QStringLiteral("--user-group"), QStringLiteral("--shell"),
                           QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(kName)});
        // The exit code of useradd is not looked at: the lookup decides, so an account made
        // meanwhile by another test program counts too.
        if (std::optional<OtherUser> user = Lookup()) {
            return user;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

int RunAs(const OtherUser& user, const std::function<int()>& action) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The user id goes last, because dropping root first would take away the right to change
        // the groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) {
            ::_exit(125);
        }
        ::_exit(action());
    }
    int status = 0;
    // Exit code 125 is reserved for a failed switch, so an action returning 125 also gives -1.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 125) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace fixture
