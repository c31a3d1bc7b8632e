/*
 * Decides which blocks the inspector shows for an application and words their texts. The functions
 * work from what they are passed, the current time included, so a caller must give the same
 * signature and time to those whose results appear together. A signature or update state that is
 * absent means the answer has not come yet, and is worded as a check in progress. The user's own
 * entry is treated apart: it has no package behind it, so an unsigned verdict on it raises no
 * warning.
 */
#include "ApplicationsLumenoInspectorRules.h"

#include "AppKnowledgeBase.h"
#include "Design/OrvanelFormat.h"
#include "PromptLine.h"
#include "SystemWords.h"

#include <QTextBoundaryFinder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ApplicationsLumeno {

namespace {
using Kind = CodeSignatureService::Verdict::Kind;

bool isUnsigned(const std::optional<CodeSignatureService::Verdict>& signature)
{
    // An absent verdict is not an unsigned one, so no warning shows while the check is pending.
    return signature && signature->kind == Kind::unsignedCode;
}

// The user's own entry is a text no package installed, not an unsigned program: it carries no signature warning.
bool warnsUnsigned(const AppEntry& app, const std::optional<CodeSignatureService::Verdict>& signature)
{
    return isUnsigned(signature) && !isOwnEntry(app);
}
}  // namespace

InspectorBlocks inspectorBlocks(const AppEntry& app, const std::optional<CodeSignatureService::Verdict>& signature,
                                bool expertMode, bool hasAgents)
{
    // The system's applications get the banner in place of the facts. For the others, the startup
    // block needs both expert mode and at least one service, while the total uninstall needs
    // expert mode alone.
    if (isSystemApp(app)) return {.banner = true};
    return {.facts = true,
            .unsignedWarning = warnsUnsigned(app, signature),
            .startup = expertMode && hasAgents,
            .totalUninstall = expertMode};
}

QString inspectorSubline(const AppEntry& app)
{
    // Older saved lists write an unknown version "—", this system's scans leave it empty.
    if (app.version.isEmpty() || app.version == u"—"_s) return subtitle(app);
    return subtitle(app) + u" · v"_s + app.version;
}

QString knowledgeText(const AppEntry& app, const QString& distribution)
{
    // From the most precise to the most general: an entry for this application, then a heuristic
    // hint, then the system's, the user's own and third-party sentences. A system component that
    // has an entry therefore shows its own summary, not the generic system sentence.
    if (const std::optional<AppKnowledgeEntry> entry = AppKnowledgeBase::lookup(app.bundleID, app.name))
        return entry->summary;
    if (const std::optional<AppKnowledgeHint> hint = AppKnowledgeBase::heuristic(app.bundleID, app.name))
        return hint->full;
    // Unlike the banner's test, this one ignores the letter case.
    if (app.bundleID.toLower().startsWith(u"com.apple"_s) || (app.path.endsWith(u".desktop"_s) && app.isSystemPackage))
        return u"Composant du système installé par "_s + distribution + u" — pas à toi de le gérer."_s;
    // An entry of the user's own home that no package installed: the user's, whatever program it starts.
    if (isOwnEntry(app))
        return u"Ton propre raccourci, dans ton dossier personnel : aucun paquet ne l'a installé. Le retirer "
               u"n'enlève que lui, pas le programme qu'il lance s'il vient d'un paquet."_s;
    return u"Application tierce — pas de fiche détaillée. Tu l'as probablement installée toi-même."_s;
}

QString leadingCharacters(const QString& text, int count)
{
    // Counts whole graphemes, not UTF-16 units, so an emoji or a letter with a combining accent is
    // never cut in half. The result can thus hold more units than `count`.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int taken = 0; taken < count; ++taken) {
        const qsizetype next = graphemes.toNextBoundary();
        // The finder answers -1 once past the end, which means the text is no longer than asked:
        // "abc" with a count of 5 passes the boundaries 1, 2 and 3, then comes back whole. With a
        // count of 2, the cut falls at 2 and gives "ab".
        if (next < 0) return text;
        end = next;
    }
    return text.left(end);
}

QString legitimacyText(const std::optional<CodeSignatureService::Verdict>& signature, const QString& distribution)
{
    if (!signature) return u"vérification…"_s;
    switch (signature->kind) {
    case Kind::unknown: return u"vérification…"_s;
    case Kind::apple: return distribution;
    case Kind::unsignedCode: return u"non signée ⚠"_s;
    case Kind::developerID: {
        // A missing name and an empty one are worded alike, as signed without saying by whom.
        const QString name = signature->developerName.value_or(QString());
        if (name.isEmpty()) return u"signée (éditeur identifié)"_s;
        if (name.contains(u"Apple"_s)) return SystemWords::softwareCentre();
        // The ellipsis marks a real cut only: a name of 25 plain letters keeps 20 and gains "…",
        // one of exactly 20 stays as it is.
        const QString kept = leadingCharacters(name, 20);
        return u"signée — "_s + (kept.size() < name.size() ? kept + u"…"_s : name);
    }
    }
    return u"vérification…"_s;
}

QString startupSummaryText(const std::vector<StartupItem>& agents)
{
    const std::size_t total = agents.size();
    const auto active = std::count_if(agents.begin(), agents.end(), [](const StartupItem& a) { return !a.disabled; });
    // The order matters: an empty list also has no active service, and must read "non" rather than
    // "coupé". Past the second test, a single service is known to be active. Three services with
    // one disabled give "oui — 2/3 services".
    if (total == 0) return u"non"_s;
    if (active == 0) return u"coupé"_s;
    if (total == 1) return u"oui — 1 service"_s;
    return u"oui — %1/%2 services"_s.arg(active).arg(total);
}

QString updateLineText(const std::optional<AppUpdate::State>& state)
{
    // No state yet is a check still running; the kind unknown below is a check that gave no
    // answer, and the two must stay distinct for the reader.
    if (!state) return u"vérification…"_s;
    switch (state->kind) {
    case AppUpdate::State::Kind::available: return u"v"_s + state->version + u" disponible"_s;
    case AppUpdate::State::Kind::upToDate: return u"à jour"_s;
    case AppUpdate::State::Kind::appStore: return u"via "_s + SystemWords::softwareCentre();
    case AppUpdate::State::Kind::unknown: return u"vérif. impossible"_s;
    }
    return u"vérif. impossible"_s;
}

std::vector<Fact> facts(const AppEntry& app, const std::optional<CodeSignatureService::Verdict>& signature,
                        const std::vector<StartupItem>& agents, const std::optional<AppUpdate::State>& update,
                        const QString& distribution, Date now)
{
    // Absent when no last opening is recorded. The status line tests this before isUnused(), so an
    // application without a record is never called dormant.
    const std::optional<std::int64_t> days = app.daysSinceUsed(now);
    // Without a record of its last opening, nothing is said of its use.
    const bool ownEntry = isOwnEntry(app) && isUnsigned(signature);
    // The own-entry wording waits for an unsigned verdict: until one arrives, the line shows the
    // check in progress like any other application's.
    return {
        {u"Légitimité"_s, ownEntry ? u"ton entrée, aucun paquet"_s : legitimacyText(signature, distribution),
         warnsUnsigned(app, signature)},
        {u"Statut"_s, !days               ? u"usage inconnu"_s
                      : app.isUnused(now) ? u"dort depuis %1 j"_s.arg(*days)
                                          : u"utilisée récemment"_s},
        {u"Dernière ouverture"_s, days ? lastUsedShort(app, now) : u"date inconnue"_s},
        {u"Au démarrage"_s, startupSummaryText(agents)},
        {u"Mise à jour"_s, updateLineText(update)},
        {u"Taille de l'app"_s, OrvanelFormat::bytes(app.size)},
    };
}

QString askPrompt(const AppEntry& app, const std::optional<CodeSignatureService::Verdict>& signature, Date now)
{
    // The name is the bundle's own: on one line, so it cannot add a line to what the assistant reads.
    const QString name = PromptLine::oneLine(app.name);
    // Trust comes before use: an application both unsigned and long unopened gets the question
    // about trust. askHint() makes the same tests in the same order, and a change here must be
    // made there too, or the hint would announce another question than the one sent.
    if (isUnsigned(signature))
        return u"L'application « "_s + name +
               u" » n'a pas de signature vérifiable. Qu'est-ce que c'est, et est-ce que je peux lui faire confiance ?"_s;
    if (app.isUnused(now))
        return u"Je n'ai pas ouvert « "_s + name +
               u" » depuis longtemps. À quoi sert-elle et est-ce que je peux la retirer sans risque ?"_s;
    return u"Que fait l'application « "_s + name + u" » et est-ce que je peux la retirer sans rien casser ?"_s;
}

QString askHint(const AppEntry& app, const std::optional<CodeSignatureService::Verdict>& signature, Date now)
{
    // Tests the bare verdict, not warnsUnsigned(), so the user's own entry gets the trust question
    // although it shows no warning.
    if (isUnsigned(signature)) return u"puis-je lui faire confiance ?"_s;
    if (app.isUnused(now)) return u"puis-je la retirer sans risque ?"_s;
    return u"à quoi sert-elle ?"_s;
}

ServiceRow serviceRow(const StartupItem& item, const std::optional<QString>& pendingDisable)
{
    // An empty summary counts as none and gives way to the label, so the second line is blank only
    // if the label is. The confirmation keeps the first 16 characters of the name, with no
    // ellipsis when it cuts.
    ServiceRow row{
        .markSymbol = item.disabled ? u"moon.zzz.fill"_s : u"bolt.fill"_s,
        .markInk = item.disabled ? Ink::inkFaint : Ink::amberDeep,
        .nameInk = item.disabled ? Ink::inkFaint : Ink::ink,
        .secondLine = item.summary && !item.summary->isEmpty() ? *item.summary : item.label,
        .cutTag = item.disabled,
        .confirmText = u"Couper « "_s + leadingCharacters(item.humanName, 16) + u" »"_s,
    };
    // Being disabled wins over a pending confirmation: a service cut while its confirmation was
    // open offers to be re-enabled. With nothing pending, the comparison below is false for every
    // label, and an active service offers the cut.
    if (item.disabled)
        row.action = ServiceRow::Action::reenable;
    else if (pendingDisable == item.label)
        row.action = ServiceRow::Action::confirm;
    else
        row.action = ServiceRow::Action::cut;
    return row;
}

}  // namespace ApplicationsLumeno
