// What deserves attention: one row per signal of the presentation, "Rien à surveiller" when there is none, a
// placeholder before the first measurement, and what the page observes behind a closed disclosure, held at the
// bottom of the card when the card is given more height than its content.
import QtQuick
import Orvanel

Item {
    id: root
    required property var essential

    objectName: "watchCard"
    implicitHeight: stack.implicitHeight + 36 + (scopeDisclosure.visible ? 12 + scopeDisclosure.height : 0)

    V5Card {
        anchors.fill: parent
        radius: 22
        background: "transparent"
        isElevated: true

        V5ChromaticSurface {
            width: root.width
            height: root.height
            surface: V5ProcessLooks.watchSurface
            radius: 22
            scrim: 1
        }
    }

    // Stacked by bindings, not by Columns or Rows: a row whose text gains or loses a line grows, and moves the rows
    // below it, as the text is set, not while the next frame is laid out (which would draw that frame twice).
    Item {
        id: stack
        readonly property real spacing: 12
        readonly property real bodyTop: heading.height + stack.spacing
        x: 18
        y: 18
        width: root.width - 36
        implicitHeight: heading.height
                        + (root.essential.watch === "loading" ? stack.spacing + watchLoading.height : 0)
                        + (root.essential.watch === "nothing" ? stack.spacing + watchEmpty.height : 0)
                        + (rowsBox.height > 0 ? stack.spacing + rowsBox.height : 0)
        height: implicitHeight

        Text {
            id: heading
            text: "À surveiller".toUpperCase()
            font: V5ProcessLooks.label
            color: V5ProcessLooks.labelOnMatter(root.V5Env.v5IsDark)
        }
        V5CardLoading {
            id: watchLoading
            objectName: "watchLoading"
            visible: root.essential.watch === "loading"
            y: stack.bodyTop
            width: stack.width
            what: V5ProcessLooks.loadingPrograms
            tint: V5ProcessLooks.accentText(root.V5Env.v5IsDark)
            minHeight: 140
        }
        V5EmptyState {
            id: watchEmpty
            objectName: "watchEmpty"
            visible: root.essential.watch === "nothing"
            y: stack.bodyTop
            width: stack.width
            height: Math.max(140, implicitHeight)
            icon: V5ProcessLooks.okIcon
            title: "Rien à surveiller"
        }
        // Each row stands under the rows of lower index; the box reaches down to the last one.
        Item {
            id: rowsBox
            y: stack.bodyTop
            width: stack.width
            height: {
                const rows = rowsBox.children;
                let bottom = 0;
                for (let i = 0; i < rows.length; ++i)
                    if (rows[i].signalIndex !== undefined) bottom = Math.max(bottom, rows[i].y + rows[i].height);
                return bottom;
            }

            // Keyed by position, as the shortlist: a new reading updates the rows in place instead of making them
            // again.
            Repeater {
                model: root.essential.watch === "rows" ? root.essential.signals.length : 0

                V5Panel {
                    id: signalRow
                    required property int index
                    readonly property int signalIndex: signalRow.index
                    readonly property var modelData: root.essential.signals[signalRow.index]
                                                     ?? ({title: "", detail: "", status: 0})
                    objectName: "signal:" + signalRow.modelData.title
                    y: {
                        const rows = rowsBox.children;
                        let top = 0;
                        for (let i = 0; i < rows.length; ++i)
                            if (rows[i].signalIndex !== undefined && rows[i].signalIndex < signalRow.index)
                                top += rows[i].height + stack.spacing;
                        return top;
                    }
                    width: stack.width
                    height: signalBody.height + 24
                    radius: 12
                    Accessible.role: Accessible.StaticText
                    Accessible.name: signalRow.modelData.title + ". " + signalRow.modelData.detail

                    Item {
                        id: signalBody
                        readonly property real spacing: 12
                        x: 12
                        y: 12
                        width: signalRow.width - 24
                        height: Math.max(chip.height, signalTexts.height)

                        V5StatusChip {
                            id: chip
                            status: signalRow.modelData.status
                            side: 20
                        }
                        Item {
                            id: signalTexts
                            x: chip.width + signalBody.spacing
                            width: signalBody.width - 20 - 12
                            height: signalTitle.height + 2 + signalDetail.height

                            Text {
                                id: signalTitle
                                width: parent.width
                                text: signalRow.modelData.title
                                textFormat: Text.PlainText
                                font: V5ProcessLooks.bodyStrong
                                color: root.V5Env.tokens.ink
                                wrapMode: Text.Wrap
                                Accessible.ignored: true
                            }
                            Text {
                                id: signalDetail
                                objectName: "signalDetail"
                                y: signalTitle.height + 2
                                width: parent.width
                                text: signalRow.modelData.detail
                                textFormat: Text.PlainText
                                font: V5ProcessLooks.callout
                                color: root.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
        }
    }
    V5Disclosure {
        id: scopeDisclosure
        objectName: "scopeDisclosure"
        visible: root.essential.scope.length > 0
        x: 18
        y: Math.max(stack.y + stack.height + 12, root.height - 18 - scopeDisclosure.height)
        width: root.width - 36
        label: "Ce qu’Orvanel observe"
        content: Component {
            V5DisclosureNote {
                text: root.essential.scope
            }
        }
    }
}
