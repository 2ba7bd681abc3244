#pragma once

#include <QDialog>
#include <QString>

#include "reports/PreparedReport.h"

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace shell {
class Prompter;
}

namespace reports::ui {

class SayfaGorunumu;

// The print preview: the pages of a prepared report with page navigation, zoom, printing
// through the print dialog and export to PDF, HTML, CSV, plain text and pictures. Problems the
// layout met (an unknown field …) are told once in the status bar.
class TFrmOnizleme : public QDialog {
    Q_OBJECT
public:
    enum class Bicim { Pdf, Html, Csv, Metin, Png, Jpeg, Bmp, Tiff };

    TFrmOnizleme(PreparedReport report, shell::Prompter &prompter, const QString &title,
                 QWidget *parent = nullptr);
    ~TFrmOnizleme() override;

    int sayfaSayisi() const { return static_cast<int>(report_.pages.size()); }
    int sayfa() const { return page_; }  // 0-based
    void sayfayaGit(int page);
    double yakinlik() const { return zoom_; }
    void setYakinlik(double zoom);
    // "Sayfa Genişliği" / "Tam Sayfa": the zoom that fits the view.
    void sayfaGenisligi();
    void tamSayfa();
    QString durumMetni() const;
    const PreparedReport &rapor() const { return report_; }

    // The formats offered (TIFF only where this system can write it).
    static QList<Bicim> bicimler();
    static QString bicimAdi(Bicim b);
    static QString dosyaFiltresi(Bicim b);
    // Writes the report in a format; false with a Turkish message (nothing half-written).
    bool disaAktar(const QString &path, Bicim b, QString *error) const;
    // Asks for a file name, writes and tells the user how it went.
    void disaAktarSor(Bicim b);
    // Prints the pages from..to (1-based, inclusive) on the printer.
    bool yazdir(QPrinter &printer, int from, int to) const;
    // The print dialog, then printing.
    void yazdirSor();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void guncelle();

    PreparedReport report_;
    shell::Prompter &prompter_;
    QString title_;
    int page_ = 0;
    double zoom_ = 1.0;
    enum class Sigdirma { Yok, Genislik, TamSayfa } fit_ = Sigdirma::Genislik;
    SayfaGorunumu *view_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QSpinBox *pageBox_ = nullptr;
    QLabel *pageCount_ = nullptr;
    QComboBox *zoomBox_ = nullptr;
    QLabel *status_ = nullptr;
    QLabel *warning_ = nullptr;
};

}  // namespace reports::ui
