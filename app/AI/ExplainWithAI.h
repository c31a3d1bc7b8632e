#pragma once
// Handing a question about a shown value to the assistant: the question the explain popover asks, and the one
// in-process notification ("com.orvanel.ui.aiQuery", its object the question's text) that both windows follow.

#include <QString>

class UiNotificationCenter;

namespace ExplainWithAI {
// "Explique-moi : Mémoire est à 12,4 Go. Est-ce normal pour mon ordinateur, et que faire si besoin ? Réponds en
// 2 phrases maximum, sans préambule."
QString question(const QString& label, const QString& value);
// Posts the question for the assistant.
void ask(UiNotificationCenter& center, const QString& question);
}  // namespace ExplainWithAI
