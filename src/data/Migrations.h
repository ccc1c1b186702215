#pragma once

#include <QString>

class QSqlDatabase;

// Upgrades of an existing database to the schema level of this program. A fresh database is built at
// the newest level (schema.sql); an older one is brought up in place, never rebuilt or overwritten.
namespace Migrations {

// The newest level; schema.sql ends with the same PRAGMA user_version.
int schemaLevel();

// Runs every step above the database's PRAGMA user_version in one transaction and records the new level.
// A database of a newer level than this program knows is left as it is (and reported through `newer`).
bool upgrade(const QSqlDatabase& db, QString* error = nullptr, bool* newer = nullptr);

} // namespace Migrations
