// A recording SMS component: it takes everything the program hands the SMS component and writes
// each operation with its arguments as one line to a file, so the whole path of a message can be
// followed without a message provider (demo runs, tests). It sends nothing and shows no window.
//
// The file: ZOZUVIDOR_KAYIT when set, else SMS/zozuvidor.txt in the program home. The property
// "calls" holds the same lines; the operations named in "fail" (or in ZOZUVIDOR_HATA, separated
// by commas) return a failure status, those in "raise" (or ZOZUVIDOR_ISTISNA) throw.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QtPlugin>
#include <stdexcept>

#include "base/ProgramSettings.h"
#include "organizer/IKRSMSObject.h"

class CoKRSMSObject : public QObject, public organizer::IKRSMSObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IKRSMSObject_iid)
    Q_INTERFACES(organizer::IKRSMSObject)
    Q_PROPERTY(QStringList calls MEMBER calls_)
    Q_PROPERTY(QStringList fail MEMBER fail_)
    Q_PROPERTY(QStringList raise MEMBER throw_)
    Q_PROPERTY(QString file READ file)

public:
    CoKRSMSObject() {
        const auto list = [](const char *env) {
            return qEnvironmentVariable(env).split(u',', Qt::SkipEmptyParts);
        };
        fail_ = list("ZOZUVIDOR_HATA");
        throw_ = list("ZOZUVIDOR_ISTISNA");
    }

    QString file() const {
        const QString env = qEnvironmentVariable("ZOZUVIDOR_KAYIT");
        if (!env.isEmpty()) return env;
        return QDir(shell::programHome()).filePath(QStringLiteral("SMS/zozuvidor.txt"));
    }

    int SetProgramName(const QString &a) override {
        return rec(QStringLiteral("SetProgramName"), {a});
    }
    int SetCompanyName(const QString &a) override {
        return rec(QStringLiteral("SetCompanyName"), {a});
    }
    int SetProgramNumber(int n) override {
        return rec(QStringLiteral("SetProgramNumber"), {QString::number(n)});
    }
    int SendToOne(const QString &phone, int o1, int o2, const QString &t1, const QString &t2,
                  const QString &subject, const QString &relation) override {
        return rec(QStringLiteral("SendToOne"),
                   {phone, QString::number(o1), QString::number(o2), t1, t2, subject, relation});
    }
    int SetUserName(const QString &a) override { return rec(QStringLiteral("SetUserName"), {a}); }
    int EndRecipientList() override { return rec(QStringLiteral("EndRecipientList"), {}); }
    int BeginRecipientList() override { return rec(QStringLiteral("BeginRecipientList"), {}); }
    int SetRecipientCaption(const QString &a) override {
        return rec(QStringLiteral("SetRecipientCaption"), {a});
    }
    int AddRecipient(int n, const QString &t1, const QString &t2, const QString &relation,
                     const QString &phone, const QString &display) override {
        return rec(QStringLiteral("AddRecipient"),
                   {QString::number(n), t1, t2, relation, phone, display});
    }
    int ShowReports(QWidget *) override { return rec(QStringLiteral("ShowReports"), {}); }
    int SendToList() override { return rec(QStringLiteral("SendToList"), {}); }

private:
    int rec(const QString &op, const QStringList &args) {
        if (throw_.contains(op)) throw std::runtime_error("ZOZUVIDOR: " + op.toStdString());
        const QString line = args.isEmpty() ? op : op + u'(' + args.join(u',') + u')';
        calls_ << line;
        const QString path = file();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return 5;
        f.write((line + u'\n').toUtf8());
        if (!f.flush()) return 5;
        return fail_.contains(op) ? -2147467259 : 0;
    }
    QStringList calls_, fail_, throw_;
};

#include "ZozuvidorKayitci.moc"
