#pragma once
// Texts and choices of the title bar, the status bar, the assistant's keyboard shortcuts, the frame of the
// assistant panel and the floating assistant button. The desktop's Command key is Ctrl here, so the shortcut is
// Ctrl+K and every hint names it so. Pure.

#include "Design/V5/State/V5Destination.h"

#include <QString>

#include <optional>

namespace V5TitlebarRules {
// The detail picker stands on processes, statistics, applications, startup, security and storage, never when
// the bar is compact.
bool showsDetailPicker(V5Destination destination, bool isCompact);
// The slot between title and ask button: the picker or a one-point placeholder; none at all when compact.
bool hasDetailSlot(bool isCompact);
QString askLabel();                                   // "Demander"
QString shortcutHint();                               // "Ctrl+K"
QString askAccessibilityLabel();                      // "Demander à l’assistant"
QString askAccessibilityValue(bool isAssistantOpen);  // "ouvert" / "fermé"
}  // namespace V5TitlebarRules

namespace V5StatusBarRules {
QString privacyText();  // "Aucune donnée personnelle ne quitte cet ordinateur"
// The bar is one element for accessibility: its texts in order, joined by ", ".
QString accessibilityLabel(const std::optional<QString>& pageContext);
}  // namespace V5StatusBarRules

namespace V5AssistantFrameRules {
QString toggleShortcutTitle();      // "Assistant"
QString closeShortcutTitle();       // "Fermer l’assistant"
QString closeButtonLabel();         // "Fermer l’assistant"
QString panelAccessibilityLabel();  // "Assistant Orvanel"
QString fieldPlaceholder();         // "Poser une question sur cet ordinateur…"
QString fieldAccessibilityLabel();  // "Question"
QString floatingButtonLabel();      // "Ouvrir l’assistant"
QString floatingButtonTooltip();    // "Assistant · Ctrl+K"
// What leaves the panel: the text trimmed of white space and line breaks at both ends; none when that is empty
// (the field then keeps its text).
std::optional<QString> submission(const QString& question);
}  // namespace V5AssistantFrameRules
