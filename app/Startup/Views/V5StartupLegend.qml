// The legend under the map: each advice group's dot, count and short title in advice order, then the note on
// unreadable files when there is one, then what the dashed outline means.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5StartupPageValues values

    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: V5StartupLooks.legendSpacing

        Repeater {
            model: root.values.legend

            delegate: Row {
                id: entry
                required property v5StartupLegendItem modelData
                spacing: V5StartupLooks.legendEntrySpacing

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: V5StartupLooks.legendDot
                    height: V5StartupLooks.legendDot
                    radius: width / 2
                    color: entry.modelData.tint
                    border.color: root.V5Env.tokens.strokeStrong
                    border.width: V5Looks.hairline(Screen.devicePixelRatio)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.count
                    font: V5StartupLooks.countFont
                    color: root.V5Env.tokens.ink
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.text
                    font: V5StartupLooks.calloutFont
                    color: root.V5Env.tokens.ink2
                    wrapMode: Text.NoWrap
                }
            }
        }
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: V5StartupLooks.legendSpacing

        Loader {
            objectName: "unreadableNote"
            anchors.verticalCenter: parent.verticalCenter
            active: root.values.hasNote
            sourceComponent: V5StartupUnreadableNote { note: root.values.note }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.width - row.implicitWidth - V5StartupLooks.legendMinimumSpace))
            clip: true
            text: V5StartupLooks.legendClosing
            font: V5StartupLooks.noteFont
            color: root.V5Env.tokens.ink2
            wrapMode: Text.NoWrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(V5StartupLooks.noteFont.pixelSize * V5StartupLooks.closingMinimumScale)
        }
    }
}
