#pragma once

#include "core/reports/ReportDefinition.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// The bands a party's statement and the supplier-customer statement share: the document lines,
// the payments, what is due.
namespace StatementBands {

// One document line of a statement.
struct DocumentLine
{
    int number = 0;
    bool sale = false; // sale side, else purchase side
    bool deferred = false;
    double value = 0;
    QDate date;
};

struct PaymentLine
{
    double amount = 0;
    QDate date;
    QString kind = {}; // printed in a third column when any line has one
};

// A date within Arabic text: a left-to-right mark keeps its day, month and year in their order.
QString dateWithin(const QDate& date);
ReportStyle style(double pointSize, bool bold, Qt::Alignment alignment = Qt::AlignCenter,
                  const QColor& color = Qt::black);
// "كشف حساب" with a label "account" for the account's name under it at the leading edge, a
// caption at the trailing edge, a label "period" below, and in red the payment types listed.
ReportBand pageHeader(const QString& accountCaption, bool cash, bool deferred);

// "رقم الفاتورة", "بيع/شراء", "نوع الدفع", "القيمة", "التاريخ".
ReportSection documents(const QList<DocumentLine>& lines);
// Under "تحصيل دفعات": "قيمة الدفعة", "تاريخ الدفعة" and, when given, the kind of each.
ReportSection payments(const QList<PaymentLine>& lines, const QString& kindTitle = {});
// "المبالغ المترتبة حتى تاريخة" and the label "due".
ReportBand dueBand();
// A whole statement under `header` (made by pageHeader()): the documents, then the payments
// when there are any, with what is due under the last; the labels "account", "period" and "due"
// take `labelTexts`.
ReportDefinition statement(const QString& title, const ReportBand& header,
                           const QList<DocumentLine>& documents,
                           const QList<PaymentLine>& paymentLines,
                           const QHash<QString, QString>& labelTexts,
                           const QString& paymentKindTitle = {});
// The label texts of the header's period: "من تاريخ … الى تاريخ …", or "جميع الحركات" for
// every date.
QString periodText(const QDate& from, const QDate& to);

} // namespace StatementBands
