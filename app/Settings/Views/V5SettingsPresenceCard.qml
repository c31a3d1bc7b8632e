// Where Orvanel shows itself outside its window: the surface tiles and the resident measures, launch at login and
// the assistant's shortcut, the notch group, and the line saying the system refused the last launch-at-login
// change. Whole tiles and rows act as their switch.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property V5SettingsContent pageState
    readonly property var columns: root.pageState.presenceColumns(root.width)
    readonly property v5Tone teal: V5SettingsLooks.teal

    implicitHeight: body.implicitHeight

    // A tile or row that is wholly its switch, or, dormant or suspended, does nothing.
    component SwitchRow: V5CommeUnBouton {
        id: entry
        required property var modelData
        required property int rowIcon
        required property real rowMinHeight
        property bool stacksWithOthers: false
        readonly property bool wantsStack: row.wantsStack
        signal flip(bool on)
        mot: entry.modelData.title
        opacity: entry.modelData.opacity
        implicitHeight: row.contentHeight
        onAction: if (entry.modelData.acts) entry.flip(!entry.modelData.isOn)

        MouseArea {
            width: entry.width
            height: entry.height
            enabled: entry.modelData.acts
            onClicked: entry.flip(!entry.modelData.isOn)
        }
        V5SettingsRow {
            id: row
            width: entry.width
            height: entry.height
            minHeight: entry.rowMinHeight
            stacksWithOthers: entry.stacksWithOthers
            icon: entry.rowIcon
            title: entry.modelData.title
            detail: entry.modelData.detail

            // A Row, so the hidden one of the two takes no room and the control sits at the edge.
            Row {
                V5SettingsSoonMark { visible: entry.modelData.soon }
                V5Toggle {
                    objectName: "switch"
                    visible: !entry.modelData.soon
                    enabled: entry.modelData.acts
                    isOn: entry.modelData.isOn
                    accent: root.teal
                    Accessible.ignored: true
                    onToggleRequested: entry.flip(!entry.modelData.isOn)
                }
            }
        }
    }

    V5Card {
        anchors.fill: parent
        radius: 22
        isElevated: true
    }
    V5CardBody {
        id: body
        margin: 24
        fills: true

        Column {
            id: card
            width: parent.width
            spacing: 14

            V5SettingsCardHeader {
                width: parent.width
                icon: V5SettingsLooks.icon("surfaceNotch")
                kicker: "PRÉSENCE SUR L’ORDINATEUR"
                title: "Disponible sans s’imposer"
            }
            Grid {
                id: groups
                columns: root.columns.sideBySide ? 2 : 1
                spacing: 14

                Column {
                    id: surfacesGroup
                    objectName: "surfacesGroup"
                    width: root.columns.left
                    padding: 15
                    readonly property real tileWidth: root.pageState.surfaceTileWidth(surfacesGroup.width)

                    Item { width: 1; height: 13 }
                    Row {
                        spacing: 8
                        Repeater {
                            id: tiles
                            model: root.pageState.surfaces
                            delegate: SwitchRow {
                                objectName: "surface_" + modelData.id
                                width: surfacesGroup.tileWidth
                                height: Math.max(implicitHeight, tallest.value)
                                rowIcon: modelData.icon
                                rowMinHeight: 92
                                stacksWithOthers: tallest.anyStacks
                                onFlip: (on) => root.pageState.setSurface(modelData.id, on)
                            }
                        }
                        QtObject {
                            id: tallest
                            // One tile whose words need it stacks the whole line of tiles.
                            property bool anyStacks: {
                                for (let i = 0; i < tiles.count; ++i)
                                    if (tiles.itemAt(i) && tiles.itemAt(i).wantsStack) return true
                                return false
                            }
                            property real value: {
                                let most = 0
                                for (let i = 0; i < tiles.count; ++i)
                                    if (tiles.itemAt(i)) most = Math.max(most, tiles.itemAt(i).implicitHeight)
                                return most
                            }
                        }
                    }
                    Row {
                        objectName: "residentsRow"
                        topPadding: 8
                        spacing: 12
                        enabled: root.pageState.residentsEnabled
                        opacity: root.pageState.residentsEnabled ? 1 : 0.5
                        Accessible.role: Accessible.Grouping
                        Accessible.name: "Mesures affichées en permanence dans la zone de notification"

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Dans la barre"
                            textFormat: Text.PlainText
                            font: V5SettingsLooks.plainLabelFont
                            color: root.V5Env.tokens.ink2
                        }
                        Repeater {
                            model: root.pageState.residents
                            delegate: T.CheckBox {
                                id: box
                                required property var modelData
                                objectName: "resident_" + box.modelData.id
                                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                checkable: false
                                checked: box.modelData.isOn
                                text: box.modelData.title
                                focusPolicy: Qt.TabFocus
                                implicitWidth: indicator.width + 6 + label.implicitWidth
                                implicitHeight: Math.max(24, label.implicitHeight)
                                onClicked: root.pageState.setResident(box.modelData.id, !box.modelData.isOn)
                                indicator: Rectangle {
                                    width: 16
                                    height: 16
                                    y: (box.height - height) / 2
                                    radius: 4
                                    color: box.checked ? (root.V5Env.v5IsDark ? root.teal.dark : root.teal.light)
                                                       : root.V5Env.tokens.raised
                                    border.color: root.V5Env.tokens.stroke
                                    border.width: box.checked ? 0 : 1
                                    Text {
                                        anchors.centerIn: parent
                                        visible: box.checked
                                        text: "✓"
                                        font.pixelSize: 11
                                        font.bold: true
                                        color: root.V5Env.v5IsDark ? "#0E1116" : "#FFFFFF"
                                    }
                                }
                                contentItem: Text {
                                    id: label
                                    leftPadding: 22
                                    text: box.text
                                    textFormat: Text.PlainText
                                    font: V5SettingsLooks.calloutFont
                                    color: root.V5Env.tokens.ink
                                    verticalAlignment: Text.AlignVCenter
                                }
                            }
                        }
                    }
                }
                Column {
                    objectName: "behaviourGroup"
                    width: root.columns.right
                    padding: 15
                    spacing: 8

                    Repeater {
                        model: root.pageState.behaviour
                        delegate: SwitchRow {
                            objectName: "behaviour_" + modelData.id
                            width: root.columns.right - 30
                            height: implicitHeight
                            rowIcon: V5SettingsLooks.icon("navStartup")
                            rowMinHeight: 72
                            onFlip: (on) => root.pageState.setLaunchAtLogin(on)
                        }
                    }
                    V5SettingsRow {
                        objectName: "assistantRow"
                        width: root.columns.right - 30
                        height: contentHeight
                        minHeight: 72
                        icon: V5SettingsLooks.icon("surfaceCommand")
                        title: "Ouvrir l’assistant"
                        detail: "Depuis n’importe quelle application"

                        V5StatusBadge {
                            status: 3
                            text: root.pageState.globalShortcut
                            showsIcon: false
                        }
                    }
                }
            }
            V5SettingsNotchGroupView {
                objectName: "encocheGroup"
                width: root.columns.inner
                group: root.pageState.notch
            }
            Row {
                objectName: "loginFailure"
                visible: root.pageState.loginFailure.length > 0
                width: parent.width
                spacing: 8
                V5StatusIcon {
                    status: V5SettingsLooks.permissionStatus(false)
                    box: 20
                }
                Text {
                    width: parent.width - 28
                    text: root.pageState.loginFailure
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: V5SettingsLooks.calloutFont
                    color: root.V5Env.tokens.ink2
                }
            }
        }
    }
}
