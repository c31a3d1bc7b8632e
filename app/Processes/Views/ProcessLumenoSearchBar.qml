// The complete list's search field: follows the text as it is typed, with a clear button while it holds any.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    property string query
    property int processCount: 0
    property bool countKnown: true  // false: the family's count could not be read
    signal edited(string query)
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    implicitHeight: row.implicitHeight + 14 + 9
    implicitWidth: 240

    Rectangle {
        x: 10
        y: 9
        width: root.width - 20
        height: row.implicitHeight + 14
        radius: 10
        color: root.palette.sunken
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 11
            anchors.rightMargin: 11
            spacing: 8
            Text {
                text: ProcessLumenoListLooks.symbol("magnifyingglass")
                font.family: ProcessLumenoListLooks.symbolFamily
                font.pixelSize: 14
                color: root.palette.inkFaint
            }
            TextField {
                activeFocusOnTab: true
                id: field
                objectName: "searchField"
                Layout.fillWidth: true
                text: root.query
                placeholderText: ProcessLumenoListLooks.searchPrompt(root.processCount, root.countKnown)
                placeholderTextColor: root.palette.inkFaint
                font: Lumeno.bricolage(Font.Normal, 12.5)
                color: root.palette.ink
                background: null
                padding: 0
                onTextEdited: root.edited(field.text)
            }
            AbstractButton {
                objectName: "clearSearch"
                visible: root.query !== ""
                focusPolicy: Qt.TabFocus
                background: null
                contentItem: Text {
                    text: ProcessLumenoListLooks.symbol("xmark.circle.fill")
                    font.family: ProcessLumenoListLooks.symbolFamily
                    font.pixelSize: 14
                    color: root.palette.inkFaint
                }
                onClicked: root.edited("")
            }
        }
    }
}
