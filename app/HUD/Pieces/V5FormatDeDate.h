#pragma once
// The notch's shared date formats: one formatter per (template, locale) and one list of short weekday names per
// locale, each made once and kept for the process. A template is a skeleton ("jmm", "EEEdMMM"): the locale
// decides the order, the separators and the 12- or 24-hour style. Safe from any thread.

#include "Date.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <memory>

class V5FormateurDeDate {
public:
    virtual ~V5FormateurDeDate() = default;
    // The instant's local time in `zone`, in this formatter's pattern and locale; empty for an instant that is
    // not a finite number.
    virtual QString texte(Date instant, const QTimeZone& zone) const = 0;
    virtual QString motif() const = 0;  // the locale's pattern for the template
};

namespace V5FormatDeDate {
std::shared_ptr<const V5FormateurDeDate> formateur(const QString& modele, const QLocale& locale);
// Seven names, Sunday first, as the locale gives them ("dim.", "lun." … in French).
QStringList joursCourts(const QLocale& locale);
// The names given, or the French initials D, L, M, M, J, V, S when they are not seven non-empty names.
QStringList joursCourtsOuInitiales(const QStringList& donnes);
}  // namespace V5FormatDeDate
