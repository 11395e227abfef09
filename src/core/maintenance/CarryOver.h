#pragma once

#include "core/db/Refusal.h"

#include <QDate>
#include <QString>
#include <functional>

class HomeFolder;
class TDataMod;

// The carry-over closes a trading period: after a backup, everything the period's documents mean
// becomes opening values and the documents are deleted. The stock of every item in every store
// becomes one opening-stock document (one line per item and store, in first units, at price 0,
// also where the stock is 0 or below), every party's balance its carried amount, every insurer's
// claim part of its amount, and the cash box one opening increase. Posted stock is not touched:
// the opening stock equals what the deleted documents gave.
namespace CarryOver {

// A carry-over that changed nothing in the database (a backup written before it stays).
class Refused : public Refusal
{
public:
    using Refusal::Refusal;
};

inline const QString NoStoreMessage = QStringLiteral("لا يوجد مستودع، ادخل مستودعا ثم اعد التدوير");
inline const QString BackupFailedMessage =
    QStringLiteral("تعذر اخذ النسخة الاحتياطية، لم يتم تدوير الارصدة");
inline const QString CancelledMessage = QStringLiteral("اوقف تدوير الارصدة، لم يتغير شيء");
inline const QString FailedMessage = QStringLiteral("حدث خطأ أثناء الترصيد، لم يتغير شيء");
inline const QString OpeningNotes = QStringLiteral("تدوير من ارصدة سابقة");

// What the confirmation names before anything is done.
struct Preview
{
    int openOrders = 0;
    // Executed documents, installments, sundry bills and adjustments dated after the date; they
    // are deleted too, and their money is carried with the rest.
    int postDated = 0;
};

Preview preview(const TDataMod& data, const QDate& date);

struct Request
{
    QDate date;       // the opening documents carry it; the backup is named after it
    QString userGuid; // written into the opening stock
};

struct Summary
{
    QString backupFile;
    int documents = 0; // goods documents deleted, open orders included
    int lines = 0;
    int payments = 0;
    int expenseBills = 0;
    int adjustments = 0;
    QString openingStock; // the opening-stock document's key
    int openingLines = 0;
    int parties = 0;
    int insurers = 0;         // insurers whose amount took claims
    double insurerClaims = 0; // the claims added to them
    double cash = 0;          // the opening increase of the cash box, negative too
};

// Told how far the work got, 0 to 100; returning false before the end stops it and nothing in
// the database changes.
using Progress = std::function<bool(int percent)>;

// The backup file of a carry-over on `date` in the home folder's BackUp folder: "تدوير ارصدة
// بتاريخ 7-12-2026", and when that file exists (an earlier or stopped run of the day), the same
// name followed by " (2)", " (3)" …: an earlier backup is never overwritten.
QString backupFile(const HomeFolder& home, const QDate& date);

// Takes the backup (creating the BackUp folder), then carries the balances over in one
// transaction under the writer lock. A refused backup, a missing store, a stop or a database
// failure throw Refused, with the database as it was.
Summary run(const TDataMod& data, const HomeFolder& home, const Request& request,
            const Progress& progress = {});

} // namespace CarryOver
