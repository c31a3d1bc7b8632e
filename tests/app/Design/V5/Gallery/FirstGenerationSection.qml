// The first-generation families in the half that holds it: the first control set (the same in both halves) with
// its top bar, palette and page loader; then the workbench family on its paper, in the
// half's appearance: engraved label, fields, buttons and reliefs of radius 7, 14 and 15. A gallery section, not a
// product view.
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
                Text {
                    text: "12,3 Mo/s"
                    textFormat: Text.PlainText
                    font: OrvanelControlLooks.face(11, Font.Medium)
                    color: OrvanelPalette.vCText2
                }
            }
            Row {
                spacing: 16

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
                OrvanelPageLoader {
                    width: 320
                    height: 300
                    caption: "Lecture du stockage en cours…"
                    clock: root.content.clock
                }
            }
        }
    }

    Rectangle {
        id: bench
        readonly property bool isDark: root.half.V5Env.v5IsDark
        width: root.width
        height: workbench.implicitHeight + 48
        radius: 12
        color: Lumeno.palette(bench.isDark).paper

        Column {
            id: workbench
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            EngravedLabel { text: "Sources citées"; isDark: bench.isDark }
            Row {
                spacing: 12

                VezudaField { width: 220; placeholderText: "Ton adresse e-mail"; isDark: bench.isDark }
                VezudaField { width: 220; text: "lea@exemple.fr"; isDark: bench.isDark }
            }
            Row {
                spacing: 12

                VezudaButtonStyle { text: "Enregistrer"; primary: true; isDark: bench.isDark }
                VezudaButtonStyle { text: "Annuler"; isDark: bench.isDark }
            }
            Row {
                spacing: 40
                topPadding: 8
                bottomPadding: 40

                Repeater {
                    model: [7, 14, 15]
                    delegate: ReliefStyle {
                        required property real modelData
                        radius: modelData
                        isDark: bench.isDark
                        width: 180
                        height: 110

                        Column {
                            x: 16
                            y: 14
                            spacing: 6
                            EngravedLabel { text: "Rayon " + modelData; isDark: bench.isDark }
                            Text {
                                text: "Plaque en relief"
                                font: Lumeno.archivo(Font.DemiBold, 15)
                                color: Lumeno.palette(bench.isDark).benchInk
                            }
                        }
                    }
                }
            }
        }
    }
}
