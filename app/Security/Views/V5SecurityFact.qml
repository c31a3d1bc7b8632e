// One labelled fact: the label in a column of its own, the value beside it, selectable and wrapping.
import QtQuick
import Orvanel

Item {
    id: root
    required property string label
    required property string value
    readonly property var sizes: V5SecurityLooks.sizes

    implicitWidth: root.sizes.factLabelWidth + root.sizes.factSpacing + valueText.implicitWidth
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)

    Text {
        id: labelText
        width: root.sizes.factLabelWidth
        text: root.label
        font: V5SecurityLooks.labelRegular
        color: root.V5Env.tokens.ink2
        wrapMode: Text.Wrap
    }
    TextEdit {
        id: valueText
        objectName: "factValue"
        x: root.sizes.factLabelWidth + root.sizes.factSpacing
        width: Math.max(0, root.width - valueText.x)
        text: root.value
        font: V5SecurityLooks.callout
        color: root.V5Env.tokens.ink2
        wrapMode: TextEdit.Wrap
        readOnly: true
        selectByMouse: true
        selectByKeyboard: true
        activeFocusOnPress: true
    }
}
