#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

// Picture acquisition from a scanner or camera: SANE on Linux, TWAIN on Windows. One acquisition
// opens the first source the system offers, takes one picture and closes everything again.
namespace Scanner {

struct Device
{
    QString name; // what the system opens it by, e.g. "test:0"
    QString vendor;
    QString model;
    QString type;
};

// How an acquisition ended. Each failure has its own message on screen.
enum class Outcome
{
    Acquired,
    NoSource,          // no scanner library, or no source: nothing is shown
    TransferFailed,    // the device or the data failed during the scan
    Cancelled,         // the scan was cancelled at the device
    EndTransferFailed, // the picture ended before the size the device announced
    MemoryLockFailed,  // no memory for the picture
    DeviceEvent,       // the device reported its own state: jammed, no paper, cover open, busy
    OtherError,
};

struct Acquisition
{
    Outcome outcome = Outcome::NoSource;
    QImage image; // RGB32, set when Acquired
    QString device;
};

// A source option set before scanning, by its name in the driver ("mode", "resolution", ...).
// Strings, whole numbers, fractions and booleans are accepted; an option the source does not have
// or refuses is skipped.
using Option = std::pair<QByteArray, QVariant>;

// How a status code of the platform's scanner interface (SANE_Status here) ends an acquisition.
Outcome outcomeOfStatus(int status);

// Sources the system knows; empty when the scanner library cannot start or there is none.
QList<Device> devices();

// Scans one picture from the first source, in colour where the source offers it, then `options`
// in their order. `opened` runs once the source is open, with the number of pictures this program
// takes from it (one), before the scan starts.
Acquisition acquireFromFirstDevice(const QList<Option>& options = {},
                                   const std::function<void(int transferCount)>& opened = {});

} // namespace Scanner
