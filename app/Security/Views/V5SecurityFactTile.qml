// One fact of the domain on the stage: its label and value; a fact with a detail opens it, and shows a chevron
// and a ring while it is open. Folds follow the page's curve, at once under Reduce Motion.
import QtQuick
import Orvanel

V5Panel {
    id: root
    required property V5SecurityContent page
    required property var tile
    readonly property var sizes: V5SecurityLooks.sizes

    radius: root.sizes.deskRadius
    implicitHeight: Math.max(texts.implicitHeight, chevron.visible ? chevron.height + 2 : 0) + 2 * root.sizes.deskPadding
    Accessible.role: root.tile.hasDetail ? Accessible.Button : Accessible.StaticText
    activeFocusOnTab: root.tile.hasDetail
    Accessible.name: root.tile.accessibilityLabel
    Accessible.description: root.tile.accessibilityHint
    Accessible.selected: root.tile.isOpen
    Accessible.onPressAction: root.page.toggleFact(root.tile.key)

    Column {
        id: texts
        x: root.sizes.deskPadding
        y: root.sizes.deskPadding
        width: root.width - 2 * root.sizes.deskPadding - (chevron.visible ? chevron.width + 8 : 0)
        spacing: 2

        Text {
            width: texts.width
            text: root.tile.label
            font: V5SecurityLooks.calloutStrong
            color: root.V5Env.tokens.ink
            wrapMode: Text.Wrap
        }
        Text {
            width: texts.width
            text: root.tile.value
            font: V5SecurityLooks.labelRegular
            color: root.tile.isOpen ? V5SecurityLooks.greenInk(root.V5Env.v5IsDark) : root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
        }
    }
    Text {
        id: chevron
        objectName: "tileChevron"
        visible: root.tile.hasDetail
        anchors.right: parent.right
        anchors.rightMargin: root.sizes.deskPadding
        y: root.sizes.deskPadding + 2
        text: V5SecurityLooks.chevronGlyph
        font: V5SecurityLooks.glyphFont
        color: root.tile.isOpen ? V5SecurityLooks.greenColor(root.V5Env.v5IsDark) : root.V5Env.tokens.ink2
        rotation: root.tile.isOpen ? 90 : 0
        Behavior on rotation {
            enabled: !V5Motion.reduce
            NumberAnimation {
                duration: root.sizes.foldDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5SecurityLooks.foldCurve
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.sizes.deskRadius
        color: "transparent"
        border.width: root.tile.isOpen ? 1.5 : 0
        border.color: V5SecurityLooks.withAlpha(V5SecurityLooks.greenColor(root.V5Env.v5IsDark), 0.45)
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.tile.hasDetail
        cursorShape: root.tile.hasDetail ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.page.toggleFact(root.tile.key)
    }
}
