/*
 * Turns readings that may be missing into the French texts of the cards, without touching the
 * machine or keeping state. The three list builders return label and value pairs and lean on the
 * smaller functions for composed values such as the processor or the time zone. A missing reading
 * becomes a dash or a fixed phrase, never a dropped row, so the length of each list is constant.
 * Sizes take two routes: the large figure is split here into number and unit, while sizes inside
 * sentences are formatted by LocalFootprint.
 */
#include "Account/Views/V5CompteCartes.h"

#include "AI/MLXEngine.h"
#include "Design/V5/V5Format.h"
#include "System/LocalFootprint.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5CompteCartes {

QString pucEtCoeurs(const std::optional<QString>& brand, std::optional<int> cores)
{
    // The row's label says "Processeur": an unread brand is no name.
    const bool named = brand && !brand->isEmpty();
    // A count below 1 is treated like an unread one. The dereferences below rely on this return.
    if (!cores || *cores < 1) return named ? *brand : u"—"_s;
    const QString count = QString::number(*cores) + u" cœurs"_s;
    return named ? *brand + u" · "_s + count : count;
}

QString zonePlace(const QString& timeZoneId)
{
    const QStringList parts = timeZoneId.split(u'/', Qt::SkipEmptyParts);
    // "America/Argentina/Buenos_Aires" becomes "Buenos Aires". An identifier that is empty or only
    // slashes has no part and is kept as it stands.
    QString place = parts.isEmpty() ? timeZoneId : parts.last();
    return place.replace(u'_', u' ');
}

std::vector<Fait> faitsMachine(const Machine& m)
{
    const auto gigabytes = [](std::optional<std::int64_t> value) {
        return value ? QString::number(*value) + u" Go"_s : u"—"_s;
    };
    return {
        {u"Modèle"_s, m.modelName},
        {u"Processeur"_s, pucEtCoeurs(m.processorBrand, m.physicalCores)},
        {u"Mémoire"_s, m.memoryBytes ? V5Format::memoryFigure(*m.memoryBytes) + u" Go"_s : u"—"_s},
        {u"Disque"_s, gigabytes(m.diskGB)},
        {u"Système"_s, m.osVersion},
        {u"Allumé depuis"_s, m.uptime.value_or(u"—"_s)},
        {u"Langue · fuseau"_s, m.language.value_or(u"—"_s) + u" · "_s + zonePlace(m.timeZoneId)},
        {u"Numéro de série"_s, m.serialNumber.value_or(u"—"_s)},
    };
}

Taille taille(std::optional<std::int64_t> historyBytes)
{
    // An unread size stays unmeasured with empty texts, unlike a measured 0, which reads "< 1" Mo.
    if (!historyBytes) return {};
    // Units are decimal: 2'400'000 bytes read "2" Mo, and 1'500'000'000 bytes reach the last
    // branch as 1.5 Go.
    const double megabytes = static_cast<double>(*historyBytes) / 1'000'000.0;
    if (megabytes < 1) return {true, u"< 1"_s, u"Mo"_s};
    if (megabytes < 1000) return {true, QString::number(static_cast<std::int64_t>(std::round(megabytes))), u"Mo"_s};
    return {true, V5Format::oneDecimal(megabytes / 1000), u"Go"_s};
}

QString tailleLegende(const Taille& taille) { return taille.unit + u" d’historique local"_s; }

int retentionDays(int historyRange)
{
    static constexpr int kDays[] = {7, 30, 90};
    // The clamp keeps the index inside the table whatever integer was stored: -4 gives 7 days, 9
    // gives 90.
    return kDays[std::clamp(historyRange, 0, 2)];
}

std::vector<Fait> faitsDonnees(int historyRange, std::optional<std::int64_t> conversations)
{
    return {
        {u"Conservation"_s, QString::number(retentionDays(historyRange)) + u" jours"_s},
        {u"Conversations"_s, conversations ? QString::number(*conversations) : u"—"_s},
    };
}

bool peutEffacer(std::optional<std::int64_t> historyBytes, std::optional<std::int64_t> conversations)
{
    // A size that could be read is enough, even 0; without one, at least one conversation is
    // needed.
    return historyBytes.has_value() || conversations.value_or(0) > 0;
}

QString sujetEffacement(std::optional<std::int64_t> historyBytes, std::optional<std::int64_t> conversations)
{
    QStringList parts;
    if (const std::optional<QString> size = LocalFootprint::formatted(historyBytes)) parts.append(*size);
    if (conversations && *conversations > 0)
        parts.append(QString::number(*conversations) + u" conversation"_s + (*conversations == 1 ? u""_s : u"s"_s));
    // With neither a size nor a conversation to name, the phrase covers the whole local history.
    return parts.isEmpty() ? u"Tout l’historique local"_s : parts.join(u" · "_s);
}

QString consequenceEffacement()
{
    return u"Les mesures conservées par le service et toutes vos conversations avec l’assistant sont supprimées de ce "
           u"disque, définitivement. Vos réglages, votre profil et le moteur de réponses restent en place."_s;
}

QString texteEchec(const std::vector<QString>& failures)
{
    if (failures.empty()) return {};
    return u"Rien n’a été effacé pour "_s + QStringList(failures.begin(), failures.end()).join(u" ni "_s) + u"."_s;
}

QString modelShortName(const QString& modelId)
{
    const QStringList slashes = modelId.split(u'/', Qt::SkipEmptyParts);
    const QString last = slashes.isEmpty() ? modelId : slashes.last();
    // "org/Model-7B-Instruct" gives "Model-7B"; a name with a single part is returned alone.
    return last.split(u'-', Qt::SkipEmptyParts).mid(0, 2).join(u'-');
}

QString modelShortName() { return modelShortName(QString::fromLatin1(MLXEngine::kModelID)); }

QString poidsMoteur(std::optional<std::int64_t> modelBytes)
{
    return LocalFootprint::formatted(modelBytes).value_or(u"pas encore téléchargé"_s);
}

std::vector<Fait> faitsApplication(std::optional<std::int64_t> modelBytes)
{
    return {
        {u"Moteur"_s, modelShortName() + u" · processeur"_s},
        {u"Poids du moteur"_s, poidsMoteur(modelBytes)},
    };
}

}  // namespace V5CompteCartes
