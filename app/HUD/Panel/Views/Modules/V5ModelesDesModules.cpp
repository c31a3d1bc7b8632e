/*
 * Holds the last inputs given to three modules and computes, on demand, the maps their QML views
 * draw. A setter that receives a different value stores it, raises `revision` and emits changed();
 * an equal value does nothing. The presentation methods are const and cache nothing: they call the
 * matching Vue namespace and flatten its result into keys QML can read, with icons as integers.
 * QML does not track what an invokable call reads, so a binding has to read `revision` as well to
 * be evaluated again after a change.
 */
#include "V5ModelesDesModules.h"

#include "HUD/Pieces/V5EncreCoquille.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// QML's undefined arrives as an invalid variant and null as a null one; both mean that no
// application is aimed at. Text that is not a number ends the same way through `ok`, where toInt()
// alone would have given pid 0.
std::optional<std::int32_t> pidDe(const QVariant& valeur)
{
    if (!valeur.isValid() || valeur.isNull()) return std::nullopt;
    bool ok = false;
    const int pid = valeur.toInt(&ok);
    if (!ok) return std::nullopt;
    return pid;
}

// Written out as a plain map with the four names a QML rect also has, in the units the case was
// given in.
QVariantMap rectangle(const QRectF& r)
{
    return {{u"x"_s, r.x()}, {u"y"_s, r.y()}, {u"width"_s, r.width()}, {u"height"_s, r.height()}};
}

}  // namespace

void V5ModeleDAccrochage::setEtat(V5EtatDAccrochage etat, std::vector<V5ApplicationRangeable> applications)
{
    // Both inputs are compared before either is moved, and they are replaced together, so a view
    // never hears changed() with a new state beside the old applications.
    if (etat == m_etat && applications == m_applications) return;
    m_etat = std::move(etat);
    m_applications = std::move(applications);
    ++m_revision;
    emit changed();
}

QVariantMap V5ModeleDAccrochage::presentation(const QVariant& visee) const
{
    const std::optional<std::int32_t> pid = pidDe(visee);
    const V5AccrochageVue::Presentation p = V5AccrochageVue::presenter(m_etat, m_applications);
    const V5AccrochageVue::Amorce amorce = V5AccrochageVue::amorce();
    QVariantList lignes;
    // The aimed pid serves twice: here to mark the chosen row, and below through rangVise() to
    // build the cases for that same application.
    for (const V5AccrochageVue::Ligne& l : V5AccrochageVue::lignes(m_applications, pid)) {
        lignes << QVariantMap{{u"pid"_s, l.pid},
                              {u"nom"_s, l.nom},
                              {u"point"_s, l.point},
                              {u"choisie"_s, l.choisie},
                              {u"nomSemiGras"_s, l.nomSemiGras},
                              {u"encreDuNom"_s, l.encreDuNom},
                              {u"auPremierPlan"_s, l.auPremierPlan},
                              {u"pointDuPremierPlan"_s, l.pointDuPremierPlan},
                              {u"fond"_s, l.fond},
                              {u"aide"_s, l.aide},
                              {u"libelle"_s, l.libelle}};
    }
    QVariantList rangees;
    for (const auto& rangee : V5AccrochageVue::cases(p.active, V5AccrochageVue::rangVise(m_applications, pid))) {
        QVariantList cases;
        for (const V5AccrochageVue::Case& c : rangee) {
            // `zone` is the number toucher() expects back, and `nomDeZone` is the same zone under
            // its raw name.
            cases << QVariantMap{{u"zone"_s, int(c.zone)},
                                 {u"nomDeZone"_s, V5ZonesDAccrochage::rawValue(c.zone)},
                                 {u"titre"_s, c.titre},
                                 {u"motCourt"_s, c.motCourt},
                                 {u"couleurDuMot"_s, c.couleurDuMot},
                                 {u"rectangle"_s, rectangle(c.rectangle)},
                                 {u"couleur"_s, c.couleur},
                                 {u"active"_s, c.active}};
        }
        // Wrapped in a QVariant because QVariantList's << with a bare list would append its
        // elements, and the rows would run together into one flat list.
        rangees << QVariant(cases);
    }
    return {{u"amorce"_s, p.amorce},
            {u"active"_s, p.active},
            {u"legende"_s, p.legende},
            {u"motDeLAmorce"_s, amorce.mot},
            {u"precisionDeLAmorce"_s, amorce.precision},
            {u"gestes"_s, QVariantList{QVariantMap{{u"id"_s, amorce.gesteId}, {u"titre"_s, amorce.gesteTitre}}}},
            {u"glypheDeLAmorce"_s, int(V5Icon::contentProtection)},
            {u"glypheDeLaColonne"_s, int(V5Icon::surfaceWindow)},
            {u"lignes"_s, lignes},
            {u"rangees"_s, rangees}};
}

QVariantMap V5ModeleDAccrochage::toucher(int zone, const QVariant& visee) const
{
    // Checked before the cast to the enumeration. The refusal carries only `quoi`, so a caller
    // reads `zone` and `pid` after seeing that `quoi` is not 0.
    if (zone < 0 || zone >= int(V5ZonesDAccrochage::toutes.size())) return {{u"quoi"_s, 0}};
    // The presentation is computed again from the stored state, so a tap is judged on the state at
    // the moment of the tap and not on the map the view last drew. The zones count as live only
    // when the module is active and not showing its starting prompt.
    const V5AccrochageVue::Presentation p = V5AccrochageVue::presenter(m_etat, m_applications);
    const V5AccrochageVue::Appel appel =
        V5AccrochageVue::toucherZone(V5ZoneDAccrochage(zone), p.active && !p.amorce, m_applications, pidDe(visee));
    return {{u"quoi"_s, int(appel.quoi)}, {u"zone"_s, int(appel.zone)}, {u"pid"_s, appel.pid}};
}

void V5ModeleDAppareils::setAppareils(std::vector<V5Appareil> appareils)
{
    if (appareils == m_appareils) return;
    m_appareils = std::move(appareils);
    ++m_revision;
    emit changed();
}

namespace {
const QString kReglagesBluetooth = u"x-apple.systempreferences:com.apple.BluetoothSettings"_s;
}

// Opens the very link whose availability presentation() reports as `reglagesBluetooth`; keeping it
// in one constant keeps the button and its effect on the same panel.
bool V5ModeleDAppareils::ouvrirLesReglagesBluetooth() const { return m_reglages.open(kReglagesBluetooth); }

QVariantMap V5ModeleDAppareils::presentation(bool sombre) const
{
    const V5AppareilsVue::Essentiel e = V5AppareilsVue::essentiel(m_appareils);
    QVariantList lignes;
    for (const V5Appareil& a : m_appareils) {
        const V5AppareilsVue::Ligne l = V5AppareilsVue::ligne(a);
        // `aJauge` tells a missing gauge from one that reads zero: both send 0 in `jauge`, but
        // only the real reading has `aJauge` true.
        lignes << QVariantMap{{u"nom"_s, l.nom},
                              {u"nomSemiGras"_s, l.nomSemiGras},
                              {u"encreDuNom"_s, l.encreDuNom.resolved(sombre)},
                              {u"detail"_s, l.detail},
                              {u"aJauge"_s, l.jauge.has_value()},
                              {u"jauge"_s, l.jauge.value_or(0)},
                              {u"lecture"_s, l.lecture},
                              {u"teinte"_s, l.teinte.resolved(sombre)},
                              {u"voix"_s, l.voix}};
    }
    return {{u"vide"_s, m_appareils.empty()},
            {u"glyphe"_s, int(V5Icon::contentAppareils)},
            {u"figure"_s, e.figure},
            {u"legende"_s, e.legende},
            {u"aUnDecisif"_s, e.aUnDecisif},
            {u"glypheDuDecisif"_s, int(e.glyphe)},
            {u"lectureDuDecisif"_s, e.lecture},
            {u"teinteDuDecisif"_s, e.teinte.resolved(sombre)},
            {u"legendeDuDecisif"_s, e.legendeDuDecisif},
            {u"lignes"_s, lignes},
            {u"reglagesBluetooth"_s, m_reglages.available(kReglagesBluetooth)}};
}

// changed() also notifies aUneSeance, so a view bound to it follows a session that starts or ends.
// The same holds for setBienEtre() and aUnRythme.
void V5ModeleDeSeance::setPomodoro(std::optional<V5Pomodoro> pomodoro)
{
    if (pomodoro == m_pomodoro) return;
    m_pomodoro = std::move(pomodoro);
    ++m_revision;
    emit changed();
}

void V5ModeleDeSeance::setBienEtre(std::optional<V5BienEtre> bienEtre)
{
    if (bienEtre == m_bienEtre) return;
    m_bienEtre = std::move(bienEtre);
    ++m_revision;
    emit changed();
}

// The date comes from the caller, so the countdown advances by calling again with a later `a`;
// `revision` moves only when the session itself changes.
QVariantMap V5ModeleDeSeance::pomodoro(double a, bool sombre) const
{
    if (!m_pomodoro) return {};
    const V5ModulePomodoroVue::Presentation p = V5ModulePomodoroVue::presenter(*m_pomodoro, Date(a));
    QVariantList points;
    for (const auto& point : p.points) points << point.couleur.resolved(sombre);
    QVariantList cadence;
    for (const auto& r : p.cadence) {
        cadence << QVariantMap{
            {u"icone"_s, int(r.icone)}, {u"libelle"_s, r.libelle}, {u"valeur"_s, r.valeur}, {u"unite"_s, r.unite}};
    }
    return {{u"phase"_s, p.phase},
            {u"couleur"_s, p.couleur.resolved(sombre)},
            {u"figure"_s, p.figure},
            {u"avancement"_s, p.avancement},
            {u"libelleDeLaBarre"_s, p.libelleDeLaBarre},
            {u"suspendue"_s, p.suspendue},
            {u"boutonPause"_s, p.boutonPause},
            {u"serie"_s, p.serie},
            {u"points"_s, points},
            {u"legende"_s, p.legende},
            {u"cadence"_s, cadence},
            {u"glypheDeLaPhase"_s, int(V5Icon::actionPomodoro)},
            {u"glypheDeLaSerie"_s, int(V5Icon::contentList)}};
}

QVariantMap V5ModeleDeSeance::bienEtre(double a, bool sombre) const
{
    // The optional is handed over whole, unlike the session above: with no rhythm set the view
    // still receives a full map to draw.
    const V5ModuleBienEtreVue::Presentation p = V5ModuleBienEtreVue::presenter(m_bienEtre, Date(a));
    // Indexed by the value of `p.etat`, so the order must follow that enumeration, and a state
    // added there needs its name here or the read runs past the array.
    static const QString kEtats[] = {u"repos"_s, u"travail"_s, u"pause"_s};
    QVariantList regle;
    for (const auto& l : p.regle) {
        // A line without a tint of its own takes the shell's data ink, so the view always receives
        // a colour.
        regle << QVariantMap{
            {u"icone"_s, int(l.icone)}, {u"titre"_s, l.titre},
            {u"valeur"_s, l.valeur},    {u"unite"_s, l.unite},
            {u"detail"_s, l.detail},    {u"teinte"_s, l.teinte.value_or(V5EncreCoquille::donnee).resolved(sombre)},
            {u"libelle"_s, l.libelle}};
    }
    return {{u"etat"_s, kEtats[int(p.etat)]},
            {u"figureDuRythme"_s, p.figureDuRythme},
            {u"glyphe"_s, int(V5Icon::actionBienEtre)},
            {u"regle"_s, regle},
            {u"restant"_s, p.restant},
            {u"couleurDuRestant"_s, p.couleurDuRestant.resolved(sombre)},
            {u"avancement"_s, p.avancement},
            {u"puis"_s, p.puis},
            {u"compte"_s, p.compte},
            {u"libelleDuCompte"_s, p.libelleDuCompte},
            {u"rythme"_s, p.rythme}};
}

#include "moc_V5ModelesDesModules.cpp"
