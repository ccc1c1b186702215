#pragma once

#include "update/Minisign.h"
#include "update/UpdateCheck.h"
#include "update/UpdateList.h"

#include <QString>

// What the updater's window shows while a run goes on; tests record it.
class UpdateUi
{
public:
    virtual ~UpdateUi() = default;
    virtual void setLabel(const QString& text) = 0;
    virtual void setCaption(const QString& text) = 0;
    virtual void setProgressMaximum(qint64 maximum) = 0;
    virtual void setProgressPosition(qint64 position) = 0;
    virtual void message(const QString& text) = 0;
    virtual bool askYesNo(const QString& text) = 0;
    // The offline package's list file; empty when cancelled.
    virtual QString chooseListFile() = 0;
};

struct UpdaterSettings
{
    UpdateSource source;
    QString floorProgram;   // started again at the end, in the application folder
    QString floorMatch;     // running processes whose executable name contains this are ended
    int endGraceMs = 10000; // how long the main program may take to close its database
    QString publicKeyFile;  // in the application folder

    // The deployment's update site, the edition's folder, "ArvFloor" and "UpdateKey.pub".
    static UpdaterSettings configured();
};

// The updater's run. The list and every file it names are checked against the vendor's public key
// before anything is touched; each file's trusted comment must be its own list line (stamp, kind,
// local path and server name), and the list's own signature must hold, so a signed file can neither
// be installed under another name nor an older release be replayed as a newer one.
class UpdateRun
{
public:
    UpdateRun(UpdateUi& ui, UpdaterSettings settings);

    // Opens the database and reads the installed stamp; false when the program has to end.
    bool connectDatabase();
    // Fetches (or takes an offline package), verifies, installs and restarts the main program.
    // The program ends afterwards in every case.
    void fetchAndInstall();

    const QString& installedStamp() const { return m_installed; }
    bool installed() const { return m_installedOk; }
    bool floorEnded() const { return m_floorEnded; }

private:
    struct Planned
    {
        UpdateList::Pending pending;
        UpdateList::Entry entry;
        QString file; // below the package folder; empty when the kind carries no file
        QString name; // "CLIENT\..." / "SQL\..." for messages
    };

    void run();
    bool online();
    bool offline();
    bool loadList(const QString& listFile);
    bool planEntries();
    bool downloadFiles();
    bool verifyList(const QString& listFile);
    bool verifyFiles();
    bool install();
    bool refuse(Minisign::Check check, const QString& name);
    void startFloor();

    UpdateUi& m_ui;
    UpdaterSettings m_settings;
    QString m_installed;
    QString m_packageDir; // ends with '/'
    UpdateList::PendingList m_pending;
    QList<Planned> m_plan; // pending order: newest line first
    Minisign::PublicKey m_key;
    bool m_floorEnded = false;
    bool m_installedOk = false;
};
