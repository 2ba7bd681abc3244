#pragma once

#include <QString>

#include "store/Database.h"

namespace dbmanager {

class TDMBaglanti;

// The administrator check made before a top-level connection is used. The office programs keep
// their administrator in USERS (ULAS = 1) with the password in their stored form. When that table
// cannot be read, the connection is closed and the user must connect with a database user of
// their own instead.
class AdminKontrol {
public:
    enum class Durum {
        SifreBekleniyor,  // an administrator exists: the typed password must match
        YoneticiYok,      // no readable users table: reconnect with a typed user and password
        Gecti             // the connection may be used
    };

    AdminKontrol(TDMBaglanti &connection, store::ConnectionParams params);

    // Runs the administrator query. With no administrator row the check passes at once.
    Durum baslat();
    Durum durum() const { return durum_; }
    // True (and passed) when the typed password matches the administrator's.
    bool sifreDene(const QString &typed);
    // Reconnects as the typed database user; throws store::FbError when the server refuses.
    void baglan(const QString &user, const QString &password);
    // A local file opened by this program's own engine: no password is checked on it, only the
    // user name counts.
    bool yerelDosya() const { return params_.embedded; }
    const QString &kullanici() const { return params_.user; }

private:
    TDMBaglanti &baglanti_;
    store::ConnectionParams params_;
    QString sakliSifre_;
    Durum durum_ = Durum::SifreBekleniyor;
};

}  // namespace dbmanager
