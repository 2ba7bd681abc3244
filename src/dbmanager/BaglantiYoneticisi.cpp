/*
 * Keeps the connection tree, the open connections and the current one in step. ayarlariOku runs
 * first: it loads the password store, reads the general parameters from it and fills the tree. ac
 * owns each new TDMBaglanti in acik_ and links node and connection both ways; for kinds 1 to 3 it
 * then adds firm and year nodes read from FIRMA. kapat undoes this, children first. aktifYap is
 * the one place that sets the current connection, refills the table list and emits aktifDegisti.
 */
#include "dbmanager/BaglantiYoneticisi.h"

#include "dbmanager/AyarlarIni.h"
#include "dbmanager/BaglantiAgaci.h"
#include "dbmanager/TDMBaglanti.h"
#include "dbmanager/TabloListesi.h"
#include "store/FbError.h"
#include "store/Statement.h"

namespace dbmanager {

namespace {

// The folder part of a database path, with its separator; server paths may use either kind.
QString klasorKismi(const QString &path) {
    // Takes the later of the last slash and the last backslash, so mixed paths work:
    // "D:\Veri/KR.GDB" gives "D:\Veri/", and a path with neither gives an empty folder.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? QString() : path.left(cut + 1);
}

QString firmaOneki(int kind) {
    switch (kind) {
        case 1:
            return QStringLiteral("KRPER_");
        case 2:
            return QStringLiteral("KRMUH_");
        case 3:
            return QStringLiteral("KRDEM_");
        default:
            return {};
    }
}

}  // namespace

BaglantiYoneticisi::BaglantiYoneticisi(QObject *parent)
    : QObject(parent),
      sifreler_(sifreDosyasiYolu()),
      agac_(new BaglantiAgaci(this)),
      tablolar_(new TabloListesi(this)) {}

// The table list lets go of its connection before acik_ destroys every open one, so it never
// points at a destroyed connection.
BaglantiYoneticisi::~BaglantiYoneticisi() {
    tablolar_->doldur(nullptr);
    acik_.clear();
}

void BaglantiYoneticisi::ayarlariOku() {
    sifreler_.load();
    genel_.oku(sifreler_);
    agaciYukle();
}

void BaglantiYoneticisi::agaciYukle() {
    agac_->yukle(baglantilariOku(ayarlarIniYolu(), sifreler_), genel_);
}

void BaglantiYoneticisi::genelParametreleriYaz() {
    genel_.yaz(sifreler_);
}

// GenelAyarlar nodes take user, password and engine kind from the general parameters. A server
// database becomes "server:path", e.g. "srv" and "/db/a.gdb" give "srv:/db/a.gdb". YerelDosya is
// always embedded, and any other choice value is a server connection with the node's own values.
store::ConnectionParams BaglantiYoneticisi::parametreler(const BaglantiDugumu &node,
                                                         const TGenelParametreler &genel) {
    store::ConnectionParams p;
    p.charset = QStringLiteral("WIN1254");
    switch (node.secim) {
        case BaglantiKaydi::GenelAyarlar:
            p.embedded = genel.baglantiTuru == TGenelParametreler::Yerel;
            p.database = p.embedded ? node.veritabani : genel.sunucu + u':' + node.veritabani;
            p.user = genel.kullaniciAdi;
            p.password = genel.sifre;
            break;
        case BaglantiKaydi::YerelDosya:
            p.embedded = true;
            p.database = node.veritabani;
            p.user = node.kullanici;
            p.password = node.sifre;
            break;
        default:
            p.embedded = false;
            p.database = node.sunucu + u':' + node.veritabani;
            p.user = node.kullanici;
            p.password = node.sifre;
            break;
    }
    return p;
}

QStringList BaglantiYoneticisi::parametreSatirlari(const store::ConnectionParams &params) {
    return {QStringLiteral("user_name=") + params.user,
            QStringLiteral("password=") + params.password,
            QStringLiteral("lc_ctype=") + params.charset};
}

// The connection enters acik_ before it is made so drop can destroy it on every failure: a
// cancelled check, no attachment, or a thrown error, which is rethrown. Only top-level nodes get
// the check. Node and connection are linked only after success, and firm discovery runs last.
bool BaglantiYoneticisi::ac(BaglantiDugumu *node, const AdminKontrolFn &adminKontrol) {
    if (!node || node->tip == -1) return false;  // a general-ledger firm is no database
    if (node->acik) return true;
    acik_.push_back(std::make_unique<TDMBaglanti>(node->adi));
    TDMBaglanti *conn = acik_.back().get();
    auto drop = [&] {
        for (auto it = acik_.begin(); it != acik_.end(); ++it) {
            if (it->get() == conn) {
                acik_.erase(it);
                break;
            }
        }
    };
    const store::ConnectionParams params = parametreler(*node, genel_);
    try {
        conn->baglan(params);
        if (node->seviye() == 0 && adminKontrol && !adminKontrol(*conn, params)) {
            drop();
            return false;
        }
        if (!conn->bagli()) throw store::FbError(QStringLiteral("Veritabanı bağlantısı yok."));
    } catch (...) {
        drop();
        throw;
    }
    node->acik = true;
    node->nesne = conn;
    conn->dugum = node;
    aktifYap(conn);
    agac_->guncellendi(node);
    if (node->tip >= 1 && node->tip <= 3) firmalariBul(node);
    return true;
}

// Every firm is read and the statement closed before nodes are added. Each firm file sits in the
// parent's folder: folder "D:\Veri\", kind 1 and firm "ABC" give "D:\Veri\KRPER_ABC.GDB". Children
// copy the parent's choice value, server and credentials, so parametreler connects them the same
// way.
void BaglantiYoneticisi::firmalariBul(BaglantiDugumu *node) {
    TDMBaglanti *conn = node->nesne;
    struct Firma {
        QString adi, yil, unvan;
    };
    QVector<Firma> firms;
    {
        store::Statement st(conn->db(),
                            QStringLiteral("Select ADI, YIL, UNVAN from FIRMA Order by ADI"));
        st.open();
        while (st.next())
            firms.append({st.value(0).toString().trimmed(), st.value(1).toString().trimmed(),
                          st.value(2).toString().trimmed()});
    }
    const QString folder = klasorKismi(node->veritabani);
    const QString prefix = firmaOneki(node->tip);
    auto copyFrom = [&](BaglantiDugumu &child) {
        child.secim = node->secim;
        child.sunucu = node->sunucu;
        child.kullanici = node->kullanici;
        child.sifre = node->sifre;
    };
    for (const Firma &f : firms) {
        auto firm = std::make_unique<BaglantiDugumu>();
        firm->adi = f.adi;
        firm->aciklama = f.unvan;
        firm->veritabani = folder + prefix + f.adi + QStringLiteral(".GDB");
        // Kind 2 firms get -1, so ac refuses them; only their year nodes are databases.
        firm->tip = node->tip == 2 ? -1 : 0;
        copyFrom(*firm);
        BaglantiDugumu *added = agac_->cocukEkle(node, std::move(firm));
        if (node->tip != 1 && node->tip != 2) continue;
        // The firm's years follow one another as four-digit groups.
        for (qsizetype i = 0; i + 4 <= f.yil.size(); i += 4) {
            const QString year = f.yil.mid(i, 4);
            auto y = std::make_unique<BaglantiDugumu>();
            y->adi = year;
            y->aciklama =
                f.adi + QStringLiteral(" Firması ") + year + QStringLiteral(" Yılı Verileri");
            y->veritabani = folder + prefix + f.adi + year + QStringLiteral(".GDB");
            y->tip = 0;
            copyFrom(*y);
            agac_->cocukEkle(added, std::move(y));
        }
    }
}

// Windows are told to close, and the table list and current pointer are cleared, before the
// attachment ends; erasing from acik_ then destroys the object. A node without a connection is
// ignored, so kapat can call this for every child.
void BaglantiYoneticisi::baglantiyiBirak(BaglantiDugumu *node) {
    TDMBaglanti *conn = node->nesne;
    if (!conn) return;
    Q_EMIT baglantiKapaniyor(conn);
    if (tablolar_->baglanti() == conn) tablolar_->doldur(nullptr);
    if (aktif_ == conn) aktifYap(nullptr);
    conn->kapat();
    node->acik = false;
    node->nesne = nullptr;
    for (auto it = acik_.begin(); it != acik_.end(); ++it) {
        if (it->get() == conn) {
            acik_.erase(it);
            break;
        }
    }
}

// Only a top-level node has its children closed, depth first, and removed; a firm or year node
// closes just itself. Afterwards no connection is current until sec runs again.
void BaglantiYoneticisi::kapat(BaglantiDugumu *node) {
    if (!node || !node->acik) return;
    if (node->seviye() == 0) {
        // Children first: their windows close and their connections end before the tree
        // forgets them.
        std::function<void(BaglantiDugumu *)> closeChildren = [&](BaglantiDugumu *n) {
            for (auto &c : n->cocuklar) {
                closeChildren(c.get());
                baglantiyiBirak(c.get());
            }
        };
        closeChildren(node);
        agac_->cocuklariSil(node);
    }
    baglantiyiBirak(node);
    tablolar_->doldur(nullptr);
    aktifYap(nullptr);
    agac_->guncellendi(node);
}

// Skips the refill when the node's connection is already current and listed; a null or closed node
// makes no connection current.
void BaglantiYoneticisi::sec(BaglantiDugumu *node) {
    TDMBaglanti *conn = node ? node->nesne : nullptr;
    if (conn == aktif_ && tablolar_->baglanti() == conn) return;
    aktifYap(conn);
}

void BaglantiYoneticisi::aktifYap(TDMBaglanti *connection) {
    aktif_ = connection;
    tablolar_->doldur(connection);
    Q_EMIT aktifDegisti(connection);
}

// Each root closes with its children; the final clear destroys whatever is still in acik_.
void BaglantiYoneticisi::hepsiniKapat() {
    for (int i = 0; i < agac_->kokSayisi(); ++i)
        kapat(agac_->kok(i));
    acik_.clear();
}

bool BaglantiYoneticisi::acikMi(const TDMBaglanti *connection) const {
    for (const auto &c : acik_)
        if (c.get() == connection) return true;
    return false;
}

QList<TDMBaglanti *> BaglantiYoneticisi::kopukBaglantilar() const {
    QList<TDMBaglanti *> out;
    for (const auto &c : acik_)
        if (!c->yanitVeriyor()) out << c.get();
    return out;
}

bool BaglantiYoneticisi::yenidenBaglan(TDMBaglanti *connection) {
    // The windows' transactions belong to the lost attachment: they go first.
    Q_EMIT baglantiKapaniyor(connection);
    try {
        connection->yenidenBaglan();
        // The table list is refilled only when it showed this connection, since it was read
        // through the lost attachment.
        if (tablolar_->baglanti() == connection) tablolar_->doldur(connection);
    } catch (const store::FbError &) {
        return false;
    }
    return true;
}

}  // namespace dbmanager
