#pragma once
// What the storage page's views draw with, resolved for QML: its type styles, the icons, statuses and surface it
// names, and the label colours on a chromatic surface and in the page tone.

#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQmlIntegration>

// The safety chip of an explorer entry, resolved for one appearance.
class V5SafetyChipLook {
    Q_GADGET
    QML_VALUE_TYPE(v5SafetyChipLook)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QColor textColour MEMBER textColour CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
public:
    QString text;
    QColor textColour;
    QColor background;
    friend bool operator==(const V5SafetyChipLook&, const V5SafetyChipLook&) = default;
};

class V5StorageLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont signatureHeadline READ signatureHeadline CONSTANT)
    Q_PROPERTY(QFont explorerHeadline READ explorerHeadline CONSTANT)
    Q_PROPERTY(QFont bigFigure READ bigFigure CONSTANT)
    Q_PROPERTY(QFont figure READ figure CONSTANT)
    Q_PROPERTY(QFont unit READ unit CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong CONSTANT)
    Q_PROPERTY(QFont callout READ callout CONSTANT)
    Q_PROPERTY(QFont plainLabel READ plainLabel CONSTANT)
    Q_PROPERTY(QFont rowSize READ rowSize CONSTANT)
    Q_PROPERTY(int firstScanIcon READ firstScanIcon CONSTANT)
    Q_PROPERTY(int lockIcon READ lockIcon CONSTANT)
    Q_PROPERTY(int okIcon READ okIcon CONSTANT)
    Q_PROPERTY(int okStatus READ okStatus CONSTANT)
    Q_PROPERTY(int partialStatus READ partialStatus CONSTANT)
    Q_PROPERTY(int signatureSurface READ signatureSurface CONSTANT)
    Q_PROPERTY(V5ToneValue pageTone READ pageTone CONSTANT)
    // The clean-up sheet's title, its crumbs' separator, the empty folder's icon and the reading line's status.
    Q_PROPERTY(QFont cleanupTitle READ cleanupTitle CONSTANT)
    Q_PROPERTY(QFont crumbChevron READ crumbChevron CONSTANT)
    Q_PROPERTY(QString chevronRight READ chevronRight CONSTANT)
    Q_PROPERTY(int folderIcon READ folderIcon CONSTANT)
    Q_PROPERTY(int deleteIcon READ deleteIcon CONSTANT)
    Q_PROPERTY(int localEngineIcon READ localEngineIcon CONSTANT)
    Q_PROPERTY(int progressStatus READ progressStatus CONSTANT)
    Q_PROPERTY(QString lockHelp READ lockHelp CONSTANT)
    Q_PROPERTY(V5ToneValue amber READ amber CONSTANT)

public:
    using QObject::QObject;
    static QFont signatureHeadline();  // 28, semibold
    static QFont explorerHeadline();   // 24, semibold
    static QFont bigFigure();          // 46, semibold, monospaced digits
    static QFont figure();             // 34, semibold, monospaced digits
    static QFont unit();
    static QFont label();  // capitalised, tracked
    static QFont body();
    static QFont bodyStrong();
    static QFont callout();
    static QFont plainLabel();  // the label's font, its case left as written
    static QFont rowSize();     // 17, semibold, monospaced digits
    static int firstScanIcon();
    static int lockIcon();
    static int okIcon();
    static int okStatus();
    static int partialStatus();
    static int signatureSurface();
    static V5ToneValue pageTone();
    static QFont cleanupTitle();  // 21, bold, tracking -0.74
    static QFont crumbChevron();  // the symbol face at 9, semibold
    static QString chevronRight();
    static int folderIcon();
    static int deleteIcon();
    static int localEngineIcon();
    static int progressStatus();
    static QString lockHelp();
    static V5ToneValue amber();

    // Ink at 0.72: a small label laid on the chromatic surface.
    Q_INVOKABLE static QColor labelOnMatter(bool isDark);
    // The page tone made readable on the card surface.
    Q_INVOKABLE static QColor toneLabel(bool isDark);
    Q_INVOKABLE static QColor pageToneColor(bool isDark);
    // The green of a kept copy, readable on the card surface.
    Q_INVOKABLE static QColor keptGreen(bool isDark);
    // The preview's placeholder word for a path.
    Q_INVOKABLE static QString previewWord(const QString& path, bool isDirectory);
    // An explorer entry's safety chip; an unknown grade reads as "review".
    // `lock`: a StorageLock's raw value, empty for an entry that can be moved.
    Q_INVOKABLE static V5SafetyChipLook safetyChip(const QString& safety, const QString& lock, bool isDark);
};
