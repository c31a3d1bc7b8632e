// The workbench button: the caller's label in Archivo SemiBold 13 padded 16 across and 9 down, on a continuous
// rounded rectangle of radius 3 outlined 1 point (centred on the edge): ochre with an ochreDeep outline and onOchre
// text when `primary`, else paper, hairline and ink. At 85 % opacity while pressed, at once; no focus frame.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.Button {
    id: root
    property bool primary: false
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    leftPadding: 16
    rightPadding: 16
    topPadding: 9
    bottomPadding: 9
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    opacity: root.down ? 0.85 : 1
    font: Lumeno.archivo(Font.DemiBold, 13)

    contentItem: Text {
        objectName: "buttonLabel"
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.primary ? root.palette.onOchre : root.palette.benchInk
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Item {
        V5Shape {
            objectName: "buttonFill"
            anchors.fill: parent
            radius: 3
            continuous: true
            fill: root.primary ? root.palette.ochre : root.palette.paper
        }
        // Centred on the outline: half of the line outside the fill.
        V5Shape {
            objectName: "buttonOutline"
            anchors.fill: parent
            anchors.margins: -0.5
            radius: 3.5
            continuous: true
            stroke: root.primary ? root.palette.ochreDeep : root.palette.benchHairline
            strokeWidth: 1
        }
    }
}
