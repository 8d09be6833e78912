#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/LinkedFieldsReference.h"
#include "monsters/MonsterLinkedFields.h"
#include "tests/support/FakeLinkedControls.h"
#include "tests/support/LinkedState.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

// Any texts, boxes and selection: every handler's chain of nested handlers ends (it is never
// cut off by the fake controls' depth limit), and settles where the rules of the linked controls
// say.

namespace {

using Text = LinkedControls::Text;
using Box = LinkedControls::Box;

constexpr std::array kTexts = {Text::LevelToHurt, Text::LevelComponent, Text::MoreAttack,
                               Text::ExperienceFactor, Text::ActualExperience};
constexpr std::array kBoxes = {Box::Poison, Box::Paralysis, Box::Curse, Box::Stone};

void Type(FakeLinkedControls& controls, const Selection& selection, Text text,
          const QString& value) {
    LinkedState typed = controls.state();
    typed.TextOf(text) = value;
    const LinkedState expected = linkref::AfterTyping(typed, text, selection);
    controls.SetText(text, value);
    FUZZ_CHECK(!controls.cutOff());
    FUZZ_CHECK(controls.state() == expected);
}

void Click(FakeLinkedControls& controls, const Selection& selection, Box box) {
    LinkedState toggled = controls.state();
    toggled.BoxOf(box) = !toggled.BoxOf(box);
    const LinkedState expected = linkref::AfterClick(toggled, box, selection);
    controls.Click(box);
    FUZZ_CHECK(!controls.cutOff());
    FUZZ_CHECK(controls.state() == expected);
}

}  // namespace

// Input: a flags byte (selection, then the four boxes), the five texts, then any number of
// actions, each a byte choosing a text to type (followed by the text) or a box to click.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t flags = input.Byte();
    const Selection selection{(flags & 0x01) != 0, (flags & 0x02) != 0, (flags & 0x04) != 0};
    LinkedState start;
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        start.boxes[i] = (flags & (0x08 << i)) != 0;
    }
    for (QString& text : start.texts) {
        text = input.Text();
    }

    // Each handler once on the starting state: a text set to what it holds, a box clicked.
    for (const Text text : kTexts) {
        FakeLinkedControls controls(start, selection);
        Type(controls, selection, text, start.TextOf(text));
    }
    for (const Box box : kBoxes) {
        FakeLinkedControls controls(start, selection);
        Click(controls, selection, box);
    }

    FakeLinkedControls controls(start, selection);
    while (!input.AtEnd()) {
        const std::size_t action = input.Byte() % (kTexts.size() + kBoxes.size());
        if (action < kTexts.size()) {
            Type(controls, selection, kTexts[action], input.Text());
        } else {
            Click(controls, selection, kBoxes[action - kTexts.size()]);
        }
    }
    return 0;
}
