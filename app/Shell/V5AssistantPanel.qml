// The assistant's side panel: header, the context of the current page, the conversation held by the engine and
// the question field. A question typed and not sent stays with the shell when the panel closes and is back in the
// field when it opens again; a question leaves through the route, and the field empties only once the route has
// taken it. While the engine cannot answer, a card says why (the model's check, download, lack of space, failure,
// the conversation loading) with the time of a failed try and its way on (a new try, the download resumed), and a
// refused question says so above the field.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

Rectangle {
    id: root
    required property V5ShellState shell
    property QtObject engine: null  // the assistant engine: its messages and whether it streams
    property QtObject route: null  // a V5AssistantRoute
    readonly property var metrics: V5ShellLooks.metrics
    readonly property bool isDark: root.V5Env.v5IsDark
    readonly property real hairline: V5Looks.hairline()
    readonly property var messages: root.engine ? root.engine.messages : null
    readonly property bool isStreaming: root.engine !== null && root.engine.isStreaming === true
    readonly property int messageCount: transcript.count
    readonly property real contentWidth: root.width - 2 * root.metrics.panelPadding

    color: root.V5Env.tokens.surface
    Accessible.role: Accessible.Pane
    Accessible.name: V5ShellLooks.panelAccessibilityLabel
    Component.onCompleted: question.shown()

    V5AssistantQuestion {
        id: question
        shell: root.shell
        route: root.route
        onFocusRequested: questionField.forceActiveFocus()
        onRefused: engineStatus.refused()
        onSubmitted: engineStatus.taken()
    }

    V5AssistantEngineStatus {
        id: engineStatus
        engine: root.engine
    }

    Rectangle {
        width: root.hairline
        height: root.height
        color: root.V5Env.tokens.stroke
    }

    Item {
        id: header
        objectName: "header"
        x: root.metrics.panelPadding
        y: root.metrics.panelPadding
        width: root.contentWidth
        height: root.metrics.panelBrandSide

        V5BrandMark {
            id: headerMark
            anchors.verticalCenter: parent.verticalCenter
            width: root.metrics.panelBrandSide
            height: root.metrics.panelBrandSide
            side: root.metrics.panelBrandSide
        }
        Text {
            id: panelName
            x: headerMark.width + 8
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, badge.x - 4 - x)
            text: V5ShellLooks.productName
            font: V5ShellLooks.bodyStrong
            color: root.V5Env.tokens.ink
            elide: Text.ElideRight
        }
        Row {
            id: badge
            objectName: "localBadge"
            x: closeButton.x - 8 - badge.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            Accessible.role: Accessible.StaticText
            Accessible.name: V5AssistantLooks.localBadgeAccessibilityLabel

            Rectangle {
                objectName: "localDot"
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 6
                radius: 3
                color: V5AssistantLooks.amber(root.isDark)
                Accessible.ignored: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: V5AssistantLooks.localBadgeText
                font: V5AssistantLooks.trackedLabelFont
                color: root.V5Env.tokens.ink2
                Accessible.ignored: true
            }
        }
        T.AbstractButton {
            id: closeButton
            objectName: "closeButton"
            x: header.width - width
            anchors.verticalCenter: parent.verticalCenter
            width: root.metrics.panelCloseSide
            height: root.metrics.panelCloseSide
            focusPolicy: Qt.TabFocus
            onClicked: root.shell.closeAssistant()
            Accessible.role: Accessible.Button
            Accessible.name: V5ShellLooks.closeButtonLabel

            contentItem: Text {
                text: V5ShellLooks.closeGlyph
                font: V5ShellLooks.closeGlyphFont
                color: root.V5Env.tokens.ink2
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }
    }

    V5Shape {
        id: context
        objectName: "context"
        x: root.metrics.panelPadding
        y: header.y + header.height + root.metrics.panelSpacing
        width: root.contentWidth
        height: Math.max(contextIcon.height, contextTexts.height) + 24
        radius: 12
        fill: root.V5Env.tokens.raised
        Accessible.role: Accessible.StaticText
        Accessible.name: V5AssistantLooks.contextCaption + ", " + contextLine.text

        V5IconView {
            id: contextIcon
            objectName: "contextIcon"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            icon: V5AssistantLooks.contextIcon(root.shell.destinationName)
            box: 21
            glyph: 17
            tint: root.V5Env.tokens.ink2
        }
        Column {
            id: contextTexts
            x: contextIcon.x + contextIcon.width + 8
            anchors.verticalCenter: parent.verticalCenter
            width: context.width - x - 12
            spacing: 2

            Text {
                text: V5AssistantLooks.contextCaption
                font: V5AssistantLooks.trackedLabelFont
                color: root.V5Env.tokens.ink2
                Accessible.ignored: true
            }
            Text {
                id: contextLine
                objectName: "contextLine"
                width: parent.width
                text: V5AssistantLooks.contextLine(root.shell.destinationName)
                font: V5AssistantLooks.calloutFont
                color: root.V5Env.tokens.ink
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }

    V5Shape {
        id: statusCard
        objectName: "engineStatus"
        visible: engineStatus.isShown
        x: root.metrics.panelPadding
        y: context.y + context.height + root.metrics.panelSpacing
        width: root.contentWidth
        height: visible ? statusColumn.height + 24 : 0
        radius: 12
        fill: root.V5Env.tokens.raised
        stroke: root.V5Env.tokens.stroke
        strokeWidth: root.hairline
        Accessible.role: Accessible.StaticText
        Accessible.name: engineStatus.title + (engineStatus.detail.length > 0 ? ", " + engineStatus.detail : "")

        Column {
            id: statusColumn
            x: 12
            y: 12
            width: statusCard.width - 24
            spacing: 6

            Row {
                width: parent.width
                spacing: 8

                V5Spinner {
                    objectName: "engineStatusSpinner"
                    visible: engineStatus.isWorking
                    anchors.verticalCenter: parent.verticalCenter
                    side: 14
                }
                Text {
                    objectName: "engineStatusTitle"
                    width: parent.width - (engineStatus.isWorking ? 22 : 0)
                    text: engineStatus.title
                    font: V5ShellLooks.bodyStrong
                    color: root.V5Env.tokens.ink
                    wrapMode: Text.Wrap
                    Accessible.ignored: true
                }
            }
            Rectangle {
                id: bar
                objectName: "engineStatusBar"
                visible: engineStatus.hasProgress
                width: parent.width
                height: 4
                radius: 2
                color: root.V5Env.tokens.sunken
                Accessible.ignored: true

                Rectangle {
                    objectName: "engineStatusBarFill"
                    width: bar.width * Math.max(0, Math.min(1, engineStatus.progress))
                    height: bar.height
                    radius: 2
                    color: V5AssistantLooks.green(root.isDark)
                }
            }
            Text {
                objectName: "engineStatusDetail"
                visible: engineStatus.detail.length > 0
                width: parent.width
                text: engineStatus.detail
                font: V5AssistantLooks.calloutFont
                color: root.V5Env.tokens.ink2
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            Text {
                objectName: "engineStatusAttempt"
                visible: engineStatus.attempt.length > 0
                width: parent.width
                text: engineStatus.attempt
                font: V5AssistantLooks.labelFont
                color: root.V5Env.tokens.ink2
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: engineStatus.attempt
            }
            V5Button {
                objectName: "engineStatusAction"
                visible: engineStatus.actionLabel.length > 0
                role: "secondary"
                text: engineStatus.actionLabel
                focusPolicy: Qt.TabFocus
                onClicked: engineStatus.act()
            }
        }
    }

    Item {
        id: conversation
        objectName: "conversation"
        x: root.metrics.panelPadding
        y: statusCard.visible ? statusCard.y + statusCard.height + root.metrics.panelSpacing
                              : context.y + context.height + root.metrics.panelSpacing
        width: root.contentWidth
        height: Math.max(0, (refusalLine.visible ? refusalLine.y : field.y) - root.metrics.panelSpacing - y)

        Column {
            id: emptyConversation
            objectName: "emptyConversation"
            visible: root.messageCount === 0
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Column {
                width: parent.width
                spacing: 8
                bottomPadding: 8

                V5BrandMark {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56
                    height: 56
                    side: 56
                }
                Text {
                    width: parent.width
                    text: V5AssistantLooks.emptyTitle
                    font: V5AssistantLooks.headlineFont
                    color: root.V5Env.tokens.ink
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: V5AssistantLooks.emptySubtitle
                    font: V5AssistantLooks.calloutFont
                    color: root.V5Env.tokens.ink2
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: subtitleMetrics.lineSpacing + 5.4

                    FontMetrics {
                        id: subtitleMetrics
                        font: V5AssistantLooks.calloutFont
                    }
                }
            }
            Repeater {
                model: V5AssistantLooks.suggestions

                T.AbstractButton {
                    id: chip
                    required property string modelData
                    required property int index
                    objectName: "chip." + index
                    width: emptyConversation.width
                    height: Math.max(38, chipText.implicitHeight + 12)
                    focusPolicy: Qt.TabFocus
                    onClicked: question.submitText(chip.modelData)
                    Accessible.role: Accessible.Button
                    Accessible.name: chip.modelData

                    background: V5Shape {
                        radius: 10
                        fill: root.V5Env.tokens.raised
                        stroke: root.V5Env.tokens.stroke
                        strokeWidth: root.hairline
                    }
                    contentItem: Text {
                        id: chipText
                        leftPadding: 12
                        rightPadding: 12
                        text: chip.modelData
                        font: V5AssistantLooks.calloutFont
                        color: root.V5Env.tokens.ink
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
            }
        }

        ListView {
            id: transcript
            objectName: "transcript"
            visible: root.messageCount > 0
            anchors.fill: parent
            clip: true
            spacing: 12
            model: root.messages
            boundsBehavior: Flickable.StopAtBounds
            // No current row: the view would otherwise keep the first message in sight.
            currentIndex: -1
            highlightFollowsCurrentItem: false
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }
            // Only a new or removed message scrolls; a reply growing as it streams leaves the view where it is.
            onCountChanged: Qt.callLater(transcript.showLast)

            function showLast() {
                if (transcript.count === 0) return
                const from = transcript.contentY
                transcript.forceLayout()
                transcript.positionViewAtIndex(transcript.count - 1, ListView.End)
                const to = transcript.contentY
                if (V5Motion.reduce || from === to) return
                transcript.contentY = from
                scrolling.to = to
                scrolling.restart()
            }

            NumberAnimation {
                id: scrolling
                target: transcript
                property: "contentY"
                duration: V5Motion.entranceDuration
                easing.type: Easing.InOutQuad
            }

            delegate: V5Shape {
                id: bubble
                // The engine's roles: id, role, content.
                readonly property string messageID: model.id
                readonly property string messageRole: model.role
                readonly property string messageContent: model.content
                readonly property v5AssistantBubbleLook look: V5AssistantLooks.bubble(bubble.messageRole,
                                                                                      root.isDark)
                objectName: "bubble." + bubble.messageID
                width: transcript.width
                height: bubbleColumn.height + 24
                radius: 12
                fill: bubble.look.ground
                stroke: root.V5Env.tokens.stroke
                strokeWidth: root.hairline

                Column {
                    id: bubbleColumn
                    x: 12
                    y: 12
                    width: bubble.width - 24
                    spacing: 3

                    Text {
                        objectName: "roleLabel"
                        text: bubble.look.label
                        font: V5AssistantLooks.labelFont
                        color: bubble.look.labelColor
                    }
                    TextEdit {
                        objectName: "messageText"
                        width: parent.width
                        text: bubble.messageContent
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font: V5AssistantLooks.calloutFont
                        color: root.V5Env.tokens.ink
                        selectionColor: root.V5Env.tokens.focusRing
                        activeFocusOnPress: false
                    }
                }
            }

            footer: Item {
                width: transcript.width
                height: root.isStreaming ? thinking.height + transcript.spacing : 0
                visible: root.isStreaming

                Row {
                    id: thinking
                    objectName: "thinkingRow"
                    y: transcript.spacing
                    spacing: 8

                    V5Spinner {
                        anchors.verticalCenter: parent.verticalCenter
                        side: 14
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: V5AssistantLooks.thinkingText
                        font: V5AssistantLooks.labelFont
                        color: root.V5Env.tokens.inkShellLabel
                    }
                }
            }
        }
    }

    Text {
        id: refusalLine
        objectName: "refusal"
        visible: engineStatus.refusal.length > 0
        x: root.metrics.panelPadding
        y: field.y - 8 - height
        width: root.contentWidth
        text: engineStatus.refusal
        font: V5AssistantLooks.calloutFont
        color: root.V5Env.tokens.ink2
        wrapMode: Text.Wrap
        Accessible.role: Accessible.AlertMessage
        Accessible.name: refusalLine.text
    }

    V5Shape {
        id: field
        objectName: "field"
        x: root.metrics.panelPadding
        y: root.height - root.metrics.panelPadding - field.height
        width: root.contentWidth
        height: 34 + 2 * root.metrics.panelFieldPadding
        radius: root.metrics.panelFieldRadius
        fill: root.V5Env.tokens.sunken
        stroke: questionField.activeFocus ? root.V5Env.tokens.focusRing : root.V5Env.tokens.strokeStrong
        strokeWidth: questionField.activeFocus ? 2 : root.hairline

        T.TextField {
            activeFocusOnTab: true
            id: questionField
            objectName: "questionField"
            x: root.metrics.panelFieldPadding + 6
            anchors.verticalCenter: parent.verticalCenter
            width: sendButton.x - 6 - x
            height: sendButton.height
            text: question.text
            onTextEdited: question.text = questionField.text
            onAccepted: question.submit()
            font: V5AssistantLooks.bodyFont
            color: root.V5Env.tokens.ink
            selectionColor: root.V5Env.tokens.focusRing
            verticalAlignment: TextInput.AlignVCenter
            placeholderText: V5ShellLooks.fieldPlaceholder
            Accessible.name: V5ShellLooks.fieldAccessibilityLabel

            cursorDelegate: Rectangle {
                width: 1
                color: root.V5Env.tokens.ink
                visible: questionField.cursorVisible
            }
            Text {
                objectName: "placeholder"
                anchors.fill: parent
                text: questionField.placeholderText
                font: questionField.font
                color: root.V5Env.tokens.ink2
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                visible: questionField.length === 0 && questionField.preeditText.length === 0
                Accessible.ignored: true
            }
        }
        T.AbstractButton {
            id: sendButton
            objectName: "sendButton"
            x: field.width - root.metrics.panelFieldPadding - width
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            focusPolicy: Qt.TabFocus
            enabled: V5AssistantLooks.canSend(question.text, root.isStreaming)
            onClicked: question.submit()
            Accessible.role: Accessible.Button
            Accessible.name: V5AssistantLooks.sendAccessibilityLabel

            background: V5Shape {
                radius: 8
                fill: V5AssistantLooks.green(root.isDark)
                opacity: sendButton.enabled ? 1 : 0.4
            }
            contentItem: Text {
                text: V5AssistantLooks.sendGlyph
                font: V5AssistantLooks.sendGlyphFont
                color: V5AssistantLooks.sendGlyphColor(root.isDark)
                opacity: sendButton.enabled ? 1 : 0.6
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }
    }
}
