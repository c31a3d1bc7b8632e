/*
 * Derives what the notifications module shows from a state or a digest, with no state of its own.
 * A state is first sorted into a view; the empty views get their texts from etatVide, while a list
 * is described by its count, caption, expand control and rows. The caption and the rows both go
 * through montrees, so they agree on which notifications are visible for a given expansion.
 */
#include "V5NotificationsVue.h"

#include "SystemWords.h"
#include "V5Meteo.h"

#include <set>

using namespace Qt::StringLiterals;

namespace V5ModuleNotifications {

Vue vue(const V5EtatDesNotifications& etat)
{
    using C = V5EtatDesNotifications::Cas;
    switch (etat.cas) {
    case C::enAttente: return Vue::attente;
    case C::accesRefuse: return Vue::refus;
    // Nothing can be watched here: an empty state that says so.
    case C::indisponible: return Vue::vide;
    // The lines alone decide: a digest without lines is the empty view even if its rest is above
    // zero.
    case C::releve: return etat.releve.lignes.empty() ? Vue::vide : Vue::liste;
    }
    return Vue::attente;
}

std::optional<EtatVide> etatVide(const V5EtatDesNotifications& etat)
{
    // Tested before the switch because vue gives the same Vue::vide for this case as for a digest
    // without lines, which would then show the text about no pending notification.
    if (etat.cas == V5EtatDesNotifications::Cas::indisponible)
        return EtatVide{V5Icon::surfaceNotification,
                        u"Les notifications ne peuvent pas être suivies ici."_s,
                        u"Le bus de session refuse qu’Orvanel regarde passer les notifications."_s,
                        {},
                        false};
    switch (vue(etat)) {
    case Vue::attente:
        return EtatVide{V5Icon::surfaceNotification,
                        u"Relevé en cours…"_s,
                        u"Orvanel relit le centre de notifications du système. Rien ne quitte "_s +
                            SystemWords::thisComputer() + u"."_s,
                        {},
                        true};
    case Vue::refus:
        // No settings pane grants it here, as for the agenda: the explanation names the files' permissions and
        // no button opens anything.
        return EtatVide{V5Icon::contentProtection,
                        u"Les fichiers de ce relevé ne peuvent pas être lus."_s,
                        u"Cela se change dans les droits des fichiers du centre de notifications."_s,
                        {},
                        false};
    case Vue::vide:
        // The daemon's closings leave the list too: "none arrived" would be untrue after one was shown and closed,
        // so it says what is pending and why a notification seen earlier is gone.
        return EtatVide{V5Icon::surfaceNotification,
                        u"Aucune notification en attente."_s,
                        u"Celles qui se ferment ou expirent quittent ce relevé."_s,
                        {},
                        false};
    case Vue::liste: return std::nullopt;
    }
    return std::nullopt;
}

std::int64_t nombre(const V5ReleveDesNotifications& releve)
{
    // With 3 lines and a rest of 9 this gives 12, folded or expanded alike.
    return std::int64_t(releve.lignes.size()) + releve.reste;
}

std::int64_t applications(const V5ReleveDesNotifications& releve, bool deploye)
{
    std::set<QString> ids;
    for (const V5Notification& n : montrees(releve, deploye)) ids.insert(n.application);
    return std::int64_t(ids.size());
}

std::optional<QString> legende(const V5ReleveDesNotifications& releve, bool deploye)
{
    if (releve.lignes.empty()) return std::nullopt;
    const std::int64_t n = applications(releve, deploye);
    // With 3 lines and a rest of 9, folded, 3 < 12 adds the suffix. Expanded, it goes away only if
    // toutes holds all 12. Three rows from two applications read "2 applications parmi les plus
    // récentes".
    const bool unePartie = montrees(releve, deploye).size() < releve.lignes.size() + std::size_t(releve.reste);
    return QString::number(n) + u" application"_s + (n >= 2 ? u"s"_s : QString()) +
           (unePartie ? u" parmi les plus récentes"_s : QString());
}

const std::vector<V5Notification>& montrees(const V5ReleveDesNotifications& releve, bool deploye)
{
    // With no rest, toutes is not consulted even while expanded. The result is a reference into
    // the digest, so the digest must outlive its use and must not be a temporary kept past the
    // call.
    return releve.reste > 0 && deploye ? releve.toutes : releve.lignes;
}

std::optional<Controle> controle(const V5ReleveDesNotifications& releve, bool deploye)
{
    // Comes before the tests on the rest, so an expanded list keeps its way to fold when the rest
    // falls to zero.
    if (deploye) return Controle{u"Réduire"_s, u"Réduire la liste des notifications"_s, u"chevron.up"_s};
    if (releve.reste <= 0) return std::nullopt;
    if (releve.reste == 1) return Controle{u"et une autre"_s, u"Voir l’autre notification"_s, u"chevron.down"_s};
    const QString n = QString::number(releve.reste);
    return Controle{u"et "_s + n + u" autres"_s, u"Voir les "_s + n + u" autres notifications"_s, u"chevron.down"_s};
}

std::optional<QString> corpsLisible(const V5Notification& notification)
{
    for (const std::optional<QString>& texte : {notification.corps, notification.sousTitre}) {
        if (!texte) continue;
        // A blank body, or one that repeats the title, passes the turn to the subtitle. With title
        // "Agenda", body "Agenda" and subtitle " Réunion ", the result is "Réunion".
        const QString t = texte->trimmed();
        if (!t.isEmpty() && t != notification.titre) return t;
    }
    return std::nullopt;
}

// The wording is shared with the weather's freshness phrase, so a change there shows here too.
QString ecoule(Date quand, Date maintenant) { return V5FraicheurMeteo::phrase(quand, maintenant); }

Ligne ligne(const V5Notification& notification, const std::function<QString(const QString&)>& nomDeLApplication,
            Date maintenant, const std::function<bool(const QString&)>& ouvrable)
{
    // Called without a test, unlike ouvrable below: an empty function would throw
    // std::bad_function_call.
    const QString nom = nomDeLApplication(notification.application);
    // Filled by position, so the values must follow the order of Ligne's fields; several
    // neighbours are QString and a swap would still compile.
    return {notification.id(),
            notification.application,
            nom,
            ecoule(notification.quand, maintenant),
            notification.titre,
            corpsLisible(notification),
            u"Ouvrir "_s + nom,
            ouvrable && ouvrable(notification.application)};
}
}  // namespace V5ModuleNotifications
