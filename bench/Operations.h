#pragma once

#include "BenchSamples.h"

#include <QList>
#include <QString>
#include <functional>

class TDataMod;

// One thing a user waits for, as the program does it and as the bare SQL does the same work.
struct Operation
{
    enum class Weight
    {
        Quick, // many calls per measurement
        Whole  // one call per measurement: it reads the whole data
    };

    QString key; // the benchmark's name
    QString name;
    std::function<void()> program;
    std::function<void()> bare; // empty: no bare figure
    Weight weight = Weight::Quick;
};

// Where the operations run and what they need beyond the samples.
struct BenchSetup
{
    QString user;
    QString adminProgram; // vantorixa-admin
    QString home;         // the measured database's home folder
    QString emptyHome;    // the same engine, an empty database
    QString pdfFile;
};

// Every operation, in the order of the table. Stores two 50-line invoices for the changes.
QList<Operation> operations(const TDataMod& data, const BenchSamples& samples,
                            const BenchSetup& setup);
