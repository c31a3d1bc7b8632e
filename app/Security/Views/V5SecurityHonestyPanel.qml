// What the audit is not, and the places it could not read (or that all was read).
import QtQuick
import Orvanel

V5Panel {
    id: root
    objectName: "honestyPanel"
    required property V5SecurityContent page
    readonly property var signature: root.page.essential.signature

    radius: 17
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8

        Text {
            text: "Le périmètre"
            font: V5SecurityLooks.eyebrow
            color: V5SecurityLooks.greenInk(root.V5Env.v5IsDark)
        }
        Text {
            width: column.width
            text: root.signature.honesty
            font: V5SecurityLooks.labelRegular
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
        }
        Column {
            width: column.width
            spacing: 3

            Repeater {
                model: root.signature.honestyLines

                Row {
                    required property var modelData
                    spacing: 8

                    V5IconView {
                        icon: V5SecurityLooks.icons[modelData.icon]
                        box: 16
                        glyph: 12
                        tint: modelData.icon === "statusOK" ? V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
                                                            : V5SecurityLooks.amberColor(root.V5Env.v5IsDark)
                    }
                    Text {
                        objectName: "honestyLine"
                        width: column.width - 24
                        text: modelData.text
                        font: V5SecurityLooks.labelRegular
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
