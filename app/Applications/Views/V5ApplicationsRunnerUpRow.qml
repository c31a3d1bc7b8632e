// One runner-up in a well: icon, name over reason, bundle size and the standing's dot; below, a closed disclosure
// "Agir sur …" that opens the reason with the size and the application's actions.
import QtQuick
import Orvanel

V5Well {
    id: root
    required property v5PerspectiveVerdict verdict
    required property V5ApplicationsContent page

    objectName: "runnerUp-" + root.verdict.id
    radius: V5ApplicationsPerspectiveLooks.rowRadius
    border: root.V5Env.tokens.stroke
    implicitHeight: column.implicitHeight + 2 * V5ApplicationsPerspectiveLooks.rowPadding

    Column {
        id: column
        x: V5ApplicationsPerspectiveLooks.rowPadding
        y: V5ApplicationsPerspectiveLooks.rowPadding
        width: root.width - 2 * V5ApplicationsPerspectiveLooks.rowPadding
        spacing: V5ApplicationsPerspectiveLooks.registrySpacing

        Item {
            width: column.width
            height: Math.max(icon.height, texts.implicitHeight, size.implicitHeight)

            V5AppIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                source: root.verdict.iconSource
                size: V5ApplicationsPerspectiveLooks.rowIconSize
            }
            Column {
                id: texts
                anchors.verticalCenter: parent.verticalCenter
                x: icon.width + V5ApplicationsPerspectiveLooks.cardSpacing
                width: Math.max(0, parent.width - x - trailing.width - V5ApplicationsPerspectiveLooks.rowMinimumSpace)
                spacing: V5ApplicationsPerspectiveLooks.titleSpacing

                Text {
                    width: texts.width
                    text: root.verdict.name
                    font: V5ApplicationsPerspectiveLooks.bodyStrongFont
                    color: root.V5Env.tokens.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    width: texts.width
                    text: root.verdict.reason
                    font: V5ApplicationsPerspectiveLooks.calloutFont
                    color: root.V5Env.tokens.ink2
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Row {
                id: trailing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: V5ApplicationsPerspectiveLooks.cardSpacing

                Text {
                    id: size
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.verdict.size
                    font: V5ApplicationsPerspectiveLooks.metricSmallFont
                    color: root.V5Env.tokens.ink
                }
                V5StatusDot {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.verdict.dotLabel !== ""
                    status: V5ApplicationsPerspectiveLooks.infoStatus
                    side: V5ApplicationsPerspectiveLooks.dotSide
                    accessibilityLabel: root.verdict.dotLabel
                }
            }
        }
        V5Disclosure {
            objectName: "runnerUpDisclosure"
            width: column.width
            label: root.verdict.disclosureLabel
            content: Column {
                spacing: V5ApplicationsPerspectiveLooks.registrySpacing

                Text {
                    objectName: "runnerUpDetail"
                    width: column.width
                    text: root.verdict.disclosureText
                    font: V5ApplicationsPerspectiveLooks.calloutFont
                    color: root.V5Env.tokens.ink2
                    wrapMode: Text.Wrap
                }
                // The application's actions (update, reveal, prepare the uninstall).
                V5ApplicationsActions {
                    objectName: "actionsSlot"
                    width: column.width
                    page: root.page
                    appID: root.verdict.id
                }
            }
        }
    }
}
