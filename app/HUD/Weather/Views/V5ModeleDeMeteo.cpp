/*
 * Holds the weather inputs and turns them into plain maps that QML can read. The setters store a
 * value, then go through changer(), which raises the revision and emits the one signal shared by
 * both properties. Nothing computed is kept: presentation() routes the current state through
 * V5ModuleMeteo::aiguiller() and builds the map afresh at each call. The carteDe helpers at the
 * top fix the key names, which form the contract with the view. The font methods depend on their
 * arguments alone.
 */
#include "V5ModeleDeMeteo.h"

#include "Clock.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

#include <algorithm>

using namespace Qt::StringLiterals;
namespace M = V5ModuleMeteo;

namespace {
// Carries the two flags without font or inks; bouton() gives those for the same flags.
QVariantMap carteDeBouton(const M::Bouton& b)
{
    return {{u"titre"_s, b.titre}, {u"primaire"_s, b.primaire}, {u"grand"_s, b.grand}, {u"action"_s, b.action}};
}

QVariantMap carteDePastille(const M::Pastille& p)
{
    return {{u"symbole"_s, p.symbole}, {u"cote"_s, p.cote},     {u"glyphe"_s, p.glyphe},
            {u"disque"_s, p.disque},   {u"anneau"_s, p.anneau}, {u"largeurDAnneau"_s, p.largeurDAnneau},
            {u"teinte"_s, p.teinte}};
}

// The glyph travels as the enum's number, as in glypheDeRecherche(). Without gestures the list is
// empty but its key is still there.
QVariantMap carteDeVide(const M::EtatVide& v)
{
    QVariantList gestes;
    for (const M::Geste& g : v.gestes)
        gestes << QVariantMap{{u"id"_s, g.id}, {u"titre"_s, g.titre}, {u"secondaire"_s, g.secondaire}};
    return {{u"glyphe"_s, int(v.glyphe)}, {u"mot"_s, v.mot},         {u"precision"_s, v.precision},
            {u"gestes"_s, gestes},        {u"compact"_s, v.compact}, {u"enCours"_s, v.enCours}};
}

QVariantMap carteDeVille(const V5VilleMeteo& v)
{
    QVariantMap c{{u"nom"_s, v.nom}, {u"latitude"_s, v.latitude}, {u"longitude"_s, v.longitude}};
    // A city without a region has no such key, so QML reads undefined rather than an empty text.
    if (v.region) c.insert(u"region"_s, *v.region);
    return c;
}

// These words are the values presentation() documents for "contenu", so renaming one breaks
// whoever compares against it. There is no default case, which lets a compiler warn when a new
// enumerator has no word.
QString nomDuContenu(M::Contenu c)
{
    switch (c) {
    case M::Contenu::lecture: return u"lecture"_s;
    case M::Contenu::echec: return u"echec"_s;
    case M::Contenu::amorce: return u"amorce"_s;
    case M::Contenu::recherche: return u"recherche"_s;
    case M::Contenu::attente: return u"attente"_s;
    }
    return {};
}
}  // namespace

// The clock pointer starts on the system clock and is later set only from a reference, so it is
// never null.
V5ModeleDeMeteo::V5ModeleDeMeteo(QObject* parent)
    : QObject(parent), m_service(V5ServiceMeteo::parDefaut().nomAffiche), m_horloge(&systemClock())
{}

// The revision goes up before the signal, so a slot that reads it sees the new number. QML does
// not track what an invokable such as presentation() reads; a binding that also reads revision is
// evaluated again after each change.
void V5ModeleDeMeteo::changer()
{
    ++m_revision;
    emit changed();
}

void V5ModeleDeMeteo::setEtat(V5EtatMeteo etat)
{
    // An equal value stops here, so repeating the same state costs the view no new evaluation.
    if (etat == m_etat) return;
    m_etat = std::move(etat);
    changer();
}

void V5ModeleDeMeteo::setVille(std::optional<V5VilleMeteo> ville)
{
    if (ville == m_ville) return;
    m_ville = std::move(ville);
    changer();
}

void V5ModeleDeMeteo::setCandidates(std::vector<V5VilleMeteo> candidates)
{
    if (candidates == m_candidates) return;
    m_candidates = std::move(candidates);
    changer();
}

void V5ModeleDeMeteo::setCherche(bool cherche)
{
    if (cherche == m_cherche) return;
    m_cherche = cherche;
    changer();
}

// Keeps the name and not just a flag, because the retry submits it again. Setting it does not
// suffice to show the failure: presentation() also looks at the search flag and the cities.
void V5ModeleDeMeteo::setRechercheEchouee(std::optional<QString> nom)
{
    if (nom == m_rechercheEchouee) return;
    m_rechercheEchouee = std::move(nom);
    changer();
}

void V5ModeleDeMeteo::setService(QString nomAffiche)
{
    if (nomAffiche == m_service) return;
    m_service = std::move(nomAffiche);
    changer();
}

// Only the address is kept, so the clock must outlive this object or be replaced first. There is
// no equality test: giving the same clock again still notifies.
void V5ModeleDeMeteo::setHorloge(const Clock& horloge)
{
    m_horloge = &horloge;
    changer();
}

QVariantMap V5ModeleDeMeteo::presentation() const
{
    const M::Aiguillage a = M::aiguiller(m_etat);
    QVariantMap p{{u"contenu"_s, nomDuContenu(a.contenu)}, {u"horsLigne"_s, a.horsLigne}};
    switch (a.contenu) {
    case M::Contenu::attente: p.insert(u"vide"_s, carteDeVide(M::attente(m_ville, m_service))); break;
    case M::Contenu::echec: p.insert(u"vide"_s, carteDeVide(M::echec())); break;
    case M::Contenu::amorce: {
        const M::Amorce am = M::amorce();
        p.insert(u"amorce"_s,
                 QVariantMap{{u"titre"_s, am.titre},
                             {u"phrase"_s, am.phrase},
                             {u"note"_s, am.note},
                             {u"pastille"_s,
                              carteDePastille(M::pastille(u"cloud.sun.fill"_s, M::teinteDeLAmorce(), 108, 50))}});
        p.insert(u"activer"_s, carteDeBouton(M::boutonActiver()));
        break;
    }
    case M::Contenu::recherche: {
        QVariantList villes;
        for (const M::LigneDeVille& l : M::lignesDeVilles(m_candidates))
            villes << QVariantMap{
                {u"ville"_s, carteDeVille(l.ville)}, {u"etiquette"_s, l.etiquette}, {u"voix"_s, l.voix}};
        p.insert(u"villes"_s, villes);
        // Rows or a running search win over an old failure. With a failed name stored and two
        // cities found, the rows show and no retry is offered; with no city and no search running,
        // the retry appears with that name.
        const bool echouee = m_rechercheEchouee && !m_cherche && m_candidates.empty();
        p.insert(u"indice"_s, M::indice(m_cherche, echouee));
        if (echouee)
            p.insert(u"reessayer"_s,
                     QVariantMap{{u"titre"_s, M::kReessayerLaRecherche}, {u"nom"_s, *m_rechercheEchouee}});
        break;
    }
    case M::Contenu::lecture: {
        // The reading is present with this content, as a state without one is sent to the waiting
        // content; a change in aiguiller() must keep that.
        const V5ReleveMeteo& r = *a.releve;
        const M::Heros h = M::heros(r, a.horsLigne);
        // A missing felt temperature becomes an empty string, so the key exists in both cases.
        QVariantMap heros{{u"pastille"_s, carteDePastille(h.pastille)},
                          {u"temperature"_s, h.temperature},
                          {u"teinteDeTemperature"_s, h.teinteDeTemperature},
                          {u"ciel"_s, h.ciel},
                          {u"teinteDuCiel"_s, h.teinteDuCiel},
                          {u"ressenti"_s, h.ressenti.value_or(QString())},
                          {u"voix"_s, h.voix}};
        p.insert(u"heros"_s, heros);
        // The age is computed at this call. No signal is emitted as time passes, so "il y a 3 min"
        // stays until presentation() is called again.
        const M::Legende l = M::legende(r, a.horsLigne, *m_horloge);
        p.insert(u"legende"_s, QVariantMap{{u"symbole"_s, l.symbole},
                                           {u"teinteDuSymbole"_s, l.teinteDuSymbole},
                                           {u"texte"_s, l.texte},
                                           {u"teinte"_s, l.teinte}});
        QVariantList gestes;
        for (const M::Bouton& b : M::gestes(a.horsLigne)) gestes << carteDeBouton(b);
        p.insert(u"gestes"_s, gestes);
        QVariantList cases;
        for (const M::CaseDeMesure& c : M::mesures(r)) {
            // A value is a list of pieces because "Max / min" mixes several colours in one text;
            // their order is the reading order.
            QVariantList valeur;
            for (const M::Morceau& m : c.valeur) valeur << QVariantMap{{u"texte"_s, m.texte}, {u"teinte"_s, m.teinte}};
            cases << QVariantMap{{u"etiquette"_s, c.etiquette},
                                 {u"symbole"_s, c.signe.symbole},
                                 {u"teinte"_s, c.signe.teinte},
                                 {u"valeur"_s, valeur},
                                 {u"voix"_s, c.voix}};
        }
        p.insert(u"cases"_s, cases);
        p.insert(u"hauteurDeCase"_s, M::kHauteurDeCase);
        break;
    }
    }
    return p;
}

QVariantMap V5ModeleDeMeteo::bouton(bool primaire, bool grand) const
{
    const M::AllureDeBouton a = M::allureDuBouton(primaire, grand);
    return {{u"police"_s, a.police},
            {u"marge"_s, a.marge},
            {u"hauteur"_s, a.hauteur},
            {u"encre"_s, a.encre},
            {u"fond"_s, a.fond}};
}

QVariant V5ModeleDeMeteo::chercher(const QString& saisie) const
{
    // The default QVariant below reaches QML as undefined, which tells "nothing to search" apart
    // from a name.
    if (const std::optional<QString> nom = M::chercher(saisie)) return *nom;
    return {};
}

QFont V5ModeleDeMeteo::hud(int points, int poids) const
{
    using H = V5Type::Hud;
    // One entry for each whole size from 10 to 20, so the table and the clamp below must change
    // together. A request for 18 takes index 8 and gets pt17; 25 is brought down to 20, index 10,
    // and 8 is raised to 10, index 0.
    static constexpr H kPas[] = {H::pt10, H::pt11, H::pt12, H::pt13, H::pt14, H::pt15,
                                 H::pt16, H::pt17, H::pt17, H::pt19, H::pt20};
    return V5Type::hud(kPas[std::clamp(points, 10, 20) - 10], QFont::Weight(std::clamp(poids, 100, 900)));
}

QFont V5ModeleDeMeteo::temperature() const { return V5Type::metric(V5Type::Metric::page, QFont::DemiBold); }
QFont V5ModeleDeMeteo::mesure() const { return V5Type::metric(V5Type::Metric::readout, QFont::DemiBold); }

QFont V5ModeleDeMeteo::etiquetteDeCase() const
{
    QFont f = V5Type::hud(V5Type::Hud::pt11, QFont::DemiBold);
    // Absolute spacing adds a fixed width between letters, not a percentage of theirs.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.12);
    // The label already arrives in capitals from mesures(), so the font changes no case.
    f.setCapitalization(QFont::MixedCase);
    return f;
}

// The 1.2 factor undoes the five sixths: 20 points ask for 24 pixels, of which the glyph fills
// about 20.
QFont V5ModeleDeMeteo::symbole(double points, int poids) const
{
    // The icon font's glyphs fill about five sixths of their em.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), points * 1.2,
                          QFont::Weight(std::clamp(poids, 100, 900)));
}
