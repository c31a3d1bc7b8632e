// The persona family's chip: the label in Bricolage SemiBold 12 on a card-coloured tile with a hairline outline,
// or on amber without outline when prominent. Pressed, it shrinks to 0.96 in 0.12 s (still under Reduce Motion,
// read at the press). Not clipped.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Button {
    id: root
    property bool prominent: false
    property bool isDark: false
    readonly property lumenoControlLook look: LumenoControls.chip(root.prominent, root.isDark)

    focusPolicy: Qt.TabFocus
    leftPadding: 13
    rightPadding: 13
    topPadding: 7
    bottomPadding: 7
    implicitWidth: root.implicitContentWidth + root.leftPadding + root.rightPadding
    implicitHeight: root.implicitContentHeight + root.topPadding + root.bottomPadding
    font: Lumeno.bricolage(Font.DemiBold, 12)

    LumenoPressScale { target: root }

    contentItem: Text {
        objectName: "label"
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.look.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: V5Shape {
        objectName: "ground"
        radius: 9
        continuous: true
        fill: root.look.fill
        stroke: root.look.outline
        strokeWidth: 1
    }
}
