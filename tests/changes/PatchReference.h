#pragma once

#include <QByteArray>

#include <optional>

// Appliers written from the published IPS and BPS rules alone, independent of the program's
// patch code: a patch the program makes must give the same file under them. No result for a
// patch they cannot read.
namespace reference {

[[nodiscard]] std::optional<QByteArray> ApplyIps(const QByteArray& source, const QByteArray& patch);
[[nodiscard]] std::optional<QByteArray> ApplyBps(const QByteArray& source, const QByteArray& patch);

}  // namespace reference
