// The earlier floating widget's content, 220 wide on the widget's dark ground: the mascot with the health score and
// its badge, the three usage bars, the question field with its send button, and, while the local model is loaded,
// the footer that says so. A right click offers "Masquer le widget". Presses outside the field and the button are
// left to the panel, which moves the window with them.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property FloatingWidgetModel model

    implicitWidth: 220
    implicitHeight: column.implicitHeight
    width: 220
    height: implicitHeight

    // A press anywhere but in the field or on the send button moves the window (the mascot and the score too).
    MouseArea {
        objectName: "dragArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: if (root.Window.window) root.Window.window.startSystemMove()
    }
    V5Shape {
        anchors.fill: parent
        radius: 18
        continuous: true
        // Opaque: nothing blurs what lies beneath here, so a compositor would show other windows' text through it.
        fill: OrvanelPalette.vMenuBarBg
    }
    // The window's shape where no compositing manager shows its clear corners.
    V5FormeDeFenetre {
        anchors.fill: parent
        radius: 18
    }
    Column {
        id: column
        width: 220

        Row {
            id: top
            objectName: "topSection"
            x: 14
            topPadding: 12
            bottomPadding: 10
            spacing: 10

            AnimatedGIFView {
                objectName: "mascot"
                anchors.verticalCenter: parent.verticalCenter
                name: "orvanel-animated-dark-128"
                size: 40
                animates: true
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3

                Row {
                    spacing: 3
                    Text {
                        id: score
                        objectName: "score"
                        // Counts to a new score in 0.25 s, ease-in-out.
                        property real shown: isNaN(root.model.scoreValue) ? 0 : root.model.scoreValue
                        Behavior on shown {
                            enabled: !V5Motion.reduce
                            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
                        }
                        text: isNaN(root.model.scoreValue) ? root.model.scoreText : Math.round(score.shown).toString()
                        textFormat: Text.PlainText
                        font: OrvanelControlLooks.face(32, Font.Black, false, -2)
                        color: root.model.scoreColor
                        Behavior on color {
                            enabled: !V5Motion.reduce
                            ColorAnimation { duration: 250; easing.type: Easing.InOutQuad }
                        }
                    }
                    Text {
                        anchors.baseline: score.baseline
                        text: "/100"
                        font: OrvanelControlLooks.face(10, Font.Normal, true)
                        color: Qt.rgba(root.model.scoreColor.r, root.model.scoreColor.g, root.model.scoreColor.b, 0.5)
                    }
                }
                Item {
                    objectName: "badge"
                    implicitWidth: badgeRow.implicitWidth + 12
                    implicitHeight: badgeRow.implicitHeight + 4
                    width: implicitWidth
                    height: implicitHeight

                    V5Shape {
                        anchors.fill: parent
                        radius: 4
                        continuous: true
                        fill: Qt.rgba(root.model.badgeColor.r, root.model.badgeColor.g, root.model.badgeColor.b, 0.15)
                    }
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 3
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 4
                            height: 4
                            radius: 2
                            color: root.model.badgeColor
                        }
                        Text {
                            objectName: "badgeLabel"
                            text: root.model.badgeLabel
                            textFormat: Text.PlainText
                            font: OrvanelControlLooks.face(8, Font.DemiBold, true, 0.3)
                            color: root.model.badgeColor
                        }
                    }
                }
            }
        }
        Rectangle { width: 220; height: 1; color: Qt.rgba(1, 1, 1, 0.05) }
        Column {
            objectName: "metricsSection"
            x: 14
            topPadding: 8
            bottomPadding: 8
            width: 220 - 28
            spacing: 5

            Repeater {
                model: root.model.rows
                delegate: Row {
                    id: usage
                    required property var modelData
                    objectName: "usage" + usage.modelData.label
                    width: 220 - 28
                    spacing: 6

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 5
                        height: 5
                        radius: 2.5
                        color: usage.modelData.color
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        text: usage.modelData.label
                        font: OrvanelControlLooks.face(9, Font.Normal, true)
                        color: Qt.rgba(OrvanelPalette.vMenuBarText.r, OrvanelPalette.vMenuBarText.g,
                                       OrvanelPalette.vMenuBarText.b, 0.4)
                    }
                    Item {
                        id: bar
                        objectName: "bar"
                        anchors.verticalCenter: parent.verticalCenter
                        width: usage.width - 5 - 28 - 32 - 18
                        height: 3

                        V5Shape {
                            anchors.fill: parent
                            radius: 2
                            fill: Qt.rgba(1, 1, 1, 0.08)
                        }
                        V5Shape {
                            objectName: "barFill"
                            width: bar.width * usage.modelData.share
                            height: 3
                            visible: width > 0
                            radius: 2
                            fill: usage.modelData.color
                        }
                    }
                    Text {
                        objectName: "percent"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        horizontalAlignment: Text.AlignRight
                        text: usage.modelData.percent
                        font: OrvanelControlLooks.face(9, Font.DemiBold, true)
                        color: Qt.rgba(OrvanelPalette.vMenuBarText.r, OrvanelPalette.vMenuBarText.g,
                                       OrvanelPalette.vMenuBarText.b, 0.75)
                    }
                }
            }
        }
        Rectangle { width: 220; height: 1; color: Qt.rgba(1, 1, 1, 0.05) }
        Rectangle {
            objectName: "aiBar"
            width: 220
            height: askRow.implicitHeight + 16
            color: Qt.rgba(OrvanelPalette.vMenuBarAccent.r, OrvanelPalette.vMenuBarAccent.g,
                           OrvanelPalette.vMenuBarAccent.b, 0.05)

            Row {
                id: askRow
                x: 10
                y: 8
                spacing: 6

                T.TextField {
                    id: field
                    objectName: "question"
                    width: 220 - 20 - 6 - 26
                    height: 26
                    leftPadding: 9
                    rightPadding: 9
                    topPadding: 6
                    bottomPadding: 6
                    verticalAlignment: TextInput.AlignVCenter
                    font: OrvanelControlLooks.face(10, Font.Normal)
                    color: Qt.rgba(OrvanelPalette.vMenuBarText.r, OrvanelPalette.vMenuBarText.g,
                                   OrvanelPalette.vMenuBarText.b, 0.85)
                    selectByMouse: true
                    placeholderText: "Demandez à Orvanel…"
                    onAccepted: if (root.model.submit(field.text)) field.clear()

                    Text {
                        objectName: "questionPrompt"
                        x: field.leftPadding
                        anchors.verticalCenter: parent.verticalCenter
                        visible: field.text.length === 0
                        text: field.placeholderText
                        font: field.font
                        color: Qt.rgba(OrvanelPalette.vMenuBarText.r, OrvanelPalette.vMenuBarText.g,
                                       OrvanelPalette.vMenuBarText.b, 0.35)
                    }
                    background: V5Shape {
                        radius: 8
                        continuous: true
                        fill: Qt.rgba(1, 1, 1, 0.07)
                        stroke: Qt.rgba(OrvanelPalette.vMenuBarAccent.r, OrvanelPalette.vMenuBarAccent.g,
                                        OrvanelPalette.vMenuBarAccent.b, 0.14)
                        strokeWidth: 1
                    }
                }
                T.Button {
                    id: send
                    objectName: "send"
                    width: 26
                    height: 26
                    enabled: root.model.canSend(field.text)
                    focusPolicy: Qt.NoFocus
                    onClicked: if (root.model.submit(field.text)) field.clear()
                    Accessible.name: "Envoyer"

                    background: V5Shape {
                        radius: 8
                        continuous: true
                        fill: Qt.rgba(OrvanelPalette.vMenuBarAccent.r, OrvanelPalette.vMenuBarAccent.g,
                                      OrvanelPalette.vMenuBarAccent.b, 0.18)
                    }
                    contentItem: Text {
                        text: root.model.sendGlyph
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: OrvanelControlLooks.symbol(10)
                        color: Qt.rgba(OrvanelPalette.vMenuBarText.r, OrvanelPalette.vMenuBarText.g,
                                       OrvanelPalette.vMenuBarText.b, 0.7)
                    }
                }
            }
        }
        Row {
            objectName: "statusFooter"
            visible: root.model.engineLoaded
            x: 14
            topPadding: 5
            bottomPadding: 8
            spacing: 5

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 5
                height: 5
                radius: 2.5
                color: OrvanelPalette.vOk
            }
            Text {
                text: "Qwen3-4B · actif"
                font: OrvanelControlLooks.face(8.5, Font.Normal, true)
                color: Qt.rgba(OrvanelPalette.vMenuBarText.r, OrvanelPalette.vMenuBarText.g,
                               OrvanelPalette.vMenuBarText.b, 0.35)
            }
        }
    }
    V5Shape {
        anchors.fill: parent
        radius: 18
        continuous: true
        stroke: Qt.rgba(OrvanelPalette.vMenuBarAccent.r, OrvanelPalette.vMenuBarAccent.g,
                        OrvanelPalette.vMenuBarAccent.b, 0.16)
        strokeWidth: 1
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => {
            menu.x = Math.min(point.position.x, root.width - menu.width - 4);
            menu.y = Math.min(point.position.y, root.height - menu.height - 4);
            menu.visible = true;
        }
    }
    // The context menu, inside the panel: one command; a press elsewhere closes it.
    MouseArea {
        anchors.fill: parent
        visible: menu.visible
        acceptedButtons: Qt.AllButtons
        onPressed: menu.visible = false
    }
    Rectangle {
        id: menu
        objectName: "widgetMenu"
        property bool opened: menu.visible
        visible: false
        width: hideLabel.implicitWidth + 24
        height: hideLabel.implicitHeight + 12
        radius: 6
        color: OrvanelPalette.vMenuBarBg
        border.color: Qt.rgba(OrvanelPalette.vMenuBarAccent.r, OrvanelPalette.vMenuBarAccent.g,
                              OrvanelPalette.vMenuBarAccent.b, 0.4)
        border.width: 1

        Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            radius: 4
            visible: hideArea.containsMouse
            color: Qt.rgba(OrvanelPalette.vMenuBarAccent.r, OrvanelPalette.vMenuBarAccent.g,
                           OrvanelPalette.vMenuBarAccent.b, 0.25)
        }
        Text {
            id: hideLabel
            objectName: "hideWidget"
            anchors.centerIn: parent
            text: "Masquer le widget"
            font: OrvanelControlLooks.face(11, Font.Normal)
            color: OrvanelPalette.vMenuBarText
        }
        MouseArea {
            id: hideArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                menu.visible = false;
                root.model.hideWidget();
            }
        }
    }
}
