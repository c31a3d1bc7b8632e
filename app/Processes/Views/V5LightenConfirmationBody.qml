// Before closing: what will be closed and given back, that each program is re-checked first, and the list.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Column {
    id: root
    required property V5ProcessPage page
    readonly property var confirmation: root.page.lightenView.confirmation

    spacing: 12

    V5Card {
        width: root.width
        height: summary.implicitHeight + 32
        radius: 22
        isElevated: true
        Column {
            id: summary
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8
            Text {
                text: "Avant de fermer".toUpperCase()
                font: V5LightenLooks.label
                color: V5ProcessLooks.plainLabel(root.V5Env.v5IsDark)
            }
            Text {
                width: parent.width
                text: root.confirmation.summary
                font: V5LightenLooks.headline
                color: root.V5Env.tokens.ink
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: root.confirmation.consequence
                font: V5LightenLooks.body
                color: root.V5Env.tokens.ink2
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize + 5.85
            }
        }
    }
    V5Card {
        objectName: "confirmationList"
        width: root.width
        height: root.height - y
        radius: 22
        isElevated: true
        ListView {
            x: 12
            y: 12
            width: parent.width - 24
            height: parent.height - 24
            clip: true
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            model: root.confirmation.items.length
            delegate: Item {
                id: entry
                required property int index
                readonly property var item: root.confirmation.items[entry.index] ?? ({})
                width: ListView.view.width
                height: 36
                Accessible.role: Accessible.StaticText
                Accessible.name: (entry.item.name ?? "") + ", " + (entry.item.memory ?? "")
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    V5AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        source: AppIconLooks.named(entry.item.name ?? "")
                        size: 20
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: entry.width - 24 - 20 - 16 - memory.implicitWidth
                        text: entry.item.name ?? ""
                        textFormat: Text.PlainText
                        font: V5LightenLooks.callout
                        color: root.V5Env.tokens.ink
                        elide: Text.ElideRight
                    }
                    Text {
                        id: memory
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.item.memory ?? ""
                        font: V5LightenLooks.callout
                        color: root.V5Env.tokens.ink2
                    }
                }
            }
        }
    }
}
