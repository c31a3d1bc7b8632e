// The bar under the page: no personal data leaves this machine, and the page's context line when it has one.
import QtQuick
import Orvanel

Rectangle {
    id: root
    property var pageContext  // a text, or undefined for none
    readonly property var metrics: V5ShellLooks.metrics
    readonly property v5StatusBar value: V5ShellLooks.statusBar(root.pageContext)

    implicitHeight: V5ShellLooks.statusBarHeight
    color: root.V5Env.tokens.toolbar
    Accessible.role: Accessible.StaticText
    Accessible.name: root.value.accessibilityLabel

    Row {
        id: leading
        x: root.metrics.barSideMargin
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.metrics.statusSpacing

        V5IconView {
            anchors.verticalCenter: parent.verticalCenter
            icon: root.metrics.statusIcon
            box: root.metrics.statusIconBox
            glyph: root.metrics.statusIconGlyph
            tint: root.V5Env.tokens.inkShellLabel
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.value.privacyText
            font: V5ShellLooks.label
            color: root.V5Env.tokens.inkShellLabel
            Accessible.ignored: true
        }
    }
    // After a space of at least statusMinimumSpace; a line too long for what is left is cut short on its one line.
    Text {
        objectName: "pageContext"
        anchors.left: leading.right
        anchors.leftMargin: root.metrics.statusMinimumSpace
        anchors.right: parent.right
        anchors.rightMargin: root.metrics.barSideMargin
        anchors.verticalCenter: parent.verticalCenter
        visible: root.value.hasContext
        horizontalAlignment: Text.AlignRight
        text: root.value.context
        font: V5ShellLooks.label
        color: root.V5Env.tokens.inkShellLabel
        elide: Text.ElideRight
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }

    Rectangle {
        width: root.width
        height: V5Looks.hairline(Screen.devicePixelRatio)
        color: root.V5Env.tokens.stroke
    }
}
