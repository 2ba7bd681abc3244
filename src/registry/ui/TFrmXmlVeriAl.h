#pragma once

#include <QDialog>

class QLineEdit;

namespace store {
class Dataset;
}

namespace registry {

// "XML'den Veri Alma": takes a taxpayer's identity from an e-declaration file into the card's
// row (in edit state; the user saves it).
class TFrmXmlVeriAl : public QDialog {
    Q_OBJECT
public:
    TFrmXmlVeriAl(store::Dataset &mukellef, QWidget *parent = nullptr);
    QLineEdit *dosya() const { return file_; }
    void aktar();
    void dosyaSec();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    store::Dataset &mukellef_;
    QLineEdit *file_;
};

}  // namespace registry
