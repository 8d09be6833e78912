#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Command-line arguments as the system gave them. A file name need not be UTF-8 on Unix: its
// bytes that are not are kept in the text as the lone surrogates U+DC80 to U+DCFF, one a byte,
// and written back as those bytes, so that a message names the file as the user typed it.

// The program's arguments after its own name: on Windows as the system gives them in UTF-16,
// elsewhere each as ArgumentText reads it.
[[nodiscard]] QStringList ProgramArguments(int argc, char** argv);

// One argument's bytes as text.
[[nodiscard]] QString ArgumentText(QByteArrayView bytes);

// Text for standard error in the system's encoding, each kept byte written back as it was.
[[nodiscard]] QByteArray TerminalBytes(const QString& text);
