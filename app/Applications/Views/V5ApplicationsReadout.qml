// The readout beside the footprint stack: the chosen family in large figures with what it covers, the total when
// it reads differently, the verdict's reason, what Orvanel attributes to an application (closed again for each
// application), and the application's gestures.
import QtQuick
import Orvanel

V5Panel {
    id: root
    required property V5ApplicationsContent page
    required property string appID
    readonly property var footprint: { root.page.revision; return root.page.footprintFor(root.appID) }
    readonly property var readout: root.footprint.readout ?? ({})

    implicitHeight: column.implicitHeight + 32
    radius: 17

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        Text {
            objectName: "readoutKicker"
            text: root.readout.kicker ?? ""
            font: V5ApplicationsLooks.caption
            color: V5ApplicationsLooks.captionOnMatterColor(root.V5Env.v5IsDark)
        }
        Row {
            spacing: 4

            Text {
                id: figure
                objectName: "readoutValue"
                text: root.readout.value ?? ""
                font: V5ApplicationsLooks.readoutFigure
                color: root.V5Env.tokens.ink
            }
            Text {
                y: figure.baselineOffset - baselineOffset
                text: root.readout.unit ?? ""
                font: V5ApplicationsLooks.unit
                color: root.V5Env.tokens.ink
                opacity: 0.78
            }
        }
        Text {
            width: column.width
            text: root.readout.description ?? ""
            font: V5ApplicationsLooks.body
            color: root.V5Env.tokens.ink
            opacity: 0.78
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "readoutTotal"
            visible: (root.readout.totalLine ?? "") !== ""
            width: column.width
            text: root.readout.totalLine ?? ""
            font: V5ApplicationsLooks.callout
            color: root.V5Env.tokens.ink
            opacity: 0.7
        }
        Text {
            width: column.width
            text: root.readout.reason ?? ""
            font: V5ApplicationsLooks.callout
            color: root.V5Env.tokens.ink
            opacity: 0.78
            wrapMode: Text.Wrap
        }
        // One disclosure per application shown, so each starts closed.
        Repeater {
            model: [root.appID]

            V5Disclosure {
                objectName: "attribution"
                width: column.width
                label: V5ApplicationsLooks.attributionLabel
                startsOpen: false
                content: Component {
                    V5DisclosureNote {
                        text: V5ApplicationsLooks.attributionNote
                    }
                }
            }
        }
        V5ApplicationsActions {
            width: column.width
            page: root.page
            appID: root.appID
        }
    }
}
