#pragma once

#include "changes/ChangeError.h"

// A failure that ends a command with exit status 2; `message` is shown on standard error. The
// core's own ChangeError ends a command the same way.
class CliError : public ChangeError {
public:
    using ChangeError::ChangeError;
};
