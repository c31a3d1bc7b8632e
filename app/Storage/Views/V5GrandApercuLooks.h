#pragma once
// What the large preview and its video view bind to: the explorer item as QML passes it, then, built from the
// rules of V5GrandApercu, whether the block shows, its caption, the area's height and shape, which of player,
// picture or loading card fills it, their texts, and the look of the player's inline controls.

#include "V5GrandApercu.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QUrl>
#include <QtQmlIntegration>

class V5BrowseNodeValue {
    Q_GADGET
    QML_VALUE_TYPE(v5BrowseNode)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(bool isDirectory READ isDirectory CONSTANT)
    Q_PROPERTY(bool bundle READ bundle CONSTANT)
public:
    V5BrowseNode node;
    QString name() const { return node.name; }
    QString path() const { return node.path; }
    bool isDirectory() const { return node.isDirectory; }
    bool bundle() const { return node.bundle; }
    friend bool operator==(const V5BrowseNodeValue&, const V5BrowseNodeValue&) = default;
};

class V5GrandApercuLook {
    Q_GADGET
    QML_VALUE_TYPE(v5GrandApercuLook)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QFont captionFont MEMBER captionFont CONSTANT)
    Q_PROPERTY(QColor captionColor MEMBER captionColor CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double areaHeight MEMBER areaHeight CONSTANT)
    Q_PROPERTY(double areaRadius MEMBER areaRadius CONSTANT)
    Q_PROPERTY(QColor areaColor MEMBER areaColor CONSTANT)
    Q_PROPERTY(QUrl videoUrl MEMBER videoUrl CONSTANT)
    Q_PROPERTY(QString thumbnailPath MEMBER thumbnailPath CONSTANT)
    Q_PROPERTY(double thumbnailSide MEMBER thumbnailSide CONSTANT)
    Q_PROPERTY(QString loadingText MEMBER loadingText CONSTANT)
    Q_PROPERTY(QColor loadingTint MEMBER loadingTint CONSTANT)
    Q_PROPERTY(QString imageAccessibleName MEMBER imageAccessibleName CONSTANT)
    Q_PROPERTY(QString videoAccessibleName MEMBER videoAccessibleName CONSTANT)
public:
    bool shown = false;  // false: the view is empty and takes no room
    QString caption;
    QFont captionFont;
    QColor captionColor;
    double spacing = 0;     // between caption and area
    double areaHeight = 0;  // never below 0
    double areaRadius = 0;
    QColor areaColor;
    QUrl videoUrl;          // empty unless the item is a video
    QString thumbnailPath;  // empty for a video or an item without a preview: nothing is asked for
    double thumbnailSide = 0;
    QString loadingText;
    QColor loadingTint;
    QString imageAccessibleName;
    QString videoAccessibleName;
};

class V5VideoControlsLook {
    Q_GADGET
    QML_VALUE_TYPE(v5VideoControlsLook)
    Q_PROPERTY(QString playGlyph MEMBER playGlyph CONSTANT)
    Q_PROPERTY(QString playName MEMBER playName CONSTANT)
    Q_PROPERTY(QString soundGlyph MEMBER soundGlyph CONSTANT)
    Q_PROPERTY(QString soundName MEMBER soundName CONSTANT)
    Q_PROPERTY(QString fullScreenGlyph MEMBER fullScreenGlyph CONSTANT)
    Q_PROPERTY(QString fullScreenName MEMBER fullScreenName CONSTANT)
    Q_PROPERTY(QString failedGlyph MEMBER failedGlyph CONSTANT)
    Q_PROPERTY(QFont glyphFont MEMBER glyphFont CONSTANT)
    Q_PROPERTY(QFont failedFont MEMBER failedFont CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor failedColor MEMBER failedColor CONSTANT)
    Q_PROPERTY(QColor barColor MEMBER barColor CONSTANT)
    Q_PROPERTY(QColor trackColor MEMBER trackColor CONSTANT)
    Q_PROPERTY(double barHeight MEMBER barHeight CONSTANT)
    Q_PROPERTY(double barInset MEMBER barInset CONSTANT)
    Q_PROPERTY(double trackHeight MEMBER trackHeight CONSTANT)
    Q_PROPERTY(double buttonSide MEMBER buttonSide CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(double positionFraction MEMBER positionFraction CONSTANT)
public:
    QString playGlyph, playName;  // what a press does: play when paused, pause while playing
    QString soundGlyph, soundName;
    QString fullScreenGlyph, fullScreenName;
    QString failedGlyph;  // over the picture when the file cannot be played
    QFont glyphFont, failedFont;
    QColor ink, failedColor, barColor, trackColor;
    double barHeight = 0;  // a capsule floating over the bottom of the picture, `barInset` from its edges
    double barInset = 0, trackHeight = 0, buttonSide = 0, spacing = 0;
    double positionFraction = 0;  // 0...1; 0 while the duration is unknown
};

class V5GrandApercuLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // What fills the area.
    enum Content { None, Video, Image, Loading };
    Q_ENUM(Content)

    using QObject::QObject;
    Q_INVOKABLE static V5BrowseNodeValue node(const QString& name, const QString& path, bool isDirectory, bool bundle)
    {
        return {{.name = name, .path = path, .isDirectory = isDirectory, .bundle = bundle}};
    }
    // Everything but what fills the area, which changes when the thumbnail comes.
    Q_INVOKABLE static V5GrandApercuLook look(const V5BrowseNodeValue& node, double hauteur, bool isDark);
    // `hasImage`: the item's thumbnail is there.
    Q_INVOKABLE static Content content(const V5BrowseNodeValue& node, bool hasImage)
    {
        return Content(V5GrandApercu::content(node.node, hasImage));
    }
    Q_INVOKABLE static V5VideoControlsLook videoControls(bool playing, bool muted, bool fullScreen, qint64 positionMs,
                                                         qint64 durationMs, bool isDark);
};
