// The second-generation settings page: the header, then a scrolling column of cards 16 apart: the alerts and
// local data cards side by side from a content width of 860 (else one below the other), the appearance card, the
// presence card and the application card. Each showing has its own page state, which re-reads the login item,
// refreshes the notification authorization and measures when the page comes into view.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    required property V5SettingsModels models
    readonly property V5SettingsContent pageState: root.models.makePage(root)
    readonly property bool isSheetOpen: root.pageState.isSheetOpen
    readonly property real contentWidth: root.pageState.contentWidthOf(root.width)
    readonly property real pairWidth: root.pageState.pairWidthOf(root.contentWidth)
    readonly property bool sideBySide: root.pageState.sideBySideAt(root.contentWidth)
    // The cards and the sheets' contents, each given the page state; an empty slot shows nothing.
    property Component alertsCard: Component { V5SettingsAlertsCard { pageState: root.pageState } }
    property Component localCard: Component { V5SettingsLocalCard { pageState: root.pageState } }
    property Component presenceCard: Component { V5SettingsPresenceCard { pageState: root.pageState } }
    property Component permissionsSheet: Component { V5SettingsPermissionsSheet { pageState: root.pageState } }
    property Component engineSheet: Component { V5SettingsEngineSheet { pageState: root.pageState } }

    V5PageContext.text: root.pageState.pageContext
    Component.onCompleted: if (root.visible) root.pageState.appear()
    onVisibleChanged: if (root.visible) root.pageState.appear()

    component Slot: Loader {
        visible: sourceComponent !== null
        height: item ? item.implicitHeight : 0
    }

    // No title of its own: the window's title bar names the page and the page's presentation above says what it
    // holds, in the same words.
    Flickable {
        id: body
        objectName: "body"
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: body.width
        contentHeight: cards.height + 62
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        Column {
            id: cards
            x: 32
            width: root.contentWidth
            spacing: 16

            Row {
                objectName: "firstRow"
                visible: root.sideBySide && (root.alertsCard !== null || root.localCard !== null)
                spacing: 16
                // Both as tall as the taller; the local card's engine block then sits at its foot.
                readonly property real cardHeight: Math.max(alertsSide.item ? alertsSide.item.implicitHeight : 0,
                                                            localSide.item ? localSide.item.implicitHeight : 0)
                Slot {
                    id: alertsSide
                    width: root.pairWidth * 8 / 12
                    height: parent.cardHeight
                    sourceComponent: root.sideBySide ? root.alertsCard : null
                }
                Slot {
                    id: localSide
                    width: root.pairWidth * 4 / 12
                    height: parent.cardHeight
                    sourceComponent: root.sideBySide ? root.localCard : null
                }
                Binding {
                    target: localSide.item
                    property: "minimumHeight"
                    value: alertsSide.item ? alertsSide.item.implicitHeight : 0
                    when: localSide.item !== null && alertsSide.item !== null
                }
            }
            Slot { width: cards.width; sourceComponent: root.sideBySide ? null : root.alertsCard }
            Slot { width: cards.width; sourceComponent: root.sideBySide ? null : root.localCard }
            V5SettingsAppearanceCard {
                objectName: "appearanceCard"
                width: cards.width
                height: implicitHeight
                pageState: root.pageState
            }
            Slot { width: cards.width; sourceComponent: root.presenceCard }
            V5SettingsApplicationCard {
                objectName: "applicationCard"
                width: cards.width
                pageState: root.pageState
            }
        }
    }

    V5SettingsSheet {
        objectName: "permissionsSheet"
        parent: root
        showing: root.pageState.showingPermissions
        onDismissed: root.pageState.showingPermissions = false
        Loader { width: 472; sourceComponent: root.permissionsSheet }
    }
    V5SettingsSheet {
        objectName: "engineSheet"
        parent: root
        showing: root.pageState.showingEngineDetails
        onDismissed: root.pageState.showingEngineDetails = false
        Loader { width: 472; sourceComponent: root.engineSheet }
    }
    V5ConfirmationSheet {
        objectName: "resetSheet"
        parent: root
        visible: root.pageState.confirmingReset
        title: V5SettingsLooks.resetTitle
        subject: V5SettingsLooks.resetSubject
        consequence: V5SettingsLooks.resetConsequence
        confirmLabel: "Réinitialiser"
        isDestructive: true
        onConfirmRequested: root.pageState.confirmReset()
        onCancelRequested: root.pageState.cancelReset()
        onClosed: root.pageState.cancelReset()
    }
}
