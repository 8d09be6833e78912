#pragma once

#include <QString>

#include <stdexcept>

// A failure that ends a command with exit status 2; `message` is shown on standard error.
class CliError : public std::runtime_error {
public:
    explicit CliError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    [[nodiscard]] const QString& Message() const { return message_; }

private:
    QString message_;
};
