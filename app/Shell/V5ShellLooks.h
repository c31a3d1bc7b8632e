#pragma once
// What the shell's QML views bind to: the layout for a width, the sidebar's groups and rows, each row's colours
// for its state, the bars' texts and choices, and the assistant frame's texts, all built from the rules of
// V5ShellLayout, V5SidebarRules and V5BarRules. QML only places and animates them.

#include "Shell/V5AssistantCommands.h"
#include "Design/V5/State/V5SidebarCountSource.h"
#include "Design/V5/State/V5SidebarRules.h"
#include "Design/V5/State/V5ShellState.h"
#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

// The shell state and the count source reach QML as typed properties.
struct V5ShellStateForeign {
    Q_GADGET
    QML_FOREIGN(V5ShellState)
    QML_NAMED_ELEMENT(V5ShellState)
    QML_UNCREATABLE("made by the window content")
};
struct V5AssistantCommandsForeign {
    Q_GADGET
    QML_FOREIGN(V5AssistantCommands)
    QML_NAMED_ELEMENT(V5AssistantCommands)
    QML_UNCREATABLE("made by the window content")
};
struct V5SidebarCountSourceForeign {
    Q_GADGET
    QML_FOREIGN(V5SidebarCountSource)
    QML_NAMED_ELEMENT(V5SidebarCountSource)
    QML_UNCREATABLE("implemented by the store")
};

class V5ShellLayoutValue {
    Q_GADGET
    QML_VALUE_TYPE(v5ShellLayout)
    Q_PROPERTY(bool isSidebarCollapsed MEMBER isSidebarCollapsed CONSTANT)
    Q_PROPERTY(bool assistantFloats MEMBER assistantFloats CONSTANT)
    Q_PROPERTY(bool isCompactTitlebar MEMBER isCompactTitlebar CONSTANT)
    Q_PROPERTY(double sidebarWidth MEMBER sidebarWidth CONSTANT)
    Q_PROPERTY(double workspaceWidth MEMBER workspaceWidth CONSTANT)
public:
    bool isSidebarCollapsed = false, assistantFloats = false, isCompactTitlebar = false;
    double sidebarWidth = 0, workspaceWidth = 0;
};

class V5NavigationRowValue {
    Q_GADGET
    QML_VALUE_TYPE(v5NavigationRow)
    Q_PROPERTY(QString destinationName MEMBER destinationName CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool isActive MEMBER isActive CONSTANT)
    Q_PROPERTY(bool hasCount MEMBER hasCount CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel CONSTANT)
    Q_PROPERTY(bool hasTooltip MEMBER hasTooltip CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)
public:
    QString destinationName, title;
    int icon = 0;
    bool isActive = false, hasCount = false;
    QString countText, accessibilityLabel;
    bool hasTooltip = false;
    QString tooltip;
    friend bool operator==(const V5NavigationRowValue&, const V5NavigationRowValue&) = default;
};

class V5SidebarGroupValue {
    Q_GADGET
    QML_VALUE_TYPE(v5SidebarGroup)
    Q_PROPERTY(bool showsTitle MEMBER showsTitle CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(double titleTopMargin MEMBER titleTopMargin CONSTANT)
    Q_PROPERTY(bool showsHairline MEMBER showsHairline CONSTANT)
    Q_PROPERTY(QList<V5NavigationRowValue> rows MEMBER rows CONSTANT)
public:
    bool showsTitle = false;
    QString title;
    double titleTopMargin = 0;
    bool showsHairline = false;  // collapsed: a rule before the second group instead of its title
    QList<V5NavigationRowValue> rows;
    friend bool operator==(const V5SidebarGroupValue&, const V5SidebarGroupValue&) = default;
};

class V5NavigationRowLook {
    Q_GADGET
    QML_VALUE_TYPE(v5NavigationRowLook)
    Q_PROPERTY(QColor iconTint MEMBER iconTint CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QFont titleFont MEMBER titleFont CONSTANT)
    Q_PROPERTY(QFont countFont MEMBER countFont CONSTANT)
public:
    QColor iconTint, textColor;
    QColor fill, border;  // transparent: none
    QFont titleFont, countFont;
};

class V5TitlebarValue {
    Q_GADGET
    QML_VALUE_TYPE(v5Titlebar)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool hasDetailSlot MEMBER hasDetailSlot CONSTANT)
    Q_PROPERTY(bool showsDetailPicker MEMBER showsDetailPicker CONSTANT)
    Q_PROPERTY(QString askLabel MEMBER askLabel CONSTANT)
    Q_PROPERTY(QString shortcutHint MEMBER shortcutHint CONSTANT)
    Q_PROPERTY(QString askAccessibilityLabel MEMBER askAccessibilityLabel CONSTANT)
    Q_PROPERTY(QString askAccessibilityValue MEMBER askAccessibilityValue CONSTANT)
public:
    QString title;
    bool hasDetailSlot = false, showsDetailPicker = false;
    QString askLabel, shortcutHint, askAccessibilityLabel, askAccessibilityValue;
};

class V5StatusBarValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StatusBar)
    Q_PROPERTY(QString privacyText MEMBER privacyText CONSTANT)
    Q_PROPERTY(bool hasContext MEMBER hasContext CONSTANT)
    Q_PROPERTY(QString context MEMBER context CONSTANT)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel CONSTANT)
public:
    QString privacyText;
    bool hasContext = false;
    QString context, accessibilityLabel;
};

// Fonts of the shell, texts of the assistant frame and fixed sizes.
class V5ShellLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont groupTitle READ groupTitle CONSTANT)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong CONSTANT)
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString sidebarAccessibilityLabel READ sidebarAccessibilityLabel CONSTANT)
    Q_PROPERTY(QString navigationAccessibilityLabel READ navigationAccessibilityLabel CONSTANT)
    Q_PROPERTY(QString toggleShortcutTitle READ toggleShortcutTitle CONSTANT)
    Q_PROPERTY(QString closeShortcutTitle READ closeShortcutTitle CONSTANT)
    Q_PROPERTY(QString closeButtonLabel READ closeButtonLabel CONSTANT)
    Q_PROPERTY(QString panelAccessibilityLabel READ panelAccessibilityLabel CONSTANT)
    Q_PROPERTY(QString fieldPlaceholder READ fieldPlaceholder CONSTANT)
    Q_PROPERTY(QString fieldAccessibilityLabel READ fieldAccessibilityLabel CONSTANT)
    Q_PROPERTY(QString floatingButtonLabel READ floatingButtonLabel CONSTANT)
    Q_PROPERTY(QString floatingButtonTooltip READ floatingButtonTooltip CONSTANT)
    Q_PROPERTY(double assistantPanelWidth READ assistantPanelWidth CONSTANT)
    Q_PROPERTY(double trafficLightsInset READ trafficLightsInset CONSTANT)
    Q_PROPERTY(double titlebarHeight READ titlebarHeight CONSTANT)
    Q_PROPERTY(double statusBarHeight READ statusBarHeight CONSTANT)
    Q_PROPERTY(double floatingShadowBlur READ floatingShadowBlur CONSTANT)
    Q_PROPERTY(double floatingShadowOffsetX READ floatingShadowOffsetX CONSTANT)
    Q_PROPERTY(double floatingButtonTrailingMargin READ floatingButtonTrailingMargin CONSTANT)
    Q_PROPERTY(double floatingButtonBottomMargin READ floatingButtonBottomMargin CONSTANT)
    Q_PROPERTY(double floatingButtonEntranceScale READ floatingButtonEntranceScale CONSTANT)
    Q_PROPERTY(QVariantMap metrics READ metrics CONSTANT)
    Q_PROPERTY(QString closeGlyph READ closeGlyph CONSTANT)
    Q_PROPERTY(QFont closeGlyphFont READ closeGlyphFont CONSTANT)

public:
    using QObject::QObject;

    Q_INVOKABLE V5ShellLayoutValue layout(double width) const;
    // The destination's domain tone, pushed to the page; overview's for a name that is no destination.
    Q_INVOKABLE V5ToneValue tone(const QString& destinationName) const;
    Q_INVOKABLE V5NavigationRowLook rowLook(const QString& destinationName, bool isActive, bool isHovering,
                                            bool isDark) const;
    Q_INVOKABLE V5TitlebarValue titlebar(const QString& destinationName, bool isCompact, bool isAssistantOpen) const;
    // `pageContext`: a text, or undefined for none.
    Q_INVOKABLE V5StatusBarValue statusBar(const QVariant& pageContext) const;
    Q_INVOKABLE QString brandAccessibilityLabel(const QString& machineShortName) const;

    QFont headline() const;
    QFont label() const;
    QFont groupTitle() const;  // the label with tracking 1.1, upper case
    QFont bodyStrong() const;
    QString productName() const;
    QString sidebarAccessibilityLabel() const;
    QString navigationAccessibilityLabel() const;
    QString toggleShortcutTitle() const;
    QString closeShortcutTitle() const;
    QString closeButtonLabel() const;
    QString panelAccessibilityLabel() const;
    QString fieldPlaceholder() const;
    QString fieldAccessibilityLabel() const;
    QString floatingButtonLabel() const;
    QString floatingButtonTooltip() const;
    double assistantPanelWidth() const;
    double trafficLightsInset() const;
    double titlebarHeight() const;
    double statusBarHeight() const;
    double floatingShadowBlur() const;
    double floatingShadowOffsetX() const;
    double floatingButtonTrailingMargin() const;
    double floatingButtonBottomMargin() const;
    double floatingButtonEntranceScale() const;
    // Fixed lengths of the sidebar, bars, panel frame and floating button, and the icons they draw (V5Icon values).
    QVariantMap metrics() const;
    // The panel's close cross: a glyph of the icon font outside the catalogue.
    QString closeGlyph() const;
    QFont closeGlyphFont() const;
};

// The sidebar's groups for the shell state's destination, the collapsed form and the store's counts; rebuilt
// when any of them changes.
class V5SidebarPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(V5ShellState* shell READ shell WRITE setShell NOTIFY groupsChanged)
    Q_PROPERTY(V5SidebarCountSource* counts READ counts WRITE setCounts NOTIFY groupsChanged)
    Q_PROPERTY(bool isCollapsed READ isCollapsed WRITE setCollapsed NOTIFY groupsChanged)
    Q_PROPERTY(QList<V5SidebarGroupValue> groups READ groups NOTIFY groupsChanged)

public:
    using QObject::QObject;
    V5ShellState* shell() const { return m_shell; }
    void setShell(V5ShellState* shell);
    V5SidebarCountSource* counts() const { return m_counts; }
    void setCounts(V5SidebarCountSource* counts);
    bool isCollapsed() const { return m_isCollapsed; }
    void setCollapsed(bool isCollapsed);
    const QList<V5SidebarGroupValue>& groups() const { return m_groups; }

    // The groups for a destination, a form and counts; pure.
    static QList<V5SidebarGroupValue> build(V5Destination current, bool isCollapsed,
                                            const V5SidebarRules::CountInputs& counts);
    // The destination `by` rows from `current` in the sidebar's order, kept to its first and last rows; pure.
    static V5Destination stepped(V5Destination current, int by);
    // The arrows of the sidebar: the shell goes `by` rows up (negative) or down, or to the first or last row.
    Q_INVOKABLE void step(int by);
    Q_INVOKABLE void toFirst();
    Q_INVOKABLE void toLast();

signals:
    void groupsChanged();

private:
    void rebuild();

    QPointer<V5ShellState> m_shell;
    QPointer<V5SidebarCountSource> m_counts;
    bool m_isCollapsed = false;
    QList<V5SidebarGroupValue> m_groups;
    QList<QMetaObject::Connection> m_watches;
};
