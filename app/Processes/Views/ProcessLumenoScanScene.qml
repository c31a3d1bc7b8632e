// The card shown while the page scans or closes: a three-quarter ring filling over 2.8 s around a counter, three
// phases ticking off and one sentence. Its motion is a function of the time since it was first shown, redrawn at
// most 30 times a second and only while it is on screen.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    property int total: 0
    property bool closing: false
    // Seconds since the scene was first shown; the timer moves it while `animated`.
    property real elapsed: 0
    property bool animated: true
    readonly property real startedAt: Date.now()

    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property var look: ProcessLumenoScanLooks.scene(root.elapsed, root.closing, root.total)
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    Timer {
        objectName: "sceneClock"
        interval: 34
        repeat: true
        running: root.animated && root.ScreenPresence.shown
        onTriggered: root.elapsed = (Date.now() - root.startedAt) / 1000
    }

    V5DropShadow {
        anchors.fill: card
        anchors.margins: -extent
        radius: 18
        blur: 30
        offsetY: 12
        color: Qt.rgba(0, 0, 0, 0.18)
    }
    Rectangle {
        id: card
        objectName: "sceneCard"
        implicitWidth: content.implicitWidth + 60
        implicitHeight: content.implicitHeight + 52
        width: implicitWidth
        height: implicitHeight
        radius: 18
        color: root.palette.card
        border.width: 1
        border.color: root.palette.hairline

        RowLayout {
            id: content
            anchors.centerIn: parent
            spacing: 26

            Item {
                Layout.preferredWidth: 128
                Layout.preferredHeight: 128
                // Drawn from twelve o'clock: turned so the open side is at the bottom, starting at the lower left.
                V5RingArc {
                    anchors.fill: parent
                    rotation: 225
                    lineWidth: 11
                    trackColor: "transparent"
                    tint: root.palette.sunken
                    measured: true
                    fraction: 0.75
                }
                V5RingArc {
                    objectName: "sceneRing"
                    anchors.fill: parent
                    rotation: 225
                    lineWidth: 11
                    trackColor: "transparent"
                    tint: root.palette.amber
                    measured: root.look.progress > 0
                    fraction: root.look.progress * 0.75
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 1
                    // Rolls up with each new figure, as the Startup page's counts do.
                    StartupLumenoNumber {
                        objectName: "sceneCounter"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: String(root.look.counter)
                        font: Lumeno.spline(Font.Bold, 24)
                        color: root.palette.ink
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "PROCESSUS"
                        font: Lumeno.bricolage(Font.Black, 8.5, 1.2)
                        color: root.palette.inkSoft
                    }
                }
            }

            ColumnLayout {
                spacing: 9
                RowLayout {
                    spacing: 10
                    LumenoOwl {
                        size: 34
                        hull: root.palette.ink
                        blinks: root.animated
                        isDark: root.isDark
                    }
                    Text {
                        objectName: "sceneTitle"
                        text: root.look.title
                        font: Lumeno.bricolage(Font.Black, 15.5)
                        color: root.palette.ink
                    }
                }
                Repeater {
                    model: root.look.phases
                    delegate: RowLayout {
                        id: phase
                        required property var modelData
                        required property int index
                        objectName: "phase:" + index
                        readonly property string state: modelData.state
                        spacing: 9
                        Rectangle {
                            Layout.preferredWidth: 17
                            Layout.preferredHeight: 17
                            radius: 8.5
                            color: phase.state === "done" ? root.palette.goodWash : root.palette.sunken
                            Text {
                                anchors.centerIn: parent
                                visible: phase.state === "done"
                                text: ProcessLumenoScanLooks.checkGlyph
                                font.family: ProcessLumenoScanLooks.symbolFamily
                                font.pixelSize: 11
                                color: root.palette.good
                            }
                            Rectangle {
                                objectName: "pulse:" + phase.index
                                anchors.centerIn: parent
                                visible: phase.state === "active"
                                width: 7
                                height: 7
                                radius: 3.5
                                color: root.palette.amber
                                opacity: root.look.pulse
                            }
                        }
                        Text {
                            text: phase.modelData.label
                            font: Lumeno.bricolage(phase.state === "done" ? Font.DemiBold : Font.Normal, 12.5)
                            color: phase.state === "done" ? root.palette.ink : root.palette.inkSoft
                            opacity: phase.state === "pending" ? 0.5 : 1
                        }
                    }
                }
                Text {
                    Layout.topMargin: 3
                    text: root.look.footnote
                    font: Lumeno.bricolage(Font.Normal, 10.5)
                    color: root.palette.inkFaint
                }
            }
        }
    }
}
