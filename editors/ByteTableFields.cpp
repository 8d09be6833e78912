#include "editors/ByteTableFields.h"

#include "toolkit/EditControl.h"

void ByteTableFields::Show(std::uint32_t value) {
    SetTexts(ShowEntry(table_, rom_, value));
}

void ByteTableFields::Save(std::uint32_t value) {
    QStringList texts;
    for (const EditControl* field : fields_) {
        texts.append(field->Text());
    }
    SaveEntry(table_, rom_, value, texts);
}

void ByteTableFields::Reset(std::uint32_t value) {
    SetTexts(ResetEntry(table_, rom_, pristine_, value));
}

void ByteTableFields::SetTexts(const FieldTexts& texts) {
    for (std::size_t i = 0; i < fields_.size() && i < texts.size(); ++i) {
        if (texts[i]) {
            fields_[i]->SetText(*texts[i]);
        }
    }
}
