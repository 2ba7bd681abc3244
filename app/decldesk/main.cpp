// decldesk: the desktop program.

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zelko Deklaro"));
    QMessageBox::information(nullptr, QStringLiteral("Zelko Deklaro"),
                             QStringLiteral("Ana pencere henüz hazır değil."));
    return 0;
}
