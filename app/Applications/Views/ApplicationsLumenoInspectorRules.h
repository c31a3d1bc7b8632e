#pragma once
// The first-generation inspector's rules, without a window: which blocks show for the selected application, the
// knowledge sentence, the facts and their warning flags, the question for the assistant and its hint, and each
// startup service's row with its two-step switch-off.
//
// The system's applications (see ApplicationsLumenoRules.h) show their header, knowledge and banner only. Names,
// summaries and labels are plain text; the question's name goes through PromptLine so that it stays one line.

#include "Startup/StartupItem.h"
#include "Applications/Views/ApplicationsLumenoRules.h"
#include "Processes/CodeSignatureService.h"

#include <QString>

#include <optional>
#include <vector>

namespace ApplicationsLumeno {

struct InspectorBlocks {
    bool facts = false;  // with the update action, the ask row and the uninstall button
    bool banner = false;
    bool unsignedWarning = false;
    bool startup = false;
    bool totalUninstall = false;
    friend bool operator==(const InspectorBlocks&, const InspectorBlocks&) = default;
};
InspectorBlocks inspectorBlocks(const AppEntry& app, const std::optional<CodeSignatureService::Verdict>& signature,
                                bool expertMode, bool hasAgents);

inline constexpr char16_t kSystemBanner[] = u"App système — Orvanel n'y touche pas, elle est gérée par le système.";
inline constexpr char16_t kUnsignedWarning[] =
    u"Aucune signature vérifiable — éditeur inconnu. Prudence : ne garde que ce que tu reconnais.";

// The header's second line: the subtitle, then " · v" and the version unless it is unknown ("—" or empty).
QString inspectorSubline(const AppEntry& app);

// The knowledge base's entry, its heuristic, the system's component sentence (a "com.apple" prefix in any case, or
// a packaged desktop entry), else the third-party sentence. `distribution` names the system's packager.
QString knowledgeText(const AppEntry& app, const QString& distribution);

// "Légitimité": a team name of more than 20 user-perceived characters is cut to 20 and "…".
QString legitimacyText(const std::optional<CodeSignatureService::Verdict>& signature, const QString& distribution);
QString startupSummaryText(const std::vector<StartupItem>& agents);
QString updateLineText(const std::optional<AppUpdate::State>& state);

struct Fact {
    QString label, value;
    bool warn = false;
    friend bool operator==(const Fact&, const Fact&) = default;
};
// The six lines, in order.
std::vector<Fact> facts(const AppEntry& app, const std::optional<CodeSignatureService::Verdict>& signature,
                        const std::vector<StartupItem>& agents, const std::optional<AppUpdate::State>& update,
                        const QString& distribution, Date now);

// The question handed to the assistant and the hint under "Demander à Orvanel": trust first, then disuse.
QString askPrompt(const AppEntry& app, const std::optional<CodeSignatureService::Verdict>& signature, Date now);
QString askHint(const AppEntry& app, const std::optional<CodeSignatureService::Verdict>& signature, Date now);

// One startup service's row.
struct ServiceRow {
    enum class Action { reenable, cut, confirm };
    QString markSymbol;
    Ink markInk = Ink::amberDeep;
    Ink nameInk = Ink::ink;
    QString secondLine;  // the summary, else the label
    bool cutTag = false;
    Action action = Action::cut;
    QString confirmText;  // "Couper « " + the name's first 16 user-perceived characters + " »"
    friend bool operator==(const ServiceRow&, const ServiceRow&) = default;
};
ServiceRow serviceRow(const StartupItem& item, const std::optional<QString>& pendingDisable);

// `text`'s first `count` user-perceived characters, never cutting inside one.
QString leadingCharacters(const QString& text, int count);

}  // namespace ApplicationsLumeno
