// The inspector: the selected program's detail (who it is, what the knowledge base says, its identity, its one
// gesture, three questions) or, without a valid selection, the page's summary. It never clears the selection.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Flickable {
    id: root
    required property V5ProcessPage page
    required property var complete
    readonly property bool showsDetail: root.complete.inspector === "detail"
    readonly property var detail: root.complete.detail ?? ({})
    readonly property var summary: root.complete.summary ?? ({})

    objectName: "inspector"
    clip: true
    contentWidth: width
    contentHeight: (root.showsDetail ? detailStack.implicitHeight : summaryStack.implicitHeight) + 32
    boundsBehavior: Flickable.StopAtBounds
    // Shown at rest while part of the inspector waits below its edge.
    ScrollBar.vertical: ScrollBar {
        policy: root.contentHeight > root.height + 0.5 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    component Label: Text {
        font: V5ProcessLooks.label
        color: V5ProcessLooks.labelOnMatter(root.V5Env.v5IsDark)
    }
    component Body: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        font: V5ProcessLooks.callout
        color: root.V5Env.tokens.ink2
        wrapMode: Text.Wrap
    }

    Column {
        id: detailStack
        objectName: "inspectorDetail"
        visible: root.showsDetail
        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        Row {
            spacing: 12
            V5AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                source: AppIconLooks.named(root.detail.name ?? "")
                size: 34
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "inspectorName"
                    text: root.detail.name ?? ""
                    textFormat: Text.PlainText
                    font: V5ProcessLooks.headline
                    color: root.V5Env.tokens.ink
                }
                Text {
                    text: root.detail.cost ?? ""
                    font: V5ProcessLooks.callout
                    color: root.V5Env.tokens.ink2
                }
            }
        }
        Body {
            visible: (root.detail.reason ?? "").length > 0
            text: root.detail.reason ?? ""
            font: V5ProcessLooks.body
        }
        V5Panel {
            width: detailStack.width
            height: explanation.implicitHeight + 24
            radius: 12
            Column {
                id: explanation
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Label { text: "Ce que c’est".toUpperCase() }
                Body {
                    objectName: "explanation"
                    text: root.detail.explanation ?? ""
                    font: V5ProcessLooks.body
                    color: root.detail.isFound ? root.V5Env.tokens.ink : root.V5Env.tokens.ink2
                }
                V5StatusBadge {
                    objectName: "riskBadge"
                    visible: (root.detail.badge ?? -1) >= 0
                    status: Math.max(0, root.detail.badge ?? 0)
                    text: root.detail.badgeText ?? ""
                }
                Body {
                    objectName: "inspectorOrigin"
                    visible: (root.detail.origin ?? "").length > 0
                    text: root.detail.origin ?? ""
                }
            }
        }
        V5Panel {
            width: detailStack.width
            height: identity.implicitHeight + 24
            radius: 12
            Column {
                id: identity
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Label { text: "Identité".toUpperCase() }
                Repeater {
                    model: root.detail.identity ?? []
                    Row {
                        required property var modelData
                        width: identity.width
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.label + " " + modelData.value
                        Text {
                            id: identityLabel
                            text: parent.modelData.label
                            font: V5ProcessLooks.callout
                            color: root.V5Env.tokens.ink2
                        }
                        Item { width: Math.max(8, identity.width - identityLabel.implicitWidth - identityValue.implicitWidth); height: 1 }
                        Text {
                            id: identityValue
                            text: parent.modelData.value
                            textFormat: Text.PlainText
                            font: V5ProcessLooks.callout
                            color: root.V5Env.tokens.ink
                        }
                    }
                }
                Column {
                    visible: root.detail.hasPath === true
                    width: identity.width
                    spacing: 2
                    Text {
                        text: "Chemin".toUpperCase()
                        font: V5ProcessLooks.label
                        color: V5ProcessLooks.plainLabel(root.V5Env.v5IsDark)
                    }
                    TextEdit {
                        objectName: "path"
                        width: parent.width
                        text: root.detail.path ?? ""
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.WrapAnywhere
                        font: V5ProcessLooks.mono
                        color: root.V5Env.tokens.ink2
                    }
                }
            }
        }
        V5Button {
            objectName: "inspectorQuit"
            visible: (root.detail.quitLabel ?? "").length > 0
            role: "destructive"
            accent: V5ProcessLooks.amber
            isFullWidth: true
            text: root.detail.quitLabel ?? ""
            onClicked: root.page.quitInspected()
        }
        Body {
            visible: (root.detail.quitLabel ?? "").length === 0
            text: root.detail.systemSentence ?? ""
        }
        Column {
            topPadding: 4
            width: detailStack.width
            spacing: 8
            Label { text: "Demander à Orvanel".toUpperCase() }
            Repeater {
                model: root.detail.questions ?? []
                V5AskRow {
                    required property string modelData
                    width: detailStack.width
                    question: modelData
                    accent: V5ProcessLooks.accent
                    onAskRequested: root.page.ask(modelData)
                }
            }
        }
    }

    Column {
        id: summaryStack
        objectName: "inspectorSummary"
        visible: !root.showsDetail
        x: 16
        y: 16
        width: root.width - 32
        spacing: 16

        Column {
            width: summaryStack.width
            spacing: 4
            Label { text: "Vue d’ensemble".toUpperCase() }
            Text {
                objectName: "summaryTitle"
                width: parent.width
                text: root.summary.title ?? ""
                font: V5ProcessLooks.headline
                color: root.V5Env.tokens.ink
                wrapMode: Text.Wrap
            }
            Body { text: root.summary.detail ?? "" }
        }
        Column {
            visible: (root.summary.signals ?? []).length > 0
            width: summaryStack.width
            spacing: 8
            Label { text: "À surveiller".toUpperCase() }
            Repeater {
                model: root.summary.signals ?? []
                V5Panel {
                    id: summarySignal
                    required property var modelData
                    width: summaryStack.width
                    height: signalBody.implicitHeight + 16
                    radius: 10
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.title + ". " + modelData.detail
                    Row {
                        id: signalBody
                        x: 8
                        y: 8
                        width: parent.width - 16
                        spacing: 8
                        V5StatusChip { status: summarySignal.modelData.status; side: 18 }
                        Column {
                            width: signalBody.width - 26
                            spacing: 1
                            Text {
                                width: parent.width
                                text: summarySignal.modelData.title
                                textFormat: Text.PlainText
                                font: V5ProcessLooks.bodyStrong
                                color: root.V5Env.tokens.ink
                                wrapMode: Text.Wrap
                            }
                            Body { text: summarySignal.modelData.detail }
                        }
                    }
                }
            }
        }
        Column {
            visible: (root.summary.questions ?? []).length > 0
            width: summaryStack.width
            spacing: 8
            Label { text: "Demander à Orvanel".toUpperCase() }
            Repeater {
                model: root.summary.questions ?? []
                V5AskRow {
                    required property string modelData
                    width: summaryStack.width
                    question: modelData
                    accent: V5ProcessLooks.accent
                    onAskRequested: root.page.ask(modelData)
                }
            }
        }
        Body {
            visible: (root.summary.scope ?? "").length > 0
            text: root.summary.scope ?? ""
            font: V5ProcessLooks.labelRegular
        }
        Body { text: root.summary.hint ?? "" }
    }
}
