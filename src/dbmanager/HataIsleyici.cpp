#include "HataIsleyici.h"

#include <system_error>

#include "shell/Prompter.h"
#include "store/FbError.h"

namespace dbmanager {

namespace {
constexpr long kBaglantiKoptu = 335544722;  // connection lost to the database
}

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
        "Deneme başarısız. Program kapatılacak! Lütfen sistem yöneticinize başvurunuz.");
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
        } else if (e.hasCode(kBaglantiKoptu)) {
            if (!b_.tekrarDenensinMi || !b_.tekrarDenensinMi(baglantiKoptuSorusu())) {
                if (b_.sonlandir) b_.sonlandir(1);
                return;
            }
            p.information(kontrolEdinMesaji());
            if (!b_.yenidenBaglan || !b_.yenidenBaglan()) {
                p.error(denemeBasarisizMesaji());
                if (b_.sonlandir) b_.sonlandir(1);
            }
        } else if (HataListesiSahibi *w = b_.aktifHataListesi ? b_.aktifHataListesi() : nullptr) {
            w->hataEkle(e.message());
        } else {
            p.error(e.message());
        }
    } catch (const std::exception &e) {
        p.error(QStringLiteral("Hata:") + QString::fromUtf8(e.what()));
    } catch (...) {
        p.error(QStringLiteral("Hata:Bilinmeyen bir hata oluştu."));
    }
}

}  // namespace dbmanager
