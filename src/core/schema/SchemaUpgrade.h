#pragma once

#include <QList>

class TDataMod;

// Changes to the schema of databases made by earlier releases. Each step has a number, is
// idempotent, runs in its own transaction and is recorded in SchemaSteps once applied, so that a
// recorded step is never run again.
namespace SchemaUpgrade {

// Applies the steps not yet recorded, in number order; returns the numbers applied by this call.
// Throws DbError when a step fails; that step is rolled back and the later ones do not run.
QList<int> run(TDataMod& data);

// The number of the last step this program knows: a database recording a later one was written by
// a newer program.
int latestStep();

// Creates the table the steps are recorded in, when it is missing.
void createStepTable(TDataMod& data);

// The steps recorded in this database, in number order.
QList<int> recordedSteps(TDataMod& data);

} // namespace SchemaUpgrade
