// A miniature application window in fixed light or dark colours, whatever the page's own appearance.
import QtQuick
import Orvanel

Row {
    id: root
    property bool isDark: false

    Rectangle {
        width: 36
        height: root.height
        color: V5SettingsLooks.miniWindow("sidebar", root.isDark)

        Column {
            x: 7
            y: 7
            spacing: 4
            Repeater {
                model: 4
                delegate: Rectangle {
                    required property int index
                    width: index === 1 ? 22 : 17
                    height: 3
                    radius: 1.5
                    opacity: index === 1 ? 0.85 : 0.34
                    color: V5SettingsLooks.miniWindow("bar", root.isDark)
                }
            }
        }
    }
    Rectangle {
        width: Math.max(0, root.width - 36)
        height: root.height
        color: V5SettingsLooks.miniWindow("content", root.isDark)

        Column {
            x: 7
            y: 7
            width: parent.width - 14
            height: parent.height - 14
            spacing: 5

            Rectangle {
                width: parent.width
                height: 22
                radius: 4
                color: V5SettingsLooks.miniWindow("accent", root.isDark)
            }
            Row {
                width: parent.width
                height: parent.height - 27
                spacing: 5
                Repeater {
                    model: 2
                    delegate: Rectangle {
                        width: (parent.width - 5) / 2
                        height: parent.height
                        radius: 4
                        color: V5SettingsLooks.miniWindow("card", root.isDark)
                        border.width: 1
                        border.color: V5SettingsLooks.miniWindow("cardBorder", root.isDark)
                    }
                }
            }
        }
    }
}
