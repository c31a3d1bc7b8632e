/*
 * Builds, on first use, one table of the setting names the application knows, each with an
 * optional kind and an optional list of accepted values. DefaultsCommand looks names up in it by
 * exact match to decide whether a write is allowed, and falls back on an edit-distance search to
 * suggest a spelling. The table comes from the settings pages' own list, from names composed out
 * of enumerations, and from literal lists. It does not change once built, which lets lookups
 * return pointers into it.
 */
#include "Settings/KnownKeys.h"

#include "Design/V5/V5Tokens.h"
#include "Overview/V5MesuresResidentes.h"
#include "Settings/SettingsKeys.h"

#include <algorithm>
#include <cctype>
#include <type_traits>
#include <variant>

namespace KnownKeys {

namespace {

// The kind follows from the type the default value holds, so the default's literal type matters: a
// default held as the double 2.0 gives number, and DefaultsCommand then takes both -int 2 and
// -float 2, while an std::int64_t 2 gives whole and -float 2 is refused.
std::optional<Kind> kindOf(const SettingsKeys::Value& value)
{
    return std::visit(
        [](const auto& v) -> Kind {
            using T = std::decay_t<decltype(v)>;
            // Types are compared exactly, without conversions. Whatever is not bool, std::int64_t
            // or double falls through to text, so a new alternative in SettingsKeys::Value needs
            // its own branch here.
            if constexpr (std::is_same_v<T, bool>)
                return Kind::boolean;
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return Kind::whole;
            else if constexpr (std::is_same_v<T, double>)
                return Kind::number;
            else
                return Kind::text;
        },
        value);
}

std::vector<Key> build()
{
    std::vector<Key> keys;
    // The first entry for a name wins and later ones are dropped. The settings table is added
    // first, so its kinds and choices prevail over the lists below. Empty choices mean that
    // DefaultsCommand does not restrict the value.
    const auto add = [&](std::string name, std::optional<Kind> kind, std::vector<double> choices = {}) {
        if (std::none_of(keys.begin(), keys.end(), [&](const Key& k) { return k.name == name; }))
            keys.push_back({std::move(name), kind, std::move(choices)});
    };
    // Both settings pages' table.
    for (const SettingsKeys::Key& key : SettingsKeys::all()) add(key.name, kindOf(key.byDefault), key.choices);

    // The interface generation switches, whole and per page.
    add("orvanel.ui.v5", Kind::boolean);
    // Relies on the domains being numbered without gaps from 0 with account last; one declared
    // after account would be left out here and in the introduction loop below.
    for (int d = 0; d <= static_cast<int>(V5Accent::Domain::account); ++d)
        add("orvanel.ui.v5." + V5Accent::toString(static_cast<V5Accent::Domain>(d)).toStdString(), Kind::boolean);
    for (const char* part : {"compte", "onboarding", "hud", "coquille"})
        add(std::string("orvanel.ui.v5.") + part, Kind::boolean);
    // Each page's introduction, once seen.
    for (int d = 0; d <= static_cast<int>(V5Accent::Domain::account); ++d)
        add("orvanel.amorce." + V5Accent::toString(static_cast<V5Accent::Domain>(d)).toStdString(), Kind::boolean);
    for (const V5MesuresResidentes::Mesure mesure : V5MesuresResidentes::kToutes) {
        add(V5MesuresResidentes::cle(mesure), Kind::boolean);
        // Without a kind, the name is known but DefaultsCommand checks neither the option used nor
        // the value against it.
        add(V5MesuresResidentes::nomDAutosauvegarde(mesure), std::nullopt);
    }

    for (const char* name : {"orvanel.onboardingDone", "orvanel.hud.secondChiffre", "orvanel.hud.meteo.actif"})
        add(name, Kind::boolean);
    // With the text kind, a write using -int, -float or -bool is refused even when the value
    // itself parses.
    for (const char* name :
         {"orvanel.updates.feedURL", "orvanel.updates.defaultHost", "orvanel.devCockpit.dockerDownloadURL",
          "orvanel.modeles.depot", "orvanel.hud.meteo.ville"})
        add(name, Kind::text);
    for (const char* name : {"orvanel.security.dismissed", "orvanel.knownNormalProcesses"}) add(name, Kind::textArray);
    // Kept in the kind their own module reads and writes.
    for (const char* name : {
             "orvanel.account.country",
             "orvanel.account.email",
             "orvanel.account.firstName",
             "orvanel.account.lastName",
             "orvanel.agent.buildEnregistre",
             "orvanel.deliveredAlertIDs",
             "orvanel.hud.bande.epinglee",
             "orvanel.hud.bureau.emplacements",
             "orvanel.hud.concentration.methode",
             "orvanel.hud.concentration.perso.longue",
             "orvanel.hud.concentration.perso.pause",
             "orvanel.hud.concentration.perso.serie",
             "orvanel.hud.concentration.perso.travail",
             "orvanel.hud.concentration.son",
             "orvanel.hud.concentration.widget.cadre",
             "orvanel.hud.concentration.widget.coin",
             "orvanel.hud.coquille.courant",
             "orvanel.hud.etagere",
             "orvanel.hud.minuteur.annonce",
             "orvanel.hud.minuteur.duree",
             "orvanel.hud.minuteur.echeance",
             "orvanel.hud.minuteur.meme.dernier",
             "orvanel.hud.minuteur.pause",
             "orvanel.hud.minuteur.widget.cadre",
             "orvanel.hud.minuteur.widget.coin",
             "orvanel.hud.modules.replies",
             "orvanel.hud.pomodoro.avantLaLongue",
             "orvanel.hud.pomodoro.courte",
             "orvanel.hud.pomodoro.debut",
             "orvanel.hud.pomodoro.longue",
             "orvanel.hud.pomodoro.pause",
             "orvanel.hud.pomodoro.travail",
             "orvanel.hud.texte.langue",
             "orvanel.hud.texte.widget.cadre",
             "orvanel.hud.texte.widget.coin",
             "orvanel.installation.premiere",
             "orvanel.lastBriefingDay",
             "orvanel.pinnedProcessGroups",
             "orvanel.process.lastScan",
             "orvanel.profil.amorce",
             "orvanel.profil.email",
             "orvanel.profil.migre.v2",
             "orvanel.profil.nom",
             "orvanel.profil.nomFamille",
             "orvanel.profil.prenom",
             "orvanel.sorties.declarees",
             "orvanel.startup.disabledLoginItems",
             "orvanel.usage.days",
         })
        add(name, std::nullopt);
    // The debug switches: all but the first two are removed at each launch of the application.
    for (const char* name : {
             "orvanel.debug.hudTrace",
             "orvanel.debug.mlxInactivite",
             "orvanel.debug.appsAutoUninstallBundleID",
             "orvanel.debug.appsBulk",
             "orvanel.debug.appsSelectBundleID",
             "orvanel.debug.appsStage",
             "orvanel.debug.chatOpen",
             "orvanel.debug.chouette",
             "orvanel.debug.coquille",
             "orvanel.debug.fam",
             "orvanel.debug.fenetreTexte.preuve",
             "orvanel.debug.hudMedia",
             "orvanel.debug.hudState",
             "orvanel.debug.initialModule",
             "orvanel.debug.lighten",
             "orvanel.debug.lightenGuard",
             "orvanel.debug.scanScene",
             "orvanel.debug.statsDays",
         })
        add(name, std::nullopt);
    return keys;
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is required: std::tolower is undefined for a negative char, which
    // a UTF-8 byte can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Edits to turn one text into the other: insertions, deletions, substitutions and swaps of two neighbours.
std::size_t distance(std::string_view a, std::string_view b)
{
    // d[i][j] holds the edits between the first i bytes of a and the first j bytes of b, so the
    // answer ends up in the last cell. Bytes are counted, not characters: a missing two-byte
    // accented letter costs 2.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    // Against an empty text, the cost is one edit per byte.
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three candidates are a deletion, an insertion, and a substitution, which is free
            // when the bytes match.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap of neighbours costs 1 from the cell before both pairs: "ab" to "ba" gives
            // d[0][0] + 1 = 1, where substitutions alone give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

const std::vector<Key>& all()
{
    // Initialised once, even with concurrent first callers, and const afterwards, so pointers to
    // its elements stay valid.
    static const std::vector<Key> keys = build();
    return keys;
}

// The match is exact and case-sensitive; a null result means the name is unknown.
const Key* find(std::string_view name)
{
    const auto& keys = all();
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& key) { return key.name == name; });
    return it == keys.end() ? nullptr : &*it;
}

std::optional<std::string> nearest(std::string_view name)
{
    // Keys are short; a longer text is no slip of a known one.
    constexpr std::size_t kLongest = 128;
    // DefaultsCommand accepts keys up to 256 bytes, so those from 129 up get no suggestion. The
    // bound also caps the size of the matrix computed for each known key.
    if (name.size() > kLongest) return std::nullopt;
    // Both sides are lowered, so a slip of case costs nothing: "orvanel.UI.v5" is at distance 0
    // from "orvanel.ui.v5", though find does not match it.
    const std::string wanted = lowered(name);
    const Key* best = nullptr;
    std::size_t bestDistance = 0;
    for (const Key& key : all()) {
        const std::size_t d = distance(wanted, lowered(key.name));
        // The strict comparison keeps the earlier key on a tie, so table order decides.
        if (!best || d < bestDistance) {
            best = &key;
            bestDistance = d;
        }
    }
    // A few slips, never most of the name.
    if (!best || bestDistance > std::max<std::size_t>(2, name.size() / 5)) return std::nullopt;
    // The limit grows with the name: 13 bytes allow max(2, 13 / 5) = 2 edits, 25 bytes allow 5.
    // The spelling returned is the table's own, not the lowered one.
    return best->name;
}

}  // namespace KnownKeys
