#pragma once
// What the rank stage, its plates, their mass cells and the connectors bind to: each plate's texts, fonts,
// colours and lengths for one rank and one appearance, and the place, size and depth of each plate and
// connector, built from the rules of V5RankStage.h. A rank arrives as the page gives it to the stage (a map of the
// ranked program's fields). QML only places and animates.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

class V5RankPlateLook {
    Q_GADGET
    QML_VALUE_TYPE(v5RankPlateLook)
    Q_PROPERTY(QString positionText MEMBER positionText CONSTANT)
    Q_PROPERTY(QFont positionFont MEMBER positionFont CONSTANT)
    Q_PROPERTY(double positionWidth MEMBER positionWidth CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QFont nameFont MEMBER nameFont CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(QFont lineFont MEMBER lineFont CONSTANT)
    Q_PROPERTY(double nameColumnMinimumWidth MEMBER nameColumnMinimumWidth CONSTANT)
    Q_PROPERTY(double columnSpacing MEMBER columnSpacing CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor ink2 MEMBER ink2 CONSTANT)
    Q_PROPERTY(double iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(double iconPadding MEMBER iconPadding CONSTANT)
    Q_PROPERTY(double iconRadius MEMBER iconRadius CONSTANT)
    Q_PROPERTY(QColor iconGround MEMBER iconGround CONSTANT)
    Q_PROPERTY(double spacerMinimum MEMBER spacerMinimum CONSTANT)
    Q_PROPERTY(double share MEMBER share CONSTANT)
    Q_PROPERTY(int cells MEMBER cells CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QString resource MEMBER resource CONSTANT)
    Q_PROPERTY(int cellCount MEMBER cellCount CONSTANT)
    Q_PROPERTY(double cellHeight MEMBER cellHeight CONSTANT)
    Q_PROPERTY(double cellsMaximumWidth MEMBER cellsMaximumWidth CONSTANT)
    Q_PROPERTY(QString figure MEMBER figure CONSTANT)
    Q_PROPERTY(QFont figureFont MEMBER figureFont CONSTANT)
    Q_PROPERTY(QString resourceWord MEMBER resourceWord CONSTANT)
    Q_PROPERTY(QFont wordFont MEMBER wordFont CONSTANT)
    Q_PROPERTY(double figureWidth MEMBER figureWidth CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double paddingX MEMBER paddingX CONSTANT)
    Q_PROPERTY(double paddingY MEMBER paddingY CONSTANT)
    Q_PROPERTY(double minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(QString activityWord MEMBER activityWord CONSTANT)
    Q_PROPERTY(QFont activityFont MEMBER activityFont CONSTANT)
    Q_PROPERTY(QColor activityColor MEMBER activityColor CONSTANT)
    Q_PROPERTY(double activityRight MEMBER activityRight CONSTANT)
    Q_PROPERTY(double activityBottom MEMBER activityBottom CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
    Q_PROPERTY(QColor restingBorder MEMBER restingBorder CONSTANT)
    Q_PROPERTY(QColor hoverBorder MEMBER hoverBorder CONSTANT)
    Q_PROPERTY(QColor selectedBorder MEMBER selectedBorder CONSTANT)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(double selectedBorderWidth MEMBER selectedBorderWidth CONSTANT)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor CONSTANT)
    Q_PROPERTY(double shadowBlur MEMBER shadowBlur CONSTANT)
    Q_PROPERTY(double shadowOffsetY MEMBER shadowOffsetY CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(QString accessibleValue MEMBER accessibleValue CONSTANT)
public:
    QString positionText;
    QFont positionFont;
    double positionWidth = 0;
    QString name;
    QFont nameFont;
    QString line;  // the reason, else the cost
    QFont lineFont;
    double nameColumnMinimumWidth = 0, columnSpacing = 0;
    QColor ink, ink2;
    double iconSize = 0, iconPadding = 0, iconRadius = 0;
    QColor iconGround;
    double spacerMinimum = 0;
    double share = 0;  // the larger share
    int cells = 0;     // the lit cells the page holds for it
    QColor accent;
    QString resource;  // the dominant resource's case name
    int cellCount = 0;
    double cellHeight = 0, cellsMaximumWidth = 0;
    QString figure;
    QFont figureFont;
    QString resourceWord;
    QFont wordFont;
    double figureWidth = 0, spacing = 0, paddingX = 0, paddingY = 0, minimumHeight = 0;
    QString activityWord;
    QFont activityFont;
    QColor activityColor;
    double activityRight = 0, activityBottom = 0;
    QColor fill;
    double radius = 0;
    QColor borderColor;  // the rule's colour for the current selection and hover
    // The three borders the view layers: resting and hovered cross-fade, selected lies over both at once.
    QColor restingBorder, hoverBorder, selectedBorder;
    double borderWidth = 0, selectedBorderWidth = 0;
    QColor shadowColor;
    double shadowBlur = 0, shadowOffsetY = 0;
    QString accessibleName, accessibleValue;
};

class V5MassCellsLook {
    Q_GADGET
    QML_VALUE_TYPE(v5MassCellsLook)
    Q_PROPERTY(int lit MEMBER lit CONSTANT)
    Q_PROPERTY(QColor unlitFill MEMBER unlitFill CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double rise MEMBER rise CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(QString accessibleValue MEMBER accessibleValue CONSTANT)
public:
    int lit = 0;
    QColor unlitFill;
    double radius = 0, spacing = 0, rise = 0;
    QString accessibleName, accessibleValue;
};

// Where one plate stands in the stage. A rank beyond the visible ones waits, transparent, behind the last.
class V5RankDepth {
    Q_GADGET
    QML_VALUE_TYPE(v5RankDepth)
    Q_PROPERTY(bool isVisible MEMBER isVisible CONSTANT)
    Q_PROPERTY(double offset MEMBER offset CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(double z MEMBER z CONSTANT)
public:
    bool isVisible = false;
    double offset = 0;  // of the plate's centre from the stage's middle, down positive
    double scale = 1, opacity = 0, z = 0;
};

class V5RankStageLook {
    Q_GADGET
    QML_VALUE_TYPE(v5RankStageLook)
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(double maximumPlateWidth MEMBER maximumPlateWidth CONSTANT)
    Q_PROPERTY(int visibleCount MEMBER visibleCount CONSTANT)
    Q_PROPERTY(int connectorCount MEMBER connectorCount CONSTANT)
    Q_PROPERTY(double connectorWidth MEMBER connectorWidth CONSTANT)
    Q_PROPERTY(double connectorHeight MEMBER connectorHeight CONSTANT)
    Q_PROPERTY(double connectorRadius MEMBER connectorRadius CONSTANT)
    Q_PROPERTY(QColor connectorFill MEMBER connectorFill CONSTANT)
    Q_PROPERTY(QColor connectorBorder MEMBER connectorBorder CONSTANT)
    Q_PROPERTY(double connectorBorderWidth MEMBER connectorBorderWidth CONSTANT)
    Q_PROPERTY(double connectorZ MEMBER connectorZ CONSTANT)
    Q_PROPERTY(QString chevron MEMBER chevron CONSTANT)
    Q_PROPERTY(QFont chevronFont MEMBER chevronFont CONSTANT)
    Q_PROPERTY(QColor chevronColor MEMBER chevronColor CONSTANT)
public:
    double height = 0, maximumPlateWidth = 0;
    int visibleCount = 0, connectorCount = 0;
    double connectorWidth = 0, connectorHeight = 0, connectorRadius = 0;
    QColor connectorFill, connectorBorder;
    double connectorBorderWidth = 0, connectorZ = 0;
    QString chevron;
    QFont chevronFont;
    QColor chevronColor;
};

class V5RankLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE V5RankStageLook stage(int rankCount, bool isDark, double devicePixelRatio) const;
    Q_INVOKABLE V5RankDepth depth(int index, int rankCount) const;
    // Offset of the connector between visible plates `gap` and `gap` + 1 from the stage's middle.
    Q_INVOKABLE double connectorOffset(int gap, int rankCount) const;
    Q_INVOKABLE V5RankPlateLook plate(const QVariantMap& rank, int position, bool isSelected, bool isHovering,
                                      bool isDark) const;
    // `resource`: "processor" or "memory" (anything else reads as the processor).
    // `held`: the lit cells the page holds; below 0, the share's own (V5ProcessPresentation::massCells).
    Q_INVOKABLE V5MassCellsLook massCells(double share, int count, const QString& resource, bool isDark,
                                          int held = -1) const;
};
