#pragma once

#include <QByteArray>
#include <QByteArrayView>

// BPS patches: "BPS1", the source, target and metadata sizes as variable-length numbers, the
// metadata, a list of actions (SourceRead, TargetRead, SourceCopy, TargetCopy), then the CRC32
// of the source, of the target and of the patch up to that point, each low byte first.

// A patch turning `source` into `target`, made in one pass: bytes equal at the same offset are
// read from the source, runs of one byte are copied from the target just written, the rest is
// stored in the patch.
[[nodiscard]] QByteArray CreateBps(QByteArrayView source, QByteArrayView target);

// `source` with `patch` applied. Throws ChangeError, naming the problem, for a patch that is not
// BPS, is damaged (its own checksum), was made for another file (size or source checksum), or
// whose actions reach outside the files.
[[nodiscard]] QByteArray ApplyBps(QByteArrayView source, QByteArrayView patch);
