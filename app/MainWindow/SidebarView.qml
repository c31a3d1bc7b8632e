// The first-generation navigation column: brand, health score, the two sections of pages, the account and
// settings items under a hairline, and the agent's connection with the command bar's hot key. It keeps no state:
// it reads the agent's status and writes the selection.
import QtQuick
import Orvanel

Item {
    id: root
    required property SidebarStatus status
    // The raw value of the page shown ("nav.overview"); an item writes it.
    required property string selection
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property bool reduceMotion: V5Motion.reduce

    signal selected(string rawValue)

    implicitWidth: SidebarLooks.width

    Rectangle {
        anchors.fill: parent
        color: root.palette.card
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: root.palette.hairline
    }

    // A window too short for every item scrolls the column rather than laying the bottom block over the pages.
    Flickable {
        id: scroller
        objectName: "sidebarScroller"
        anchors.fill: parent
        anchors.rightMargin: 10
        contentWidth: width
        contentHeight: column.height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // The bottom block placed by bindings under the pages, at the foot of a tall window: a Column would move
        // it at the next polish when its height changes (the agent's state beside or over the keycap), inside the
        // frame that shows the change, and the moved items then ask for a second frame.
        Item {
            id: column
            width: scroller.width
            height: bottomBlock.y + bottomBlock.height

            Column {
                id: topBlock
                width: column.width

                // Brand.
                Item {
                    width: column.width
                    height: 34 + brand.height + 14
                    Row {
                        id: brand
                        x: 14
                        y: 34
                        spacing: 10
                        LumenoOwl {
                            objectName: "brandOwl"
                            anchors.verticalCenter: parent.verticalCenter
                            size: 34
                            mood: "normal"
                            hull: root.palette.ink
                            blinks: true
                            isDark: root.isDark
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Orvanel"
                            font: Lumeno.bricolage(Font.ExtraBold, 18, -0.3)
                            color: root.palette.ink
                        }
                    }
                }

                // Health score.
                Item {
                    width: column.width
                    height: chip.height + 4
                    V5Shape {
                        id: chip
                        x: 10
                        width: parent.width - 20
                        height: scoreRow.height + 16
                        radius: 10
                        continuous: true
                        fill: root.palette.sunken
                        Item {
                            id: scoreRow
                            x: 12
                            width: parent.width - 24
                            height: Math.max(healthLabel.height, scoreValue.height)
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                id: healthLabel
                                anchors.verticalCenter: parent.verticalCenter
                                text: "SANTÉ"
                                font: Lumeno.bricolage(Font.ExtraBold, 9.5, 1.6)
                                color: root.palette.inkFaint
                            }
                            LumenoRollingNumber {
                                id: scoreValue
                                objectName: "score"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: SidebarLooks.scoreText(root.status.hasScore, root.status.score)
                                bandOnly: true
                                font: Lumeno.spline(Font.Bold, 17)
                                color: SidebarLooks.scoreColor(root.status.hasScore, root.status.score, root.isDark)
                                duration: 300
                            }
                        }
                    }
                }

                Repeater {
                    model: [0, 1]
                    delegate: section
                }
            }

            Item {
                id: bottomBlock
                width: column.width
                y: Math.max(topBlock.height, scroller.height - bottomBlock.height)
                height: 13 + bottomItems.height + footerBlock.height
                Item {
                    width: parent.width
                    height: 13
                    Rectangle {
                        x: 14
                        y: 6
                        width: parent.width - 28
                        height: 1
                        color: root.palette.hairline
                    }
                }
                Column {
                    id: bottomItems
                    y: 13
                    width: parent.width
                    Repeater {
                        model: SidebarLooks.section(2)
                        delegate: navItem
                    }
                }
                // The agent's connection and the command bar's hot key.
                Item {
                    id: footerBlock
                    y: 13 + bottomItems.height
                    width: parent.width
                    height: 8 + footerRow.height + 14
                    // The state and the keycap side by side; a keycap too long to sit beside it (the fallback
                    // "Ctrl+Alt+Espace") goes under it rather than over it.
                    Item {
                        id: footerRow
                        readonly property bool stacks: statusGroup.width + 8 + keycap.width > footerRow.width
                        x: 16
                        y: 8
                        width: parent.width - 32
                        height: footerRow.stacks ? statusGroup.height + 6 + keycap.height
                                                 : Math.max(statusGroup.height, keycap.height)
                        // Sized by bindings, not a Row: a Row takes its width at the next polish, inside the frame
                        // that shows the new state, and the keycap it moves then asks for a second frame.
                        Item {
                            id: statusGroup
                            y: footerRow.stacks ? 0 : (footerRow.height - statusGroup.height) / 2
                            width: 7 + 7 + connectionState.implicitWidth
                            height: Math.max(7, connectionState.implicitHeight)
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 7
                                height: 7
                                radius: 3.5
                                color: root.status.isConnected ? root.palette.good : root.palette.alert
                            }
                            Text {
                                id: connectionState
                                objectName: "connectionState"
                                x: 7 + 7
                                text: root.status.isConnected ? "EN DIRECT" : "ARRÊTÉ"
                                font: Lumeno.bricolage(Font.Bold, 9.5, 1.1)
                                color: root.status.isConnected ? root.palette.good : root.palette.alert
                            }
                        }
                        LumenoKbd {
                            id: keycap
                            objectName: "hotKeyCap"
                            x: footerRow.stacks ? 0 : footerRow.width - keycap.width
                            y: footerRow.stacks ? statusGroup.height + 6 : (footerRow.height - keycap.height) / 2
                            text: SidebarLooks.hotKey
                            isDark: root.isDark
                        }
                    }
                }
            }
        }
    }

    Component {
        id: section
        Column {
            required property int modelData
            readonly property var pages: SidebarLooks.section(modelData)
            width: column.width
            spacing: 1
            visible: pages.length > 0
            Item {
                width: parent.width
                height: 16 + sectionTitle.height + 5
                Text {
                    id: sectionTitle
                    x: 16
                    y: 16
                    text: SidebarLooks.groupTitle(modelData)
                    font: Lumeno.bricolage(Font.ExtraBold, 9.5, 1.6)
                    color: root.palette.inkFaint
                }
            }
            Repeater {
                model: parent.pages
                delegate: navItem
            }
        }
    }

    Component {
        id: navItem
        Item {
            id: item
            required property var modelData
            readonly property bool isSelected: root.selection === modelData.rawValue
            objectName: "item:" + modelData.rawValue
            width: column.width
            height: itemRow.height + 14
            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            Accessible.onPressAction: root.selected(item.modelData.rawValue)
            Accessible.name: modelData.title

            V5Shape {
                objectName: "highlight"
                x: 6
                width: parent.width - 12
                height: parent.height
                radius: 9
                continuous: true
                fill: root.palette.amberWash
                opacity: item.isSelected ? 1 : 0
                Behavior on opacity {
                    enabled: !root.reduceMotion
                    NumberAnimation {
                        duration: 120
                        easing.type: Easing.BezierSpline; easing.bezierCurve: LumenoControls.curve
                    }
                }
            }
            Row {
                id: itemRow
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Item {
                    width: 16
                    height: 16
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        anchors.centerIn: parent
                        text: item.modelData.glyph
                        font: SidebarLooks.symbolFont(12.5, item.isSelected)
                        color: item.isSelected ? root.palette.amberDeep : root.palette.inkSoft
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: item.modelData.title
                    font: Lumeno.bricolage(item.isSelected ? Font.DemiBold : Font.Medium, 13)
                    color: item.isSelected ? root.palette.ink : root.palette.inkSoft
                    elide: Text.ElideRight
                }
            }
            MouseArea {
                x: 6
                width: parent.width - 12
                height: parent.height
                onClicked: root.selected(item.modelData.rawValue)
            }
        }
    }
}
