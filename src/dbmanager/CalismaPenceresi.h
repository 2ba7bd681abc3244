#pragma once

#include <QList>
#include <QWidget>
#include <exception>

#include "MetinDosyasi.h"

class QPlainTextEdit;

namespace shell {
class Prompter;
}

namespace dbmanager {

class TDMBaglanti;
class TFrmScript;

// What the work windows need from the main window.
class TablomatOrtami {
public:
    virtual ~TablomatOrtami() = default;
    virtual shell::Prompter &prompter() = 0;
    // The program-wide error handler.
    virtual void hataYakala(std::exception_ptr error) = 0;
    // The script windows open on a connection.
    virtual QList<TFrmScript *> scriptPencereleri(TDMBaglanti *connection) = 0;
};

// A table, query or script window: bound to one open connection and captioned with its name.
// Before it closes it gives back what it holds in the database (its transaction), so the
// connection can be detached right after.
class CalismaPenceresi : public QWidget {
    Q_OBJECT
public:
    CalismaPenceresi(TDMBaglanti &connection, TablomatOrtami &ortam, QWidget *parent = nullptr)
        : QWidget(parent), baglanti_(&connection), ortam_(ortam) {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    TDMBaglanti *baglanti() const { return baglanti_; }

protected:
    // Loads or saves the statement text of a query or script window; a failure is told.
    bool metniDosyadanAc(QPlainTextEdit *editor, const QString &path);
    bool metniDosyayaKaydet(const QPlainTextEdit *editor, const QString &path);

    TDMBaglanti *baglanti_;
    TablomatOrtami &ortam_;
};


}  // namespace dbmanager
