/*
 * Converts by explicit length, so the text needs no terminating zero.
 */
#include "common/Latin1Text.h"

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
