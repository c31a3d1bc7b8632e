/*
 * Hands the question, unchanged, to the notification centre as the object of a single post.
 */
#include "ExplainWithAI.h"

#include "Design/V5/State/V5DashboardNotifications.h"
#include "Notifications/UiNotificationCenter.h"

namespace ExplainWithAI {
void ask(UiNotificationCenter& center, const QString& question)
{
    center.post(V5DashboardNotifications::aiQuery, question);
}
}  // namespace ExplainWithAI
