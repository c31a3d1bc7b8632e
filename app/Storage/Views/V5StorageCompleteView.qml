// The storage page's explorer: the loading card until a family of the disk is measured, then the level column
// (its header with the back button and the breadcrumb, then the list) beside the 340-point inspector column. The
// list takes the keyboard focus when clicked; its arrows, Return and Ctrl+Backspace act only while it has it and
// no sheet is open. Ctrl+[ goes up one level.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Orvanel

FocusScope {
    id: root
    required property StorageScanEngine storage
    // Receives the entries the user hands over for the page's confirmation.
    property V5StorageContent page: null
    property real gap: 16
    // A sheet over the page takes the keys.
    property bool sheetOpen: root.page ? root.page.isSheetOpen : false
    readonly property V5StorageExplorer model: explorer
    readonly property color tint: root.V5Env.v5IsDark ? "#B5AD4C" : "#6F6A21"

    V5StorageExplorer {
        id: explorer
        engine: root.storage
    }
    Component.onCompleted: if (root.page) root.page.attachExplorer(explorer)

    // --- The loading card ----------------------------------------------------------------------------------------
    V5Card {
        objectName: "loadingCard"
        visible: explorer.showsLoadingCard
        width: root.width
        height: explorer.hasFamiliesProgress ? longLoading.implicitHeight + 32 : 200
        radius: 17
        isElevated: true

        V5CardLoading {
            objectName: "familiesLoading"
            visible: !explorer.hasFamiliesProgress
            anchors.fill: parent
            what: explorer.loadingTitle
            tint: root.tint
            minHeight: 200
            centred: true
        }
        V5LongLoading {
            id: longLoading
            objectName: "familiesProgress"
            visible: explorer.hasFamiliesProgress
            x: 16
            y: 16
            width: parent.width - 32
            what: explorer.loadingTitle
            detail: explorer.loadingDetail
            progress: explorer.familiesProgress
            tint: root.tint
        }
    }

    // --- The two columns -----------------------------------------------------------------------------------------
    Row {
        objectName: "columns"
        visible: !explorer.showsLoadingCard
        spacing: root.gap

        V5Card {
            id: niveau
            objectName: "niveau"
            width: Math.max(0, root.width - 340 - root.gap)
            height: root.height
            radius: 17
            isElevated: true
            onWidthChanged: explorer.reportListWidth(niveau.width)
            Component.onCompleted: explorer.reportListWidth(niveau.width)

            Row {
                id: enTete
                objectName: "enTete"
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12

                // boutonRetour
                Rectangle {
                    id: boutonRetour
                    objectName: "boutonRetour"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26
                    height: 26
                    radius: 13
                    color: root.V5Env.tokens.raised
                    border.color: root.V5Env.tokens.stroke
                    border.width: explorer.hairline(Screen.devicePixelRatio)
                    opacity: explorer.retourOpacite
                    Accessible.role: Accessible.Button
                    Accessible.name: explorer.retourLibelle
                    Accessible.description: explorer.retourAide

                    Text {
                        objectName: "chevronRetour"
                        anchors.centerIn: parent
                        text: explorer.chevronRetour
                        font: explorer.retourFont
                        color: root.V5Env.tokens.ink
                        opacity: explorer.chevronOpacite
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: explorer.retourActif
                        onClicked: explorer.remonter()
                    }
                    V5AideView {
                        anchors.fill: parent
                        texte: explorer.retourAide
                    }
                }

                // filDAriane
                Row {
                    id: filDAriane
                    objectName: "filDAriane"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - boutonRetour.width - parent.spacing
                    spacing: 4

                    Repeater {
                        id: liens
                        model: explorer.liens

                        Row {
                            id: maillon
                            required property var modelData
                            required property int index
                            readonly property bool dernier: maillon.modelData.dernier
                            readonly property bool survole: explorer.survoleFil === maillon.modelData.texte
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            spacing: 4
                            // The title takes what the other links leave.
                            width: maillon.dernier ? Math.max(0, filDAriane.width - x) : implicitWidth

                            Text {
                                objectName: "chevronDeFil"
                                visible: maillon.index > 0
                                anchors.verticalCenter: parent.verticalCenter
                                text: explorer.chevronDeFil
                                font: explorer.filFont
                                color: root.V5Env.tokens.ink
                                opacity: 0.45
                            }
                            Text {
                                objectName: maillon.dernier ? "titreDuNiveau" : "lien"
                                anchors.verticalCenter: parent.verticalCenter
                                leftPadding: maillon.dernier ? 2 : 0
                                width: maillon.dernier ? Math.max(0, maillon.width - (maillon.index > 0 ? 20 : 0))
                                                       : implicitWidth
                                text: maillon.modelData.texte
                                textFormat: Text.PlainText
                                font: maillon.dernier ? explorer.titreFont
                                                      : maillon.survole ? explorer.lienSurvoleFont : explorer.lienFont
                                color: root.V5Env.tokens.ink
                                opacity: maillon.dernier ? 1 : maillon.survole ? 0.95 : 0.68
                                elide: maillon.dernier ? Text.ElideMiddle : Text.ElideNone
                                maximumLineCount: 1
                                Accessible.role: maillon.dernier ? Accessible.Heading : Accessible.Button
                                Accessible.name: maillon.modelData.texte

                                MouseArea {
                                    anchors.fill: parent
                                    enabled: !maillon.dernier
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onEntered: explorer.entrerLien(maillon.modelData.texte)
                                    onExited: explorer.quitterLien(maillon.modelData.texte)
                                    onClicked: explorer.suivre(maillon.index)
                                }
                            }
                        }
                    }
                }
            }

            // The list's place; the level's rows come here.
            Item {
                id: liste
                objectName: "liste"
                x: 16
                y: enTete.y + enTete.height + 16
                width: parent.width - 32
                height: Math.max(0, parent.height - y - 16)
                activeFocusOnTab: true

                MouseArea {
                    anchors.fill: parent
                    onPressed: mouse => {
                        liste.forceActiveFocus();
                        mouse.accepted = false;
                    }
                }
                Keys.onPressed: event => {
                    if (root.sheetOpen) return;
                    const key = event.key === Qt.Key_Up ? "up"
                              : event.key === Qt.Key_Down ? "down"
                              : event.key === Qt.Key_Left ? "left"
                              : event.key === Qt.Key_Right ? "right"
                              : event.key === Qt.Key_Return || event.key === Qt.Key_Enter ? "return"
                              : event.key === Qt.Key_Backspace && (event.modifiers & Qt.ControlModifier) ? "delete"
                              : "";
                    if (key === "") return;
                    explorer.touche(key);
                    event.accepted = true;
                }
            }
        }

        // The inspector's column; its cards come here.
        V5Card {
            objectName: "inspecteur"
            width: 340
            height: root.height
            radius: 17
            isElevated: true
        }
    }

    // Command-[ on the other platform.
    Shortcut {
        sequence: "Ctrl+["
        enabled: root.visible && !root.sheetOpen && explorer.retourActif
        onActivated: explorer.remonter()
    }
}
