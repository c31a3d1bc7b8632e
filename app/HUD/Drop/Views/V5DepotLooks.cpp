/*
 * Gives QML its colours, fonts, glyphs and sizes through static functions that hold no state.
 * Action numbers coming from QML pass through actionOf before they become an enum value, and an
 * unknown number gets a fallback instead of an error.
 */
#include "V5DepotLooks.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "V5ActionDeDepot.h"

namespace {

QColor blanc(double opacite)
{
    QColor c(Qt::white);
    c.setAlphaF(float(opacite));
    return c;
}

// Accepts 0 up to the size of toutes() minus one, so the enum's values must run from 0 without
// gaps, as many as that list has entries.
std::optional<V5ActionDeDepot> actionOf(int action)
{
    if (action < 0 || std::size_t(action) >= V5Depot::toutes().size()) return std::nullopt;
    return V5ActionDeDepot(action);
}

}  // namespace

QColor V5DepotLooks::forte() { return blanc(1.0); }
QColor V5DepotLooks::moyenne() { return blanc(0.72); }
QColor V5DepotLooks::faible() { return blanc(0.48); }
QColor V5DepotLooks::releveDoux() { return blanc(0.07); }
QFont V5DepotLooks::titreDeTuile() { return V5Type::hud(V5Type::Hud::pt11, QFont::DemiBold); }
QFont V5DepotLooks::resteDeTuile() { return V5Type::hud(V5Type::Hud::pt10, QFont::DemiBold); }
QFont V5DepotLooks::titreDEnTete() { return V5Type::bodyStrong(); }
QFont V5DepotLooks::contexteDEnTete() { return V5Type::label(); }
QFont V5DepotLooks::motRetour() { return V5Type::hud(V5Type::Hud::pt11, QFont::DemiBold); }
QFont V5DepotLooks::chevronRetour() { return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 9, QFont::Bold); }
QString V5DepotLooks::chevron() { return V5Symbols::text(u"chevron.left"); }
int V5DepotLooks::glypheDepot() { return int(V5Icon::actionDrop); }
int V5DepotLooks::glypheSuite() { return int(V5Icon::actionMore); }

QString V5DepotLooks::titre(int action)
{
    const auto a = actionOf(action);
    return a ? V5Depot::titre(*a) : QString();
}

int V5DepotLooks::glyphe(int action)
{
    const auto a = actionOf(action);
    return int(a ? V5Depot::glyphe(*a) : V5Icon::actionMore);
}

QColor V5DepotLooks::accent(int action, bool isDark)
{
    const auto a = actionOf(action);
    // An unknown action takes the accent of `copier`, so QML still receives a colour.
    return V5Depot::accent(a.value_or(V5ActionDeDepot::copier)).resolved(isDark);
}

double V5DepotLooks::largeurDeTuile(double largeurDeGrille) { return V5Depot::largeurDeTuile(largeurDeGrille); }
double V5DepotLooks::hauteurDeGrille(int rangees)
{
    // Clamped before the conversion to an unsigned type: -1 rows would otherwise become a huge
    // count.
    return V5Depot::hauteurDeGrille(std::size_t(std::max(0, rangees)));
}

bool V5DepotLooks::queDesFichiers(const QList<QUrl>& urls)
{
    // all_of is true for an empty list, hence the separate test.
    return !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

QString V5DepotLooks::etiquetteDEnTete(const QString& titre, const QString& contexte)
{
    return contexte.isEmpty() ? titre : titre + QStringLiteral(", ") + contexte;
}

#include "moc_V5DepotLooks.cpp"
