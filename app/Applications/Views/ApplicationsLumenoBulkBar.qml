// The dark bar over the manager card's bottom edge while applications are ticked and no batch is open: how many,
// what they weigh, "Tout décocher" and "Désinstaller proprement". Its two colours are the same in both appearances.
// It comes in from the bottom with a fade and leaves the same way, its last texts kept meanwhile; 16 points in
// from each side of the card.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property ApplicationsLumenoContent page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property color barBG: Qt.rgba(0.09, 0.08, 0.055, 1)
    readonly property color barFG: Qt.rgba(0.96, 0.945, 0.91, 1)
    readonly property list<real> curve: LumenoControls.curve
    readonly property bool present: root.page.showsBulkBar && !root.page.showsLoader
    readonly property applicationsLumenoBulkBar look: root.page.bulkBar
    property applicationsLumenoBulkBar shown
    onLookChanged: if (root.present) root.shown = root.look
    onPresentChanged: if (root.present) root.shown = root.look
    Component.onCompleted: root.shown = root.look

    implicitHeight: body.height
    height: body.height
    visible: root.opacity > 0
    opacity: root.present ? 1 : 0
    // Out past the bottom edge while hidden.
    property real drop: root.present ? 0 : body.height + 14
    Behavior on opacity {
        enabled: !V5Motion.reduce
        NumberAnimation { duration: 160; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
    }
    Behavior on drop {
        enabled: !V5Motion.reduce
        NumberAnimation { duration: 160; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
    }

    Item {
        id: body
        objectName: "bulkBarBody"
        x: 16
        y: root.drop
        width: root.width - 32
        height: row.implicitHeight + 18
        V5DropShadow {
            anchors.fill: parent
            anchors.margins: -extent
            radius: 12
            blur: 16
            offsetY: 8
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        V5Shape {
            objectName: "bulkBarGround"
            anchors.fill: parent
            radius: 12
            continuous: true
            fill: root.barBG
        }
        RowLayout {
            id: row
            x: 15
            y: 9
            width: parent.width - 30
            spacing: 12
            RowLayout {
                objectName: "bulkSummary"
                spacing: 0
                Text {
                    objectName: "bulkCount"
                    Layout.alignment: Qt.AlignBaseline
                    text: root.shown.count
                    textFormat: Text.PlainText
                    font: Lumeno.spline(Font.Bold, 13)
                    color: root.barFG
                }
                Text {
                    objectName: "bulkSeparator"
                    Layout.alignment: Qt.AlignBaseline
                    text: root.shown.separator
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.Normal, 12.5)
                    color: root.barFG
                }
                Text {
                    objectName: "bulkTotal"
                    Layout.alignment: Qt.AlignBaseline
                    text: root.shown.total
                    textFormat: Text.PlainText
                    font: Lumeno.spline(Font.DemiBold, 12)
                    color: root.barFG
                }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            LumenoPress {
                objectName: "uncheckAllButton"
                Accessible.name: root.shown.uncheckAll
                onClicked: root.page.uncheckAll()
                contentItem: Item {
                    implicitWidth: uncheckLabel.implicitWidth + 24
                    implicitHeight: uncheckLabel.implicitHeight + 12
                    V5Shape {
                        anchors.fill: parent
                        radius: 8
                        continuous: true
                        fill: Qt.rgba(root.barFG.r, root.barFG.g, root.barFG.b, 0.16)
                    }
                    Text {
                        id: uncheckLabel
                        anchors.centerIn: parent
                        text: root.shown.uncheckAll
                        textFormat: Text.PlainText
                        font: Lumeno.bricolage(Font.DemiBold, 12)
                        color: root.barFG
                    }
                }
            }
            LumenoPress {
                objectName: "bulkUninstallButton"
                Accessible.name: root.shown.uninstall
                onClicked: root.page.startBulk()
                contentItem: Item {
                    implicitWidth: uninstallRow.implicitWidth + 26
                    implicitHeight: uninstallRow.implicitHeight + 12
                    V5Shape {
                        anchors.fill: parent
                        radius: 8
                        continuous: true
                        fill: root.palette.amber
                    }
                    Row {
                        id: uninstallRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.page.glyph("trash")
                            font.family: "Material Icons"
                            font.pixelSize: 12
                            color: root.palette.onAmber
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.shown.uninstall
                            textFormat: Text.PlainText
                            font: Lumeno.bricolage(Font.Bold, 12)
                            color: root.palette.onAmber
                        }
                    }
                }
            }
        }
    }
}
