/*
 * Attaches defaults and a blank-note check to the agenda dataset, and offers reopening the agenda
 * and saving an alarm note. After an insert, the row is filled with the user, today, the open
 * state and no alarm. A post whose note is blank after trimming is stopped by throwing
 * store::Abort. alarmKaydet relies on both rules: it overwrites the defaults it needs and cancels
 * the row on an abort or a database error.
 */
#include "organizer/AjandaKurallari.h"

#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "store/FbError.h"

namespace organizer {

AjandaKurallari::AjandaKurallari(shell::TDMBS &dm, shell::Prompter &prompter, Bugun bugun,
                                 QObject *parent)
    : QObject(parent),
      dm_(dm),
      prompter_(prompter),
      bugun_(bugun ? std::move(bugun) : Bugun([] { return base::bugun({}); })) {
    store::Dataset &a = dm_.organizer.IBDAjanda;
    a.events().afterInsert.add(this, [this](store::Dataset &ds) {
        ds.setValue(QStringLiteral("USERSID"), kullaniciId());
        ds.setValue(QStringLiteral("TARIH"), bugun_());
        ds.setValue(QStringLiteral("DENETIM"), yapilmadi());
        ds.setValue(QStringLiteral("ALARM"), QStringLiteral("Yok"));
    });
    a.events().beforePost.add(this, [this](store::Dataset &ds) {
        if (ds.text(QStringLiteral("NOTU")).trimmed().isEmpty()) {
            prompter_.warning(bosNotMesaji());
            throw store::Abort{};
        }
    });
}

QVariant AjandaKurallari::kullaniciId() const {
    const store::Dataset &u = dm_.users.IBQUsers;
    // With the users query closed or empty, the ID falls back to 0.
    return u.isActive() && !u.isEmpty() ? u.value(QStringLiteral("ID")) : QVariant(0);
}

void AjandaKurallari::ajandayiAc() {
    store::Dataset &a = dm_.organizer.IBDAjanda;
    // A row being edited is cancelled before the close, and the query then reopens with the
    // current user as its parameter.
    if (a.isEditing()) a.cancel();
    a.close();
    a.setParam(QStringLiteral("USERSID"), kullaniciId());
    a.open();
}

bool AjandaKurallari::alarmKaydet(const QDate &tarih, const QTime &saat, const QString &not_) {
    // Checked here as well as in beforePost, so a blank note never appends a row.
    if (not_.trimmed().isEmpty()) {
        prompter_.warning(bosNotMesaji());
        return false;
    }
    store::Dataset &a = dm_.organizer.IBDAjanda;
    if (!a.isActive()) ajandayiAc();
    a.append();
    try {
        a.setValue(QStringLiteral("TARIH"), tarih);
        a.setValue(QStringLiteral("SAAT"), saat);
        a.setValue(QStringLiteral("DENETIM"), yapilmadi());
        a.setValue(QStringLiteral("ALARM"), QStringLiteral("Var"));
        a.setValue(QStringLiteral("NOTU"), not_);
        a.post();
    } catch (const store::Abort &) {
        a.cancel();
        return false;
    } catch (const store::FbError &e) {
        a.cancel();
        prompter_.error(e.userText());
        return false;
    }
    return true;
}

}  // namespace organizer
