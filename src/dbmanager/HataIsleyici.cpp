#include "dbmanager/HataIsleyici.h"

#include <QScopedValueRollback>
#include <system_error>

#include "base/Prompter.h"
#include "dbmanager/BaglantiYoneticisi.h"
#include "dbmanager/TDMBaglanti.h"
#include "store/FbError.h"

namespace dbmanager {

QString HataIsleyici::dosyaYokMesaji() {
    return QStringLiteral(
        "Veritabanı dosyasına ulaşılamıyor! Dosya yok, belirtilen yerde değil yada sunucu ile "
        "bağlantınız kopmuş olabilir.");
}

QString HataIsleyici::dosyaKullanimdaMesaji() {
    return QStringLiteral(
        "Veritabanı dosyası başka bir program tarafından kullanılıyor! Bir veritabanını birden "
        "fazla program ile paylaşmak için sunucu bağlantısı kullanınız.");
}

QString HataIsleyici::baglantiKoptuSorusu() {
    return QStringLiteral("Veritabanı ile bağlantınız kesilmiş! Tekrar denemek ister misiniz? ");
}

QString HataIsleyici::kontrolEdinMesaji() {
    return QStringLiteral(
        "Lütfen önce bağlantılarınızı kontrol ediniz! Sorun devam ederse Lütfen sistem "
        "yöneticinize başvurunuz.");
}

QString HataIsleyici::denemeBasarisizMesaji() {
    return QStringLiteral(
        "Deneme başarısız. Bağlantı kapatılacak! Lütfen sistem yöneticinize başvurunuz.");
}

void HataIsleyici::isle(std::exception_ptr error) {
    shell::Prompter &p = *b_.prompter;
    try {
        std::rethrow_exception(error);
    } catch (const std::system_error &e) {
        p.error(QStringLiteral("İşletim sistemi hatası (kod %1): %2")
                    .arg(e.code().value())
                    .arg(QString::fromLocal8Bit(e.what())));
        if (b_.sonlandir) b_.sonlandir(1);
    } catch (const store::FbError &e) {
        if (e.isFileInUse()) {
            // The embedded engine of another program holds the file: not a missing file.
            p.error(dosyaKullanimdaMesaji());
        } else if (e.hasCode(store::fbcodes::IoError)) {
            p.error(dosyaYokMesaji());
        } else if (e.isConnectionLost()) {
            baglantiKoptu(e);
        } else if (HataListesiSahibi *w = b_.aktifHataListesi ? b_.aktifHataListesi() : nullptr) {
            w->hataEkle(e.message());
        } else {
            p.error(e.userText());
        }
    } catch (const std::exception &e) {
        p.error(QStringLiteral("Hata:") + QString::fromUtf8(e.what()));
    } catch (...) {
        p.error(QStringLiteral("Hata:Bilinmeyen bir hata oluştu."));
    }
}

void HataIsleyici::baglantiKoptu(const store::FbError &error) {
    shell::Prompter &p = *b_.prompter;
    // A window closing on a lost connection may fail to save: that is told, not asked again.
    if (kopmaIsleniyor_ || !b_.yonetici) {
        p.error(error.userText());
        return;
    }
    const QScopedValueRollback busy(kopmaIsleniyor_, true);
    BaglantiYoneticisi &m = *b_.yonetici;
    const QList<TDMBaglanti *> lost = m.kopukBaglantilar();
    if (lost.isEmpty()) {
        // Nothing open was lost (the error came from a connection being made).
        p.error(error.userText());
        return;
    }
    for (TDMBaglanti *conn : lost) {
        if (!m.acikMi(conn)) continue;  // closed with a parent connection meanwhile
        if (b_.tekrarDenensinMi && b_.tekrarDenensinMi(baglantiKoptuSorusu(), conn->adi())) {
            p.information(kontrolEdinMesaji());
            if (m.yenidenBaglan(conn)) continue;
            p.error(denemeBasarisizMesaji());
        }
        // Only this connection ends; its windows ask about their pending changes as they close.
        m.kapat(conn->dugum);
    }
}

}  // namespace dbmanager
