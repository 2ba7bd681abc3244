#pragma once

#include <QDate>
#include <QObject>
#include <functional>

#include "base/Saat.h"

namespace shell {
class Prompter;
}
namespace store {
class Dataset;
}

namespace declarations {

// Today's date as the rules see it: the program passes the system clock, tests a fixed day.
using Bugun = base::Bugun;

// The hooks through which a kind's rules take part in the common model's steps. A kind's rules
// object derives from this, attaches its handlers to the kind's datasets once (where the
// datasets are made) and owns them: they go when the object goes.
class BeyannameKurallari : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Kind-specific header defaults, run after the common ones and before BEYANNAMETURU and ONAY
    // are set.
    virtual void baslikVarsayilanlari(store::Dataset &baslik) { Q_UNUSED(baslik); }
    // Kind-specific steps right after a new header is appended (before its child datasets are
    // reopened).
    virtual void eklemeSonrasi() {}
    // A declaration has been opened in the entry form (new or saved): form-held values reset.
    virtual void beyannameAcildi(bool yeni) { Q_UNUSED(yeni); }
    // A row of one of the kind's child datasets was posted or deleted: the kind recomputes what
    // depends on it (into the header, which the model then saves with the row).
    virtual void satirDegisti(store::Dataset &satir) { Q_UNUSED(satir); }
    // The kind's check that "Kaydet" and the entry form's "XML Oluştur" run first; false ends
    // the command (the kind has told the user why).
    virtual bool kayitKontrolu(shell::Prompter &prompter) {
        Q_UNUSED(prompter);
        return true;
    }

Q_SIGNALS:
    // A rule refused a value and wants the user back at that cell (after its warning).
    void hucreyeOdaklan(store::Dataset *veriKumesi, const QString &alan);
};

}  // namespace declarations
