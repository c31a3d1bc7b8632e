// The workbench single-line field: the text in Archivo 13 padded 14 across and 9 down, on paper in a continuous
// rounded rectangle of radius 7; its prompt, while the text is empty, in Newsreader Italic 13 in inkFaint. The
// border (centred on the outline) is hairline 1 point, and ochre 1.5 points under a 3-point ochreWash ring while
// the field has the keyboard; focus changes are not animated. The text is the owner's to bind: every keystroke
// is in `text` (textEdited tells it).
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.TextField {
    activeFocusOnTab: true
    id: root
    property bool isDark: false
    readonly property bool focused: root.activeFocus
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    leftPadding: 14
    rightPadding: 14
    topPadding: 9
    bottomPadding: 9
    implicitWidth: Math.max(contentWidth, prompt.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(contentHeight, prompt.implicitHeight) + topPadding + bottomPadding
    font: Lumeno.archivo(Font.Normal, 13)
    color: root.palette.benchInk
    selectionColor: root.palette.ochreWash
    selectedTextColor: root.palette.benchInk
    verticalAlignment: TextInput.AlignVCenter
    maximumLength: 1000000

    Text {
        id: prompt
        objectName: "fieldPrompt"
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: root.height - root.topPadding - root.bottomPadding
        visible: root.text.length === 0 && root.preeditText.length === 0
        text: root.placeholderText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        font: Lumeno.newsreaderItalic(13)
        color: root.palette.benchInkFaint
    }

    background: Item {
        V5Shape {
            objectName: "fieldFill"
            anchors.fill: parent
            radius: 7
            continuous: true
            fill: root.palette.paper
        }
        V5Shape {
            objectName: "fieldBorder"
            readonly property real line: root.focused ? 1.5 : 1
            anchors.fill: parent
            anchors.margins: -line / 2
            radius: 7 + line / 2
            continuous: true
            stroke: root.focused ? root.palette.ochre : root.palette.benchHairline
            strokeWidth: line
        }
        V5Shape {
            objectName: "fieldHalo"
            visible: root.focused
            anchors.fill: parent
            anchors.margins: -1.5
            radius: 8.5
            continuous: true
            stroke: root.palette.ochreWash
            strokeWidth: 3
        }
    }
}
