// The first-generation full-page loader: the animated mascot, what is being scanned, the time spent so far and,
// past 8 seconds, a sentence saying that it takes longer than usual. Its clock starts with it and stops with it.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property string caption
    required property OrvanelClockHandle clock
    property string mascot: OrvanelControlLooks.loaderMascot
    readonly property OrvanelPageLoaderClock ticking: loaderClock

    OrvanelPageLoaderClock {
        id: loaderClock
        clock: root.clock
    }

    Rectangle {
        anchors.fill: parent
        color: root.contentPalette.vCBg
    }
    // Clicks and wheel turns stop here instead of reaching the content under the loader.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }
    Column {
        id: stack
        anchors.centerIn: parent
        width: Math.min(360, root.width) - 56
        spacing: 16

        AnimatedGIFView {
            objectName: "loaderMascot"
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.mascot
            size: 128
            animates: true
        }
        Text {
            objectName: "loaderCaption"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.caption
            textFormat: Text.PlainText
            font: OrvanelControlLooks.loaderCaption
            color: root.contentPalette.vCText
        }
        Text {
            objectName: "loaderElapsed"
            anchors.horizontalCenter: parent.horizontalCenter
            text: loaderClock.elapsedText
            font: OrvanelControlLooks.loaderElapsed
            color: root.contentPalette.vCText2
        }
        Text {
            objectName: "loaderSlow"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: opacity > 0
            opacity: loaderClock.showsSlowSentence ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
            text: OrvanelControlLooks.slowSentence
            textFormat: Text.PlainText
            font: OrvanelControlLooks.loaderSlow
            color: root.contentPalette.vCMuted
        }
    }
}
