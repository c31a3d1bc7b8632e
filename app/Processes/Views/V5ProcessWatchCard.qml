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

    Column {
        id: stack
        x: 18
        y: 18
        width: root.width - 36
        spacing: 12

        Text {
            text: "À surveiller".toUpperCase()
            font: V5ProcessLooks.label
            color: V5ProcessLooks.labelOnMatter(root.V5Env.v5IsDark)
        }
        V5CardLoading {
            objectName: "watchLoading"
            visible: root.essential.watch === "loading"
            width: stack.width
            what: V5ProcessLooks.loadingPrograms
            tint: V5ProcessLooks.accentText(root.V5Env.v5IsDark)
            minHeight: 140
        }
        V5EmptyState {
            objectName: "watchEmpty"
            visible: root.essential.watch === "nothing"
            width: stack.width
            height: Math.max(140, implicitHeight)
            icon: V5ProcessLooks.okIcon
            title: "Rien à surveiller"
        }
        // Keyed by position, as the shortlist: a new reading updates the rows in place instead of making them again.
        Repeater {
            model: root.essential.watch === "rows" ? root.essential.signals.length : 0

            V5Panel {
                id: signalRow
                required property int index
                readonly property var modelData: root.essential.signals[signalRow.index]
                                                 ?? ({title: "", detail: "", status: 0})
                objectName: "signal:" + signalRow.modelData.title
                width: stack.width
                height: signalBody.implicitHeight + 24
                radius: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: signalRow.modelData.title + ". " + signalRow.modelData.detail

                Row {
                    id: signalBody
                    x: 12
                    y: 12
                    width: signalRow.width - 24
                    spacing: 12

                    V5StatusChip {
                        status: signalRow.modelData.status
                        side: 20
                    }
                    Column {
                        width: signalBody.width - 20 - 12
                        spacing: 2

                        Text {
                            width: parent.width
                            text: signalRow.modelData.title
                            textFormat: Text.PlainText
                            font: V5ProcessLooks.bodyStrong
                            color: root.V5Env.tokens.ink
                            wrapMode: Text.Wrap
                            Accessible.ignored: true
                        }
                        Text {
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
