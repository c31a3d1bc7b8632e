#pragma once
// The labels the notch's text buttons hand to the controller, which acts by the label: one table for both sides,
// so a button and the controller never drift apart.

#include <QString>

namespace V5EtiquettesDeLEncoche {
inline constexpr char16_t kExaminer[] = u"Examiner";
inline constexpr char16_t kIgnorer[] = u"Ignorer";  // the start of every dismissal label
inline constexpr char16_t kPlusDeChoix[] = u"…";
inline constexpr char16_t kVoirLAlerte[] = u"Voir l’alerte";
inline constexpr char16_t kToutRetirer[] = u"Tout retirer";
inline constexpr char16_t kVoirLApercu[] = u"Voir l’Aperçu";
inline constexpr char16_t kVoirStockage[] = u"Voir Stockage";
inline constexpr char16_t kVoirStatistiques[] = u"Voir Statistiques";

inline QString texte(const char16_t* etiquette) { return QString::fromUtf16(etiquette); }
}  // namespace V5EtiquettesDeLEncoche
