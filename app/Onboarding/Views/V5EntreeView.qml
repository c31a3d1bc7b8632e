// The first view right after the second-generation onboarding: the brand mark grows in and the sentence fades in
// while the first measurement is on its way; the window's content model ends it.
import QtQuick
import Orvanel

Rectangle {
    id: root
    property bool isDark: false
    property bool apparu: false
    readonly property v5EntreeLook look: V5OnboardingLooks.entree(root.isDark)
    signal shown()

    objectName: "V5EntreeView"
    color: root.look.canvas
    Accessible.role: Accessible.StaticText
    Accessible.name: root.look.title

    Component.onCompleted: {
        root.apparu = true;
        root.shown();
    }

    Column {
        anchors.centerIn: parent
        spacing: 16

        V5BrandMark {
            objectName: "marque"
            anchors.horizontalCenter: parent.horizontalCenter
            side: 64
            width: 64
            height: 64
            scale: root.apparu ? 1 : 0.94
            opacity: root.apparu ? 1 : 0

            Behavior on scale {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: V5OnboardingLooks.entranceDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5OnboardingLooks.stepCurve
                }
            }
            Behavior on opacity {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: V5OnboardingLooks.entranceDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5OnboardingLooks.stepCurve
                }
            }
        }
        Column {
            objectName: "textes"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            opacity: root.apparu ? 1 : 0

            Behavior on opacity {
                enabled: !V5Motion.reduce
                NumberAnimation {
                    duration: V5OnboardingLooks.entranceDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: V5OnboardingLooks.stepCurve
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.look.title
                font: root.look.titleFont
                color: root.look.ink
                Accessible.ignored: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.look.subtitle
                font: root.look.subtitleFont
                color: root.look.ink2
                Accessible.ignored: true
            }
        }
    }
}
