// One domain tab: its standing's dot and measure, its title, and its caption (the standing's word when the caption
// is long), tinted when the domain needs a decision and raised when it is on the stage.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5SecurityContent page
    required property var tab
    readonly property var sizes: V5SecurityLooks.sizes
    readonly property color tone: V5SecurityLooks.standingTone(root.tab.standing, root.V5Env.v5IsDark)

    implicitHeight: column.implicitHeight + 2 * root.sizes.tabPaddingY
    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.name: root.tab.accessibilityLabel
    Accessible.selected: root.tab.isOpen
    Accessible.onPressAction: root.page.openDomain(root.tab.domain)

    Rectangle {
        anchors.fill: parent
        radius: root.sizes.deskRadius
        color: root.tab.isOpen ? root.V5Env.tokens.raised
                               : root.tab.needsDecision ? V5SecurityLooks.withAlpha(root.tone, 0.1)
                                                        : V5SecurityLooks.withAlpha(root.V5Env.tokens.surface, 0.7)
        border.width: root.tab.isOpen ? 2 : V5Looks.hairline(Screen.devicePixelRatio)
        border.color: root.tab.isOpen ? root.V5Env.tokens.strokeStrong
                                      : root.tab.needsDecision ? V5SecurityLooks.withAlpha(root.tone, 0.45)
                                                               : root.V5Env.tokens.stroke
    }
    Column {
        id: column
        x: root.sizes.tabPaddingX
        y: root.sizes.tabPaddingY
        width: root.width - 2 * root.sizes.tabPaddingX
        spacing: 4

        Item {
            width: column.width
            height: Math.max(dot.height, measure.implicitHeight)

            V5StatusDot {
                id: dot
                anchors.verticalCenter: parent.verticalCenter
                status: root.tab.status
                side: 8
            }
            Text {
                id: measure
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.tab.measure
                font: V5SecurityLooks.label
                color: root.V5Env.tokens.ink2
            }
        }
        Text {
            width: column.width
            text: root.tab.title
            font: V5SecurityLooks.calloutStrong
            color: root.V5Env.tokens.ink
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(V5SecurityLooks.calloutStrong.pixelSize * 0.85)
        }
        Text {
            objectName: "tabCaption"
            width: column.width
            text: root.tab.caption
            font: V5SecurityLooks.labelRegular
            color: root.tab.needsDecision ? V5SecurityLooks.standingInk(root.tab.standing, root.V5Env.v5IsDark)
                                          : root.V5Env.tokens.ink2
            elide: Text.ElideRight
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.page.openDomain(root.tab.domain)
    }
}
