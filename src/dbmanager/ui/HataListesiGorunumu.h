#pragma once

#include <QWidget>

class QTableView;
class QPushButton;

namespace shell {
class Prompter;
}

namespace dbmanager {

struct HataKaydi;
class HataListesiModeli;

// The error list of a query or script window with its buttons "Temizle" and "Kaydet".
class HataListesiGorunumu : public QWidget {
    Q_OBJECT
public:
    HataListesiGorunumu(shell::Prompter &prompter, QWidget *parent = nullptr);

    HataListesiModeli *model() const { return model_; }
    QTableView *liste() const { return view_; }
    // Adds an entry at the top and selects it.
    void ekle(const HataKaydi &entry);
    // Writes the list to a file; with an empty list says so and writes nothing.
    bool kaydet(const QString &path, const QString &databaseName);
    // The "Kaydet" button: asks for a file, then kaydet().
    void kaydetSor(const QString &databaseName);

Q_SIGNALS:
    void kaydetIstendi();

private:
    shell::Prompter &prompter_;
    HataListesiModeli *model_;
    QTableView *view_;
};

}  // namespace dbmanager
