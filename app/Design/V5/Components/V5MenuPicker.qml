// A menu of mutually exclusive options drawn with the design system: the chosen option on a raised, outlined field
// with a down chevron, and the list in a raised popup. The choice is the caller's: `currentIndex` shows it and a
// pick asks for one through chosen(index).
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.ComboBox {
    id: root
    property v5Tone accent: root.V5Env.hasV5DomainTone ? root.V5Env.v5DomainTone : V5ControlLooks.defaultAccent
    signal chosen(int index)
    readonly property v5MenuPickerLook look: V5ControlLooks.menuPicker(root.accent, root.V5Env.v5IsDark,
                                                                       Screen.devicePixelRatio)

    font: root.look.font
    focusPolicy: Qt.TabFocus
    implicitWidth: Math.max(160, chevronText.implicitWidth + 2 * root.look.paddingX + 24)
    implicitHeight: root.look.minimumHeight
    leftPadding: root.look.paddingX
    rightPadding: root.look.paddingX + chevronText.implicitWidth + 4
    onActivated: (index) => root.chosen(index)

    background: V5Shape {
        objectName: "field"
        radius: root.look.radius
        fill: root.look.fill
        stroke: root.look.border
        strokeWidth: root.look.hairline
    }
    contentItem: Text {
        objectName: "chosenText"
        text: root.displayText
        textFormat: Text.PlainText
        font: root.look.font
        color: root.look.textColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: Text {
        id: chevronText
        objectName: "chevron"
        x: root.width - root.look.paddingX - width
        anchors.verticalCenter: parent.verticalCenter
        text: root.look.chevron
        font: root.look.chevronFont
        color: root.look.chevronColor
        Accessible.ignored: true
    }
    delegate: T.ItemDelegate {
        id: option
        required property int index
        required property var modelData
        width: ListView.view ? ListView.view.width : 0
        implicitHeight: root.look.minimumHeight
        leftPadding: root.look.paddingX
        rightPadding: root.look.paddingX
        highlighted: root.highlightedIndex === option.index
        text: option.modelData
        font: root.look.font
        contentItem: Text {
            text: option.text
            textFormat: Text.PlainText
            font: option.font
            color: root.look.textColor
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: V5Shape {
            radius: root.look.radius - 2
            fill: option.highlighted || option.index === root.currentIndex ? root.look.highlightFill : "transparent"
        }
    }
    // The open list takes the keyboard: Escape closes it (the field itself never takes the focus).
    popup: T.Popup {
        objectName: "menu"
        focus: true
        y: root.height + 4
        width: root.width
        implicitHeight: Math.min(list.contentHeight + 8, 320)
        padding: 4

        background: V5Shape {
            radius: root.look.radius
            fill: root.look.popupFill
            stroke: root.look.border
            strokeWidth: root.look.hairline
        }
        contentItem: ListView {
            id: list
            clip: true
            implicitHeight: list.contentHeight
            model: root.delegateModel
            currentIndex: root.highlightedIndex
        }
    }
}
