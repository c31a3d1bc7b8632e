// Cards, panels, wells, scene cards and the seventeen chromatic surfaces, in the appearance of the half that
// holds this section; `domainTone` is the page accent shown on the cards that have one.
import QtQuick
import Orvanel

Column {
    id: root
    required property var domainTone
    required property var surfaces
    readonly property color ink: root.V5Env.tokens.ink2

    spacing: 18

    Row {
        spacing: 16

        V5Card {
            width: 160
            height: 96
            Text { x: 14; y: 12; text: "card"; color: root.ink; font.pixelSize: 11 }
        }
        V5Card {
            width: 160
            height: 96
            isElevated: true
            Text { x: 14; y: 12; text: "elevated"; color: root.ink; font.pixelSize: 11 }
        }
        Item {
            width: 160
            height: 96
            V5Env.v5DomainTone: root.domainTone

            V5Card {
                anchors.fill: parent
                isInteractive: true
                Text { x: 14; y: 12; text: "accent glow"; color: root.ink; font.pixelSize: 11 }
            }
        }
        Item {
            width: 160
            height: 96
            V5Env.v5DomainTone: root.domainTone

            V5Card {
                anchors.fill: parent
                background: "transparent"
                Text { x: 14; y: 12; text: "clear, no glow"; color: root.ink; font.pixelSize: 11 }
            }
        }
    }
    V5Card {
        width: 700
        height: 150
        radius: 18

        V5CardBody {
            margin: 14

            Row {
                spacing: 14

                V5Panel {
                    width: 150
                    height: 110
                    Text { x: 10; y: 8; text: "panel"; color: root.ink; font.pixelSize: 11 }
                }
                V5Well {
                    width: 210
                    height: 110
                    border: root.V5Env.tokens.controlBorder
                    Text { x: 10; y: 8; text: "well"; color: root.ink; font.pixelSize: 11 }

                    V5Panel {
                        x: 10
                        y: 32
                        width: 88
                        height: 66
                        Text { x: 8; y: 6; text: "frosted"; color: root.ink; font.pixelSize: 10 }
                    }
                    V5Well {
                        x: 110
                        y: 32
                        width: 88
                        height: 66
                        Text { x: 8; y: 6; text: "flat well"; color: root.ink; font.pixelSize: 10 }
                    }
                }
                V5Well {
                    width: 150
                    height: 110
                    Text { x: 10; y: 8; text: "well, card inside"; color: root.ink; font.pixelSize: 11 }

                    V5Card {
                        x: 10
                        y: 32
                        width: 130
                        height: 66
                        V5Panel { x: 10; y: 10; width: 110; height: 46 }
                    }
                }
            }
        }
    }
    Row {
        spacing: 16

        V5SceneCard {
            width: 220
            height: 110
            Text { x: 16; y: 14; text: "scene"; color: root.ink; font.pixelSize: 11 }
        }
        V5SceneCard {
            width: 220
            height: 110
            hasTone: true
            tone: root.domainTone
            Text { x: 16; y: 14; text: "scene, tone"; color: root.ink; font.pixelSize: 11 }
        }
        V5SceneCard {
            width: 220
            height: 110
            radius: 26
            hasTone: true
            tone: root.domainTone
            porteMatiere: true

            V5ChromaticSurface {
                anchors.fill: parent
                surface: 7
                radius: 26
                scrim: 1
            }
            Text { x: 16; y: 14; text: "scene on matter"; color: root.V5Env.tokens.ink; opacity: 0.72; font.pixelSize: 11 }
        }
    }
    Flow {
        width: 720
        spacing: 10
        V5Env.v5DomainTone: root.domainTone

        Repeater {
            model: root.surfaces

            delegate: Item {
                id: tile
                required property var modelData
                width: 134
                height: 84

                V5ChromaticSurface {
                    anchors.fill: parent
                    surface: tile.modelData.surface
                    radius: 14
                    scrim: 1
                }
                Text {
                    x: 8
                    y: tile.height - 18
                    width: tile.width - 16
                    elide: Text.ElideRight
                    text: tile.modelData.name
                    color: root.V5Env.tokens.ink
                    opacity: 0.72
                    font.pixelSize: 9
                }
            }
        }
    }
}
