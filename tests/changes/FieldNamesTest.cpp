/*
 * Holds the field names of the game tables to the words their editors show, so that a label
 * changed in only one of the two places fails. Each case pairs a table's key with a dialog number;
 * the dialog's JSON template is read from the source tree and its texts are searched for each
 * name.
 */
#include "changes/GameTable.h"
#include "shops/ShopSlotNames.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The texts of a dialog template's static texts and check boxes, as the editor shows them.
QSet<QString> TemplateTexts(int dialog) {
    QFile file(
        QDir(ORVANTA_SOURCE_DIR).filePath(QStringLiteral("res/dialogs/%1.json").arg(dialog)));
    // An ASSERT cannot be used in a function that returns a value. If the file does not open, the
    // set has no labels and the lookups fail as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << dialog;
    QSet<QString> texts;
    for (const auto control :
         QJsonDocument::fromJson(file.readAll()).object().value("controls").toArray()) {
        texts.insert(control.toObject().value("text").toString());
    }
    return texts;
}

struct TableDialog {
    const char* key;
    int dialog;
};

class FieldNamesTest : public testing::TestWithParam<TableDialog> {};

TEST_P(FieldNamesTest, EveryFieldIsNamedAsItsEditorLabelsIt) {
    const GameTable* table = FindGameTable(QString::fromLatin1(GetParam().key));
    ASSERT_NE(table, nullptr);
    const QSet<QString> texts = TemplateTexts(GetParam().dialog);
    for (const TableField& field : table->Fields()) {
        QString name = field.name;
        if (table->Key() == "shops") {
            // "Slot #1 Item": the row's label, then the column heading.
            const QString slot = name.section(u' ', 0, 1);
            name = name.section(u' ', 2);
            EXPECT_TRUE(texts.contains(slot)) << slot.toStdString();
        }
        EXPECT_TRUE(texts.contains(name)) << name.toStdString();
    }
}

// The table's key becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Editors, FieldNamesTest,
                         testing::Values(TableDialog{"armor", 133}, TableDialog{"weapons", 131},
                                         TableDialog{"golddrops", 103},
                                         TableDialog{"monsters", 130}, TableDialog{"shops", 135}),
                         [](const auto& info) { return info.param.key; });

}  // namespace
