/*
 * Derives the alert card's values from the alert, the vitals and the date given. The dial takes
 * its share from the vital that matches the alert, then turns that share into the end of an arc.
 * Freshness is decided once as a yes or no, from which both the dot's colour and its word follow.
 * No function keeps anything between calls.
 */
#include "V5CarteDAlerte.h"

#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5CarteDAlerte {

namespace {

// These titles have to equal the vitals' own titles letter for letter, accents included, since
// fraction() compares them exactly. Any other key gives none and leaves the choice to the cause's
// text.
std::optional<QString> titreDuSujet(const QString& cle)
{
    if (cle == u"processeur") return QStringLiteral("Processeur");
    if (cle == u"memoire") return QStringLiteral("Mémoire");
    if (cle == u"disque") return QStringLiteral("Disque");
    if (cle == u"temperature") return QStringLiteral("Température");
    return std::nullopt;
}

}  // namespace

std::optional<double> fraction(const V5HudAlerte& alerte, const QList<V5HudVital>& vitaux)
{
    if (alerte.cle) {
        if (const std::optional<QString> titre = titreDuSujet(*alerte.cle)) {
            const auto trouve =
                std::find_if(vitaux.begin(), vitaux.end(), [&](const V5HudVital& v) { return v.titre == *titre; });
            // Returns even when this vital has no fraction, so the cause is not searched for
            // another one.
            if (trouve != vitaux.end()) return trouve->fraction;
        }
    }
    // The list's order decides when the cause names several vitals. A cause such as "Mémoire
    // presque pleine" finds the vital titled "Mémoire".
    const QString cause = alerte.cause.toLower();
    for (const V5HudVital& vital : vitaux)
        if (cause.contains(vital.titre.toLower())) return vital.fraction;
    return std::nullopt;
}

double finDeLArc(double f)
{
    // Tested first: a NaN fails `f < 1` and would otherwise draw the full arc.
    if (std::isnan(f)) return 0;
    // 0.5 ends at 0.375, -0.2 at 0 and 1.3 at 0.75.
    return f < 1 ? kOuverture * std::max(f, 0.0) : kOuverture;
}

V5Icon glyphe(V5Status niveau)
{
    switch (niveau) {
    case V5Status::ok: return V5Icon::statusOK;
    case V5Status::warning: return V5Icon::statusWarning;
    case V5Status::critical: return V5Icon::statusCritical;
    default: return V5Icon::statusInfo;
    }
}

V5Icon glypheDeSeverite(const V5HudPresentation& p)
{
    // An alert that is present but not the shown state is passed over, and the processor's level
    // is used.
    if (p.alerte && p.etat() == V5HudEtat::alerte) return glyphe(p.alerte->severite);
    if (p.processeur) return glyphe(p.processeur->severite);
    return V5Icon::statusInfo;
}

bool estFraiche(const V5HudAlerte& alerte, Date maintenant)
{
    if (!alerte.releveA) return false;
    // The limit is strict: 9.9 seconds old is fresh, exactly 10 is not.
    return maintenant.secondsSinceReference() - alerte.releveA->secondsSinceReference() < kFraicheSous;
}

V5DynColor couleurDuPoint(bool fraiche) { return fraiche ? V5HudView::teinte(V5Status::ok) : V5EncreCoquille::faible; }

QString motDuPoint(bool fraiche)
{
    return fraiche ? QStringLiteral("Mesure fraîche") : QStringLiteral("Mesure ancienne");
}

QString autres(const QStringList& liste)
{
    if (liste.isEmpty()) return {};
    const qsizetype n = liste.size();
    return u"+\u202F"_s + QString::number(n) + (n == 1 ? u" autre"_s : u" autres"_s);
}

QString libelleDesAutres(const QStringList& liste) { return u"Aussi en alerte : "_s + liste.join(u", "_s); }

LookDuBouton look(bool estClef, V5DynColor teinte)
{
    // The tint serves the key button alone; the other look ignores it.
    if (estClef)
        return {.gras = true,
                .texte = V5Color::dyn(0x000000, 0x000000, 0.85),
                .fond = teinte,
                .contour = V5Color::dyn(0x000000, 0x000000, 0)};
    return {.gras = false,
            .texte = V5EncreCoquille::forte,
            .fond = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.07),
            .contour = V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.18)};
}

bool signalVisible(const V5HudPresentation& p) { return p.alerteDiscrete && p.alerte.has_value(); }

QString libelleDuSignal(const V5HudAlerte& alerte) { return u"Alerte : "_s + alerte.cause + u". Afficher l’alerte"_s; }

}  // namespace V5CarteDAlerte
