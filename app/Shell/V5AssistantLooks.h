#pragma once
// The assistant panel's and floating button's looks for QML, built from V5AssistantPanelRules: the context card of
// the current destination, a message's bubble by role and appearance, the send button's rule and colours, the
// local badge, the owl of the floating button, the fonts and texts. Main thread.

#include "Shell/V5AssistantPanelRules.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

class V5AssistantBubbleLook {
    Q_GADGET
    QML_VALUE_TYPE(v5AssistantBubbleLook)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor labelColor MEMBER labelColor CONSTANT)
    Q_PROPERTY(QColor ground MEMBER ground CONSTANT)
public:
    QString label;
    QColor labelColor, ground;
};

class V5AssistantLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList suggestions READ suggestions CONSTANT)
    Q_PROPERTY(QString contextCaption READ contextCaption CONSTANT)
    Q_PROPERTY(QString localBadgeText READ localBadgeText CONSTANT)
    Q_PROPERTY(QString localBadgeAccessibilityLabel READ localBadgeAccessibilityLabel CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptySubtitle READ emptySubtitle CONSTANT)
    Q_PROPERTY(QString thinkingText READ thinkingText CONSTANT)
    Q_PROPERTY(QString sendAccessibilityLabel READ sendAccessibilityLabel CONSTANT)
    Q_PROPERTY(QString sendGlyph READ sendGlyph CONSTANT)
    Q_PROPERTY(QFont sendGlyphFont READ sendGlyphFont CONSTANT)
    Q_PROPERTY(QFont labelFont READ labelFont CONSTANT)
    Q_PROPERTY(QFont trackedLabelFont READ trackedLabelFont CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(QFont headlineFont READ headlineFont CONSTANT)

public:
    using QObject::QObject;

    // A name that is no destination reads as the overview.
    Q_INVOKABLE QString contextLine(const QString& destinationName) const;
    Q_INVOKABLE int contextIcon(const QString& destinationName) const;
    // `role`: "user", "assistant" or "system".
    Q_INVOKABLE V5AssistantBubbleLook bubble(const QString& role, bool isDark) const;
    Q_INVOKABLE bool canSend(const QString& question, bool isStreaming) const
    {
        return V5AssistantPanelRules::canSend(question, isStreaming);
    }
    Q_INVOKABLE QColor green(bool isDark) const;
    Q_INVOKABLE QColor sendGlyphColor(bool isDark) const;
    Q_INVOKABLE QColor amber(bool isDark) const;
    // The floating button's owl: "orvanel-animated-dark-128" or "orvanel-animated-light-128".
    Q_INVOKABLE QString owlName(bool isDark) const;

    QStringList suggestions() const { return V5AssistantPanelRules::suggestions(); }
    QString contextCaption() const { return V5AssistantPanelRules::contextCaption(); }
    QString localBadgeText() const { return V5AssistantPanelRules::localBadgeText(); }
    QString localBadgeAccessibilityLabel() const { return V5AssistantPanelRules::localBadgeAccessibilityLabel(); }
    QString emptyTitle() const { return V5AssistantPanelRules::emptyTitle(); }
    QString emptySubtitle() const { return V5AssistantPanelRules::emptySubtitle(); }
    QString thinkingText() const { return V5AssistantPanelRules::thinkingText(); }
    QString sendAccessibilityLabel() const { return V5AssistantPanelRules::sendAccessibilityLabel(); }
    QString sendGlyph() const;
    QFont sendGlyphFont() const;
    QFont labelFont() const;
    QFont trackedLabelFont() const;
    QFont calloutFont() const;
    QFont bodyFont() const;
    QFont headlineFont() const;
};
