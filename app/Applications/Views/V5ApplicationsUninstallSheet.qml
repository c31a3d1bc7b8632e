// The uninstall sheet of the Applications page: the consent sheet over the texts the page built for the pending
// application, with its details well (the footprint summary, one line per family with its places and size, and
// the amber note while the leftovers are still being measured).
import QtQuick
import QtQuick.Layouts
import Orvanel

V5ConfirmationSheet {
    id: root
    // title, subject, consequence, confirmLabel, isDestructive, summary, note and lines ({label, places, size}).
    required property var texts

    title: root.texts.title ?? ""
    subject: root.texts.subject ?? ""
    consequence: root.texts.consequence ?? ""
    confirmLabel: root.texts.confirmLabel ?? ""
    isDestructive: root.texts.isDestructive ?? false

    V5Well {
        objectName: "detailsWell"
        width: root.availableWidth
        implicitHeight: wellColumn.implicitHeight + 24
        radius: 12
        border: root.V5Env.tokens.stroke

        Column {
            id: wellColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            Text {
                width: wellColumn.width
                text: root.texts.summary ?? ""
                font: V5ApplicationsLooks.callout
                color: root.V5Env.tokens.ink2
                wrapMode: Text.Wrap
            }
            Repeater {
                model: root.texts.lines ?? []

                RowLayout {
                    id: line
                    required property var modelData
                    width: wellColumn.width
                    spacing: 6

                    Text {
                        text: line.modelData.label
                        font: V5ApplicationsLooks.callout
                        color: line.V5Env.tokens.ink
                    }
                    Text {
                        visible: line.modelData.places !== ""
                        text: line.modelData.places
                        font: V5ApplicationsLooks.labelRegular
                        color: line.V5Env.tokens.ink2
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                    Text {
                        text: line.modelData.size
                        font: V5ApplicationsLooks.calloutFigures
                        color: line.V5Env.tokens.ink2
                    }
                }
            }
            Text {
                objectName: "measuringNote"
                visible: (root.texts.note ?? "") !== ""
                width: wellColumn.width
                text: root.texts.note ?? ""
                font: V5ApplicationsLooks.callout
                color: V5ApplicationsLooks.amberText(root.V5Env.v5IsDark)
                wrapMode: Text.Wrap
            }
        }
    }
}
