// The inspector of the complete perspective: the selected finding (else the first), why it was raised, its facts
// and its one gesture; a waiting or empty state when there is none.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    objectName: "inspector"
    required property V5SecurityContent page
    readonly property var inspector: root.page.inspector
    readonly property bool hasFinding: root.inspector.form === "finding"

    V5ChromaticSurface {
        anchors.fill: parent
        surface: V5SecurityLooks.custodyPrivacy
        hasFallbackTint: true
        fallbackTint: V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
        radius: 22
        scrim: 1
    }

    // Nothing to show yet.
    Column {
        visible: !root.hasFinding
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        Text {
            text: "Inspecteur"
            font: V5SecurityLooks.eyebrow
            color: V5SecurityLooks.onMatter(root.V5Env.v5IsDark)
        }
        V5EmptyState {
            objectName: "inspectorEmpty"
            visible: root.inspector.form === "empty"
            width: parent.width
            icon: V5SecurityLooks.icons.actionInspect
            title: "Choisissez un résultat"
            message: "Ce qui l’a rendu visible, ses faits vérifiables et le geste possible s’afficheront ici."
        }
        V5CardLoading {
            objectName: "inspectorLoading"
            visible: root.inspector.form === "loading"
            width: parent.width
            what: "Le premier résultat lu s’ouvrira ici."
            tint: V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
            minHeight: 160
            centred: true
        }
    }

    Item {
        visible: root.hasFinding
        x: 16
        y: 16
        width: root.width - 32
        height: root.height - 32

        Item {
            id: header
            width: parent.width
            height: Math.max(picture.height, titles.implicitHeight, badge.height)

            Item {
                id: picture
                width: root.inspector.showsThumbnail ? 46 : 34
                height: picture.width

                V5FileThumbnail {
                    objectName: "inspectorThumbnail"
                    visible: root.inspector.showsThumbnail ?? false
                    path: root.inspector.thumbnailPath ?? ""
                    side: 46
                }
                V5IconView {
                    objectName: "inspectorIcon"
                    visible: !(root.inspector.showsThumbnail ?? false)
                    icon: V5SecurityLooks.icons[root.inspector.icon ?? "statusInfo"]
                    box: 34
                    glyph: 18
                    tint: V5SecurityLooks.standingTone(root.inspector.standing ?? "", root.V5Env.v5IsDark)
                }
            }
            Column {
                id: titles
                x: picture.width + 12
                width: header.width - titles.x - badge.width - 12
                spacing: 2

                Text {
                    text: "Inspecteur"
                    font: V5SecurityLooks.eyebrow
                    color: V5SecurityLooks.onMatter(root.V5Env.v5IsDark)
                }
                Text {
                    objectName: "inspectorName"
                    width: titles.width
                    text: root.inspector.name ?? ""
                    font: V5SecurityLooks.headline
                    color: root.V5Env.tokens.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    width: titles.width
                    text: root.inspector.family ?? ""
                    font: V5SecurityLooks.callout
                    color: V5SecurityLooks.withAlpha(root.V5Env.tokens.ink, 0.78)
                }
            }
            V5StatusBadge {
                id: badge
                objectName: "inspectorBadge"
                anchors.right: parent.right
                status: root.inspector.badge?.status ?? 0
                text: root.inspector.badge?.text ?? ""
            }
        }
        Flickable {
            id: explanation
            objectName: "inspectorExplanation"
            y: header.height + 16
            width: parent.width
            height: Math.max(0, parent.height - explanation.y - 16 - actions.height)
            contentHeight: panel.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            V5Panel {
                id: panel
                width: explanation.width
                height: facts.implicitHeight + 24
                radius: 12

                Column {
                    id: facts
                    x: 12
                    y: 12
                    width: panel.width - 24
                    spacing: 12

                    Text {
                        width: facts.width
                        text: root.inspector.why ?? ""
                        font: V5SecurityLooks.callout
                        color: root.V5Env.tokens.ink2
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: root.inspector.facts ?? []

                        V5SecurityFact {
                            required property var modelData
                            width: facts.width
                            label: modelData.label
                            value: modelData.value
                        }
                    }
                }
            }
        }
        Item {
            id: actions
            y: parent.height - actions.height
            width: parent.width
            height: action.visible ? action.height : 0

            V5Button {
                id: action
                objectName: "inspectorAction"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: (root.inspector.hasAction ?? false)
                         && (root.inspector.actionKind !== "reveal" || WindowReveal.offered)
                text: root.inspector.actionLabel ?? ""
                role: root.inspector.actionRole === "destructive" ? "destructive" : "primary"
                accent: V5SecurityLooks.green
                onClicked: root.page.triggerSelection()
            }
        }
    }
}
