#include "store/FbError.h"

#include <firebird/Interface.h>

#include <QStringDecoder>

#include "store/Cp1254.h"

namespace store {

FbError::FbError(const QString &message, QVector<long> codes, int sqlCode)
    : std::runtime_error(message.toStdString()),
      message_(message),
      codes_(std::move(codes)),
      sqlCode_(sqlCode) {}

FbError FbError::valueRejected(const QString &message) {
    FbError e(message);
    e.valueRejected_ = true;
    return e;
}

QString FbError::decodeServerText(const QByteArray &bytes, bool utf8Connection) {
    if (utf8Connection) return QString::fromUtf8(bytes);
    // WIN1254 text is hardly ever valid UTF-8 once it holds a Turkish letter; a message that is
    // valid UTF-8 with letters beyond ASCII carries a file name from the system.
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError()) return text;
    }
    return fromCp1254(bytes);
}

FbError FbError::fromStatus(const Firebird::IStatus *status, bool utf8Connection) {
    QVector<long> codes;
    const intptr_t *v = const_cast<Firebird::IStatus *>(status)->getErrors();
    // The vector is a list of (argument kind, value) pairs; string kinds carry pointers.
    while (v && *v != isc_arg_end) {
        const intptr_t kind = v[0];
        if (kind == isc_arg_gds) codes.append(static_cast<long>(v[1]));
        if (kind == isc_arg_cstring) {
            v += 3;
        } else {
            v += 2;
        }
    }
    char buffer[2048];
    Firebird::IUtil *util = Firebird::fb_get_master_interface()->getUtilInterface();
    util->formatStatus(buffer, sizeof buffer, const_cast<Firebird::IStatus *>(status));
    const QString text = decodeServerText(QByteArray(buffer), utf8Connection).trimmed();
    const int sqlCode = codes.isEmpty()
                            ? 0
                            : static_cast<int>(isc_sqlcode(reinterpret_cast<const ISC_STATUS *>(
                                  const_cast<Firebird::IStatus *>(status)->getErrors())));
    return FbError(text, codes, sqlCode);
}

bool FbError::isLockConflict() const {
    return hasCode(fbcodes::LockConflict) || hasCode(fbcodes::UpdateConflict) ||
           hasCode(fbcodes::ConcurrentUpdate) || hasCode(fbcodes::RecordLocked);
}

bool FbError::isFileInUse() const {
    return hasCode(fbcodes::FileInUse);
}

bool FbError::isLoginRejected() const {
    return hasCode(fbcodes::LoginRejected);
}

bool FbError::isConnectionLost() const {
    static constexpr long kLost[] = {
        335544726,  // error reading data from the connection
        335544727,  // error writing data to the connection
        335544741,  // connection lost to database
        335544856,  // connection shutdown
        335544648,  // connection lost to pipe server
        335544528,  // database shutdown
        335544324,  // invalid database handle: what a lost attachment answers after that
    };
    for (long code : kLost)
        if (hasCode(code)) return true;
    return false;
}

namespace {

// Turkish lead texts for the database errors a user meets most, in the order they are looked
// for: the first code of the list found anywhere in the status vector chooses the text.
struct Lead {
    std::initializer_list<long> codes;
    const char16_t *text;
};

const Lead kLeads[] = {
    {{fbcodes::LockConflict, fbcodes::UpdateConflict, fbcodes::ConcurrentUpdate,
      fbcodes::RecordLocked},
     u"Bu kayıt şu anda başka bir kullanıcı tarafından değiştiriliyor..! Kayıt serbest kalınca "
     u"tekrar deneyiniz..!"},
    {{fbcodes::FileInUse},
     u"Veritabanı dosyası başka bir program tarafından açık. Bir veritabanını birden çok program "
     u"veya bilgisayar ile ortak kullanmak için \"Sunucu\" bağlantısını seçiniz..!"},
    {{fbcodes::LoginRejected}, u"Veritabanı kullanıcı adı veya şifresi kabul edilmedi..!"},
    {{fbcodes::BadDbFormat},
     u"Seçilen dosya bir Firebird veritabanı değil ya da bu sürümle açılamıyor..!"},
    {{fbcodes::IoError},
     u"Veritabanı dosyası açılamadı: dosya yok, belirtilen yerde değil ya da erişim izni "
     u"yok..!"},
    {{fbcodes::NetworkError, fbcodes::ConnectFailed},
     u"Veritabanı sunucusuna ulaşılamadı. Sunucu adını, ağ bağlantısını ve sunucunun "
     u"çalıştığını kontrol ediniz..!"},
    {{fbcodes::NetReadError, fbcodes::NetWriteError, fbcodes::ConnectionLost, fbcodes::Shutdown,
      fbcodes::PipeLost, fbcodes::DatabaseShutdown, fbcodes::BadDbHandle},
     u"Veritabanı ile bağlantı koptu. Bağlantıyı kontrol edip programı yeniden "
     u"başlatınız..!"},
    {{fbcodes::NoPermission}, u"Bu işlem için veritabanında yetkiniz yok..!"},
    {{fbcodes::UniqueKey}, u"Aynı anahtar değerine sahip başka bir kayıt var..!"},
    {{fbcodes::ForeignKey}, u"Bu kayda başka kayıtlar bağlı ya da bağlandığı kayıt bulunamadı..!"},
    {{fbcodes::NotValid, fbcodes::CheckConstraint},
     u"Bir alanın değeri kabul edilmedi: boş bırakılamaz ya da izin verilen değerlerin "
     u"dışında..!"},
    {{fbcodes::ArithOverflow}, u"Değer alanına sığmıyor: sayı çok büyük ya da metin çok uzun..!"},
    {{fbcodes::TableUnknown}, u"SQL cümlesindeki tablo veya görünüm veritabanında yok..!"},
    {{fbcodes::ColumnUnknown}, u"SQL cümlesindeki alan adı tabloda yok..!"},
    {{fbcodes::TokenUnknown, fbcodes::DsqlError}, u"SQL cümlesinde hata var..!"},
};

}  // namespace

QString FbError::userLead() const {
    for (const Lead &l : kLeads)
        for (long code : l.codes)
            if (hasCode(code)) return QString::fromUtf16(l.text);
    return {};
}

QString FbError::userText() const {
    const QString lead = userLead();
    return lead.isEmpty() ? message_ : lead + QStringLiteral("\n\n") + message_;
}

}  // namespace store
