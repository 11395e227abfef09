/*
 * Reads the two prices subcommands into a Request and then carries it out. parse picks change or
 * rescale by the first word and builds the matching request, printing a usage line and returning
 * nothing when the options are not acceptable. run applies whichever request the variant holds and
 * prints how many rows changed.
 */
#include "PriceCommands.h"

#include "AdminOptions.h"
#include "AdminOutput.h"
#include "core/setup/HomeFolder.h"

#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace PriceCommands {

namespace {

using namespace AdminOutput;
using AdminOptions::keyOption;
using AdminOptions::Option;
using PriceChanges::PriceKind;

const QString ChangeUsage =
    u"usage: vantorixa-admin prices change --increase|--decrease --percent P|--amount A"
    u" --kinds wholesale,retail,half-wholesale [--item G | --category G]"_s;
const QString RescaleUsage =
    u"usage: vantorixa-admin prices rescale --old O --new N [--except-category G]"_s;

// Prints the usage text and returns nullopt so the parsers can return it as their empty result.
std::nullopt_t usage(const QString& text)
{
    fail(text, ExitUsage);
    return std::nullopt;
}

// Exactly one of the two options given: the first's name when it is, nothing when not.
std::optional<QString> eitherOf(const AdminOptions::Values& values, const QString& first,
                                const QString& second)
{
    // Both given or both absent are refused alike: increase alone gives "increase", increase with
    // decrease gives nothing.
    if (values.contains(first) == values.contains(second))
        return std::nullopt;
    return values.contains(first) ? first : second;
}

std::optional<PriceChanges::PriceKinds> kindsNamed(const QString& list)
{
    static const QHash<QString, PriceKind> named{{u"wholesale"_s, PriceKind::Wholesale},
                                                 {u"retail"_s, PriceKind::Retail},
                                                 {u"half-wholesale"_s, PriceKind::HalfWholesale}};
    PriceChanges::PriceKinds kinds;
    // Empty pieces are skipped and names trimmed, so "wholesale, retail," gives both flags; one
    // unknown name refuses the whole list.
    for (const QString& name : list.split(u',', Qt::SkipEmptyParts)) {
        const auto kind = named.constFind(name.trimmed());
        if (kind == named.cend())
            return std::nullopt;
        kinds |= *kind;
    }
    return kinds;
}

std::optional<Request> parseChange(const QStringList& args)
{
    const QList<Option> known{AdminOptions::tickOption(u"increase"_s),
                              AdminOptions::tickOption(u"decrease"_s),
                              {u"percent"_s, u"P"_s},
                              {u"amount"_s, u"A"_s},
                              {u"kinds"_s, u"LIST"_s, Option::Kind::Text, true},
                              keyOption(u"item"_s),
                              keyOption(u"category"_s)};
    const auto options = AdminOptions::parse(u"prices change"_s, known, args, ChangeUsage);
    if (!options)
        return std::nullopt;
    const std::optional<QString> direction = eitherOf(*options, u"increase"_s, u"decrease"_s);
    const std::optional<QString> measure = eitherOf(*options, u"percent"_s, u"amount"_s);
    const auto kinds = kindsNamed(options->value(u"kinds"_s));
    // A usage error unless direction and measure are each given once, every kind name is known,
    // and --item and --category are not both given.
    if (!direction || !measure || !kinds ||
        (options->contains(u"item"_s) && options->contains(u"category"_s)))
        return usage(ChangeUsage);
    PriceChanges::ChangeRequest request;
    request.direction = *direction == u"increase"_s ? PriceChanges::Direction::Increase
                                                    : PriceChanges::Direction::Decrease;
    request.measure = *measure == u"percent"_s ? PriceChanges::Measure::Percentage
                                               : PriceChanges::Measure::Amount;
    // The value is the text of whichever measure option was given, passed on unparsed.
    request.value = options->value(*measure);
    request.kinds = *kinds;
    // An absent --item or --category leaves an empty string.
    request.itemGuid = options->value(u"item"_s);
    request.categoryGuid = options->value(u"category"_s);
    return request;
}

std::optional<Request> parseRescale(const QStringList& args)
{
    const QList<Option> known{{u"old"_s, u"O"_s, Option::Kind::Text, true},
                              {u"new"_s, u"N"_s, Option::Kind::Text, true},
                              keyOption(u"except-category"_s)};
    const auto options = AdminOptions::parse(u"prices rescale"_s, known, args, RescaleUsage);
    if (!options)
        return std::nullopt;
    PriceChanges::RescaleRequest request;
    request.oldRate = options->value(u"old"_s);
    request.newRate = options->value(u"new"_s);
    request.exceptCategoryGuid = options->value(u"except-category"_s);
    return request;
}

} // namespace

std::optional<Request> parse(const QStringList& args)
{
    // A missing first argument gives an empty string and falls through to the combined usage line.
    const QString action = args.value(0);
    if (action == u"change"_s)
        return parseChange(args.mid(1));
    if (action == u"rescale"_s)
        return parseRescale(args.mid(1));
    return usage(ChangeUsage + u" | "_s + RescaleUsage);
}

int run(TDataMod& data, const HomeFolder& home, const Request& request)
{
    int changed = 0;
    if (const auto* change = std::get_if<PriceChanges::ChangeRequest>(&request)) {
        changed = PriceChanges::change(data, *change);
    } else {
        // A rate the workstation kept from before counts as the database's, as in the window.
        PriceChanges::lastRate(data, home);
        changed = PriceChanges::rescale(data, std::get<PriceChanges::RescaleRequest>(request));
    }
    // The count printed comes from whichever of the two calls ran.
    printJson({{u"changed"_s, changed}});
    return ExitDone;
}

} // namespace PriceCommands
