// The five heaviest programs as rows; the selected one unfolds into its explanation, its origin and a question for
// the assistant. Folding follows the fold curve, at once under Reduce Motion.
import QtQuick
import Orvanel

V5Card {
    id: root
    required property V5ProcessPage page
    required property var essential

    objectName: "shortlistCard"
    implicitHeight: stack.implicitHeight + 36
    radius: 22
    isElevated: true

    Column {
        id: stack
        x: 18
        y: 18
        width: root.width - 36
        spacing: 12

        Text {
            text: "À comprendre ou à alléger".toUpperCase()
            font: V5ProcessLooks.label
            color: V5ProcessLooks.accentText(root.V5Env.v5IsDark)
        }
        V5CardLoading {
            objectName: "shortlistLoading"
            visible: root.essential.isLoading
            width: stack.width
            what: V5ProcessLooks.loadingRanking
            tint: V5ProcessLooks.accentText(root.V5Env.v5IsDark)
            minHeight: 120
        }
        // Keyed by position, so a new reading updates the rows in place and folding can animate.
        Repeater {
            model: root.essential.shortlist.length

            V5Well {
                id: row
                required property int index
                readonly property var modelData: root.essential.shortlist[row.index] ?? ({})
                readonly property bool isUnfolded: row.modelData.isUnfolded === true
                objectName: "row:" + row.modelData.id
                width: stack.width
                height: head.height + detailHolder.height
                radius: 10
                clip: true

                Behavior on height {
                    enabled: !V5Motion.reduce
                    NumberAnimation {
                        duration: V5ProcessLooks.foldDuration
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: V5ProcessLooks.foldCurve
                    }
                }

                Item {
                    id: head
                    width: row.width
                    height: Math.max(46, headRow.implicitHeight + 12)

                    // Placed by anchors and bindings, not by Rows or Columns: a row that shows another program moves
                    // its button and its name's lines as they are set, not while the next frame is laid out (which
                    // would draw that frame twice).
                    Item {
                        id: headRow
                        readonly property real spacing: 12
                        x: 12
                        width: head.width - 24
                        implicitHeight: Math.max(foldButton.height, action.height)
                        height: implicitHeight
                        anchors.verticalCenter: parent.verticalCenter

                        Item {
                            id: foldButton
                            objectName: "fold:" + row.modelData.id
                            width: headRow.width - action.width - headRow.spacing
                            height: Math.max(34, label.implicitHeight)
                            Accessible.role: Accessible.Button
                            activeFocusOnTab: true
                            Accessible.name: row.modelData.name ?? ""
                            Accessible.description: row.modelData.hint ?? ""
                            Accessible.onPressAction: root.page.toggleRow(row.modelData.id)

                            // Placed by anchors and bindings, not by a Row: a cost that changes width moves the
                            // texts as it is set, not while the next frame is laid out (which draws it twice).
                            Item {
                                id: label
                                readonly property real spacing: 12
                                width: foldButton.width
                                implicitHeight: Math.max(labelIcon.height, labelTexts.height, cost.height,
                                                         chevron.height)
                                height: implicitHeight
                                anchors.verticalCenter: parent.verticalCenter

                                V5AppIcon {
                                    id: labelIcon
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: AppIconLooks.named((row.modelData.name ?? ""))
                                    size: 26
                                }
                                Item {
                                    id: labelTexts
                                    readonly property real spacing: 1
                                    readonly property bool hasReason: (row.modelData.reasonText ?? "").length > 0
                                    x: 26 + label.spacing
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.max(0, label.width - 26 - cost.implicitWidth - chevron.width
                                                    - 3 * label.spacing)
                                    height: nameLine.height
                                            + (labelTexts.hasReason ? labelTexts.spacing + reasonLine.height : 0)

                                    Text {
                                        id: nameLine
                                        width: parent.width
                                        text: row.modelData.name ?? ""
                                        textFormat: Text.PlainText
                                        font: V5ProcessLooks.bodyStrong
                                        color: root.V5Env.tokens.ink
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                    }
                                    Text {
                                        id: reasonLine
                                        objectName: "shortlistReason"
                                        y: nameLine.height + labelTexts.spacing
                                        width: parent.width
                                        visible: labelTexts.hasReason
                                        text: row.modelData.reasonText ?? ""
                                        textFormat: Text.PlainText
                                        font: V5ProcessLooks.callout
                                        color: root.V5Env.tokens.ink2
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                    }
                                }
                                Text {
                                    id: cost
                                    objectName: "shortlistCost"
                                    anchors.right: chevron.left
                                    anchors.rightMargin: label.spacing
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.modelData.cost ?? ""
                                    font: V5ProcessLooks.callout
                                    color: root.V5Env.tokens.ink2
                                }
                                Text {
                                    id: chevron
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: V5ProcessLooks.chevron
                                    font: V5ProcessLooks.chevronFont
                                    color: root.V5Env.tokens.ink2
                                    rotation: row.isUnfolded ? 90 : 0
                                    Behavior on rotation {
                                        enabled: !V5Motion.reduce
                                        NumberAnimation {
                                            duration: V5ProcessLooks.foldDuration
                                            easing.type: Easing.BezierSpline
                                            easing.bezierCurve: V5ProcessLooks.foldCurve
                                        }
                                    }
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.page.toggleRow(row.modelData.id)
                            }
                        }
                        V5ProcessActionButton {
                            id: action
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            page: root.page
                            rankId: row.modelData.id ?? ""
                            gesture: row.modelData.action ?? ({})
                        }
                    }
                }

                Item {
                    id: detailHolder
                    y: head.height
                    width: row.width
                    height: row.isUnfolded ? detail.implicitHeight + 12 : 0

                    // Enters from the top with a fade: it slides down from under the head as the row opens.
                    Column {
                        id: detail
                        objectName: "detail:" + row.modelData.id
                        x: 12
                        y: row.isUnfolded ? 0 : -detail.implicitHeight
                        width: detailHolder.width - 24
                        spacing: 8
                        visible: row.isUnfolded
                        opacity: row.isUnfolded ? 1 : 0
                        Behavior on y {
                            enabled: !V5Motion.reduce
                            NumberAnimation {
                                duration: V5ProcessLooks.foldDuration
                                easing.type: Easing.BezierSpline
                                easing.bezierCurve: V5ProcessLooks.foldCurve
                            }
                        }
                        Behavior on opacity {
                            enabled: !V5Motion.reduce
                            NumberAnimation {
                                duration: V5ProcessLooks.foldDuration
                                easing.type: Easing.BezierSpline
                                easing.bezierCurve: V5ProcessLooks.foldCurve
                            }
                        }

                        Text {
                            width: detail.width
                            text: row.modelData.explanation ?? ""
                            textFormat: Text.PlainText
                            font: V5ProcessLooks.callout
                            color: root.V5Env.tokens.ink2
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "origin"
                            width: detail.width
                            visible: (row.modelData.origin ?? "").length > 0
                            text: row.modelData.origin ?? ""
                            textFormat: Text.PlainText
                            font: V5ProcessLooks.callout
                            color: root.V5Env.tokens.ink2
                            wrapMode: Text.Wrap
                        }
                        V5AskRow {
                            width: detail.width
                            visible: row.isUnfolded
                            question: row.modelData.question ?? ""
                            accent: V5ProcessLooks.accent
                            onAskRequested: root.page.ask(row.modelData.question)
                        }
                    }
                }
            }
        }
    }
}
