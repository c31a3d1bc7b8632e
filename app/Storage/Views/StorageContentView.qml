// The first-generation storage page: the top bar with the free space and the "Complet" pill, then the column of
// cards in a scrolling area (narrative, disk, the to-do slot, then the details or the row that opens them), with
// the page loader over it until the cover lifts. Every text, colour and choice comes from the page object, made
// anew each time the page is shown.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    objectName: "StorageContentView"
    required property StorageHost host
    readonly property StorageContent page: pageState
    readonly property storageTopBarLook topBar: pageState.topBar
    // Set once on screen: the loader covers the page at once when it appears, and fades afterwards.
    property bool fadesLoader: false

    StorageContent {
        id: pageState
        objectName: "storageContent"
        host: root.host
    }
    Component.onCompleted: {
        pageState.appear();
        root.fadesLoader = true;
    }
    Component.onDestruction: pageState.leave()

    Rectangle {
        anchors.fill: parent
        color: root.contentPalette.vCBg
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrvanelTopBar {
            objectName: "topBar"
            Layout.fillWidth: true
            title: root.topBar.title
            subtitle: root.topBar.subtitle

            Row {
                objectName: "freeSpace"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.topBar.freeText !== ""
                spacing: 8
                Text {
                    objectName: "freeSpaceText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.topBar.freeText
                    textFormat: Text.PlainText
                    font: StorageContentLooks.freeSpace
                    color: root.contentPalette.vCText
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "·"
                    font: StorageContentLooks.freeSpace
                    color: root.contentPalette.vCMuted
                }
            }
            Item {
                objectName: "expertPill"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: pillLabel.implicitWidth + 14
                implicitHeight: pillLabel.implicitHeight + 6
                Accessible.role: Accessible.CheckBox
                activeFocusOnTab: true
                Accessible.onPressAction: root.page.toggleExpertMode()
                Accessible.name: root.topBar.pillLabel
                Accessible.checked: root.page.expertMode

                V5Shape {
                    anchors.fill: parent
                    capsule: true
                    fill: OrvanelPalette.inAppearance(root.topBar.pillBackground, root.V5Env.v5IsDark)
                }
                Row {
                    id: pillLabel
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        objectName: "expertPillSymbol"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.topBar.pillGlyph
                        font: StorageContentLooks.pillSymbol
                        color: OrvanelPalette.inAppearance(root.topBar.pillColor, root.V5Env.v5IsDark)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.topBar.pillLabel
                        textFormat: Text.PlainText
                        font: StorageContentLooks.pillWord
                        color: OrvanelPalette.inAppearance(root.topBar.pillColor, root.V5Env.v5IsDark)
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.page.toggleExpertMode()
                }
            }
        }

        Item {
            objectName: "contentArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Flickable {
                id: scroller
                objectName: "scroller"
                anchors.fill: parent
                contentWidth: width
                contentHeight: cards.implicitHeight + 20
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

                Column {
                    id: cards
                    objectName: "cards"
                    x: 10
                    y: 10
                    width: scroller.width - 20
                    spacing: 8
                    move: Transition {
                        NumberAnimation { properties: "y"; duration: 180; easing.type: Easing.InOutQuad }
                    }

                    StorageNarrativeCard {
                        objectName: "narrativeCard"
                        width: parent.width
                        look: root.page.narrative
                    }
                    StorageDiskCard {
                        objectName: "ssdCard"
                        width: parent.width
                        look: root.page.diskCard
                    }
                    StorageWatchlistCard {
                        objectName: "watchlistCard"
                        width: parent.width
                        visible: root.page.toDoSlot === "watchlist"
                        page: root.page
                    }
                    StorageWatchlistLoadingCard {
                        objectName: "watchlistLoadingCard"
                        width: parent.width
                        visible: root.page.toDoSlot === "loading"
                    }
                    StorageDetailsRow {
                        objectName: "detailsDisclosure"
                        width: parent.width
                        visible: !root.page.showsDetails
                        usedPercentText: root.page.watchlist.usedPercentText
                        onClicked: root.page.expandDetails()
                    }
                    StorageDetailsHeader {
                        objectName: "detailsHeader"
                        width: parent.width
                        visible: root.page.showsDetails
                        page: root.page
                    }
                    StorageCategoriesCard {
                        objectName: "categoriesCard"
                        width: parent.width
                        visible: root.page.showsDetails
                        look: root.page.categories
                    }
                    StorageDeepScanCard {
                        objectName: "deepScanCard"
                        width: parent.width
                        visible: root.page.showsDetails
                        page: root.page
                    }
                }
            }

            StorageCleanAllAlert {
                objectName: "cleanAllAlert"
                anchors.fill: parent
                z: 2
                visible: root.page.showSafeCleanAllAlert
                page: root.page
            }
            Loader {
                objectName: "itemListSheetLoader"
                anchors.fill: parent
                z: 3
                active: root.page.listSheetKind !== ""
                sourceComponent: StorageItemListSheet {
                    sheet: root.page.makeListSheet()
                    onCloseRequested: root.page.dismissList(false)
                }
            }
            // The loader lies over the content until the cover lifts, and goes (its clock with it) once faded.
            Item {
                id: loaderLayer
                objectName: "pageLoaderLayer"
                anchors.fill: parent
                visible: opacity > 0
                opacity: root.page.hasReceivedFirstData ? 0 : 1
                Behavior on opacity {
                    enabled: root.fadesLoader
                    NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
                }
                Loader {
                    anchors.fill: parent
                    active: loaderLayer.visible
                    sourceComponent: OrvanelPageLoader {
                        objectName: "pageLoader"
                        caption: root.page.loaderCaption
                        clock: root.host.clock
                    }
                }
            }
        }
    }
}
