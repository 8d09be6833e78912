/*
 * Builds the images from fixed arguments and edits exported JSON by parsing it, changing the
 * entries whose label matches and serializing the whole again.
 */
#include "tests/changes/TableFixture.h"

#include "tests/support/MonsterFixture.h"
#include "tests/support/RomFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fixture {

RomImage LaidOutImage() {
    RomImage image = PatternedImage(0xC11);
    LayOutMonsters(image);
    return image;
}

RomImage HostileImage() {
    return PatternedImage(0xBAD);
}

QByteArray WithJsonValue(const QByteArray& json, const QString& table, const QString& entry,
                         const QString& field, const QString& value) {
    QJsonObject tables = QJsonDocument::fromJson(json).object();
    QJsonArray entries = tables.value(table).toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QJsonObject object = entries[i].toObject();
        if (object.value(u"entry").toString() == entry) {
            object.insert(field, value);
            // toArray() and toObject() gave copies, so the object goes back into the array here
            // and the array into its table below.
            entries[i] = object;
        }
    }
    tables.insert(table, entries);
    return QJsonDocument(tables).toJson();
}

}  // namespace fixture
