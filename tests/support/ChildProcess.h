#pragma once

// What a program started by a test is doing, read from /proc: the points at which a signal
// sent to it tests what it should.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <signal.h>

namespace testsupport {

// True once the process has its own handler for the signal (not the default action).
inline bool catchesSignal(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask >> (signal - 1)) & 1u;
    }
    return false;
}

// True while the process has the file open.
inline bool holdsFile(qint64 pid, const QString &path) {
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == wanted) return true;
    return false;
}

// Sends the signal to a program that is still running (never to a process group).
inline bool signalChild(const QProcess &program, int signal) {
    const qint64 pid = program.processId();
    return program.state() == QProcess::Running && pid > 0 &&
           ::kill(static_cast<pid_t>(pid), signal) == 0;
}

}  // namespace testsupport
