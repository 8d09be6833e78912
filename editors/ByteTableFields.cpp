/*
 * Carries bytes between the edit controls and the working image as hexadecimal text. An edit's
 * position in fields_ is its field number in the table.
 */
#include "editors/ByteTableFields.h"

#include "common/HexText.h"
#include "toolkit/EditControl.h"

void ByteTableFields::Show(std::uint32_t value) {
    ShowBytes(ShowEntry(table_, rom_, value));
}

void ByteTableFields::Save(std::uint32_t value) {
    // A text that holds no number gives no byte.
    FieldBytes bytes;
    for (const EditControl* field : fields_) {
        // Added even when there is no number, so that later bytes stay with their fields.
        bytes.push_back(ParseHexByte(field->Text()));
    }
    SaveEntry(table_, rom_, value, bytes);
}

void ByteTableFields::Reset(std::uint32_t value) {
    ShowBytes(ResetEntry(table_, rom_, pristine_, value));
}

void ByteTableFields::ShowBytes(const FieldBytes& bytes) {
    for (std::size_t i = 0; i < fields_.size() && i < bytes.size(); ++i) {
        // An edit whose field does not apply keeps its present text.
        if (bytes[i]) {
            fields_[i]->SetText(FormatHexByte(*bytes[i]));
        }
    }
}
