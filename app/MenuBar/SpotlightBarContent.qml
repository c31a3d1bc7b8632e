// The command bar in the workbench family: the field row (sparkles, the question field and, while it holds more
// than spaces, the return button), then, once something was asked, a hairline and the answer area: the thinking
// owl, the not-ready line, the answer scrolling past 240 with "Approfondir", or the error line. Raised tile of
// radius 14 outlined in hairline, 1 point inside the panel's width; its height is its content's.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property SpotlightBarView bar
    readonly property bool isDark: root.V5Env.v5IsDark
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property bool asked: root.bar.phaseName !== "idle"

    width: 638
    height: column.implicitHeight
    Behavior on height {
        enabled: !V5Motion.reduce
        NumberAnimation { duration: 180; easing.type: Easing.InOutQuad }
    }

    Emboss {
        anchors.fill: parent
        radius: 14
        isDark: root.isDark
    }
    // The window's shape where no compositing manager shows its clear parts: the tile alone.
    V5FormeDeFenetre {
        anchors.fill: parent
        radius: 14
    }
    V5Shape {
        anchors.fill: parent
        radius: 14
        continuous: true
        fill: "transparent"
        stroke: root.palette.benchHairline
        strokeWidth: 1
    }
    Column {
        id: column
        width: parent.width
        clip: true

        Row {
            id: fieldRow
            objectName: "fieldRow"
            x: 20
            topPadding: 18
            bottomPadding: 18
            spacing: 12
            width: parent.width - 40

            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                text: root.bar.sparklesGlyph
                font: OrvanelControlLooks.symbol(18)
                color: root.palette.ochre
                horizontalAlignment: Text.AlignHCenter
                Accessible.ignored: true
            }
            T.TextField {
                id: field
                objectName: "question"
                anchors.verticalCenter: parent.verticalCenter
                width: fieldRow.width - 24 - fieldRow.spacing - (send.visible ? send.width + fieldRow.spacing : 0)
                // A template field has no height of its own; the row would skip it.
                height: 24
                verticalAlignment: TextInput.AlignVCenter
                text: root.bar.text
                onTextEdited: root.bar.text = field.text
                font: Lumeno.archivo(Font.Normal, 16)
                color: root.palette.benchInk
                selectByMouse: true
                placeholderText: "demander à Orvanel…"
                onAccepted: root.bar.submit()
                Accessible.name: field.placeholderText

                Text {
                    objectName: "questionPrompt"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: field.text.length === 0
                    text: field.placeholderText
                    font: Lumeno.newsreaderItalic(16)
                    color: root.palette.benchInkFaint
                }
                Connections {
                    target: root.bar
                    function onFocusFieldRequested() { field.forceActiveFocus() }
                }
            }
            VezudaButtonStyle {
                id: send
                objectName: "returnButton"
                anchors.verticalCenter: parent.verticalCenter
                primary: true
                isDark: root.isDark
                visible: opacity > 0
                opacity: root.bar.showsReturn ? 1 : 0
                Behavior on opacity {
                    enabled: !V5Motion.reduce
                    NumberAnimation { duration: 180 }
                }
                focusPolicy: Qt.NoFocus
                text: root.bar.returnGlyph
                font: OrvanelControlLooks.symbol(13)
                onClicked: root.bar.submit()
                Accessible.name: "Envoyer"
            }
        }
        Item {
            objectName: "answerSection"
            width: parent.width
            height: root.asked ? divider.height + area.implicitHeight + 32 : 0
            visible: root.asked
            opacity: root.asked ? 1 : 0
            Behavior on opacity {
                enabled: !V5Motion.reduce
                NumberAnimation { duration: 180; easing.type: Easing.InOutQuad }
            }

            Rectangle {
                id: divider
                x: 20
                width: parent.width - 40
                height: 1
                color: root.palette.benchHairline
            }
            Loader {
                id: area
                objectName: "answerArea"
                x: 20
                y: divider.height + 16
                width: parent.width - 40
                sourceComponent: {
                    switch (root.bar.phaseName) {
                    case "thinking": return thinking
                    case "notReady": return line
                    case "unavailable": return unavailable
                    case "answer": return answer
                    case "error": return line
                    default: return null
                    }
                }
            }
        }
    }

    Component {
        id: thinking
        Row {
            objectName: "thinkingRow"
            spacing: 10
            OrvanelThinkingIndicator {
                anchors.verticalCenter: parent.verticalCenter
                size: 22
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Orvanel réfléchit…"
                font: Lumeno.newsreaderItalic(13)
                color: root.palette.benchInkFaint
            }
        }
    }
    Component {
        id: line
        Text {
            objectName: "lineText"
            width: area.width
            text: root.bar.phaseName === "notReady" ? "L'assistant se prépare…" : root.bar.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Lumeno.newsreaderItalic(13)
            color: root.palette.benchInkFaint
        }
    }
    // No model to wait for: why, in the window's words, and the question taken to the window's assistant.
    Component {
        id: unavailable
        Column {
            spacing: 12
            width: area.width
            Text {
                objectName: "unavailableText"
                width: parent.width
                text: root.bar.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Lumeno.newsreaderItalic(13)
                color: root.palette.benchInkFaint
            }
            VezudaButtonStyle {
                objectName: "toTheWindow"
                primary: true
                isDark: root.isDark
                text: root.bar.toTheWindow
                onClicked: root.bar.openAssistant()
            }
        }
    }
    Component {
        id: answer
        Column {
            spacing: 12
            width: area.width
            Flickable {
                id: scroller
                objectName: "answerScroll"
                width: parent.width
                height: Math.min(240, reply.implicitHeight)
                contentWidth: width
                contentHeight: reply.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height

                TextEdit {
                    id: reply
                    objectName: "answerText"
                    width: scroller.width
                    text: root.bar.message
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    readOnly: true
                    selectByMouse: true
                    font: Lumeno.archivo(Font.Normal, 14)
                    color: root.palette.benchInk
                }
            }
            VezudaButtonStyle {
                objectName: "deepen"
                primary: true
                isDark: root.isDark
                text: "Approfondir"
                onClicked: root.bar.deepen()
            }
        }
    }
}
