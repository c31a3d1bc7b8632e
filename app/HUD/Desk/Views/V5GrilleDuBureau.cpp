/*
 * Decides what the desk grid does with taps, drags and the gallery, as free functions over a
 * composition and the caller's own hover and designation values. They change no composition: a tap
 * returns what is asked for, and an accepted drop is passed to a callback. The gallery relies on
 * the same target rule that placing a widget uses, so chips are offered only when a slot can take
 * one.
 */
#include "V5GrilleDuBureau.h"

#include "V5BureauVue.h"

#include <algorithm>

using namespace Qt::StringLiterals;

std::optional<QString> V5TuileSaisissable::charge() const
{
    if (!saisissable) return std::nullopt;
    return V5CompositionDuBureau::charge(index);
}

namespace V5ModuleBureau {

QVariantList versQml(const V5CompositionDuBureau& composition)
{
    QVariantList liste;
    // Writes the enumerator's own integer, which widgetDe reads back as a position in the
    // catalogue, so the enumeration and the catalogue must keep the same order.
    for (const std::optional<V5WidgetDeBureau>& w : composition.emplacements) liste << (w ? int(*w) : -1);
    return liste;
}

std::optional<V5WidgetDeBureau> widgetDe(int valeur)
{
    const auto& tous = V5WidgetsDeBureau::tous();
    if (valeur < 0 || valeur >= int(tous.size())) return std::nullopt;
    return tous[std::size_t(valeur)];
}

std::optional<int> cible(const V5CompositionDuBureau& composition, std::optional<int> caseDesignee)
{
    const std::vector<int> libres = composition.libres();
    // A designated slot may have been filled since, so it is looked up again among the free ones.
    // With slots 2 and 5 free, a designation of 5 gives 5, while 3 gives 2.
    if (caseDesignee && std::find(libres.begin(), libres.end(), *caseDesignee) != libres.end()) return caseDesignee;
    if (libres.empty()) return std::nullopt;
    return libres.front();
}

Toucher toucher(const V5CompositionDuBureau& composition, int emplacement, bool enComposition)
{
    // An out-of-range slot asks for nothing; the test must precede the indexing below.
    if (emplacement < 0 || emplacement >= V5CompositionDuBureau::kEmplacements) return {};
    if (const std::optional<V5WidgetDeBureau> widget = composition.emplacements[std::size_t(emplacement)])
        return {ouvrir(*widget, enComposition), std::nullopt, false};
    return {std::nullopt, emplacement, !enComposition};
}

void survoler(std::optional<int>& survole, int emplacement) { survole = emplacement; }

void quitter(std::optional<int>& survole, int emplacement)
{
    // When a drag passes from slot 1 to slot 2, entering 2 may be reported before leaving 1. The
    // comparison keeps that late departure from clearing slot 2.
    if (survole == emplacement) survole.reset();
}

bool deposer(const QStringList& textes, int cible, std::optional<int>& survole,
             const std::function<void(std::int64_t, std::int64_t)>& surDeplacer)
{
    // Cleared before any refusal, so a rejected drop leaves no slot marked as hovered either.
    survole.reset();
    if (textes.isEmpty()) return false;
    const std::optional<std::int64_t> source = V5CompositionDuBureau::emplacementDeLaCharge(textes.front());
    if (!source || *source == cible) return false;
    surDeplacer(*source, cible);
    return true;
}

bool lectureClePresente(V5WidgetDeBureau widget, const V5DonneesDuBureau& d)
{
    using W = V5WidgetDeBureau;
    switch (widget) {
    case W::lectureEnCours: return d.mediaTitre.has_value();
    case W::minuteur: return d.minuteurRestant.has_value();
    case W::etagere: return d.fichiersPoses > 0;
    case W::calendrier: return d.prochainEvenement.has_value();
    case W::taches: return d.tachesRestantes.has_value();
    case W::meteo: return d.meteoDegres.has_value();
    default: return true;
    }
}

QString libelleDeLaPlace(int emplacement)
{
    return u"Poser un widget dans l’emplacement "_s + QString::number(emplacement + 1);
}

QString libelleDuRetrait(int emplacement) { return u"Retirer de l’emplacement "_s + QString::number(emplacement + 1); }

Galerie galerie(const V5CompositionDuBureau& composition, std::optional<int> caseDesignee, bool aUneBatterie)
{
    // No target means no free slot, whatever was designated, as the target rule otherwise falls
    // back on the first free one.
    if (!cible(composition, caseDesignee)) return {{}, u"Bureau plein — retirez un widget pour en poser un autre."_s};
    std::vector<V5WidgetDeBureau> puces = composition.disponibles();
    // A machine without a battery is offered no battery widget.
    if (!aUneBatterie) std::erase(puces, V5WidgetDeBureau::batterie);
    return {std::move(puces), QString()};
}

}  // namespace V5ModuleBureau
