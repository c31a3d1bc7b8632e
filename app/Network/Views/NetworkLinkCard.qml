// The link card: the link's symbol and name (the Wi-Fi network's, or the kind of link), the local address, the
// public address (never asked) and the first DNS server, each on one line shortened in the middle; on the right the
// four signal bars and their label, where the link has a radio signal.
import QtQuick
import Orvanel

NetworkCardFrame {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property NetworkContentPage page
    readonly property networkLinkLook look: root.page.link

    NetworkCardHeader {
        title: root.look.title
    }
    Item {
        id: body
        width: root.width
        implicitHeight: Math.max(facts.implicitHeight, signal.implicitHeight) + 24

        Column {
            id: facts
            x: 14
            y: 12
            width: body.width - 28 - (signal.visible ? signal.width + 16 : 0)
            spacing: 10

            Row {
                spacing: 10
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.look.wifiGlyph
                    font: NetworkLooks.wifiSymbol
                    color: root.contentPalette.vCAccent
                }
                Text {
                    objectName: "ssid"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.look.ssid
                    textFormat: Text.PlainText
                    font: NetworkLooks.ssid
                    color: root.contentPalette.vCText
                }
            }
            Column {
                width: parent.width
                spacing: 4
                Repeater {
                    model: root.look.rows
                    Row {
                        required property networkInfoRowLook modelData
                        width: facts.width
                        spacing: 6
                        Text {
                            width: 80
                            text: modelData.label
                            textFormat: Text.PlainText
                            font: NetworkLooks.infoLabel
                            color: root.contentPalette.vCText2
                        }
                        Text {
                            objectName: "infoValue:" + modelData.label
                            width: parent.width - 86
                            text: modelData.value
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                            font: NetworkLooks.infoValue
                            color: root.contentPalette.vCText
                        }
                    }
                }
            }
        }
        Column {
            id: signal
            visible: root.look.showsSignal
            anchors.right: parent.right
            anchors.rightMargin: 14
            y: 12
            spacing: 4

            Row {
                objectName: "signalBars"
                anchors.right: parent.right
                spacing: 3
                Repeater {
                    model: root.look.bars
                    V5Shape {
                        required property networkSignalBarLook modelData
                        objectName: "signalBar"
                        anchors.bottom: parent ? parent.bottom : undefined
                        width: 5
                        height: modelData.height
                        radius: 1.5
                        continuous: true
                        fill: OrvanelPalette.inAppearance(modelData.color, root.V5Env.v5IsDark)
                    }
                }
            }
            Text {
                objectName: "signalLabel"
                anchors.right: parent.right
                text: root.look.signalLabel
                textFormat: Text.PlainText
                font: NetworkLooks.signalLabel
                color: OrvanelPalette.inAppearance(root.look.signalLabelColor, root.V5Env.v5IsDark)
            }
        }
    }
}
