/*
 * Builds the value the inspector panel draws from the page's state, and handles what is asked of
 * the panel. inspectorLook() takes the selected application, its signature, its update state and
 * the startup services, and leaves wording and choices to the rules in ApplicationsLumeno. Cutting
 * a service is a two-step exchange through m_pendingDisable: askToCut() stores a label, the next
 * look shows that service as a confirmation, and cancelCut() withdraws it.
 */
#include "ApplicationsLumenoInspector.h"

#include "Applications/Views/ApplicationsLumenoContent.h"
#include "Applications/Views/ApplicationsLumenoInspectorRules.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"
#include "SystemWords.h"

#include <algorithm>

using namespace Qt::StringLiterals;
namespace A = ApplicationsLumeno;

QString ApplicationsLumenoContent::distributionName() const
{
    // Resolved at the first call and kept, so a name the source gives later is not seen. A missing
    // source, a missing function and an empty answer all fall back to SystemWords.
    if (!m_distributionName) {
        const ApplicationsLumenoSources* from = sources();
        m_distributionName = from && from->distributionName ? from->distributionName() : QString();
        if (m_distributionName->isEmpty()) m_distributionName = SystemWords::operatingSystem();
    }
    return *m_distributionName;
}

QString ApplicationsLumenoContent::askPrompt(const A::AppEntry& app) const
{
    return A::askPrompt(app, m_signature, now());
}

ApplicationsLumenoInspectorLook ApplicationsLumenoContent::inspectorLook() const
{
    const std::optional<A::AppEntry> app = selectedApp();
    if (!app) return {};
    const A::InspectorBlocks blocks = A::inspectorBlocks(*app, m_signature, expertMode(), !m_startupAgents.empty());
    // Taken once, so the fact lines and the ask hint judge the application's use at the same
    // instant.
    const Date at = now();
    ApplicationsLumenoInspectorLook look{
        .shown = true,
        .id = app->id(),
        .name = app->name,
        .subline = A::inspectorSubline(*app),
        .icon = app->icon.value_or(QString()),
        .letter = A::iconLetter(app->name),
        .knowledge = A::knowledgeText(*app, distributionName()),
        .banner = blocks.banner,
        .facts = blocks.facts,
        .unsignedWarning = blocks.unsignedWarning,
        .startup = blocks.startup,
        .totalUninstall = blocks.totalUninstall,
    };
    // The banner look ends here: no fact lines, hint or services, and uninstallEnabled stays
    // false.
    if (!blocks.facts) return look;
    // An application without an entry passes no state, which is worded as a check in progress; a
    // stored state of kind unknown is worded as an impossible check instead.
    const auto update = m_list.updateStates.find(app->id());
    for (const A::Fact& fact :
         A::facts(*app, m_signature, m_startupAgents,
                  update == m_list.updateStates.end() ? std::nullopt : std::optional(update->second),
                  distributionName(), at))
        look.factLines.push_back({fact.label, fact.value, fact.warn});
    look.askHint = A::askHint(*app, m_signature, at);
    if (blocks.startup)
        for (const StartupItem& item : m_startupAgents) {
            const A::ServiceRow row = A::serviceRow(item, m_pendingDisable);
            look.services.push_back({.label = item.label,
                                     .plistPath = item.plistPath,
                                     .name = item.humanName,
                                     .secondLine = row.secondLine,
                                     .markGlyph = V5Symbols::text(row.markSymbol),
                                     .markInk = static_cast<int>(row.markInk),
                                     .nameInk = static_cast<int>(row.nameInk),
                                     .cutTag = row.cutTag,
                                     .action = static_cast<int>(row.action),
                                     .confirmText = row.confirmText});
        }
    const ApplicationsViewModel* vm = model();
    // Disabled while the model is deleting this application; without a model, nothing holds it
    // back.
    look.uninstallEnabled = !vm || !vm->deletingIDs().contains(app->id());
    return look;
}

void ApplicationsLumenoContent::closeInspector() { setSelectedID(std::nullopt); }

void ApplicationsLumenoContent::askAboutSelected()
{
    const std::optional<A::AppEntry> app = selectedApp();
    if (!app || A::isSystemApp(*app) || !m_host || !m_host->setup().notifications) return;
    m_host->setup().notifications->post(V5DashboardNotifications::aiQuery, askPrompt(*app));
}

void ApplicationsLumenoContent::askToCut(const QString& label)
{
    // Only a service still active can be asked about. One label is pending at a time: with "a"
    // pending, asking for "b" replaces it, and asking for "a" again changes nothing and emits no
    // signal.
    const auto on = std::find_if(m_startupAgents.begin(), m_startupAgents.end(),
                                 [&](const StartupItem& item) { return item.label == label && !item.disabled; });
    if (on == m_startupAgents.end() || m_pendingDisable == label) return;
    m_pendingDisable = label;
    emit inspectorChanged();
}

void ApplicationsLumenoContent::cancelCut()
{
    if (!m_pendingDisable) return;
    m_pendingDisable.reset();
    emit inspectorChanged();
}

void ApplicationsLumenoContent::toggleStartup(const QString& plistPath)
{
    // Matched by path, where askToCut() matches by label. A path no longer in the list is ignored.
    const auto found = std::find_if(m_startupAgents.begin(), m_startupAgents.end(),
                                    [&](const StartupItem& item) { return item.plistPath == plistPath; });
    if (found != m_startupAgents.end()) toggleStartup(*found);
}
