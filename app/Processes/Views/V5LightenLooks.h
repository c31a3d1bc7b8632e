#pragma once
// What the lighten sheet's QML binds to: its fixed texts, sizes, faces and tones, the content a phase shows and
// the progress scene's cards, all taken from V5LightenSheetContent; QML only places them.

#include "V5LightenSheetContent.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>

class V5LightenLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double width READ width CONSTANT)
    Q_PROPERTY(double height READ height CONSTANT)
    Q_PROPERTY(double gap READ gap CONSTANT)
    Q_PROPERTY(double inset READ inset CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString introduction READ introduction CONSTANT)
    Q_PROPERTY(QString kicker READ kicker CONSTANT)
    Q_PROPERTY(QString closingKicker READ closingKicker CONSTANT)
    Q_PROPERTY(QString closingTitle READ closingTitle CONSTANT)
    Q_PROPERTY(QString closingSentence READ closingSentence CONSTANT)
    Q_PROPERTY(QString closingProgress READ closingProgress CONSTANT)
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong CONSTANT)
    Q_PROPERTY(QFont callout READ callout CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont countdown READ countdown CONSTANT)
    Q_PROPERTY(QFont sceneTitle READ sceneTitle CONSTANT)
    Q_PROPERTY(int searchIcon READ searchIcon CONSTANT)
    Q_PROPERTY(int doneIcon READ doneIcon CONSTANT)
    Q_PROPERTY(int partialIcon READ partialIcon CONSTANT)
    Q_PROPERTY(QFont tallyFigure READ tallyFigure CONSTANT)
    Q_PROPERTY(QString check READ check CONSTANT)
    Q_PROPERTY(QFont checkFont READ checkFont CONSTANT)
    Q_PROPERTY(int sceneSurface READ sceneSurface CONSTANT)
    Q_PROPERTY(QList<qreal> foldCurve READ foldCurve CONSTANT)
    Q_PROPERTY(int foldDuration READ foldDuration CONSTANT)

public:
    using QObject::QObject;

    double width() const { return V5LightenSheetContent::kWidth; }
    double height() const { return V5LightenSheetContent::kHeight; }
    // The sheet's height on a page of that height.
    Q_INVOKABLE double heightWithin(double available) const { return V5LightenSheetContent::heightWithin(available); }
    double gap() const { return V5LightenSheetContent::kGap; }
    double inset() const { return V5LightenSheetContent::kInset; }
    QString title() const { return V5LightenSheetContent::title(); }
    QString introduction() const { return V5LightenSheetContent::introduction(); }
    QString kicker() const { return V5LightenSheetContent::kicker().toUpper(); }
    QString closingKicker() const { return V5LightenSheetContent::closingKicker().toUpper(); }
    QString closingTitle() const { return V5LightenSheetContent::closingTitle(); }
    QString closingSentence() const { return V5LightenSheetContent::closingSentence(); }
    QString closingProgress() const { return V5LightenSheetContent::closingProgress(); }
    QFont headline() const;
    QFont body() const;
    QFont bodyStrong() const;
    QFont callout() const;
    QFont label() const;       // tracked 1.1, for upper-case kickers
    QFont countdown() const;   // the label size as written, its digits of one width
    QFont sceneTitle() const;  // 24, semibold
    int searchIcon() const;
    int doneIcon() const;
    int partialIcon() const;
    QFont tallyFigure() const;  // 34, semibold
    QString check() const;
    QFont checkFont() const;
    int sceneSurface() const;
    QList<qreal> foldCurve() const { return {0.22, 1, 0.36, 1, 1, 1}; }
    int foldDuration() const { return 300; }

    // The content's case name for a phase given by its case name (unknown names read as idle).
    Q_INVOKABLE QString content(const QString& phaseName) const;
    // The progress scene's step (0...2) for a phase and the flow's step (-1 outside scanning).
    Q_INVOKABLE int sceneStep(const QString& phaseName, int step) const;
    // One map per step: state ("done", "current", "pending"), title, isStrong, detail, countdown ("" for none).
    Q_INVOKABLE QVariantList stepCards(int currentStep, const QVariant& progress) const;
    Q_INVOKABLE QString sceneLabel(int currentStep) const;
    Q_INVOKABLE QColor accent(bool isDark) const;
    Q_INVOKABLE QColor green(bool isDark) const;
};
