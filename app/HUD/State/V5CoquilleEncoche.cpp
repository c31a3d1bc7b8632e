/*
 * Holds stateless decisions on which module is shown and how large its panel is. visibles builds
 * the offered list, which courant, suivant and precedent take as parmi, while lire turns the
 * stored text into a possible wish. Empty lists fall back to tableauDeBord, so the navigation
 * functions return a module in every case. The sizes add fixed heights to the screen's bar and
 * round the sum once.
 */
#include "V5CoquilleEncoche.h"

#include "Defaults/Defaults.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5CoquilleEncoche {

namespace {

bool contient(const std::vector<V5ModuleDeLEncoche>& liste, V5ModuleDeLEncoche module)
{
    return std::find(liste.begin(), liste.end(), module) != liste.end();
}

V5ModuleDeLEncoche premier(const std::vector<V5ModuleDeLEncoche>& liste)
{
    // front() on an empty vector is undefined, hence the test.
    return liste.empty() ? V5ModuleDeLEncoche::tableauDeBord : liste.front();
}

}  // namespace

std::vector<V5ModuleDeLEncoche> visibles(const std::vector<V5ModuleDeLEncoche>& actifs,
                                         const std::set<V5ModuleDeLEncoche>& avecContenu,
                                         const std::optional<V5ModuleDeLEncoche>& souhaite)
{
    std::vector<V5ModuleDeLEncoche> offerts;
    for (const V5ModuleDeLEncoche module : actifs) {
        const bool seulementAvecContenu = module == V5ModuleDeLEncoche::medias ||
                                          module == V5ModuleDeLEncoche::etagere ||
                                          module == V5ModuleDeLEncoche::minuteur;
        if (seulementAvecContenu && !avecContenu.count(module)) continue;
        // Keeps the order of actifs and drops repeats, so a later search by value finds one
        // position per module.
        if (!contient(offerts, module)) offerts.push_back(module);
    }
    // The wish skips the content filter: with medias active but empty and minuteur wished, the
    // result is just minuteur.
    if (souhaite && !contient(offerts, *souhaite)) offerts.push_back(*souhaite);
    if (offerts.empty()) offerts.push_back(V5ModuleDeLEncoche::tableauDeBord);
    return offerts;
}

V5ModuleDeLEncoche courant(const std::optional<V5ModuleDeLEncoche>& souhaite,
                           const std::vector<V5ModuleDeLEncoche>& parmi,
                           const std::optional<std::vector<V5ModuleDeLEncoche>>& actifs)
{
    if (!souhaite) return premier(parmi);
    // A wish that is active but filtered out of parmi is still kept, so the result may lie outside
    // parmi; suivant and precedent then answer with the first offered module.
    if (contient(actifs ? *actifs : parmi, *souhaite) || contient(parmi, *souhaite)) return *souhaite;
    return premier(parmi);
}

V5ModuleDeLEncoche suivant(V5ModuleDeLEncoche module, const std::vector<V5ModuleDeLEncoche>& parmi)
{
    const auto position = std::find(parmi.begin(), parmi.end(), module);
    // Covers an empty list too, so the front() below has an element. A list of one module gives
    // that module back.
    if (position == parmi.end()) return premier(parmi);
    const auto apres = std::next(position);
    return apres == parmi.end() ? parmi.front() : *apres;
}

V5ModuleDeLEncoche precedent(V5ModuleDeLEncoche module, const std::vector<V5ModuleDeLEncoche>& parmi)
{
    const auto position = std::find(parmi.begin(), parmi.end(), module);
    if (position == parmi.end()) return premier(parmi);
    // Stepping back from begin() is undefined, so the first position wraps explicitly.
    return position == parmi.begin() ? parmi.back() : *std::prev(position);
}

std::optional<V5ModuleDeLEncoche> lire(const Defaults& defaults)
{
    const std::optional<std::string> texte = defaults.stringValue(kCleCourant);
    if (!texte) return std::nullopt;
    const QString nom = QString::fromStdString(*texte);
    if (nom == u"pomodoro"_s) return V5ModuleDeLEncoche::concentration;
    return V5ModulesDeLEncoche::fromRawValue(nom);
}

}  // namespace V5CoquilleEncoche

namespace V5CoquilleGeometrie {

namespace {

constexpr double kMarges = 16 + 22;
constexpr double kEntete = 34;
constexpr double kEcart = 12;
constexpr double kContenuDeploye = 236;
constexpr double kContenuReplie = 132;
constexpr double kDock = 42;
constexpr double kRetrait = 22;

// A 1440-wide screen gives 1402, held to 842; 800 gives 762; 240 gives 202, raised to 212.
double largeurDuPanneau(const V5HudEcran& ecran) { return std::clamp(ecran.cadre.width() - kMarges, 212.0, 842.0); }

}  // namespace

QSizeF taillePanneau(const V5HudEcran& ecran, V5ModuleDeLEncoche)
{
    // With a 24-point bar: 24 + 34 + 12 + 236 + 12 = 318.
    const double hauteur = ecran.hauteurDeBarre() + kEntete + kEcart + kContenuDeploye + kEcart;
    return QSizeF(std::round(largeurDuPanneau(ecran)), std::round(hauteur));
}

QSizeF tailleDeployeeDansLeHud(const V5HudEcran& ecran, V5ModuleDeLEncoche, V5AmpleurDuModule ampleur)
{
    const double contenu = ampleur == V5AmpleurDuModule::deploye ? kContenuDeploye : kContenuReplie;
    // With a 24-point bar this makes 372 deployed and 268 folded.
    const double hauteur = ecran.hauteurDeBarre() + kEntete + kEcart + contenu + kEcart + kDock + kEcart;
    // The 22 comes off after the clamp, so widths here run from 190 to 820.
    return QSizeF(std::round(largeurDuPanneau(ecran) - kRetrait), std::round(hauteur));
}

}  // namespace V5CoquilleGeometrie
