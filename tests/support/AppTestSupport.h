#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include "platform/Shell.h"

// A temporary application folder with the edition's database file, set as the application folder
// for the lifetime of the object.
class TestAppFolder
{
public:
    TestAppFolder();
    ~TestAppFolder();

    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString& relative = {}) const;
    QString databaseFile() const;

    // Builds a fresh database of the edition; `error` tells why it failed.
    bool createDatabase(QString* error = nullptr);
    // Writes a file (creating its folder).
    bool writeFile(const QString& relative, const QByteArray& bytes);
    // Sets one TPara column on the open connection.
    static bool setPara(const QString& column, const QVariant& value);

private:
    QTemporaryDir m_dir;
};

// Captures every desktop hand-off instead of starting programs.
class ShellCapture
{
public:
    ShellCapture();
    ~ShellCapture();
    QList<Shell::Request> requests;

private:
    Shell::Hook m_previous;
};

// Runs a Qt Test class on the offscreen platform with two screens: MAIN 1280x800 at (0, 0) and
// PROJ 1024x768 to its right.
int runGuiTest(QObject* test, int argc, char* argv[]);

#define ARV_GUI_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        TestClass tc;                                                                                                  \
        return runGuiTest(&tc, argc, argv);                                                                            \
    }
