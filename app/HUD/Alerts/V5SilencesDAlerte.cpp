/*
 * Carries the alert memory between its three maps and JSON objects in the state suite, and relays
 * a menu item's tag to a callback. Each map is read on its own, so a malformed one comes back
 * empty without affecting the other two. Silences are filtered against `maintenant` on reading and
 * on writing, whereas counts and levels pass through unfiltered.
 */
#include "V5SilencesDAlerte.h"

#include "Defaults/Defaults.h"

#include <QVariant>

#include <cmath>
#include <cstdint>
#include <limits>

namespace V5SilencesDAlerte {
namespace {
// Below this bound a double holds each whole number exactly. The bound itself is refused, since
// 2^53 + 1 also rounds to it.
constexpr double kEntierExact = 9007199254740992.0;  // 2^53

std::optional<std::int64_t> entier(const nlohmann::json& valeur)
{
    // Tested before is_number_integer, which is also true for unsigned values; without this branch
    // 2^63 would wrap to a negative number.
    if (valeur.is_number_unsigned()) {
        const auto v = valeur.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (valeur.is_number_integer()) return valeur.get<std::int64_t>();
    if (valeur.is_number_float()) {
        const double v = valeur.get<double>();
        // 3.0 reads as 3 and 3.5 is refused. The range test must precede the cast, because
        // converting a double that does not fit in 64 bits is undefined.
        if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < kEntierExact) return static_cast<std::int64_t>(v);
    }
    return std::nullopt;
}

std::map<QString, std::int64_t> lireLesEntiers(const Defaults& suite, const char* cle)
{
    const auto stocke = suite.value(cle);
    if (!stocke || !stocke->is_object()) return {};
    std::map<QString, std::int64_t> carte;
    for (const auto& [nom, valeur] : stocke->items()) {
        const auto n = entier(valeur);
        if (!n) return {};
        carte.emplace(QString::fromStdString(nom), *n);
    }
    return carte;
}

void ecrireLesEntiers(Defaults& suite, const char* cle, const std::map<QString, std::int64_t>& carte)
{
    if (carte.empty()) {
        // An absent key reads back as an empty map, so nothing is lost.
        suite.remove(cle);
        return;
    }
    nlohmann::json objet = nlohmann::json::object();
    for (const auto& [nom, n] : carte) objet[nom.toStdString()] = n;
    suite.setValue(cle, objet);
}

std::map<QString, Date> lireLesSilences(const Defaults& suite, Date maintenant)
{
    const auto stocke = suite.value(kCleSilences);
    if (!stocke || !stocke->is_object()) return {};
    std::map<QString, Date> silences;
    for (const auto& [nom, valeur] : stocke->items()) {
        // The type is checked before the end date: an expired number is merely skipped, but a
        // single non-number discards the whole map, including the silences already accepted.
        if (!valeur.is_number()) return {};
        const Date fin = Date::fromUnix(valeur.get<double>());
        if (fin > maintenant) silences.emplace(QString::fromStdString(nom), fin);
    }
    return silences;
}

void ecrireLesSilences(Defaults& suite, const std::map<QString, Date>& silences, Date maintenant)
{
    nlohmann::json objet = nlohmann::json::object();
    for (const auto& [nom, fin] : silences)
        if (fin > maintenant) objet[nom.toStdString()] = fin.toUnix();
    // The test is on the filtered object, so a map holding only expired silences also removes the
    // key.
    if (objet.empty())
        suite.remove(kCleSilences);
    else
        suite.setValue(kCleSilences, objet);
}
}  // namespace

std::map<QString, Date> lire(Date maintenant)
{
    const Defaults suite(Defaults::kStateSuite);
    return lireLesSilences(suite, maintenant);
}

void ecrire(const std::map<QString, Date>& silences, Date maintenant)
{
    Defaults suite(Defaults::kStateSuite);
    ecrireLesSilences(suite, silences, maintenant);
}

V5DetecteurDAlerte::Memoire lireLaMemoire(Date maintenant)
{
    const Defaults suite(Defaults::kStateSuite);
    return {
        .silences = lireLesSilences(suite, maintenant),
        .renvois = lireLesEntiers(suite, kCleRenvois),
        .paliers = lireLesEntiers(suite, kClePaliers),
    };
}

void ecrire(const V5DetecteurDAlerte::Memoire& memoire, Date maintenant)
{
    Defaults suite(Defaults::kStateSuite);
    ecrireLesSilences(suite, memoire.silences, maintenant);
    // Counts are kept even for subjects whose silence has ended, because dureeSuggeree relies on
    // them to propose a longer silence next time.
    ecrireLesEntiers(suite, kCleRenvois, memoire.renvois);
    ecrireLesEntiers(suite, kClePaliers, memoire.paliers);
}
}  // namespace V5SilencesDAlerte

V5ChoixDeSilence::V5ChoixDeSilence(std::function<void(int)> suite, QObject* parent)
    : QObject(parent), m_suite(std::move(suite))
{}

void V5ChoixDeSilence::choisir(const QObject* item)
{
    // Calling an empty std::function would throw.
    if (!item || !m_suite) return;
    const QVariant tag = item->property("tag");
    // A missing property yields an invalid variant that toInt() would turn into 0, the position of
    // the suggested duration, so the type is checked before converting.
    if (tag.typeId() == QMetaType::Int || tag.typeId() == QMetaType::LongLong) m_suite(tag.toInt());
}
