// One group of the complete list in fixed columns: tick (a padlock where the group cannot be quit), opener, icon,
// name with its signature dot and marks over the knowledge table's line, processor, memory, owner and count.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    required property var row
    property bool ticked: false
    property bool expanded: false
    property bool isSelected: false
    property bool isHovered: false
    signal tapped()
    signal tickToggled()
    signal pointerEntered()
    signal pointerLeft()

    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property var look: ProcessLumenoListLooks.background(root.isSelected, root.isHovered, true)
    implicitHeight: content.implicitHeight + 10
    implicitWidth: content.implicitWidth + 20

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        radius: 9
        color: Qt.alpha(root.palette.amberWash, root.look.washOpacity)
        border.width: root.look.stroked ? 1.5 : 0
        border.color: root.look.stroked ? root.palette.amber : "transparent"
    }
    TapHandler {
        onTapped: root.tapped()
    }
    HoverHandler {
        onHoveredChanged: hovered ? root.pointerEntered() : root.pointerLeft()
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: 9

        Item {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            AbstractButton {
                objectName: "tickBox"
                anchors.fill: parent
                visible: root.row.canQuit
                focusPolicy: Qt.TabFocus
                opacity: ProcessLumenoListLooks.tickOpacity(root.ticked, root.isHovered)
                background: null
                contentItem: Text {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: ProcessLumenoListLooks.symbol(root.ticked ? "checkmark.square.fill" : "square")
                    font.family: ProcessLumenoListLooks.symbolFamily
                    font.pixelSize: 17
                    color: root.ticked ? root.palette.amber : root.palette.inkFaint
                }
                onClicked: root.tickToggled()
            }
            Text {
                objectName: "padlock"
                anchors.centerIn: parent
                visible: !root.row.canQuit
                text: ProcessLumenoListLooks.symbol("lock.fill")
                font.family: ProcessLumenoListLooks.symbolFamily
                font.pixelSize: 13
                color: root.palette.inkFaint
                HoverHandler { id: padlockHover }
                ToolTip.visible: padlockHover.hovered && visible
                ToolTip.text: ProcessLumenoListLooks.padlockTip
            }
        }
        Text {
            objectName: "opener"
            text: ProcessLumenoListLooks.symbol("chevron.right")
            font.family: ProcessLumenoListLooks.symbolFamily
            font.pixelSize: 13
            color: root.palette.inkFaint
            rotation: root.expanded ? 90 : 0
        }
        LumenoAppIcon {
            name: root.row.name
            size: 22
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                spacing: 6
                Text {
                    objectName: "rowName"
                    Layout.fillWidth: true
                    Layout.minimumWidth: Math.min(implicitWidth, 120)
                    Layout.maximumWidth: implicitWidth
                    text: root.row.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: Lumeno.bricolage(Font.DemiBold, 12.5)
                    color: root.palette.ink
                }
                SignatureDot {
                    isDark: root.isDark
                    name: root.row.name
                    path: root.row.path
                }
                Repeater {
                    model: root.row.marks
                    delegate: Text {
                        id: mark
                        required property var modelData
                        required property int index
                        objectName: "mark:" + index
                        readonly property string symbolName: modelData.symbol
                        text: ProcessLumenoListLooks.symbol(modelData.symbol)
                        font.family: ProcessLumenoListLooks.symbolFamily
                        font.pixelSize: 11
                        color: modelData.tone === "alert" ? root.palette.alert : root.palette.amberDeep
                        HoverHandler { id: markHover }
                        ToolTip.visible: markHover.hovered
                        ToolTip.text: mark.modelData.help
                    }
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "rowExplanation"
                Layout.fillWidth: true
                visible: root.row.explanation !== ""
                text: root.row.explanation
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: Lumeno.bricolage(Font.Normal, 9.5)
                color: root.palette.inkFaint
            }
        }
        Text {
            objectName: "rowCpu"
            Layout.preferredWidth: 48
            horizontalAlignment: Text.AlignRight
            text: root.row.cpuText
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.DemiBold, 11.5)
            color: root.palette.ink
        }
        Text {
            objectName: "rowMemory"
            Layout.preferredWidth: 58
            horizontalAlignment: Text.AlignRight
            text: root.row.ram
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.DemiBold, 11.5)
            color: root.palette.ink
        }
        Text {
            objectName: "rowOwner"
            Layout.preferredWidth: 70
            horizontalAlignment: Text.AlignRight
            text: root.row.owner
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font: Lumeno.spline(Font.Normal, 10)
            color: root.palette.inkFaint
        }
        Text {
            objectName: "rowCount"
            Layout.preferredWidth: 64
            horizontalAlignment: Text.AlignRight
            text: root.row.count
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.Normal, 10)
            color: root.palette.inkFaint
        }
    }
}
