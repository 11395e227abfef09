#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Reads a PDF back as text: `pdftotext -layout`, one entry per page. Its Arabic comes as
// presentation forms wrapped in direction marks; the normal form drops the marks and folds the
// forms back into plain letters, in logical order.
namespace PdfText {

inline QString normalised(const QString& raw)
{
    QString text = raw.normalized(QString::NormalizationForm_KC);
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
               (u >= 0x2066 && u <= 0x2069);
    });
    return text;
}

inline QStringList rawPages(const QString& fileName)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    pdftotext.waitForFinished();
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline QStringList pages(const QString& fileName)
{
    QStringList pages = rawPages(fileName);
    for (QString& page : pages)
        page = normalised(page);
    return pages;
}

} // namespace PdfText
