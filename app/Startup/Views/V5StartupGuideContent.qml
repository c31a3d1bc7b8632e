// The settings guide in its sheet: where to look in the system settings, for the selected item when its advice
// needs them, as numbered steps; the name to type in the settings' search with a button that copies it; "Fermer"
// and, only where the desktop has a panel for it, "Ouvrir les Paramètres", which both close the sheet (the second
// then opens that panel).
import QtQuick
import Orvanel

Column {
    id: root
    objectName: "guideContent"
    required property V5StartupPageValues values
    required property V5StartupInterfaceState pageState

    spacing: V5StartupLooks.guideSpacing

    Column {
        width: root.width
        spacing: V5StartupLooks.footerSpacing

        Text {
            text: V5StartupLooks.guideLabel
            font: V5StartupLooks.labelFont
            color: V5StartupLooks.pageLabelColor(root.V5Env.v5IsDark)
        }
        Text {
            objectName: "guideTitle"
            width: root.width
            text: root.values.guideTitle
            font: V5StartupLooks.headlineFont
            color: root.V5Env.tokens.ink
            wrapMode: Text.Wrap
        }
        Text {
            width: root.width
            text: V5StartupLooks.guideSubtitle
            font: V5StartupLooks.calloutFont
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
        }
    }
    V5Panel {
        width: root.width
        height: steps.implicitHeight + 2 * V5StartupLooks.panelPadding
        radius: V5StartupLooks.panelRadius

        Column {
            id: steps
            x: V5StartupLooks.panelPadding
            y: V5StartupLooks.panelPadding
            width: root.width - 2 * V5StartupLooks.panelPadding
            spacing: V5StartupLooks.headSpacing

            Repeater {
                model: root.values.guideSteps

                delegate: Row {
                    id: step
                    required property string modelData
                    required property int index
                    spacing: V5StartupLooks.headSpacing

                    Rectangle {
                        width: V5StartupLooks.stepNumberSide
                        height: V5StartupLooks.stepNumberSide
                        radius: width / 2
                        color: V5StartupLooks.stepNumberFill(root.V5Env.v5IsDark)

                        Text {
                            objectName: "stepNumber"
                            anchors.centerIn: parent
                            text: root.values.guideNumbers[step.index]
                            font: V5StartupLooks.stepNumberFont
                            color: V5StartupLooks.readablePageTone(root.V5Env.v5IsDark)
                        }
                    }
                    Text {
                        width: steps.width - V5StartupLooks.stepNumberSide - step.spacing
                        text: step.modelData
                        font: V5StartupLooks.calloutFont
                        color: root.V5Env.tokens.ink
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
    Item {
        objectName: "searchRow"
        visible: root.values.hasSearchTerm
        width: root.width
        height: root.values.hasSearchTerm ? copy.implicitHeight : 0

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - copy.width - V5StartupLooks.filterSpacing)
            text: root.values.searchTerm
            font: V5StartupLooks.calloutFont
            color: root.V5Env.tokens.ink2
            elide: Text.ElideMiddle
        }
        V5Button {
            id: copy
            objectName: "copyName"
            anchors.right: parent.right
            role: "secondary"
            accent: V5StartupLooks.accentTone
            text: V5StartupLooks.copyLabel
            onClicked: root.values.copySearchTerm()
        }
    }
    Row {
        anchors.right: parent.right
        spacing: V5StartupLooks.filterSpacing

        V5Button {
            objectName: "closeGuide"
            role: "secondary"
            accent: V5StartupLooks.accentTone
            text: V5StartupLooks.closeLabel
            onClicked: root.pageState.closeSettingsGuide()
        }
        V5Button {
            objectName: "openSettings"
            visible: root.pageState.canOpenSettings
            role: "primary"
            accent: V5StartupLooks.accentTone
            text: V5StartupLooks.openSettingsLabel
            onClicked: root.pageState.openSettingsFromGuide()
        }
    }
}
