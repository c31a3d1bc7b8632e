// Where an onboarding flow goes until it is built: a plain screen whose one button ends it.
import QtQuick
import QtQuick.Controls.Basic

Rectangle {
    id: root
    property QtObject contents: null
    property bool isDark: false
    signal onFinish()

    color: root.contents ? root.contents.canvas(root.isDark) : "transparent"

    Button {
        objectName: "onboardingFinish"
        anchors.centerIn: parent
        text: "Continuer"
        onClicked: root.onFinish()
    }
}
