#pragma once

#include <QString>

#include <cstdint>

// One line of an editor's entry list: its label and the value that says where its bytes lie.
struct TableEntry {
    QString label;
    std::uint32_t value = 0;

    bool operator==(const TableEntry&) const = default;
};
