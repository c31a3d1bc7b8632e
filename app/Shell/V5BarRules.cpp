/*
 * Supplies the French texts and the yes-or-no choices shown by the title bar, the status bar and
 * the assistant panel. Results depend on the arguments alone, so callers may ask again at each
 * redraw. The panel passes typed text through the submission rule before a question can leave it.
 */
#include "V5BarRules.h"

using namespace Qt::StringLiterals;

namespace V5TitlebarRules {
bool showsDetailPicker(V5Destination destination, bool isCompact)
{
    if (isCompact) return false;
    // No default label: a compiler that checks enum coverage can then report a destination added
    // later without a choice here.
    switch (destination) {
    case V5Destination::processes:
    case V5Destination::statistics:
    case V5Destination::applications:
    case V5Destination::startup:
    case V5Destination::security:
    case V5Destination::storage: return true;
    case V5Destination::overview:
    case V5Destination::settings:
    case V5Destination::account: return false;
    }
    return false;
}

bool hasDetailSlot(bool isCompact) { return !isCompact; }
QString askLabel() { return u"Demander"_s; }
QString shortcutHint() { return u"Ctrl+K"_s; }
QString askAccessibilityLabel() { return u"Demander à l’assistant"_s; }
QString askAccessibilityValue(bool isAssistantOpen) { return isAssistantOpen ? u"ouvert"_s : u"fermé"_s; }
}  // namespace V5TitlebarRules

namespace V5StatusBarRules {
QString privacyText() { return u"Aucune donnée personnelle ne quitte cet ordinateur"_s; }

QString accessibilityLabel(const std::optional<QString>& pageContext)
{
    // Only an absent context drops the separator; a present but empty one still leaves ", " at the
    // end.
    return pageContext ? privacyText() + u", "_s + *pageContext : privacyText();
}
}  // namespace V5StatusBarRules

namespace V5AssistantFrameRules {
QString toggleShortcutTitle() { return u"Assistant"_s; }
QString closeShortcutTitle() { return u"Fermer l’assistant"_s; }
QString closeButtonLabel() { return u"Fermer l’assistant"_s; }
QString panelAccessibilityLabel() { return u"Assistant Orvanel"_s; }
QString fieldPlaceholder() { return u"Poser une question sur cet ordinateur…"_s; }
QString fieldAccessibilityLabel() { return u"Question"_s; }
QString floatingButtonLabel() { return u"Ouvrir l’assistant"_s; }
QString floatingButtonTooltip() { return u"Assistant · "_s + V5TitlebarRules::shortcutHint(); }

std::optional<QString> submission(const QString& question)
{
    // QString::trimmed drops every Unicode white space at both ends, line breaks included.
    const QString trimmed = question.trimmed();
    // "  CPU ?\n" leaves as "CPU ?", while a field of three spaces yields nothing to send.
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}
}  // namespace V5AssistantFrameRules
