/*
 * Computes the texts and small values of the local data card and the engine sheet from a stored
 * index, an engine standing and a byte count. The functions keep no state; V5SettingsContent calls
 * them and packs the results for QML. The announced size comes from a constant and serves the
 * download and sheet texts, while sizeRow() shows only what was measured.
 */
#include "Settings/Views/V5SettingsLocal.h"

#include "AI/LocalAIEngine.h"
#include "Account/Views/V5CompteCartes.h"
#include "Defaults/Defaults.h"
#include "Design/V5/V5Format.h"
#include "Design/V5/V5Status.h"
#include "Settings/SettingsKeys.h"
#include "SystemWords.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace V5SettingsLocal {

QStringList retentionOptions()
{
    QStringList labels;
    // The order is the meaning: the store holds the position, not the days, so 1 stands for 30
    // days. Inserting a value would change what existing stored indexes select.
    for (const long long days : {7LL, 30LL, 90LL}) labels.push_back(QString::asprintf("%lld jours", days));
    return labels;
}

int retentionSelection(const Defaults& defaults)
{
    const std::optional<std::int64_t> stored = defaults.wholeNumberValue(SettingsKeys::kHistoryRange);
    if (!stored) return 1;
    // The range is checked on the 64-bit value before the cast. Cast first, 4294967298 would
    // usually become 2 and select 90 days; here it gives -1, as does a stored 5.
    return *stored >= 0 && *stored <= 2 ? static_cast<int>(*stored) : -1;
}

QString announcedSize()
{
    const V5Format::SizeText size = V5Format::size(LocalAIEngine::kExpectedModelBytes);
    return size.value + u' ' + size.unit;
}

// The results are filled by position: status, badge, bar, progress, detail. Reordering the fields
// of EngineBlock would shift these values.
EngineBlock engineBlock(const V5SettingsEngineStanding& standing)
{
    using Kind = V5SettingsEngineStanding::Kind;
    auto status = [](V5Status s) { return static_cast<int>(s); };
    switch (standing.kind) {
    case Kind::downloading:
        // Only this state shows a bar. The clamp keeps a progress reported as 1.2 at 1.0, within
        // the range the field promises.
        return {status(V5Status::progress), u"téléchargement"_s, true, std::clamp(standing.progress, 0.0, 1.0),
                u"Le modèle pèse environ "_s + announcedSize() +
                    u". Il est téléchargé une seule fois, puis utilisé hors ligne."_s};
    case Kind::missing: return {status(V5Status::unknown), u"indisponible"_s, false, 0, standing.reason};
    case Kind::checking:
        return {status(V5Status::progress), u"vérification"_s, false, 0,
                u"Orvanel vérifie si le modèle est présent sur "_s + SystemWords::thisComputer() + u'.'};
    case Kind::ready: return {status(V5Status::ok), u"actif"_s, false, 0, u"Tout est calculé ici"_s};
    case Kind::paused:
        return {status(V5Status::suspended), u"en pause"_s, false, 0,
                u"Le téléchargement reprendra depuis le début — le service qui le sert ne sait pas reprendre en "
                u"cours de route."_s};
    }
    // Reached only by a kind without a case; it gives status 0, empty texts and no bar.
    return {};
}

SizeRow sizeRow(std::optional<std::int64_t> modelBytes)
{
    // Zero and negative counts are treated like an absent one, so an empty model folder does not
    // read as a size.
    if (!modelBytes || *modelBytes < 1) return {false, u"pas encore téléchargé"_s, {}};
    const V5Format::SizeText size = V5Format::size(*modelBytes);
    return {true, size.value, size.unit + u" sur "_s + SystemWords::thisComputer()};
}

QString modelLine() { return V5CompteCartes::modelShortName() + u" · processeur · aucun serveur"_s; }

QString sheetTitle() { return V5CompteCartes::modelShortName() + u" tourne dans Orvanel"_s; }

// Uses the announced size, so the sheet reads the same before, during and after the download.
QString sheetBody()
{
    return u"Le modèle est chargé dans le processus d’Orvanel — pas de serveur, pas d’appel réseau au moment de "
           u"répondre. Il occupe environ "_s +
           announcedSize() + u" sur "_s + SystemWords::thisComputer() + u", téléchargés une seule fois."_s;
}

QString sheetReads() { return u"Les réponses n’utilisent que les relevés de "_s + SystemWords::thisComputer() + u'.'; }

}  // namespace V5SettingsLocal
