#pragma once

#include "ProgramGlobals.h"

#include <QString>

class TDataMod;

// Brings a connected database to a usable state: the schema, the first-run rows (option row,
// root category with its tree node, administrator) and the global values.
namespace Provisioning {

// Runs every statement of the (unmasked) schema script; each is idempotent.
void applySchema(TDataMod& data, const QString& script);

// Seeds the rows a first start needs; a second call finds them and writes nothing.
void seedFirstRun(TDataMod& data, const QString& adminPassword);

// Reads the option row and the print header.
ProgramGlobals loadGlobals(TDataMod& data);

// Schema, seed and globals in one transaction, so that two workstations starting at once on
// one database seed it once; then the upgrade steps an older database still lacks, each in its
// own transaction. A database that already holds all of it is only read, without the writer
// lock. Tables are created only in a new database: one that lacks a table of the schema is
// refused (Refusal), never filled with an empty one. Throws DbError or std::runtime_error on
// other failures.
ProgramGlobals provision(TDataMod& data, const QString& script, const QString& adminPassword);

} // namespace Provisioning
