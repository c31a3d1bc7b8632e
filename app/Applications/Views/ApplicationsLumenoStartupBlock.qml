// The inspector's "AU DÉMARRAGE" block: one row per startup service of the selected application, each with its
// mark, name, description, "coupé" tag and action, then the note. Switching one off takes two clicks; switching one
// on, one. Every gesture goes to the page object.
import QtQuick
import QtQuick.Layouts
import Orvanel

ColumnLayout {
    id: root
    required property ApplicationsLumenoContent page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property applicationsLumenoInspector look: root.page.inspector
    spacing: 6

    // ApplicationsLumeno::Ink: ink, inkSoft, inkFaint, amberDeep, alert.
    function ink(index) {
        return [root.palette.ink, root.palette.inkSoft, root.palette.inkFaint, root.palette.amberDeep,
                root.palette.alert][index]
    }

    // The two single buttons' label: a glyph and a text, outlined.
    component ActionLabel: Item {
        id: actionLabel
        required property string glyph
        required property string text
        implicitWidth: actionRow.implicitWidth + 16
        implicitHeight: actionRow.implicitHeight + 12
        V5Shape {
            anchors.fill: parent
            radius: 8
            continuous: true
            fill: "transparent"
            stroke: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.4)
            strokeWidth: 1
        }
        Row {
            id: actionRow
            anchors.centerIn: parent
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: actionLabel.glyph
                font.family: "Material Icons"
                font.pixelSize: 10
                color: root.palette.amberDeep
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: actionLabel.text
                textFormat: Text.PlainText
                font: Lumeno.bricolage(Font.DemiBold, 11)
                color: root.palette.amberDeep
            }
        }
    }

    Text {
        text: "AU DÉMARRAGE"
        font: Lumeno.bricolage(Font.Black, 9.5, 1)
        color: root.palette.inkFaint
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: box.implicitHeight + 22
        V5Shape {
            anchors.fill: parent
            radius: 11
            continuous: true
            fill: root.palette.sunken
        }
        ColumnLayout {
            id: box
            x: 11
            y: 11
            width: parent.width - 22
            spacing: 8

            Repeater {
                model: root.look.services.length
                delegate: ColumnLayout {
                    id: service
                    required property int index
                    readonly property applicationsLumenoService modelData: root.look.services[service.index]
                    objectName: "service:" + service.modelData.label
                    Layout.fillWidth: true
                    spacing: 6

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            objectName: "serviceMark"
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: 16
                            horizontalAlignment: Text.AlignHCenter
                            text: service.modelData.markGlyph
                            font.family: "Material Icons"
                            font.pixelSize: 10
                            color: root.ink(service.modelData.markInk)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            spacing: 1
                            Text {
                                objectName: "serviceName"
                                Layout.fillWidth: true
                                text: service.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: Lumeno.bricolage(Font.DemiBold, 11.5)
                                color: root.ink(service.modelData.nameInk)
                            }
                            Text {
                                objectName: "serviceSecondLine"
                                Layout.fillWidth: true
                                text: service.modelData.secondLine
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: Lumeno.spline(Font.Normal, 9)
                                color: root.palette.inkFaint
                            }
                        }
                        Item {
                            objectName: "cutTag"
                            Layout.alignment: Qt.AlignTop
                            Layout.leftMargin: 4
                            visible: service.modelData.cutTag
                            implicitWidth: tagText.implicitWidth + 10
                            implicitHeight: tagText.implicitHeight + 2
                            V5Shape {
                                anchors.fill: parent
                                radius: 5
                                continuous: true
                                fill: root.palette.card
                            }
                            Text {
                                id: tagText
                                anchors.centerIn: parent
                                text: "COUPÉ"
                                font: Lumeno.bricolage(Font.Black, 8, 0.3)
                                color: root.palette.inkFaint
                            }
                        }
                    }

                    LumenoPress {
                        objectName: "reenableButton"
                        visible: service.modelData.action === 0
                        Layout.fillWidth: true
                        Accessible.name: "Ré-activer au démarrage"
                        onClicked: root.page.toggleStartup(service.modelData.plistPath)
                        contentItem: ActionLabel {
                            glyph: root.page.glyph("arrow.clockwise")
                            text: "Ré-activer au démarrage"
                        }
                    }
                    LumenoPress {
                        objectName: "cutButton"
                        visible: service.modelData.action === 1
                        Layout.fillWidth: true
                        Accessible.name: "Couper au démarrage"
                        onClicked: root.page.askToCut(service.modelData.label)
                        contentItem: ActionLabel {
                            glyph: root.page.glyph("nosign")
                            text: "Couper au démarrage"
                        }
                    }
                    RowLayout {
                        objectName: "confirmRow"
                        visible: service.modelData.action === 2
                        Layout.fillWidth: true
                        spacing: 7
                        LumenoPress {
                            objectName: "cancelCut"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Accessible.name: "Annuler"
                            onClicked: root.page.cancelCut()
                            contentItem: Item {
                                implicitHeight: cancelText.implicitHeight + 10
                                V5Shape {
                                    anchors.fill: parent
                                    radius: 8
                                    continuous: true
                                    fill: "transparent"
                                    stroke: root.palette.hairline
                                    strokeWidth: 1
                                }
                                Text {
                                    id: cancelText
                                    anchors.centerIn: parent
                                    text: "Annuler"
                                    font: Lumeno.bricolage(Font.DemiBold, 10.5)
                                    color: root.palette.inkSoft
                                }
                            }
                        }
                        LumenoPress {
                            objectName: "confirmCut"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Accessible.name: service.modelData.confirmText
                            onClicked: root.page.toggleStartup(service.modelData.plistPath)
                            contentItem: Item {
                                implicitHeight: confirmText.implicitHeight + 10
                                V5Shape {
                                    anchors.fill: parent
                                    radius: 8
                                    continuous: true
                                    fill: root.palette.amber
                                }
                                Text {
                                    id: confirmText
                                    objectName: "confirmCutText"
                                    anchors.centerIn: parent
                                    width: Math.min(implicitWidth, parent.width - 8)
                                    horizontalAlignment: Text.AlignHCenter
                                    text: service.modelData.confirmText
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: Lumeno.bricolage(Font.Bold, 10.5)
                                    color: root.palette.onAmber
                                }
                            }
                        }
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                text: "Couper = réversible (ré-activable d'un clic). Orvanel ne touche qu'à TES services, jamais à ceux du système."
                wrapMode: Text.Wrap
                font: Lumeno.bricolage(Font.Normal, 9.5)
                color: root.palette.inkFaint
            }
        }
    }
}
