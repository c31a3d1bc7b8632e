#pragma once
// The install-location guard screen's state and every text it shows: why the product cannot run from where it is,
// what the install will do, and after a failed attempt the message and the two manual steps. Pure values.

#include "Install/V5Emplacement.h"
#include "Design/V5/V5Color.h"

#include <QString>

#include <optional>

struct V5EmplacementGarde {
    V5Emplacement emplacement = V5Emplacement::installee();
    std::optional<QString> echec;  // the failure message of the last attempt
    bool enCours = false;          // an attempt runs
    V5Tone tone{0xDD8A13, 0xF3A627};

    static QString surtitre();  // the eyebrow, before its upper-casing
    static QString titre();
    QString explication() const;  // the cause, then why the measures need the right place
    QString description() const;  // what the install will do
    QString boutonInstaller() const;
    // The install button is offered (normal state) and answers (no attempt running); Return follows it.
    bool montreInstaller() const { return !echec.has_value(); }
    bool peutInstaller() const { return montreInstaller() && !enCours; }

    static QString messageEchec(const QString& description);  // "L’installation n’a pas abouti : " + description
    static QString etape(int numero);                         // the text of manual step 1 or 2
    static QString etiquetteEtape(int numero);                // its accessibility label
    static QString ouvrirApplications();
    static QString montrerOuJeSuis();
    static QString jAiDeplace();

    friend bool operator==(const V5EmplacementGarde&, const V5EmplacementGarde&) = default;
};

namespace V5EmplacementGardeMesures {
inline constexpr V5Tone kOverviewTone{0xDD8A13, 0xF3A627};  // the buttons' accent, whatever the screen's tone
inline constexpr V5Tone kEchecTone{0xB22622, 0xFF6C61};
inline constexpr double kColumnSpacing = 24;
inline constexpr double kColumnMaxWidth = 600;
inline constexpr double kMargin = 32;
inline constexpr double kBrandSpacing = 8;
inline constexpr double kBrandSide = 22;
inline constexpr double kExplanationSpacing = 16;
inline constexpr double kStepsSpacing = 8;
inline constexpr double kRowSpacing = 8;
inline constexpr double kQuietMinimumGap = 12;
inline constexpr double kStepDisc = 18;
inline constexpr double kTitleSize = 28;
}  // namespace V5EmplacementGardeMesures
