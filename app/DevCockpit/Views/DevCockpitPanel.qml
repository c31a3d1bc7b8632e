// The panels a card or box shows in place of its list: the loading caption, the failed scan with its message and
// retry, or an empty state with its symbol, title and hint. Centred in the space it is given.
import QtQuick
import Orvanel

Item {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    // "loading", "failed" or "empty".
    required property string kind
    property string caption: ""
    property string message: ""
    property string errorTitle: ""
    property string retryLabel: ""
    property string emptySymbol: ""
    property string emptyTitle: ""
    property string emptyHint: ""
    signal retry()

    Text {
        objectName: "loadingCaption"
        visible: root.kind === "loading"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 20)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: root.caption
        textFormat: Text.PlainText
        font: OrvanelControlLooks.face(11, Font.Normal)
        color: root.contentPalette.vCMuted
    }
    Column {
        objectName: "errorPanel"
        visible: root.kind === "failed"
        anchors.centerIn: parent
        width: root.width - 40
        spacing: 10

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: DevCockpitLooks.warningGlyph
            font: OrvanelControlLooks.symbol(28)
            color: root.contentPalette.vCWarn
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.errorTitle
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(13, Font.DemiBold)
            color: root.contentPalette.vCText
        }
        Text {
            objectName: "errorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            text: root.message
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(11, Font.Normal, true)
            color: root.contentPalette.vCText2
        }
        Text {
            id: retryButton
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.retryLabel
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(12, Font.DemiBold)
            color: root.contentPalette.vCAccent
            Accessible.role: Accessible.Button
            activeFocusOnTab: true
            Accessible.onPressAction: root.retry()
            Accessible.name: root.retryLabel

            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                enabled: root.kind === "failed"
                cursorShape: Qt.PointingHandCursor
                onClicked: root.retry()
            }
        }
    }
    Column {
        objectName: "emptyPanel"
        visible: root.kind === "empty"
        anchors.centerIn: parent
        width: root.width - 40
        spacing: 10

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: DevCockpitLooks.glyph(root.emptySymbol)
            font: OrvanelControlLooks.symbol(28)
            color: root.contentPalette.vCMuted
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.emptyTitle
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(13, Font.DemiBold)
            color: root.contentPalette.vCText
        }
        Text {
            width: parent.width
            visible: root.emptyHint !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.emptyHint
            textFormat: Text.PlainText
            font: OrvanelControlLooks.face(11, Font.Normal)
            color: root.contentPalette.vCText2
        }
    }
}
