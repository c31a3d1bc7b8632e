// The selected application's inspector: header and close button, what it is for, then either the system's banner
// or its facts, update button, question for the assistant, unsigned warning, startup services (expert), total
// uninstall block (expert) and "Désinstaller totalement". A scroll area without indicators on the card colour; its
// width comes from where it is placed. Every text and gesture belongs to the page object.
import QtQuick
import QtQuick.Layouts
import Orvanel

Flickable {
    id: root
    required property ApplicationsLumenoContent page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property applicationsLumenoInspector look: root.page.inspector

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: column.implicitHeight + 30

    // The ground follows the card's right-hand corners wherever it is placed; its left ones lie outside the clip.
    V5Shape {
        parent: root
        x: -16
        width: root.width + 16
        height: root.height
        z: -1
        radius: 16
        continuous: true
        fill: root.palette.card
    }

    ColumnLayout {
        id: column
        x: 15
        y: 15
        width: root.width - 30
        spacing: 12
        visible: root.look.shown

        // Header: icon, name and subtitle, close button.
        RowLayout {
            Layout.fillWidth: true
            spacing: 11
            Item {
                objectName: "inspectorIcon"
                implicitWidth: 40
                implicitHeight: 40
                AppIconPicture {
                    id: picture
                    anchors.fill: parent
                    file: root.look.icon
                    fits: false
                    radius: 0.26 * 40
                    fill: root.palette.sunken
                    edge: root.palette.hairline
                }
                Text {
                    anchors.centerIn: parent
                    visible: !picture.hasImage
                    text: root.look.letter
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.Bold, 0.42 * 40)
                    color: root.palette.inkSoft
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    objectName: "inspectorName"
                    Layout.fillWidth: true
                    text: root.look.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Lumeno.bricolage(Font.Black, 15)
                    color: root.palette.ink
                }
                Text {
                    objectName: "inspectorSubline"
                    Layout.fillWidth: true
                    text: root.look.subline
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Lumeno.spline(Font.Normal, 10)
                    color: root.palette.inkFaint
                }
            }
            LumenoPress {
                objectName: "closeInspector"
                Accessible.name: "Fermer"
                onClicked: root.page.closeInspector()
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: root.palette.sunken
                    }
                    Text {
                        anchors.centerIn: parent
                        text: root.page.glyph("xmark")
                        font.family: "Material Icons"
                        font.pixelSize: 10
                        font.bold: true
                        color: root.palette.inkSoft
                    }
                }
            }
        }

        // What it is for.
        Item {
            objectName: "knowledgeBlock"
            Layout.fillWidth: true
            implicitHeight: knowledge.implicitHeight + 22
            V5Shape {
                anchors.fill: parent
                radius: 10
                continuous: true
                fill: root.palette.sunken
            }
            ColumnLayout {
                id: knowledge
                x: 11
                y: 11
                width: parent.width - 22
                spacing: 4
                Text {
                    text: "À QUOI ÇA SERT"
                    font: Lumeno.bricolage(Font.Black, 9.5, 1)
                    color: root.palette.inkFaint
                }
                Text {
                    objectName: "knowledgeText"
                    Layout.fillWidth: true
                    text: root.look.knowledge
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Lumeno.fraunces(Font.Normal, 13)
                    color: root.palette.ink
                }
            }
        }

        // The system's own application: nothing to act on.
        Item {
            objectName: "systemBanner"
            visible: root.look.banner
            Layout.fillWidth: true
            implicitHeight: bannerText.implicitHeight + 22
            V5Shape {
                anchors.fill: parent
                radius: 10
                continuous: true
                fill: root.palette.sunken
            }
            Text {
                id: bannerText
                x: 11
                y: 11
                width: parent.width - 22
                text: "App système — Orvanel n'y touche pas, elle est gérée par le système."
                wrapMode: Text.Wrap
                font: Lumeno.bricolage(Font.Normal, 12)
                color: root.palette.inkSoft
            }
        }

        ColumnLayout {
            objectName: "facts"
            visible: root.look.facts
            Layout.fillWidth: true
            spacing: 2
            Repeater {
                model: root.look.factLines.length
                delegate: ApplicationsLumenoDotLine {
                    required property int index
                    objectName: "fact:" + index
                    Layout.fillWidth: true
                    label: root.look.factLines[index].label
                    value: root.look.factLines[index].value
                    warn: root.look.factLines[index].warn
                    isDark: root.isDark
                }
            }
        }

        Item {
            visible: root.look.facts && updateAction.look.shown
            Layout.fillWidth: true
            implicitHeight: updateAction.implicitHeight
            ApplicationsLumenoUpdateButton {
                id: updateAction
                objectName: "updateAction"
                width: parent.width
                page: root.page
                appID: root.look.id
                isDark: root.isDark
            }
        }

        ApplicationsLumenoAskRow {
            objectName: "askRow"
            visible: root.look.facts
            Layout.fillWidth: true
            page: root.page
            isDark: root.isDark
        }

        Item {
            objectName: "unsignedWarning"
            visible: root.look.unsignedWarning
            Layout.fillWidth: true
            implicitHeight: warningText.implicitHeight + 16
            V5Shape {
                anchors.fill: parent
                radius: 8
                continuous: true
                fill: root.palette.alertWash
            }
            Text {
                id: warningText
                x: 8
                y: 8
                width: parent.width - 16
                text: "Aucune signature vérifiable — éditeur inconnu. Prudence : ne garde que ce que tu reconnais."
                wrapMode: Text.Wrap
                font: Lumeno.bricolage(Font.Normal, 10.5)
                color: root.palette.alert
            }
        }

        ApplicationsLumenoStartupBlock {
            objectName: "startupBlock"
            visible: root.look.startup
            Layout.fillWidth: true
            page: root.page
            isDark: root.isDark
        }

        ApplicationsLumenoTotalBlock {
            objectName: "totalUninstallBlock"
            visible: root.look.totalUninstall
            Layout.fillWidth: true
            page: root.page
            isDark: root.isDark
        }

        LumenoPress {
            objectName: "uninstallButton"
            visible: root.look.facts
            enabled: root.look.uninstallEnabled
            Layout.fillWidth: true
            Accessible.name: "Désinstaller totalement"
            onClicked: root.page.startUninstall(root.look.id)
            contentItem: Item {
                implicitHeight: uninstallText.implicitHeight + 18
                V5Shape {
                    anchors.fill: parent
                    radius: 9
                    continuous: true
                    fill: root.palette.alert
                }
                Text {
                    id: uninstallText
                    anchors.centerIn: parent
                    text: "Désinstaller totalement"
                    font: Lumeno.bricolage(Font.Bold, 13)
                    color: "white"
                }
            }
        }
    }
}
