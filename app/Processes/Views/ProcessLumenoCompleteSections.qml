// The complete list: the rows that pass the search, the opened one followed by its busiest processes, or one
// sentence when none passes. Gestures are handed up by group id.
import QtQuick
import QtQuick.Layouts
import Orvanel

ColumnLayout {
    id: root
    property bool isDark: false
    property var rows: []
    property string query
    property bool unread: false  // the family could not be read: its line instead of "nothing here"
    property string expandedID
    property var lines: []  // of the opened group's live copy
    property var checked: []
    property string selectedID
    property string hoveredID
    signal tapped(string id)
    signal tickToggled(string id)
    signal pointerEntered(string id)
    signal pointerLeft(string id)

    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    spacing: 2

    Repeater {
        model: ProcessLumenoRowModel { rows: root.rows }
        delegate: ColumnLayout {
            id: entry
            required property var row
            readonly property var modelData: entry.row
            Layout.fillWidth: true
            spacing: 0
            ProcessLumenoCompleteRow {
                objectName: "row:" + entry.modelData.id
                Layout.fillWidth: true
                isDark: root.isDark
                row: entry.modelData
                ticked: root.checked.indexOf(entry.modelData.id) >= 0
                expanded: root.expandedID === entry.modelData.id
                isSelected: root.selectedID === entry.modelData.id
                isHovered: root.hoveredID === entry.modelData.id
                onTapped: root.tapped(entry.modelData.id)
                onTickToggled: root.tickToggled(entry.modelData.id)
                onPointerEntered: root.pointerEntered(entry.modelData.id)
                onPointerLeft: root.pointerLeft(entry.modelData.id)
            }
            Repeater {
                model: root.expandedID === entry.modelData.id ? root.lines : []
                delegate: ProcessLumenoChildRow {
                    required property var modelData
                    objectName: "line:" + modelData.pid
                    Layout.fillWidth: true
                    isDark: root.isDark
                    line: modelData
                }
            }
        }
    }
    Text {
        objectName: "emptyText"
        visible: root.rows.length === 0
        Layout.fillWidth: true
        Layout.topMargin: 36
        Layout.bottomMargin: 36
        horizontalAlignment: Text.AlignHCenter
        text: ProcessLumenoListLooks.emptyText(root.query, root.unread)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Lumeno.bricolage(Font.Normal, 12)
        color: root.palette.inkFaint
    }
}
