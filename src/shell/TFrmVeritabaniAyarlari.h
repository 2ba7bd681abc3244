#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace shell {

class Prompter;
class TVeritabaniAyarlari;

// The connection settings dialog: connection kind, server, database folder and report folder,
// with a connection test that saves nothing.
class TFrmVeritabaniAyarlari : public QDialog {
    Q_OBJECT
public:
    TFrmVeritabaniAyarlari(TVeritabaniAyarlari &settings, Prompter &prompter,
                           QWidget *parent = nullptr);

    // Copies the dialog's fields into the settings object.
    void store() const;
    // The "&Deneme" button: opens a temporary connection with the fields as typed.
    bool testConnection();

    // The editor that create() and edit() use: shows this dialog modally.
    static bool run(TVeritabaniAyarlari &settings, Prompter &prompter, QWidget *parent);

    QLineEdit *serverEdit() const { return server_; }
    QLineEdit *dataFolderEdit() const { return dataFolder_; }
    QLineEdit *reportFolderEdit() const { return reportFolder_; }
    QButtonGroup *choiceGroup() const { return choice_; }

private:
    TVeritabaniAyarlari &settings_;
    Prompter &prompter_;
    QButtonGroup *choice_;
    QLineEdit *server_, *dataFolder_, *reportFolder_;
};

}  // namespace shell
