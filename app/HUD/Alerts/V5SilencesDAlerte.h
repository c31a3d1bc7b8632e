#pragma once
// The alert memory across launches, in the suite "com.orvanel.etat" (kept for nothing else):
//   "orvanel.alertes.silences"  object key -> end of the silence, seconds since 1970 (a real number)
//   "orvanel.alertes.renvois"   object key -> counted dismissals (whole number)
//   "orvanel.alertes.paliers"   object key -> level when silenced (whole number)
// A key is absent when its map is empty. A stored value of another shape reads as an empty map (the whole map),
// and is replaced at the next write. Each operation opens the suite afresh. Main thread only.

#include "Date.h"
#include "V5DetecteurDAlerte.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>

namespace V5SilencesDAlerte {
inline constexpr const char* kCleSilences = "orvanel.alertes.silences";
inline constexpr const char* kCleRenvois = "orvanel.alertes.renvois";
inline constexpr const char* kClePaliers = "orvanel.alertes.paliers";

// The stored silences that end strictly after `maintenant`.
std::map<QString, Date> lire(Date maintenant);
// Stores the silences that end strictly after `maintenant`; removes the key when none does.
void ecrire(const std::map<QString, Date>& silences, Date maintenant);
V5DetecteurDAlerte::Memoire lireLaMemoire(Date maintenant);
// The silences as above, then the counts and the levels, whole.
void ecrire(const V5DetecteurDAlerte::Memoire& memoire, Date maintenant);
}  // namespace V5SilencesDAlerte

// The target of the silence menu's items: hands the chosen item's tag (its position in the menu, held in the
// item's property "tag") to `suite`.
class V5ChoixDeSilence : public QObject {
    Q_OBJECT
public:
    explicit V5ChoixDeSilence(std::function<void(int)> suite, QObject* parent = nullptr);

public slots:
    // An item without a whole-number tag is ignored.
    void choisir(const QObject* item);

private:
    std::function<void(int)> m_suite;
};
