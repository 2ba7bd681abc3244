#pragma once

#include <QList>
#include <QWidget>
#include <exception>

#include "dbmanager/MetinDosyasi.h"

class QPlainTextEdit;
class QTableView;
class QToolBar;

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
    // A statement run on the connection may have created or dropped tables: the table list
    // is read again when it shows this connection.
    virtual void tablolarDegisti(TDMBaglanti *connection) { Q_UNUSED(connection); }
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
    // The window is never narrower than its tool bar: no command hides behind "»".
    void aracCubuguSigsin(QToolBar *bar);
    // Loads or saves the statement text of a query or script window; a failure is told.
    bool metniDosyadanAc(QPlainTextEdit *editor, const QString &path);
    bool metniDosyayaKaydet(const QPlainTextEdit *editor, const QString &path);
    // Asks for a file to open or to save, starting in the folder used last. A name saved
    // without an extension takes the one of the chosen filter. Empty when cancelled.
    QString dosyaSor(bool kaydet, const QString &caption, const QString &filter);

    TDMBaglanti *baglanti_;
    TablomatOrtami &ortam_;
};

// The folder of the last file opened or saved through a dialog (kept between runs); the user's
// home folder at first.
QString sonKlasor();
void sonKlasoruYaz(const QString &file);
// The file name with the extension of the chosen dialog filter ("Sorgu Dosyaları (*.sql)")
// added when the name has none; a filter matching every file adds nothing.
QString uzantiEkle(const QString &path, const QString &selectedFilter);

// Columns wide enough for their caption and the rows shown, within a sensible width.
void sutunlariSigdir(QTableView *grid);

}  // namespace dbmanager
