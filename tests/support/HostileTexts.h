#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Texts that break programs which build statements from text, take '%' and '_' as wildcards,
// cut text at a NUL, choke on very long values or on characters that are not whole, or trim what
// the user typed in one place and not in another. Every search box, lookup, command-line value
// and document field is expected to take each of them calmly: find nothing, find what the text
// literally names, store it as given, or refuse it with a message.
struct HostileText
{
    const char* label; // names the text in a failure
    QString text;      // as a box or a parsed document hands it over
    // As a command line or a file carries it; the UTF-8 of `text` when empty. Set only where the
    // bytes are not UTF-8 at all.
    QByteArray raw = {};
    // Reads as a number (in Arabic-Indic digits), so that a box or option taking a number may
    // accept it.
    bool number = false;

    bool hasRaw() const { return !raw.isEmpty(); }
    QByteArray bytes() const { return hasRaw() ? raw : text.toUtf8(); }
    // What a program gets from bytes() as one command-line argument: the argument ends at the
    // first NUL byte, and bytes that are not UTF-8 read as replacement characters.
    QString asArgument() const
    {
        QByteArray argument = bytes();
        const qsizetype nul = argument.indexOf('\0');
        if (nul >= 0)
            argument.truncate(nul);
        return QString::fromUtf8(argument);
    }
};

inline QString hostileTextWithNul()
{
    return QStringLiteral("Pan") + QChar(u'\0') + QStringLiteral("adol");
}

inline QString hostileTextWithLoneSurrogate()
{
    return QStringLiteral("Pan") + QChar(char16_t(0xD800)) + QStringLiteral("adol");
}

// "Panadol " and then x up to 100,000 characters: a search that kept only the first characters
// would find the items named Panadol.
inline QString hostileLongText()
{
    const QString head = QStringLiteral("Panadol ");
    return head + QString(100000 - head.size(), u'x');
}

inline const QList<HostileText>& hostileTexts()
{
    static const QList<HostileText> texts{
        {"single quote", QStringLiteral("'")},
        {"double quote", QStringLiteral("\"")},
        {"statement after a quote", QStringLiteral("'; drop table users; --")},
        {"condition always true", QStringLiteral("' or '1'='1")},
        {"percent sign", QStringLiteral("%")},
        {"underscore", QStringLiteral("_")},
        {"wildcards", QStringLiteral("%_%")},
        {"backslash", QStringLiteral("\\")},
        {"escaped wildcards", QStringLiteral("\\%\\_\\\\")},
        {"star", QStringLiteral("*")},
        {"braces", QStringLiteral("{}")},
        {"NUL inside", hostileTextWithNul()},
        {"100,000 characters", hostileLongText()},
        // On a command line or in a file, the three bytes UTF-8 would give the surrogate, which
        // are not UTF-8.
        {"lone surrogate", hostileTextWithLoneSurrogate(),
         QByteArray("Pan\xED\xA0\x80"
                    "adol")},
        {"invalid UTF-8",
         QString::fromUtf8(QByteArray("Pan\xFF\xFE"
                                      "adol")),
         QByteArray("Pan\xFF\xFE"
                    "adol")},
        {"Arabic and Latin", QStringLiteral("بنادول Panadol 500")},
        {"Arabic-Indic digits", QStringLiteral("١٢٣٤٥"), {}, true},
        {"surrounding spaces", QStringLiteral("  Panadol  ")},
        {"newline and tabs", QStringLiteral("\tPana\ndol\t500\n")},
        {"blanks only", QStringLiteral(" \t\n ")},
        {"right-to-left mark", QStringLiteral("\u200FPanadol")},
    };
    return texts;
}

// A text as a failure message shows it: controls, format characters and surrogates as \uXXXX,
// at most 40 characters.
inline QString shownText(const QString& text)
{
    QString shown;
    for (const QChar c : text.left(40)) {
        if (c.unicode() < 0x20 || c.isSurrogate() || c.category() == QChar::Other_Format)
            shown += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QChar(u'0'));
        else
            shown += c;
    }
    if (text.size() > 40)
        shown += QStringLiteral("… (%1 characters)").arg(text.size());
    return shown;
}
