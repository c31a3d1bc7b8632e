#include "ExplainWithAI.h"

#include "Design/V5/State/V5DashboardNotifications.h"
#include "Notifications/UiNotificationCenter.h"

namespace ExplainWithAI {
QString question(const QString& label, const QString& value)
{
    return QStringLiteral("Explique-moi : ") + label + QStringLiteral(" est à ") + value + QStringLiteral(". ") +
           QStringLiteral("Est-ce normal pour mon ordinateur, et que faire si besoin ? ") +
           QStringLiteral("Réponds en 2 phrases maximum, sans préambule.");
}

void ask(UiNotificationCenter& center, const QString& question)
{
    center.post(V5DashboardNotifications::aiQuery, question);
}
}  // namespace ExplainWithAI
