// The account page of the second-generation window: the header, then a scrolling column of rows 16 apart: the
// profile card (7 of 12 columns, leading), this computer's card (7 columns, trailing), then the local data, the
// outgoing flows and the application, 4 columns each. Each showing has its own page state, which measures when
// the page comes into view and drops what is still on its way when it leaves.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5CompteModels models
    // Opens the settings page; null: nothing offers it.
    property var openSettings: null
    readonly property V5CompteState pageState: root.models.makePage(root)
    readonly property bool isSheetOpen: root.pageState.editingProfile || root.pageState.confirmingErase
    readonly property v5Tone accentTone: V5CompteLooks.accent(root.V5Env.hasV5DomainTone, root.V5Env.v5DomainTone)
    readonly property color accent: root.V5Env.v5IsDark ? root.accentTone.dark : root.accentTone.light
    readonly property real contentWidth: V5CompteLooks.contentWidth(root.width)
    readonly property real thirdCardWidth: V5CompteLooks.cardWidth(root.contentWidth, 4, 3)
    // The cards of the second and third rows.
    property Component carteMac: Component {
        V5CompteCarteMac { pageState: root.pageState; accent: root.accent; page: root }
    }
    property Component carteDonnees: Component {
        V5CarteDonnees { pageState: root.pageState; accent: root.accent; page: root }
    }
    property Component carteSortie: Component {
        V5CarteSortie { pageState: root.pageState; accent: root.accent; page: root }
    }
    property Component carteApplication: Component {
        V5CarteApplication { pageState: root.pageState; accent: root.accent; page: root }
    }

    Component.onCompleted: if (root.visible) root.pageState.appear()
    Component.onDestruction: root.pageState.disappear()
    onVisibleChanged: root.visible ? root.pageState.appear() : root.pageState.disappear()

    component Slot: Loader {
        property real slotHeight: 0
        active: sourceComponent !== null
        visible: active
        height: Math.max(slotHeight, item ? item.implicitHeight : 0)
    }

    V5PageHeader {
        id: header
        objectName: "header"
        x: 32
        y: 12
        width: Math.max(0, root.width - 64)
        header: V5CompteLooks.header
    }

    Flickable {
        id: body
        objectName: "body"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: body.width
        contentHeight: rows.height + 62
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: rows
            x: 32
            width: root.contentWidth
            spacing: 16

            // Side by side, the person and the machine, where both fit; else one above the other, each across the
            // whole width. Stepped one under the other, each left a hole beside it.
            Grid {
                objectName: "firstRow"
                readonly property bool sideBySide: root.contentWidth >= 1100
                columns: sideBySide ? 2 : 1
                spacing: 16

                V5CarteVous {
                    id: carteVous
                    objectName: "carteVous"
                    width: parent.sideBySide ? V5CompteLooks.cardWidth(root.contentWidth, 5, 2) : root.contentWidth
                    height: parent.sideBySide ? Math.max(implicitHeight, carteMac.item ? carteMac.item.implicitHeight : 0)
                                              : implicitHeight
                    pageState: root.pageState
                    accent: root.accent
                }
                Slot {
                    id: carteMac
                    objectName: "carteMac"
                    width: parent.sideBySide ? V5CompteLooks.cardWidth(root.contentWidth, 7, 2) : root.contentWidth
                    slotHeight: parent.sideBySide ? carteVous.implicitHeight : 0
                    sourceComponent: root.carteMac
                }
            }
            Row {
                id: thirdRow
                readonly property real cardHeight: Math.max(donnees.item ? donnees.item.implicitHeight : 0,
                                                            sortie.item ? sortie.item.implicitHeight : 0,
                                                            application.item ? application.item.implicitHeight : 0)
                visible: donnees.active || sortie.active || application.active
                spacing: 16

                Slot {
                    id: donnees
                    objectName: "carteDonnees"
                    width: root.thirdCardWidth
                    slotHeight: thirdRow.cardHeight
                    sourceComponent: root.carteDonnees
                }
                Slot {
                    id: sortie
                    objectName: "carteSortie"
                    width: root.thirdCardWidth
                    slotHeight: thirdRow.cardHeight
                    sourceComponent: root.carteSortie
                }
                Slot {
                    id: application
                    objectName: "carteApplication"
                    width: root.thirdCardWidth
                    slotHeight: thirdRow.cardHeight
                    sourceComponent: root.carteApplication
                }
            }
        }
    }

    V5FicheProfil {
        objectName: "ficheProfil"
        parent: root
        pageState: root.pageState
        accent: root.accent
    }
}
