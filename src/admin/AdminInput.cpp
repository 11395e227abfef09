/*
 * Reads the whole of a command's input, from a named file or from standard input for "-", and
 * throws std::runtime_error when it cannot be opened or is too large.
 */
#include "AdminInput.h"

#include <QFile>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace AdminInput {

QByteArray read(const QString& name)
{
    QFile file;
    const bool opened = name == u"-"_s ? file.open(stdin, QIODevice::ReadOnly)
                                       : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened)
        throw std::runtime_error(
            u"cannot read %1: %2"_s.arg(name, file.errorString()).toStdString());
    // Reading one byte past the limit tells an oversized input from one exactly at it: 16 MiB
    // passes, 16 MiB plus one byte throws, and a larger input is never read in full.
    QByteArray text = file.read(LargestInput + 1);
    if (text.size() > LargestInput)
        throw std::runtime_error(
            u"%1 is larger than %2 MB"_s.arg(name).arg(LargestInput / (1024 * 1024)).toStdString());
    return text;
}

} // namespace AdminInput
