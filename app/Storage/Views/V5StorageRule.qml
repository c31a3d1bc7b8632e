// The disk rule of the storage page's signature panel: the disk tier (used, then free) with the bracket over what
// can be freed without risk, the families tier (one band per family, hatched for the system's own share), the
// legend, then the long-load panel while the families are measured or the two notes. Pointing at a band or a legend
// entry focuses that band: the others dim and its detail box rests above the families tier, never taking the
// pointer. Every figure comes from V5StorageRuleLooks; the page owns `focused`.
import QtQuick
import Orvanel

Item {
    id: root
    property real total: 0
    property real used: 0
    property real free: 0
    property var bands: []
    property real recoverable: 0
    property bool recoverableIsPartial: false
    property var progress: undefined
    property string focused: ""
    property bool reduceMotion: V5Motion.reduce
    property real hoverX: 0
    property real hoverBoxHeight: V5StorageRuleLooks.boxHeightAtFirst
    readonly property bool isDark: root.V5Env.v5IsDark
    readonly property real hairline: V5Looks.hairline(Screen.devicePixelRatio)
    readonly property v5StorageRuleLook look: V5StorageRuleLooks.rule(root.width, root.total, root.used, root.free,
                                                                      root.bands, root.recoverable,
                                                                      root.recoverableIsPartial, root.progress,
                                                                      root.isDark)
    readonly property v5StorageBoxLook box: V5StorageRuleLooks.box(root.bands, root.focused, root.width, root.hoverX,
                                                                   root.hoverBoxHeight)

    implicitHeight: stack.implicitHeight

    function enter(id) {
        root.focused = id
    }
    function leave(id) {
        root.focused = V5StorageRuleLooks.focusAfterLeave(root.focused, id)
    }

    component FocusFade: NumberAnimation {
        duration: V5Motion.pressDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: V5Motion.standard
    }

    Column {
        id: stack
        width: root.width
        spacing: 8

        Item {
            id: tiers
            objectName: "tiers"
            width: root.width
            height: 124  // the families tier reaches 6 points below: not clipped

            Column {
                width: parent.width
                spacing: 0

                Item {
                    width: parent.width
                    height: 17 + 3
                    Text {
                        y: 17 - height
                        text: V5StorageRuleLooks.diskCaption
                        font: V5StorageRuleLooks.label
                        color: root.V5Env.tokens.ink3
                        Accessible.ignored: true
                    }
                }

                Item {
                    id: diskTier
                    objectName: "diskTier"
                    width: parent.width
                    height: 34
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.look.diskAccessibleName

                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: root.V5Env.tokens.sunken
                    }
                    Item {
                        objectName: "usedPart"
                        width: root.look.usedWidth
                        height: parent.height
                        clip: true
                        Rectangle {
                            width: diskTier.width
                            height: parent.height
                            radius: 10
                            color: root.look.accent
                            opacity: 0.72
                        }
                    }
                    Rectangle {
                        objectName: "boundary"
                        x: root.look.usedWidth
                        width: root.hairline
                        height: parent.height
                        color: root.V5Env.tokens.strokeStrong
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: "transparent"
                        border.color: root.V5Env.tokens.stroke
                        border.width: root.hairline
                    }
                }

                Item {
                    id: bracketTier
                    objectName: "bracketTier"
                    width: parent.width
                    height: 36
                    Accessible.role: root.look.hasBracket ? Accessible.StaticText : Accessible.NoRole
                    Accessible.name: root.look.bracketAccessibleName
                    Accessible.ignored: !root.look.hasBracket

                    V5BracketShape {
                        objectName: "bracket"
                        visible: root.look.hasBracket
                        x: root.look.bracketStart
                        y: 4
                        width: root.look.bracketWidth
                        height: 11
                        color: root.look.bracketGreen
                    }
                    Text {
                        objectName: "bracketLabel"
                        visible: root.look.hasBracket
                        x: root.look.bracketLabelX
                        y: 21
                        width: root.look.bracketLabelWidth
                        horizontalAlignment: root.look.bracketLabelTrailing ? Text.AlignRight : Text.AlignLeft
                        text: root.look.bracketLabel
                        font: V5StorageRuleLooks.label
                        color: root.look.bracketGreen
                        Accessible.ignored: true
                    }
                }

                Item {
                    width: parent.width
                    height: 17 + 3
                    Text {
                        y: 17 - height
                        text: V5StorageRuleLooks.familiesCaption
                        font: V5StorageRuleLooks.label
                        color: root.V5Env.tokens.ink3
                        Accessible.ignored: true
                    }
                }

                Item {
                    id: familiesTier
                    objectName: "familiesTier"
                    width: parent.width
                    height: 20

                    Rectangle {
                        anchors.fill: parent
                        radius: 7
                        color: root.V5Env.tokens.sunken
                    }
                    Row {
                        Repeater {
                            model: root.look.bands
                            delegate: Item {
                                id: segment
                                required property var modelData
                                objectName: "segment:" + segment.modelData.id
                                width: segment.modelData.width
                                height: familiesTier.height
                                clip: true
                                opacity: V5StorageRuleLooks.segmentOpacity(root.focused, segment.modelData.id)
                                Accessible.role: Accessible.StaticText
                                Accessible.name: segment.modelData.accessibleName

                                Behavior on opacity {
                                    enabled: !root.reduceMotion
                                    FocusFade {}
                                }
                                // The tier's rounded shape, seen through this band's opening.
                                Rectangle {
                                    visible: !segment.modelData.isUnnamed
                                    x: -segment.x
                                    width: familiesTier.width
                                    height: parent.height
                                    radius: 7
                                    color: segment.modelData.fill
                                    opacity: segment.modelData.fillOpacity
                                }
                                V5HatchSwatch {
                                    visible: segment.modelData.isUnnamed
                                    anchors.fill: parent
                                    radius: 0
                                    strong: true
                                    isDark: root.isDark
                                }
                                HoverHandler {
                                    onHoveredChanged: hovered ? root.enter(segment.modelData.id)
                                                              : root.leave(segment.modelData.id)
                                    onPointChanged: {
                                        if (hovered)
                                            root.hoverX = segment.mapToItem(tiers, point.position.x, 0).x
                                    }
                                }
                            }
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 7
                        color: "transparent"
                        border.color: root.V5Env.tokens.stroke
                        border.width: root.hairline
                    }
                }
            }
        }

        Grid {
            id: legend
            objectName: "legend"
            width: root.width
            columns: root.look.legendColumns
            columnSpacing: 12
            rowSpacing: 4

            Repeater {
                model: root.look.bands
                delegate: Item {
                    id: entry
                    required property var modelData
                    objectName: "legend:" + entry.modelData.id
                    width: root.look.legendColumnWidth
                    height: Math.max(9, entryLabel.implicitHeight)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: entry.modelData.label + ", " + entry.modelData.sizeText

                    Rectangle {
                        id: swatch
                        visible: !entry.modelData.isUnnamed
                        anchors.verticalCenter: parent.verticalCenter
                        width: 9
                        height: 9
                        radius: 3
                        color: entry.modelData.fill
                        opacity: entry.modelData.fillOpacity
                    }
                    V5HatchSwatch {
                        visible: entry.modelData.isUnnamed
                        anchors.verticalCenter: parent.verticalCenter
                        width: 9
                        height: 9
                        radius: 3
                        strong: false
                        isDark: root.isDark
                    }
                    Text {
                        id: entryLabel
                        anchors.verticalCenter: parent.verticalCenter
                        x: 9 + 6
                        width: Math.max(0, entrySize.x - 4 - entryLabel.x)
                        text: entry.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: V5StorageRuleLooks.label
                        color: root.V5Env.tokens.ink2
                        Accessible.ignored: true
                    }
                    Text {
                        id: entrySize
                        anchors.verticalCenter: parent.verticalCenter
                        x: entry.width - width
                        text: entry.modelData.sizeText
                        font: V5StorageRuleLooks.label
                        color: root.V5Env.tokens.ink3
                        Accessible.ignored: true
                    }
                    HoverHandler {
                        onHoveredChanged: hovered ? root.enter(entry.modelData.id) : root.leave(entry.modelData.id)
                    }
                }
            }
        }

        V5LongLoading {
            objectName: "familiesProgress"
            visible: root.look.hasProgress
            width: root.width
            what: root.look.progressTitle
            detail: root.look.progressDetail
            progress: root.look.progress
            tint: root.look.accent
        }

        Text {
            objectName: "unnamedNote"
            visible: root.look.showsUnnamedNote
            width: root.width
            topPadding: 2
            wrapMode: Text.Wrap
            text: root.look.unnamedNote
            font: V5StorageRuleLooks.label
            color: root.V5Env.tokens.ink2
        }
        Text {
            objectName: "overlapNote"
            visible: root.look.showsOverlapNote
            width: root.width
            topPadding: 2
            wrapMode: Text.Wrap
            text: root.look.overlapNote
            font: V5StorageRuleLooks.label
            color: root.V5Env.tokens.ink2
        }
        Text {
            objectName: "reserveNote"
            visible: root.look.showsReserveNote
            width: root.width
            topPadding: 2
            wrapMode: Text.Wrap
            text: root.look.reserveNote
            font: V5StorageRuleLooks.label
            color: root.V5Env.tokens.ink2
        }
    }

    // The detail box: above the families tier, kept inside the rule, never taking the pointer.
    Item {
        id: hoverBox
        objectName: "hoverBox"
        x: root.box.x
        y: root.box.y
        z: 10
        width: V5StorageRuleLooks.boxWidth
        height: boxContent.implicitHeight + 24
        enabled: false
        opacity: root.box.isOpen ? 1 : 0
        visible: opacity > 0
        onHeightChanged: root.hoverBoxHeight = V5StorageRuleLooks.combineBoxHeight(root.hoverBoxHeight, height)
        Component.onCompleted: root.hoverBoxHeight = V5StorageRuleLooks.combineBoxHeight(root.hoverBoxHeight, height)

        Behavior on opacity {
            enabled: !root.reduceMotion
            FocusFade {}
        }

        V5DropShadow {
            anchors.fill: parent
            anchors.margins: -extent
            radius: 12
            blur: 14
            offsetX: 0
            offsetY: 6
            color: root.V5Env.tokens.shadowColor
        }
        // The regular material: a translucent fill.
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Qt.alpha(root.V5Env.tokens.surface, 0.94)
            border.color: root.V5Env.tokens.stroke
            border.width: root.hairline
        }
        Column {
            id: boxContent
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4

            Item {
                width: parent.width
                height: Math.max(boxTitle.implicitHeight, boxSize.implicitHeight)
                Text {
                    id: boxTitle
                    objectName: "boxTitle"
                    width: Math.max(0, boxSize.x - 4)
                    text: root.box.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: V5StorageRuleLooks.bodyStrong
                    color: root.V5Env.tokens.ink
                }
                Text {
                    id: boxSize
                    x: parent.width - width
                    text: root.box.size
                    font: V5StorageRuleLooks.bodyStrong
                    color: root.V5Env.tokens.ink
                }
            }
            Text {
                objectName: "boxText"
                visible: root.box.hasText
                width: parent.width
                wrapMode: Text.Wrap
                text: root.box.text
                font: V5StorageRuleLooks.label
                color: root.V5Env.tokens.ink2
            }

            Repeater {
                model: root.box.kinds
                delegate: Item {
                    id: boxRow
                    required property var modelData
                    width: boxContent.width
                    height: rowName.implicitHeight
                    Text {
                        id: rowName
                        width: Math.max(0, rowSize.x - 8)
                        text: boxRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        font: V5StorageRuleLooks.label
                        color: root.V5Env.tokens.ink2
                    }
                    Text {
                        id: rowSize
                        x: boxRow.width - width
                        text: boxRow.modelData.size
                        font: V5StorageRuleLooks.label
                        color: root.V5Env.tokens.ink2
                    }
                }
            }
            Text {
                objectName: "partsHeader"
                visible: root.box.showsPartsHeader
                topPadding: 2
                text: V5StorageRuleLooks.partsHeader
                font: V5StorageRuleLooks.label
                color: root.V5Env.tokens.ink2
            }
            Repeater {
                model: root.box.parts
                delegate: Item {
                    id: boxRow
                    required property var modelData
                    width: boxContent.width
                    height: rowName.implicitHeight
                    Text {
                        id: rowName
                        width: Math.max(0, rowSize.x - 8)
                        text: boxRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        font: V5StorageRuleLooks.label
                        color: root.V5Env.tokens.ink2
                    }
                    Text {
                        id: rowSize
                        x: boxRow.width - width
                        text: boxRow.modelData.size
                        font: V5StorageRuleLooks.label
                        color: root.V5Env.tokens.ink2
                    }
                }
            }
            Text {
                objectName: "moreParts"
                visible: root.box.hasMoreParts
                text: root.box.moreParts
                font: V5StorageRuleLooks.label
                color: root.V5Env.tokens.ink2
            }
        }
    }
}
