// The persona family's button in one of five variants ("ink", "amber", "secondary", "ghost", "danger"): the
// label in Bricolage SemiBold 13 on the variant's fill with its outline, clipped to radius 11. Pressed, it shrinks
// to 0.96 about its centre in 0.12 s; Reduce Motion, read at the press, keeps it still.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Button {
    id: root
    property string variant: "ink"
    property bool isDark: false
    readonly property lumenoControlLook look: LumenoControls.button(root.variant, root.isDark)

    focusPolicy: Qt.TabFocus
    leftPadding: 17
    rightPadding: 17
    topPadding: 10
    bottomPadding: 10
    implicitWidth: root.implicitContentWidth + root.leftPadding + root.rightPadding
    implicitHeight: root.implicitContentHeight + root.topPadding + root.bottomPadding
    font: Lumeno.bricolage(Font.DemiBold, 13)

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
        radius: 11
        continuous: true
        fill: root.look.fill
        stroke: root.look.outline
        strokeWidth: 1
        clip: true
    }
}
