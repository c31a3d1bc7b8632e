// The bar above the page: the destination's title, the detail level in the middle on the pages that have one,
// and the ask button that opens and closes the assistant.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Orvanel

Rectangle {
    id: root
    required property V5ShellState shell
    required property bool isCompact
    readonly property var metrics: V5ShellLooks.metrics
    readonly property v5Titlebar value: V5ShellLooks.titlebar(root.shell.destinationName, root.isCompact,
                                                              root.shell.isAssistantOpen)

    implicitHeight: V5ShellLooks.titlebarHeight
    color: root.V5Env.tokens.toolbar

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.metrics.barSideMargin
        anchors.rightMargin: root.metrics.barSideMargin
        spacing: root.metrics.titlebarSpacing

        Text {
            objectName: "title"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: root.value.title
            font: V5ShellLooks.headline
            color: root.V5Env.tokens.ink
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: root.value.title
        }
        V5DetailLevelPicker {
            objectName: "detailPicker"
            visible: root.value.showsDetailPicker
            level: root.shell.detailLevelName
            onLevelRequested: (level) => root.shell.chooseDetailLevel(level)
        }
        Item {
            visible: root.value.hasDetailSlot && !root.value.showsDetailPicker
            Layout.preferredWidth: root.metrics.placeholderSide
            Layout.preferredHeight: root.metrics.placeholderSide
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: askButton.implicitHeight

            T.AbstractButton {
                id: askButton
                objectName: "askButton"
                readonly property string accessibilityValue: root.value.askAccessibilityValue
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: askLabel.implicitWidth + 2 * root.metrics.askPaddingX
                implicitHeight: Math.max(root.metrics.askMinimumHeight, askLabel.implicitHeight)
                focusPolicy: Qt.TabFocus
                onClicked: root.shell.toggleAssistant()
                Accessible.role: Accessible.Button
                Accessible.name: root.value.askAccessibilityLabel
                Accessible.description: askButton.accessibilityValue

                background: V5Shape {
                    radius: root.metrics.askRadius
                    fill: root.V5Env.tokens.surface
                    stroke: root.V5Env.tokens.strokeStrong
                }
                contentItem: Item {
                    Row {
                        id: askLabel
                        anchors.centerIn: parent
                        spacing: root.metrics.askSpacing

                        V5IconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: root.metrics.askIcon
                            box: root.metrics.askIconBox
                            glyph: root.metrics.askIconGlyph
                            tint: root.V5Env.tokens.ink
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.value.askLabel
                            font: V5ShellLooks.label
                            color: root.V5Env.tokens.ink
                            Accessible.ignored: true
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.value.shortcutHint
                            font: V5ShellLooks.label
                            color: root.V5Env.tokens.inkShellLabel
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: root.width
        height: V5Looks.hairline(Screen.devicePixelRatio)
        color: root.V5Env.tokens.stroke
    }
}
