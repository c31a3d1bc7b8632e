// The bar under the page: no personal data leaves this machine, and the page's context line when it has one.
import QtQuick
import QtQuick.Layouts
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

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.metrics.barSideMargin
        anchors.rightMargin: root.metrics.barSideMargin
        spacing: root.metrics.statusSpacing

        V5IconView {
            icon: root.metrics.statusIcon
            box: root.metrics.statusIconBox
            glyph: root.metrics.statusIconGlyph
            tint: root.V5Env.tokens.inkShellLabel
        }
        Text {
            text: root.value.privacyText
            font: V5ShellLooks.label
            color: root.V5Env.tokens.inkShellLabel
            Accessible.ignored: true
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: root.metrics.statusMinimumSpace
        }
        Text {
            objectName: "pageContext"
            visible: root.value.hasContext
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            text: root.value.context
            font: V5ShellLooks.label
            color: root.V5Env.tokens.inkShellLabel
            elide: Text.ElideRight
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }

    Rectangle {
        width: root.width
        height: V5Looks.hairline(Screen.devicePixelRatio)
        color: root.V5Env.tokens.stroke
    }
}
