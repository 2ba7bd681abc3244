#pragma once

#include <QStringList>

namespace dbmanager {

// The statements a query window has run, with the one the editor shows.
class SorguGecmisi {
public:
    // A statement ran: appended and made current unless an equal one is already kept (then
    // that one becomes current). Returns true when it was appended.
    bool ekle(const QString &statement);
    // The user typed in the editor.
    void duzenlendi();
    // The previous entry (the last one after typing); empty when there is none.
    QString onceki();
    QString sonraki();

    bool oncekiVar() const;
    bool sonrakiVar() const;
    int konum() const { return konum_; }
    const QStringList &kayitlar() const { return kayitlar_; }

private:
    QStringList kayitlar_;
    int konum_ = -1;
    bool duzenlendi_ = false;
};

}  // namespace dbmanager
