#pragma once

#include <QString>

class QSqlDatabase;

// Brings a database of an earlier schema level up to DbBuilder::kSchemaLevel in place, all steps
// in one transaction: on any failure nothing changes and the database stays at its old level.
// A database of the current or a later level is left as it is.
bool upgradeSchema(const QSqlDatabase& db, QString* error = nullptr);
