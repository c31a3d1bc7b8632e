// The theme: three swatches, each a miniature window in fixed colours; a click anywhere on a swatch's panel
// stores its choice.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5SettingsContent pageState
    readonly property v5Tone teal: V5SettingsLooks.teal
    readonly property color accent: root.V5Env.v5IsDark ? root.teal.dark : root.teal.light

    implicitHeight: column.implicitHeight + 56

    V5ChromaticSurface {
        anchors.fill: parent
        surface: V5SettingsLooks.petrolFold
        hasFallbackTint: true
        fallbackTint: root.accent
        radius: 22
        scrim: 1
    }
    Column {
        id: column
        x: 28
        y: 28
        width: Math.max(0, root.width - 56)
        spacing: 16

        V5SettingsCardHeader {
            width: parent.width
            icon: V5SettingsLooks.themeIcon
            kicker: "LECTURE & APPARENCE"
            title: "Une interface à votre rythme"
            onMatter: true
            large: true
        }
        Row {
            id: swatches
            objectName: "themePreview"
            width: parent.width
            topPadding: 2
            spacing: 12
            Accessible.role: Accessible.Grouping
            Accessible.name: "Aperçu des trois thèmes"

            Repeater {
                model: [{ title: "Clair", choice: 1, kind: "light" },
                        { title: "Sombre", choice: 2, kind: "dark" },
                        { title: "Auto", choice: 0, kind: "automatic" }]

                delegate: Item {
                    id: swatch
                    required property var modelData
                    readonly property bool selected: root.pageState.themeRaw === swatch.modelData.choice
                    objectName: "swatch" + swatch.modelData.title
                    width: (swatches.width - 2 * swatches.spacing) / 3
                    height: panel.height

                    function choose() { root.pageState.themeRaw = swatch.modelData.choice }

                    Accessible.role: Accessible.Button
                    activeFocusOnTab: true
                    Accessible.name: swatch.modelData.title
                    Accessible.description: "Choisir ce thème"
                    Accessible.selected: swatch.selected
                    Accessible.onPressAction: swatch.choose()

                    V5Panel {
                        id: panel
                        width: parent.width
                        height: inner.implicitHeight + 20
                        radius: 17
                    }
                    Column {
                        id: inner
                        x: 10
                        y: 10
                        width: parent.width - 20
                        spacing: 8

                        Item {
                            width: parent.width
                            height: 124

                            // The same whether the swatch is selected or not.
                            V5DropShadow {
                                id: shadow
                                anchors.fill: parent
                                anchors.margins: -shadow.extent
                                radius: 11
                                blur: 6
                                offsetX: 0
                                offsetY: 3
                                color: root.V5Env.tokens.shadowColor
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 11
                                color: "transparent"
                                clip: true

                                Row {
                                    anchors.fill: parent
                                    visible: swatch.modelData.kind === "automatic"
                                    V5SettingsMiniWindow { width: parent.width / 2; height: parent.height; isDark: false }
                                    V5SettingsMiniWindow { width: parent.width / 2; height: parent.height; isDark: true }
                                }
                                V5SettingsMiniWindow {
                                    anchors.fill: parent
                                    visible: swatch.modelData.kind !== "automatic"
                                    isDark: swatch.modelData.kind === "dark"
                                }
                            }
                            Rectangle {
                                objectName: "outline"
                                anchors.fill: parent
                                radius: 11
                                color: "transparent"
                                border.width: swatch.selected ? 2 : V5SettingsLooks.unselectedOutline
                                border.color: swatch.selected ? root.accent : root.V5Env.tokens.stroke
                            }
                        }
                        Row {
                            spacing: 5
                            Text {
                                text: swatch.modelData.title
                                textFormat: Text.PlainText
                                font: V5SettingsLooks.plainLabelFont
                                color: root.V5Env.tokens.ink
                            }
                            Rectangle {
                                objectName: "selectionDot"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: swatch.selected
                                width: 6
                                height: 6
                                radius: 3
                                color: root.accent
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: swatch.choose()
                    }
                }
            }
        }
    }
}
