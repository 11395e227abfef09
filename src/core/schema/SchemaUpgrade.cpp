#include "SchemaUpgrade.h"

#include "core/db/DbQuery.h"
#include "core/db/TDataMod.h"
#include "core/db/Transaction.h"

#include <QDate>
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

namespace SchemaUpgrade {

namespace {

struct Step
{
    int number;
    void (*apply)(TDataMod&);
};

// Flags ch55 and ch56 came after the first release: an older database gets the columns and every
// user already there is granted both. A column that exists keeps its values.
void addLateFlagColumns(TDataMod& data)
{
    const QSqlRecord users = data.db().record(u"users"_s);
    for (const QString& column : {u"ch55"_s, u"ch56"_s}) {
        if (users.contains(column))
            continue;
        data.query(u"alter table users add column %1 integer"_s.arg(column)).exec();
        data.query(u"update users set %1=1"_s.arg(column)).exec();
    }
}

// The exchange rate of the last price rescale is kept in the database rather than in one
// workstation's file. A database without the option table gets it, column included, from the
// schema.
void addExchangeRateColumn(TDataMod& data)
{
    const QSqlRecord options = data.db().record(u"option_table"_s);
    if (options.isEmpty() || options.contains(u"ExchangeRate"_s))
        return;
    data.query(data.dialect().expandSchema(
                   u"alter table Option_Table add column ExchangeRate ${NUMBER}"_s))
        .exec();
}

const QList<Step>& steps()
{
    static const QList<Step> all{
        {1, addLateFlagColumns},
        {2, addExchangeRateColumn},
    };
    return all;
}

bool isRecorded(TDataMod& data, int step)
{
    return scalar(data.db(), u"select 1 from SchemaSteps where step=?"_s, step).isValid();
}

// The check runs under the writer lock, so two workstations starting at once apply a step once.
bool applyStep(TDataMod& data, const Step& step)
{
    Transaction transaction(data.db(), data.dialect());
    if (isRecorded(data, step.number))
        return false;
    step.apply(data);
    data.query(u"insert into SchemaSteps(step,applied)values(?,?)"_s)
        .bindAll(step.number, QDate::currentDate())
        .exec();
    transaction.commit();
    return true;
}

} // namespace

QList<int> run(TDataMod& data)
{
    createStepTable(data);
    QList<int> applied;
    for (const Step& step : steps())
        if (applyStep(data, step))
            applied << step.number;
    return applied;
}

int latestStep()
{
    return steps().last().number;
}

void createStepTable(TDataMod& data)
{
    Transaction transaction(data.db(), data.dialect());
    data.query(data.dialect().expandSchema(u"create table if not exists SchemaSteps("
                                           u"step ${INTEGER} primary key, applied ${DATE})"_s))
        .exec();
    transaction.commit();
}

QList<int> recordedSteps(TDataMod& data)
{
    QList<int> recorded;
    DbQuery rows = data.query(u"select step from SchemaSteps order by step"_s);
    rows.exec();
    while (rows.next())
        recorded << rows.integer(0);
    return recorded;
}

} // namespace SchemaUpgrade
