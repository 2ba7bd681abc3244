/*
 * Sends an SMS to the taxpayer row the dataset stands on. It reads the GSM number and titles from
 * the current row, warns and stops when there is no number, and otherwise hands sender and
 * recipient to SmsKomutlari, returning its answer.
 */
#include "declarations/ui/BeyannameSms.h"

#include "base/Prompter.h"
#include "organizer/SmsKomutlari.h"
#include "store/Dataset.h"

namespace declarations {

bool beyannameSms(store::Dataset &m, organizer::IKRSMSObject *sms, const QString &kullanici,
                  shell::Prompter &prompter) {
    // A closed, empty or unpositioned dataset yields an empty number, so it gets the same warning.
    const bool satir = m.isActive() && !m.isEmpty() && m.currentRow() >= 0;
    const QString gsm = satir ? m.text(QStringLiteral("GSM")).trimmed() : QString();
    if (gsm.isEmpty()) {
        prompter.warning(QStringLiteral("Kayıtlı GSM No Bulunamadı"));
        return false;
    }
    const QString unvan1 = m.text(QStringLiteral("UNVANI1"));
    organizer::SmsKomutlari komutlar(sms, prompter);
    return komutlar.tekAliciyaGonder({kullanici, unvan1},
                                     {m.text(QStringLiteral("GSMKOD")).trimmed(), gsm, unvan1,
                                      m.text(QStringLiteral("UNVANI2"))});
}

}  // namespace declarations
