/*
 * Reads the control that changed, derives the value of its counterpart and writes that back, with
 * no state kept between calls. Because SetText runs the counterpart's handler before it returns, a
 * change travels to the other control and back until the derived value and the held one agree. A
 * changed text that gives no number ends its handler and leaves the other controls alone. The
 * handlers of fields 12 and 18 also need a selected entry whose record has the field.
 */
#include "monsters/MonsterLinkedFields.h"

#include "common/HexText.h"
#include "monsters/MonsterBitFields.h"
#include "monsters/MonsterExperience.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

using Text = LinkedControls::Text;
using Box = LinkedControls::Box;

// A More Attack value that leaves the ailment boxes as they are.
constexpr std::uint8_t kBoxesLeftAlone = 0xFF;

// A field's number: its first three characters scanned, not reduced to a byte.
std::optional<std::uint32_t> FieldNumber(const LinkedControls& controls, Text text) {
    // Three characters can give more than a byte: "100" scans as 0x100, which lets the factor
    // handler notice a value above 0xFF. The other handlers cut the number down with LowByte.
    const QString value = controls.GetText(text);
    return ScanHex(FirstChars(value, 3));
}

std::uint8_t LowByte(std::uint32_t number) {
    return static_cast<std::uint8_t>(number & 0xFF);
}

bool SelectedEntryHas(const LinkedControls& controls, MonsterField field) {
    return controls.EntrySelected() && controls.FieldPresent(field);
}

void SetCheckIfDifferent(LinkedControls& controls, Box box, bool checked) {
    if (controls.IsChecked(box) != checked) {
        controls.SetCheck(box, checked);
    }
}

}  // namespace

void OnLevelToHurtChanged(LinkedControls& controls) {
    if (!SelectedEntryHas(controls, kLevelField)) {
        return;
    }
    const auto number = FieldNumber(controls, Text::LevelToHurt);
    if (!number) {
        return;
    }
    const std::uint8_t field12 = LowByte(*number);
    // Set even when unchanged: a typed level is rewritten in its canonical form.
    controls.SetText(Text::LevelComponent, FormatHexByte(LevelComponent(field12)));
    // Needed for a typed value. After a click on Poison the box already agrees with the bit and is
    // not set.
    SetCheckIfDifferent(controls, Box::Poison, IsBitSet(field12, kPoisonBit));
}

void OnLevelComponentChanged(LinkedControls& controls) {
    if (!SelectedEntryHas(controls, kLevelField)) {
        return;
    }
    // The field's own text is needed too, since it supplies the bits outside the level component.
    const auto field12 = FieldNumber(controls, Text::LevelToHurt);
    if (!field12) {
        return;
    }
    const auto level = FieldNumber(controls, Text::LevelComponent);
    if (!level) {
        return;
    }
    const std::uint8_t current = LowByte(*field12);
    // A level too large for its five bits becomes the largest one instead of spilling into the
    // other bits: 0x25 gives 0x1F, not 5.
    const std::uint8_t clamped = std::min<std::uint8_t>(LowByte(*level), kLevelComponentMask);
    const std::uint8_t updated = WithLevelComponent(current, clamped);
    // Ends the nesting: OnLevelToHurtChanged sets the component even when unchanged, which comes
    // back here with a level the field already holds.
    if (updated != current) {
        controls.SetText(Text::LevelToHurt, FormatHexByte(updated));
    }
}

void OnPoisonClicked(LinkedControls& controls) {
    if (!SelectedEntryHas(controls, kLevelField)) {
        return;
    }
    const auto field12 = FieldNumber(controls, Text::LevelToHurt);
    if (!field12) {
        return;
    }
    const bool poison = controls.IsChecked(Box::Poison);
    controls.SetText(Text::LevelToHurt,
                     FormatHexByte(WithBit(LowByte(*field12), kPoisonBit, poison)));
}

void OnMoreAttackChanged(LinkedControls& controls) {
    if (!SelectedEntryHas(controls, kMoreAttackField)) {
        return;
    }
    const auto number = FieldNumber(controls, Text::MoreAttack);
    if (!number) {
        return;
    }
    const std::uint8_t field18 = LowByte(*number);
    // With this value the boxes may disagree with the bits of the field until the text changes
    // again.
    if (field18 == kBoxesLeftAlone) {
        return;
    }
    SetCheckIfDifferent(controls, Box::Paralysis, IsBitSet(field18, kParalysisBit));
    SetCheckIfDifferent(controls, Box::Stone, IsBitSet(field18, kStoneBit));
    SetCheckIfDifferent(controls, Box::Curse, IsBitSet(field18, kCurseBit));
}

void OnAilmentClicked(LinkedControls& controls) {
    if (!SelectedEntryHas(controls, kMoreAttackField)) {
        return;
    }
    const auto number = FieldNumber(controls, Text::MoreAttack);
    if (!number) {
        return;
    }
    std::uint8_t field18 = LowByte(*number);
    // All three boxes are stored, not just the clicked one, so a click after 0xFF also writes the
    // other two as they are shown.
    field18 = WithBit(field18, kParalysisBit, controls.IsChecked(Box::Paralysis));
    field18 = WithBit(field18, kCurseBit, controls.IsChecked(Box::Curse));
    field18 = WithBit(field18, kStoneBit, controls.IsChecked(Box::Stone));
    controls.SetText(Text::MoreAttack, FormatHexByte(field18));
}

void OnExperienceFactorChanged(LinkedControls& controls) {
    const auto factor = FieldNumber(controls, Text::ExperienceFactor);
    if (!factor) {
        return;
    }
    if (*factor > 0xFF) {
        // Setting the text runs this handler again, on a factor that fits.
        controls.SetText(Text::ExperienceFactor, FormatHexByte(0xFF));
        return;
    }
    const std::uint32_t amount = ExperienceFromFactor(LowByte(*factor));
    // The amount's whole text is scanned, not three characters. A text without a number counts as
    // 0, so factor 0 leaves it untouched.
    const std::uint32_t shown = ScanHex(controls.GetText(Text::ActualExperience)).value_or(0);
    if (amount != shown) {
        // Factor 85 gives amount 0x50; the nested handler finds that 0x50 has the direct factor 50
        // and rewrites the factor, whose own handler then sees equal amounts and stops.
        controls.SetText(Text::ActualExperience, FormatHex(amount));
    }
}

void OnActualExperienceChanged(LinkedControls& controls) {
    const auto amount = ScanHex(controls.GetText(Text::ActualExperience));
    if (!amount) {
        return;
    }
    const std::uint32_t shown = FieldNumber(controls, Text::ExperienceFactor).value_or(0);
    // Amounts above the largest encodable one get its factor, 0xFF.
    const std::uint8_t factor = FactorFromExperience(*amount);
    // Amount 0x123 gives 0x80 + 0x12 = 0x92. Setting that factor runs its handler, which rounds
    // the amount's text down to 0x120. If the factor already reads 92, nothing is set and the
    // typed amount stays.
    if (factor != shown) {
        controls.SetText(Text::ExperienceFactor, FormatHexByte(factor));
    }
}
