#pragma once
// What the first-generation process page's rows, lists and marks bind to: one row's values as a map, the process
// lines of an opened group, the symbols' glyphs and the fixed texts. QML only draws them.

#include "RunningProcesses/ProcessGroup.h"
#include "Processes/ProcessLumenoVerdict.h"
#include "Processes/Views/ProcessLumenoFigures.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

class ProcessLumenoListLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString symbolFamily READ symbolFamily CONSTANT)
    Q_PROPERTY(QString padlockTip READ padlockTip CONSTANT)
    Q_PROPERTY(QString waitingText READ waitingText CONSTANT)
    Q_PROPERTY(QString weightHelp READ weightHelp CONSTANT)

public:
    using QObject::QObject;
    static QString symbolFamily();
    static QString padlockTip();
    static QString waitingText();
    static QString weightHelp();
    // The glyph of a symbol of the table; empty for another name.
    Q_INVOKABLE static QString symbol(const QString& name);
    // "▲" alert, "▼" good, "→" faint, by "up", "down" or "flat".
    Q_INVOKABLE static QVariantMap trend(const QString& trend);
    // washOpacity and stroked of a simple row (half wash when hovered) or a complete row (40 %).
    Q_INVOKABLE static QVariantMap background(bool isSelected, bool isHovered, bool complete);
    Q_INVOKABLE static double fillWidth(double width, double weightFraction, bool drawn);
    Q_INVOKABLE static bool fillSlides(double from, double to, double width);
    Q_INVOKABLE static double tickOpacity(bool ticked, bool hovered);
    Q_INVOKABLE static QString emptyText(const QString& query, bool unread = false);
    Q_INVOKABLE static QString searchPrompt(int processCount, bool known = true);

    // One row: id, name, path (for the signature), cpuWhole, cpuText, ram, owner, count, explanation, canQuit,
    // marks ([{symbol, tone, help}]), trend ("up", "down", "flat"), weightFraction, subtitle, runningApp.
    struct RowInput {
        const ProcessGroup* live = nullptr;
        ProcessLumenoVerdict::Trend trend = ProcessLumenoVerdict::Trend::flat;
        std::vector<ProcessAnomaly> anomalies;
        double weightFraction = 0;
        QString subtitle;
        QString owner;
        SystemProcessRule rule = SystemProcessRule::thisSystem();
    };
    static QVariantMap row(const RowInput& input);
    // The opened group's lines: [{pid, name, detail ("pid 42 · ana"), cpu ("3,5 %"), ram}].
    static QVariantList processLines(const ProcessGroup& live);
    // The gesture rules over ids, "" for none: {selectedID, expandedID} after a tap, the hover after leaving a
    // row, the ticks after one is toggled.
    Q_INVOKABLE static QVariantMap tap(const QString& selectedID, const QString& expandedID, const QString& id);
    Q_INVOKABLE static QString afterLeaving(const QString& hoveredID, const QString& id);
    Q_INVOKABLE static QStringList toggled(const QStringList& checked, const QString& id);
    // "Désépingler"/"Épingler", "Relancer" when offered, "C'est normal — ne plus signaler".
    Q_INVOKABLE static QStringList menuEntries(bool isPinned, bool offersRelaunch);
};
