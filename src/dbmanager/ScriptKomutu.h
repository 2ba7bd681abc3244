#pragma once

#include <QStringList>

class QTextStream;

namespace dbmanager {

// Whether the command line asks for the headless script run (then no window is made).
bool scriptKomutuMu(const QStringList &args);

// Tablomat --script DATABASE FILE [--user USER --password-file FILE]
// Runs FILE against DATABASE as the script window's "Çalıştır" does (the same splitter, commits
// and error list) and writes the error list to `out` in the text format the window saves.
// DATABASE is a local file (opened by this program's own engine) or "server:path". The password
// is read from the first line of the password file, never from the command line. Messages go to
// `err`. Returns 0 when every statement ran, 1 when one or more failed, 2 when the script could
// not be run at all (wrong arguments, unreadable file, no connection), 128 + the signal's number
// when SIGTERM or SIGINT stopped it (what followed the script's last commit is rolled back).
int scriptKomutu(const QStringList &args, QTextStream &out, QTextStream &err);

}  // namespace dbmanager
