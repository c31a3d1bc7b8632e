// The action bar: while a scan runs, the step being read and its progress, "Voir le détail" and "Interrompre";
// otherwise the button that opens the analysis scene, the report and the application check; then when the last
// check was made.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Column {
    id: root
    required property V5SecurityContent page
    readonly property var bar: root.page.complete.actionBar
    readonly property var sizes: V5SecurityLooks.sizes

    spacing: root.sizes.buttonSpacing

    Column {
        objectName: "actionBarProgress"
        visible: root.bar.isRunning
        width: root.width
        spacing: root.sizes.progressSpacing

        Item {
            width: parent.width
            height: Math.max(spinner.height, stepText.implicitHeight)

            V5Spinner {
                id: spinner
                anchors.verticalCenter: parent.verticalCenter
                side: root.sizes.stepSpinner
            }
            Text {
                id: stepText
                objectName: "actionBarStep"
                x: spinner.width + root.sizes.buttonSpacing
                anchors.verticalCenter: parent.verticalCenter
                text: root.bar.stepName
                font: V5SecurityLooks.calloutStrong
                color: root.V5Env.tokens.ink
            }
            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.bar.progressLabel
                font: V5SecurityLooks.label
                color: root.V5Env.tokens.ink2
            }
        }
        V5Progress {
            width: parent.width
            fraction: root.bar.fraction
            tint: V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
            accessibilityLabel: "Avancement du contrôle"
        }
    }
    Item {
        width: root.width
        height: Math.max(buttons.height, detail.implicitHeight)

        Row {
            id: buttons
            spacing: root.sizes.buttonSpacing

            Repeater {
                model: root.bar.buttons

                V5Button {
                    id: barButton
                    required property var modelData
                    objectName: "actionBar-" + modelData.action
                    text: modelData.label
                    role: modelData.role
                    accent: modelData.accent === "green" ? V5SecurityLooks.green : V5SecurityLooks.amber
                    enabled: modelData.isEnabled
                    ToolTip.visible: modelData.help !== "" && hovered
                    ToolTip.text: modelData.help
                    hoverEnabled: modelData.help !== ""
                    onClicked: root.page.actionBarAction(modelData.action)
                    // Over the signature's coloured matter the quiet role's second ink reads as a disabled button.
                    contentItem: Text {
                        objectName: "actionBarLabel"
                        text: barButton.text
                        font: barButton.look.font
                        color: barButton.role === "quiet" && barButton.enabled ? root.V5Env.tokens.ink
                                                                               : barButton.look.labelColor
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.ignored: true
                    }
                }
            }
        }
        Text {
            id: detail
            objectName: "lastScanDetail"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(detail.implicitWidth, root.width - buttons.width - root.sizes.buttonSpacing))
            horizontalAlignment: Text.AlignRight
            text: root.bar.lastScanDetail
            font: V5SecurityLooks.labelRegular
            // Over the signature's coloured matter the second ink is too pale in the light appearance.
            color: root.V5Env.v5IsDark ? root.V5Env.tokens.ink2 : root.V5Env.tokens.ink
            elide: Text.ElideRight
        }
    }
}
