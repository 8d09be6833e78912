#pragma once

#include "fuzz/HexReference.h"
#include "monsters/MonsterLinkedFields.h"
#include "tests/support/LinkedState.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

// Where a whole chain of linked-field handlers must settle, worked out from the rules of each
// pair of controls rather than by running the handlers: given the state just after the user's
// change (the text typed, or the box toggled), the state once every nested handler has returned.
namespace linkref {

using Text = LinkedControls::Text;
using Box = LinkedControls::Box;

inline std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The number of a text: its first three characters, not reduced to a byte.
inline std::optional<std::uint32_t> Number(const QString& text) {
    return hexref::Scan(View(text).substr(0, 3));
}

// The actual experience field is scanned whole.
inline std::optional<std::uint32_t> WholeNumber(const QString& text) {
    return hexref::Scan(View(text));
}

inline QString Shown(std::uint32_t value) {
    return QString::fromStdString(hexref::Format(value));
}

inline std::uint32_t Amount(std::uint32_t factor) {
    return factor < 0x80 ? factor : (factor - 0x80) * 0x10;
}

inline std::uint32_t Factor(std::uint32_t amount) {
    if (amount >= 0x7F0) {
        return 0xFF;
    }
    return amount < 0x80 ? amount : 0x80 + amount / 0x10;
}

inline bool Bit(std::uint32_t value, std::uint32_t bit) {
    return (value & bit) != 0;
}

inline LinkedState AfterLevelToHurt(LinkedState s, const Selection& selection) {
    const auto number = Number(s.TextOf(Text::LevelToHurt));
    if (!selection.entrySelected || !selection.hasLevelField || !number) {
        return s;
    }
    const std::uint32_t field12 = *number & 0xFF;
    s.TextOf(Text::LevelComponent) = Shown(field12 & 0x1F);
    s.BoxOf(Box::Poison) = Bit(field12, 0x80);
    return s;
}

inline LinkedState AfterLevelComponent(LinkedState s, const Selection& selection) {
    const auto field12 = Number(s.TextOf(Text::LevelToHurt));
    const auto typed = Number(s.TextOf(Text::LevelComponent));
    if (!selection.entrySelected || !selection.hasLevelField || !field12 || !typed) {
        return s;
    }
    const std::uint32_t old = *field12 & 0xFF;
    const std::uint32_t level = std::min<std::uint32_t>(*typed & 0xFF, 0x1F);
    const std::uint32_t updated = (old & 0xE0) | level;
    if (updated != old) {
        s.TextOf(Text::LevelToHurt) = Shown(updated);
        s.TextOf(Text::LevelComponent) = Shown(level);
        s.BoxOf(Box::Poison) = Bit(updated, 0x80);
    }
    return s;
}

inline LinkedState AfterPoisonClick(LinkedState s, const Selection& selection) {
    const auto field12 = Number(s.TextOf(Text::LevelToHurt));
    if (!selection.entrySelected || !selection.hasLevelField || !field12) {
        return s;
    }
    const std::uint32_t updated = ((*field12 & 0x7F) | (s.BoxOf(Box::Poison) ? 0x80 : 0)) & 0xFF;
    s.TextOf(Text::LevelToHurt) = Shown(updated);
    s.TextOf(Text::LevelComponent) = Shown(updated & 0x1F);
    return s;
}

inline LinkedState AfterMoreAttack(LinkedState s, const Selection& selection) {
    const auto number = Number(s.TextOf(Text::MoreAttack));
    if (!selection.entrySelected || !selection.hasMoreAttackField || !number) {
        return s;
    }
    const std::uint32_t field18 = *number & 0xFF;
    if (field18 != 0xFF) {
        s.BoxOf(Box::Paralysis) = Bit(field18, 0x01);
        s.BoxOf(Box::Stone) = Bit(field18, 0x02);
        s.BoxOf(Box::Curse) = Bit(field18, 0x04);
    }
    return s;
}

inline LinkedState AfterAilmentClick(LinkedState s, const Selection& selection) {
    const auto number = Number(s.TextOf(Text::MoreAttack));
    if (!selection.entrySelected || !selection.hasMoreAttackField || !number) {
        return s;
    }
    const std::uint32_t field18 = (*number & 0xF8) | (s.BoxOf(Box::Paralysis) ? 0x01 : 0) |
                                  (s.BoxOf(Box::Stone) ? 0x02 : 0) |
                                  (s.BoxOf(Box::Curse) ? 0x04 : 0);
    s.TextOf(Text::MoreAttack) = Shown(field18);
    return s;
}

// A factor above 0xFF becomes "FF"; the amount field then shows the factor's amount unless it
// already reads as that; the factors 0x80 to 0x87 come back in their direct form.
inline LinkedState AfterExperienceFactor(LinkedState s) {
    auto factor = Number(s.TextOf(Text::ExperienceFactor));
    if (!factor) {
        return s;
    }
    if (*factor > 0xFF) {
        s.TextOf(Text::ExperienceFactor) = QStringLiteral("FF");
        factor = 0xFF;
    }
    const std::uint32_t amount = Amount(*factor);
    if (amount == WholeNumber(s.TextOf(Text::ActualExperience)).value_or(0)) {
        return s;
    }
    s.TextOf(Text::ActualExperience) = Shown(amount);
    if (Factor(amount) != *factor) {
        s.TextOf(Text::ExperienceFactor) = Shown(Factor(amount));
    }
    return s;
}

// The factor field gets the amount's factor unless it already reads as that; the amount is then
// replaced by the one that factor encodes where they differ.
inline LinkedState AfterActualExperience(LinkedState s) {
    const auto amount = WholeNumber(s.TextOf(Text::ActualExperience));
    if (!amount) {
        return s;
    }
    const std::uint32_t factor = Factor(*amount);
    if (factor == Number(s.TextOf(Text::ExperienceFactor)).value_or(0)) {
        return s;
    }
    s.TextOf(Text::ExperienceFactor) = Shown(factor);
    if (Amount(factor) != *amount) {
        s.TextOf(Text::ActualExperience) = Shown(Amount(factor));
    }
    return s;
}

inline LinkedState AfterTyping(const LinkedState& s, Text text, const Selection& selection) {
    switch (text) {
        case Text::LevelToHurt:
            return AfterLevelToHurt(s, selection);
        case Text::LevelComponent:
            return AfterLevelComponent(s, selection);
        case Text::MoreAttack:
            return AfterMoreAttack(s, selection);
        case Text::ExperienceFactor:
            return AfterExperienceFactor(s);
        case Text::ActualExperience:
            return AfterActualExperience(s);
    }
    return s;
}

inline LinkedState AfterClick(const LinkedState& s, Box box, const Selection& selection) {
    return box == Box::Poison ? AfterPoisonClick(s, selection) : AfterAilmentClick(s, selection);
}

}  // namespace linkref
