#pragma once
// In-process notifications a page posts for the window's dashboard: open the assistant, ask it a question (the
// object is the question's text). Pages post them without knowing the shell that receives them.

#include <QStringView>

namespace V5DashboardNotifications {
inline constexpr QStringView openAIChat = u"com.orvanel.ui.openAIChat";
inline constexpr QStringView aiQuery = u"com.orvanel.ui.aiQuery";
inline constexpr QStringView aiQueryFromWidget = u"com.orvanel.ui.aiQueryFromWidget";
}  // namespace V5DashboardNotifications
