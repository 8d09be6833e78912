#include "monsters/MonsterFieldText.h"

#include "common/HexText.h"
#include "monsters/MonsterLinkedFields.h"

namespace {

// The factor's edit and the amount's edit alone, as the dialog has them: setting a text runs its
// change handler at once, nested.
class FactorControls : public LinkedControls {
public:
    [[nodiscard]] QString GetText(Text text) const override {
        return text == Text::ExperienceFactor ? factor_ : amount_;
    }
    void SetText(Text text, const QString& value) override {
        if (text == Text::ExperienceFactor) {
            factor_ = value;
            OnExperienceFactorChanged(*this);
        } else if (text == Text::ActualExperience) {
            amount_ = value;
            OnActualExperienceChanged(*this);
        }
    }
    [[nodiscard]] bool IsChecked(Box /*box*/) const override { return false; }
    void SetCheck(Box /*box*/, bool /*checked*/) override {}
    [[nodiscard]] bool EntrySelected() const override { return true; }
    [[nodiscard]] bool FieldPresent(MonsterField /*field*/) const override { return true; }

    // A key typed at the end of the factor's text.
    void Type(QChar key) { SetText(Text::ExperienceFactor, factor_ + key); }
    [[nodiscard]] const QString& Factor() const { return factor_; }

private:
    QString factor_;
    QString amount_;
};

}  // namespace

std::optional<std::uint8_t> MonsterFieldByte(QStringView text) {
    const QString prefixed = QStringLiteral("0x").append(FirstChars(text, 3));
    return LowBits<std::uint8_t>(ScanHex(prefixed));
}

QString FactorTextAsTyped(QStringView typed) {
    // The first key replaces the selected text, so what the edit held before does not matter.
    FactorControls controls;
    for (const QChar key : typed) {
        controls.Type(key);
    }
    return controls.Factor();
}

std::optional<std::uint8_t> TypedMonsterFieldByte(int field, QStringView text) {
    // The experience factor is the only field whose handlers rewrite its own text.
    if (field == kFactorField) {
        return MonsterFieldByte(FactorTextAsTyped(text));
    }
    return MonsterFieldByte(text);
}
