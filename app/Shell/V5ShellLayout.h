#pragma once
// Where the shell puts its parts for the width W offered to it, with strict comparisons: the sidebar collapses
// below 1100, the assistant panel floats over the page below 1450, the title bar turns compact below 820.
// Pure; widths in logical pixels.

namespace V5ShellLayoutConstants {
inline constexpr double kCollapseBelow = 1100;
inline constexpr double kFloatBelow = 1450;
inline constexpr double kCompactTitleBelow = 820;
inline constexpr double kSidebarExpandedWidth = 244;
inline constexpr double kSidebarCollapsedWidth = 72;
inline constexpr double kAssistantPanelWidth = 346;
// The window keeps the desktop's own title bar and its buttons, so the sidebar leaves no band under them.
inline constexpr double kTrafficLightsInset = 0;
inline constexpr double kFloatingShadowBlur = 30;
inline constexpr double kFloatingShadowOffsetX = -8;
inline constexpr double kFloatingButtonTrailingMargin = 24;
inline constexpr double kFloatingButtonBottomMargin = 16;
inline constexpr double kFloatingButtonSide = 62;
inline constexpr double kFloatingButtonEntranceScale = 0.85;
inline constexpr double kTitlebarHeight = 60;
inline constexpr double kStatusBarHeight = 38;
inline constexpr double kBarSideMargin = 20;
}  // namespace V5ShellLayoutConstants

struct V5ShellLayout {
    bool isSidebarCollapsed = false;
    bool assistantFloats = false;
    bool isCompactTitlebar = false;
    double sidebarWidth = 0;
    double workspaceWidth = 0;  // title bar, stage and status bar; never negative

    // The page's width: the stage less the docked panel when the assistant is open and does not float.
    double pageWidth(bool isAssistantOpen) const;

    static V5ShellLayout forWidth(double width);
    friend bool operator==(const V5ShellLayout&, const V5ShellLayout&) = default;
};
