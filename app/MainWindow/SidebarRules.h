#pragma once
// What the first-generation sidebar lists and how it reads the health score. Pure.

#include "Design/V5/V5Color.h"
#include "Design/V5/State/OrvanelModule.h"
#include "SystemWords.h"

#include <QString>

#include <optional>
#include <vector>

enum class OrvanelModuleGroup { surveillance, tools, bottom };

namespace SidebarRules {
inline constexpr double kWidth = 190;
// The command bar's hot key as this desktop names it (Alt stands for the Option key); the settings page shows the
// same.
inline constexpr QStringView kCommandBarHotKey = SystemWords::kCommandBarHotKey;

OrvanelModuleGroup group(OrvanelModule module);
// Whether the sidebar lists the page: every page, in its group.
bool isListed(OrvanelModule module);
// The listed pages of a group, in declaration order.
std::vector<OrvanelModule> sectionPages(OrvanelModuleGroup group);
// "group.surveillance", "group.tools", "group.bottom".
QString groupKey(OrvanelModuleGroup group);
// The group's title from the string table, in capitals.
QString groupTitle(OrvanelModuleGroup group);
// The page's label: the string table's text for its raw value.
QString title(OrvanelModule module);

// The score as shown: "—" without one.
QString scoreText(std::optional<int> score);
// Alert up to 49, deep amber from 50 to 74, good from 75; faint ink without a score.
V5DynColor scoreColor(std::optional<int> score);
}  // namespace SidebarRules
