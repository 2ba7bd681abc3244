/*
 * Decides whether the shared connection may be used. baslat reads the administrator row, sifreDene
 * compares a typed password against it, and baglan replaces the connection with one opened by a
 * typed user. All three share the durum_ field, so sifreDene only compares passwords while baslat
 * has left the state at SifreBekleniyor.
 */
#include "dbmanager/AdminKontrol.h"

#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/YoneticiSifresi.h"
#include "store/FbError.h"
#include "store/Statement.h"

namespace dbmanager {

AdminKontrol::AdminKontrol(TDMBaglanti &connection, store::ConnectionParams params)
    : baglanti_(connection), params_(std::move(params)) {}

AdminKontrol::Durum AdminKontrol::baslat() {
    store::Database &db = baglanti_.db();
    try {
        bool found = false;
        {
            store::Statement st(db,
                                QStringLiteral("Select \"PASSWORD\" from users Where ulas = 1"));
            st.open();
            // Only the first matching row is used; any further administrators are ignored.
            if (st.next()) {
                found = true;
                sakliSifre_ = st.value(0).toString();
                st.close();
            }
        }
        durum_ = found ? Durum::SifreBekleniyor : Durum::Gecti;
    } catch (const store::FbError &) {
        baglanti_.kapat();
        durum_ = Durum::YoneticiYok;
    }
    return durum_;
}

bool AdminKontrol::sifreDene(const QString &typed) {
    // Outside the waiting state no comparison is made. Gecti returns true, and YoneticiYok always
    // returns false.
    if (durum_ != Durum::SifreBekleniyor) return durum_ == Durum::Gecti;
    if (!yoneticisifresi::dogrula(typed, sakliSifre_)) return false;
    durum_ = Durum::Gecti;
    return true;
}

void AdminKontrol::baglan(const QString &user, const QString &password) {
    store::ConnectionParams p = params_;
    p.user = user;
    p.password = password;
    p.charset = QStringLiteral("WIN1254");
    // If the new connection throws, durum_ keeps its earlier value and the old connection stays
    // closed.
    baglanti_.kapat();
    baglanti_.baglan(p);
    durum_ = Durum::Gecti;
}

}  // namespace dbmanager
