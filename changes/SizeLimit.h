#pragma once

#include <QtGlobal>

// The largest file read or made by a change: files of patchable games are far smaller.
inline constexpr qint64 kMaxInputSize = qint64{64} * 1024 * 1024;
