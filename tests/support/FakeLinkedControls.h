#pragma once

#include "monsters/MonsterLinkedFields.h"
#include "tests/support/LinkedState.h"

#include <QString>

#include <algorithm>

// The monster editor's linked controls as the dialog toolkit behaves: setting a text runs its
// change handler at once, nested; setting a box runs nothing; a click toggles the box, then runs
// its handler. A chain nested deeper than kDepthLimit handlers is taken as one that never ends:
// it is cut off there, and cutOff() tells.
class FakeLinkedControls : public LinkedControls {
public:
    static constexpr int kDepthLimit = 16;

    FakeLinkedControls(const LinkedState& state, const Selection& selection)
        : state_(state), selection_(selection) {}

    [[nodiscard]] QString GetText(Text text) const override { return state_.TextOf(text); }

    void SetText(Text text, const QString& value) override {
        state_.TextOf(text) = value;
        Raise([this, text] { RunTextHandler(text); });
    }

    [[nodiscard]] bool IsChecked(Box box) const override { return state_.BoxOf(box); }
    void SetCheck(Box box, bool checked) override { state_.BoxOf(box) = checked; }
    [[nodiscard]] bool EntrySelected() const override { return selection_.entrySelected; }

    [[nodiscard]] bool FieldPresent(MonsterField field) const override {
        return (field == kLevelField && selection_.hasLevelField) ||
               (field == kMoreAttackField && selection_.hasMoreAttackField);
    }

    // A user's click on a box.
    void Click(Box box) {
        state_.BoxOf(box) = !state_.BoxOf(box);
        Raise(
            [this, box] { box == Box::Poison ? OnPoisonClicked(*this) : OnAilmentClicked(*this); });
    }

    [[nodiscard]] const LinkedState& state() const { return state_; }
    // The most handlers that ran nested in one another so far.
    [[nodiscard]] int deepest() const { return deepest_; }
    // Whether a chain reached kDepthLimit and its next handler was not run.
    [[nodiscard]] bool cutOff() const { return cutOff_; }

private:
    void RunTextHandler(Text text) {
        switch (text) {
            case Text::LevelToHurt:
                return OnLevelToHurtChanged(*this);
            case Text::LevelComponent:
                return OnLevelComponentChanged(*this);
            case Text::MoreAttack:
                return OnMoreAttackChanged(*this);
            case Text::ExperienceFactor:
                return OnExperienceFactorChanged(*this);
            case Text::ActualExperience:
                return OnActualExperienceChanged(*this);
        }
    }

    template <typename Handler>
    void Raise(Handler handler) {
        if (depth_ == kDepthLimit) {
            cutOff_ = true;
            return;
        }
        ++depth_;
        deepest_ = std::max(deepest_, depth_);
        handler();
        --depth_;
    }

    LinkedState state_;
    Selection selection_;
    int depth_ = 0;
    int deepest_ = 0;
    bool cutOff_ = false;
};
