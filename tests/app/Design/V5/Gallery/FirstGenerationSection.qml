// The first-generation control set in the half that holds it (its colours are the same in both): the top bar,
// the toggle off and on, the segmented control with and without a selection, a card with a meta view and the page
// loader. A gallery section, not a product view.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    required property var content

    spacing: 12

    Rectangle {
        width: root.width
        height: controls.implicitHeight + 32
        radius: 12
        color: OrvanelPalette.vCBg

        Column {
            id: controls
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14

            OrvanelTopBar {
                width: controls.width
                title: "Réseau"
                subtitle: "Trafic de cet ordinateur"
                OrvanelToggleStyle { isOn: true }
            }
            Row {
                spacing: 16

                OrvanelToggleStyle { anchors.verticalCenter: parent.verticalCenter; isOn: false }
                OrvanelToggleStyle { anchors.verticalCenter: parent.verticalCenter; isOn: true }
                OrvanelSegmented {
                    width: 240
                    options: [{label: "Jour", tag: 1}, {label: "Semaine", tag: 7}, {label: "Mois", tag: 30}]
                    selection: 7
                }
                OrvanelSegmented {
                    options: [{label: "Tout", tag: "all"}, {label: "Apps", tag: "apps"}]
                    selection: "none"
                }
            }
            Row {
                spacing: 16

                OrvanelCard {
                    width: 300
                    title: "Débit récent"
                    meta: Text {
                        text: "12,3 Mo/s"
                        textFormat: Text.PlainText
                        font: OrvanelControlLooks.face(11, Font.Medium)
                        color: OrvanelPalette.vCText2
                    }
                    Column {
                        spacing: 6
                        Repeater {
                            model: [OrvanelPalette.vMenuBarBg, OrvanelPalette.vMenuBarText,
                                OrvanelPalette.vMenuBarAccent, OrvanelPalette.vText2, OrvanelPalette.vAmber,
                                OrvanelPalette.vOk, OrvanelPalette.vCrit, OrvanelPalette.vCritBright,
                                OrvanelPalette.vSidebarScoreEmpty]
                            delegate: Rectangle {
                                required property color modelData
                                width: 240
                                height: 8
                                radius: OrvanelRadius.small
                                color: modelData
                            }
                        }
                    }
                }
                OrvanelPageLoader {
                    width: 320
                    height: 300
                    caption: "Lecture du stockage en cours…"
                    clock: root.content.clock
                }
            }
        }
    }
}
