/*
 * Reads and writes the connection list INI file and moves its passwords into a separate password
 * store. IniDosyasi holds sections and key/value pairs in memory in file order: load fills it, the
 * accessors find names without regard to case, and save writes it back whole. baglantilariOku and
 * baglantilariYaz build on it together with a SifreDeposu. AyarSatiri converts between the
 * editor's two choice columns and the list's single Seçim value. The path helpers place both files
 * in one folder.
 */
#include "dbmanager/AyarlarIni.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include "base/ProgramSettings.h"
#include "dbmanager/SifreDeposu.h"
#include "store/Cp1254.h"

namespace dbmanager {

// ---------------------------------------------------------------------------------------------
// IniDosyasi

bool IniDosyasi::load(const QString &path) {
    // The contents are cleared first, so a file that cannot be opened leaves an empty object
    // rather than the previous contents.
    bolumler_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = f.readAll();
    // A UTF-8 byte order mark is dropped so it does not become part of the first line.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A single invalid UTF-8 sequence makes the whole file decode as code page 1254; the two
    // encodings are never mixed within one file.
    if (utf8.hasError()) text = store::fromCp1254(bytes);
    Bolum *current = nullptr;
    // Splitting on '\n' leaves a trailing '\r' on Windows line endings, and trimmed removes it.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A repeated section header, matched without regard to case, continues the earlier
            // section instead of adding a second one.
            current = bolum(name);
            if (!current) {
                bolumler_.append({name, {}});
                current = &bolumler_.last();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines that come before any section header are skipped. So are lines with no '=' or with
        // nothing before it (eq -1 or 0).
        if (!current || eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        // For a repeated key the first value wins. For example, "A=1" followed by "a=2" keeps 1.
        if (!hasValue(current->ad, key))
            current->degerler.append({key, line.mid(eq + 1).trimmed()});
    }
    return true;
}

bool IniDosyasi::save(const QString &path) const {
    // Missing parent folders are created. The result is ignored, so a failure shows up when the
    // file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString text;
    for (const Bolum &b : bolumler_) {
        text += u'[' + b.ad + QStringLiteral("]\n");
        for (const auto &[k, v] : b.degerler)
            text += k + u'=' + v + u'\n';
        text += u'\n';
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text.toUtf8());
    return f.commit();
}

IniDosyasi::Bolum *IniDosyasi::bolum(const QString &section) {
    for (Bolum &b : bolumler_)
        if (b.ad.compare(section, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

const IniDosyasi::Bolum *IniDosyasi::bolum(const QString &section) const {
    // The non-const overload only searches and does not modify, so it is shared by both overloads.
    return const_cast<IniDosyasi *>(this)->bolum(section);
}

QStringList IniDosyasi::bolumler() const {
    QStringList out;
    for (const Bolum &b : bolumler_)
        out << b.ad;
    return out;
}

bool IniDosyasi::hasValue(const QString &section, const QString &key) const {
    const Bolum *b = bolum(section);
    if (!b) return false;
    for (const auto &kv : b->degerler)
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString IniDosyasi::value(const QString &section, const QString &key, const QString &def) const {
    const Bolum *b = bolum(section);
    if (!b) return def;
    for (const auto &kv : b->degerler)
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) return kv.second;
    return def;
}

void IniDosyasi::setValue(const QString &section, const QString &key, const QString &value) {
    Bolum *b = bolum(section);
    if (!b) {
        bolumler_.append({section, {}});
        b = &bolumler_.last();
    }
    // One line per value: a line break would start a new key.
    QString v = value;
    // For example, "a\r\nb" is stored as "a  b".
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    for (auto &kv : b->degerler) {
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
            kv.second = v;
            return;
        }
    }
    b->degerler.append({key, v});
}

void IniDosyasi::removeValue(const QString &section, const QString &key) {
    Bolum *b = bolum(section);
    if (!b) return;
    b->degerler.removeIf(
        [&](const auto &kv) { return kv.first.compare(key, Qt::CaseInsensitive) == 0; });
}

// Every section whose name matches without regard to case is removed, not just the first one.
void IniDosyasi::eraseSection(const QString &section) {
    bolumler_.removeIf(
        [&](const Bolum &b) { return b.ad.compare(section, Qt::CaseInsensitive) == 0; });
}

// ---------------------------------------------------------------------------------------------
// Connection list

namespace {
const QString kAciklama = QStringLiteral("Açıklama");
const QString kSecim = QStringLiteral("Seçim");
const QString kVeritabani = QStringLiteral("Veritabanı");
const QString kTip = QStringLiteral("Tip");
const QString kSunucu = QStringLiteral("Sunucu");
const QString kKullanici = QStringLiteral("Kullanıcı");
const QString kSifre = QStringLiteral("Şifre");
}  // namespace

QString ayarKlasoru() {
    // An unset variable and an empty one both lead to the standard configuration location.
    const QString redirect = qEnvironmentVariable("DECLDESK_CONFIG_DIR");
    const QString base =
        redirect.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           : redirect;
    return QDir(base).filePath(QStringLiteral("ZELKO/Tablomat"));
}

QString ayarlarIniYolu() {
    return QDir(ayarKlasoru()).filePath(QStringLiteral("Ayarlar.Ini"));
}

QString sifreDosyasiYolu() {
    return QDir(ayarKlasoru()).filePath(QStringLiteral("Sifreler.json"));
}

QVector<BaglantiKaydi> baglantilariOku(const QString &iniPath, SifreDeposu &sifreler) {
    IniDosyasi ini;
    ini.load(iniPath);
    QVector<BaglantiKaydi> out;
    bool clearPasswords = false;
    for (const QString &section : ini.bolumler()) {
        BaglantiKaydi k;
        k.adi = section;
        k.aciklama = ini.value(section, kAciklama);
        // A missing or non-numeric value becomes 0.
        k.secim = ini.value(section, kSecim, QStringLiteral("0")).toInt();
        k.veritabani = ini.value(section, kVeritabani);
        k.tip = ini.value(section, kTip, QStringLiteral("0")).toInt();
        k.sunucu = ini.value(section, kSunucu);
        k.kullanici = ini.value(section, kKullanici);
        // The password store takes precedence. The clear-text value in the list is used only when
        // the store returns a null string.
        k.sifre = sifreler.sifre(section);
        if (ini.hasValue(section, kSifre)) {
            if (k.sifre.isNull()) k.sifre = ini.value(section, kSifre);
            sifreler.setSifre(section, k.sifre);
            ini.removeValue(section, kSifre);
            clearPasswords = true;
        }
        out.append(k);
    }
    // The clear-text passwords are removed from the INI only after the password file has been
    // saved, so a failed save leaves them in the list.
    if (clearPasswords && sifreler.save()) ini.save(iniPath);
    return out;
}

bool baglantilariYaz(const QString &iniPath, const QVector<BaglantiKaydi> &kayitlar,
                     SifreDeposu &sifreler) {
    IniDosyasi ini;
    ini.load(iniPath);
    // Every section is dropped, including any keys this code does not write back, so only the
    // fields written below survive.
    for (const QString &section : ini.bolumler())
        ini.eraseSection(section);
    // Clearing the store before writing each entry means that connections no longer in the list
    // also lose their stored password.
    sifreler.clearBaglantilar();
    for (const BaglantiKaydi &k : kayitlar) {
        ini.setValue(k.adi, kAciklama, k.aciklama);
        ini.setValue(k.adi, kSecim, QString::number(k.secim));
        ini.setValue(k.adi, kVeritabani, k.veritabani);
        ini.setValue(k.adi, kTip, QString::number(k.tip));
        // Empty server and user values are left out, and reading an absent key gives an empty
        // value anyway.
        if (!k.sunucu.isEmpty()) ini.setValue(k.adi, kSunucu, k.sunucu);
        if (!k.kullanici.isEmpty()) ini.setValue(k.adi, kKullanici, k.kullanici);
        sifreler.setSifre(k.adi, k.sifre);
    }
    const bool secretsSaved = sifreler.save();
    // Both files are written even if the first one fails, and the result reports whether both
    // succeeded.
    return ini.save(iniPath) && secretsSaved;
}

AyarSatiri AyarSatiri::fromKayit(const BaglantiKaydi &k) {
    AyarSatiri s;
    s.adi = k.adi;
    s.aciklama = k.aciklama;
    // Seçim 0 gives hangiAyar 0 and baglantiTipi 0, 1 gives 1 and 0, and 2 gives 1 and 1. Any
    // other value is treated like 1.
    s.hangiAyar = k.secim == BaglantiKaydi::GenelAyarlar ? 0 : 1;
    s.baglantiTipi = k.secim == BaglantiKaydi::SunucuUzerinde ? 1 : 0;
    s.veritabani = k.veritabani;
    s.program = k.tip;
    s.sunucu = k.sunucu;
    s.kullanici = k.kullanici;
    s.sifre = k.sifre;
    return s;
}

BaglantiKaydi AyarSatiri::toKayit() const {
    BaglantiKaydi k;
    k.adi = adi.trimmed();
    k.aciklama = aciklama;
    // When hangiAyar is 0, baglantiTipi is ignored and the entry is saved as general settings.
    k.secim = hangiAyar == 0
                  ? BaglantiKaydi::GenelAyarlar
                  : (baglantiTipi == 0 ? BaglantiKaydi::YerelDosya : BaglantiKaydi::SunucuUzerinde);
    k.veritabani = veritabani;
    k.tip = program;
    k.sunucu = sunucu;
    k.kullanici = kullanici;
    k.sifre = sifre;
    return k;
}

QString ayarSatirlariniDogrula(const QVector<AyarSatiri> &satirlar) {
    QStringList seen;
    for (const AyarSatiri &s : satirlar) {
        const QString name = s.adi.trimmed();
        if (name.isEmpty()) return QStringLiteral("Bağlantı adı boş bırakılamaz..!");
        // A bracket or a line break in a name would break the "[name]" header line when the list
        // is written.
        if (name.contains(u'[') || name.contains(u']') || name.contains(u'\n'))
            return QStringLiteral("Bağlantı adında \"[\" ve \"]\" karakterleri kullanılamaz..!");
        // Duplicates are compared without regard to case because the INI lookup does the same, so
        // "Ab" and "aB" would merge into a single section.
        for (const QString &other : seen)
            if (other.compare(name, Qt::CaseInsensitive) == 0)
                return QStringLiteral("\"%1\" adında birden fazla bağlantı var..!").arg(name);
        seen << name;
    }
    return {};
}

QStringList programTurleri() {
    return {QStringLiteral("Yok"), QStringLiteral("Personel (Bordro)"),
            QStringLiteral("Genel Muhasebe"), QStringLiteral("Demirbaş"),
            QStringLiteral("Kooperatif Kefalet")};
}

// The program number is an index into programTurleri. Entry 0 and any unknown number have no
// default path.
QString standartVeritabaniYolu(int program) {
    // The office programs live beside this system's home folder ("…/Zelko.Win/…").
    const QString base = QDir::cleanPath(shell::programHome() + QStringLiteral("/.."));
    switch (program) {
        case 1:
            return base + QStringLiteral("/Personel/KRPER.GDB");
        case 2:
            return base + QStringLiteral("/Muhasebe/KRMUH.GDB");
        case 3:
            return base + QStringLiteral("/Demirbas/KRDEM.GDB");
        case 4:
            return base + QStringLiteral("/Kefalet/KRKEF.GDB");
        default:
            return {};
    }
}

}  // namespace dbmanager
