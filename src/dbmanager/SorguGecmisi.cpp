/*
 * Keeps the run statements with a cursor, konum_, and an edited flag. ekle sets the cursor, and
 * onceki and sonraki move it. After typing, onceki jumps to the last entry and sonraki returns
 * nothing.
 */
#include "dbmanager/SorguGecmisi.h"

namespace dbmanager {

bool SorguGecmisi::ekle(const QString &statement) {
    duzenlendi_ = false;
    // A duplicate is not appended; the existing copy becomes current.
    const qsizetype existing = kayitlar_.indexOf(statement);
    if (existing >= 0) {
        konum_ = int(existing);
        return false;
    }
    kayitlar_ << statement;
    konum_ = int(kayitlar_.size()) - 1;
    return true;
}

void SorguGecmisi::duzenlendi() {
    duzenlendi_ = true;
}

QString SorguGecmisi::onceki() {
    if (kayitlar_.isEmpty()) return {};
    // With A, B and C and the cursor on A, typing then onceki returns C. At the first entry,
    // onceki returns it again.
    if (duzenlendi_ || konum_ < 0) {
        konum_ = int(kayitlar_.size()) - 1;
    } else if (konum_ > 0) {
        --konum_;
    }
    duzenlendi_ = false;
    return kayitlar_.at(konum_);
}

QString SorguGecmisi::sonraki() {
    if (kayitlar_.isEmpty() || duzenlendi_) return {};
    // At the last entry, sonraki returns that entry again.
    if (konum_ < int(kayitlar_.size()) - 1) ++konum_;
    return kayitlar_.at(konum_);
}

bool SorguGecmisi::oncekiVar() const {
    if (kayitlar_.isEmpty()) return false;
    return duzenlendi_ || konum_ > 0;
}

bool SorguGecmisi::sonrakiVar() const {
    return !duzenlendi_ && konum_ >= 0 && konum_ < int(kayitlar_.size()) - 1;
}

}  // namespace dbmanager
