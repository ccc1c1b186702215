#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The files of the display templates the database ships with (DB/ModelFile/<ID>.TXT and .JPG for the
// rows of seed.sql) and the paddle self-selection background, drawn here. A template's files are only
// written while its row still is the shipped one and neither file exists: one file present means the
// house has worked on it. The layout of an application folder runs this once the database is there
// (layoutAppFolder's step).
bool writeShippedDisplayFiles(const QString& appDir, const QString& dbFile, QString* error = nullptr);

// The background of the shipped templates: a 1024 × 768 gradient from `top` to `bottom` with a soft
// light from above and a gold double frame, no text. Houses' own templates may use it too.
QImage paintTemplateBackground(const QColor& top, const QColor& bottom);
