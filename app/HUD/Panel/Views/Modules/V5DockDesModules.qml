// The dock of the notch's modules, 42 points high on a faint capsule: the brand mark, a gap, then one round button
// per module, the current one lit, the empty ones dimmed. The media, calendar, focus and shelf buttons carry a
// menu that pins their activity in the band, or lets it turn again. Hover lives here only.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Rectangle {
    id: root
    // Module values, in order.
    required property var modules
    property var sansContenu: []
    required property int courant
    // The activity pinned in the band, by its raw value; empty for none.
    property string epinglee
    property var surChoix: module => {}
    property var surOuvrirOrvanel: () => {}
    // An activity's raw value, or an empty text to let the band turn.
    property var surEpingler: activite => {}
    property int survole: -1
    property bool survoleLaMarque: false

    implicitWidth: rangee.implicitWidth + 16
    implicitHeight: 42
    height: 42
    radius: height / 2
    color: V5HudLooks.fondDuDock
    border.width: 1
    border.color: V5CoquilleLooks.traitDuDock
    Accessible.role: Accessible.Grouping
    Accessible.name: V5CoquilleLooks.etiquetteDuDock

    Row {
        id: rangee
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Item {
            objectName: "marque"
            width: 36
            height: 34
            Accessible.role: Accessible.Button
            Accessible.name: "Ouvrir Orvanel"
            Accessible.onPressAction: root.surOuvrirOrvanel()

            Rectangle {
                anchors.centerIn: parent
                width: 34
                height: 34
                radius: 17
                color: root.survoleLaMarque ? V5HudLooks.releveDoux : "transparent"
            }
            V5BrandMark {
                anchors.centerIn: parent
                width: 32
                height: 32
                side: 32
                opacity: root.survoleLaMarque ? 1.0 : 0.85
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.surOuvrirOrvanel()
            }
            HoverHandler {
                onHoveredChanged: root.survoleLaMarque = hovered
            }
            V5AideView {
                anchors.fill: parent
                texte: "Ouvrir Orvanel"
            }
        }
        Item {
            width: 8
            height: 18
            Accessible.ignored: true
        }
        Repeater {
            model: root.modules
            delegate: Item {
                id: bouton
                required property var modelData
                readonly property int module: modelData
                readonly property var look: V5CoquilleLooks.bouton(bouton.module, root.courant, root.sansContenu,
                                                                   root.survole === bouton.module)
                readonly property var epingle: V5CoquilleLooks.entreeDEpingle(bouton.module, root.epinglee)
                readonly property bool aUnMenu: bouton.epingle.texte !== undefined

                objectName: "module-" + bouton.module
                width: 34
                height: 34
                Accessible.role: Accessible.Button
                Accessible.name: bouton.look.aide
                Accessible.description: bouton.look.valeur
                Accessible.selectable: true
                Accessible.selected: bouton.look.choisi
                Accessible.onPressAction: root.surChoix(bouton.module)

                Rectangle {
                    objectName: "disque"
                    anchors.fill: parent
                    radius: width / 2
                    color: bouton.look.fond
                }
                V5IconView {
                    objectName: "glyphe"
                    anchors.centerIn: parent
                    icon: V5CoquilleLooks.glyphe(bouton.module)
                    box: 34
                    glyph: 19
                    tint: bouton.look.encre
                }
                HoverHandler {
                    onHoveredChanged: root.survole = hovered ? bouton.module
                                                             : V5CoquilleLooks.survolApresSortie(root.survole,
                                                                                                 bouton.module)
                }
                MouseArea {
                    objectName: "zone"
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: souris => {
                        if (souris.button === Qt.LeftButton)
                            root.surChoix(bouton.module);
                        else if (bouton.aUnMenu)
                            menu.ouvrirPres(bouton);
                    }
                }
                V5AideView {
                    anchors.fill: parent
                    texte: bouton.look.aide
                }
                V5MenuDeLEncoche {
                    id: menu
                    objectName: "menu"
                    MenuItem {
                        text: bouton.epingle.texte ?? ""
                        onTriggered: root.surEpingler(bouton.epingle.passe)
                    }
                }
            }
        }
    }
}
