#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

#include "reports/ReportTemplate.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;

namespace shell {
class Prompter;
}

namespace reports {
class TDMRapor;
}

namespace reports::ui {

class BantOgesi;
class NesneOgesi;

// The report designer: a template's bands stacked as they print, with their objects. Objects
// are moved and resized with the mouse or in the property panel; objects and bands are added
// and deleted; "Kaydet" writes the template back into its file (elements the designer does not
// know are kept).
class TFrmTasarimci : public QDialog {
    Q_OBJECT
public:
    TFrmTasarimci(ReportTemplate &sablon, const QString &path, TDMRapor *rapor,
                  shell::Prompter &prompter, QWidget *parent = nullptr);
    ~TFrmTasarimci() override;

    ReportTemplate &sablon() const { return sablon_; }
    const QString &dosya() const { return path_; }
    bool degisti() const { return modified_; }

    // The selection: an object, or a band, or nothing (the page).
    ReportObject *seciliNesne() const { return object_; }
    Band *seciliBant() const { return band_; }
    void sec(Band *band, ReportObject *object);
    ReportPage &sayfa() const { return *sablon_.pages[static_cast<size_t>(page_)]; }

    // Commands of the tool bar.
    ReportObject *nesneEkle(ObjectKind kind);
    Band *bantEkle(BandKind kind);
    void secileniSil();
    bool kaydet();
    void onizle();

    // An object's or band's geometry changed in the canvas: model, panel and file state follow.
    void nesneTasindi(ReportObject *o, const QRectF &rect);
    void bantBoyutlandi(Band *b, double height);
    QGraphicsScene *sahne() const { return scene_; }

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sahneyiKur();
    void paneliKur();
    void paneliDoldur();
    void paneldenAl();
    void veriAlanlariniKur(QTreeWidget *tree);
    void alanEkle(const QString &text);
    void degistir();
    BantOgesi *bantOgesi(const Band *b) const;

    ReportTemplate &sablon_;
    QString path_;
    TDMRapor *rapor_;
    shell::Prompter &prompter_;
    int page_ = 0;
    Band *band_ = nullptr;
    ReportObject *object_ = nullptr;
    bool modified_ = false;
    bool filling_ = false;

    QGraphicsScene *scene_ = nullptr;
    QGraphicsView *view_ = nullptr;
    QComboBox *pageBox_ = nullptr;
    QLabel *status_ = nullptr;
    QStackedWidget *panel_ = nullptr;
    // page
    QDoubleSpinBox *paperW_, *paperH_, *marginL_, *marginR_, *marginT_, *marginB_;
    // band
    QLineEdit *bandName_;
    QLabel *bandKind_;
    QDoubleSpinBox *bandHeight_;
    QComboBox *bandData_;
    QSpinBox *bandRows_, *bandColumns_;
    QDoubleSpinBox *bandColumnWidth_, *bandColumnGap_;
    QLineEdit *bandCondition_;
    QCheckBox *bandStretched_, *bandNewPage_, *bandReprint_;
    // object
    QLineEdit *objName_;
    QPlainTextEdit *objText_;
    QDoubleSpinBox *objX_, *objY_, *objW_, *objH_;
    QFontComboBox *objFont_;
    QSpinBox *objSize_;
    QCheckBox *objBold_, *objItalic_, *objUnderline_;
    QComboBox *objHAlign_, *objVAlign_, *objStretch_, *objFormatKind_;
    QCheckBox *objFrame_[4];
    QCheckBox *objWrap_, *objHideZeros_;
    QLineEdit *objFormat_;
    QDoubleSpinBox *objFrameWidth_;
};

}  // namespace reports::ui
