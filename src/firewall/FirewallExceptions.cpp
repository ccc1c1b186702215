/*
 * Turns the lines of a list file into registry values that register programs and ports with the
 * Windows firewall. readListFile() decodes the file into lines, writesFor() converts them into
 * key, name and value triples without touching the registry, and apply() passes those triples to
 * Registry. Within writesFor(), parseLine() splits a line and isPortTarget() decides whether it
 * belongs under the ports key or the applications key.
 */
#include "firewall/FirewallExceptions.h"

#include "platform/Registry.h"

#include <QFile>
#include <QStringDecoder>

const QString Firewall::kPolicyKey =
    QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\StandardProfile");
const QString Firewall::kApplicationsKey =
    QStringLiteral("SYSTEM\\ControlSet001\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\StandardProfile\\"
                   "AuthorizedApplications\\List");
const QString Firewall::kPortsKey =
    QStringLiteral("SYSTEM\\ControlSet001\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\StandardProfile\\"
                   "GloballyOpenPorts\\List");

bool Firewall::isPortTarget(const QString& target)
{
    QStringView digits(target);
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.mid(1);
    // Catches the empty target and a lone sign, which would otherwise pass the digit loop and
    // count as a port.
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

Firewall::Exception Firewall::parseLine(const QString& line)
{
    Exception e;
    // The first tab is the one that splits, so further tabs stay part of the target.
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        e.target = line;
    } else {
        e.name = line.left(tab);
        e.target = line.mid(tab + 1);
    }
    e.isPort = isPortTarget(e.target);
    return e;
}

bool Firewall::readListFile(const QString& path, QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // The three mark bytes are cut off, or they would end up at the start of the first name.
        text = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    } else {
        QStringDecoder gb18030("GB18030");
        text = gb18030(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = text.split(QLatin1Char('\n'));
    // A final line break does not start another line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return true;
}

QList<Firewall::RegistryWrite> Firewall::writesFor(const QStringList& lines, const QString& programDir)
{
    QList<RegistryWrite> out;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const Exception e = parseLine(line);
        if (e.isPort) {
            // The line "Web<TAB>80" gives two values here: "80:TCP" = "80:TCP:*:Enabled:Web" and
            // the same with UDP.
            for (const char* protocol : {":TCP", ":UDP"}) {
                const QString port = e.target + QLatin1String(protocol);
                out.append({kPortsKey, port, port + QStringLiteral(":*:Enabled:") + e.name});
            }
        } else {
            const QString program = programDir + e.target;
            out.append({kApplicationsKey, program, program + QStringLiteral(":*:Enabled:") + e.name});
        }
    }
    return out;
}

void Firewall::apply(const QStringList& lines, const QString& programDir)
{
    Registry::setDword(kPolicyKey, QStringLiteral("DoNotAllowExceptions"), 0);
    for (const RegistryWrite& w : writesFor(lines, programDir))
        Registry::setString(w.key, w.name, w.value);
}
