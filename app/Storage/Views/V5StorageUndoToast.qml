// The storage page's toast on the bottom edge: the undo mark, what the gesture did and how it went,
// "Annuler · N s" while it can be taken back, and "Fermer", both in the amber accent. It rises from the
// bottom edge with a fade (at once under Reduce Motion) and is one element for accessibility.
import QtQuick
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool shown: false
    property string headline
    property string detail
    property bool offersUndo: false
    property string undoLabel
    signal undoRequested()
    signal closeRequested()
    readonly property v5UndoBannerLook look: V5ControlLooks.undoBanner(root.headline, 0, root.V5Env.v5IsDark)

    height: bannerRow.implicitHeight + 24
    y: root.shown ? root.parent.height - 16 - root.height : root.parent.height
    opacity: root.shown ? 1 : 0
    visible: root.shown || root.opacity > 0
    Accessible.role: Accessible.Grouping
    Accessible.name: root.headline + ". " + root.detail

    Behavior on y {
        enabled: !V5Motion.reduce
        NumberAnimation { duration: V5Motion.entranceDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: V5Motion.entrance }
    }
    Behavior on opacity {
        enabled: !V5Motion.reduce
        NumberAnimation { duration: V5Motion.entranceDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: V5Motion.entrance }
    }

    V5DropShadow {
        anchors.fill: parent
        anchors.margins: -extent
        radius: 17
        blur: 18
        offsetX: 0
        offsetY: 8
        color: root.V5Env.tokens.shadowColor
    }
    // The regular material: the banner's fill, let through a little.
    Rectangle {
        anchors.fill: parent
        radius: 17
        color: Qt.alpha(root.look.fill, 0.92)
        border.color: root.V5Env.tokens.stroke
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }
    RowLayout {
        id: bannerRow
        anchors.fill: parent
        anchors.margins: 12
        anchors.rightMargin: 12 + 86
        spacing: 12

        V5IconView {
            icon: root.look.icon
            box: 22
            glyph: 17
            tint: root.V5Env.tokens.ink2
        }
        Column {
            spacing: 1
            Layout.fillWidth: true

            Text {
                text: root.headline
                font: V5StorageLooks.bodyStrong
                color: root.V5Env.tokens.ink
                Accessible.ignored: true
            }
            Text {
                text: root.detail
                font: V5StorageLooks.plainLabel
                color: root.V5Env.tokens.ink2
                Accessible.ignored: true
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 16 }
        V5Button {
            objectName: "undoButton"
            visible: root.offersUndo
            role: "secondary"
            accent: V5StorageLooks.amber
            text: root.undoLabel
            onClicked: root.undoRequested()
        }
        V5Button {
            objectName: "closeButton"
            role: "quiet"
            accent: V5StorageLooks.amber
            text: "Fermer"
            onClicked: root.closeRequested()
        }
    }
}
