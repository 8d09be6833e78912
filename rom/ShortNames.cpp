/*
 * Cuts names to a byte budget and derives short hash strings from them.
 */
#include "rom/ShortNames.h"

#include <QCryptographicHash>

QByteArray Utf8Prefix(const QByteArray& name, qsizetype room) {
    qsizetype cut = qMin(name.size(), room);
    // Steps back over continuation bytes: "aé" is 61 C3 A9, so room 2 first cuts before A9, then
    // moves to 1 and gives "a".
    while (cut > 0 && cut < name.size() && (uchar(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return name.left(cut);
}

QByteArray NameHash(const QByteArray& name) {
    return QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(kNameHashLength);
}
