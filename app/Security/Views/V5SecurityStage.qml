// The stage: the domain on show, its headline and explanation, the desks of its findings, its fact tiles, the
// detail of the open tile, and how many of its findings the user accepted; the loading card before any watch.
import QtQuick
import Orvanel

V5Card {
    id: root
    required property V5SecurityContent page
    required property int columns
    readonly property var stage: root.page.essential.stage
    readonly property var sizes: V5SecurityLooks.sizes
    readonly property real tileWidth: (content.width - (root.columns - 1) * 8) / root.columns

    radius: root.sizes.sceneRadius
    isElevated: true
    implicitHeight: (root.stage.hasWatch ? content.implicitHeight : loading.implicitHeight) + 2 * root.sizes.cardInset

    V5CardLoading {
        id: loading
        objectName: "stageLoading"
        visible: !root.stage.hasWatch
        x: root.sizes.cardInset
        y: root.sizes.cardInset
        width: root.width - 2 * root.sizes.cardInset
        what: root.stage.loadingText
        tint: V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
        minHeight: 260
        centred: true
    }

    Column {
        id: content
        objectName: "stage"
        visible: root.stage.hasWatch
        x: root.sizes.cardInset
        y: root.sizes.cardInset
        width: root.width - 2 * root.sizes.cardInset
        spacing: 12

        Text {
            objectName: "stageKicker"
            width: content.width
            text: root.stage.kicker ?? ""
            font: V5SecurityLooks.label
            color: V5SecurityLooks.standingInk(root.stage.standing ?? "", root.V5Env.v5IsDark)
            elide: Text.ElideRight
        }
        Text {
            objectName: "stageHeadline"
            width: content.width
            text: root.stage.headline ?? ""
            font: V5SecurityLooks.stageHeadline
            color: root.V5Env.tokens.ink
            wrapMode: Text.Wrap
        }
        Text {
            width: content.width
            text: root.stage.explain ?? ""
            font: V5SecurityLooks.body
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
            bottomPadding: 4
        }
        Column {
            width: content.width
            spacing: 8
            visible: (root.stage.desks ?? []).length > 0

            Repeater {
                model: root.stage.desks ?? []

                V5SecurityDesk {
                    required property var modelData
                    objectName: "desk-" + modelData.id
                    width: content.width
                    page: root.page
                    desk: modelData
                }
            }
        }
        Flow {
            objectName: "tiles"
            width: content.width
            spacing: 8
            visible: (root.stage.tiles ?? []).length > 0

            Repeater {
                model: root.stage.tiles ?? []

                V5SecurityFactTile {
                    required property var modelData
                    objectName: "tile-" + modelData.key
                    width: root.tileWidth
                    page: root.page
                    tile: modelData
                }
            }
        }
        Item {
            id: detailBox
            objectName: "detailPanel"
            width: content.width
            visible: root.stage.hasDetail ?? false
            height: visible ? detail.implicitHeight + 24 : 0
            opacity: visible ? 1 : 0
            Behavior on opacity {
                enabled: !V5Motion.reduce
                NumberAnimation { duration: root.sizes.foldDuration }
            }

            Rectangle {
                anchors.fill: parent
                radius: root.sizes.deskRadius
                color: V5SecurityLooks.withAlpha(V5SecurityLooks.greenColor(root.V5Env.v5IsDark), 0.06)
                border.color: V5SecurityLooks.withAlpha(V5SecurityLooks.greenColor(root.V5Env.v5IsDark), 0.28)
                border.width: V5Looks.hairline(Screen.devicePixelRatio)
            }
            Column {
                id: detail
                x: 12
                y: 12
                width: detailBox.width - 24
                spacing: 8

                Item {
                    width: detail.width
                    height: Math.max(detailTitle.implicitHeight, closeDetail.height)

                    Text {
                        id: detailTitle
                        anchors.verticalCenter: parent.verticalCenter
                        width: detail.width - closeDetail.width - 8
                        text: root.stage.detail?.title ?? ""
                        font: V5SecurityLooks.label
                        color: V5SecurityLooks.greenInk(root.V5Env.v5IsDark)
                        elide: Text.ElideRight
                    }
                    V5Button {
                        id: closeDetail
                        objectName: "closeDetail"
                        anchors.right: parent.right
                        text: "Refermer"
                        role: "quiet"
                        accent: V5SecurityLooks.amber
                        onClicked: root.page.closeFact()
                    }
                }
                Text {
                    width: detail.width
                    text: root.stage.detail?.intro ?? ""
                    font: V5SecurityLooks.callout
                    color: root.V5Env.tokens.ink2
                    wrapMode: Text.Wrap
                }
                Flow {
                    width: detail.width
                    spacing: 8
                    visible: (root.stage.detail?.rows ?? []).length > 0

                    Repeater {
                        model: root.stage.detail?.rows ?? []

                        V5SecurityDetailRow {
                            required property var modelData
                            objectName: "row-" + modelData.id
                            width: (detail.width - (root.columns - 1) * 8) / root.columns
                            page: root.page
                            row: modelData
                        }
                    }
                }
            }
        }
        Item {
            objectName: "assumedFooter"
            width: content.width
            visible: (root.stage.assumed ?? 0) >= 1
            height: visible ? Math.max(footerText.implicitHeight, restore.height) + 4 : 0

            V5IconView {
                id: footerIcon
                y: 4
                icon: V5SecurityLooks.icons.statusOK
                box: 22
                glyph: 16
                tint: root.V5Env.tokens.ink2
            }
            Text {
                id: footerText
                x: footerIcon.width + 8
                y: 4
                width: parent.width - footerText.x - restore.width - 8
                text: root.stage.assumedText ?? ""
                font: V5SecurityLooks.labelRegular
                color: root.V5Env.tokens.ink2
                wrapMode: Text.Wrap
            }
            V5Button {
                id: restore
                objectName: "restore"
                anchors.right: parent.right
                y: 4
                text: "Rétablir"
                role: "quiet"
                accent: V5SecurityLooks.amber
                onClicked: root.page.restoreDomain(root.stage.domain)
            }
        }
    }
}
