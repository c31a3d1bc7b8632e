/*
 * Turns the stored settings and a width into what the notch group displays, and writes back two
 * kinds of change: a module flip and a timer preset. The functions keep nothing between calls, as
 * each works from its arguments or reads the settings again. The two that write do not ask whether
 * the notch panel is on; the group calling them does that first.
 */
#include "Settings/Views/V5SettingsNotch.h"

#include "Defaults/Defaults.h"
#include "HUD/Panel/V5EcranPorteur.h"
#include "HUD/Timers/V5Minuteur.h"
#include "Design/V5/State/V5FeatureFlag.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace V5SettingsNotch {

Widths widths(double groupWidth)
{
    Widths w;
    // For a width of 676, inner is 646 and both row and field are 210: the duration fields stand
    // side by side, the three rows do not.
    w.inner = groupWidth - 30;
    w.row = (w.inner - 16) / 3;
    w.tile = (w.inner - 112) / 15;
    w.field = (w.inner - 16) / 3;
    w.half = (w.inner - 8) / 2;
    w.rowsSideBySide = w.row >= 330;
    w.tilesInARow = w.tile >= 200;
    w.fieldsSideBySide = w.field >= 200;
    w.halvesSideBySide = w.half >= 300;
    return w;
}

bool retire(const QString& stored, V5ModuleDeLEncoche module)
{
    // Splitting first means only a whole name counts, never a part of a longer one.
    return stored.split(u',', Qt::SkipEmptyParts).contains(V5ModulesDeLEncoche::rawValue(module));
}

void basculer(Defaults& defaults, V5ModuleDeLEncoche module)
{
    V5ChoixDesModules choix = V5ChoixDesModules::lire(defaults);
    choix.basculer(module);
    choix.ecrire(defaults);
}

bool avecLeMinuteur(const QString& stored) { return !retire(stored, V5ModuleDeLEncoche::minuteur); }

std::vector<EcranPropose> ecransDisponibles(const std::vector<SortieDEcran>& sorties)
{
    std::vector<EcranPropose> ecrans;
    for (const SortieDEcran& s : sorties) {
        const std::optional<QString> uuid = V5EcranPorteur::identifiant(s.sortie);
        if (!uuid) continue;
        // Pieces without a character are dropped, so a missing maker or model leaves no stray
        // space.
        QString nom = QStringList{s.sortie.manufacturer.trimmed(), s.sortie.model.trimmed()}
                          .filter(QRegularExpression(u"."_s))
                          .join(u' ');
        if (nom.isEmpty()) nom = s.sortie.name;
        if (s.encoche) nom += u" (encoche)"_s;
        ecrans.push_back({*uuid, nom});
    }
    return ecrans;
}

int minutes(double secondes) { return static_cast<int>(std::lround(secondes / 60)); }

int pas(int minutes) { return minutes < 60 ? 5 : 15; }

// 55 goes up to 60, 60 to 75, and 715 stops at 720.
int monter(int minutes) { return std::min(720, minutes + pas(minutes)); }

// The step comes from the value being left, so 60 goes down to 45, not 55; 4 stops at 1.
int descendre(int minutes) { return std::max(1, minutes - pas(minutes)); }

void ecrireDuree(Defaults& defaults, int index, int minutes)
{
    V5MinuteurDurees::lire(defaults).remplacant(index, std::max(minutes, 1) * 60.0).ecrire(defaults);
}

QString lesMemes(int count)
{
    if (count > 0) return QString::number(count) + u" à vous, plus les nôtres"_s;
    return u"À la fin, une vignette au hasard"_s;
}

std::optional<QString> panneauEteint(const Defaults& defaults)
{
    if (V5FeatureFlag::notchPanelIsOn(defaults)) return std::nullopt;
    const QString eteint = u"L’encoche est éteinte : ces réglages ne changent rien tant qu’elle l’est. "_s;
    // Until the first switch is written, the tile above is the floating widget's: both commands, as typed.
    if (!V5FeatureFlag::hudIsEnabled(defaults))
        return eteint +
               u"Pour l’allumer, tapez dans un terminal « orvanel-defaults write orvanel.ui.v5.hud -bool true » puis "
               u"« orvanel-defaults write orvanel.floatingWidget.enabled -bool true »."_s;
    return eteint + u"Elle s’allume avec « Près de l’encoche » ci-dessus."_s;
}

}  // namespace V5SettingsNotch
