// One heavy process group: its icon and name, its weight bar, its processor share and memory, and "Fermer" while
// the pointer is over a group that can be quit (the button keeps its place, so the columns never shift).
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property string groupId
    required property string name
    required property real barFraction
    required property string cpuText
    required property string ramText
    required property bool canQuit
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property bool hovering: hover.hovered
    property real tint: 0
    signal quit()

    implicitHeight: line.implicitHeight + 18

    HoverHandler {
        id: hover
        // Reduce Motion is read at each coming and going.
        onHoveredChanged: {
            tintAnimation.stop();
            if (V5Motion.reduce) {
                root.tint = hover.hovered ? 1 : 0;
                return;
            }
            tintAnimation.to = hover.hovered ? 1 : 0;
            tintAnimation.start();
        }
    }
    NumberAnimation {
        id: tintAnimation
        target: root
        property: "tint"
        duration: LumenoControls.hoverDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: LumenoControls.curve
    }

    V5Shape {
        objectName: "wash"
        anchors.fill: parent
        radius: 10
        continuous: true
        fill: Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g, root.palette.amberWash.b, root.tint)
    }
    Row {
        id: line
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 20
        spacing: 13
        readonly property real fixed: 28 + 110 + 48 + 60 + quitButton.width + 5 * spacing

        LumenoAppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.name
            size: 28
        }
        Text {
            objectName: "name"
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            text: root.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Lumeno.bricolage(Font.DemiBold, 15)
            color: root.palette.ink
        }
        LumenoAbsoluteBar {
            objectName: "bar"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, line.width - line.fixed)
            barHeight: 10
            fraction: Math.min(1, Math.max(0.02, root.barFraction))
            color: root.palette.amber
            animated: false
            isDark: root.isDark
        }
        Text {
            objectName: "cpu"
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            horizontalAlignment: Text.AlignRight
            text: root.cpuText
            font: Lumeno.spline(Font.DemiBold, 13)
            color: root.palette.ink
        }
        Text {
            objectName: "ram"
            anchors.verticalCenter: parent.verticalCenter
            width: 60
            horizontalAlignment: Text.AlignRight
            text: root.ramText
            font: Lumeno.spline(Font.Normal, 12)
            color: root.palette.inkFaint
        }
        T.Button {
            id: quitButton
            objectName: "quit"
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool offered: root.hovering && root.canQuit
            opacity: quitButton.offered ? 1 : 0
            enabled: quitButton.offered
            focusPolicy: Qt.TabFocus
            leftPadding: 10
            rightPadding: 10
            topPadding: 6
            bottomPadding: 6
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            text: "Fermer"
            contentItem: Text {
                text: quitButton.text
                font: Lumeno.bricolage(Font.DemiBold, 12)
                color: root.palette.alert
            }
            background: V5Shape {
                radius: 8
                continuous: true
                fill: root.palette.alertWash
            }
            onClicked: root.quit()
        }
    }
}
