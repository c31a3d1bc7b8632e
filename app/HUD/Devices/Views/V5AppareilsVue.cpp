/*
 * Turns device records into the texts, colours and gauge lengths to display, without keeping any
 * state. essentiel sums up a whole list around the device leDecisif picks, and ligne describes a
 * single one; both go through statut, lecture and teinte, so a device has the same reading and
 * colour in either place. The levels of a disconnected device count for neither its status, its
 * reading nor its gauge.
 */
#include "V5AppareilsVue.h"

#include "HUD/Pieces/V5EncreCoquille.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace V5AppareilsVue {

V5Status statut(const V5Appareil& appareil)
{
    if (!appareil.connecte()) return V5Status::unknown;
    const std::optional<std::int64_t> n = appareil.niveauCritique();
    if (!n) return V5Status::unknown;
    // Levels are whole numbers, so below 21 is the same limit as the 20 or less of
    // V5Appareils::ordonner: 20 is critical, 21 and 34 are warnings, 35 is ok.
    if (*n < 21) return V5Status::critical;
    if (*n < 35) return V5Status::warning;
    return V5Status::ok;
}

QString lecture(const V5Appareil& appareil)
{
    if (!appareil.connecte()) return u"Déconnecté"_s;
    if (const std::optional<std::int64_t> n = appareil.niveauCritique()) return QString::number(*n) + u" %"_s;
    return u"Connecté"_s;
}

// The parts follow the enum's order because the levels are in a std::map, as in "gauche 80 ·
// droite 75 · boîtier 40". The main level has no label, so a device with that one alone gives an
// empty text.
QString detail(const V5Appareil& appareil)
{
    QStringList parties;
    for (const auto& [emplacement, niveau] : appareil.niveaux()) {
        switch (emplacement) {
        case V5EmplacementDeBatterie::principal: break;
        case V5EmplacementDeBatterie::gauche: parties << u"gauche "_s + QString::number(niveau); break;
        case V5EmplacementDeBatterie::droite: parties << u"droite "_s + QString::number(niveau); break;
        case V5EmplacementDeBatterie::boitier: parties << u"boîtier "_s + QString::number(niveau); break;
        }
    }
    return parties.join(u" · "_s);
}

V5DynColor teinte(V5Status statut)
{
    switch (statut) {
    case V5Status::ok: return V5Color::dyn(0x006744, 0x51D79C);
    case V5Status::warning:
    case V5Status::locked: return V5Color::dyn(0xDD8A13, 0xF3A627);
    case V5Status::critical: return V5Color::dyn(0xB22622, 0xFF6C61);
    case V5Status::info:
    case V5Status::progress: return V5Color::dyn(0x229BC2, 0x48C4EB);
    case V5Status::partial: return V5Color::dyn(0x6D58CE, 0x8D79F2);
    case V5Status::unknown: return V5EncreCoquille::faible;
    case V5Status::stale:
    case V5Status::suspended: return V5Color::dyn(0x5E636C, 0xB0B5BF);
    }
    // Serves only a value outside the cases above; with no default there, a compiler can warn
    // about a status left out.
    return V5EncreCoquille::faible;
}

// Buds at 20 and 60 give "20 %, gauche 20, droite 60, niveau critique". The detail is left out
// with a single level, which the reading already states.
QString voix(const V5Appareil& appareil, V5Status statut, const QString& detail)
{
    QStringList parties{lecture(appareil)};
    if (appareil.niveaux().size() > 1) parties << detail;
    if (statut == V5Status::warning) parties << u"niveau bas"_s;
    if (statut == V5Status::critical) parties << u"niveau critique"_s;
    return parties.join(u", "_s);
}

std::optional<std::size_t> leDecisif(const std::vector<V5Appareil>& appareils)
{
    std::optional<std::size_t> decisif;
    for (std::size_t i = 0; i < appareils.size(); ++i) {
        const std::optional<std::int64_t> n = appareils[i].niveauCritique();
        if (!appareils[i].connecte() || !n) continue;
        // The strict comparison keeps the first of equal levels. decisif only ever holds the index
        // of a device that has a level, so the dereference has a value.
        if (!decisif || *n < *appareils[*decisif].niveauCritique()) decisif = i;
    }
    return decisif;
}

// Maps 0 to 100 onto a length of 0 to 40 with a floor of 4: 50 gives 20, while 10 and anything
// lower give 4.
double remplissage(std::int64_t niveau) { return std::max(4.0, double(niveau) * 40.0 / 100.0); }

Essentiel essentiel(const std::vector<V5Appareil>& appareils)
{
    Essentiel e;
    const auto connectes =
        std::count_if(appareils.begin(), appareils.end(), [](const V5Appareil& a) { return a.connecte(); });
    // Two connected devices out of three give the figure "2" and the legend "1 déconnecté"; the
    // plural starts at two.
    const auto deconnectes = std::int64_t(appareils.size()) - connectes;
    e.figure = QString::number(connectes);
    e.legende = deconnectes == 0
                    ? u"tous connectés"_s
                    : QString::number(deconnectes) + (deconnectes >= 2 ? u" déconnectés"_s : u" déconnecté"_s);
    // These values stand when no connected device has a level; otherwise the block below replaces
    // them.
    e.teinte = V5EncreCoquille::faible;
    e.legendeDuDecisif = u"aucun niveau publié"_s;
    if (const std::optional<std::size_t> i = leDecisif(appareils)) {
        const V5Appareil& a = appareils[*i];
        e.aUnDecisif = true;
        e.glyphe = a.glyphe();
        e.lecture = lecture(a);
        e.teinte = teinte(statut(a));
        e.legendeDuDecisif = a.niveaux().size() >= 2 ? a.nom() + u" · "_s + detail(a) : a.nom();
    }
    return e;
}

Ligne ligne(const V5Appareil& appareil)
{
    const V5Status s = statut(appareil);
    Ligne l;
    l.nom = appareil.nom();
    l.nomSemiGras = s == V5Status::critical;
    l.encreDuNom = appareil.connecte() ? V5EncreCoquille::forte : V5EncreCoquille::faible;
    const QString d = detail(appareil);
    if (appareil.niveaux().size() >= 2) l.detail = d;
    // Without a connection or a level the gauge keeps its initial value, even if the record still
    // holds levels that the detail shows.
    if (const std::optional<std::int64_t> n = appareil.niveauCritique(); n && appareil.connecte())
        l.jauge = remplissage(*n);
    l.lecture = lecture(appareil);
    l.teinte = teinte(s);
    l.voix = voix(appareil, s, d);
    return l;
}

}  // namespace V5AppareilsVue
