// The network page: the top bar with the link indicator and the detail switch, then the column of cards in a
// scrolling area (link, throughput, narrative in the essential level only, then the connections by application or,
// in "Complet", the expert table), with the page loader over it while the connection list loads, and the
// connection inspector over the page while a row of the table is open. Every text, colour and choice comes from the
// page object, made anew each time the page is shown.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property NetworkHost host
    readonly property NetworkContentPage page: pageState
    readonly property networkTopBarLook topBar: pageState.topBar
    // Set once on screen: the loader covers the page at once when it appears, and fades afterwards.
    property bool fadesLoader: false

    NetworkContentPage {
        id: pageState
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
                objectName: "linkIndicator"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5
                Rectangle {
                    objectName: "linkDot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: OrvanelPalette.inAppearance(root.topBar.dotColor, root.V5Env.v5IsDark)
                }
                Text {
                    objectName: "linkLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.topBar.indicatorLabel
                    textFormat: Text.PlainText
                    font: NetworkLooks.indicator
                    color: OrvanelPalette.inAppearance(root.topBar.indicatorColor, root.V5Env.v5IsDark)
                }
            }
            Item {
                id: detailSwitch
                objectName: "detailSwitch"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: detailLabel.implicitWidth + 14
                implicitHeight: detailLabel.implicitHeight + 6
                Accessible.role: Accessible.CheckBox
                activeFocusOnTab: true
                Accessible.onPressAction: root.page.toggleExpertMode()
                Accessible.name: root.topBar.detailLabel
                Accessible.checked: root.page.expertMode

                V5Shape {
                    anchors.fill: parent
                    capsule: true
                    fill: OrvanelPalette.inAppearance(root.topBar.detailBackground, root.V5Env.v5IsDark)
                }
                Row {
                    id: detailLabel
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        objectName: "detailSymbol"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.topBar.detailGlyph
                        font: NetworkLooks.detailSymbol
                        color: OrvanelPalette.inAppearance(root.topBar.detailColor, root.V5Env.v5IsDark)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.topBar.detailLabel
                        textFormat: Text.PlainText
                        font: NetworkLooks.detailWord
                        color: OrvanelPalette.inAppearance(root.topBar.detailColor, root.V5Env.v5IsDark)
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
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                Column {
                    id: cards
                    objectName: "cards"
                    x: 10
                    y: 10
                    width: scroller.width - 20
                    spacing: 8

                    NetworkLinkCard {
                        objectName: "connectionInfoCard"
                        width: parent.width
                        page: root.page
                    }
                    NetworkThroughputCard {
                        objectName: "throughputCard"
                        width: parent.width
                        page: root.page
                    }
                    NetworkNarrativeCard {
                        objectName: "narrativeCardSlot"
                        visible: root.page.showsNarrative
                        width: parent.width
                        page: root.page
                    }
                    NetworkConnectionsCard {
                        objectName: "connectionsByApplicationSlot"
                        visible: !root.page.showsExpertTable
                        width: parent.width
                        page: root.page
                    }
                    NetworkExpertTableCard {
                        objectName: "expertConnectionsSlot"
                        visible: root.page.showsExpertTable
                        width: parent.width
                        page: root.page
                    }
                }
            }

            // The loader lies over the content while the list loads, and goes (its clock with it) once faded.
            Item {
                id: loaderLayer
                objectName: "pageLoaderLayer"
                anchors.fill: parent
                visible: opacity > 0
                opacity: root.page.isLoading ? 1 : 0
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

    ConnectionInspectorSheet {
        objectName: "connectionInspector"
        page: root.page
    }
}
