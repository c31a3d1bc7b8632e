/*
 * Turns the weather state and a reading into descriptions ready to draw: texts, symbols, colours,
 * sizes and button ids. aiguiller chooses which content to show; for a reading, heros, legende,
 * mesures and gestes then describe its parts, and the other functions serve the empty, waiting,
 * failed and search contents. Nothing is kept between calls, and the time comes from the clock
 * passed in. The flag horsLigne travels from aiguiller's result to the reading's parts, where it
 * mutes colours and changes wording.
 */
#include "V5MeteoVue.h"

#include "Clock.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Type.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Pieces/V5PetitesVuesDeLEncoche.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace V5ModuleMeteo {
namespace {
QColor encre(const V5DynColor& e) { return V5EncreCoquille::dansLEncoche(e); }
QColor srgb(double r, double v, double b) { return QColor::fromRgbF(float(r), float(v), float(b)); }
// Multiplies the opacity the colour already has: a colour at 0.5 with 0.9 ends at 0.45.
QColor alpha(QColor c, double a)
{
    c.setAlphaF(float(c.alphaF() * a));
    return c;
}
}  // namespace

QColor teinteDeLAmorce() { return srgb(0.96, 0.72, 0.34); }
QColor teinteDuLieu() { return encre(V5EncreCoquille::moyenne); }
QColor teinteDAlerte() { return V5Color::dyn(0xDD8A13, 0xF3A627).resolved(true); }

// A failure does not hide an earlier reading: horsLigne with one still shows lecture, flagged as
// offline, and only without one does echec appear.
Aiguillage aiguiller(const V5EtatMeteo& etat)
{
    using C = V5EtatMeteo::Cas;
    switch (etat.cas) {
    case C::releve:
        if (etat.releve) return {Contenu::lecture, Conteneur::aucun, etat.releve, false};
        // cas and releve are separate public fields, so a state may claim a reading it does not
        // hold; it is shown as waiting rather than dereferenced.
        return {Contenu::attente, Conteneur::aucun, std::nullopt, false};
    case C::horsLigne:
        if (etat.releve) return {Contenu::lecture, Conteneur::aucun, etat.releve, true};
        return {Contenu::echec, Conteneur::aucun, std::nullopt, true};
    case C::eteinte: return {Contenu::amorce, Conteneur::rangee, std::nullopt, false};
    case C::sansVille: return {Contenu::recherche, Conteneur::colonne, std::nullopt, false};
    case C::enAttente: return {Contenu::attente, Conteneur::aucun, std::nullopt, false};
    }
    // The switch has no default, so a compiler can warn about a case left out; this line only
    // serves a value outside the enum.
    return {};
}

// With the city Lyon the text opens with "Lyon — la réponse d’"; without a city the sentence
// starts at "La réponse".
QString precisionDAttente(const std::optional<V5VilleMeteo>& ville, const QString& service)
{
    if (ville) return ville->nom + u" — la réponse d’"_s + service + u" arrive."_s;
    return u"La réponse d’"_s + service + u" arrive."_s;
}

EtatVide attente(const std::optional<V5VilleMeteo>& ville, const QString& service)
{
    return {V5Icon::contentMeteo,
            u"Relevé en cours…"_s,
            precisionDAttente(ville, service),
            {{u"eteindre"_s, u"Éteindre"_s, true}},
            false,
            true};
}

EtatVide echec()
{
    return {V5Icon::statusWarning,
            u"Le relevé n’a pas abouti."_s,
            u"La demande est partie et n’a pas eu de réponse. Elle est inscrite au journal."_s,
            {{u"reessayer"_s, u"Réessayer"_s, false}, {u"eteindre"_s, u"Éteindre"_s, false}},
            false,
            false};
}

Amorce amorce()
{
    return {u"Le temps qu’il fait"_s, V5AmorceMeteo::phrase(),
            u"Chaque envoi s’inscrit dans « Rien n’est sorti », page Réglages."_s};
}

// The two flags are independent: `grand` sets font, margin and height, `primaire` sets only the
// colours.
AllureDeBouton allureDuBouton(bool primaire, bool grand)
{
    AllureDeBouton a;
    if (grand) {
        a.police = V5Type::hud(V5Type::Hud::pt13, QFont::DemiBold);
        a.marge = 12;
        a.hauteur = 30;
    } else {
        a.police = V5Type::label();
        a.marge = 8;
        a.hauteur = 24;
    }
    // Comes after the branches because each of them replaces the whole font.
    a.police.setCapitalization(QFont::MixedCase);  // the title as written
    a.encre = primaire ? QColor(Qt::black) : encre(V5EncreCoquille::moyenne);
    a.fond = encre(primaire ? V5EncreCoquille::forte : V5EncreCoquille::releveDoux);
    return a;
}

Bouton boutonActiver() { return {u"Activer"_s, true, true, u"activer"_s}; }

// Two buttons either way: offline, retrying takes the place of changing city. The ids "reessayer"
// and "eteindre" are the same as in echec and attente, so keep them identical.
std::vector<Bouton> gestes(bool horsLigne)
{
    std::vector<Bouton> b;
    if (horsLigne)
        b.push_back({u"Réessayer"_s, true, false, u"reessayer"_s});
    else
        b.push_back({u"Changer de ville"_s, false, false, u"changerDeVille"_s});
    b.push_back({u"Éteindre"_s, false, false, u"eteindre"_s});
    return b;
}

// One tint gives all three colours: at 16 %, at 28 % and in full.
Pastille pastille(const QString& symbole, const QColor& teinte, double cote, double glyphe)
{
    return {symbole, cote, glyphe, alpha(teinte, 0.16), alpha(teinte, 0.28), 1, teinte};
}

QColor teinteDuReleve(const V5ReleveMeteo& releve, bool horsLigne)
{
    // Offline, the tint no longer follows the sky; heros still takes its symbol and phrase from
    // the old code.
    if (horsLigne) return encre(V5EncreCoquille::faible);
    return V5CielsWMO::teinte(V5CielsWMO::depuis(releve.codeCiel));
}

Heros heros(const V5ReleveMeteo& releve, bool horsLigne)
{
    const V5CielWMO ciel = V5CielsWMO::depuis(releve.codeCiel);
    const QColor teinte = teinteDuReleve(releve, horsLigne);
    Heros h;
    h.pastille = pastille(V5CielsWMO::symbole(ciel), teinte, 108, 52);
    h.temperature = V5ReleveMeteo::degres(releve.temperature);
    h.teinteDeTemperature =
        horsLigne ? encre(V5EncreCoquille::moyenne) : V5TeinteDeTemperature::teinte(releve.temperature);
    h.ciel = V5CielsWMO::phrase(ciel);
    h.teinteDuCiel = teinte;
    // Compares the raw values, not the rounded ones: 12.4 against 13.3 differs by 0.9 and shows
    // nothing, 12.4 against 13.4 shows "Ressenti 13°".
    if (releve.ressenti && std::abs(*releve.ressenti - releve.temperature) >= 1)
        h.ressenti = u"Ressenti "_s + V5ReleveMeteo::degres(*releve.ressenti);
    // Built last, from the temperature and sky texts set above, so what is spoken matches what is
    // shown. The felt temperature is not part of it.
    h.voix = releve.ville + u", "_s + h.temperature + u", "_s + h.ciel;
    return h;
}

// A fresh reading gives "Lyon · à l’instant"; offline the same one gives "Lyon · hors ligne,
// relevé à l’instant".
QString phraseDeLegende(const V5ReleveMeteo& releve, bool horsLigne, const Clock& horloge)
{
    return releve.ville + (horsLigne ? u" · hors ligne, relevé "_s : u" · "_s) +
           V5FraicheurMeteo::phrase(releve.quand, horloge.wallNow());
}

Legende legende(const V5ReleveMeteo& releve, bool horsLigne, const Clock& horloge)
{
    if (horsLigne)
        return {u"exclamationmark.triangle.fill"_s, teinteDAlerte(), phraseDeLegende(releve, true, horloge),
                alpha(teinteDAlerte(), 0.9)};
    return {u"mappin.circle.fill"_s, teinteDuLieu(), phraseDeLegende(releve, false, horloge),
            encre(V5EncreCoquille::faible)};
}

QColor teinteDeLUV(std::optional<double> uv)
{
    // NaN needs its own test: every comparison below would be false for it, and it would get the
    // colour of the highest index.
    if (!uv || std::isnan(*uv)) return encre(V5EncreCoquille::faible);
    // Each bound belongs to the band above it, without rounding: 2.9 is green, 3 yellow, 10.9 red
    // and 11 violet.
    if (*uv < 3) return srgb(0.42, 0.84, 0.52);
    if (*uv < 6) return srgb(0.98, 0.82, 0.28);
    if (*uv < 8) return srgb(1, 0.62, 0.24);
    if (*uv < 11) return srgb(1, 0.42, 0.38);
    return srgb(0.78, 0.52, 1);
}

// Matches the exact French labels that V5ReleveMeteo::mesures() produces. A label changed on one
// side only falls through to the plain circle.
Signe signeDeLaMesure(const QString& etiquette, const V5ReleveMeteo& releve)
{
    if (etiquette == u"Max / min"_s) return {u"thermometer.medium"_s, srgb(1, 0.68, 0.34)};
    if (etiquette == u"Humidité"_s) return {u"humidity.fill"_s, srgb(0.38, 0.72, 1)};
    if (etiquette == u"Vent"_s) return {u"wind"_s, srgb(0.44, 0.86, 0.80)};
    if (etiquette == u"UV"_s) return {u"rays"_s, teinteDeLUV(releve.uv)};
    if (etiquette == u"Lever"_s) return {u"sunrise.fill"_s, srgb(1, 0.8, 0.4)};
    if (etiquette == u"Coucher"_s) return {u"sunset.fill"_s, srgb(1, 0.55, 0.44)};
    return {u"circle"_s, encre(V5EncreCoquille::faible)};
}

std::vector<Morceau> valeurDeMesure(const QString& etiquette, const QString& valeur, const V5ReleveMeteo& releve)
{
    // Splits the pair so each temperature gets its own colour around a faint slash; other rows
    // stay in one piece.
    if (etiquette == u"Max / min"_s && releve.maximum && releve.minimum)
        return {{V5ReleveMeteo::degres(*releve.maximum), V5TeinteDeTemperature::teinte(*releve.maximum)},
                {u" / "_s, encre(V5EncreCoquille::faible)},
                {V5ReleveMeteo::degres(*releve.minimum), V5TeinteDeTemperature::teinte(*releve.minimum)}};
    return {{valeur, encre(V5EncreCoquille::forte)}};
}

std::vector<CaseDeMesure> mesures(const V5ReleveMeteo& releve)
{
    std::vector<CaseDeMesure> cases;
    // The capitals are for display only: the symbol and the value are looked up with the original
    // label, which the capitals would no longer match.
    for (const V5MesureMeteo& m : releve.mesures())
        cases.push_back({m.etiquette.toUpper(), signeDeLaMesure(m.etiquette, releve),
                         valeurDeMesure(m.etiquette, m.valeur, releve), m.etiquette + u" : "_s + m.valeur});
    return cases;
}

// Blank input gives nothing, so the caller can tell there is no search to start.
std::optional<QString> chercher(const QString& saisie)
{
    const QString nom = saisie.trimmed();
    if (nom.isEmpty()) return std::nullopt;
    return nom;
}

std::vector<LigneDeVille> lignesDeVilles(const std::vector<V5VilleMeteo>& candidates)
{
    std::vector<LigneDeVille> lignes;
    // Four rows at most, in the order received, though the request asks for five cities. Each row
    // keeps the whole city, so choosing it needs no new search.
    for (std::size_t i = 0; i < candidates.size() && i < 4; ++i)
        lignes.push_back({candidates[i], candidates[i].etiquette(), u"Choisir "_s + candidates[i].etiquette()});
    return lignes;
}

QString indice(bool cherche, bool echouee)
{
    // A search in progress wins over an earlier failure, so a retry replaces the error text at
    // once.
    if (cherche) return u"Recherche…"_s;
    if (echouee) return u"La recherche n’a pas abouti : le service météo ne répond pas. Vérifiez la connexion."_s;
    return u"Tapez le nom de votre ville. Rien ne part avant que vous en choisissiez une."_s;
}
}  // namespace V5ModuleMeteo
