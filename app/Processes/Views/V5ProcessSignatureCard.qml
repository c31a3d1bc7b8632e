// The page's headline card: the state's title and sentence with the measurement's age, then the three heaviest
// programs as plates, the readout of the focused one and the legend of the plates' colours.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property V5ProcessPage page
    required property var essential
    readonly property var focusRank: root.essential.focus

    objectName: "signatureCard"
    implicitHeight: stack.implicitHeight + 40

    V5SceneCard {
        anchors.fill: parent
        radius: 26
        hasTone: true
        tone: V5ProcessLooks.accent
        porteMatiere: true

        V5ChromaticSurface {
            width: root.width
            height: root.height
            surface: V5ProcessLooks.signatureSurface
            radius: 26
            scrim: 1
        }
    }

    // Placed by bindings, not by a Column and a RowLayout: a sentence that gains a line (a longer program name)
    // moves what lies below it as it is set, not while a frame is laid out, which would draw one more frame.
    Item {
        id: stack
        x: 20
        y: 20
        width: root.width - 40
        implicitHeight: legendPlate.y + (legendPlate.visible ? legendPlate.height + 12 : 0) - 12

        Item {
            id: head
            width: stack.width
            height: Math.max(Math.ceil(detailText.y + detailText.height), badge.height)

            Text {
                id: kicker
                text: "Qui travaille".toUpperCase()
                font: V5ProcessLooks.label
                color: V5ProcessLooks.accentText(root.V5Env.v5IsDark)
            }
            Text {
                id: titleText
                objectName: "stateTitle"
                y: kicker.height + 4
                width: Math.max(0, Math.round(head.width - 16 - badge.width))
                text: root.essential.stateTitle
                font: V5ProcessLooks.stateTitle
                color: root.V5Env.tokens.ink
                wrapMode: Text.Wrap
            }
            Text {
                id: detailText
                y: titleText.y + titleText.height + 4
                width: titleText.width
                text: root.essential.detail
                textFormat: Text.PlainText
                font: V5ProcessLooks.body
                // The second ink is too pale over the light appearance's coloured matter.
                color: root.V5Env.v5IsDark ? root.V5Env.tokens.ink2 : root.V5Env.tokens.ink
                wrapMode: Text.Wrap
            }
            V5StatusBadge {
                id: badge
                // Where a layout put it: its size rounded up to whole pixels, then its place to the nearest one.
                x: Math.round(head.width - width)
                width: Math.ceil(implicitWidth)
                height: Math.ceil(implicitHeight)
                status: root.essential.badgeStatus
                text: root.essential.freshness
            }
        }

        V5CardLoading {
            id: loading
            objectName: "signatureLoading"
            y: head.height + 12
            visible: root.essential.isLoading
            width: stack.width
            what: V5ProcessLooks.loadingPrograms
            tint: V5ProcessLooks.accentText(root.V5Env.v5IsDark)
            minHeight: 150
            centred: true
        }

        // A reading that left nothing to rank: every program running is the system's, and those are hidden.
        V5EmptyState {
            id: empty
            objectName: "signatureEmpty"
            y: loading.y + (loading.visible ? loading.height + 12 : 0)
            visible: root.essential.isEmpty === true
            width: stack.width
            height: Math.max(150, implicitHeight)
            icon: V5ProcessLooks.searchIcon
            title: root.essential.empty ? root.essential.empty.title : ""
            message: root.essential.empty ? root.essential.empty.message : ""
        }

        V5RankStage {
            id: stage
            objectName: "rankStage"
            y: empty.y + (empty.visible ? empty.height + 12 : 0)
            visible: !root.essential.isLoading && root.essential.isEmpty !== true
            width: stack.width
            ranks: root.essential.signature
            selectedID: root.page.selectedGroupID.length > 0 ? root.page.selectedGroupID : undefined
            onSelectedIDRequested: (id) => root.page.selectedGroupID = id
        }

        V5Panel {
            id: readoutPanel
            objectName: "signatureReadout"
            y: stage.y + (stage.visible ? stage.height + 12 : 0)
            visible: !root.essential.isLoading && root.focusRank.id !== undefined
            width: stack.width
            height: Math.max(72, readout.implicitHeight + 26)
            radius: 16

            RowLayout {
                id: readout
                x: 13
                width: parent.width - 26
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16

                V5AppIcon {
                    source: AppIconLooks.named(root.focusRank.name ?? "")
                    size: 42
                }
                Column {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        text: "Rang sélectionné".toUpperCase()
                        font: V5ProcessLooks.label
                        color: V5ProcessLooks.plainLabel(root.V5Env.v5IsDark)
                    }
                    Text {
                        objectName: "readoutName"
                        width: parent.width
                        text: root.focusRank.name ?? ""
                        textFormat: Text.PlainText
                        font: V5ProcessLooks.bodyStrong
                        color: root.V5Env.tokens.ink
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: "readoutCost"
                        width: parent.width
                        text: root.focusRank.costLine ?? ""
                        textFormat: Text.PlainText
                        font: V5ProcessLooks.callout
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                }
                V5ProcessActionButton {
                    Layout.leftMargin: 12 - readout.spacing
                    visible: root.focusRank.id !== undefined
                    page: root.page
                    rankId: root.focusRank.id ?? ""
                    gesture: root.focusRank.action ?? ({})
                }
            }
        }

        // The legend lies on a plate of its own: over the signature's coloured matter no ink reads well enough.
        Item {
            id: legendPlate
            objectName: "signatureLegendPlate"
            y: readoutPanel.y + (readoutPanel.visible ? readoutPanel.height + 12 : 0)
            visible: !root.essential.isLoading && root.essential.isEmpty !== true
            implicitWidth: legendRow.implicitWidth + 20
            implicitHeight: legendRow.implicitHeight + 8
            width: implicitWidth
            height: implicitHeight

            V5Shape {
                anchors.fill: parent
                capsule: true
                fill: root.V5Env.tokens.raised
            }
            Row {
                id: legendRow
                objectName: "signatureLegend"
                x: 10
                y: 4
                spacing: 16
                Accessible.ignored: true

                Repeater {
                    model: root.essential.legend

                    Row {
                        required property var modelData
                        spacing: 6

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 3
                            radius: 1.5
                            color: V5ProcessLooks.emphasisColor(parent.modelData.emphasis, root.V5Env.v5IsDark)
                        }
                        Text {
                            objectName: "legendLabel"
                            text: parent.modelData.label
                            font: V5ProcessLooks.labelRegular
                            color: root.V5Env.tokens.ink
                        }
                    }
                }
            }
        }
    }
}
