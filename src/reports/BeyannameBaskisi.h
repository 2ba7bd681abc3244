#pragma once

#include <QString>
#include <QVariant>

namespace declarations {
class Beyanname;
}

namespace reports {

class TDMRapor;

// Makes a saved declaration the one its kind's datasets show, as printing needs it: its
// taxpayer becomes the active one, the header dataset is reopened on that taxpayer's
// declarations and positioned on it, and the child datasets are opened on it. False when the
// kind has no declaration with that ID.
bool beyannameyiBaskiyaAc(declarations::Beyanname &beyanname, const QVariant &id);

// Loads the kind's print template from the report folder into the engine. False with a
// message when the file cannot be read; a missing file leaves the engine empty.
bool beyannameSablonunuYukle(TDMRapor &rapor, const declarations::Beyanname &beyanname,
                             QString *error);

}  // namespace reports
