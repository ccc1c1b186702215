#pragma once

#include <QString>

// The four window skins and the start-up picture. Skin n (1 "沙漠", 2 "夜色", 3 "蓝天", 4 "绿草") is the
// pair Img/Skin<n>.skn (a Qt style sheet) and Img/MainBack<n>.BMP (the top bar's background); the active
// skin is the pair Img/Skin.Skn and Img/MainBack.bmp that the main window loads.
namespace Skins {

constexpr int kCount = 4;
QString caption(int n); // "沙漠" … "绿草"; empty outside 1..4

// Copies skin n's files over the active pair. Both are copied under temporary names before either is
// replaced, so a missing or unreadable numbered file leaves the active skin as it was.
bool switchTo(int n, QString* error = nullptr);

// Copies a chosen picture over Img/Spash.BMP; the old picture stays when the copy fails.
bool setStartupPicture(const QString& source, QString* error = nullptr);

} // namespace Skins
