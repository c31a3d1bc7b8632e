// A single-line text entry: recessed, with caret, selection and focus ring in the page's tone. The text is the
// caller's: every keystroke is handed up through texteEdited and comes back through `texte`.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.TextField {
    activeFocusOnTab: true
    id: root
    property string invite
    property string texte
    property var accessibilityLabel  // undefined: the placeholder is announced
    signal texteEdited(string texte)
    readonly property v5TextFieldLook look: V5ControlLooks.textField(root.V5Env.hasV5DomainTone, root.V5Env.v5DomainTone,
                                                                     root.activeFocus, root.V5Env.v5IsDark,
                                                                     Screen.devicePixelRatio, root.accessibilityLabel,
                                                                     root.invite)

    text: root.texte
    onTextEdited: root.texteEdited(root.text)
    placeholderText: root.invite
    placeholderTextColor: root.look.placeholderColor
    font: root.look.font
    color: root.look.textColor
    selectionColor: root.look.tone
    leftPadding: root.look.paddingX
    rightPadding: root.look.paddingX
    topPadding: root.look.paddingY
    bottomPadding: root.look.paddingY
    implicitWidth: Math.max(root.contentWidth, placeholder.implicitWidth) + root.leftPadding + root.rightPadding
    implicitHeight: root.contentHeight + root.topPadding + root.bottomPadding
    verticalAlignment: TextInput.AlignVCenter
    Accessible.name: root.look.accessibleName

    cursorDelegate: Rectangle {
        width: 1
        color: root.look.tone
        visible: root.cursorVisible
    }

    Text {
        id: placeholder
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
        text: root.placeholderText
        font: root.font
        color: root.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        visible: root.length === 0 && root.preeditText.length === 0
        Accessible.ignored: true
    }

    background: V5Shape {
        radius: root.look.radius
        fill: root.look.fill
        stroke: root.look.ringColor
        strokeWidth: root.look.ringWidth

        Behavior on stroke {
            ColorAnimation {
                duration: V5Motion.focusRingDuration
                easing.type: Easing.OutQuad
            }
        }
        Behavior on strokeWidth {
            NumberAnimation {
                duration: V5Motion.focusRingDuration
                easing.type: Easing.OutQuad
            }
        }
    }
}
