// One milestone of the onboarding's bar: the step's number on a disc and its short name, on a capsule raised for
// the current step. Any milestone, past or future, is pressed to go there.
import QtQuick
import Orvanel

Item {
    id: root
    required property var milestone
    required property v5OnboardingLook look
    signal clicked()

    objectName: "jalon-" + root.milestone.stepName
    implicitWidth: label.width + 16
    implicitHeight: label.height + 10
    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    Accessible.name: root.milestone.accessibilityLabel
    Accessible.selected: root.milestone.isCurrent
    Accessible.onPressAction: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.milestone.isCurrent ? root.look.raised : "transparent"
    }
    Row {
        id: label
        x: 8
        y: 5
        spacing: 4

        Rectangle {
            objectName: "disque"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            radius: 9
            color: root.milestone.isCurrent ? root.look.tone
                 : (root.milestone.isDone ? root.look.toneDone : root.look.sunken)
            Text {
                anchors.centerIn: parent
                text: root.milestone.number
                font: root.look.labelFont
                color: root.milestone.isCurrent ? root.look.canvas : root.look.ink2
                Accessible.ignored: true
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.milestone.name
            font: root.look.labelFont
            color: root.milestone.isCurrent ? root.look.ink : root.look.ink2
            Accessible.ignored: true
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
