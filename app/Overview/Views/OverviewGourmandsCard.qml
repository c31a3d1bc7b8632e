// The heaviest groups of the shared process list, as many as the card's rows region holds, and the footer's line
// counting the processes, today's measurements and the history kept; "Tout voir →" opens the process page.
import QtQuick
import QtQuick.Templates as T
import Orvanel

LumenoCard {
    id: card
    required property OverviewLumenoPage page
    objectName: "gourmandsList"
    radius: 16

    clipsContent: true

    Item {
        id: heading
        x: 16
        y: 13
        width: card.width - 32
        height: Math.max(headingText.implicitHeight, seeAll.implicitHeight)
        Text {
            id: headingText
            anchors.verticalCenter: parent.verticalCenter
            text: "GOURMANDS — EN CE MOMENT"
            font: Lumeno.bricolage(Font.ExtraBold, 11, 1.5)
            color: card.palette.inkFaint
        }
        T.Button {
            id: seeAll
            objectName: "seeAll"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.TabFocus
            padding: 0
            implicitWidth: implicitContentWidth
            implicitHeight: implicitContentHeight
            text: "Tout voir →"
            contentItem: Text {
                text: seeAll.text
                font: Lumeno.bricolage(Font.DemiBold, 13)
                color: card.palette.amberDeep
            }
            background: null
            onClicked: card.page.openProcesses()
        }
    }
    Item {
        id: region
        objectName: "rowsRegion"
        x: 8
        y: heading.y + heading.height + 4
        width: card.width - 16
        height: Math.max(0, footer.y - y)
        onHeightChanged: card.page.rowsHeight = height
        Component.onCompleted: card.page.rowsHeight = height
        Column {
            width: region.width
            spacing: 2
            Repeater {
                model: card.page.gourmandsModel
                // The row's required properties are the model's roles.
                GourmandRow {
                    objectName: "gourmand:" + groupId
                    width: region.width
                    isDark: card.isDark
                    onQuit: card.page.askQuit(groupId)
                }
            }
        }
    }
    Item {
        id: footer
        y: card.height - height
        width: card.width
        height: footerText.implicitHeight + 18
        Rectangle {
            width: parent.width
            height: 1
            color: card.palette.hairline
        }
        Text {
            id: footerText
            objectName: "systemLine"
            x: 16
            y: 9
            width: parent.width - 32
            text: card.page.systemLine
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Lumeno.spline(Font.Normal, 11)
            color: card.palette.inkFaint
        }
    }
}
