#pragma once
// What the statistics page's QML binds to: the model, client, settings and interface state as typed QML
// properties, the layout for the space offered, the legend entries with their font, and the first-run texts, all
// from the frame rules of V5StatisticsFrame. QML only places them.

#include "Defaults/Defaults.h"
#include "Statistics/Views/V5StatisticsFrame.h"
#include "Statistics/Views/V5StatisticsInterfaceState.h"
#include "Statistics/StatisticsViewModel.h"
#include "XPC/AgentConnection.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

struct StatisticsViewModelForeign {
    Q_GADGET
    QML_FOREIGN(StatisticsViewModel)
    QML_NAMED_ELEMENT(StatisticsViewModel)
    QML_UNCREATABLE("owned by the store")
};
struct AgentConnectionForeign {
    Q_GADGET
    QML_FOREIGN(AgentConnection)
    QML_NAMED_ELEMENT(AgentConnection)
    QML_UNCREATABLE("the application's one client, made at launch")
};
struct DefaultsForeign {
    Q_GADGET
    QML_FOREIGN(Defaults)
    QML_NAMED_ELEMENT(Defaults)
    QML_UNCREATABLE("made at launch")
};
// Created by the page's content, which owns it.
struct V5StatisticsInterfaceStateForeign {
    Q_GADGET
    QML_FOREIGN(V5StatisticsInterfaceState)
    QML_NAMED_ELEMENT(V5StatisticsInterfaceState)
};

class V5StatisticsLayoutValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StatisticsLayout)
    Q_PROPERTY(double contentWidth MEMBER contentWidth CONSTANT)
    Q_PROPERTY(bool isWide MEMBER isWide CONSTANT)
    Q_PROPERTY(double half MEMBER half CONSTANT)
    Q_PROPERTY(double wideColumn MEMBER wideColumn CONSTANT)
    Q_PROPERTY(double narrowColumn MEMBER narrowColumn CONSTANT)
    Q_PROPERTY(double calendarHeight MEMBER calendarHeight CONSTANT)
    Q_PROPERTY(double inspectorHeight MEMBER inspectorHeight CONSTANT)
public:
    double contentWidth = 0;  // never below 0 here: the column's width
    bool isWide = false;
    double half = 0, wideColumn = 0, narrowColumn = 0, calendarHeight = 0, inspectorHeight = 0;
};

class V5StatsLegendItemValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StatsLegendItem)
    Q_PROPERTY(int status MEMBER status CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    int status = 0;  // a V5Status
    QString text;
};

class V5StatisticsLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double gap READ gap CONSTANT)
    Q_PROPERTY(double inset READ inset CONSTANT)
    Q_PROPERTY(double bottomExtra READ bottomExtra CONSTANT)
    Q_PROPERTY(QList<V5StatsLegendItemValue> legend READ legend CONSTANT)
    Q_PROPERTY(QFont legendFont READ legendFont CONSTANT)
    Q_PROPERTY(double legendDotSide READ legendDotSide CONSTANT)
    Q_PROPERTY(double legendSpacing READ legendSpacing CONSTANT)
    Q_PROPERTY(int firstRunIcon READ firstRunIcon CONSTANT)
    Q_PROPERTY(QString firstRunTitle READ firstRunTitle CONSTANT)
    Q_PROPERTY(QString firstRunMessage READ firstRunMessage CONSTANT)

public:
    using QObject::QObject;

    // For the width and height offered to a perspective.
    Q_INVOKABLE V5StatisticsLayoutValue layout(double width, double height) const;

    double gap() const { return V5StatisticsLayout::kGap; }
    double inset() const { return V5StatisticsLayout::kInset; }
    double bottomExtra() const { return V5StatisticsLayout::kBottomExtra; }
    QList<V5StatsLegendItemValue> legend() const;
    QFont legendFont() const;  // the label style at regular weight
    double legendDotSide() const { return 8; }
    double legendSpacing() const { return 4; }
    int firstRunIcon() const { return static_cast<int>(V5StatisticsFrame::kFirstRunIcon); }
    QString firstRunTitle() const { return V5StatisticsFrame::firstRunTitle(); }
    QString firstRunMessage() const { return V5StatisticsFrame::firstRunMessage(); }
};
