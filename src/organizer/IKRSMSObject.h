#pragma once

#include <QString>
#include <QtPlugin>

class QWidget;

namespace organizer {

// The SMS component's interface. The component is a separate library of the same maker
// (ZOZUVIDOR, class CoKRSMSObject) that owns the message windows, the sending and the sent
// message reports; the program only hands it recipients and context. Every operation returns a
// status: 0 for success, anything else for failure. Text arguments are Unicode.
class IKRSMSObject {
public:
    virtual ~IKRSMSObject() = default;

    virtual int SetProgramName(const QString &programCode) = 0;
    virtual int SetCompanyName(const QString &companyName) = 0;
    virtual int SetProgramNumber(int programNumber) = 0;
    virtual int SendToOne(const QString &phone, int option1, int option2, const QString &title1,
                          const QString &title2, const QString &subject,
                          const QString &relation) = 0;
    virtual int SetUserName(const QString &userName) = 0;
    virtual int EndRecipientList() = 0;
    virtual int BeginRecipientList() = 0;
    virtual int SetRecipientCaption(const QString &caption) = 0;
    virtual int AddRecipient(int number, const QString &title1, const QString &title2,
                             const QString &relation, const QString &phone,
                             const QString &display) = 0;
    virtual int ShowReports(QWidget *caller) = 0;
    virtual int SendToList() = 0;
};

}  // namespace organizer

#define IKRSMSObject_iid "tr.com.zelko.IKRSMSObject/1.0"
Q_DECLARE_INTERFACE(organizer::IKRSMSObject, IKRSMSObject_iid)
