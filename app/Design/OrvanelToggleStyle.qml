// The first control set's on/off switch: a capsule track with a white knob 2 points inside either end, the
// toggle's label not drawn. The value is the owner's: a click asks for the other one through `toggled`, and the
// knob slides on a spring (response 0.25 s, damping 0.8) while the track's colour follows. Never takes focus.
import QtQuick
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root
    required property bool isOn
    signal toggled(bool isOn)

    // 0 off, 1 on: the spring's way from `motionFrom` to `motionTo` after `motionSeconds`.
    property real motionFrom: 0
    property real motionTo: 0
    property bool motionReady: false
    property real motionSeconds: OrvanelSwitchLooks.settleSeconds
    readonly property real position: root.motionFrom
                                     + (root.motionTo - root.motionFrom) * OrvanelSwitchLooks.progress(root.motionSeconds)

    focusPolicy: Qt.NoFocus
    implicitWidth: 36
    implicitHeight: 20
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.isOn
    onClicked: root.toggled(!root.isOn)
    Component.onCompleted: {
        root.motionFrom = root.isOn ? 1 : 0;
        root.motionTo = root.motionFrom;
        root.motionReady = true;
    }
    onIsOnChanged: {
        if (!root.motionReady)
            return;
        spring.stop();
        const from = root.position;
        root.motionFrom = from;
        root.motionTo = root.isOn ? 1 : 0;
        root.motionSeconds = 0;
        if (V5Motion.reduce)
            root.motionSeconds = OrvanelSwitchLooks.settleSeconds;
        else
            spring.start();
    }

    NumberAnimation {
        id: spring
        target: root
        property: "motionSeconds"
        from: 0
        to: OrvanelSwitchLooks.settleSeconds
        duration: OrvanelSwitchLooks.settleSeconds * 1000
    }

    contentItem: Item {
        V5Shape {
            id: track
            objectName: "track"
            anchors.centerIn: parent
            width: 36
            height: 20
            capsule: true
            continuous: true
            fill: OrvanelSwitchLooks.track(root.position)
        }
        Item {
            id: knob
            objectName: "knob"
            width: 16
            height: 16
            x: track.x + (track.width - knob.width) / 2 + 8 * (2 * root.position - 1)
            anchors.verticalCenter: track.verticalCenter

            V5DropShadow {
                anchors.fill: parent
                anchors.margins: -extent
                capsule: true
                blur: 1.5
                offsetY: 1
                color: OrvanelSwitchLooks.knobShadow
            }
            V5Shape {
                anchors.fill: parent
                capsule: true
                fill: "white"
            }
        }
    }
}
