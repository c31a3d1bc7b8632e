// The persona family's scan loader: a sonar of amber rings around the animated mascot, the title, an optional
// phase line, a capsule bar (filled to the progress, or a sweeping segment) and a footer with the counter and the
// percentage. Full zone: the column centred in the area; popup: a card over the dimmed page. Under Reduce Motion
// one still ring, a still mascot and a still segment. The sweep runs only while the loader is on screen, the rings
// and the mascot only while its window is also the active one; a hidden loader moves nothing.
import QtQuick
import Orvanel

Item {
    id: root
    property bool popup: false
    required property string title
    property string phase: ""
    property var progress: undefined  // a number, or undefined when the share done is not known
    property int done: -1       // negative: no counter
    property int total: 0
    property bool finished: false
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property lumenoScanLoaderLook look: Lumeno.scanLoader(root.title, root.progress, root.done, root.total, root.finished)
    // The standard ease-out, for the sonar and the measured bar.
    readonly property list<real> easeOut: [0, 0, 0.58, 1, 1, 1]

    // The popup fades in as it comes (at once under Reduce Motion).
    opacity: 1
    Component.onCompleted: if (root.popup && !V5Motion.reduce) fadeIn.start()
    NumberAnimation {
        id: fadeIn
        target: root
        property: "opacity"
        from: 0
        to: 1
        duration: 200
        easing.type: Easing.InOutQuad
    }

    Rectangle {
        anchors.fill: parent
        visible: root.popup
        color: Qt.rgba(root.palette.ink.r, root.palette.ink.g, root.palette.ink.b, 0.3)
    }
    Item {
        id: panel
        objectName: "panel"
        anchors.centerIn: parent
        width: root.popup ? 356 : column.width
        height: root.popup ? column.height + 60 : column.height

        V5DropShadow {
            visible: root.popup
            anchors.fill: parent
            anchors.margins: -extent
            radius: 20
            blur: 30
            offsetY: 14
            color: Qt.rgba(0, 0, 0, 0.3)
        }
        V5Shape {
            visible: root.popup
            anchors.fill: parent
            radius: 20
            continuous: true
            fill: root.palette.card
            stroke: root.palette.hairline
            strokeWidth: 1
        }
        Column {
            id: column
            anchors.centerIn: parent
            width: Math.min(320, root.popup ? 296 : root.width)

            Item {
                id: sonar
                objectName: "sonar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 132
                height: 146  // 14 of space below

                Item {
                    width: 132
                    height: 132
                    Rectangle {
                        objectName: "stillRing"
                        visible: V5Motion.reduce
                        anchors.centerIn: parent
                        width: 110
                        height: 110
                        radius: 55
                        color: "transparent"
                        border.width: 2
                        border.color: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.25)
                    }
                    Repeater {
                        objectName: "rings"
                        model: V5Motion.reduce ? 0 : 3
                        delegate: Rectangle {
                            id: ring
                            required property int index
                            anchors.centerIn: parent
                            width: 96
                            height: 96
                            radius: 48
                            color: "transparent"
                            border.width: 2
                            border.color: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.55)
                            scale: 0.5
                            opacity: 0.85
                            SequentialAnimation {
                                running: root.ScreenPresence.active
                                PauseAnimation { duration: ring.index * 1000 }
                                ParallelAnimation {
                                    loops: Animation.Infinite
                                    NumberAnimation { target: ring; property: "scale"; from: 0.5; to: 1.42; duration: 3000; easing.type: Easing.BezierSpline; easing.bezierCurve: root.easeOut }
                                    NumberAnimation { target: ring; property: "opacity"; from: 0.85; to: 0; duration: 3000; easing.type: Easing.BezierSpline; easing.bezierCurve: root.easeOut }
                                }
                            }
                        }
                    }
                    AnimatedGIFView {
                        objectName: "mascot"
                        anchors.centerIn: parent
                        name: Lumeno.mascot(root.isDark, 256)
                        size: 96
                        animates: !V5Motion.reduce && root.ScreenPresence.active
                        glowColor: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.26)
                        glowRadius: 9
                    }
                }
            }
            Text {
                objectName: "title"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.look.title
                textFormat: Text.PlainText
                font: Lumeno.bricolage(Font.ExtraBold, 17)
                color: root.palette.ink
            }
            Item {
                visible: root.phase !== ""
                width: parent.width
                height: visible ? Math.max(21, phaseLine.implicitHeight) + 6 : 0
                Text {
                    id: phaseLine
                    y: 6
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.phase
                    textFormat: Text.PlainText
                    font: Lumeno.fraunces(Font.Normal, 15)
                    color: root.palette.inkSoft
                }
            }
            Item { width: 1; height: 18 }
            Item {
                id: bar
                objectName: "progressBar"
                width: parent.width
                height: 7
                clip: true
                V5Shape {
                    anchors.fill: parent
                    capsule: true
                    fill: root.palette.sunken
                }
                V5Shape {
                    id: fill
                    objectName: "barFill"
                    property real sweepX: -0.35 * bar.width
                    x: root.look.isMeasured || V5Motion.reduce ? 0 : fill.sweepX
                    width: bar.width * root.look.fill
                    height: bar.height
                    capsule: true
                    fill: root.palette.amber
                    gradientStart: Qt.point(0, 0.5)
                    gradientEnd: Qt.point(1, 0.5)
                    gradientStops: [{ position: 0, color: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.8) },
                                    { position: 1, color: root.palette.amber }]
                    Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.BezierSpline; easing.bezierCurve: root.easeOut } }
                    NumberAnimation on sweepX {
                        running: !root.look.isMeasured && !V5Motion.reduce && root.ScreenPresence.shown
                        from: -0.35 * bar.width
                        to: bar.width
                        duration: 1150
                        loops: Animation.Infinite
                    }
                }
            }
            Item { width: 1; height: 10 }
            Item {
                width: parent.width
                height: footerRow.implicitHeight
                Row {
                    id: footerRow
                    Text {
                        visible: root.look.counterDone !== ""
                        text: root.look.counterDone
                        font: Lumeno.spline(Font.DemiBold, 13)
                        color: root.palette.ink
                    }
                    Text {
                        text: root.look.counterRest
                        font: Lumeno.spline(Font.Normal, root.look.counterDone !== "" ? 13 : 12)
                        color: root.palette.inkFaint
                    }
                }
                Row {
                    anchors.right: parent.right
                    spacing: 5
                    visible: root.look.finishedMark !== ""
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.look.finishedGlyph
                        font.family: "Material Icons"
                        font.pixelSize: 10
                        color: root.palette.good
                    }
                    Text {
                        text: root.look.finishedMark
                        font: Lumeno.spline(Font.DemiBold, 12)
                        color: root.palette.good
                    }
                }
                Text {
                    anchors.right: parent.right
                    visible: root.look.percent !== ""
                    text: root.look.percent
                    font: Lumeno.spline(Font.DemiBold, 13)
                    color: root.palette.amberDeep
                }
            }
        }
    }
}
