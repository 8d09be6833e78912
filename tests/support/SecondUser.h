#pragma once

#include <QString>

#include <sys/types.h>

#include <functional>
#include <optional>

namespace fixture {

// An unprivileged user account besides the one running the tests.
struct OtherUser {
    QString name;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The account "orvanta-tester", created with useradd (a system account without a home or a login
// shell) the first time it is needed. Nothing unless the tests run as root and it exists or can
// be created.
[[nodiscard]] std::optional<OtherUser> SecondUser();

// Runs `action` in a child process that has become `user` (with that user's group alone) and
// gives its exit code; -1 when the child could not become that user or did not exit.
[[nodiscard]] int RunAs(const OtherUser& user, const std::function<int()>& action);

}  // namespace fixture
