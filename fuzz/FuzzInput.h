#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Reads a fuzz input front to back as small values; past its end every byte reads as 0.
class FuzzInput {
public:
    static constexpr std::size_t kMaxTextLength = 8;

    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    [[nodiscard]] bool AtEnd() const { return next_ == size_; }

    std::uint8_t Byte() { return AtEnd() ? 0 : data_[next_++]; }

    // A length byte, then that many bytes as Latin-1 characters.
    QString Text() {
        const std::size_t length = Byte() % (kMaxTextLength + 1);
        QString text;
        for (std::size_t i = 0; i < length; ++i) {
            text.append(QChar(Byte()));
        }
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};
