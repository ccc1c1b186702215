#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// The advert slide show's rules: which pictures a folder offers, the remembered folder, the order of
// showing and how a picture fills the 1024 × 768 page.
namespace AdvertLoop {

inline constexpr int kMinInterval = 1;
inline constexpr int kMaxInterval = 30;
inline constexpr int kDefaultInterval = 8;
// The first picture follows this soon after the window appears; then one every interval.
inline constexpr int kFirstDelayMs = 100;
inline const QSize kPageSize(1024, 768);

// Names of the "*.bmp" and "*.jpg" files of `folder`, any case, sorted by name as the list shows them
// (ignoring case, so "a.jpg" comes before "B.bmp").
QStringList listPictures(const QString& folder);

// "Help/LastGGPath.Txt" of the application folder.
QString lastFolderFile();
// The remembered folder as written (ending in a separator); empty when there is none.
QString readLastFolder();
// Remembers `folder`; GB18030 with CR LF like the system's other small text files.
bool writeLastFolder(const QString& folder);
// A folder as the window shows and remembers it: native separators and a trailing separator.
QString folderText(const QString& folder);

// The position shown after `position` in a list of `count` pictures: the next one, back to the first
// after the last. The window starts at 0 and advances before its first picture, so a list opens with
// its second picture (its only one when it has one).
int nextPosition(int position, int count);

// The black page with its 1-pixel grey frame.
QImage emptyPage(QSize page = kPageSize);
// The page with `picture` centred and scaled, keeping its proportions, to fit inside the frame.
QImage composePage(const QImage& picture, QSize page = kPageSize);
// Loads the picture file and composes its page, decoding large pictures straight at the size they
// are shown at. A null image when the file cannot be read.
QImage loadPage(const QString& path, QSize page = kPageSize);

} // namespace AdvertLoop
