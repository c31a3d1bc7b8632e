// The month grid of the calendar module: the weekday headings (not read aloud), then the days as given, seven to
// a row. Today is a white pill with a black number, a day with events has a blue dot (its space stays without),
// the chosen day a pale background. A tap hands the day's start to `surChoisirLeJour`.
// A day is {date, numero, numeroGras, couleurDuNumero, pilule, point, choisie, indice, etiquette}.
import QtQuick
import QtQuick.Layouts
import Orvanel

ColumnLayout {
    id: root
    property var enTetes: []
    property var cases: []
    property color couleurDuPoint: "transparent"
    signal surChoisirLeJour(real date)

    spacing: 4
    Layout.fillWidth: true
    Accessible.role: Accessible.Grouping
    Accessible.name: "Grille du mois"

    RowLayout {
        objectName: "enTetes"
        spacing: 0
        Layout.fillWidth: true
        Accessible.ignored: true

        Repeater {
            model: root.enTetes

            Text {
                required property string modelData
                text: modelData
                textFormat: Text.PlainText
                font: V5AgendaLooks.enTeteDeGrille()
                color: V5HudLooks.faible
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                Accessible.ignored: true
            }
        }
    }

    GridLayout {
        objectName: "grille"
        columns: 7
        columnSpacing: 0
        rowSpacing: 3
        Layout.fillWidth: true

        Repeater {
            // By position: the cells stay and take the new values each second instead of being made anew.
            model: root.cases.length

            Item {
                id: jour
                required property int index
                readonly property var modelData: root.cases[jour.index]
                objectName: "case_" + index
                implicitHeight: 24
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                Layout.minimumWidth: 10
                Layout.minimumHeight: 24
                Accessible.role: Accessible.Button
                Accessible.name: jour.modelData.etiquette
                Accessible.description: jour.modelData.indice
                Accessible.selectable: true
                Accessible.selected: jour.modelData.choisie
                Accessible.focusable: true
                Accessible.onPressAction: root.surChoisirLeJour(jour.modelData.date)

                V5Shape {
                    objectName: "fond"
                    anchors.fill: parent
                    radius: 6
                    continuous: true
                    fill: jour.modelData.choisie ? V5HudLooks.releve : "transparent"
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 1
                    Accessible.ignored: true

                    V5Shape {
                        objectName: "pilule"
                        width: 20
                        height: 16
                        capsule: true
                        continuous: true
                        fill: jour.modelData.pilule ? V5HudLooks.forte : "transparent"

                        Text {
                            objectName: "numero"
                            anchors.centerIn: parent
                            text: jour.modelData.numero
                            textFormat: Text.PlainText
                            font: V5AgendaLooks.hud(11, jour.modelData.numeroGras ? Font.Bold : Font.Medium)
                            color: jour.modelData.couleurDuNumero
                            Accessible.ignored: true
                        }
                    }
                    Rectangle {
                        objectName: "point"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 3
                        height: 3
                        radius: 1.5
                        color: jour.modelData.point ? root.couleurDuPoint : "transparent"
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.surChoisirLeJour(jour.modelData.date)
                }
            }
        }
    }
}
