#pragma once

#include "monsters/MonsterLinkedFields.h"

#include <QString>

#include <array>
#include <cstddef>

// Everything the linked-field handlers see: the five texts, the four boxes, and what the
// selected entry offers.

struct LinkedState {
    std::array<QString, 5> texts;  // by LinkedControls::Text
    std::array<bool, 4> boxes{};   // by LinkedControls::Box

    QString& TextOf(LinkedControls::Text text) { return texts[static_cast<std::size_t>(text)]; }
    const QString& TextOf(LinkedControls::Text text) const {
        return texts[static_cast<std::size_t>(text)];
    }
    bool& BoxOf(LinkedControls::Box box) { return boxes[static_cast<std::size_t>(box)]; }
    bool BoxOf(LinkedControls::Box box) const { return boxes[static_cast<std::size_t>(box)]; }

    bool operator==(const LinkedState&) const = default;
};

struct Selection {
    bool entrySelected = false;
    bool hasLevelField = false;       // field 12
    bool hasMoreAttackField = false;  // field 18
};
