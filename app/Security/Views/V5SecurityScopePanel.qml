// What the check read: how many points it raised and the scope lines.
import QtQuick
import Orvanel

V5Panel {
    id: root
    objectName: "scopePanel"
    required property V5SecurityContent page
    readonly property var signature: root.page.essential.signature
    // The width its content asks for, on one line each.
    readonly property real naturalWidth: Math.max(figure.implicitWidth + 4 + unit.implicitWidth,
                                                  linesColumn.naturalWidth) + 24

    radius: 17
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8

        Text {
            text: "Le relevé"
            font: V5SecurityLooks.eyebrow
            color: V5SecurityLooks.greenInk(root.V5Env.v5IsDark)
        }
        Row {
            spacing: 4

            Text {
                id: figure
                objectName: "scopeCount"
                text: root.signature.count
                font: V5SecurityLooks.bigFigure
                color: root.V5Env.tokens.ink
            }
            Text {
                id: unit
                anchors.baseline: figure.baseline
                text: "points relevés"
                font: V5SecurityLooks.callout
                color: root.V5Env.tokens.ink2
            }
        }
        Column {
            id: linesColumn
            property real naturalWidth: 0
            width: column.width
            spacing: 3

            Repeater {
                model: root.signature.scopeLines

                Item {
                    required property string modelData
                    width: linesColumn.width
                    height: line.implicitHeight
                    Component.onCompleted: linesColumn.naturalWidth = Math.max(linesColumn.naturalWidth,
                                                                               line.implicitWidth + 13)

                    Rectangle {
                        y: 6
                        width: 5
                        height: 5
                        radius: 2.5
                        color: V5SecurityLooks.withAlpha(V5SecurityLooks.greenColor(root.V5Env.v5IsDark), 0.55)
                    }
                    Text {
                        id: line
                        x: 13
                        width: parent.width - 13
                        text: modelData
                        font: V5SecurityLooks.callout
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
