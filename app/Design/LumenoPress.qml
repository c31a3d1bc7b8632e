// The persona family's press feedback on a button whose look is its content: the content shrinks to 0.97 about
// its centre while pressed and springs back, at once under Reduce Motion. No keyboard focus ring.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root

    focusPolicy: Qt.TabFocus
    padding: 0
    implicitWidth: root.implicitContentWidth
    implicitHeight: root.implicitContentHeight
    background: null
    // The look shrinks, not the button: the hit area stays as it is.
    property real pressScale: root.pressed ? 0.97 : 1
    Binding {
        target: root.contentItem
        property: "scale"
        value: root.pressScale
    }
    Behavior on pressScale {
        enabled: !V5Motion.reduce
        SpringAnimation {
            spring: root.pressed ? 8 : 4.5
            damping: 0.82
            epsilon: 0.001
        }
    }
}
