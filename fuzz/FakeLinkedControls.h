#pragma once

#include "fuzz/FuzzCheck.h"
#include "fuzz/LinkedState.h"
#include "monsters/MonsterLinkedFields.h"

// Controls as the dialog toolkit behaves: setting a text runs its change handler at once,
// nested; setting a box runs nothing; a click toggles the box, then runs its handler. A chain
// nested deeper than kMaxNesting handlers is taken as one that never ends.
class FakeLinkedControls : public LinkedControls {
public:
    static constexpr int kMaxNesting = 8;

    FakeLinkedControls(const LinkedState& state, const Selection& selection)
        : state_(state), selection_(selection) {}

    QString GetText(Text text) const override { return state_.TextOf(text); }

    void SetText(Text text, const QString& value) override {
        state_.TextOf(text) = value;
        Enter();
        switch (text) {
            case Text::LevelToHurt:
                OnLevelToHurtChanged(*this);
                break;
            case Text::LevelComponent:
                OnLevelComponentChanged(*this);
                break;
            case Text::MoreAttack:
                OnMoreAttackChanged(*this);
                break;
            case Text::ExperienceFactor:
                OnExperienceFactorChanged(*this);
                break;
            case Text::ActualExperience:
                OnActualExperienceChanged(*this);
                break;
        }
        --depth_;
    }

    bool IsChecked(Box box) const override { return state_.BoxOf(box); }
    void SetCheck(Box box, bool checked) override { state_.BoxOf(box) = checked; }
    bool EntrySelected() const override { return selection_.entrySelected; }

    bool FieldPresent(MonsterField field) const override {
        return (field == kLevelField && selection_.hasLevelField) ||
               (field == kMoreAttackField && selection_.hasMoreAttackField);
    }

    void Click(Box box) {
        state_.BoxOf(box) = !state_.BoxOf(box);
        Enter();
        if (box == Box::Poison) {
            OnPoisonClicked(*this);
        } else {
            OnAilmentClicked(*this);
        }
        --depth_;
    }

    const LinkedState& state() const { return state_; }

private:
    void Enter() {
        FUZZ_CHECK(depth_ < kMaxNesting);
        ++depth_;
    }

    LinkedState state_;
    Selection selection_;
    int depth_ = 0;
};
