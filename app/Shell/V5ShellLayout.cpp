/*
 * Derives the shell's flags and widths from one offered width, and the page's share of it.
 */
#include "V5ShellLayout.h"

#include <algorithm>

using namespace V5ShellLayoutConstants;

// At 1500 the sidebar takes 244 and leaves 1256; an open docked panel cuts the page to 910. At
// 1449 the panel floats, so the page keeps all 1205.
double V5ShellLayout::pageWidth(bool isAssistantOpen) const
{
    const bool isDocked = isAssistantOpen && !assistantFloats;
    return std::max(0.0, workspaceWidth - (isDocked ? kAssistantPanelWidth : 0.0));
}

V5ShellLayout V5ShellLayout::forWidth(double width)
{
    V5ShellLayout layout;
    layout.isSidebarCollapsed = width < kCollapseBelow;
    layout.assistantFloats = width < kFloatBelow;
    layout.isCompactTitlebar = width < kCompactTitleBelow;
    layout.sidebarWidth = layout.isSidebarCollapsed ? kSidebarCollapsedWidth : kSidebarExpandedWidth;
    layout.workspaceWidth = std::max(0.0, width - layout.sidebarWidth);
    return layout;
}
