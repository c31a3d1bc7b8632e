// The alerts: three channel tiles, each wholly a switch, then the thresholds at which the agent raises its alerts
// and the note on the floor that always warns. Every write goes through the page state.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5SettingsContent pageState
    readonly property v5Tone teal: V5SettingsLooks.teal
    readonly property color accent: root.V5Env.v5IsDark ? root.teal.dark : root.teal.light

    implicitHeight: column.implicitHeight + 48

    component ThresholdRow: Item {
        id: row
        required property string title
        default property alias control: controlHolder.data
        width: parent ? parent.width : 0
        implicitHeight: Math.max(rowTitle.implicitHeight, controlHolder.childrenRect.height) + 4

        Text {
            id: rowTitle
            anchors.verticalCenter: parent.verticalCenter
            text: row.title
            textFormat: Text.PlainText
            font: V5SettingsLooks.bodyStrongFont
            color: row.V5Env.tokens.ink
        }
        Item {
            id: controlHolder
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    V5SceneCard {
        anchors.fill: parent
        radius: 22
        hasTone: true
        tone: root.teal
        porteMatiere: true

        V5ChromaticSurface {
            width: root.width
            height: root.height
            surface: V5SettingsLooks.signalFold
            hasFallbackTint: true
            fallbackTint: root.accent
            radius: 22
            scrim: 1
        }
    }
    Column {
        id: column
        x: 24
        y: 24
        width: Math.max(0, root.width - 48)
        spacing: 12

        V5SettingsCardHeader {
            width: parent.width
            icon: V5SettingsLooks.alertsIcon
            kicker: "ALERTES & BRIEFING"
            title: "Seulement ce qui compte"
            onMatter: true
        }
        Row {
            id: grid
            objectName: "channelGrid"
            width: parent.width
            spacing: 8

            Repeater {
                model: root.pageState.alertChannels

                delegate: V5CommeUnBouton {
                    id: tile
                    required property var modelData
                    objectName: "channel_" + tile.modelData.id
                    mot: tile.modelData.title
                    width: (grid.width - 2 * grid.spacing) / 3
                    height: 158
                    onAction: tile.flip()

                    function flip() { root.pageState.setChannel(tile.modelData.id, !tile.modelData.isOn) }

                    V5Panel {
                        width: tile.width
                        height: tile.height
                        radius: 12
                    }
                    MouseArea {
                        width: tile.width
                        height: tile.height
                        onClicked: tile.flip()
                    }
                    Column {
                        x: 13
                        y: 13
                        width: tile.width - 26
                        spacing: 4

                        V5Shape {
                            width: 28
                            height: 28
                            radius: 10
                            fill: tile.V5Env.tokens.raised
                            V5IconView {
                                anchors.centerIn: parent
                                icon: V5SettingsLooks.channelIcon(tile.modelData.id)
                                box: 28
                                glyph: 18
                                tint: tile.V5Env.tokens.ink
                            }
                        }
                        Text {
                            width: parent.width
                            text: tile.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: V5SettingsLooks.bodyStrongFont
                            color: tile.V5Env.tokens.ink
                        }
                        Text {
                            width: parent.width
                            text: tile.modelData.detail
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: V5SettingsLooks.plainLabelFont
                            color: tile.V5Env.tokens.ink2
                        }
                    }
                    V5Toggle {
                        objectName: "switch"
                        x: 13
                        y: tile.height - 13 - height
                        isOn: tile.modelData.isOn
                        accent: root.teal
                        Accessible.ignored: true
                        onToggleRequested: tile.flip()
                    }
                }
            }
        }
        V5Panel {
            width: parent.width
            height: trigger.implicitHeight + 26
            radius: 17

            Column {
                id: trigger
                x: 15
                y: 13
                width: parent.width - 30
                spacing: 8

                Text {
                    text: "DÉCLENCHEMENT"
                    textFormat: Text.PlainText
                    font: V5SettingsLooks.labelFont
                    color: V5SettingsLooks.labelOnMatter(root.V5Env.v5IsDark)
                }
                ThresholdRow {
                    title: "Température"
                    V5Segment {
                        objectName: "temperatureSegment"
                        options: root.pageState.temperatureOptions
                        selection: root.pageState.temperatureThreshold
                        accessibilityLabel: "Température critique"
                        onSelectionRequested: (tag) => root.pageState.setTemperatureThreshold(tag)
                    }
                }
                ThresholdRow {
                    title: "Disque libre"
                    V5Segment {
                        objectName: "diskFreeSegment"
                        options: root.pageState.diskFreeOptions
                        selection: root.pageState.diskFreeThreshold
                        accessibilityLabel: "Espace disque faible"
                        onSelectionRequested: (tag) => root.pageState.setDiskFreeThreshold(tag)
                    }
                }
                V5Disclosure {
                    objectName: "floorDisclosure"
                    width: parent.width
                    label: "Le plancher des 5 %"
                    startsOpen: false
                    content: Component {
                        V5DisclosureNote { text: V5SettingsLooks.floorNote }
                    }
                }
            }
        }
    }
}
