// A changes list brought up to date after an edit: only the rows that changed are made again, in
// their place, and the list reads as the changes of the new images.
#include "changes/ChangesList.h"
#include "tests/support/MonsterFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList Rows(const ChangesList& list) {
    QStringList rows;
    for (const FieldChangeRow& row : list.fields) {
        rows << QStringList{row.table, row.entry, row.field, row.before, row.after}.join(" | ");
    }
    for (const ByteChangeRow& row : list.otherBytes) {
        rows << row.offsets + QStringLiteral(" | %1").arg(row.count);
    }
    return rows;
}

void ExpectSplice(const RowSplice& splice, std::size_t first, std::size_t removed,
                  std::size_t added) {
    EXPECT_EQ(splice.first, first);
    EXPECT_EQ(splice.removed, removed);
    EXPECT_EQ(splice.added, added);
}

class ChangesRefreshTest : public ::testing::Test {
protected:
    void SetUp() override {
        opened_ = fixture::LaidOutImage(0xC4A);
        fixture::SetMonsterValues(opened_, 80, fixture::NumberedValues(0x00));
        fixture::SetMonsterValues(opened_, 81, fixture::NumberedValues(0x0F));
        opened_[0x34BD1] = 0x1C;  // Armor, Tanned Hide, Defense
        working_ = opened_;
        working_[fixture::RecordOffsetIn(opened_, 80) + 8] = 0x14;  // HP, 0x48 as opened
        for (const std::size_t offset : {0x100, 0x200, 0x201, 0x300}) {
            working_[offset] ^= 0x01;
        }
        list_ = ListChanges(opened_, working_);
        ASSERT_EQ(Rows(list_), QStringList({"Monsters | (80) Blue Slime | HP | 48 | 14", "100 | 1",
                                            "200-201 | 2", "300 | 1"}));
    }

    RomImage opened_{};
    RomImage working_{};
    ChangesList list_;
};

TEST_F(ChangesRefreshTest, AnEditOfOtherBytesRemakesOnlyTheirRow) {
    working_[0x201] ^= 0x01;  // 200-201 becomes 200
    const auto splices = list_.Refresh(opened_, working_);
    ExpectSplice(splices[0], 1, 0, 0);  // nothing, after the last field row
    ExpectSplice(splices[1], 2, 1, 1);
    EXPECT_EQ(Rows(list_), QStringList({"Monsters | (80) Blue Slime | HP | 48 | 14", "100 | 1",
                                        "200 | 1", "300 | 1"}));
}

TEST_F(ChangesRefreshTest, AFieldRowAddedAndAByteRowRemovedAreTwoSplices) {
    working_[fixture::RecordOffsetIn(opened_, 81) + 11] = 0x07;  // field 12 in the short layout
    working_[0x100] ^= 0x01;
    const auto splices = list_.Refresh(opened_, working_);
    ExpectSplice(splices[0], 1, 0, 1);
    ExpectSplice(splices[1], 2, 1, 0);  // counted after the field row went in
    EXPECT_EQ(Rows(list_),
              QStringList({"Monsters | (80) Blue Slime | HP | 48 | 14",
                           "Monsters | (81) Weretiger | Level to Hurt / Unknown | 4C | 7",
                           "200-201 | 2", "300 | 1"}));
}

TEST_F(ChangesRefreshTest, ANewValueInTheSameFieldRemakesItsRow) {
    working_[fixture::RecordOffsetIn(opened_, 80) + 8] = 0x15;
    const auto splices = list_.Refresh(opened_, working_);
    ExpectSplice(splices[0], 0, 1, 1);
    ExpectSplice(splices[1], 4, 0, 0);
    EXPECT_EQ(list_.fields.at(0).after, "15");
}

TEST_F(ChangesRefreshTest, UndoingEveryEditEmptiesTheList) {
    const auto splices = list_.Refresh(opened_, opened_);
    ExpectSplice(splices[0], 0, 1, 0);
    ExpectSplice(splices[1], 0, 3, 0);
    EXPECT_TRUE(list_.Empty());
    EXPECT_EQ(list_.OtherByteCount(), 0u);
}

// Against another image, as when the list compares the working image with another file, every
// row reads as the difference from that image.
TEST_F(ChangesRefreshTest, AnotherImageToCompareAgainstListsItsOwnDifferences) {
    RomImage theirs = opened_;
    theirs[0x34BD1] = 0x0A;
    theirs[0x100] = working_[0x100];
    theirs[fixture::RecordOffsetIn(opened_, 80) + 8] = 0x16;
    const auto splices = list_.Refresh(theirs, working_);
    ExpectSplice(splices[0], 0, 1, 2);
    ExpectSplice(splices[1], 2, 1, 0);
    EXPECT_EQ(Rows(list_),
              QStringList({"Armor | Tanned Hide | Defense | A | 1C",
                           "Monsters | (80) Blue Slime | HP | 16 | 14", "200-201 | 2", "300 | 1"}));
    EXPECT_EQ(list_.OtherByteCount(), 3u);
}

}  // namespace
