/*
 * Turns the agenda state held by the model into maps and lists that QML can read. The view
 * functions compute plain values, and the code here flattens them, sending enums as ints, dates as
 * seconds and colours already resolved for light or dark. setEtat() is where the state changes,
 * and the signal it emits is what makes bindings ask again. calendrier() and taches() are const
 * and rebuild their whole result from that state on each call. V5AgendaLooks keeps no state and
 * supplies the access frame, fonts and button inks.
 */
#include "V5ModeleDAgenda.h"

#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5FichesDAgenda.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Reads an optional date sent by QML. Undefined, null, text that is not a number, NaN and
// infinities all give no date, so a binding that is not ready yet cannot produce a bogus day. Zero
// is a valid date, the reference instant itself.
std::optional<Date> dateDe(const QVariant& valeur)
{
    if (!valeur.isValid() || valeur.isNull()) return std::nullopt;
    bool ok = false;
    const double secondes = valeur.toDouble(&ok);
    if (!ok || !std::isfinite(secondes)) return std::nullopt;
    return Date(secondes);
}

QVariantMap vide(const V5CalendrierVue::Vide& v)
{
    return {{u"mot"_s, v.mot}, {u"glyphe"_s, int(v.glyphe)}, {u"precision"_s, v.precision}};
}

// Flattens calendar rows for both the upcoming list and the chosen day, so the two share the same
// keys.
QVariantList lignes(const std::vector<V5CalendrierVue::Ligne>& lignes, bool sombre)
{
    QVariantList liste;
    for (const V5CalendrierVue::Ligne& l : lignes) {
        // aLieu travels beside lieu because an absent place and an empty one both give an empty
        // string, yet the empty one keeps its slot in the row.
        liste << QVariantMap{{u"id"_s, l.id},
                             {u"titre"_s, l.titre},
                             {u"aLieu"_s, l.lieu.has_value()},
                             {u"lieu"_s, l.lieu.value_or(QString())},
                             {u"droite"_s, l.droite},
                             {u"enCours"_s, l.enCours},
                             {u"imminent"_s, l.imminent},
                             {u"titreSemiGras"_s, l.titreSemiGras},
                             {u"couleurDuTitre"_s, l.couleurDuTitre.resolved(sombre)},
                             {u"couleurDeDroite"_s, l.couleurDeDroite.resolved(sombre)},
                             {u"pastille"_s, l.pastille.resolved(sombre)}};
    }
    return liste;
}

QVariantList champs(const std::vector<V5ChampDeDetail>& champs, bool sombre)
{
    QVariantList liste;
    for (const V5ChampDeDetail& c : champs) {
        QVariantMap champ{{u"id"_s, c.id},
                          {u"etiquette"_s, c.etiquette},
                          {u"valeur"_s, c.valeur},
                          {u"precision"_s, c.precision},
                          {u"glyphe"_s, int(c.glyphe)}};
        // The key is left out when the field has no colour, so QML reads undefined there rather
        // than some default colour.
        if (c.teinte) champ.insert(u"teinte"_s, c.teinte->resolved(sombre));
        liste << champ;
    }
    return liste;
}

}  // namespace

// An equal state returns early: no new revision, no signal, and so no rebuilding of the view.
// Otherwise the state and the revision are both updated before the signal, because bindings may
// read them again while it is being emitted. The revision matters since QML cannot see that an
// invokable such as calendrier() depends on m_etat; a binding has to read a notifying property to
// be evaluated again.
void V5ModeleDAgenda::setEtat(V5EtatDAgenda etat)
{
    if (etat == m_etat) return;
    m_etat = std::move(etat);
    ++m_revision;
    emit etatChanged();
}

// Builds the texts of the three possible bodies at once, whichever one applies; the view picks by
// the "corps" key.
QVariantMap V5AgendaLooks::cadre(int acces, bool demandeEnCours, int quoi, bool autreDomaineAAccorder) const
{
    // The ints come from QML and may hold anything, so they are compared with known values instead
    // of being cast. An unknown access falls back to aDemander, an unknown domain to the calendar.
    const auto etat = acces == int(V5AccesAgenda::accorde)  ? V5AccesAgenda::accorde
                      : acces == int(V5AccesAgenda::refuse) ? V5AccesAgenda::refuse
                                                            : V5AccesAgenda::aDemander;
    const auto domaine =
        quoi == int(V5DomaineDAgenda::taches) ? V5DomaineDAgenda::taches : V5DomaineDAgenda::calendrier;
    // Indexed by the Corps enum, so the words must stay in its declaration order: amorce, contenu,
    // refus.
    static const QString kCorps[] = {u"amorce"_s, u"contenu"_s, u"refus"_s};
    const V5AgendaCadre::Refus refus = V5AgendaCadre::refus(domaine);
    // The list holds one gesture, or stays empty when the refusal has no gesture id, and the view
    // then has no button to draw.
    QVariantList gestes;
    if (!refus.gesteId.isEmpty()) gestes << QVariantMap{{u"id"_s, refus.gesteId}, {u"titre"_s, refus.gesteTitre}};
    return {{u"corps"_s, kCorps[int(V5AgendaCadre::corps(etat))]},
            {u"titre"_s, V5AgendaCadre::titreDeLAmorce(domaine)},
            {u"phrase"_s, V5AgendaCadre::phraseDeLAmorce(domaine, autreDomaineAAccorder)},
            {u"bouton"_s, V5AgendaCadre::titreDuBouton(demandeEnCours)},
            {u"boutonActif"_s, V5AgendaCadre::boutonActif(demandeEnCours)},
            {u"refus"_s, QVariantMap{{u"glyphe"_s, int(refus.glyphe)},
                                     {u"mot"_s, refus.mot},
                                     {u"precision"_s, refus.precision},
                                     {u"gestes"_s, gestes}}}};
}

// Computes the whole calendar module for one instant. The same d and the same calendar feed the
// grid, the upcoming rows, the chosen day and the sheet, so these parts cannot disagree about what
// today is.
QVariantMap V5ModeleDAgenda::calendrier(double maintenant, const QVariant& jourChoisi, const QVariant& ouvert,
                                        bool sombre) const
{
    const V5Calendrier calendrier = V5Calendrier::deLUtilisateur();
    const Date d(maintenant);
    const std::optional<Date> choisi = dateDe(jourChoisi);
    QVariantMap vue;

    // Undefined, null and an empty string all mean that no sheet is open, so an empty id is never
    // looked up among the events.
    const std::optional<QString> idOuvert = ouvert.isValid() && !ouvert.isNull() && !ouvert.toString().isEmpty()
                                                ? std::optional(ouvert.toString())
                                                : std::nullopt;
    // The sheet is looked up by id in the current state on each call. If the event has been
    // deleted since it was opened, the key becomes null and the sheet closes without anyone
    // clearing the id.
    if (const std::optional<V5EvenementDAgenda> fiche = V5CalendrierVue::fiche(m_etat.evenements, idOuvert))
        vue.insert(u"fiche"_s, champs(V5FichesDAgenda::champs(*fiche, d, calendrier), sombre));
    else
        vue.insert(u"fiche"_s, QVariant::fromValue(nullptr));

    vue.insert(u"titreDuMois"_s, V5CalendrierVue::titreDuMois(d, calendrier));
    vue.insert(u"enTetes"_s, V5GrilleDuMois::enTetes(calendrier));
    QVariantList cases;
    for (const V5GrilleVue::Case& c : V5GrilleVue::cases(m_etat.evenements, d, choisi, calendrier)) {
        // The date goes out as seconds since the reference, the form in which choisir() and
        // jourChoisi take it back, so a tapped cell can return its own value.
        cases << QVariantMap{{u"date"_s, c.date.secondsSinceReference()},
                             {u"numero"_s, c.numero},
                             {u"numeroGras"_s, c.numeroGras},
                             {u"couleurDuNumero"_s, c.couleurDuNumero.resolved(sombre)},
                             {u"pilule"_s, c.pilule},
                             {u"point"_s, c.point},
                             {u"choisie"_s, c.choisie},
                             {u"indice"_s, c.indice},
                             {u"etiquette"_s, c.etiquette}};
    }
    vue.insert(u"cases"_s, cases);
    vue.insert(u"couleurDuPoint"_s, V5CalendrierVue::kBleuDuPoint.resolved(sombre));
    vue.insert(u"prochains"_s, lignes(V5CalendrierVue::prochains(m_etat.evenements, d, calendrier), sombre));
    vue.insert(u"vide"_s, vide(V5CalendrierVue::aucunProchain()));
    // Without a chosen day the key is an explicit null. A chosen day without events still gives a
    // map, with empty rows and the wording of a free day.
    if (choisi) {
        const V5CalendrierVue::Journee j = V5CalendrierVue::journee(m_etat.evenements, *choisi, d, calendrier);
        vue.insert(u"journee"_s, QVariantMap{{u"jour"_s, j.jour},
                                             {u"compte"_s, j.compte},
                                             {u"lignes"_s, lignes(j.lignes, sombre)},
                                             {u"vide"_s, vide(V5CalendrierVue::journeeLibre())}});
    } else {
        vue.insert(u"journee"_s, QVariant::fromValue(nullptr));
    }
    return vue;
}

// Computes the reminders module for one tab at one instant: the buttons, the rows, the figure and
// the line for an empty list.
QVariantMap V5ModeleDAgenda::taches(double maintenant, int collection, bool sombre) const
{
    const V5Calendrier calendrier = V5Calendrier::deLUtilisateur();
    const Date d(maintenant);
    // The tab number is clamped before it is used as an index, so -1 reads entry 0 and 7 reads
    // entry 3 instead of running outside the array.
    const auto choisie = V5CollectionsDeTaches::kToutes[std::size_t(std::clamp(collection, 0, 3))];
    QVariantList boutons;
    for (const V5TachesVue::Bouton& b : V5TachesVue::boutons(m_etat.taches, d, choisie)) {
        boutons << QVariantMap{{u"collection"_s, int(b.collection)},
                               {u"nom"_s, b.nom},
                               {u"icone"_s, int(b.icone)},
                               {u"compte"_s, QString::number(b.compte)},
                               {u"choisi"_s, b.choisi},
                               {u"couleurDuCompte"_s, b.couleurDuCompte.resolved(sombre)},
                               {u"encreDeLIcone"_s, b.encreDeLIcone.resolved(sombre)},
                               {u"encreDuNom"_s, b.encreDuNom.resolved(sombre)},
                               {u"nomSemiGras"_s, b.nomSemiGras},
                               {u"fond"_s, b.fond},
                               {u"mot"_s, b.mot}};
    }
    QVariantList lignes;
    // cocheesEnAttente lets reminders that were just ticked stay in the list, while the counts
    // above are computed without it.
    for (const V5TachesVue::Ligne& l :
         V5TachesVue::liste(choisie, m_etat.taches, d, m_etat.cocheesEnAttente, calendrier)) {
        lignes << QVariantMap{{u"id"_s, l.id},
                              {u"titre"_s, l.titre},
                              {u"terminee"_s, l.terminee},
                              {u"retard"_s, l.retard},
                              {u"symbole"_s, l.symbole},
                              {u"couleurDeLaCase"_s, l.couleurDeLaCase.resolved(sombre)},
                              {u"titreSemiGras"_s, l.titreSemiGras},
                              {u"barre"_s, l.barre},
                              {u"couleurDuTitre"_s, l.couleurDuTitre.resolved(sombre)},
                              {u"droite"_s, l.droite},
                              {u"couleurDeDroite"_s, l.couleurDeDroite.resolved(sombre)},
                              {u"mot"_s, l.mot},
                              {u"aide"_s, l.aide}};
    }
    const V5TachesVue::Onglet& onglet = V5TachesVue::onglet(choisie);
    return {{u"figure"_s, QString::number(V5TachesVue::resteAFaire(m_etat.taches, d))},
            {u"glyphe"_s, int(V5Icon::contentList)},
            {u"boutons"_s, boutons},
            {u"lignes"_s, lignes},
            {u"vide"_s, QVariantMap{{u"mot"_s, onglet.vide},
                                    {u"glyphe"_s, int(V5Icon::actionCheckAll)},
                                    {u"precision"_s, QString()}}}};
}

// Holds no selection itself: the view passes the current choice and stores what comes back. An
// invalid QVariant reaches QML as undefined, which dateDe() reads as no choice on the next call.
QVariant V5ModeleDAgenda::choisir(const QVariant& jourChoisi, double jour) const
{
    const std::optional<Date> nouveau = V5CalendrierVue::choisir(dateDe(jourChoisi), Date(jour));
    return nouveau ? QVariant(nouveau->secondsSinceReference()) : QVariant();
}

QFont V5AgendaLooks::hud(int points, int poids) const
{
    using H = V5Type::Hud;
    // One entry for each point size from 10 to 20, found by subtracting 10: size 13 reads index 3,
    // pt13. Sizes 17 and 18 share the pt17 step.
    static constexpr H kPas[] = {H::pt10, H::pt11, H::pt12, H::pt13, H::pt14, H::pt15,
                                 H::pt16, H::pt17, H::pt17, H::pt19, H::pt20};
    // Sizes outside the table take its nearest end, so 8 gives pt10 and 30 gives pt20. The weight
    // is likewise held between 100 and 900.
    const int i = std::clamp(points, 10, 20) - 10;
    return V5Type::hud(kPas[i], QFont::Weight(std::clamp(poids, 100, 900)));
}

QFont V5AgendaLooks::label() const
{
    QFont font = V5Type::label();
    // Overrides the capitalisation of the label face, so the text is drawn in the case it was
    // written in.
    font.setCapitalization(QFont::MixedCase);
    return font;
}

QFont V5AgendaLooks::enTeteDeGrille() const
{
    QFont font = V5Type::hud(V5Type::Hud::pt10, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return font;
}

// 14.4 pixels times five sixths gives a glyph about 12 pixels tall.
QFont V5AgendaLooks::symboleDeCase() const
{
    // The icon font's glyphs fill about five sixths of their em.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 14.4, QFont::Medium);
}

QFont V5AgendaLooks::grandeMesure() const { return V5Type::metric(V5Type::Metric::readout, QFont::DemiBold); }

QFont V5AgendaLooks::titreDeRepos() const
{
    QFont font = V5Type::hud(V5Type::Hud::pt20, QFont::DemiBold);
    // Starts from the 20-point step for its face and weight, then replaces the size, since hud()
    // has no step above 20.
    font.setPixelSize(24);
    return font;
}

QFont V5AgendaLooks::etiquetteEspacee() const
{
    // Builds on this class's label(), not on V5Type::label(), so the mixed case is kept and just
    // the tracking is added.
    QFont font = label();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return font;
}

QFont V5AgendaLooks::bodyStrong() const { return V5Type::bodyStrong(); }

// Takes no appearance argument, unlike the model's methods: dansLEncoche() settles the colour for
// the notch. capsuleDuBouton() does the same for the fill.
QColor V5AgendaLooks::encreDuBouton(bool plein) const
{
    return V5EncreCoquille::dansLEncoche(V5AgendaCadre::encreDuBouton(plein));
}

QColor V5AgendaLooks::capsuleDuBouton(bool plein) const
{
    return V5EncreCoquille::dansLEncoche(V5AgendaCadre::capsuleDuBouton(plein));
}

#include "moc_V5ModeleDAgenda.cpp"
