// One fact of the inspector: the label whole, a dotted leader taking the width left, and the value on one line,
// cut with an ellipsis at its end; only the value takes the alert colour when it warns.
import QtQuick
import QtQuick.Layouts
import Orvanel

// The line takes the width it is given and asks for none, so the value's limit never feeds back into it.
Item {
    id: root
    required property string label
    required property string value
    property bool warn: false
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    implicitHeight: line.implicitHeight

    RowLayout {
    id: line
    width: root.width
    spacing: 6

    Text {
        id: label
        objectName: "factLabel"
        Layout.alignment: Qt.AlignBaseline
        Layout.minimumWidth: label.implicitWidth
        text: root.label
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.Normal, 11.5)
        color: root.palette.inkSoft
    }
    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.preferredWidth: 0
        Layout.alignment: Qt.AlignBaseline
        implicitHeight: 1
        baselineOffset: -2
        DotLineX {
            objectName: "leader"
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            y: -3
            color: root.palette.hairline
        }
    }
    Text {
        objectName: "factValue"
        Layout.alignment: Qt.AlignBaseline
        Layout.preferredWidth: implicitWidth
        Layout.maximumWidth: Math.max(0, root.width - label.implicitWidth - 2 * line.spacing)
        Layout.minimumWidth: 0
        text: root.value
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Lumeno.spline(Font.DemiBold, 11)
        color: root.warn ? root.palette.alert : root.palette.ink
    }
}
}
