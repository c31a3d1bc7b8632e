// The signature card on its chromatic surface: the page's verdict (kicker, headline, status badge), the outcome of
// the last uninstall or undo when there is one, then the loading placeholder, the first application to decide
// with its footprint stack and readout, or the sentence that nothing needs a decision.
import QtQuick
import Orvanel

V5SceneCard {
    id: root
    required property V5ApplicationsPerspectiveValues values

    radius: V5ApplicationsPerspectiveLooks.signatureRadius
    hasTone: true
    tone: V5ApplicationsPerspectiveLooks.violet
    porteMatiere: true
    implicitHeight: column.implicitHeight + 2 * V5ApplicationsPerspectiveLooks.signaturePadding

    V5ChromaticSurface {
        width: root.width
        height: root.height
        surface: V5ApplicationsPerspectiveLooks.footprintFold
        hasFallbackTint: true
        fallbackTint: V5ApplicationsPerspectiveLooks.violetColor(root.V5Env.v5IsDark)
        radius: V5ApplicationsPerspectiveLooks.signatureRadius
        scrim: 1
    }
    Column {
        id: column
        x: V5ApplicationsPerspectiveLooks.signaturePadding
        y: V5ApplicationsPerspectiveLooks.signaturePadding
        width: root.width - 2 * V5ApplicationsPerspectiveLooks.signaturePadding
        spacing: V5ApplicationsPerspectiveLooks.gap

        Item {
            width: column.width
            height: Math.max(titles.implicitHeight, badge.implicitHeight)

            Column {
                id: titles
                width: Math.max(0, parent.width - badge.width - V5ApplicationsPerspectiveLooks.headerMinimumSpace)
                spacing: V5ApplicationsPerspectiveLooks.kickerSpacing

                Text {
                    objectName: "signatureKicker"
                    text: root.values.signatureKicker
                    font: V5ApplicationsPerspectiveLooks.labelFont
                    color: V5ApplicationsPerspectiveLooks.onMatterLabelColor(root.V5Env.v5IsDark)
                }
                Text {
                    objectName: "signatureHeadline"
                    width: titles.width
                    text: root.values.headline
                    font: V5ApplicationsPerspectiveLooks.signatureHeadlineFont
                    color: root.V5Env.tokens.ink
                    wrapMode: Text.Wrap
                }
            }
            V5StatusBadge {
                id: badge
                anchors.right: parent.right
                status: root.values.status
                text: V5ApplicationsPerspectiveLooks.badgeText
            }
        }
        Text {
            objectName: "signatureReport"
            visible: root.values.report !== ""
            width: column.width
            text: root.values.report
            font: V5ApplicationsPerspectiveLooks.calloutFont
            color: root.V5Env.tokens.ink
            opacity: V5ApplicationsPerspectiveLooks.reportOpacity
            wrapMode: Text.Wrap
        }
        Loader {
            width: column.width
            sourceComponent: root.values.signatureBody === "loading" ? loading
                           : root.values.signatureBody === "priority" ? priority : empty
        }
    }

    Component {
        id: loading

        V5CardLoading {
            objectName: "signatureLoading"
            what: V5ApplicationsPerspectiveLooks.signatureLoading
            tint: V5ApplicationsPerspectiveLooks.violetColor(root.V5Env.v5IsDark)
            minHeight: V5ApplicationsPerspectiveLooks.signatureLoadingHeight
            centred: true
        }
    }
    Component {
        id: empty

        Text {
            objectName: "signatureEmpty"
            text: root.values.signatureEmpty
            font: V5ApplicationsPerspectiveLooks.bodyFont
            color: root.V5Env.tokens.ink
            opacity: V5ApplicationsPerspectiveLooks.emptyOpacity
            wrapMode: Text.Wrap
        }
    }
    // The first application's footprint stack (268 wide) and its readout beside it, top-aligned.
    Component {
        id: priority

        Item {
            id: priorityBody
            objectName: "priorityBody"
            readonly property string applicationID: root.values.priority.id
            implicitHeight: footprintSlot.implicitHeight

            Row {
                id: footprintSlot
                objectName: "footprintSlot"
                width: priorityBody.width
                spacing: 24

                V5ApplicationsFootprintStack {
                    id: stack
                    width: V5ApplicationsLooks.stackWidth
                    page: root.values.page
                    appID: priorityBody.applicationID
                }
                V5ApplicationsReadout {
                    width: Math.max(0, footprintSlot.width - stack.width - footprintSlot.spacing)
                    page: root.values.page
                    appID: priorityBody.applicationID
                }
            }
        }
    }
}
