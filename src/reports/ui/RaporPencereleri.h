#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "declarations/common/BeyannameKomutlari.h"

class QWidget;

namespace shell {
class Prompter;
class TDMBS;
}  // namespace shell

namespace reports {
class TDMRapor;
}

namespace reports::ui {

class TFrmOnizleme;

// Lays the engine's template out over the live datasets and shows it in the preview (modal).
// A dataset the database refuses to open is told in the error box and nothing is shown
// (false). Tests may look at the preview before it is shown through onizlemeKancasi.
bool onizlemeGoster(TDMRapor &rapor, shell::Prompter &prompter, const QString &title,
                    QWidget *parent);
// Loads a template file and shows it. A missing file shows an empty preview without a message;
// a file that cannot be read, or data that cannot be read, is told and nothing is shown (false).
bool sablonuGoster(TDMRapor &rapor, const QString &path, shell::Prompter &prompter,
                   const QString &title, QWidget *parent);
// Called with every preview just before it is shown (tests close it from here).
extern std::function<void(TFrmOnizleme &)> onizlemeKancasi;

// "Yazdır" of the declaration windows: the kind's print template over the datasets as the
// window holds them, in the preview.
class RaporYazdirma : public declarations::Yazdirma {
public:
    explicit RaporYazdirma(TDMRapor &rapor) : rapor_(rapor) {}
    void yazdir(const declarations::BeyannameTuru &tur, const QVariant &beyannameId,
                shell::Prompter &prompter) override;

private:
    TDMRapor &rapor_;
};

// The report data module and the declarations' print command, owned by the main window.
class RaporModulu : public QObject {
public:
    RaporModulu(QObject *owner, shell::TDMBS &dm);
    ~RaporModulu() override;
    TDMRapor &rapor() { return *rapor_; }
    RaporYazdirma &yazdirma() { return *yazdirma_; }

private:
    std::unique_ptr<TDMRapor> rapor_;
    std::unique_ptr<RaporYazdirma> yazdirma_;
};

}  // namespace reports::ui
