// The assistant's chat page: a top bar with the status pill over the view of the engine's state (model check,
// missing space, download, paused download, error, conversation), the question field under it in every state, and
// the consent dialog. Everything it shows and
// decides comes from its AIChatPage.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property Dashboard dashboard
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property AIChatPage page: chat

    function tone(role) {
        return root.palette[role];
    }

    AIChatPage {
        id: chat
        objectName: "chatPage"
        engine: root.dashboard.engine
    }
    Component.onCompleted: {
        root.dashboard.attachChatPage(chat);
        chat.shown = true;
    }

    Rectangle {
        anchors.fill: parent
        color: root.palette.paper
    }

    Column {
        anchors.fill: parent

        Item {
            id: topBar
            objectName: "topBar"
            width: parent.width
            height: 42
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: "Assistant"
                font: Lumeno.archivo(Font.Bold, 18)
                color: root.palette.benchInk
            }
            Item {
                objectName: "pill"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: pillRow.implicitWidth + 16
                height: pillRow.implicitHeight + 8
                V5Shape {
                    anchors.fill: parent
                    radius: 8
                    fill: root.palette.paperWarm
                    stroke: root.palette.benchHairline
                    strokeWidth: 1
                }
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 5
                    Rectangle {
                        objectName: "pillDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: root.tone(chat.pillTone)
                    }
                    Text {
                        objectName: "pillLabel"
                        text: chat.pillLabel
                        font: Lumeno.spline(Font.Normal, 10)
                        color: root.palette.benchInkFaint
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: parent.height - topBar.height
            Loader {
                id: content
                objectName: "stateContent"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: notice.visible ? notice.top : inputBar.top
                anchors.leftMargin: chat.horizontalPadding
                anchors.rightMargin: chat.horizontalPadding
                anchors.topMargin: chat.verticalPadding
                anchors.bottomMargin: chat.verticalPadding
                sourceComponent: chat.stateView === "insufficientSpaceView" ? insufficientSpaceView
                                 : chat.stateView === "downloadingView" ? downloadingView
                                 : chat.stateView === "pausedView" ? pausedView
                                 : chat.stateView === "errorView" ? errorView
                                 : chat.stateView === "chatView" ? chatView
                                 : checkingView
            }
            // Why a question waits, or what a local command answered while the conversation is not shown.
            Text {
                id: notice
                objectName: "notice"
                visible: chat.notice.length > 0
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: inputBar.top
                leftPadding: 24
                rightPadding: 24
                bottomPadding: 4
                text: chat.notice
                textFormat: Text.PlainText
                font: Lumeno.archivo(Font.Normal, 11)
                color: root.palette.benchInkSoft
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: chat.notice
            }
            Item {
                id: inputBar
                objectName: "inputBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: box.height + 16
                Rectangle {
                    anchors.fill: parent
                    color: root.palette.paper
                }
                Item {
                    id: box
                    x: 12
                    y: 8
                    width: parent.width - 24
                    height: Math.max(28, fieldArea.height) + 20
                    V5Shape {
                        anchors.fill: parent
                        radius: 20
                        fill: root.palette.paper
                        stroke: root.palette.benchHairline
                        strokeWidth: 1
                        innerShadows: [{"color": Qt.rgba(0, 0, 0, 0.14), "radius": 2, "x": 0, "y": 1.5}]
                    }
                    Item {
                        id: micButton
                        objectName: "dictationButton"
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 26
                        opacity: chat.dictationOpacity
                        enabled: chat.dictationEnabled
                        Accessible.role: Accessible.Button
                        activeFocusOnTab: true
                        Accessible.onPressAction: if (chat.dictationEnabled) chat.toggleDictation()
                        Accessible.name: chat.dictationName
                        Text {
                            id: micGlyph
                            anchors.centerIn: parent
                            text: chat.dictationGlyph
                            font: SidebarLooks.symbolFont(22, false)
                            color: root.tone(chat.dictationTone)
                            SequentialAnimation on opacity {
                                running: chat.isRecording && micGlyph.ScreenPresence.shown
                                loops: Animation.Infinite
                                alwaysRunToEnd: true
                                NumberAnimation {
                                    to: 0.45
                                    duration: 600
                                    easing.type: Easing.InOutQuad
                                }
                                NumberAnimation {
                                    to: 1
                                    duration: 600
                                    easing.type: Easing.InOutQuad
                                }
                            }
                        }
                        MouseArea {
                            id: micArea
                            anchors.fill: parent
                            hoverEnabled: true
                            // Hovered even while disabled, so the reason shows.
                            enabled: true
                            onClicked: if (chat.dictationEnabled) chat.toggleDictation()
                        }
                        ToolTip {
                            visible: micArea.containsMouse
                            text: chat.dictationTooltip
                        }
                    }
                    Flickable {
                        id: fieldArea
                        objectName: "fieldArea"
                        x: micButton.x + micButton.width + 10
                        width: sendButton.x - 10 - x
                        anchors.verticalCenter: parent.verticalCenter
                        // One to five lines, then it scrolls.
                        height: Math.min(field.implicitHeight, field.lineHeight * 5)
                        contentHeight: field.implicitHeight
                        contentWidth: width
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        TextArea.flickable: TextArea {
                            id: field
                            objectName: "inputField"
                            readonly property double lineHeight: Math.ceil(fontMetrics.lineSpacing)  // lines are laid out on whole pixels
                            padding: 0
                            text: chat.inputText
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            font: Lumeno.archivo(Font.Normal, 13)
                            color: root.tone(chat.fieldTone)
                            placeholderText: chat.placeholder
                            placeholderTextColor: root.palette.benchInkFaint
                            background: null
                            onTextChanged: chat.inputText = text
                            Keys.onReturnPressed: event => {
                                if (event.modifiers & Qt.ShiftModifier) {
                                    event.accepted = false;
                                    return;
                                }
                                chat.sendMessage();
                            }
                            Keys.onEnterPressed: event => chat.sendMessage()
                            FontMetrics {
                                id: fontMetrics
                                font: field.font
                            }
                        }
                    }
                    Item {
                        id: sendButton
                        objectName: "sendButton"
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        enabled: chat.sendEnabled
                        Accessible.role: Accessible.Button
                        activeFocusOnTab: true
                        Accessible.onPressAction: chat.sendMessage()
                        Accessible.name: "Envoyer"
                        Rectangle {
                            objectName: "sendFill"
                            anchors.fill: parent
                            radius: 14
                            color: root.tone(chat.sendFillTone)
                        }
                        Text {
                            objectName: "sendGlyph"
                            anchors.centerIn: parent
                            text: SidebarLooks.symbol("arrow.up")
                            font: SidebarLooks.symbolFont(15, true)
                            color: root.tone(chat.sendGlyphTone)
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: chat.sendMessage()
                        }
                    }
                }
            }
        }
    }

    // A plain bordered button of the set-up views.
    component SetupButton: Item {
        id: button
        property string text
        property double textSize: 10
        property double padX: 10
        property double padY: 4
        property double cornerRadius: 4
        property bool filled: false
        property bool framed: true
        property color textColor: root.palette.benchInkSoft
        signal clicked
        implicitWidth: label.implicitWidth + 2 * padX
        implicitHeight: label.implicitHeight + 2 * padY
        Accessible.role: Accessible.Button
        activeFocusOnTab: true
        Accessible.onPressAction: button.clicked()
        Accessible.name: button.text
        opacity: area.pressed ? 0.7 : 1
        V5Shape {
            anchors.fill: parent
            visible: button.framed
            radius: button.cornerRadius
            fill: button.filled ? root.palette.paperWarm : "transparent"
            stroke: root.palette.benchHairline
            strokeWidth: 1
        }
        Text {
            id: label
            anchors.centerIn: parent
            text: button.text
            font: Lumeno.archivo(Font.Normal, button.textSize)
            color: button.textColor
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    // The owl heading three of the set-up views.
    component OwlGlyph: Text {
        text: "\u{1F989}"
        font: Lumeno.glyph(32)
        color: root.palette.benchInk
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    }

    component Explanation: Text {
        font: Lumeno.archivo(Font.Normal, 11)
        color: root.palette.benchInkSoft
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    }

    component Heading: Text {
        font: Lumeno.archivo(Font.DemiBold, 17)
        color: root.palette.benchInk
        horizontalAlignment: Text.AlignHCenter
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    }

    Component {
        id: checkingView
        Item {
            objectName: "checkingView"
            Column {
                anchors.centerIn: parent
                spacing: 6
                AnimatedGIFView {
                    objectName: "checkingMascot"
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: root.isDark ? "orvanel-animated-dark-128" : "orvanel-animated-light-128"
                    size: 56
                    animates: true
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Vérification…"
                    font: Lumeno.archivo(Font.Normal, 11)
                    color: root.palette.benchInkFaint
                }
            }
        }
    }

    Component {
        id: insufficientSpaceView
        Item {
            objectName: "insufficientSpaceView"
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 16
                OwlGlyph {
                    opacity: 0.35
                }
                Heading {
                    text: "Espace insuffisant"
                }
                Explanation {
                    width: Math.min(280, parent.width)
                    text: "L'assistant nécessite 4,5 Go. Libérez de l'espace et relancez Orvanel."
                }
                Text {
                    objectName: "availableText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: chat.availableText
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.scoreHot
                }
            }
        }
    }

    Component {
        id: downloadingView
        Item {
            objectName: "downloadingView"
            Column {
                id: downloading
                anchors.centerIn: parent
                width: parent.width
                spacing: 18
                readonly property double blockWidth: Math.min(340, width)
                OwlGlyph {
                    font: Lumeno.glyph(28)
                    opacity: 0.35
                }
                Heading {
                    text: "Préparation de l'assistant"
                }
                Explanation {
                    width: Math.min(300, parent.width)
                    text: "L'assistant fonctionne entièrement en local — le modèle est téléchargé une seule fois et restera sur ton ordinateur."
                }
                Item {
                    objectName: "spaceCard"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: downloading.blockWidth
                    height: card.implicitHeight + 24
                    V5Shape {
                        anchors.fill: parent
                        radius: 7
                        fill: root.palette.paperWarm
                        stroke: root.palette.benchHairline
                        strokeWidth: 1
                    }
                    Column {
                        id: card
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 6
                        Item {
                            width: parent.width
                            height: Math.max(requiredLabel.implicitHeight, required.implicitHeight)
                            Text {
                                id: requiredLabel
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Espace requis"
                                font: Lumeno.archivo(Font.Normal, 10)
                                color: root.palette.benchInkSoft
                            }
                            Text {
                                id: required
                                objectName: "requiredSize"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: chat.requiredSize
                                font: Lumeno.spline(Font.Normal, 11)
                                color: root.palette.benchInk
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: 1
                            color: root.palette.benchHairline
                        }
                        Item {
                            width: parent.width
                            height: availableLabel.implicitHeight
                            Text {
                                id: availableLabel
                                text: "Disponible sur ton ordinateur"
                                font: Lumeno.archivo(Font.Normal, 10)
                                color: root.palette.benchInkSoft
                            }
                            Row {
                                objectName: "freeSpace"
                                visible: chat.hasFreeSpace
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 5
                                    height: 5
                                    radius: 2.5
                                    color: chat.hasFreeSpace ? root.tone(chat.freeSpaceTone) : "transparent"
                                }
                                Text {
                                    objectName: "freeSpaceText"
                                    text: chat.freeSpaceText
                                    font: Lumeno.archivo(Font.Normal, 10)
                                    color: chat.hasFreeSpace ? root.tone(chat.freeSpaceTone) : "transparent"
                                }
                            }
                        }
                    }
                }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: downloading.blockWidth
                    spacing: 6
                    Item {
                        width: parent.width
                        height: modelLabel.implicitHeight
                        Text {
                            id: modelLabel
                            text: "Modèle IA"
                            font: Lumeno.archivo(Font.Normal, 10)
                            color: root.palette.benchInkSoft
                        }
                        Text {
                            objectName: "percent"
                            anchors.right: parent.right
                            text: chat.percentText
                            font: Lumeno.spline(Font.Normal, 10)
                            color: root.palette.benchInkSoft
                        }
                    }
                    Item {
                        objectName: "bar"
                        width: parent.width
                        height: 3
                        V5Shape {
                            anchors.fill: parent
                            capsule: true
                            fill: root.palette.paperCool
                            innerShadows: [{"color": Qt.rgba(0, 0, 0, 0.14), "radius": 2, "x": 0, "y": 1.5}]
                        }
                        V5Shape {
                            objectName: "barFill"
                            height: 3
                            width: chat.barFraction * parent.width
                            capsule: true
                            fill: root.palette.ochre
                            Behavior on width {
                                NumberAnimation {
                                    duration: 400
                                    easing.type: Easing.InOutQuad
                                }
                            }
                        }
                    }
                    Item {
                        width: parent.width
                        height: bytes.implicitHeight
                        Text {
                            id: bytes
                            objectName: "bytes"
                            text: chat.bytesText
                            font: Lumeno.spline(Font.Normal, 9)
                            color: root.palette.benchInkFaint
                        }
                        Text {
                            objectName: "eta"
                            anchors.right: parent.right
                            text: chat.eta
                            font: Lumeno.archivo(Font.Normal, 9)
                            color: root.palette.benchInkFaint
                        }
                    }
                }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: downloading.blockWidth
                    height: buttons.implicitHeight
                    Row {
                        id: buttons
                        anchors.right: parent.right
                        spacing: 10
                        SetupButton {
                            objectName: "suspendButton"
                            text: "Suspendre"
                            onClicked: chat.suspendDownload()
                        }
                        SetupButton {
                            objectName: "backgroundButton"
                            text: "Continuer en arrière-plan"
                            filled: true
                            onClicked: chat.continueInBackground()
                        }
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Aucune donnée ne quitte ton ordinateur · IA 100 % locale"
                    font: Lumeno.archivo(Font.Normal, 9)
                    color: root.palette.benchInkFaint
                }
            }
        }
    }

    Component {
        id: pausedView
        Item {
            objectName: "pausedView"
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 18
                OwlGlyph {
                    font: Lumeno.glyph(28)
                    opacity: 0.2
                }
                Heading {
                    text: "Téléchargement suspendu"
                }
                Explanation {
                    width: Math.min(280, parent.width)
                    text: "Le modèle sera téléchargé depuis le début lors de la reprise."
                }
                Text {
                    objectName: "pausedText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: chat.pausedText
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.scoreWarm
                    opacity: 0.7
                }
                SetupButton {
                    objectName: "resumeButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Reprendre le téléchargement"
                    textSize: 11
                    padX: 14
                    padY: 6
                    cornerRadius: 5
                    filled: true
                    onClicked: chat.resumeDownload()
                }
            }
        }
    }

    Component {
        id: errorView
        Item {
            objectName: "errorView"
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 16
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    text: "L'assistant est temporairement indisponible"
                    font: Lumeno.archivo(Font.DemiBold, 15)
                    color: root.palette.benchInk
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "errorMessage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(300, parent.width)
                    text: chat.errorMessage
                    textFormat: Text.PlainText
                    font: Lumeno.spline(Font.Normal, 9)
                    color: root.palette.benchInkSoft
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "attemptLine"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: chat.attemptLine.length > 0
                    text: chat.attemptLine
                    textFormat: Text.PlainText
                    font: Lumeno.spline(Font.Normal, 9)
                    color: root.palette.benchInkFaint
                }
                SetupButton {
                    objectName: "retryButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Réessayer"
                    textSize: 11
                    framed: false
                    onClicked: chat.retry()
                }
            }
        }
    }

    // The conversation: the visible messages, built lazily.
    Component {
        id: chatView
        Item {
            objectName: "chatView"
            ListView {
                id: transcript
                objectName: "transcript"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                clip: true
                spacing: 20
                topMargin: 20
                bottomMargin: 8
                leftMargin: 24
                rightMargin: 24
                model: chat.transcript
                boundsBehavior: Flickable.StopAtBounds
                header: Loader {
                    width: transcript.width - 48
                    active: chat.showsEmptyState
                    visible: active
                    height: active ? implicitHeight : 0
                    sourceComponent: emptyStateHint
                }
                // The bubble's required properties are the rows' roles.
                delegate: MessageBubble {
                    width: ListView.view.width - 48
                    palette: root.palette
                    isDark: root.isDark
                }
                NumberAnimation {
                    id: follow
                    target: transcript
                    property: "contentY"
                    duration: 250
                    easing.type: Easing.InOutQuad
                }
                // Whether a scroll to the last message is being animated.
                readonly property bool following: follow.running
                function followEnd(animated) {
                    follow.stop();
                    const from = transcript.contentY;
                    // The grown row is laid out first, so its end is what comes into view.
                    transcript.forceLayout();
                    transcript.positionViewAtEnd();
                    // The bottom margin too, which positionViewAtEnd leaves out.
                    transcript.contentY = Math.max(transcript.contentY, transcript.originY + transcript.contentHeight
                                                   + transcript.bottomMargin - transcript.height);
                    if (!animated)
                        return;
                    const to = transcript.contentY;
                    transcript.contentY = from;
                    follow.from = from;
                    follow.to = to;
                    follow.start();
                }
                Connections {
                    target: chat
                    // Once the row has taken the new text in.
                    function onFollowRequested(animated) {
                        Qt.callLater(transcript.followEnd, animated);
                    }
                }
            }
        }
    }

    // The greeting over the three suggested questions while nothing is shown.
    Component {
        id: emptyStateHint
        Column {
            objectName: "emptyState"
            spacing: 20
            topPadding: 40
            bottomPadding: 20
            AnimatedGIFView {
                objectName: "emptyMascot"
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.isDark ? "orvanel-animated-dark-256" : "orvanel-animated-light-256"
                size: 110
                animates: true
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Bonjour, que regardons-nous ?"
                    font: Lumeno.fraunces(Font.Normal, 22)
                    color: root.palette.benchInk
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 280
                    text: "Je suis ton assistant Orvanel. Je tourne entièrement\nsur ton ordinateur — aucune donnée ne quitte ta machine."
                    font: Lumeno.archivo(Font.Normal, 11)
                    color: root.palette.benchInkFaint
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Repeater {
                    model: chat.suggestions
                    delegate: Item {
                        required property string modelData
                        objectName: "suggestion"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: pill.implicitWidth + 26
                        height: pill.implicitHeight + 14
                        Accessible.role: Accessible.Button
                        activeFocusOnTab: true
                        Accessible.onPressAction: chat.chooseSuggestion(modelData)
                        Accessible.name: modelData
                        V5Shape {
                            anchors.fill: parent
                            radius: 20
                            fill: root.palette.paperWarm
                            stroke: root.palette.benchHairline
                            strokeWidth: 1
                        }
                        Text {
                            id: pill
                            anchors.centerIn: parent
                            text: modelData
                            textFormat: Text.PlainText
                            font: Lumeno.glyph(12)
                            color: root.palette.benchInk
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: chat.chooseSuggestion(modelData)
                        }
                    }
                }
            }
        }
    }

    T.Popup {
        id: confirmation
        objectName: "confirmation"
        parent: T.Overlay.overlay
        modal: true
        focus: true
        visible: chat.confirmationShown
        closePolicy: T.Popup.CloseOnEscape
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        width: 300
        padding: 18
        implicitHeight: confirmation.contentItem.implicitHeight + confirmation.topPadding + confirmation.bottomPadding
        onClosed: if (chat.confirmationShown) chat.cancel()
        T.Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        background: Rectangle {
            objectName: "confirmationGround"
            radius: 10
            color: root.palette.paper
            border.color: root.palette.benchHairline
            border.width: 1
        }
        contentItem: Column {
            spacing: 12
            Accessible.role: Accessible.AlertMessage
            Accessible.name: chat.confirmationTitle
            Text {
                objectName: "confirmationTitle"
                width: parent.width
                text: chat.confirmationTitle
                textFormat: Text.PlainText
                font: Lumeno.archivo(Font.DemiBold, 14)
                color: root.palette.benchInk
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "confirmationMessage"
                width: parent.width
                text: chat.confirmationMessage
                textFormat: Text.PlainText
                font: Lumeno.archivo(Font.Normal, 12)
                color: root.palette.benchInkSoft
                wrapMode: Text.Wrap
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                SetupButton {
                    objectName: "cancelButton"
                    text: "Annuler"
                    textSize: 12
                    onClicked: chat.cancel()
                }
                SetupButton {
                    objectName: "confirmButton"
                    text: "Confirmer"
                    textSize: 12
                    filled: true
                    // The destructive choice reads in the hot tone.
                    textColor: root.palette.scoreHot
                    onClicked: chat.confirm()
                }
            }
        }
    }
}
