// The frame of the assistant's side panel: its header with the close button and the question field. The text
// being typed is the panel's own and is lost with it; a submitted question leaves through submitRequested.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Rectangle {
    id: root
    required property V5ShellState shell
    property QtObject engine: null  // the assistant engine; its conversation is not shown by this frame
    signal submitRequested(string question)
    readonly property var metrics: V5ShellLooks.metrics

    color: root.V5Env.tokens.surface
    Accessible.role: Accessible.Pane
    Accessible.name: V5ShellLooks.panelAccessibilityLabel
    Component.onCompleted: question.shown()

    V5AssistantQuestion {
        id: question
        shell: root.shell
        onSubmitted: (text) => root.submitRequested(text)
        onFocusRequested: questionField.forceActiveFocus()
    }

    Rectangle {
        width: V5Looks.hairline(Screen.devicePixelRatio)
        height: root.height
        color: root.V5Env.tokens.stroke
    }

    Row {
        id: header
        x: root.metrics.panelPadding
        y: root.metrics.panelPadding
        width: root.width - 2 * root.metrics.panelPadding
        spacing: root.metrics.panelHeaderSpacing

        V5BrandMark {
            anchors.verticalCenter: parent.verticalCenter
            width: root.metrics.panelBrandSide
            height: root.metrics.panelBrandSide
            side: root.metrics.panelBrandSide
        }
        Text {
            id: panelName
            anchors.verticalCenter: parent.verticalCenter
            width: header.width - 2 * root.metrics.panelBrandSide - 2 * header.spacing
            text: V5ShellLooks.productName
            font: V5ShellLooks.bodyStrong
            color: root.V5Env.tokens.ink
        }
        T.AbstractButton {
            objectName: "closeButton"
            width: root.metrics.panelCloseSide
            height: root.metrics.panelCloseSide
            focusPolicy: Qt.NoFocus
            onClicked: root.shell.closeAssistant()
            Accessible.role: Accessible.Button
            Accessible.name: V5ShellLooks.closeButtonLabel

            contentItem: Text {
                text: V5ShellLooks.closeGlyph
                font: V5ShellLooks.closeGlyphFont
                color: root.V5Env.tokens.ink2
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }
    }

    V5TextField {
        id: questionField
        objectName: "questionField"
        x: root.metrics.panelPadding
        width: root.width - 2 * root.metrics.panelPadding
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.metrics.panelPadding
        invite: V5ShellLooks.fieldPlaceholder
        accessibilityLabel: V5ShellLooks.fieldAccessibilityLabel
        texte: question.text
        onTexteEdited: (texte) => question.text = texte
        onAccepted: question.submit()
    }
}
