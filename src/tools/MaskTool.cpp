// Writes the schema script masked: vantorixa-mask schema.sql Boot.sys
#include "core/schema/BootScript.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    // Exit code 2 marks wrong usage, 1 an open or write failure, and 0 success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantorixa-mask SOURCE TARGET\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    QFile target(QString::fromLocal8Bit(argv[2]));
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "vantorixa-mask: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    // The whole source is read into memory and masked in one call; a failed write shows up in the
    // target's error state.
    target.write(BootScript::toggleScriptMask(source.readAll()));
    return target.error() == QFile::NoError ? 0 : 1;
}
