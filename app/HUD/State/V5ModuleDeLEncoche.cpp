/*
 * Keeps the fixed table of notch modules and the user's set of removed ones. The stored text
 * becomes a set in lire(), basculer() flips one entry, ecrire() stores the set again, and actifs()
 * subtracts it from the full list. moduleAffiche() then combines those active modules with what
 * has content and the user's wish, leaving the choice to V5CoquilleEncoche. The desk is kept out
 * of the removed set on every path, so the active list is never empty.
 */
#include "V5ModuleDeLEncoche.h"

#include "Defaults/Defaults.h"
#include "V5CoquilleEncoche.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace V5ModulesDeLEncoche {

namespace {

// One row of display data per module; the pointers refer to string literals, so a row owns nothing
// and the table can be constexpr.
struct Fiche {
    const char16_t* raw;
    const char16_t* titre;
    V5Icon glyphe;
    const char16_t* explication;
};

// In the order of V5ModuleDeLEncoche.
constexpr std::array<Fiche, 15> kFiches = {{
    {u"tableauDeBord", u"Tableau de bord", V5Icon::navOverview, u"Vos quatre widgets, à votre main"},
    {u"moniteur", u"Moniteur", V5Icon::measureCPU, u"Processeur, mémoire et disque en direct"},
    {u"medias", u"Médias", V5Icon::contentLecture, u"Ce qui joue, et où le son sort"},
    {u"calendrier", u"Calendrier", V5Icon::contentCalendar, u"Ce qui arrive aujourd’hui et demain"},
    {u"taches", u"Tâches", V5Icon::contentList, u"Ce qui reste à faire, et de quoi le cocher"},
    {u"concentration", u"Concentration", V5Icon::actionPomodoro, u"Des séances, à la méthode qui vous va"},
    {u"notifications", u"Notifications", V5Icon::surfaceNotification, u"Qui vous a dérangé, et quand"},
    {u"meteo", u"Météo", V5Icon::contentMeteo, u"Le temps qu’il fait, si vous le demandez"},
    {u"etagere", u"Étagère", V5Icon::contentFolder, u"Les fichiers déposés sur l’encoche"},
    {u"minuteur", u"Minuteur", V5Icon::contentHistory, u"Une durée qui s’écoule, sous les yeux"},
    {u"tempsDEcran", u"Temps d’écran", V5Icon::actionTempsDEcran, u"Où le temps est allé aujourd’hui"},
    {u"bienEtre", u"Pauses", V5Icon::actionBienEtre, u"Un rythme de pauses, et rien de plus"},
    {u"appareils", u"Appareils", V5Icon::contentAppareils, u"Ce qu’il reste dans vos appareils"},
    {u"chouette", u"Texte", V5Icon::actionTraduire, u"Résumer ou traduire, sur cet ordinateur"},
    {u"accrochage", u"Accrochage", V5Icon::surfaceWindow, u"Ranger la fenêtre du premier plan"},
}};

// The enum value is the index, with no search or check: moving a case without its row would give a
// module another's name, title and icon.
const Fiche& fiche(V5ModuleDeLEncoche module) { return kFiches[static_cast<std::size_t>(module)]; }

}  // namespace

QString rawValue(V5ModuleDeLEncoche module) { return QString::fromUtf16(fiche(module).raw); }

// Inverse of rawValue(), by linear scan of the same table, so a renamed raw value changes both
// reading and writing of the stored choice.
std::optional<V5ModuleDeLEncoche> fromRawValue(const QString& raw)
{
    for (const V5ModuleDeLEncoche module : tous) {
        if (raw == QStringView(fiche(module).raw)) return module;
    }
    return std::nullopt;
}

QString titre(V5ModuleDeLEncoche module) { return QString::fromUtf16(fiche(module).titre); }
V5Icon glyphe(V5ModuleDeLEncoche module) { return fiche(module).glyphe; }
QString explication(V5ModuleDeLEncoche module) { return QString::fromUtf16(fiche(module).explication); }

std::set<V5ModuleDeLEncoche> avecContenu(bool mediaCourant, int fichiersSurLEtagere, bool minuteurExiste)
{
    // Only these three modules can appear here. A count of zero or less leaves the shelf out.
    std::set<V5ModuleDeLEncoche> contenu;
    if (mediaCourant) contenu.insert(V5ModuleDeLEncoche::medias);
    if (fichiersSurLEtagere > 0) contenu.insert(V5ModuleDeLEncoche::etagere);
    if (minuteurExiste) contenu.insert(V5ModuleDeLEncoche::minuteur);
    return contenu;
}

// The wish goes to both calls: it bears on which modules are offered, then on which of those is
// current. The full active list is passed along as well.
V5ModuleDeLEncoche moduleAffiche(const V5ChoixDesModules& modules, const std::set<V5ModuleDeLEncoche>& contenu,
                                 const std::optional<V5ModuleDeLEncoche>& souhaite)
{
    const std::vector<V5ModuleDeLEncoche> actifs = modules.actifs();
    const std::vector<V5ModuleDeLEncoche> offerts = V5CoquilleEncoche::visibles(actifs, contenu, souhaite);
    return V5CoquilleEncoche::courant(souhaite, offerts, actifs);
}

}  // namespace V5ModulesDeLEncoche

V5ChoixDesModules::V5ChoixDesModules(std::set<V5ModuleDeLEncoche> retires) : m_retires(std::move(retires))
{
    // Enforces the desk rule for sets from callers and from storage alike, so stored text naming
    // tableauDeBord has no effect.
    m_retires.erase(V5ModuleDeLEncoche::tableauDeBord);
}

// For example "meteo, pomodoro,,xyz" gives meteo and concentration: the empty piece is dropped by
// the split and the unknown name is skipped. Skipped names are not remembered, so the next
// ecrire() loses them.
V5ChoixDesModules V5ChoixDesModules::lire(const Defaults& defaults)
{
    const std::optional<std::string> texte = defaults.stringValue(kCle);
    if (!texte) return parDefaut();
    std::set<V5ModuleDeLEncoche> retires;
    for (const QString& morceau : QString::fromStdString(*texte).split(u',', Qt::SkipEmptyParts)) {
        // Only spaces and tabs around a piece are trimmed.
        qsizetype debut = 0;
        qsizetype fin = morceau.size();
        while (debut < fin && (morceau[debut] == u' ' || morceau[debut] == u'\t')) ++debut;
        while (fin > debut && (morceau[fin - 1] == u' ' || morceau[fin - 1] == u'\t')) --fin;
        // A piece made only of blanks ends with debut equal to fin, giving an empty name that
        // matches no module.
        const QString nom = morceau.mid(debut, fin - debut);
        // Must be handled apart, since fromRawValue() refuses this name. The next ecrire() stores
        // it as "concentration".
        if (nom == u"pomodoro"_s) {
            retires.insert(V5ModuleDeLEncoche::concentration);
        } else if (const std::optional<V5ModuleDeLEncoche> module = V5ModulesDeLEncoche::fromRawValue(nom)) {
            retires.insert(*module);
        }
    }
    return V5ChoixDesModules(std::move(retires));
}

void V5ChoixDesModules::ecrire(Defaults& defaults) const
{
    if (m_retires.empty()) {
        defaults.remove(kCle);
        return;
    }
    QStringList noms;
    // Walking the table rather than the order of clicks makes equal choices produce equal text:
    // meteo then medias removed is stored as "medias,meteo".
    for (const V5ModuleDeLEncoche module : V5ModulesDeLEncoche::tous) {
        if (m_retires.count(module)) noms << V5ModulesDeLEncoche::rawValue(module);
    }
    defaults.setString(kCle, noms.join(u',').toStdString());
}

void V5ChoixDesModules::basculer(V5ModuleDeLEncoche module)
{
    if (module == V5ModuleDeLEncoche::tableauDeBord) return;
    // erase() returns how many entries it removed, so 0 means the module was absent and has to be
    // added.
    if (!m_retires.erase(module)) m_retires.insert(module);
}

std::vector<V5ModuleDeLEncoche> V5ChoixDesModules::actifs() const
{
    std::vector<V5ModuleDeLEncoche> actifs;
    for (const V5ModuleDeLEncoche module : V5ModulesDeLEncoche::tous) {
        // The countdown has no button of its own (the focus module and its band hold it); the eye-rest rhythm
        // has one, its module being its only way in.
        if (m_retires.count(module) || module == V5ModuleDeLEncoche::minuteur) continue;
        actifs.push_back(module);
    }
    return actifs;
}
