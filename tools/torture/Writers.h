#pragma once

#include "Site.h"

#include <QJsonObject>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class AdminProcess;

// What the writers work with: the site they write to, the admin tool, a folder for the files they
// hand it, and the run's random source. One per site, kept for the whole run.
class WriterContext
{
public:
    WriterContext(const AdminProcess& admin, const Site& site, const QString& fileFolder,
                  quint32 seed);

    const AdminProcess& admin;
    const Site site;
    QRandomGenerator random;
    // The backup the next restore puts back; empty before the first.
    QString restorePoint;
    // How many imports were prepared: each brings codes and numbers of its own.
    int imports = 0;

    // A path in the file folder that no earlier file of this context took.
    QString newFile(const QString& name);
    // Writes the document as a JSON file and gives its path.
    QString writeDocument(const QJsonObject& document);
    // Writes the rows (row 1 a heading) as a workbook file and gives its path; a null value
    // leaves its cell empty.
    QString writeWorkbook(const QString& name, const QList<QVariantList>& rows);
    // Runs a step the operation needs to the end; throws AdminFailed when it does not succeed.
    QList<QJsonObject> setUp(const QStringList& arguments) const;

private:
    QString m_folder;
    int m_files = 0;
};

// One operation of the admin tool that writes.
struct Writer
{
    QString name;
    // Run a few times a run only.
    bool rare = false;
    // Runs what the operation needs to the end (an order to execute, a document to delete, a
    // backup to restore later) and gives the admin tool's arguments of the operation itself: the
    // run that is killed, and run again from the same start to see what it does when whole.
    std::function<QStringList(WriterContext&)> prepare;
};

// Every writer: sale and purchase invoices, a deletion, an order's execution, a transfer, a price
// change, a cash-box adjustment, sundry bills, an import from workbooks, a repair card's posting,
// a restore and the carry-over.
const QList<Writer>& writers();
