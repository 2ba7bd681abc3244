#pragma once

#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <memory>

#include "organizer/IKRSMSObject.h"

namespace organizer {

// The installed SMS component: the plugin library ZOZUVIDOR, found in the folder the setting
// SMS/BILESEN names, next to the program, in its lib/decldesk folder or in the program home.
// DECLDESK_SMS_COMPONENT may name the library file itself.
class SmsBileseni {
public:
    // Loads the component; nullptr when none is installed or it cannot be loaded (the reason
    // is not reported: the program simply runs without SMS).
    static std::unique_ptr<SmsBileseni> yukle();
    static std::unique_ptr<SmsBileseni> yukle(const QStringList &candidates);
    // Where yukle() looks, in order.
    static QStringList adaylar();
    // Why the last component library found could not be loaded (empty when none was found or
    // it loaded).
    static QString yuklemeHatasi();

    ~SmsBileseni();
    IKRSMSObject *nesne() const { return object_; }
    QString dosya() const { return loader_.fileName(); }

private:
    SmsBileseni() = default;
    QPluginLoader loader_;
    IKRSMSObject *object_ = nullptr;
};

}  // namespace organizer
