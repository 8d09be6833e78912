#pragma once

#include <QString>

#include <string_view>

// The tables' names, kept as Latin-1 text in the core, as the views show them.
[[nodiscard]] QString Latin1(std::string_view text);
