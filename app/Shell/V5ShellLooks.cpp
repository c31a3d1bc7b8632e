/*
 * Turns the shell's rules into values that QML can bind to. V5ShellLooks keeps no state: its
 * methods compute from their arguments or hand out fixed texts, fonts and sizes.
 * V5SidebarPresenter does keep state: its setters and the signals of the shell and the count
 * source all lead to rebuild, which makes the whole group list anew through the pure build and
 * publishes it only if it differs. Steps run the other way: they ask the shell to go to a
 * destination picked from the same order in which build lays out the rows.
 */
#include "V5ShellLooks.h"

#include "Shell/V5BarRules.h"
#include "Shell/V5ShellLayout.h"
#include "Design/V5/V5Type.h"

#include <algorithm>

using namespace V5ShellLayoutConstants;

namespace {
// A name that is no destination becomes overview, so tone, rowLook and titlebar have an answer for
// whatever string QML passes.
V5Destination destinationNamed(const QString& name)
{
    return V5Destinations::fromString(name).value_or(V5Destination::overview);
}

// A missing colour becomes transparent, so QML can bind fill and border without testing whether
// they exist.
QColor resolvedOrClear(const std::optional<V5DynColor>& colour, bool isDark)
{
    return colour ? colour->resolved(isDark) : QColor(Qt::transparent);
}
}  // namespace

// The returned value is filled by position, so this order must match the member order in
// V5ShellLayoutValue. Three bools in a row would swap without a compile error.
V5ShellLayoutValue V5ShellLooks::layout(double width) const
{
    const V5ShellLayout layout = V5ShellLayout::forWidth(width);
    return {layout.isSidebarCollapsed, layout.assistantFloats, layout.isCompactTitlebar, layout.sidebarWidth,
            layout.workspaceWidth};
}

V5ToneValue V5ShellLooks::tone(const QString& destinationName) const
{
    return V5ToneValue{V5SidebarRules::tone(destinationNamed(destinationName))};
}

// Hovering affects only the icon tint and the background; the text colour and the title font
// depend on isActive alone. Colours are resolved here for the given theme, so QML has to ask again
// when isDark changes.
V5NavigationRowLook V5ShellLooks::rowLook(const QString& destinationName, bool isActive, bool isHovering,
                                          bool isDark) const
{
    const V5Tone accent = V5SidebarRules::tone(destinationNamed(destinationName));
    const V5SidebarRules::RowBackground background = V5SidebarRules::rowBackground(accent, isActive, isHovering);
    V5NavigationRowLook look;
    look.iconTint = V5SidebarRules::iconTint(accent, isActive, isHovering).resolved(isDark);
    look.textColor = V5SidebarRules::textColour(isActive).resolved(isDark);
    look.fill = resolvedOrClear(background.fill, isDark);
    look.border = resolvedOrClear(background.border, isDark);
    look.titleFont = isActive ? V5Type::bodyStrong() : V5Type::callout();
    look.countFont = V5Type::label();
    return look;
}

// Filled by position like layout: the last four members are all strings, so a changed order in
// V5TitlebarValue would still compile and show the wrong texts. The isCompact flag is expected
// from the caller, for instance from the result of layout.
V5TitlebarValue V5ShellLooks::titlebar(const QString& destinationName, bool isCompact, bool isAssistantOpen) const
{
    const V5Destination destination = destinationNamed(destinationName);
    return {V5SidebarRules::title(destination),
            V5TitlebarRules::hasDetailSlot(isCompact),
            V5TitlebarRules::showsDetailPicker(destination, isCompact),
            V5TitlebarRules::askLabel(),
            V5TitlebarRules::shortcutHint(),
            V5TitlebarRules::askAccessibilityLabel(),
            V5TitlebarRules::askAccessibilityValue(isAssistantOpen)};
}

V5StatusBarValue V5ShellLooks::statusBar(const QVariant& pageContext) const
{
    std::optional<QString> context;
    // Undefined in QML arrives as an invalid variant and null as a null one; both mean no context.
    // The separate hasContext flag is needed because an absent context and an empty text both give
    // an empty context string.
    if (pageContext.isValid() && !pageContext.isNull()) context = pageContext.toString();
    return {V5StatusBarRules::privacyText(), context.has_value(), context.value_or(QString()),
            V5StatusBarRules::accessibilityLabel(context)};
}

QString V5ShellLooks::brandAccessibilityLabel(const QString& machineShortName) const
{
    return V5SidebarRules::brandAccessibilityLabel(machineShortName);
}

QFont V5ShellLooks::headline() const { return V5Type::headline(); }
QFont V5ShellLooks::label() const { return V5Type::label(); }
QFont V5ShellLooks::groupTitle() const { return v5Label().font; }
QFont V5ShellLooks::bodyStrong() const { return V5Type::bodyStrong(); }
QString V5ShellLooks::productName() const { return QString::fromUtf16(V5SidebarRules::kProductName); }
QString V5ShellLooks::sidebarAccessibilityLabel() const { return V5SidebarRules::sidebarAccessibilityLabel(); }
QString V5ShellLooks::navigationAccessibilityLabel() const { return V5SidebarRules::navigationAccessibilityLabel(); }
QString V5ShellLooks::toggleShortcutTitle() const { return V5AssistantFrameRules::toggleShortcutTitle(); }
QString V5ShellLooks::closeShortcutTitle() const { return V5AssistantFrameRules::closeShortcutTitle(); }
QString V5ShellLooks::closeButtonLabel() const { return V5AssistantFrameRules::closeButtonLabel(); }
QString V5ShellLooks::panelAccessibilityLabel() const { return V5AssistantFrameRules::panelAccessibilityLabel(); }
QString V5ShellLooks::fieldPlaceholder() const { return V5AssistantFrameRules::fieldPlaceholder(); }
QString V5ShellLooks::fieldAccessibilityLabel() const { return V5AssistantFrameRules::fieldAccessibilityLabel(); }
QString V5ShellLooks::floatingButtonLabel() const { return V5AssistantFrameRules::floatingButtonLabel(); }
QString V5ShellLooks::floatingButtonTooltip() const { return V5AssistantFrameRules::floatingButtonTooltip(); }
double V5ShellLooks::assistantPanelWidth() const { return kAssistantPanelWidth; }
double V5ShellLooks::trafficLightsInset() const { return kTrafficLightsInset; }
double V5ShellLooks::titlebarHeight() const { return kTitlebarHeight; }
double V5ShellLooks::statusBarHeight() const { return kStatusBarHeight; }
double V5ShellLooks::floatingShadowBlur() const { return kFloatingShadowBlur; }
double V5ShellLooks::floatingShadowOffsetX() const { return kFloatingShadowOffsetX; }
double V5ShellLooks::floatingButtonTrailingMargin() const { return kFloatingButtonTrailingMargin; }
double V5ShellLooks::floatingButtonBottomMargin() const { return kFloatingButtonBottomMargin; }
double V5ShellLooks::floatingButtonEntranceScale() const { return kFloatingButtonEntranceScale; }

// QML looks these up by key, and a key missing from the map reads as undefined there instead of
// failing, so rename a key together with its users.
QVariantMap V5ShellLooks::metrics() const
{
    using namespace V5SidebarRules;
    // Icons are cast to int because the map holds plain variants; V5NavigationRowValue carries its
    // icon as an int as well.
    return {
        // Sidebar column, brand block, groups and rows.
        {"columnMarginCollapsed", 10},
        {"columnMarginExpanded", 12},
        {"columnBottomMargin", 12},
        {"columnMinimumEndSpace", 16},
        {"brandSide", kBrandMarkSide},
        {"brandSpacing", 11},
        {"brandNameSpacing", 1},
        {"brandSideMarginExpanded", 5},
        {"brandTopMargin", 8},
        {"brandBottomMargin", 12},
        {"navigationSpacing", 2},
        {"groupTitleSideMargin", 10},
        {"groupTitleBottomMargin", 2},
        {"groupHairlineMargin", 8},
        {"rowIconBox", kRowIconBox},
        {"rowIconGlyph", kRowIconGlyph},
        {"rowSpacing", kRowSpacing},
        {"rowSideMarginExpanded", 10},
        {"rowMinimumHeight", kRowMinimumHeight},
        {"rowRadius", kRowRadius},
        {"rowCountMinimumSpace", 4},
        // Title bar and status bar.
        {"barSideMargin", kBarSideMargin},
        {"titlebarSpacing", 16},
        {"placeholderSide", 1},
        {"askSpacing", 7},
        {"askIconBox", 18},
        {"askIconGlyph", 15},
        {"askPaddingX", 12},
        {"askMinimumHeight", 34},
        {"askRadius", 10},
        {"askIcon", int(V5Icon::navAssistant)},
        {"statusSpacing", 8},
        {"statusIconBox", 16},
        {"statusIconGlyph", 13},
        {"statusMinimumSpace", 16},
        {"statusIcon", int(V5Icon::statusLocal)},
        // Assistant panel frame.
        {"panelPadding", 18},
        {"panelSpacing", 16},
        {"panelHeaderSpacing", 8},
        {"panelBrandSide", 26},
        {"panelCloseSide", 26},
        {"panelFieldRadius", 12},
        {"panelFieldPadding", 5},
        // Floating button.
        {"fabSide", kFloatingButtonSide},
        {"fabRadius", 17.36},
        {"fabShadowBlur", 30},
        {"fabShadowOffsetY", 12},
        {"fabHoverScale", 1.06},
    };
}

QString V5ShellLooks::closeGlyph() const { return QString(QChar(0xE5CD)); }  // Material Icons "close"

// Belongs with closeGlyph: that code point lies in Unicode's private use area, so it shows as a
// cross only in a font that defines it, such as this family. The size is in pixels, not points.
QFont V5ShellLooks::closeGlyphFont() const
{
    QFont font(QString::fromLatin1(V5Symbols::kFamily));
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

// The shell is not owned. The QPointer reads null once the shell is destroyed, and the next
// rebuild then treats the sidebar as having no shell.
void V5SidebarPresenter::setShell(V5ShellState* shell)
{
    if (shell == m_shell) return;
    m_shell = shell;
    rebuild();
}

void V5SidebarPresenter::setCounts(V5SidebarCountSource* counts)
{
    if (counts == m_counts) return;
    m_counts = counts;
    rebuild();
}

void V5SidebarPresenter::setCollapsed(bool isCollapsed)
{
    if (isCollapsed == m_isCollapsed) return;
    m_isCollapsed = isCollapsed;
    rebuild();
}

// Lays out every group in catalogue order, with its rows in the order inGroup gives. Expanded, the
// first group has a title with top margin 0 and later ones a title with margin 8. Collapsed, no
// group has a title, and each group but the first gets a hairline instead.
QList<V5SidebarGroupValue> V5SidebarPresenter::build(V5Destination current, bool isCollapsed,
                                                     const V5SidebarRules::CountInputs& counts)
{
    QList<V5SidebarGroupValue> groups;
    for (const V5DestinationGroup group : kAllV5DestinationGroups) {
        const bool isFirst = group == kAllV5DestinationGroups.front();
        V5SidebarGroupValue value;
        value.showsTitle = !isCollapsed;
        value.title = isCollapsed ? QString() : V5SidebarRules::groupTitle(group);
        value.titleTopMargin = isFirst ? 0 : 8;
        value.showsHairline = isCollapsed && !isFirst;
        for (const V5Destination destination : V5Destinations::inGroup(group)) {
            // The count stays optional up to this point so that a present 0 differs from no count:
            // 0 gives the text "0", while an absent count gives an empty text and hasCount false.
            const std::optional<qsizetype> count = V5SidebarRules::count(destination, counts);
            const std::optional<QString> tooltip = V5SidebarRules::rowTooltip(destination, isCollapsed);
            V5NavigationRowValue row;
            row.destinationName = V5Destinations::toString(destination);
            row.title = V5SidebarRules::title(destination);
            row.icon = int(V5SidebarRules::icon(destination));
            row.isActive = destination == current;
            // The collapsed form shows no count, but its accessibility label keeps it.
            row.hasCount = count.has_value() && !isCollapsed;
            row.countText = count ? QString::number(*count) : QString();
            row.accessibilityLabel = V5SidebarRules::rowAccessibilityLabel(destination, count);
            row.hasTooltip = tooltip.has_value();
            row.tooltip = tooltip.value_or(QString());
            value.rows << row;
        }
        groups << value;
    }
    return groups;
}

// Flattens the groups into one list, so a step crosses group borders as the eye does. With 10
// rows, index 8 and by 3 give 11, which is clamped to 9. A current destination that is in no group
// counts as index 0. At least one group must hold a destination, since clamp needs an upper bound
// that is not below 0.
V5Destination V5SidebarPresenter::stepped(V5Destination current, int by)
{
    std::vector<V5Destination> order;
    for (const V5DestinationGroup group : kAllV5DestinationGroups)
        for (const V5Destination destination : V5Destinations::inGroup(group)) order.push_back(destination);
    const auto at = std::find(order.begin(), order.end(), current);
    const std::ptrdiff_t index = at == order.end() ? 0 : at - order.begin();
    const std::ptrdiff_t last = std::ptrdiff_t(order.size()) - 1;
    return order[std::size_t(std::clamp<std::ptrdiff_t>(index + by, 0, last))];
}

// Changes nothing in the presenter itself: the active row moves when the shell's
// destinationChanged triggers rebuild. Without a shell the step is ignored.
void V5SidebarPresenter::step(int by)
{
    if (m_shell) m_shell->goTo(stepped(m_shell->destination(), by));
}

// Steps back by the size of the whole catalogue and relies on the clamp in stepped to stop at the
// first row. With 9 destinations and the shell on index 4, 4 - 9 = -5 becomes 0. This holds as
// long as the sidebar has no more rows than the catalogue has entries.
void V5SidebarPresenter::toFirst() { step(-int(kAllV5Destinations.size())); }

void V5SidebarPresenter::toLast() { step(int(kAllV5Destinations.size())); }

// Drops the old connections and makes new ones on each run. A shell or count source that was
// replaced thus stops triggering rebuilds, and repeated runs do not pile up duplicate connections
// to the same object.
void V5SidebarPresenter::rebuild()
{
    for (const QMetaObject::Connection& watch : std::as_const(m_watches)) disconnect(watch);
    m_watches.clear();
    if (m_shell) m_watches << connect(m_shell, &V5ShellState::destinationChanged, this, &V5SidebarPresenter::rebuild);
    if (m_counts)
        m_watches << connect(m_counts, &V5SidebarCountSource::countsChanged, this, &V5SidebarPresenter::rebuild);
    // With no shell set, the overview row is the active one.
    QList<V5SidebarGroupValue> groups = build(m_shell ? m_shell->destination() : V5Destination::overview, m_isCollapsed,
                                              V5SidebarRules::CountInputs::from(m_counts));
    // Compares by value, down to each row, so a signal that alters nothing on display does not
    // make the bound views evaluate their groups again.
    if (groups == m_groups) return;
    m_groups = std::move(groups);
    emit groupsChanged();
}

#include "moc_V5ShellLooks.cpp"
