/*
 * Applies the KDV2 withholding return's rules to its datasets. The constructor fills the kind
 * description, runs the common setup, then attaches handlers: two compute each tax row's VERGI,
 * one checks the sellers' numbers before a post, and one reacts to ILAVEKDV. satirDegisti
 * recomputes the header totals in kuruş, but only for rows of the two tax grids. Before a save,
 * kayitKontrolu swaps in the given prompter, saves or drops pending rows, then compares the
 * sellers' sums with the header totals and asks when they differ. kuralDerinligi_ is shared by the
 * guard in toplamlariHesapla and the ILAVEKDV handler.
 */
#include "declarations/kdv2/Kdv2Rules.h"

#include "base/Numbers.h"
#include "base/Prompter.h"
#include "data/TDMBS.h"
#include "declarations/common/Yuvarla.h"
#include "store/Dataset.h"
#include "store/FbError.h"

namespace declarations {

namespace {

const QString VERGI = QStringLiteral("VERGI");
const QString MATRAH = QStringLiteral("MATRAH");
const QString ORAN = QStringLiteral("ORAN");
const QString KDVORAN = QStringLiteral("KDVORAN");
const QString TEVKIYATORAN = QStringLiteral("TEVKIYATORAN");
const QString TCKIMLIK = QStringLiteral("TCKIMLIK");
const QString VERGIKIMLIK = QStringLiteral("VERGIKIMLIK");

}  // namespace

Kdv2Rules::Kdv2Rules(shell::TDMBS &dm, shell::Prompter &prompter, Bugun bugun, QObject *parent)
    : TurKurallari(dm, prompter, parent) {
    // turuKur must run before kurallariBagla, which attaches a handler to tur_.baslik and reads
    // the datasets that turuKur points the kind description at.
    turuKur();
    kur(std::move(bugun));
    kurallariBagla();
}

Kdv2Rules::~Kdv2Rules() = default;

void Kdv2Rules::turuKur() {
    shell::BeyannameVeriKumeleri &d = ds();
    tur_.kod = QStringLiteral("KDV2");
    tur_.ad = QStringLiteral("KATMA DEĞER VERGİSİ BEYANNAMESİ 2");
    tur_.baslikTablosu = QStringLiteral("KDV2_GENEL");
    tur_.baslik = &d.IBDSKDV2_Genel;
    tur_.donemKontrolu = &d.IBQKDV2AyKontrol;
    // Each child entry holds its table name, its dataset and its caption.
    tur_.cocuklar = {
        {QStringLiteral("KDV2_TEVKIYAT"), &d.IBDSKDV2_Tevkiyat,
         QStringLiteral("TAM TEVKİFAT UYGULANAN İŞLEMLERE AİT BİLDİRİM")},
        {QStringLiteral("KDV2_KISMITEVKIYAT"), &d.IBDSKDV2_KismiTevkiyat,
         QStringLiteral("KISMİ TEVKİFAT UYGULANAN İŞLEMLERE AİT BİLDİRİM")},
        {QStringLiteral("KDV2_MUKELLEFLER"), &d.IBDSKDV2_Mukellef,
         QStringLiteral("KATMA DEĞER VERGİSİ KESİNTİSİ YAPILAN MÜKELLEFLERE AİT BİLDİRİM")},
    };
    tur_.donemSekli = DonemSekli::Aylik;
    tur_.kendiSifati = QStringLiteral("Vergi Sorumlusu");
    tur_.formBasligi = QStringLiteral("KDV 2 Beyannamesi");
    tur_.yazdirmaSablonu = QStringLiteral("\\KDV2_Beyannamesi.fr3");
    tur_.ayniDonemSorusu = QStringLiteral(
        "Bu Aya Ait KDV Beyannamesi Oluşturulmuştur..! Yinede Oluşturmak İstiyor musunuz ?");
    tur_.formAlarmEki = QStringLiteral(" Ayı KATMA DEĞER VERGİSİ BEYANNAMESİ 2 ");
    tur_.listeAlarmEki = QStringLiteral(" Ayı KATMA DEĞER VERGİSİ BEYANNAMESİ 2 ");
    tur_.silindiktenSonraListeAcikKalir = true;
}

QString Kdv2Rules::alanBasligi(const QString &alan) const {
    static const QHash<QString, QString> basliklar = {
        {QStringLiteral("TEVKIYATORAN"), QStringLiteral("Tevkifat Oranı")},
        {QStringLiteral("TUTAR"), QStringLiteral("Vergi Tevkifatına Esas Tutar")},
        {QStringLiteral("VRGTABIMATRAH"), QStringLiteral("Vergiye Tabi Matrah")},
        {QStringLiteral("TCKIMLIK"), QStringLiteral("T.C. Kimlik Numarası")},
        {QStringLiteral("VERGIKIMLIK"), QStringLiteral("Vergi Kimlik Numarası")},
        {QStringLiteral("ILAVEKDV"), QStringLiteral("İlave Edilecek KDV")},
        {QStringLiteral("KDVMATRAHI"), QStringLiteral("Katma Değer Vergisi Matrah")},
        {QStringLiteral("TEVKIFKDV"), QStringLiteral("Tevkif Katma Değer Vergisi")},
        {QStringLiteral("ODENMESIKDV"), QStringLiteral("Ödenmesi Gereken Katma Değer Vergisi")},
    };
    const auto it = basliklar.constFind(alan);
    // Field names missing from the map fall back to the common titles.
    return it != basliklar.constEnd() ? it.value() : TurKurallari::alanBasligi(alan);
}

// ---------------------------------------------------------------------------------------------
// Fixed lists and checks

const QStringList &Kdv2Rules::beyanSifatlari() {
    static const QStringList l = {QStringLiteral("Vergi Sorumlusu"), QStringLiteral("Mirasçısı"),
                                  QStringLiteral("Kanuni Temsilcisi (Veli, Vasi, Kayyum)")};
    return l;
}

std::optional<double> Kdv2Rules::tevkifatCarpani(const QString &oran) {
    // A blank ratio gives 1, so the whole VAT counts as withheld. "9/10" gives 0.9. Any text that
    // parseFraction rejects gives std::nullopt, and the caller then leaves VERGI empty.
    if (oran.trimmed().isEmpty()) return 1.0;
    // The listed ratios give the doubles nearest to their fractions.
    const std::optional<base::Fraction> kesir = base::parseFraction(oran);
    if (!kesir) return std::nullopt;
    return kesir->value();
}

QString Kdv2Rules::gecersizOranMesaji(const QString &oran) {
    return QStringLiteral(
               "\"%1\" Geçerli Bir Tevkifat Oranı Değil..! Tevkifat Oranı 9/10 Gibi Bir Kesir "
               "Olarak Girilmelidir..! Bu Satırın Vergisi Hesaplanmadı..!")
        .arg(oran.trimmed());
}

std::optional<QString> Kdv2Rules::kimlikHatasi(const QString &alan, const QString &deger) {
    const QString d = deger.trimmed();
    if (d.isEmpty()) return std::nullopt;
    // Only TCKIMLIK is held to 11 digits. Any other field name, VERGIKIMLIK included, is held to
    // 10, so "1234567890" passes as a tax number and fails as an identity number.
    const bool tc = alan == TCKIMLIK;
    const int hane = tc ? 11 : 10;
    bool rakam = true;
    // Outer spaces are trimmed first. Any other non-digit, such as an inner space or a dash, fails
    // the check.
    for (const QChar c : d)
        if (c < u'0' || c > u'9') rakam = false;
    if (rakam && d.size() == hane) return std::nullopt;
    return tc ? QStringLiteral("T.C. Kimlik Numarası 11 Haneli Olmalıdır..! (%1)").arg(d)
              : QStringLiteral("Vergi Kimlik Numarası 10 Haneli Olmalıdır..! (%1)").arg(d);
}

int Kdv2Rules::xmlBolumu(const store::Dataset &grid) const {
    const shell::BeyannameVeriKumeleri &d = ds();
    // Datasets are matched by address, so only this module's own grid objects get a section
    // number.
    if (&grid == &d.IBDSKDV2_Mukellef) return 12;
    if (&grid == &d.IBDSKDV2_Tevkiyat) return 13;
    if (&grid == &d.IBDSKDV2_KismiTevkiyat) return 14;
    return 0;
}

int Kdv2Rules::muhasebeBolumu(const store::Dataset &grid) const {
    const shell::BeyannameVeriKumeleri &d = ds();
    if (&grid == &d.IBDSKDV2_Mukellef) return 12;
    // The accounting sections differ from the XML sections for the two tax grids, but both use 12
    // for the sellers grid.
    if (&grid == &d.IBDSKDV2_Tevkiyat) return 10;
    if (&grid == &d.IBDSKDV2_KismiTevkiyat) return 11;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Handlers, attached once

void Kdv2Rules::kurallariBagla() {
    shell::BeyannameVeriKumeleri &d = ds();
    using store::Dataset;

    // 1. Full withholding: the whole VAT of the purchase.
    d.IBDSKDV2_Tevkiyat.events().fieldChanged.add(this, [this](Dataset &s, const QString &f) {
        // Setting VERGI below raises fieldChanged again with f == VERGI, and this filter ends that
        // call at once.
        if (f != MATRAH && f != ORAN) return;
        kural(s, f, [&] {
            oranDenetle(s, ORAN);
            // Example: ORAN 20 and MATRAH 1500 give 20 × 1500 ÷ 100 = 300 before rounding.
            s.setValue(VERGI, yuvarla(s.number(ORAN) * tutar(s, MATRAH) / 100, VERGI));
            postEt(s);
        });
    });

    // 2. Partial withholding: the withheld share of the VAT.
    d.IBDSKDV2_KismiTevkiyat.events().fieldChanged.add(this, [this](Dataset &s, const QString &f) {
        // Example: KDVORAN 20, MATRAH 1000 and TEVKIYATORAN "9/10" give 20 × 1000 ÷ 100 × 0.9 =
        // 180.
        if (f != MATRAH && f != KDVORAN && f != TEVKIYATORAN) return;
        kural(s, f, [&] {
            oranDenetle(s, KDVORAN);
            const QString oran = s.text(TEVKIYATORAN);
            const std::optional<double> carpan = tevkifatCarpani(oran);
            if (!carpan) {
                // Kept as typed, with no tax computed from it.
                tutar(s, MATRAH);
                // Clearing VERGI keeps a tax computed from an earlier ratio from staying next to
                // the bad one. The row is posted before the warning, so the typed ratio is stored.
                s.setValue(VERGI, QVariant());
                postEt(s);
                uyar(gecersizOranMesaji(oran), &s, TEVKIYATORAN);
                return;
            }
            s.setValue(VERGI, yuvarla(s.number(KDVORAN) * tutar(s, MATRAH) / 100 * *carpan, VERGI));
            postEt(s);
        });
    });

    // 3. Sellers: the numbers that tell them apart are whole.
    d.IBDSKDV2_Mukellef.events().beforePost.add(this, [this](Dataset &s) {
        // The identity number is checked first, so when both numbers are wrong only its message is
        // shown.
        for (const QString &alan : {TCKIMLIK, VERGIKIMLIK}) {
            if (const std::optional<QString> hata = kimlikHatasi(alan, s.text(alan))) {
                uyar(*hata, &s, alan);
                // The Abort cancels the post. bekleyenleriKaydet catches it and returns false,
                // because the warning has already been given.
                throw store::Abort{};
            }
        }
    });

    // The added VAT is part of the amount to pay.
    tur_.baslik->events().fieldChanged.add(this, [this](Dataset &, const QString &f) {
        // A nonzero depth means a rule or the totals computation is already running, and this
        // stops a nested recomputation.
        if (kuralDerinligi_ > 0) return;
        if (f == u"ILAVEKDV") toplamlariHesapla();
    });
}

void Kdv2Rules::satirDegisti(store::Dataset &satir) {
    shell::BeyannameVeriKumeleri &d = ds();
    // Seller rows feed no total. They are only compared with the totals when the return is saved.
    if (&satir == &d.IBDSKDV2_Tevkiyat || &satir == &d.IBDSKDV2_KismiTevkiyat) toplamlariHesapla();
}

// ---------------------------------------------------------------------------------------------
// Totals

void Kdv2Rules::toplamlariHesapla() {
    store::Dataset &b = *tur_.baslik;
    // With no open declaration there is nothing to total.
    if (!b.isActive() || b.currentRow() < 0) return;
    shell::BeyannameVeriKumeleri &d = ds();
    Koruma koruma(kuralDerinligi_);
    try {
        const QStringList mv = {MATRAH, VERGI};
        // Sums are taken in integer kuruş so that additions and later comparisons don't drift.
        // Index 0 is MATRAH and index 1 is VERGI, in the order of mv.
        const QVector<qint64> tam = toplamlarKurus(d.IBDSKDV2_Tevkiyat, mv);
        const QVector<qint64> kismi = toplamlarKurus(d.IBDSKDV2_KismiTevkiyat, mv);
        const qint64 matrah = tam[0] + kismi[0];
        const qint64 tevkif = tam[1] + kismi[1];
        const qint64 ilave =
            kurusOf(tutar(b, QStringLiteral("ILAVEKDV")), QStringLiteral("ILAVEKDV"));
        // The header is edited but not posted here. The values wait for the header's own save.
        if (!b.isEditing()) b.edit();
        b.setValue(QStringLiteral("KDVMATRAHI"), kurustanTutar(matrah));
        b.setValue(QStringLiteral("TEVKIFKDV"), kurustanTutar(tevkif));
        // Example: a withheld total of 18000 kuruş plus an ILAVEKDV of 2000 kuruş sets ODENMESIKDV
        // to 200.00.
        b.setValue(QStringLiteral("ODENMESIKDV"), kurustanTutar(ilave + tevkif));
    } catch (const KuralHatasi &e) {
        uyar(e.mesaj);
    }
}

// ---------------------------------------------------------------------------------------------
// Consistency check

QString Kdv2Rules::matrahFarkiSorusu() {
    return QStringLiteral(
        "Kesinti Yapılan Mükellefler Kulakçığındaki Katma Değer Vergisi Kesintisi Yapılan "
        "Mükelleflere\n"
        "                Ait Bildirim Tablosunun Vergiye Tabi Matrah Kolonunun Toplamı\n"
        "   Vergi Bildirimi Kulakçığındaki Katma Değer Vergisi Matarhı Alanına Eşit Olmalıdır.\n"
        "                    Beyannameyi Kaydetmeye Devam Etmek İstiyormusunuz ?");
}

QString Kdv2Rules::tutarFarkiSorusu() {
    return QStringLiteral(
        "Kesinti Yapılan Mükellefler Kulakçığındaki Katma Değer Vergisi Kesintisi Yapılan "
        "Mükelleflere\n"
        "             Ait Bildirim Tablosunun Vergi Tevkifatına Esas Tutar Kolonunun Toplamı\n"
        "   Vergi Bildirimi Kulakçığındaki Teşvik Edilen Katma Değer Vergisi Alanına Eşit "
        "Olmalıdır.\n"
        "                    Beyannameyi Kaydetmeye Devam Etmek İstiyormusunuz ?");
}

bool Kdv2Rules::bekleyenleriKaydet() {
    shell::BeyannameVeriKumeleri &d = ds();
    // A new row nothing was typed into is dropped, not saved.
    const auto bos = [](const store::Dataset &s) {
        // Only a row in insert state can be dropped. An edited existing row is always posted.
        if (s.state() != store::Dataset::State::Insert) return false;
        for (const store::Column &c : s.fields()) {
            // These three key columns don't count, so a new row whose only values sit in them is
            // treated as empty.
            if (c.name == u"ID" || c.name == u"BEY_ID" || c.name == u"MUKELLEF_ID") continue;
            const QVariant v = s.value(c.name);
            // A value that is blank after trimming counts as not typed.
            if (!v.isNull() && !v.toString().trimmed().isEmpty()) return false;
        }
        return true;
    };
    try {
        for (store::Dataset *s :
             {&d.IBDSKDV2_Mukellef, &d.IBDSKDV2_Tevkiyat, &d.IBDSKDV2_KismiTevkiyat, tur_.baslik}) {
            if (!s->isActive() || !s->isEditing()) continue;
            if (s != tur_.baslik && bos(*s)) {
                s->cancel();
            } else {
                s->post();
            }
        }
    } catch (const store::Abort &) {
        // The first failure stops the loop. Datasets posted before it stay posted.
        return false;  // a rule has told why
    } catch (const store::FbError &e) {
        prompter_->error(e.userText());
        return false;
    }
    return true;
}

bool Kdv2Rules::tutarlilikKontrolu() {
    if (!bekleyenleriKaydet()) return false;
    store::Dataset &b = *tur_.baslik;
    // Without a current header row there is nothing to compare, so the check passes.
    if (!b.isActive() || b.currentRow() < 0) return true;
    QString soru;
    try {
        // satici[0] is the sum of VRGTABIMATRAH and satici[1] is the sum of TUTAR.
        const QVector<qint64> satici = toplamlarKurus(
            ds().IBDSKDV2_Mukellef, {QStringLiteral("VRGTABIMATRAH"), QStringLiteral("TUTAR")});
        const auto baslikKurusu = [&](const char *alan) {
            const QString a = QString::fromLatin1(alan);
            return kurusOf(tutar(b, a), a);
        };
        // The base is compared first, so when both sums differ only the base question is asked.
        // Example: KDVMATRAHI 1000.00 against sellers' bases of 900.00 asks matrahFarkiSorusu.
        if (baslikKurusu("KDVMATRAHI") != satici[0]) {
            soru = matrahFarkiSorusu();
        } else if (baslikKurusu("TEVKIFKDV") != satici[1]) {
            soru = tutarFarkiSorusu();
        }
    } catch (const KuralHatasi &e) {
        uyar(e.mesaj);
        return false;
    } catch (const store::FbError &e) {
        prompter_->error(e.userText());
        return false;
    }
    if (soru.isEmpty()) return true;
    // Only a differing sum reaches the user, and their answer becomes the result.
    return prompter_->question(soru, kontrolBasligi(), false);
}

bool Kdv2Rules::kayitKontrolu(shell::Prompter &prompter) {
    // The given prompter is used only for this call's messages and questions. The previous
    // prompter is restored afterwards.
    shell::Prompter *onceki = prompter_;
    prompter_ = &prompter;
    const bool sonuc = tutarlilikKontrolu();
    prompter_ = onceki;
    return sonuc;
}

}  // namespace declarations
