// The same text typed into a monster field, in the monster editor and in the Tables view's
// monster sheet, writes the same bytes: for every field that has an edit, and for texts that
// reach past a byte, are negative, carry a 0x prefix or are longer than the three characters
// a field reads.
#include "changes/GameTable.h"
#include "common/Latin1Text.h"
#include "document/RomDocument.h"
#include "monsters/MonsterFieldNames.h"
#include "tables/TableSheet.h"
#include "tables/TablesView.h"
#include "tests/monsters/MonsterEditorFixture.h"
#include "tests/tables/SheetTyping.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

namespace monster_editor {
namespace {

constexpr int kRecord = 23;  // 31 bytes: in the full layout every field has a byte

const char* const kTexts[] = {
    "10F",   // past a byte; in Unknown 8 it selects the short layout
    "7dB",   // past a byte, digits of both cases
    "-1",    // negative
    "-5A",   // negative
    "0x1F",  // a prefix that the field's implied one stops at
    "0X7",   // the same, upper case
    "1234",  // longer than three characters
    "85",    // an experience factor that its amount rewrites
    "800",   // an experience factor rewritten while it is typed
};

class MonsterSheetTypingTest : public MonsterEditorTest {
protected:
    void SetUp() override {
        MonsterEditorTest::SetUp();
        SetValues(kRecord, NumberedValues(0x05));
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("game.nes"));
        fixture::WriteFile(path_, fixture::Bytes(image_));
        tables_ = std::make_unique<TablesView>(document_);
    }

    RomImage SavedByEditor(int field, const QString& text) {
        Open();
        Select(kRecord);
        TypeField(field, text);
        Click(kSave);
        return g_rom;
    }

    // Opens the file afresh, which the sheet follows, and types into the sheet.
    RomImage SavedBySheet(int field, const QString& text) {
        EXPECT_EQ(document_.Open(path_), kFileOk);
        const std::string_view name = kMonsterFieldNames[static_cast<std::size_t>(field)];
        const int column = FindGameTable(u"monsters")->FieldIndex(Latin1(name));
        TypeIntoCell(tables_->Sheet(QStringLiteral("monsters"))->View(), kRecord, column, text);
        return g_rom;
    }

    QTemporaryDir dir_;
    QString path_;
    RomDocument document_;
    std::unique_ptr<TablesView> tables_;
};

TEST_F(MonsterSheetTypingTest, EveryFieldSavesTheSameBytesFromTheSameText) {
    for (int field = 0; field < kMonsterFieldCount; ++field) {
        if (field == kResistanceField) {
            continue;  // shown as check boxes and a selector, never typed
        }
        for (const char* text : kTexts) {
            SCOPED_TRACE(std::string(kMonsterFieldNames[static_cast<std::size_t>(field)]) +
                         " typed \"" + text + "\"");
            const RomImage inEditor = SavedByEditor(field, QString::fromLatin1(text));
            const RomImage inSheet = SavedBySheet(field, QString::fromLatin1(text));
            EXPECT_EQ(fixture::ChangedOffsets(image_, inSheet),
                      fixture::ChangedOffsets(image_, inEditor));
            EXPECT_TRUE(inSheet == inEditor);
        }
    }
}

}  // namespace
}  // namespace monster_editor
