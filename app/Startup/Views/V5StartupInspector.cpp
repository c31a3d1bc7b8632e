/*
 * Derives what the inspector says and offers for one row, from the row, its presentation and the
 * set of ids being changed; nothing is stored. facts ends with the sentence from reversibility,
 * where the first test that matches wins. batchOffer and actions take their gesture labels from
 * V5StartupPresentation, so a missing label there removes the offer or the button here.
 */
#include "Startup/Views/V5StartupInspector.h"

#include "Startup/Views/V5StartupRegistry.h"

using namespace Qt::StringLiterals;

namespace V5StartupInspector {

std::optional<Badge> badge(const V5StartupRow& row)
{
    // An approval settles the badge alone: both cases return, so offWord is asked only for rows
    // without one, and a checked extension shows no badge whatever offWord would say.
    if (row.extensionApproval) {
        switch (*row.extensionApproval) {
        case V5ExtensionApproval::uncheckedByUser: return Badge{V5Status::suspended, u"décochée"_s};
        case V5ExtensionApproval::checked: return std::nullopt;
        }
    }
    if (const auto off = V5StartupCounsels::offWord(row)) return Badge{V5Status::suspended, *off};
    return std::nullopt;
}

QString headLine(const V5StartupRow& row) { return V5StartupRegistry::originTitle(row.origin) + u" · "_s + row.editor; }

std::vector<Fact> facts(const V5StartupRow& row)
{
    std::vector<Fact> result{{u"Moment"_s, V5StartupRegistry::momentText(row.atBoot)},
                             {u"Origine"_s, V5StartupRegistry::originTitle(row.origin)}};
    if (row.label) result.push_back({u"Identifiant"_s, *row.label});
    if (row.programPath) result.push_back({u"Programme"_s, *row.programPath});
    result.push_back({u"Orvanel peut"_s, reversibility(row)});
    return result;
}

QString reversibility(const V5StartupRow& row)
{
    if (row.protection == V5StartupProtection::unmanaged)
        return u"rien d’ici — le gestionnaire de services de votre session ne répond pas"_s;
    // Must precede the tests below: a dead row managed by its app would otherwise get the shorter
    // "gérée par son application", and an unprotected dead one that can't be removed would be sent
    // to the settings.
    if (row.isDead() && (!row.isRemovable || row.protection == V5StartupProtection::managedByItsApp))
        return u"rien — les Paramètres essaient, l’application qui l’a posée aboutit"_s;
    if (!row.protection) {
        if (!row.isRemovable) return u"rien ici — le geste se fait dans les Paramètres"_s;
        // Tested before needsAuth, so a row whose program is gone is announced as a final removal
        // even when needsAuth is set too.
        if (row.programGone) return u"le retirer — définitif, le programme n’existe plus"_s;
        if (row.needsAuth) return u"le couper avec votre mot de passe — réversible"_s;
        return u"le couper depuis cette page — réversible"_s;
    }
    switch (*row.protection) {
    case V5StartupProtection::managedByItsApp: return u"rien — gérée par son application"_s;
    case V5StartupProtection::vitalService: return u"rien — service critique"_s;
    case V5StartupProtection::system: return u"rien — requis par le système"_s;
    // Already answered by the first test; listed so that the switch names each case.
    case V5StartupProtection::unmanaged: break;
    }
    return {};
}

std::optional<BatchOffer> batchOffer(const V5StartupRow& row, const V5StartupPresentation& presentation,
                                     const QSet<QString>& working)
{
    const std::vector<V5StartupRow> group = presentation.rows(row.counsel());
    if (group.size() < 2) return std::nullopt;
    const auto label = V5StartupPresentation::batchLabel(row.counsel(), static_cast<int>(group.size()));
    if (!label) return std::nullopt;
    // One member is enough: with 3 rows and one of their ids in `working`, the offer is still made
    // but marked busy.
    const bool isBusy = std::any_of(group.begin(), group.end(),
                                    [&](const V5StartupRow& member) { return working.contains(member.id); });
    return BatchOffer{*label + u" de ce groupe"_s, isBusy};
}

QString toString(ActionKind kind)
{
    switch (kind) {
    case ActionKind::reveal: return u"reveal"_s;
    case ActionKind::toggle: return u"toggle"_s;
    case ActionKind::settings: return u"settings"_s;
    }
    return {};
}

std::vector<Action> actions(const V5StartupRow& row, const QSet<QString>& working)
{
    std::vector<Action> result;
    if (row.programPath && !row.programPath->isEmpty())
        result.push_back(
            {ActionKind::reveal, u"Révéler dans le gestionnaire de fichiers"_s, u"secondary"_s, kAccentTone, true});
    // The two branches exclude each other, so a row gets at most two buttons, reveal included.
    if (const auto label = V5StartupPresentation::actionLabel(row)) {
        result.push_back({ActionKind::toggle, *label, row.isDisabled ? u"primary"_s : u"destructive"_s, kPageTone,
                          !working.contains(row.id)});
    } else if (V5StartupCounsels::needsSystemSettings(row.counsel())) {
        result.push_back({ActionKind::settings, u"Aller dans les Paramètres"_s, u"secondary"_s, kAccentTone, true});
    }
    return result;
}

}  // namespace V5StartupInspector
