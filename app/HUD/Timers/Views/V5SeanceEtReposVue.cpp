/*
 * Turns a session or a rhythm, read at a given date, into texts, colours and fractions ready to
 * draw. Both presenters keep no state and take the date as an argument, so they never look at the
 * clock themselves. Each takes one instant and derives the changing values from it, while the
 * settings supply the fixed rows. Numbers are bounded before they become integers or bar fills.
 */
#include "V5SeanceEtReposVue.h"

#include "HUD/Pieces/V5EncreCoquille.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
constexpr V5DynColor kFaible14 = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.14);

V5DynColor aOpacite(V5DynColor c, double opacite)
{
    // Scales the alpha the colour already has instead of replacing it.
    c.lightAlpha *= opacite;
    c.darkAlpha *= opacite;
    return c;
}

// Whole, halves away from zero; a value that is not a number or beyond reach reads as 0.
long long arrondi(double x)
{
    if (!std::isfinite(x)) return 0;
    // A finite value past the bounds is held at them, which keeps llround within the range of long
    // long.
    return std::llround(std::clamp(x, -9.0e15, 9.0e15));
}
}  // namespace

namespace V5ModulePomodoroVue {

Duree ligneDeDuree(double secondes)
{
    const double s = std::isfinite(secondes) ? std::clamp(secondes, 0.0, 9.0e15) : 0.0;
    // The minute is rounded before the test, so 30 s already reads "1 min" and 90 s "2 min", while
    // 29.9 s falls through to "29 s".
    const long long m = arrondi(s / 60);
    if (m >= 1) return {QString::number(m), u"min"_s};
    return {QString::number((long long)std::trunc(s)), u"s"_s};
}

Presentation presenter(const V5Pomodoro& pomodoro, Date a)
{
    const V5PomodoroInstant i = pomodoro.instant(a);
    const V5PomodoroReglage r = pomodoro.reglage.effectif();
    // Bounds the number of dots and is reused in the legend and the last cadence row, so the three
    // agree.
    const int n = std::clamp(r.avantLaLongue, 1, 12);
    const bool travail = i.phase == V5PomodoroPhase::travail;
    Presentation p;
    p.phase = travail ? u"Travail"_s : i.phase == V5PomodoroPhase::pauseCourte ? u"Pause"_s : u"Grande pause"_s;
    p.couleur = travail ? V5EncreCoquille::travail : V5EncreCoquille::respiration;
    p.figure = i.texte();
    // Tested first because clamp would let a value that is not a number through.
    p.avancement = std::isfinite(i.avancement) ? std::clamp(i.avancement, 0.0, 1.0) : 0.0;
    // Truncated, so 0.999 reads 99 and 100 appears only when the bar is full.
    p.libelleDeLaBarre =
        p.phase + u", "_s + QString::number((long long)std::trunc(p.avancement * 100)) + u" pour cent"_s;
    p.suspendue = pomodoro.enPause.has_value();
    p.boutonPause = p.suspendue ? u"Reprendre"_s : u"Suspendre"_s;
    p.serie = u"Série "_s + QString::number(i.serie);
    // With n = 4 and rank 2 at work: one full dot, one at 0.55, two faint. During a break the past
    // dots take the break's colour as well, and a rank above n fills them all.
    for (int k = 1; k <= n; ++k) {
        if (k < i.rang)
            p.points.push_back({p.couleur});
        else if (k == i.rang)
            p.points.push_back({travail ? aOpacite(V5EncreCoquille::travail, 0.55) : V5EncreCoquille::respiration});
        else
            p.points.push_back({kFaible14});
    }
    // A rank past the series is held at n, reading "travail 4 sur 4" rather than 5.
    p.legende = u"travail "_s + QString::number(std::min(n, i.rang)) + u" sur "_s + QString::number(n);
    const auto duree = [](V5Icon icone, const QString& libelle, double s) {
        const Duree d = ligneDeDuree(s);
        return Rangee{icone, libelle, d.valeur, d.unite};
    };
    p.cadence = {duree(V5Icon::actionPomodoro, u"Travail"_s, r.travail),
                 duree(V5Icon::actionPause, u"Pause"_s, r.pauseCourte),
                 duree(V5Icon::actionGrandePause, u"Grande pause"_s, r.pauseLongue),
                 {V5Icon::contentList, u"Série"_s, QString::number(n), n == 1 ? u"séance"_s : u"séances"_s}};
    return p;
}

}  // namespace V5ModulePomodoroVue

namespace V5ModuleBienEtreVue {

Presentation presenter(const std::optional<V5BienEtre>& bienEtre, Date a)
{
    Presentation p;
    if (bienEtre) {
        // The rhythm's own floors, then whole numbers.
        p.minutes = int(std::clamp(arrondi(std::max(bienEtre->reglage.intervalle, 60.0) / 60), 0LL, 1'000'000LL));
        // A pause of 2 s is raised to 5 and one of 20.5 s reads 21; the upper bound keeps the
        // conversion to int in range.
        p.secondes = int(std::clamp(arrondi(std::max(bienEtre->reglage.pause, 5.0)), 0LL, 1'000'000'000LL));
    }
    const QString m = QString::number(p.minutes);
    const QString s = QString::number(p.secondes);
    p.figureDuRythme = m + u" / "_s + s;
    // Builds the full label from the same strings as the columns, so the two cannot differ.
    const auto ligne = [](V5Icon icone, QString titre, QString valeur, QString unite, QString detail,
                          std::optional<V5DynColor> teinte) {
        const QString libelle = titre + u" : "_s + valeur + u' ' + unite + u", "_s + detail;
        return LigneDeLaRegle{icone, titre, valeur, unite, detail, teinte, libelle};
    };
    p.regle = {
        ligne(V5Icon::actionPomodoro, u"Travail"_s, m, u"min"_s, u"sans lever les yeux"_s, kTravail),
        ligne(V5Icon::actionPause, u"Regard au loin"_s, s, u"s"_s, u"à chaque fois"_s, V5EncreCoquille::respiration),
        ligne(V5Icon::contentDistance, u"Distance"_s, u"6"_s, u"m"_s, u"une fenêtre, le fond de la pièce"_s,
              std::nullopt)};
    p.puis = u"puis "_s + s + u" secondes "_s + u"à regarder au loin"_s;
    p.rythme = u"Rythme : "_s + m + u" min / "_s + s + u" s"_s;
    // Without a rhythm the rule and its texts are still filled, from the default 20 and 20; the
    // state stays repos and the remaining time and count stay empty.
    if (!bienEtre) return p;

    const V5BienEtreInstant i = bienEtre->instant(a);
    p.etat = i.enPause ? Etat::pause : Etat::travail;
    p.restant = i.texte();
    // The break is tested first, so amber marks only the last 60 s of work, 60.0 included.
    p.couleurDuRestant = i.enPause ? V5EncreCoquille::respiration : i.restant <= 60.0 ? kAmbre : V5EncreCoquille::forte;
    p.avancement = std::isfinite(i.avancement) ? std::clamp(i.avancement, 0.0, 1.0) : 0.0;
    p.compte = QString::number(i.pausesProposees);
    // French keeps the singular for 0 as well as 1.
    p.libelleDuCompte =
        i.pausesProposees < 2 ? u"pause proposée depuis le départ"_s : u"pauses proposées depuis le départ"_s;
    return p;
}

}  // namespace V5ModuleBienEtreVue
