// The first-generation first-run panel: a welcome step and the features step, the step dots and one button. Its
// texts other than the feature rows come from the string table when shown (a key without a text reads as itself).
import QtQuick
import Orvanel

Rectangle {
    id: root
    // Answers localized(key); none: the keys themselves.
    property QtObject strings: null
    property int step: 0
    signal onFinish()

    objectName: "OnboardingView"
    color: OrvanelPalette.vCBg
    focus: true

    function localized(key) {
        return root.strings ? root.strings.localized(key) : key;
    }
    function press() {
        if (root.step < 1)
            root.step += 1;
        else
            root.onFinish();
    }

    Rectangle {
        id: panel
        objectName: "panneau"
        anchors.centerIn: parent
        width: 480
        height: 360
        color: OrvanelPalette.vCBg

        Item {
            id: stepArea
            width: panel.width
            height: panel.height - divider.height - footer.height

            Column {
                objectName: "stepWelcome"
                visible: root.step === 0
                anchors.centerIn: parent
                width: stepArea.width - 64
                spacing: 16

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: V5OnboardingLooks.welcomeSymbol
                    font.family: V5OnboardingLooks.symbolFont.family
                    font.pixelSize: 64
                    color: OrvanelPalette.vCOk
                    Accessible.ignored: true
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.localized("onboarding.welcome")
                    font.pixelSize: 22
                    font.bold: true
                    color: OrvanelPalette.vCText
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(320, implicitWidth)
                    text: root.localized("onboarding.subtitle")
                    font.pixelSize: 13
                    color: OrvanelPalette.vCText2
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
            Column {
                objectName: "stepFeatures"
                visible: root.step === 1
                x: 28
                y: Math.max(28, (stepArea.height - height) / 2)
                width: stepArea.width - 56
                spacing: 14

                Text {
                    text: root.localized("onboarding.features")
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: OrvanelPalette.vCText
                    bottomPadding: 4
                }
                Repeater {
                    model: V5OnboardingLooks.features
                    delegate: Row {
                        required property var modelData
                        spacing: 12
                        Item {
                            width: 24
                            height: glyph.height
                            Text {
                                id: glyph
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: modelData.glyph
                                font: V5OnboardingLooks.symbolFont
                                color: OrvanelPalette.vCOk
                                Accessible.ignored: true
                            }
                        }
                        Column {
                            spacing: 2
                            Text {
                                text: modelData.title
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: OrvanelPalette.vCText
                            }
                            Text {
                                text: modelData.detail
                                font.pixelSize: 11
                                color: OrvanelPalette.vCText2
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            id: divider
            y: stepArea.height
            width: panel.width
            height: 1
            color: OrvanelPalette.vCBorder
        }
        Rectangle {
            id: footer
            y: divider.y + divider.height
            width: panel.width
            height: button.height + 40
            color: OrvanelPalette.vCCard

            Row {
                objectName: "points"
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Repeater {
                    model: 2
                    delegate: Rectangle {
                        required property int index
                        objectName: "point" + index
                        width: 6
                        height: 6
                        radius: 3
                        color: index === root.step ? OrvanelPalette.vCOk : OrvanelPalette.vCBorder
                        Behavior on color {
                            ColorAnimation {
                                duration: 200
                                easing.type: Easing.InOutQuad
                            }
                        }
                    }
                }
            }
            Rectangle {
                id: button
                objectName: "bouton"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: label.implicitWidth + 32
                height: label.implicitHeight + 16
                radius: 8
                color: OrvanelPalette.vCOk
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.name: label.text
                Accessible.onPressAction: root.press()

                Text {
                    id: label
                    objectName: "boutonTexte"
                    anchors.centerIn: parent
                    text: root.localized(V5OnboardingLooks.buttonKey(root.step))
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: "white"
                    Accessible.ignored: true
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.press()
                }
            }
        }
    }
}
