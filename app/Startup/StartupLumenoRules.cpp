/*
 * Turns the startup model's counts and entries into the texts, colours, sections and actions the
 * page shows, keeping no state between calls. The page's width becomes a tier, which decides where
 * the inspector goes and whether the top row stacks. The counts feed the header, hero, figures and
 * footer. The entry list passes through effectiveFilter and then sections to give the rows. For
 * one entry, StartupGuard's verdict drives both the row's action and the inspector's, so the two
 * checks must stay in step.
 */
#include "StartupLumenoRules.h"

#include "CountText.h"
#include "Design/Lumeno.h"
#include "PromptLine.h"
#include "Startup/StartupGuard.h"
#include "Startup/V5StartupCounsel.h"

#include <QStringList>

#include <algorithm>

#include <cmath>

using namespace Qt::StringLiterals;

namespace StartupLumenoRules {

// The lower bounds are inclusive: 819.9 is narrow, 820 and 1079 are medium, 1080 is wide.
Tier tier(double pageW)
{
    // NaN needs its own test because each comparison with it is false: without it, NaN would pass
    // both checks and come out as medium.
    if (std::isnan(pageW) || pageW < 820) return Tier::narrow;
    return pageW >= 1080 ? Tier::wide : Tier::medium;
}

bool showsCountChip(Tier tier) { return tier != Tier::narrow; }

bool stacksTopRow(Tier tier) { return tier == Tier::narrow; }

// Complements showsStackedInspector: with a selection, exactly one of the two shows the inspector,
// and without one neither does. A new tier has to be handled in both.
std::optional<double> sideInspectorWidth(Tier tier, bool hasSelection)
{
    if (!hasSelection || tier == Tier::narrow) return std::nullopt;
    return tier == Tier::medium ? 312 : 340;
}

bool showsStackedInspector(Tier tier, bool hasSelection) { return hasSelection && tier == Tier::narrow; }

bool showsLoader(bool hasEntries, bool isLoading) { return !hasEntries && isLoading; }

QString countChip(const Counts& counts)
{
    return CountText::of(counts.entries, u"élément"_s, u"éléments"_s) + u" · 100 % local"_s;
}

// Leftovers win over entries worth cutting, the same precedence as heroVoice, so title and voice
// speak of the same thing when they get the same counts.
QString heroTitle(const Counts& counts)
{
    if (counts.orphans > 0) return u"Des **restes** traînent dans ton démarrage"_s;
    if (counts.priority > 0) return u"Ton démarrage peut être **allégé**"_s;
    return u"Ton démarrage est **propre**"_s;
}

// Takes two neighbouring ints, p before o, so a swapped call still compiles and picks the wrong
// sentence. Leftovers are tested first and then p is not mentioned: p=2, o=1, entries=14 speaks of
// the 14 entries and the one leftover, while p=2, o=0 speaks of the two services to cut.
QString heroVoice(int p, int o, int entries)
{
    const QString n = QString::number(entries);
    if (o >= 1)
        return CountText::of(entries, u"chose se lance toute seule"_s, u"choses se lancent toutes seules"_s) +
               u" — dont "_s + CountText::of(o, u"reste"_s, u"restes"_s) +
               u" d'apps que tu as désinstallées (le service est resté sans ton accord). Tu peux les retirer, même "
               u"ceux qui demandent ton mot de passe."_s;
    if (p >= 1)
        return CountText::of(entries, u"chose se lance toute seule. "_s, u"choses se lancent toutes seules. "_s) +
               CountText::of(p, u"service tiers se coupe"_s, u"services tiers se coupent"_s) +
               u" sans risque ; les autres sont à toi ou nécessaires au système."_s;
    return u"Tes "_s + n +
           u" éléments de démarrage sont soit nécessaires, soit déjà calmes. Rien à retirer pour "
           u"l'instant."_s;
}

// The priority test comes first, so leftovers alone do not bring the button: orphans=2 with
// priority=0 gives nothing. With orphans=3 and priority=5 the text counts the 3 leftovers; with
// orphans=0 and priority=4 it counts the 4 to lighten.
std::optional<QString> seeLabel(const Counts& counts)
{
    if (counts.priority < 1) return std::nullopt;
    // Always the plural "restes", also for a single one.
    if (counts.orphans >= 1) return u"Voir les "_s + QString::number(counts.orphans) + u" restes"_s;
    return u"Voir les "_s + QString::number(counts.priority) + u" à alléger"_s;
}

QString footerLeading(const Counts& counts)
{
    return QString::number(counts.entries) + u" au démarrage · "_s + QString::number(counts.cut) +
           u" coupés · 100 % local"_s;
}

QString footerTrailing(bool isLoading)
{
    return isLoading ? u"analyse…"_s : u"au démarrage (avant ta connexion) · puis ta session"_s;
}

// The position in this array is the index figureClick receives, so reordering the figures means
// renumbering its cases too. Only the leftovers figure changes tone: 0 gives a muted number with
// "rien d'oublié", 1 or more gives the alert tone with "app désinstallée".
std::array<Figure, 4> figures(const Counts& counts)
{
    return {{
        {QString::number(counts.entries), u"au démarrage"_s, u"services · extensions"_s, KKind::neutral},
        {QString::number(counts.orphans), CountText::form(counts.orphans, u"reste à retirer"_s, u"restes à retirer"_s),
         counts.orphans > 0 ? u"app désinstallée"_s : u"rien d'oublié"_s,
         counts.orphans > 0 ? KKind::alert : KKind::muted},
        {QString::number(counts.cut), CountText::form(counts.cut, u"coupé"_s, u"coupés"_s),
         counts.cut > 0 ? u"désactivés par toi"_s : u"aucun"_s, KKind::muted},
        {QString::number(counts.indispensable),
         CountText::form(counts.indispensable, u"indispensable"_s, u"indispensables"_s), u"système · extensions"_s,
         KKind::muted},
    }};
}

V5DynColor kindColor(KKind kind)
{
    // The switch has no default label, so a compiler that checks enum switches can point out a
    // missing case. The return after it serves a value without a case.
    switch (kind) {
    case KKind::neutral: return Lumeno::ink;
    case KKind::muted: return Lumeno::inkFaint;
    case KKind::alert: return Lumeno::alert;
    }
    return Lumeno::ink;
}

// An empty filter means "leave the filter as it is", which differs from Filter::all, which resets
// it. Index 1 also asks for "Complet", and index 2, the cut figure, falls to the default and
// changes nothing.
FigureClick figureClick(int index)
{
    switch (index) {
    case 0: return {.filter = Filter::all};
    case 1: return {.filter = Filter::all, .expertMode = true};
    case 3: return {.filter = Filter::ext};
    default: return {};
    }
}

// Returns a copy, so the result stays valid when the list is rebuilt. An id that is no longer in
// the list gives nothing, just like no selection.
std::optional<StartupEntry> selected(const std::vector<StartupEntry>& entries, const std::optional<QString>& selectedID)
{
    if (!selectedID) return std::nullopt;
    for (const StartupEntry& entry : entries)
        if (entry.id == *selectedID) return entry;
    return std::nullopt;
}

namespace {
using Kind = StartupEntry::Kind;
using Risk = StartupEntry::Risk;

// The system filter covers two kinds, systemService and daemon. The table in sections makes the
// same pairing, and both must agree or a pill would count entries its list does not show.
bool matches(Filter filter, Kind kind)
{
    switch (filter) {
    case Filter::all: return true;
    case Filter::login: return kind == Kind::loginItem;
    case Filter::user: return kind == Kind::userService;
    case Filter::system: return kind == Kind::systemService || kind == Kind::daemon;
    case Filter::ext: return kind == Kind::ext;
    }
    return false;
}

int countOf(const std::vector<StartupEntry>& entries, Filter filter)
{
    // Entries that do not start are left out, yet sections still lists them, so a pill's number
    // can be lower than the number of rows under it.
    return static_cast<int>(std::ranges::count_if(
        entries, [filter](const StartupEntry& e) { return e.starts() && matches(filter, e.kind); }));
}
}  // namespace

std::array<Pill, 5> pills(const std::vector<StartupEntry>& entries)
{
    return {{
        {Filter::all, u"Tout"_s, countOf(entries, Filter::all)},
        {Filter::login, u"Connexion"_s, countOf(entries, Filter::login)},
        {Filter::user, u"Mes services"_s, countOf(entries, Filter::user)},
        {Filter::system, u"Système"_s, countOf(entries, Filter::system)},
        {Filter::ext, u"Extensions"_s, countOf(entries, Filter::ext)},
    }};
}

// Returns a value and leaves the stored filter alone, so going back to "Complet" brings back the
// earlier choice.
Filter effectiveFilter(Filter stored, bool expertMode) { return expertMode ? stored : Filter::all; }

std::vector<Section> sections(const std::vector<StartupEntry>& entries, Filter effective)
{
    // One row per section, tying it to the filter that shows it. The order of the rows is the
    // order on the page, and the system filter owns two of them.
    struct Kinds {
        Filter filter;
        Kind kind;
        const char16_t* title;
    };
    // The machine's user units run in the user's session: theirs is not the system's section. A leftover stays
    // with its kind, to be removed, whether it starts or not.
    static constexpr Kinds kSections[] = {
        {Filter::login, Kind::loginItem, u"Apps à la connexion"},
        {Filter::user, Kind::userService, u"Tes services en arrière-plan"},
        {Filter::system, Kind::systemService, u"Ta session — services installés sur l’ordinateur"},
        {Filter::system, Kind::daemon, u"Système — services systemd (mot de passe)"},
        {Filter::ext, Kind::ext, u"Extensions système"},
    };
    std::vector<Section> result;
    // Shared by the kinds that pass the filter, so it is filled across the whole loop and added
    // last. Its entries come grouped by kind in table order, and in the model's order within a
    // kind.
    Section off{.title = u"Ne se lancent pas"_s};
    for (const Kinds& kinds : kSections) {
        // Skipping here also keeps the other kinds' stopped entries out of the last section.
        if (effective != Filter::all && effective != kinds.filter) continue;
        Section section{.title = QString::fromUtf16(kinds.title)};
        // Take three user services: A starts, B is off, C is off but a leftover. A and C go to
        // their kind's section and B to "Ne se lancent pas", while the "Mes services" pill counts
        // only A.
        for (const StartupEntry& entry : entries)
            if (entry.kind == kinds.kind) (entry.starts() || entry.orphan ? section : off).entries.push_back(entry);
        // Empty sections are dropped, which keeps the header's promise that a section has entries.
        if (!section.entries.empty()) result.push_back(std::move(section));
    }
    if (!off.entries.empty()) result.push_back(std::move(off));
    return result;
}

QString editorText(const StartupEntry& entry) { return entry.madeByUser ? u"Toi"_s : entry.editor; }

QString rowSub(const StartupEntry& entry, bool expertMode)
{
    if (!expertMode) return editorText(entry);
    QStringList parts{editorText(entry),
                      entry.when == StartupEntry::When::boot ? u"au démarrage"_s : u"à ta connexion"_s};
    // Adding the label only when there is one avoids a trailing separator.
    if (entry.label) parts << *entry.label;
    return parts.join(u" · "_s);
}

// Read-only is tested before the guard, so such an entry links to the settings even if the guard
// would refuse it. The first three tests match actionState, whose main state covers both remove
// and toggle here. A leftover that is not a login item gets the switch.
RowAction rowAction(const StartupEntry& entry)
{
    if (entry.readOnly) return RowAction::settings;
    if (entry.unmanaged) return RowAction::protectedMark;
    if (!StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath)) return RowAction::protectedMark;
    if (entry.kind == Kind::loginItem && entry.orphan) return RowAction::remove;
    return RowAction::toggle;
}

// Does not check that the entry is refused: it expects one for which rowAction gave protectedMark,
// and only chooses between the two reasons.
Mark protectedMark(const StartupEntry& entry)
{
    if (entry.unmanaged)
        return {u"hors d’atteinte"_s, u"Le gestionnaire de services de ta session ne répond pas : Orvanel ne peut ni "
                                      u"le couper ni le ré-activer d’ici"_s};
    return {u"protégé"_s,
            u"Service essentiel (système, sécurité, accès distant ou gestion) — Orvanel ne le coupe pas"_s};
}

QString kindSymbol(Kind kind)
{
    switch (kind) {
    case Kind::loginItem: return u"person.crop.circle.badge.clock"_s;
    case Kind::userService: return u"bolt.badge.clock"_s;
    case Kind::systemService: return u"gearshape.2"_s;
    case Kind::daemon: return u"bolt.horizontal.circle"_s;
    case Kind::ext: return u"puzzlepiece.extension"_s;
    }
    return {};
}

V5DynColor badgeColor(const StartupEntry& entry)
{
    // Being off hides the risk in the badge; riskDotColor takes only the risk, so the dot still
    // shows it.
    if (entry.disabled) return Lumeno::inkFaint;
    switch (entry.risk) {
    case Risk::safe: return Lumeno::good;
    case Risk::caution: return Lumeno::amber;
    case Risk::never: return Lumeno::inkSoft;
    }
    return Lumeno::inkSoft;
}

V5DynColor riskDotColor(Risk risk)
{
    switch (risk) {
    case Risk::safe: return Lumeno::good;
    case Risk::caution: return Lumeno::amberDeep;
    case Risk::never: return Lumeno::inkFaint;
    }
    return Lumeno::inkFaint;
}

QString riskWord(Risk risk)
{
    switch (risk) {
    case Risk::safe: return u"sans danger"_s;
    case Risk::caution: return u"prudence"_s;
    case Risk::never: return u"ne pas couper"_s;
    }
    return {};
}

QString riskLabel(Risk risk) { return u"Risque à couper : "_s + riskWord(risk); }

namespace {
// Off and the user's to switch on again is cut; off otherwise (a protected unit shipped off, a dead item) is only
// stopped, as the other page says.
QString state(const StartupEntry& entry)
{
    if (!entry.disabled) return u"se lance au démarrage"_s;
    return V5StartupCounsels::isCut(entry) ? u"coupé par toi"_s : u"à l’arrêt"_s;
}
}  // namespace

// The warning flag is set only on the risk row, and only for Risk::never.
std::array<Fact, 5> facts(const StartupEntry& entry)
{
    QString type;
    switch (entry.kind) {
    case Kind::loginItem: type = u"App à la connexion"_s; break;
    case Kind::userService: type = u"Service (toi)"_s; break;
    case Kind::systemService: type = u"Service de ta session (installé sur l’ordinateur)"_s; break;
    case Kind::daemon: type = u"Démon (démarrage)"_s; break;
    case Kind::ext: type = u"Extension système"_s; break;
    }
    QString owner;
    switch (entry.owner) {
    case StartupEntry::Owner::user: owner = u"Toi"_s; break;
    case StartupEntry::Owner::root: owner = u"Système · root"_s; break;
    case StartupEntry::Owner::system: owner = u"Extension système"_s; break;
    }
    return {{
        {u"Type"_s, type, false},
        {u"Quand"_s, entry.when == StartupEntry::When::boot ? u"au démarrage"_s : u"à ta connexion"_s, false},
        {u"Propriétaire"_s, owner, false},
        {u"Risque à couper"_s, riskWord(entry.risk), entry.risk == Risk::never},
        {u"État"_s, state(entry), false},
    }};
}

// Keep these tests and their order equal to rowAction's, or a row could offer a switch while the
// inspector shows the entry as protected.
ActionState actionState(const StartupEntry& entry)
{
    if (entry.readOnly) return ActionState::settings;
    if (entry.unmanaged) return ActionState::refused;
    if (!StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath)) return ActionState::refused;
    return ActionState::main;
}

QString actionTitle(const StartupEntry& entry)
{
    const QString base = entry.disabled ? u"Ré-activer"_s
                         : entry.orphan ? u"Retirer ce reste"_s
                                        : u"Couper au démarrage"_s;
    return entry.needsAuth ? base + u" (mot de passe)"_s : base;
}

ActionLook actionLook(const StartupEntry& entry)
{
    switch (actionState(entry)) {
    case ActionState::settings:
        return {.symbol = u"arrow.up.forward.app"_s,
                .title = u"Ouvrir les Paramètres ▸ Extensions"_s,
                .filled = true,
                .caption = u"Extension système : le système en réserve la désactivation à TOI, en désinstallant le "
                           u"paquet qui l'a installée (dans la logithèque)."_s};
    case ActionState::refused:
        // Both refusals are dimmed and unfilled; an unreachable service manager is told apart from
        // a protected service, as in protectedMark.
        if (entry.unmanaged)
            return {.symbol = u"lock.fill"_s,
                    .title = u"Non coupable d’ici"_s,
                    .dim = true,
                    .caption = u"Le gestionnaire de services de ta session ne répond pas : Orvanel ne peut ni couper "
                               u"ni ré-activer ce service d’ici."_s};
        return {.symbol = u"lock.shield.fill"_s,
                .title = u"Protégé — non coupable"_s,
                .dim = true,
                .caption =
                    u"Ce service touche à la sécurité, l'accès distant ou la gestion de ton ordinateur. Orvanel refuse "
                    u"de le couper pour ne pas te verrouiller dehors ni désarmer une protection."_s};
    // Leaves the switch for the return below, which builds the button for an entry that can be
    // changed.
    case ActionState::main: break;
    }
    // The symbol tests disabled and then orphan, as actionTitle does, so icon and title match. A
    // disabled entry that needs the password gets the clockwise arrow, "Ré-activer (mot de
    // passe)", no fill and the password caption.
    return {.symbol = entry.disabled ? u"arrow.clockwise"_s
                      : entry.orphan ? u"trash.fill"_s
                                     : u"bolt.slash.fill"_s,
            .title = actionTitle(entry),
            .filled = !entry.disabled,
            .caption = entry.needsAuth
                           ? u"Demande ton mot de passe administrateur. Réversible (ré-activable de même)."_s
                           : u"Réversible d'un clic. Orvanel ne touche qu'à TES services."_s};
}

// The 120-character limit applies to the name and the publisher separately. For an entry the user
// made, the publisher is replaced by fixed words and not sent.
QString question(const StartupEntry& entry)
{
    return u"L'élément de démarrage « "_s + PromptLine::oneLine(entry.name, 120) + u" » ("_s +
           (entry.madeByUser ? u"créé par toi"_s : PromptLine::oneLine(entry.editor, 120)) +
           u") — qu'est-ce que c'est exactement, et est-ce risqué de le couper ?"_s;
}

QString askHint(Risk risk)
{
    return risk == Risk::never ? u"pourquoi ne pas y toucher ?"_s : u"est-ce risqué de le couper ?"_s;
}

std::optional<QString> picture(const QHash<QString, QString>& icons, const StartupEntry& entry)
{
    const auto found = icons.constFind(entry.id);
    // Only a missing key gives nothing; an empty string stored for the id would be returned as it
    // is.
    if (found == icons.constEnd()) return std::nullopt;
    return *found;
}

}  // namespace StartupLumenoRules
