#pragma once

#include <QString>

#include <stdexcept>

// A change that cannot be made: a patch that does not fit, a file too large. `message` says why,
// in words a user can act on.
class ChangeError : public std::runtime_error {
public:
    explicit ChangeError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    [[nodiscard]] const QString& Message() const { return message_; }

private:
    QString message_;
};
