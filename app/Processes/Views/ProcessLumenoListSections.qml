// The simple list: the watched program alone, the pinned applications, then the others by cost; the shimmering
// waiting sentence while nothing is captured. Gestures are handed up by group id.
import QtQuick
import QtQuick.Layouts
import Orvanel

ColumnLayout {
    id: root
    property bool isDark: false
    // {watched: a row or null, pinned: [rows], byCost: [rows], waits: bool, unreadText: the applications not read}
    property var sections: ({watched: null, pinned: [], byCost: [], waits: true, unreadText: ""})
    property var pins: []
    property string selectedID
    property string hoveredID
    signal select(string id)
    signal quit(string id)
    signal pin(string id)
    signal relaunch(string id)
    signal normal(string id)
    signal pointerEntered(string id)
    signal pointerLeft(string id)

    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    spacing: 2

    component SimpleRow: ProcessLumenoRow {
        Layout.fillWidth: true
        isDark: root.isDark
        isPinned: root.pins.indexOf(row.id) >= 0
        isSelected: root.selectedID === row.id
        isHovered: root.hoveredID === row.id
        onSelected: root.select(row.id)
        onQuitRequested: root.quit(row.id)
        onPinRequested: root.pin(row.id)
        onRelaunchRequested: root.relaunch(row.id)
        onNormalRequested: root.normal(row.id)
        onPointerEntered: root.pointerEntered(row.id)
        onPointerLeft: root.pointerLeft(row.id)
    }

    ProcessLumenoSectionLabel {
        objectName: "watchHeading"
        Layout.fillWidth: true
        visible: !!root.sections.watched
        isDark: root.isDark
        title: "À SURVEILLER"
        tint: root.palette.amberDeep
    }
    Loader {
        Layout.fillWidth: true
        active: !!root.sections.watched
        visible: active
        sourceComponent: Rectangle {
            objectName: "watchRow"
            implicitHeight: watched.implicitHeight
            radius: 10
            color: Qt.alpha(root.palette.amberWash, 0.6)
            SimpleRow {
                id: watched
                width: parent.width
                row: root.sections.watched
            }
        }
    }
    ProcessLumenoSectionLabel {
        objectName: "pinnedHeading"
        Layout.fillWidth: true
        visible: root.sections.pinned.length > 0
        isDark: root.isDark
        title: "ÉPINGLÉS"
        tint: root.palette.amberDeep
    }
    Repeater {
        model: ProcessLumenoRowModel { rows: root.sections.pinned }
        delegate: SimpleRow {
            objectName: "row:" + row.id
        }
    }
    ProcessLumenoSectionLabel {
        objectName: "byCostHeading"
        Layout.fillWidth: true
        isDark: root.isDark
        title: "PAR COÛT"
        tint: root.palette.inkFaint
    }
    Text {
        objectName: "appsUnread"
        visible: text.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        text: root.sections.unreadText || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Lumeno.spline(Font.Normal, 10.5)
        color: root.palette.inkFaint
    }
    Repeater {
        model: ProcessLumenoRowModel { rows: root.sections.byCost }
        delegate: SimpleRow {
            objectName: "row:" + row.id
        }
    }
    ColumnLayout {
        objectName: "waiting"
        visible: root.sections.waits
        Layout.fillWidth: true
        Layout.topMargin: 40
        Layout.bottomMargin: 40
        spacing: 8
        LumenoShimmerText {
            Layout.alignment: Qt.AlignHCenter
            text: ProcessLumenoListLooks.waitingText
            isDark: root.isDark
        }
    }
}
