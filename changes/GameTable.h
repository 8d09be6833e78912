#pragma once

#include "common/TableEntry.h"
#include "rom/RomImage.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// One of the editors' tables seen as named entries of named fields. Values are read from an
// image as the editor shows them and written through the editor's own save functions.

struct TableField {
    QString name;  // the label the editor shows beside the field
    std::uint32_t max = 0xFF;
    int typedChars = 3;  // how many characters of a typed value the editor's field reads
};

// A value per field of a table, in field order; none where a field is absent or not given.
using FieldValues = std::vector<std::optional<std::uint32_t>>;

class GameTable {
public:
    GameTable(QString key, QString title, std::vector<TableField> fields)
        : key_(std::move(key)), title_(std::move(title)), fields_(std::move(fields)) {}
    virtual ~GameTable() = default;

    // The name used on the command line, in JSON and in CSV headers: "monsters".
    [[nodiscard]] const QString& Key() const { return key_; }
    // The name used in diff lines: "Monsters".
    [[nodiscard]] const QString& Title() const { return title_; }
    [[nodiscard]] const std::vector<TableField>& Fields() const { return fields_; }
    // The field's position in Fields(); -1 for a name the table does not have.
    [[nodiscard]] int FieldIndex(QStringView name) const;

    // The editor's entry list for `image`: labels and item values.
    [[nodiscard]] virtual std::vector<TableEntry> Entries(const RomImage& image) const = 0;
    // The list's item values alone, and the labels of some entries, in their order: for a table
    // whose labels cost more to make than its values, when few labels are wanted.
    [[nodiscard]] virtual std::vector<std::uint32_t> EntryItems(const RomImage& image) const;
    [[nodiscard]] virtual std::vector<QString> EntryLabels(
        const RomImage& image, std::span<const std::uint32_t> entries) const;
    [[nodiscard]] virtual FieldValues Read(const RomImage& image, std::uint32_t entry) const = 0;
    // Whether the entry reads the same values from both images. A table whose entries are read
    // from a few known bytes compares those bytes, without reading the values.
    [[nodiscard]] virtual bool ReadsSame(const RomImage& a, const RomImage& b,
                                         std::uint32_t entry) const {
        return Read(a, entry) == Read(b, entry);
    }
    // The image offsets of the bytes that hold `field` of the entry; none for an absent field.
    [[nodiscard]] virtual std::vector<std::size_t> FieldOffsets(const RomImage& image,
                                                                std::uint32_t entry,
                                                                int field) const = 0;
    // The value the editor's Save reads from `text` typed into `field`, before any range check:
    // its first few characters scanned as hexadecimal, the low bits that the field's byte or
    // word holds kept. None where the text holds no number.
    [[nodiscard]] virtual std::optional<std::uint32_t> ParseTyped(int field,
                                                                  QStringView text) const;
    // Whether the editor lets a value be typed into the entry's field now: the field is present
    // and its control enabled.
    [[nodiscard]] virtual bool Typable(const RomImage& image, std::uint32_t entry, int field) const;
    // The given fields of `edits` that have no place in the entry once the edits are written.
    [[nodiscard]] virtual std::vector<int> Refused(const RomImage& image, std::uint32_t entry,
                                                   const FieldValues& edits) const;
    // Writes the given values into the entry, as the editor's Save would write them typed in.
    virtual void Write(RomImage& image, std::uint32_t entry, const FieldValues& edits) const = 0;

private:
    QString key_;
    QString title_;
    std::vector<TableField> fields_;
};

// The five tables in the order of the editors' menu: armor, weapons, gold drops, monsters, shops.
[[nodiscard]] const std::vector<const GameTable*>& GameTables();
[[nodiscard]] const GameTable* FindGameTable(QStringView key);

// The name of a step that changes one entry of the table titled `title`, as the history and
// the Undo menu show it: "Monsters, (80) Blue Slime".
[[nodiscard]] QString EntryStepName(const QString& title, const QString& entryLabel);
