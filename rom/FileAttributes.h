#pragma once

#include <QByteArray>

#include <sys/stat.h>

// What makes a file what it is for others, besides its bytes: owner, group, mode (special bits
// included) and every extended attribute (the POSIX ACL, user.*, security.*, trusted.*).

// Gives the open file `to` the owner, group, mode and extended attributes of the file at `from`
// (a path without symbolic links, whose status is `old`), and takes from it any attribute `from`
// lacks. No one gains access to `to` before it carries the ACL of `from`, where that has one.
// False when any of it cannot be given: not permitted, or not supported where `to` lies.
[[nodiscard]] bool GiveAttributesOf(const QByteArray& from, const struct stat& old, int to);
