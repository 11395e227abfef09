/*
 * Measures how far peak resident memory grows while one stored sale invoice is opened, either in
 * the real invoice window or by a bare SQL read of the same lines. storeSale writes that invoice
 * through InvoiceSaver in the parent run. runSeparately starts this program again with --memory
 * and reads one number from its standard output. In that child, measure resets the kernel's peak
 * counter, takes VmRSS as a baseline, does the work, and subtracts the baseline from VmHWM. Both
 * figures come from /proc/self/status, so the measurement works only on Linux.
 */
#include "InvoiceMemory.h"

#include "BareQuery.h"
#include "core/db/DbQuery.h"
#include "core/db/DisplayFormat.h"
#include "core/db/TDataMod.h"
#include "core/documents/InvoiceSaver.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/Permissions.h"
#include "ui/documents/URec.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace InvoiceMemory {

namespace {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
qint64 statusKiB(const QByteArray& field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line reads like "VmRSS:   123456 kB": the field and colon are matched, the rest is
    // trimmed, and its first word is taken as the KiB figure. A missing file or field gives 0.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Makes the peak resident memory start again from the present (Linux 4.0 and later).
void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Sets flags 1 through Permissions::FlagCount, so the window opens with every permission set.
UserFlags everyFlag()
{
    UserFlags flags;
    for (int flag = 1; flag <= Permissions::FlagCount; ++flag)
        flags.set(flag, true);
    return flags;
}

void openInWindow(TDataMod& data, const HomeFolder& home, ProgramGlobals& globals,
                  const QString& invoiceGuid)
{
    TRecForm window(data, home, globals, everyFlag(), InvoiceMode::sale());
    window.show();
    // Events are processed after showing and after loading, so the window's queued work happens
    // inside the measured span.
    QApplication::processEvents();
    window.loadInvoice(invoiceGuid);
    QApplication::processEvents();
}

void readBare(const TDataMod& data, const QString& invoiceGuid)
{
    BareQuery lines(data, u"select p.*,m.matname,m.matnum,d.dname from pu00 p "
                          u"join mat00 m on m.guid=p.matguid left join Depot00 d on "
                          u"d.guid=p.depguid where p.pguid=? order by p.num"_s);
    // The invoice key is the single bound parameter; the rows are read and then dropped.
    lines.rows({invoiceGuid});
}

} // namespace

QString storeSale(const TDataMod& data, const QString& user, int lineCount)
{
    QList<InvoiceLine> items;
    DbQuery query = data.query(u"select guid,u1guid,salp from mat00 order by matnum"_s);
    query.exec();
    // Stops at lineCount lines or when the catalogue runs out, whichever comes first.
    while (items.size() < lineCount && query.next()) {
        InvoiceLine line;
        line.item = query.guid(0);
        line.unit = query.guid(1);
        line.quantity = u"1"_s;
        line.price = DisplayFormat::number(query.number(2));
        items << line;
    }
    // A smaller catalogue fills the invoice by naming its items again.
    InvoiceDocument document{InvoiceMode::sale(), {}, {}};
    // Example: lineCount 120 over a 50-item catalogue adds items 0–49, then 0–49 again, then 0–19.
    // The isEmpty check keeps the loop from running at all on an empty catalogue.
    for (qsizetype i = 0; !items.isEmpty() && i < lineCount; ++i)
        document.lines << items.at(i % items.size());
    document.header.takeNextNumber = true;
    // The party is the first customer by nnum and the store is the first depot by nnum.
    document.header.party =
        scalar(data.db(), u"select guid from Customer00 where Customer=1 order by nnum"_s)
            .toString();
    document.header.store =
        scalar(data.db(), u"select guid from Depot00 order by nnum"_s).toString();
    document.header.date = QDate::currentDate();
    InvoiceSaver::Options options;
    options.userGuid = user;
    return InvoiceSaver::save(data, document, options).guid;
}

qint64 measure(TDataMod& data, const HomeFolder& home, ProgramGlobals& globals,
               const QString& invoiceGuid, bool bare)
{
    // The reset comes before the baseline, so VmHWM afterwards holds only the peak reached from
    // this point on.
    resetPeak();
    const qint64 before = statusKiB("VmRSS");
    if (bare)
        readBare(data, invoiceGuid);
    else
        openInWindow(data, home, globals, invoiceGuid);
    // Example: VmRSS 80000 before and VmHWM 95000 after give 15000 KiB.
    return statusKiB("VmHWM") - before;
}

qint64 runSeparately(const QString& home, const QString& invoiceGuid, bool bare)
{
    QStringList arguments{u"--home"_s, home, u"--memory"_s, invoiceGuid};
    if (bare)
        arguments << u"--bare"_s;
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), arguments);
    // waitForFinished(-1) waits with no time limit. A failed start, a non-zero exit or output that
    // is not a number all give -1.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    bool ok = false;
    const qint64 kib = process.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? kib : -1;
}

} // namespace InvoiceMemory
