/*
 * Holds the desk's latest data for QML and converts widget lines and controls into lists of maps.
 * New data enter through setDonnees alone, which ignores an equal value and otherwise bumps the
 * revision, renews the artwork lookup and emits changed. The invokable methods compute from the
 * stored data at each call and cache nothing, so views must call them again after that signal.
 */
#include "V5ModeleDuBureau.h"

#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "HUD/Pieces/V5FormatDeDate.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;
namespace B = V5ModuleBureau;

namespace {
QString sorte(B::Ligne::Sorte s)
{
    switch (s) {
    case B::Ligne::Sorte::legende: return u"legende"_s;
    case B::Ligne::Sorte::valeur: return u"valeur"_s;
    case B::Ligne::Sorte::media: return u"media"_s;
    case B::Ligne::Sorte::meteo: return u"meteo"_s;
    case B::Ligne::Sorte::chouette: return u"chouette"_s;
    case B::Ligne::Sorte::date: return u"date"_s;
    }
    return {};
}

std::optional<V5WidgetDeBureau> widgetDe(int valeur)
{
    const auto& tous = V5WidgetsDeBureau::tous();
    // Numbers come from QML and may name no kind, -1 for an empty slot among them; the callers
    // below then return an empty result.
    if (valeur < 0 || valeur >= int(tous.size())) return std::nullopt;
    return tous[std::size_t(valeur)];
}

QString selon(const char* modele, double secondes)
{
    return V5FormatDeDate::formateur(QString::fromLatin1(modele), QLocale())
        ->texte(Date(secondes), QTimeZone::systemTimeZone());
}
}  // namespace

V5ModeleDuBureau::V5ModeleDuBureau(QObject* parent) : QObject(parent), m_pochette(new V5FournisseurDIcones(this))
{
    relirePochette();
}

void V5ModeleDuBureau::relirePochette()
{
    // Set again at each change, so the views showing the artwork draw the new one.
    m_pochette->setRecherche([this](const QString& nom) -> std::optional<QImage> {
        // The lookup reads m_donnees when it is called, not when it is installed, so it serves the
        // artwork held at that moment.
        if (nom != u"pochette"_s) return std::nullopt;
        return m_donnees.mediaPochette;
    });
}

void V5ModeleDuBureau::setDonnees(V5DonneesDuBureau donnees)
{
    // Data are rebuilt for each drawing and are often equal to the last; stopping here spares the
    // views a needless refresh.
    if (donnees == m_donnees) return;
    m_donnees = std::move(donnees);
    // A QML binding that calls corps() or commandes() has no property of its own to watch; reading
    // revision makes it run again. The data, the counter and the lookup are all updated before the
    // signal, so whoever answers it reads the new state.
    ++m_revision;
    relirePochette();
    emit changed();
}

QVariantList V5ModeleDuBureau::corps(int widget, bool sombre) const
{
    const std::optional<V5WidgetDeBureau> w = widgetDe(widget);
    if (!w) return {};
    QVariantList lignes;
    for (const B::Ligne& l : B::corps(*w, m_donnees)) {
        lignes << QVariantMap{
            {u"sorte"_s, sorte(l.sorte)},
            {u"texte"_s, l.texte},
            {u"teinte"_s, l.teinte.resolved(sombre)},
            {u"jauge"_s, l.jauge ? QVariant(*l.jauge) : QVariant()},
            {u"legende"_s, l.legende},
            {u"pochette"_s, l.pochette},
            {u"ciel"_s, l.ciel.value_or(QString())},
            {u"teinteDuCiel"_s, l.teinteDuCiel},
            {u"teinteDeTemperature"_s, l.teinteDeTemperature.isValid() ? QVariant(l.teinteDeTemperature) : QVariant()},
            {u"cacheeAuxAides"_s, l.cacheeAuxAides}};
    }
    return lignes;
}

QVariantList V5ModeleDuBureau::commandes(int widget) const
{
    const std::optional<V5WidgetDeBureau> w = widgetDe(widget);
    if (!w) return {};
    QVariantList c;
    for (const B::Commande& k : B::commandes(*w, m_donnees))
        c << QVariantMap{{u"symbole"_s, k.symbole}, {u"mot"_s, k.mot}, {u"geste"_s, k.geste}};
    return c;
}

QVariant V5ModeleDuBureau::ouvrir(int widget, bool enComposition) const
{
    const std::optional<V5WidgetDeBureau> w = widgetDe(widget);
    if (!w) return {};
    // The module is passed as its integer. Since 0 can be a valid number, a view should test for
    // undefined rather than for a false value.
    if (const std::optional<V5ModuleDeLEncoche> m = B::ouvrir(*w, enComposition)) return int(*m);
    return {};
}

QString V5ModeleDuBureau::heure(double secondes) const { return selon("jmm", secondes); }
QString V5ModeleDuBureau::jour(double secondes) const { return selon("EEEdMMM", secondes); }
QFont V5ModeleDuBureau::valeur() const { return v5FontAtPixels(V5Type::label().family(), 24, QFont::DemiBold); }
QFont V5ModeleDuBureau::legende() const { return v5FontAtPixels(V5Type::label().family(), 10, QFont::Normal); }
QFont V5ModeleDuBureau::invitation() const { return v5FontAtPixels(V5Type::label().family(), 15, QFont::DemiBold); }

QFont V5ModeleDuBureau::ciel() const
{
    // The factor 1.2 makes up for glyphs that fill about five sixths of their em: 17 × 1.2 = 20.4
    // pixels of font for a symbol of about 17.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 17 * 1.2, QFont::Medium);
}
