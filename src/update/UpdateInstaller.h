#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// Installs one verified update all or nothing. Program files are first staged beside their targets
// (a new file that is written whole and never overwrites a running program); then, inside one
// database transaction, every script runs, each staged file is renamed into place (the old one kept
// beside it until the end) and the new stamp is written; the transaction commits last. Any failure
// puts every renamed file back, rolls the transaction back and removes what was staged.
class UpdateInstaller
{
public:
    struct Failure
    {
        QString entry; // "SQL\x.sql", "CLIENT\Help\Help.htm", or empty for the database itself
        QString reason;
    };

    using Label = std::function<void(const QString&)>;
    using Rename = std::function<bool(const QString& from, const QString& to)>;

    // `appDir` and `packageDir` end with '/'.
    UpdateInstaller(const QString& appDir, const QString& packageDir);
    ~UpdateInstaller(); // removes staged files that were never installed

    // In the order of the list file's lines. `path` is the local path as the list writes it.
    void addScript(const QString& path);
    void addProgram(const QString& path);

    // Copies every program file next to its target ("<target>.arvnew"). Touches nothing that is in
    // use; on failure removes what it staged.
    bool stage(Failure* failure);

    // Scripts, renames, stamp, commit; `label` shows each step.
    bool apply(const QSqlDatabase& db, const QString& newStamp, const Label& label, Failure* failure);

    // Tests make a rename fail to see the roll-back.
    void setRenameForTest(Rename rename) { m_rename = std::move(rename); }

private:
    struct Item
    {
        bool script = false;
        QString path;   // as listed
        QString source; // in the package folder
        QString target; // in the application folder
        QString staged;
        QString backup;
        bool hadTarget = false;
        bool renamed = false;
    };

    void undoRenames();
    void removeStaged();
    static QString entryName(const Item& item);

    QString m_appDir;
    QString m_packageDir;
    QList<Item> m_items;
    Rename m_rename;
};
