// The explain popover, 360 points wide in the workbench look: the caption "· maintenant" and the value in its
// header, a 168-point area telling the engine is getting ready, the query under way, the answer (scrolling when it
// is long) or that none came, and "Fermer" and "Approfondir".
import QtQuick
import QtQuick.Controls
import Orvanel

Popup {
    id: root
    required property ExplainPopoverModel model
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    visible: root.model.isOpen
    width: 360
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.model.close()
    Connections {
        target: root.model
        function onCloseRequested() { root.close(); }
    }

    background: V5Shape {
        radius: 7
        continuous: true
        fill: root.palette.paper
        stroke: root.palette.benchHairline
        strokeWidth: 1
    }
    contentItem: Column {
        width: root.width
        Rectangle {
            width: parent.width
            height: header.height + 26
            color: root.palette.paperDeep
            radius: 7
            Item {
                id: header
                x: 18
                y: 13
                width: parent.width - 36
                height: Math.max(caption.implicitHeight, valueText.implicitHeight)
                EngravedLabel {
                    id: caption
                    objectName: "caption"
                    anchors.baseline: valueText.baseline
                    width: Math.min(implicitWidth, parent.width - valueText.implicitWidth - 8)
                    elide: Text.ElideRight
                    text: root.model.caption
                    isDark: root.isDark
                }
                Text {
                    id: valueText
                    objectName: "value"
                    anchors.right: parent.right
                    text: root.model.value
                    textFormat: Text.PlainText
                    font: Lumeno.spline(Font.Normal, 13)
                    color: root.palette.benchInk
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: root.palette.benchHairline }
        Item {
            objectName: "contentArea"
            width: parent.width
            height: 168
            clip: true
            Text {
                objectName: "notReady"
                visible: root.model.content === 0
                anchors.centerIn: parent
                text: "L'assistant se prépare…"
                font: Lumeno.newsreaderItalic(13)
                color: root.palette.benchInkFaint
            }
            Row {
                objectName: "loading"
                visible: root.model.content === 1
                anchors.centerIn: parent
                spacing: 12
                OrvanelThinkingIndicator { size: 32; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Analyse en cours…"
                    font: Lumeno.newsreaderItalic(13)
                    color: root.palette.benchInkFaint
                }
            }
            Flickable {
                id: scroller
                objectName: "answer"
                visible: root.model.content === 2
                anchors.fill: parent
                contentWidth: width
                contentHeight: answerText.implicitHeight + 36
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                Text {
                    id: answerText
                    x: 18
                    y: 18
                    width: scroller.width - 36
                    text: root.model.answer
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: font.pixelSize * 1.2 + 5
                    font: Lumeno.archivo(Font.Normal, 13.5)
                    color: root.palette.benchInk
                }
            }
            Text {
                objectName: "noAnswer"
                visible: root.model.content === 3
                x: 18
                y: 18
                width: parent.width - 36
                wrapMode: Text.Wrap
                text: "L'assistant n'a pas pu formuler de réponse."
                font: Lumeno.newsreaderItalic(13)
                color: root.palette.benchInkFaint
            }
        }
        Rectangle { width: parent.width; height: 1; color: root.palette.benchHairline }
        Item {
            width: parent.width
            height: buttons.height + 24
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                VezudaButtonStyle {
                    objectName: "closeButton"
                    text: "Fermer"
                    focusPolicy: Qt.NoFocus
                    isDark: root.isDark
                    onClicked: root.close()
                }
                VezudaButtonStyle {
                    objectName: "deepenButton"
                    text: "Approfondir"
                    primary: true
                    focusPolicy: Qt.NoFocus
                    isDark: root.isDark
                    onClicked: root.model.deepen()
                }
            }
        }
    }
}
