// A video file in a player: the frames fitted inside the view with their aspect ratio kept, over inline controls
// (play and pause, position, sound, full screen). The holder keeps one muted, paused player per URL; the full-screen
// window borrows its frames while it is open.
import QtQuick
import QtQuick.Window
import QtMultimedia
import Orvanel

Item {
    id: root
    required property url url
    property bool fullScreen: false
    readonly property v5VideoControlsLook look: V5GrandApercuLooks.videoControls(holder.playing, holder.muted,
                                                                                 root.fullScreen, holder.positionMs,
                                                                                 holder.durationMs,
                                                                                 root.V5Env.v5IsDark)

    component ControlButton: Text {
        id: button
        signal activated()
        width: root.look.buttonSide
        height: root.look.buttonSide
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: root.look.glyphFont
        color: root.look.ink
        Accessible.role: Accessible.Button
        activeFocusOnTab: true
        Accessible.onPressAction: button.activated()

        MouseArea {
            anchors.fill: parent
            onClicked: button.activated()
        }
    }
    component Controls: Item {
        id: bar
        height: root.look.barHeight

        V5Shape {
            anchors.fill: parent
            capsule: true
            fill: root.look.barColor
        }
        Row {
            anchors.fill: parent
            anchors.leftMargin: root.look.barHeight / 2 - root.look.buttonSide / 2
            anchors.rightMargin: root.look.barHeight / 2 - root.look.buttonSide / 2
            spacing: root.look.spacing

            ControlButton {
                objectName: "playButton"
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.playGlyph
                Accessible.name: root.look.playName
                onActivated: holder.togglePlayback()
            }
            Item {
                id: track
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, bar.width - root.look.barHeight - 2 * root.look.buttonSide - 3 * root.look.spacing)
                height: root.look.buttonSide
                Accessible.role: Accessible.Slider

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: track.width
                    height: root.look.trackHeight
                    radius: root.look.trackHeight / 2
                    color: root.look.trackColor

                    Rectangle {
                        width: parent.width * root.look.positionFraction
                        height: parent.height
                        radius: root.look.trackHeight / 2
                        color: root.look.ink
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: mouse => holder.seekToFraction(mouse.x / track.width)
                }
            }
            ControlButton {
                objectName: "soundButton"
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.soundGlyph
                Accessible.name: root.look.soundName
                onActivated: holder.toggleMuted()
            }
            ControlButton {
                objectName: "fullScreenButton"
                anchors.verticalCenter: parent.verticalCenter
                text: root.look.fullScreenGlyph
                Accessible.name: root.look.fullScreenName
                onActivated: root.fullScreen = !root.fullScreen
            }
        }
    }

    Accessible.role: Accessible.Animation

    V5VideoHolder {
        id: holder
        objectName: "holder"
        url: root.url
        output: root.fullScreen ? fullScreenVideo : inlineVideo
    }
    VideoOutput {
        id: inlineVideo
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
    }
    Text {
        objectName: "failed"
        anchors.centerIn: parent
        visible: holder.failed
        text: root.look.failedGlyph
        font: root.look.failedFont
        color: root.look.failedColor
        Accessible.ignored: true
    }
    Controls {
        objectName: "controls"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.look.barInset
    }
    Window {
        id: fullScreenWindow
        visibility: root.fullScreen ? Window.FullScreen : Window.Hidden
        color: "black"
        onClosing: root.fullScreen = false

        VideoOutput {
            id: fullScreenVideo
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
        }
        Controls {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: root.look.barInset
        }
        Shortcut {
            sequence: "Escape"
            enabled: root.fullScreen
            onActivated: root.fullScreen = false
        }
    }
}
