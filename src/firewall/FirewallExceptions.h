#pragma once

#include <QString>
#include <QStringList>

// The firewall exceptions of "PRGLIST.SET" and where they go in the firewall's registry policy (the
// Windows XP SP2 generation, HKEY_LOCAL_MACHINE).
namespace Firewall {

extern const QString kPolicyKey;       // holds "DoNotAllowExceptions"
extern const QString kApplicationsKey; // AuthorizedApplications\List
extern const QString kPortsKey;        // GloballyOpenPorts\List

// One line of the list: name TAB target. Without a tab the name is empty and the line is the target.
struct Exception
{
    QString name;
    QString target;
    bool isPort = false; // the target is an integer: an optional '+' or '-', then only digits
};

bool isPortTarget(const QString& target);
Exception parseLine(const QString& line);

// The lines of the list file: GB18030, or UTF-8 after a byte-order mark; CR LF or LF breaks. False
// when the file does not exist or cannot be read.
bool readListFile(const QString& path, QStringList& lines);

struct RegistryWrite
{
    QString key;
    QString name;
    QString value;
};

// The values registering the list's non-empty lines, in order: a program as
// "<programDir><target>" = "<programDir><target>:*:Enabled:<name>", a port for TCP and UDP as
// "<port>:TCP" = "<port>:TCP:*:Enabled:<name>". `programDir` ends with a separator.
QList<RegistryWrite> writesFor(const QStringList& lines, const QString& programDir);

// Allows exceptions, then writes every value of writesFor(). Keys that do not exist are not created and
// any failure is ignored, as the firewall's own tools do on systems without these keys.
void apply(const QStringList& lines, const QString& programDir);

} // namespace Firewall
