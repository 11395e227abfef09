/*
 * Reads and writes the shop settings. The print header and price options live in the database; the
 * paper layouts live in Printer.txt in the home folder. Database values come from the first row of
 * Address00 and of Option_Table, and a missing row gives the default-constructed struct. Each
 * side's layout is stored as the enum's integer on its own line and read back within the index
 * range of paperLayoutChoices.
 */
#include "ShopSettings.h"

#include "core/db/DbQuery.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace ShopSettings {

namespace {

const QString PrintLayoutFile = u"Printer.txt"_s;

std::optional<PaperLayout> layoutFromLine(const QString& line)
{
    bool ok = false;
    const int index = line.trimmed().toInt(&ok);
    // Only whole numbers within the choice range are accepted. With three choices, "2" gives
    // FullSheet, while "3", "" or "x" give no value.
    if (!ok || index < 0 || index >= paperLayoutChoices().size())
        return std::nullopt;
    return static_cast<PaperLayout>(index);
}

} // namespace

PrintHeader readPrintHeader(TDataMod& data)
{
    DbQuery query = data.query(u"select Address,Address2,botm,botm1 from Address00"_s);
    query.exec();
    if (!query.next())
        return {};
    return {query.text(0), query.text(1), query.text(2), query.text(3)};
}

void savePrintHeader(TDataMod& data, const PrintHeader& header)
{
    Transaction transaction(data.db(), data.dialect());
    // The check runs inside the transaction, so the choice between update and insert is made under
    // the writer lock.
    const bool exists = scalar(data.db(), u"select 1 from Address00"_s).isValid();
    // The update has no where clause, so every row receives the header.
    const QString statement =
        exists ? u"update Address00 set Address=?,Address2=?,botm=?,botm1=?"_s
               : u"insert into Address00(Address,Address2,botm,botm1)values(?,?,?,?)"_s;
    data.query(statement)
        .bindAll(header.address, header.address2, header.botm, header.botm1)
        .exec();
    transaction.commit();
}

PriceOptions readPriceOptions(TDataMod& data)
{
    DbQuery query = data.query(u"select EndTimeValue,EndTimeBasic from Option_Table"_s);
    query.exec();
    if (!query.next())
        return {};
    // A column counts as on only when it holds exactly 1. EndTimeValue maps to automatic public
    // prices and EndTimeBasic to the purchase price following the last purchase.
    return {query.integer(0) == 1, query.integer(1) == 1};
}

void savePriceOptions(TDataMod& data, const PriceOptions& options)
{
    // With no option row, this update changes nothing.
    data.query(u"update Option_Table set EndTimeValue=?,EndTimeBasic=?"_s)
        .bindAll(options.autoPublicPrices ? 1 : 0, options.purchasePriceFollowsLast ? 1 : 0)
        .exec();
}

QStringList paperLayoutChoices()
{
    return {u"A4/2 (210*150)"_s, u"Env9 (210*100) روول"_s, u"A4 (297*210)"_s};
}

PrintLayout readPrintLayout(const HomeFolder& home)
{
    PrintLayout layout;
    QFile file(home.file(PrintLayoutFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return layout;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // value(i) gives an empty string for a missing line, which layoutFromLine rejects, so that
    // side keeps its default.
    layout.purchase = layoutFromLine(lines.value(0)).value_or(layout.purchase);
    layout.sale = layoutFromLine(lines.value(1)).value_or(layout.sale);
    return layout;
}

void writePrintLayout(const HomeFolder& home, const PrintLayout& layout)
{
    // QSaveFile replaces the file only on commit, so a failed write leaves the previous layouts in
    // place.
    QSaveFile file(home.file(PrintLayoutFile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("cannot write Printer.txt");
    file.write(QByteArray::number(static_cast<int>(layout.purchase)) + '\n' +
               QByteArray::number(static_cast<int>(layout.sale)) + '\n');
    if (!file.commit())
        throw std::runtime_error("cannot write Printer.txt");
}

} // namespace ShopSettings
