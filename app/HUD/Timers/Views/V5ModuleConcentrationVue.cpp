/*
 * Exposes a V5ModuleConcentration to QML as strings, maps, lists and fonts, and carries gestures
 * back to it. A setter that really changes an input rebuilds the whole module from the four stored
 * inputs, then announces the change. Gestures go to the current module, whose callbacks only queue
 * signals; emettre sends them once the module has returned. The picked choice lives in the module
 * alone, so each rebuild has to carry it over.
 */
#include "V5ModuleConcentrationVue.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Type.h"

#include <string>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// Uses the same raw names that fromRawValue reads, so a method sent to QML can come back
// unchanged.
QString nomDe(V5MethodeDeConcentration methode)
{
    return QString::fromStdString(std::string(V5MethodesDeConcentration::rawValue(methode)));
}
}  // namespace

// Members are initialised in declaration order, so the four inputs must be declared before
// m_module. This first module has no callbacks; reconstruire puts the wired one in its place.
V5ModuleConcentrationVue::V5ModuleConcentrationVue(QObject* parent)
    : QObject(parent), m_module(m_methode, m_durees, m_sonActif, m_perso)
{
    reconstruire();
}

QString V5ModuleConcentrationVue::methode() const { return nomDe(m_methode); }

void V5ModuleConcentrationVue::setMethode(const QString& methode)
{
    // A name that is no method reads as the default one, as the stored choice does.
    const V5MethodeDeConcentration lue =
        V5MethodesDeConcentration::fromRawValue(methode.toStdString()).value_or(V5MethodeDeConcentration::pomodoro);
    // Compared after parsing, so an unknown name while pomodoro is current changes nothing.
    // Stopping here also keeps a binding that writes the same value back from rebuilding and
    // signalling again.
    if (lue == m_methode) return;
    m_methode = lue;
    reconstruire();
}

QList<double> V5ModuleConcentrationVue::dureesDuMinuteur() const
{
    return {m_durees.valeurs().begin(), m_durees.valeurs().end()};
}

void V5ModuleConcentrationVue::setDureesDuMinuteur(const QList<double>& durees)
{
    const V5MinuteurDurees lues{std::span<const double>(durees.data(), std::size_t(durees.size()))};
    // Compares the converted values, not the raw lists, so a list that converts to the present
    // durations causes no rebuild.
    if (lues == m_durees) return;
    m_durees = lues;
    reconstruire();
}

void V5ModuleConcentrationVue::setSonActif(bool actif)
{
    if (actif == m_sonActif) return;
    m_sonActif = actif;
    reconstruire();
}

QVariantMap V5ModuleConcentrationVue::reglagePerso() const
{
    return {{u"travail"_s, m_perso.travail},
            {u"pauseCourte"_s, m_perso.pauseCourte},
            {u"pauseLongue"_s, m_perso.pauseLongue},
            {u"avantLaLongue"_s, m_perso.avantLaLongue}};
}

void V5ModuleConcentrationVue::setReglagePerso(const QVariantMap& reglage)
{
    // Starts from the defaults, not from m_perso: a map holding only "travail" puts both pauses
    // and avantLaLongue back to their default values.
    V5PomodoroReglage lu;
    lu.travail = reglage.value(u"travail"_s, lu.travail).toDouble();
    lu.pauseCourte = reglage.value(u"pauseCourte"_s, lu.pauseCourte).toDouble();
    lu.pauseLongue = reglage.value(u"pauseLongue"_s, lu.pauseLongue).toDouble();
    lu.avantLaLongue = reglage.value(u"avantLaLongue"_s, lu.avantLaLongue).toInt();
    if (lu == m_perso) return;
    m_perso = lu;
    reconstruire();
}

void V5ModuleConcentrationVue::reconstruire()
{
    // Read before m_module is replaced below, because the old module is the only holder of the
    // pick.
    const std::optional<V5DepartDeConcentration> choisi = m_module.departChoisi();
    // The callbacks only queue their signal: a receiver may hand this object new values at once, which replaces
    // the module whose gesture is still running.
    V5ModuleConcentration::Rappels rappels{
        .surMethode =
            [this](V5MethodeDeConcentration methode) {
                // The name and, below, the map are made now and captured by value, so a queued
                // signal does not depend on the module that asked for it.
                const QString nom = nomDe(methode);
                m_aEmettre.push_back([this, nom] { emit surMethode(nom); });
            },
        .surDepart =
            [this](const V5DepartDeConcentration& choix) {
                const QVariantMap carte = enCarte(choix);
                m_aEmettre.push_back([this, carte] { emit surDepart(carte); });
            },
        .surSon = [this](bool actif) { m_aEmettre.push_back([this, actif] { emit surSon(actif); }); },
    };
    m_module = V5ModuleConcentration(m_methode, m_durees, m_sonActif, m_perso, std::move(rappels));
    // The picked choice is the view's own: new values from the controller keep it, without storing it again.
    if (choisi) {
        // Replays the pick as a gesture on the new module. A minuteurLibre choice has no branch
        // here and is not replayed.
        if (choisi->sorte() == V5DepartDeConcentration::Sorte::seance)
            m_module.toucherLaCarte(choisi->methode());
        else if (choisi->sorte() == V5DepartDeConcentration::Sorte::minuteur)
            m_module.toucherLaPastille(choisi->duree());
        // The replay may have queued signals as a real touch would. Dropping them keeps a mere
        // refresh from reaching receivers as a new choice by the user.
        m_aEmettre.clear();
    }
    // Sent last, so receivers read a module that already has its pick back. Both signals go out
    // whichever input changed.
    emit entreesChanged();
    emit presentationChanged();
}

QVariantMap V5ModuleConcentrationVue::enCarte(const V5DepartDeConcentration& choix)
{
    // A session becomes {sorte: "seance", methode: name}, and a 1500-second timer {sorte:
    // "minuteur", duree: 1500}. The free timer carries sorte alone, from the return after the
    // switch.
    switch (choix.sorte()) {
    case V5DepartDeConcentration::Sorte::seance:
        return {{u"sorte"_s, u"seance"_s}, {u"methode"_s, nomDe(choix.methode())}};
    case V5DepartDeConcentration::Sorte::minuteur: return {{u"sorte"_s, u"minuteur"_s}, {u"duree"_s, choix.duree()}};
    case V5DepartDeConcentration::Sorte::minuteurLibre: break;
    }
    return {{u"sorte"_s, u"minuteurLibre"_s}};
}

QVariantList V5ModuleConcentrationVue::cartes() const
{
    // Built afresh from the module at each call, so a list already handed out does not follow
    // later changes. The keys are plain strings that QML looks up by name: renaming one here gives
    // undefined there, with no compile error.
    QVariantList cartes;
    for (const V5CarteDeMethode& carte : m_module.cartes()) {
        cartes << QVariantMap{{u"methode"_s, nomDe(carte.choix.methode())},
                              {u"titre"_s, carte.titre},
                              {u"sousTitre"_s, carte.sousTitre},
                              {u"choisie"_s, carte.choisie},
                              {u"bulle"_s, carte.bulle},
                              {u"libelleAccessible"_s, carte.libelleAccessible},
                              {u"aUneBarre"_s, carte.aUneBarre()},
                              {u"travail"_s, carte.travail},
                              {u"pause"_s, carte.pause},
                              {u"couleurDuTravail"_s, V5ModuleConcentration::couleurDuTravail(carte.choisie)},
                              {u"couleurDeLaPause"_s, V5ModuleConcentration::couleurDeLaPause(carte.choisie)}};
    }
    return cartes;
}

QVariantList V5ModuleConcentrationVue::pastilles() const
{
    QVariantList pastilles;
    for (const V5PastilleDeMinuteur& pastille : m_module.pastilles()) {
        // duree is the number the view hands back to toucherLaPastille, so it goes out as the
        // module gives it, apart from the displayed libelle.
        pastilles << QVariantMap{{u"duree"_s, pastille.choix.duree()},
                                 {u"libelle"_s, pastille.libelle},
                                 {u"explication"_s, pastille.explication},
                                 {u"choisie"_s, pastille.choisie}};
    }
    return pastilles;
}

QVariantMap V5ModuleConcentrationVue::interrupteur() const
{
    const V5InterrupteurDuSon interrupteur = m_module.interrupteurDuSon();
    return {{u"symbole"_s, interrupteur.symbole},
            {u"mot"_s, interrupteur.mot},
            {u"teinte"_s, interrupteur.teinte.resolved(true)},
            {u"bulle"_s, interrupteur.bulle}};
}

int V5ModuleConcentrationVue::glyphe() { return int(V5Icon::actionPomodoro); }
QFont V5ModuleConcentrationVue::titreDeCarte() { return V5Type::hud(V5Type::Hud::pt15, QFont::DemiBold); }
QFont V5ModuleConcentrationVue::sousTitreDeCarte() { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QFont V5ModuleConcentrationVue::texteDePastille() { return V5Type::hud(V5Type::Hud::pt12, QFont::DemiBold); }
QFont V5ModuleConcentrationVue::etiquetteDeSection()
{
    QFont font = V5Type::label();
    // Capitals are applied when the text is drawn, so the string itself keeps its case. The 1.1
    // below is an absolute spacing added between letters, not a percentage.
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return font;
}

double V5ModuleConcentrationVue::largeurDeLaPause(double travail, double pause, double largeur)
{
    return V5ModuleConcentration::largeurDeLaPause(travail, pause, largeur);
}

void V5ModuleConcentrationVue::toucherLaCarte(const QString& methode)
{
    const std::optional<V5MethodeDeConcentration> lue = V5MethodesDeConcentration::fromRawValue(methode.toStdString());
    // Unlike setMethode, an unknown name is ignored here: falling back to pomodoro would pick a
    // card nobody touched.
    if (!lue) return;
    m_module.toucherLaCarte(*lue);
    emit presentationChanged();
    emettre();
}

void V5ModuleConcentrationVue::toucherLaPastille(double secondes)
{
    m_module.toucherLaPastille(secondes);
    // Only the pick moved and the four inputs are unchanged, so entreesChanged is not sent.
    emit presentationChanged();
}

void V5ModuleConcentrationVue::demarrer()
{
    m_module.demarrer();
    emettre();
}

void V5ModuleConcentrationVue::basculerLeSon()
{
    // m_sonActif is not written here; it changes when setSonActif is called with the new state,
    // which rebuilds the module.
    m_module.basculerLeSon();
    emettre();
}

void V5ModuleConcentrationVue::emettre()
{
    std::vector<std::function<void()>> aEmettre;
    // The queue is emptied into a local before anything is sent. A receiver may call a setter or
    // another gesture, which adds to or clears m_aEmettre, and that would invalidate a loop
    // running over the member. Signals still waiting in the local list are sent all the same.
    aEmettre.swap(m_aEmettre);
    for (const auto& emission : aEmettre) emission();
}
