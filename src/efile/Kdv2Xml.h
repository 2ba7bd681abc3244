#pragma once

#include "efile/ListeliGovde.h"

namespace efile {

// The KDV2 return's body ("KDV2_3"): reads the header and the three lists of a batch of returns
// (full and partial withholding by rate, the sellers by name) and writes <ozel> with its
// sections and the header's totals. A row the administration could not read (a withholding
// ratio that is not a fraction, a seller's number of the wrong length) stops the write with a
// message naming it.
class Kdv2Xml : public ListeliGovde {
public:
    enum Liste { Tevkifat, KismiTevkifat, Mukellefler };

    Kdv2Xml();
    void govde(XmlMetni &xml, const Kayit &baslik, int id) const override;

    // The whole-number formats of this body: rounded half away from zero, "-" before a negative
    // value, zero "0"; the second with one blank before the end tag.
    static QString tamTutar(double deger);
    static QString bosluklaTamTutar(double deger) { return tamTutar(deger) + u' '; }
};

}  // namespace efile
