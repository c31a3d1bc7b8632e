#pragma once
// What the first-generation process page's two sheets bind to: the results sheet's sections, rows and footer for
// the ticks of the moment, and the report sheet's status, lines, notice and buttons. The page hands the result
// and the report over as the maps built here; QML only draws them.

#include "Processes/ProcessScanOptimizer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

class ProcessLumenoSheetLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString symbolFamily READ symbolFamily CONSTANT)

public:
    using QObject::QObject;
    static QString symbolFamily();
    // The one-character text of a symbol of the table.
    Q_INVOKABLE static QString glyph(const QString& symbol);

    // {candidates: [{id, name, reason, ramBytes, category, preChecked}], networkMeasured}
    static QVariantMap resultForView(const ScanResult& result);
    static ScanResult resultFromView(const QVariantMap& view);
    // {closed: [{name, ramBytes}], failed: [{name, reason}], alreadyGone: [names]}
    static QVariantMap reportForView(const CloseReport& report);
    static CloseReport reportFromView(const QVariantMap& view);

    Q_INVOKABLE static QStringList startingTicks(const QVariantMap& result);
    Q_INVOKABLE static QStringList toggled(const QStringList& checked, const QString& id);
    // title, count, isEmpty, showsBanner, banner, emptyTitle, emptySentence, sections ({title, count, rows ({id,
    // name, reason, size, ticked})}), summary, closeLabel, closeEnabled, closeOpacity.
    Q_INVOKABLE static QVariantMap results(const QVariantMap& result, const QStringList& checked);
    // status, lines ({kind, symbol, name, why}), notice, offersForce, dismissLabel.
    Q_INVOKABLE static QVariantMap report(const QVariantMap& report, const QStringList& forceableNames);
};
