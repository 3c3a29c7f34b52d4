#pragma once

// Where the package build put the installed tree and the Debian package, and the command-line
// tools the package tests look at them with.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <string>

namespace packagetest {

// The tree installed with DESTDIR, prefix /usr.
QString InstallRoot();
// A path inside the installed tree, such as "usr/games/zaptile3".
QString Installed(const QString& path);
QString InstalledProgram();
QString InstalledDataFolder();

// The one .deb the package build made; empty if there is none or more than one.
QString DebianPackage();

// Whether a program is on the search path.
bool OnPath(const QString& program);

struct CommandResult {
    QString command;
    bool finished = false; // false: it did not start, crashed or ran past its time
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;

    bool Succeeded() const { return finished && exitCode == 0; }
    // The command, how it ended and what it printed, for a failure message.
    std::string Describe() const;
};

CommandResult RunTool(const QString& program, const QStringList& arguments,
    std::chrono::seconds timeout = std::chrono::seconds(120),
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    const QString& workingDirectory = {});

} // namespace packagetest
