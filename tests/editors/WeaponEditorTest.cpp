/*
 * Drives the weapon dialog, whose five fields stand for five separate bytes with a sword but only
 * two with No Weapon. SetUp plants known bytes for Sword of Fire and No Weapon, so the tests can
 * name the exact text a field shows. Two behaviours get the closest look: the charge fields are
 * disabled with their text kept, and reset fills the fields without touching g_rom until a save.
 */
#include "tests/editors/EditorFixture.h"

namespace {

// The ids run from 1051 to 1055 without a gap; the loop from kUncharged to kMpCost relies on that.
enum Field { kUncharged = 1051, kCharge1, kCharge2, kCharge3, kMpCost };
constexpr int kNoWeapon = 0, kFire = 2, kWater = 3;

class WeaponEditorTest : public EditorTest<WeaponEditor> {
protected:
    // Sword of Fire: 0C uncharged, 1A, 2B and F0 charged, MP cost 3. No Weapon: E, MP cost 0.
    void SetUp() override {
        // Must come first: it fills the images that the SetLoadedByte calls then change.
        EditorTest::SetUp();
        SetLoadedByte(0x34BE4, 0x0C);
        SetLoadedByte(0x1B09B, 0x1A);
        SetLoadedByte(0x1B0E6, 0x2B);
        SetLoadedByte(0x1B104, 0xF0);
        SetLoadedByte(0x34BEA, 0x03);
        SetLoadedByte(0x34BE2, 0x0E);
        SetLoadedByte(0x34BE8, 0x00);
    }
};

TEST_F(WeaponEditorTest, SwordsShowAllFiveBytes) {
    EXPECT_EQ(dialog_.Window()->windowTitle(), "Orvanta - Weapon Editor");
    Select(kFire);
    EXPECT_EQ(Edit(kUncharged)->Text(), "C");
    EXPECT_EQ(Edit(kCharge1)->Text(), "1A");
    EXPECT_EQ(Edit(kCharge2)->Text(), "2B");
    EXPECT_EQ(Edit(kCharge3)->Text(), "F0");
    EXPECT_EQ(Edit(kMpCost)->Text(), "3");
    for (int id = kUncharged; id <= kMpCost; ++id) {
        EXPECT_TRUE(Edit(id)->isEnabled()) << id;
    }
}

TEST_F(WeaponEditorTest, NoWeaponDisablesButKeepsTheChargeFields) {
    Select(kFire);
    Select(kNoWeapon);
    for (int id : {kCharge1, kCharge2, kCharge3}) {
        EXPECT_FALSE(Edit(id)->isEnabled()) << id;
    }
    // Still Sword of Fire's values, as No Weapon has no charge bytes to load.
    EXPECT_EQ(Edit(kCharge1)->Text(), "1A");
    EXPECT_EQ(Edit(kCharge3)->Text(), "F0");
    EXPECT_EQ(Edit(kUncharged)->Text(), "E");
    EXPECT_EQ(Edit(kMpCost)->Text(), "0");

    Type(kUncharged, "9");
    Type(kMpCost, "8");
    Click(WeaponEditor::kSave);
    // Comparing whole images shows that the leftover 1A, 2B and F0 were written nowhere.
    RomImage expected = pristine_;
    expected[0x34BE2] = 0x09;
    expected[0x34BE8] = 0x08;
    EXPECT_EQ(g_rom, expected);
}

TEST_F(WeaponEditorTest, NoWeaponFirstLeavesTheChargeFieldsEmpty) {
    // No sword was shown before, so there is no older text to keep.
    Select(kNoWeapon);
    EXPECT_EQ(Edit(kCharge2)->Text(), "");
    EXPECT_FALSE(Edit(kCharge2)->isEnabled());
    Select(1);
    EXPECT_TRUE(Edit(kCharge2)->isEnabled());
}

TEST_F(WeaponEditorTest, ChargeDamageOfWaterIsSaved) {
    Select(kWater);
    Type(kCharge2, "20");
    Click(WeaponEditor::kSave);
    EXPECT_EQ(g_rom[0x1B064], 0x20);
}

TEST_F(WeaponEditorTest, ResetShowsPristineAndWritesOnlyOnTheNextSave) {
    Select(kFire);
    Type(kCharge1, "AA");
    Type(kMpCost, "BB");
    Click(WeaponEditor::kSave);
    // Holds the saved AA and BB; neither the reset nor Cancel may alter them.
    const RomImage changed = g_rom;

    Click(WeaponEditor::kReset);
    EXPECT_EQ(Edit(kCharge1)->Text(), "1A");
    EXPECT_EQ(Edit(kMpCost)->Text(), "3");
    EXPECT_EQ(g_rom, changed);

    Click(2);  // Cancel keeps the changed bytes
    EXPECT_EQ(g_rom, changed);

    dialog_.Create();
    Select(kFire);
    // Reset only fills the five fields; the save done by OK then carries them into g_rom.
    Click(WeaponEditor::kReset);
    Click(1);  // "OK (Saves)" writes the pristine values back
    EXPECT_EQ(g_rom, pristine_);
}

}  // namespace
