/*
 * Turns the carry-over command line into a CarryOver::Request, runs the carry-over with the
 * current user filled in, and prints its summary as one JSON object.
 */
#include "CarryOverCommand.h"

#include "AdminOptions.h"
#include "AdminOutput.h"
#include "core/setup/ProgramGlobals.h"

using namespace Qt::Literals::StringLiterals;

namespace CarryOverCommand {

namespace {

const QString Usage = u"usage: vantorixa-admin carry-over --date DATE --yes"_s;

} // namespace

std::optional<CarryOver::Request> parse(const QStringList& args)
{
    using AdminOptions::Option;
    // It deletes every document of the period: asked for by name, never by default.
    const QList<Option> known{AdminOptions::dateOption(u"date"_s, true),
                              {u"yes"_s, {}, Option::Kind::Tick, true}};
    const auto options = AdminOptions::parse(u"carry-over"_s, known, args, Usage);
    if (!options)
        return std::nullopt;
    // The date is a required option, so dateValue's empty fallback is never used. The user is left
    // empty here and filled in by run.
    return CarryOver::Request{AdminOptions::dateValue(*options, u"date"_s, {}), {}};
}

int run(TDataMod& data, const HomeFolder& home, const ProgramGlobals& globals,
        CarryOver::Request request)
{
    // The current user comes from the provisioned globals, which exist only after the database is
    // open, so parse cannot fill it.
    request.userGuid = globals.currentUserGuid;
    AdminOutput::printJson(toJson(CarryOver::run(data, home, request), request.date));
    return AdminOutput::ExitDone;
}

QJsonObject toJson(const CarryOver::Summary& summary, const QDate& date)
{
    // The date is printed in ISO form next to the backup file name and the carried counts and
    // cash.
    return {{u"date"_s, date.toString(Qt::ISODate)},
            {u"backup"_s, summary.backupFile},
            {u"documents"_s, summary.documents},
            {u"lines"_s, summary.lines},
            {u"payments"_s, summary.payments},
            {u"expenseBills"_s, summary.expenseBills},
            {u"adjustments"_s, summary.adjustments},
            {u"openingStock"_s, summary.openingStock},
            {u"openingLines"_s, summary.openingLines},
            {u"parties"_s, summary.parties},
            {u"insurers"_s, summary.insurers},
            {u"insurerClaims"_s, summary.insurerClaims},
            {u"cash"_s, summary.cash}};
}

} // namespace CarryOverCommand
