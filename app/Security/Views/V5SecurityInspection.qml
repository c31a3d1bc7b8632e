// What the inspection of one application found: its icon, name and signature badge, the verdict paragraph, the five
// facts, and "Fermer".
import QtQuick
import Orvanel

Column {
    id: root
    required property V5SecurityContent page
    readonly property var inspection: root.page.inspection
    readonly property var sizes: V5SecurityLooks.sizes

    spacing: root.sizes.sheetSpacing

    Item {
        width: root.width
        height: Math.max(appIcon.height, titles.implicitHeight, badge.height)

        V5AppIcon {
            id: appIcon
            anchors.verticalCenter: parent.verticalCenter
            source: AppIconLooks.atPath(root.inspection.path)
            size: root.sizes.inspectIcon
        }
        Column {
            id: titles
            anchors.verticalCenter: parent.verticalCenter
            x: appIcon.width + root.sizes.headerSpacing
            width: parent.width - titles.x - badge.width - root.sizes.headerSpacing
            spacing: root.sizes.kickerSpacing

            Text {
                text: root.inspection.kicker
                font: V5SecurityLooks.eyebrow
                color: V5SecurityLooks.greenInk(root.V5Env.v5IsDark)
            }
            Text {
                objectName: "inspectName"
                width: titles.width
                text: root.inspection.name
                font: V5SecurityLooks.headline
                color: root.V5Env.tokens.ink
                elide: Text.ElideRight
            }
        }
        V5StatusBadge {
            id: badge
            objectName: "inspectBadge"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            status: root.inspection.badge.status
            text: root.inspection.badge.text
        }
    }
    Text {
        objectName: "inspectVerdict"
        width: root.width
        text: root.inspection.verdict
        font: V5SecurityLooks.body
        color: root.V5Env.tokens.ink
        wrapMode: Text.Wrap
    }
    V5Panel {
        width: root.width
        height: rows.implicitHeight + 2 * root.sizes.stepsPadding
        radius: root.sizes.stepsRadius

        Column {
            id: rows
            x: root.sizes.stepsPadding
            y: root.sizes.stepsPadding
            width: parent.width - 2 * root.sizes.stepsPadding
            spacing: root.sizes.inspectRowSpacing

            Repeater {
                model: root.inspection.rows

                V5SecurityFact {
                    required property var modelData
                    width: rows.width
                    label: modelData.label
                    value: modelData.value
                }
            }
        }
    }
    Item {
        width: root.width
        height: closeButton.height

        V5Button {
            id: closeButton
            objectName: "inspectClose"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Fermer"
            role: "primary"
            accent: V5SecurityLooks.amber
            onClicked: root.page.closeInspection()
        }
    }
}
