#pragma once
// Handing a question about a shown value to the assistant: the one in-process notification
// ("com.orvanel.ui.aiQuery", its object the question's text) that both windows follow.

#include <QString>

class UiNotificationCenter;

namespace ExplainWithAI {
// Posts the question for the assistant.
void ask(UiNotificationCenter& center, const QString& question);
}  // namespace ExplainWithAI
