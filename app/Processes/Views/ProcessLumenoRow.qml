// One group of the simple list: icon, name with its pin, signature dot and marks, subtitle, weight bar, processor
// figure with its trend, memory, and the actions that show under the pointer (keeping their width when hidden).
// The row decides nothing: it draws the values it is given and calls back.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    required property var row
    property bool isPinned: false
    property bool isSelected: false
    property bool isHovered: false
    property bool offersRelaunch: root.row.runningApp === true
    signal selected()
    signal quitRequested()
    signal pinRequested()
    signal relaunchRequested()
    signal normalRequested()
    signal pointerEntered()
    signal pointerLeft()

    // Turns true once, when the bar is first shown, so the fill grows in once and later figures slide it.
    property bool drawn: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property var look: ProcessLumenoListLooks.background(root.isSelected, root.isHovered, false)

    implicitHeight: content.implicitHeight + 12
    implicitWidth: content.implicitWidth + 20

    function toneColor(tone) {
        return tone === "alert" ? root.palette.alert : root.palette.amberDeep
    }
    function washColor(tone) {
        return tone === "alert" ? root.palette.alertWash : root.palette.amberWash
    }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        radius: 10
        color: Qt.alpha(root.palette.amberWash, root.look.washOpacity)
        border.width: root.look.stroked ? 1.5 : 0
        border.color: root.look.stroked ? root.palette.amber : "transparent"
    }
    TapHandler {
        onTapped: root.selected()
    }
    HoverHandler {
        onHoveredChanged: hovered ? root.pointerEntered() : root.pointerLeft()
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        spacing: 10

        LumenoAppIcon {
            name: root.row.name
            size: 28
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            RowLayout {
                spacing: 6
                Text {
                    objectName: "pinMark"
                    visible: root.isPinned
                    text: ProcessLumenoListLooks.symbol("pin.fill")
                    font.family: ProcessLumenoListLooks.symbolFamily
                    font.pixelSize: 12
                    color: root.palette.amber
                }
                Text {
                    objectName: "rowName"
                    Layout.fillWidth: true
                    Layout.minimumWidth: Math.min(implicitWidth, 120)
                    Layout.maximumWidth: implicitWidth
                    text: root.row.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: Lumeno.bricolage(Font.DemiBold, 13.5)
                    color: root.palette.ink
                }
                SignatureDot {
                    isDark: root.isDark
                    name: root.row.name
                    path: root.row.path
                }
                Repeater {
                    model: root.row.marks
                    delegate: Rectangle {
                        id: mark
                        required property var modelData
                        required property int index
                        objectName: "mark:" + index
                        readonly property string symbolName: modelData.symbol
                        implicitWidth: 18
                        implicitHeight: 18
                        radius: 6
                        color: root.washColor(modelData.tone)
                        Text {
                            anchors.centerIn: parent
                            text: ProcessLumenoListLooks.symbol(mark.modelData.symbol)
                            font.family: ProcessLumenoListLooks.symbolFamily
                            font.pixelSize: 11
                            color: root.toneColor(mark.modelData.tone)
                        }
                        HoverHandler { id: markHover }
                        ToolTip.visible: markHover.hovered
                        ToolTip.text: mark.modelData.help
                    }
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "rowSubtitle"
                Layout.fillWidth: true
                text: root.row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Lumeno.spline(Font.Normal, 9)
                color: root.palette.inkFaint
            }
        }
        Item {
            id: bar
            objectName: "weightBar"
            Layout.preferredWidth: 130
            Layout.preferredHeight: 7
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: root.palette.sunken
            }
            Repeater {
                model: [0.25, 0.5, 0.75]
                delegate: Rectangle {
                    required property real modelData
                    x: bar.width * modelData
                    width: 1
                    height: bar.height
                    color: root.palette.hairline
                }
            }
            // The fill grows in over 0.65 s, then slides only into another quarter of the bar; any other new
            // width, and every one under Reduce Motion, is drawn at once. The animation is held here so that a
            // row removed mid-slide stops it.
            readonly property real target: ProcessLumenoListLooks.fillWidth(bar.width, root.row.weightFraction,
                                                                             root.drawn)
            property bool grown: false
            onTargetChanged: {
                const slides = !bar.grown || ProcessLumenoListLooks.fillSlides(fill.width, bar.target, bar.width)
                if (root.drawn) bar.grown = true
                if (V5Motion.reduce || !slides) {
                    slide.stop()
                    fill.width = bar.target
                    return
                }
                slide.to = bar.target
                slide.restart()
            }
            Rectangle {
                id: fill
                objectName: "weightFill"
                height: bar.height
                radius: height / 2
                color: root.palette.amber
                width: 3
            }
            NumberAnimation {
                id: slide
                target: fill
                property: "width"
                duration: 650
                easing.type: Easing.OutCubic
            }
            Component.onDestruction: slide.stop()
            HoverHandler { id: barHover }
            ToolTip.visible: barHover.hovered
            ToolTip.text: ProcessLumenoListLooks.weightHelp
            Component.onCompleted: root.drawn = true
        }
        // Placed by anchors from the right, not a layout: a layout would move the figure at the next polish, inside
        // the frame that shows a new figure or trend, and the moved items then ask for a second frame.
        Item {
            objectName: "rowCpuCell"
            Layout.fillWidth: false
            Layout.minimumWidth: 64
            Layout.maximumWidth: 64
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            implicitWidth: 64
            implicitHeight: Math.max(cpuFigure.implicitHeight, cpuUnit.implicitHeight, cpuTrend.implicitHeight)
            Text {
                id: cpuFigure
                objectName: "rowCpu"
                anchors.right: cpuUnit.left
                anchors.rightMargin: 3
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.cpuWhole
                textFormat: Text.PlainText
                font: Lumeno.spline(Font.DemiBold, 13)
                color: root.palette.ink
            }
            Text {
                id: cpuUnit
                objectName: "rowCpuUnit"
                anchors.right: cpuTrend.left
                anchors.rightMargin: 3
                anchors.verticalCenter: parent.verticalCenter
                text: "%"
                font: Lumeno.spline(Font.Normal, 9)
                color: root.palette.inkFaint
            }
            ProcessLumenoTrendArrow {
                id: cpuTrend
                objectName: "rowTrend"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                isDark: root.isDark
                trend: root.row.trend
                size: 9
            }
        }
        Text {
            objectName: "rowMemory"
            Layout.preferredWidth: 64
            horizontalAlignment: Text.AlignRight
            text: root.row.ram
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.DemiBold, 12)
            color: root.palette.ink
        }
        RowLayout {
            objectName: "actionCluster"
            Layout.fillWidth: false
            Layout.minimumWidth: 88
            Layout.maximumWidth: 88
            spacing: 5
            opacity: root.isHovered ? 1 : 0
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "quitButton"
                visible: root.row.canQuit
                focusPolicy: Qt.TabFocus
                leftPadding: 8
                rightPadding: 8
                topPadding: 4
                bottomPadding: 4
                contentItem: Text {
                    text: "Fermer"
                    font: Lumeno.bricolage(Font.DemiBold, 10.5)
                    color: root.palette.alert
                }
                background: Rectangle {
                    radius: 7
                    color: root.palette.alertWash
                }
                onClicked: root.quitRequested()
            }
            AbstractButton {
                id: more
                objectName: "moreButton"
                focusPolicy: Qt.TabFocus
                implicitWidth: 26
                implicitHeight: 22
                background: null
                contentItem: Item {
                    Rectangle {
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        radius: 7
                        color: root.palette.sunken
                        Text {
                            anchors.centerIn: parent
                            text: ProcessLumenoListLooks.symbol("ellipsis")
                            font.family: ProcessLumenoListLooks.symbolFamily
                            font.pixelSize: 14
                            color: root.palette.inkSoft
                        }
                    }
                }
                onClicked: menu.popup(more, 0, more.height)
                Menu {
                    id: menu
                    objectName: "rowMenu"
                    Instantiator {
                        model: ProcessLumenoListLooks.menuEntries(root.isPinned, root.offersRelaunch)
                        delegate: MenuItem {
                            required property string modelData
                            required property int index
                            objectName: "menuEntry:" + index
                            text: modelData
                            onTriggered: {
                                if (index === 0) root.pinRequested()
                                else if (modelData === "Relancer") root.relaunchRequested()
                                else root.normalRequested()
                            }
                        }
                        onObjectAdded: (index, object) => menu.insertItem(index, object)
                        onObjectRemoved: (index, object) => menu.removeItem(object)
                    }
                }
            }
        }
    }
}
