#pragma once

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace shell {
class Prompter;
}

namespace reports {
class TDMRapor;
}

namespace reports::ui {

class TFrmTasarimci;

// "Rapor Tasarımı": the report catalogue (RAPOR) grouped by "Rapor Grubu"; "Tasarla" (or a
// double click) opens the chosen template in the designer.
class TFrmRaporTasarimi : public QDialog {
    Q_OBJECT
public:
    TFrmRaporTasarimi(TDMRapor &rapor, shell::Prompter &prompter, QWidget *parent = nullptr);

    QTreeWidget *liste() const { return list_; }
    // The template file of the chosen row (empty when a group or nothing is chosen).
    QString seciliDosya() const;
    // "Tasarla".
    void tasarla();

private:
    TDMRapor &rapor_;
    shell::Prompter &prompter_;
    QTreeWidget *list_;
};

// Called with the designer before it is shown (tests drive and close it from here).
extern std::function<void(TFrmTasarimci &)> tasarimciKancasi;

}  // namespace reports::ui
