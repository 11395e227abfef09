#pragma once

#include <QByteArray>
#include <QString>

// What a command reads from a file it is given.
namespace AdminInput {

// A document of the invoice window's most lines, with long notes, stays far below this.
inline constexpr qint64 LargestInput = 16 * 1024 * 1024;

// The whole of FILE, or of standard input for "-"; throws std::runtime_error when it cannot be
// read or is larger than LargestInput.
QByteArray read(const QString& name);

} // namespace AdminInput
