// One project tile: name and status dot, the language and framework line, the summary on large tiles only (three
// lines at most), then the branch and the last commit's age at the bottom. The whole tile takes the click; its
// tooltip is the project's path, the dot's the status sentence.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    objectName: root.large ? "projectTileLarge" : "projectTileCompact"
    required property devCockpitTileLook tile
    required property bool large
    readonly property bool showsPathTip: tileHover.hovered && !dotHover.hovered
    readonly property bool showsStatusTip: dotHover.hovered
    signal activated()

    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.onPressAction: root.activated()
    Accessible.name: root.tile.name
    HoverHandler { id: tileHover }
    DevCockpitToolTip {
        visible: root.showsPathTip
        text: root.tile.path
    }

    V5Shape {
        anchors.fill: parent
        radius: root.large ? 12 : 10
        continuous: true
        fill: root.contentPalette.vCCard
        stroke: root.contentPalette.vCBorder
        strokeWidth: 1
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
    Column {
        id: stack
        x: root.large ? 20 : 16
        y: x
        width: root.width - 2 * x
        spacing: root.large ? 12 : 8

        Item {
            width: parent.width
            height: nameText.implicitHeight
            Text {
                id: nameText
                objectName: "tileName"
                anchors.left: parent.left
                anchors.right: dot.left
                anchors.rightMargin: 10
                elide: Text.ElideRight
                maximumLineCount: 1
                text: root.tile.name
                textFormat: Text.PlainText
                font: OrvanelControlLooks.face(root.large ? 16 : 13, Font.DemiBold)
                color: root.contentPalette.vCText
            }
            Rectangle {
                id: dot
                objectName: "statusDot"
                anchors.right: parent.right
                anchors.verticalCenter: nameText.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: OrvanelPalette.inAppearance(root.tile.dotColor, root.V5Env.v5IsDark)
                HoverHandler { id: dotHover }
                DevCockpitToolTip {
                    visible: root.showsStatusTip
                    text: root.tile.dotTooltip
                }
            }
        }
        Text {
            objectName: "tileLanguage"
            visible: root.tile.languageLine !== ""
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.tile.languageLine
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(11, Font.Normal)
            color: root.contentPalette.vCText2
        }
        Text {
            objectName: "tileSummary"
            visible: root.large && root.tile.summary !== ""
            width: parent.width
            topPadding: 2
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            text: root.large ? root.tile.summary : ""
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(12, Font.Normal)
            color: root.contentPalette.vCText
        }
    }
    Row {
        objectName: "tileFooter"
        x: stack.x
        anchors.bottom: parent.bottom
        anchors.bottomMargin: stack.x
        width: stack.width
        spacing: root.large ? 8 : 6
        Text {
            objectName: "tileBranch"
            width: Math.min(implicitWidth, parent.width * 0.6)
            elide: Text.ElideRight
            text: root.tile.branch
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(10, Font.Normal, true)
            color: root.contentPalette.vCMuted
        }
        Text {
            visible: root.tile.date !== ""
            text: "·"
            font: OrvanelControlLooks.face(10, Font.Normal)
            color: root.contentPalette.vCMuted
        }
        Text {
            objectName: "tileDate"
            visible: root.tile.date !== ""
            text: root.tile.date
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(10, Font.Normal)
            color: root.contentPalette.vCMuted
        }
    }
}
