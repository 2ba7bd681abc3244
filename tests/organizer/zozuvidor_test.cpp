// A stand-in SMS component for the tests: records every call with its arguments and fails the
// operations named in its "fail" property.

#include <QObject>
#include <QStringList>
#include <QtPlugin>

#include "organizer/IKRSMSObject.h"

// Implements the SMS interface as a Qt plugin in which every method goes through rec, which logs
// the operation and its arguments in calls_ and fails it when its name is in fail_. Both lists are
// Qt properties, so tests read the log and choose the failing operations at run time without
// linking to this class.
class CoKRSMSObject : public QObject, public organizer::IKRSMSObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IKRSMSObject_iid)
    Q_INTERFACES(organizer::IKRSMSObject)
    Q_PROPERTY(QStringList calls MEMBER calls_)
    Q_PROPERTY(QStringList fail MEMBER fail_)

public:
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
    // The widget argument is neither used nor logged.
    int ShowReports(QWidget *) override { return rec(QStringLiteral("ShowReports"), {}); }
    int SendToList() override { return rec(QStringLiteral("SendToList"), {}); }

private:
    int rec(const QString &op, const QStringList &args) {
        // Calls without arguments are logged by bare name, the others as "Name(a,b,...)", e.g.
        // SetProgramNumber(2009) logs "SetProgramNumber(2009)".
        calls_ << (args.isEmpty() ? op : op + u'(' + args.join(u',') + u')');
        // Matching is by operation name only, so naming "AddRecipient" fails every recipient; the
        // call is logged whether it fails or not.
        return fail_.contains(op) ? -2147467259 : 0;
    }
    QStringList calls_, fail_;
};

#include "zozuvidor_test.moc"
