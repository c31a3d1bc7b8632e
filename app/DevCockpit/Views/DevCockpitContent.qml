// The developer cockpit: the top bar with the expert badge and "Tout rafraîchir", then in a scrolling area the
// permission banner (only while folders were refused), the hero strip, the current and other projects and the row
// of the tools, listening-ports and container cards; the page loader lies over the scrolling area while a section
// is still loading. Every text, colour and choice comes from the page object, made anew each time the page shows.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property DevCockpitHost host
    readonly property DevCockpitContentPage page: pageState
    // Set once on screen: the loader covers the page at once when it appears, and fades afterwards.
    property bool fadesLoader: false

    DevCockpitContentPage {
        id: pageState
        host: root.host
    }
    Component.onCompleted: {
        pageState.appear();
        root.fadesLoader = true;
    }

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
            title: root.page.title
            subtitle: root.page.subtitle

            Item {
                objectName: "expertBadge"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: badgeText.implicitWidth + 12
                implicitHeight: badgeText.implicitHeight + 6
                V5Shape {
                    anchors.fill: parent
                    radius: 4
                    fill: Qt.alpha(root.contentPalette.vCWarn, 0.12)
                    stroke: Qt.alpha(root.contentPalette.vCWarn, 0.4)
                    strokeWidth: 1
                }
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: root.page.expertBadge
                    textFormat: Text.PlainText
                    font: OrvanelControlLooks.face(9, Font.Bold)
                    color: root.contentPalette.vCWarn
                }
            }
            Item {
                id: refreshAll
                objectName: "refreshAllButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: refreshAllRow.implicitWidth + 20
                implicitHeight: refreshAllRow.implicitHeight + 10
                Accessible.role: Accessible.Button
                activeFocusOnTab: true
                Accessible.onPressAction: root.page.refreshAll()
                Accessible.name: root.page.refreshAllLabel
                V5Shape {
                    anchors.fill: parent
                    radius: 5
                    fill: "transparent"
                    stroke: Qt.alpha(root.contentPalette.vCAccent, 0.3)
                    strokeWidth: 1
                }
                Row {
                    id: refreshAllRow
                    anchors.centerIn: parent
                    spacing: 5
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: DevCockpitLooks.refreshGlyph
                        font: OrvanelControlLooks.symbol(12)
                        color: root.contentPalette.vCAccent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.page.refreshAllLabel
                        textFormat: Text.PlainText
                        font: OrvanelControlLooks.face(11, Font.DemiBold)
                        color: root.contentPalette.vCAccent
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.page.refreshAll()
                }
            }
        }

        Item {
            id: contentArea
            objectName: "contentArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Flickable {
                id: scroller
                objectName: "scroller"
                anchors.fill: parent
                contentWidth: width
                contentHeight: column.implicitHeight + 32
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                Column {
                    id: column
                    objectName: "pageColumn"
                    x: 16
                    y: 16
                    width: scroller.width - 32
                    spacing: 14

                    // Only while the Git search was refused folders.
                    Item {
                        id: banner
                        objectName: "permissionBanner"
                        visible: root.page.bannerText !== ""
                        width: parent.width
                        height: visible ? bannerRow.implicitHeight + 24 : 0

                        V5Shape {
                            anchors.fill: parent
                            radius: 10
                            fill: Qt.alpha(root.contentPalette.vCWarn, 0.06)
                            stroke: Qt.alpha(root.contentPalette.vCWarn, 0.2)
                            strokeWidth: 1
                        }
                        Item {
                            id: bannerRow
                            x: 12
                            y: 12
                            width: parent.width - 24
                            implicitHeight: Math.max(bannerTexts.implicitHeight, settingsButton.implicitHeight)

                            Text {
                                id: bannerGlyph
                                text: DevCockpitLooks.warningGlyph
                                font: OrvanelControlLooks.symbol(12)
                                color: root.contentPalette.vCWarn
                            }
                            Column {
                                id: bannerTexts
                                anchors.left: bannerGlyph.right
                                anchors.leftMargin: 10
                                anchors.right: settingsButton.left
                                anchors.rightMargin: 10
                                spacing: 4
                                Text {
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: root.page.bannerTitle
                                    textFormat: Text.PlainText
                                    font: OrvanelControlLooks.face(11, Font.DemiBold)
                                    color: root.contentPalette.vCText
                                }
                                Text {
                                    objectName: "bannerText"
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: root.page.bannerText
                                    textFormat: Text.PlainText
                                    font: OrvanelControlLooks.face(11, Font.Normal)
                                    color: root.contentPalette.vCText2
                                }
                            }
                            Item {
                                id: settingsButton
                                objectName: "bannerSettingsButton"
                                visible: root.page.showsBannerButton
                                anchors.right: parent.right
                                implicitWidth: settingsRow.implicitWidth + 16
                                implicitHeight: settingsRow.implicitHeight + 8
                                width: implicitWidth
                                height: implicitHeight
                                Accessible.role: Accessible.Button
                                activeFocusOnTab: true
                                Accessible.onPressAction: root.page.openFilesAndFoldersPane()
                                Accessible.name: root.page.bannerButton
                                V5Shape {
                                    anchors.fill: parent
                                    radius: 6
                                    fill: "transparent"
                                    stroke: Qt.alpha(root.contentPalette.vCWarn, 0.4)
                                    strokeWidth: 1
                                }
                                Row {
                                    id: settingsRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: DevCockpitLooks.settingsGlyph
                                        font: OrvanelControlLooks.symbol(11)
                                        color: root.contentPalette.vCWarn
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: root.page.bannerButton
                                        textFormat: Text.PlainText
                                        font: OrvanelControlLooks.face(11, Font.DemiBold)
                                        color: root.contentPalette.vCWarn
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.page.openFilesAndFoldersPane()
                                }
                            }
                        }
                    }

                    Item {
                        objectName: "heroStrip"
                        width: parent.width
                        height: heroColumn.implicitHeight + 40

                        V5Shape {
                            anchors.fill: parent
                            radius: 12
                            continuous: true
                            fill: root.contentPalette.vCCard
                            stroke: root.contentPalette.vCBorder
                            strokeWidth: 1
                        }
                        Column {
                            id: heroColumn
                            x: 22
                            y: 20
                            width: parent.width - 44
                            spacing: 14
                            Text {
                                objectName: "heroHeadline"
                                width: parent.width
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                text: root.page.hero.headline
                                textFormat: Text.PlainText
                                font: OrvanelControlLooks.face(24, Font.Black)
                                color: root.contentPalette.vCText
                            }
                            Column {
                                width: parent.width
                                spacing: 4
                                Text {
                                    objectName: "heroSubtitle"
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: root.page.hero.subtitle
                                    textFormat: Text.PlainText
                                    font: OrvanelControlLooks.face(12, Font.Medium, true)
                                    color: root.contentPalette.vCText2
                                }
                                Text {
                                    objectName: "heroActivity"
                                    visible: root.page.hero.activity !== ""
                                    width: parent.width
                                    elide: Text.ElideRight
                                    text: root.page.hero.activity
                                    textFormat: Text.PlainText
                                    font: OrvanelControlLooks.face(11, Font.Normal)
                                    color: root.contentPalette.vCMuted
                                }
                            }
                        }
                    }

                    DevCockpitProjectsSection {
                        objectName: "currentProjectsSection"
                        width: parent.width
                        page: root.page
                        current: true
                        viewport: scroller
                        contentTop: column.y + y
                    }
                    DevCockpitProjectsSection {
                        objectName: "otherProjectsSection"
                        visible: root.page.showsOtherProjects
                        width: parent.width
                        page: root.page
                        current: false
                        viewport: scroller
                        contentTop: column.y + y
                    }

                    Item {
                        objectName: "cardRow"
                        width: parent.width
                        height: root.page.cardMinimumHeight
                        readonly property real sharedWidth: Math.max(0, (width - root.page.containerCardWidth - 20) / 2)

                        DevCockpitToolsCard {
                            objectName: "toolsCard"
                            x: 0
                            width: parent.sharedWidth
                            height: parent.height
                            page: root.page
                        }
                        DevCockpitPortsCard {
                            objectName: "portsCard"
                            x: parent.sharedWidth + 10
                            width: parent.sharedWidth
                            height: parent.height
                            page: root.page
                        }
                        DevCockpitDockerCard {
                            objectName: "dockerCard"
                            x: parent.width - width
                            width: root.page.containerCardWidth
                            height: parent.height
                            page: root.page
                        }
                    }
                }
            }

            // The loader lies over the scrolling area while a section loads, and goes (its clock with it) once faded.
            Item {
                id: loaderLayer
                objectName: "pageLoaderLayer"
                anchors.fill: parent
                visible: opacity > 0
                opacity: root.page.showsLoader ? 1 : 0
                Behavior on opacity {
                    enabled: root.fadesLoader && !V5Motion.reduce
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
