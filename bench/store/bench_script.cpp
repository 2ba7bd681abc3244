// Script splitting: a procedure of 60,000 body lines against a script of as many one-line
// statements of about the same size, both split in the same run. Splitting must grow with the
// script's length alone, so the ratio stays near 1 whatever the body's length.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "store/SqlScript.h"

namespace {

constexpr int kLines = 60000;

double splitSeconds(const QString &script, qsizetype *statements) {
    QElapsedTimer t;
    t.start();
    *statements = store::splitSqlScript(script).size();
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QString body = QStringLiteral(
        "-- bakım yordamı\nSET TERM ^ ;\nCREATE PROCEDURE BAKIM AS\n"
        "DECLARE VARIABLE V INTEGER;\nBEGIN\n");
    QString flat;
    for (int i = 0; i < kLines; ++i) {
        const QString n = QString::number(i);
        body += QStringLiteral("  /* adım */ UPDATE A SET X = '%1;' WHERE Y = %1; -- not\n").arg(n);
        flat += QStringLiteral("/* adım */ UPDATE A SET X = '%1;' WHERE Y = %1; -- not\n").arg(n);
    }
    body += QStringLiteral("END^\nSET TERM ; ^\n");

    qsizetype bodyPieces = 0, flatPieces = 0;
    splitSeconds(flat, &flatPieces);  // warm-up
    const double bodySecs = splitSeconds(body, &bodyPieces);
    const double flatSecs = splitSeconds(flat, &flatPieces);
    std::printf(
        "script split, procedure of %d body lines: %.1f ms, %lld statement "
        "(%d one-line statements: %.1f ms, %lld statements, ratio %.2f)\n",
        kLines, bodySecs * 1e3, static_cast<long long>(bodyPieces), kLines, flatSecs * 1e3,
        static_cast<long long>(flatPieces), bodySecs / flatSecs);
    return bodyPieces == 1 && flatPieces == kLines ? 0 : 1;
}
