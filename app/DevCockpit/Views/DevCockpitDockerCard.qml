// The container card: "Docker indisponible" without retry when its section failed, "Connexion…" while it loads,
// "Non installé" with "Télécharger", "Service non démarré" with "Lancer Docker" (only where this system has
// something to start), or the first three containers and "+ N autres".
import QtQuick
import Orvanel

DevCockpitCard {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property DevCockpitContentPage page
    readonly property string body: root.page.dockerBody
    look: root.page.dockerCard
    refreshTooltip: root.page.cardRefreshTooltip
    onRefresh: root.page.refreshDocker()

    DevCockpitPanel {
        objectName: "panel"
        anchors.fill: parent
        visible: root.body === "unavailable" || root.body === "loading"
        kind: root.body === "unavailable" ? "empty" : "loading"
        caption: root.look.caption
        emptySymbol: root.look.emptySymbol
        emptyTitle: root.look.emptyTitle
        emptyHint: root.look.emptyHint
    }
    Column {
        objectName: "dockerStatePanel"
        visible: root.body === "notInstalled" || root.body === "daemonStopped"
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 6

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: DevCockpitLooks.glyph(root.page.dockerPanelSymbol)
            font: OrvanelControlLooks.symbol(22)
            color: root.contentPalette.vCMuted
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.page.dockerPanelTitle
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(11, Font.DemiBold)
            color: root.contentPalette.vCText
        }
        Text {
            objectName: "downloadLink"
            visible: root.body === "notInstalled"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.page.downloadLabel
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(10, Font.DemiBold)
            color: root.contentPalette.vCAccent
            Accessible.role: Accessible.Link
            activeFocusOnTab: true
            Accessible.onPressAction: root.page.openDockerDownload()
            Accessible.name: text
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                enabled: parent.visible
                cursorShape: Qt.PointingHandCursor
                onClicked: root.page.openDockerDownload()
            }
        }
        Item {
            objectName: "launchDockerButton"
            visible: root.body === "daemonStopped" && root.page.offersDockerLaunch
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: launchText.implicitWidth + 16
            implicitHeight: launchText.implicitHeight + 6
            width: implicitWidth
            height: implicitHeight
            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            Accessible.onPressAction: root.page.launchDocker()
            Accessible.name: launchText.text
            V5Shape {
                anchors.fill: parent
                radius: 4
                continuous: true
                fill: Qt.alpha(root.contentPalette.vCAccent, 0.1)
            }
            Text {
                id: launchText
                anchors.centerIn: parent
                text: root.page.launchDockerLabel
                textFormat: Text.PlainText
                font: OrvanelControlLooks.face(10, Font.DemiBold)
                color: root.contentPalette.vCAccent
            }
            MouseArea {
                anchors.fill: parent
                enabled: parent.visible
                cursorShape: Qt.PointingHandCursor
                onClicked: root.page.launchDocker()
            }
        }
    }
    Column {
        objectName: "containerList"
        visible: root.body === "list"
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 4

        Repeater {
            model: root.body === "list" ? root.page.containerRows : []
            delegate: Item {
                id: containerRow
                objectName: "containerRow"
                required property devCockpitContainerRowLook modelData
                width: parent.width
                height: Math.max(6, nameText.implicitHeight)
                Rectangle {
                    objectName: "containerDot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: OrvanelPalette.inAppearance(containerRow.modelData.dotColor, root.V5Env.v5IsDark)
                }
                Text {
                    id: nameText
                    objectName: "containerName"
                    x: 12
                    width: parent.width - 12
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: containerRow.modelData.name
                    textFormat: Text.PlainText
                    font: OrvanelControlLooks.face(10, Font.Normal, true)
                    color: root.contentPalette.vCText
                }
            }
        }
        Text {
            objectName: "containersOverflow"
            visible: root.page.containersOverflow !== ""
            text: root.page.containersOverflow
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(9, Font.Normal)
            color: root.contentPalette.vCMuted
        }
    }
}
