#pragma once

#include <QString>

namespace organizer {
class IKRSMSObject;
}
namespace shell {
class Prompter;
}
namespace store {
class Dataset;
}

namespace declarations {

// "SMS" of the declaration windows: opens the SMS component's message screen for the taxpayer
// the taxpayer cursor stands on. Without a mobile number: "Kayıtlı GSM No Bulunamadı"; without a
// component: the component's own message. True when the component took the message.
bool beyannameSms(store::Dataset &mukellefler, organizer::IKRSMSObject *sms,
                  const QString &kullanici, shell::Prompter &prompter);

}  // namespace declarations
