/*
 * Turns interface keys into French texts through one fixed in-memory table, which callers reach
 * only through the lookup function.
 */
#include "AppStrings.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace AppStrings {
QString localized(const QString& key)
{
    // Built on the first call and kept until the program ends; later calls only read it. If a key
    // were listed twice, the later text would win.
    static const QHash<QString, QString> table = {
        {u"group.surveillance"_s, u"Surveillance"_s},
        {u"group.tools"_s, u"Outils"_s},
        {u"group.bottom"_s, u"Vous"_s},
        {u"nav.overview"_s, u"Vue d’ensemble"_s},
        {u"nav.processes"_s, u"Processus"_s},
        {u"nav.storage"_s, u"Stockage"_s},
        {u"nav.network"_s, u"Réseau"_s},
        {u"nav.statistics"_s, u"Statistiques"_s},
        {u"nav.applications"_s, u"Applications"_s},
        {u"nav.startup"_s, u"Démarrage"_s},
        {u"nav.security"_s, u"Sécurité"_s},
        {u"nav.devCockpit"_s, u"Cockpit développeur"_s},
        {u"nav.account"_s, u"Compte"_s},
        {u"nav.settings"_s, u"Réglages"_s},
        {u"onboarding.welcome"_s, u"Bienvenue dans Orvanel"_s},
        {u"onboarding.subtitle"_s,
         u"Orvanel surveille cet ordinateur en continu, l’explique simplement et garde tout ici."_s},
        {u"onboarding.features"_s, u"Ce qu’Orvanel fait pour toi"_s},
        {u"onboarding.continue"_s, u"Continuer"_s},
        {u"onboarding.start"_s, u"Commencer"_s},
    };
    // The key doubles as the fallback, and matching is exact: "nav.network" gives "Réseau", while
    // "nav.Network" comes back unchanged.
    return table.value(key, key);
}
}  // namespace AppStrings
