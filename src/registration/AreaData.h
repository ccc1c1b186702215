#pragma once

#include "data/RowSet.h"

#include <QString>

// Provinces and cities of the area picker (TCustprovince, TCustcity). Only city rows are ever
// written; the provinces ship with the database.
namespace Area {

// Columns provinceID, province; ordered by province name in pinyin order.
bool loadProvinces(RowSet& out);
// Columns ID, cityID, city, father of one province; ordered by city name in pinyin order.
bool loadCities(const QString& provinceId, RowSet& out);

// Appends a city under `provinceId` with ID = the largest city ID + 1 (1 in an empty table) and the
// fixed cityID "000111". `newId` receives the ID given.
bool addCity(const QString& provinceId, const QString& name, qint64* newId = nullptr);
bool renameCity(qint64 id, const QString& name);
bool deleteCity(qint64 id);

// What the picker returns: province + "\" + city.
QString areaText(const QString& province, const QString& city);

} // namespace Area
