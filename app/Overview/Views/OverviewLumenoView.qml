// The first-generation overview page: the persona ground; while the agent has given neither a sample nor a score,
// the waiting indicator; then the header (title, freshness stamp, the date and time in the complete layout, the
// "Essentiel"/"Complet" choice) over the essential or the complete layout, and the quit sheet over the page.
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property OverviewLumenoHost host
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property OverviewLumenoPage page: pageState

    OverviewLumenoPage {
        id: pageState
        host: root.host
        pageWidth: root.width > 0 ? root.width : 1200
    }
    Component.onCompleted: pageState.appear()

    LumenoBackground {
        anchors.fill: parent
        isDark: root.isDark
    }

    LumenoWaiting {
        objectName: "waiting"
        visible: !pageState.hasContent
        anchors.centerIn: parent
        label: "Orvanel prend le pouls de ton ordinateur"
        size: 148
        isDark: root.isDark
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        visible: pageState.hasContent
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: 26
            y: 18
            width: scroller.width - 52
            spacing: 12
            // At least the visible page, so the stretching cards reach the bottom of the window.
            readonly property real bodyHeight: Math.max(0, scroller.height - 18 - 26 - header.height - spacing)

            Item {
                id: header
                objectName: "header"
                width: column.width
                height: Math.max(titleRow.height, choice.implicitHeight)

                Row {
                    id: titleRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Text {
                        id: title
                        text: "Aperçu"
                        font: Lumeno.bricolage(Font.ExtraBold, 22)
                        color: root.palette.ink
                    }
                    LumenoStamp {
                        objectName: "stamp"
                        anchors.baseline: title.baseline
                        anchors.baselineOffset: -4
                        secondsAgo: pageState.stampSeconds
                        isDark: root.isDark
                    }
                    Row {
                        objectName: "dateTime"
                        visible: pageState.expertMode
                        anchors.baseline: title.baseline
                        Text {
                            objectName: "date"
                            text: pageState.headerDate + " · "
                            textFormat: Text.PlainText
                            font: Lumeno.bricolage(Font.DemiBold, 13)
                            color: root.palette.inkSoft
                        }
                        Text {
                            objectName: "time"
                            text: pageState.headerTime
                            textFormat: Text.PlainText
                            font: Lumeno.spline(Font.DemiBold, 13)
                            color: root.palette.ink
                        }
                    }
                }
                LumenoSegmented {
                    id: choice
                    objectName: "layoutChoice"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    options: ["Essentiel", "Complet"]
                    selection: pageState.expertMode ? 1 : 0
                    isDark: root.isDark
                    onChosen: (index) => pageState.chooseLayout(index)
                }
            }

            Loader {
                objectName: "layout"
                width: column.width
                height: Math.max(column.bodyHeight, item ? item.implicitHeight : 0)
                sourceComponent: pageState.layoutKind === 2 ? complete : pageState.layoutKind === 0 ? essentialColumn : essentialRow
            }
        }
    }


    component GourmandsCard: OverviewGourmandsCard {
        page: pageState
        isDark: root.isDark
    }

    Component {
        id: essentialRow
        Item {
            objectName: "essentialRow"
            implicitHeight: side.implicitHeight
            OverviewScorePoster {
                page: pageState
                isDark: root.isDark
                width: pageState.posterWidth
                height: parent.height
            }
            Column {
                id: side
                x: pageState.posterWidth + 13
                width: parent.width - x
                spacing: 13
                OverviewFaultCard { page: pageState; isDark: root.isDark; width: parent.width; height: implicitHeight }
                OverviewRegardCard { page: pageState; isDark: root.isDark; width: parent.width }
                OverviewInstrumentStrip { page: pageState; isDark: root.isDark; width: parent.width; height: implicitHeight }
                GourmandsCard {
                    width: parent.width
                    height: Math.max(220, parent.parent.height - y)
                }
            }
        }
    }
    Component {
        id: essentialColumn
        Column {
            objectName: "essentialColumn"
            spacing: 13
            OverviewScorePoster { page: pageState; isDark: root.isDark; compact: true; width: parent.width; height: implicitHeight }
            OverviewFaultCard { page: pageState; isDark: root.isDark; width: parent.width; height: implicitHeight }
            OverviewRegardCard { page: pageState; isDark: root.isDark; width: parent.width }
            OverviewInstrumentStrip { page: pageState; isDark: root.isDark; width: parent.width; height: implicitHeight }
            GourmandsCard {
                width: parent.width
                height: Math.max(pageState.heavyMinimumHeight, parent.parent ? parent.parent.height - y : 0)
            }
        }
    }
    Component {
        id: complete
        Column {
            objectName: "complete"
            spacing: 13
            Item {
                id: firstRow
                width: parent.width
                readonly property bool beside: pageState.identityBesideRegard
                readonly property real half: (width - 13) / 2
                height: beside ? Math.max(identity.implicitHeight, regard.implicitHeight)
                               : identity.implicitHeight + 13 + regard.implicitHeight
                OverviewIdentityCard {
                    id: identity
                    page: pageState
                    isDark: root.isDark
                    width: firstRow.beside ? firstRow.half : firstRow.width
                    height: firstRow.beside ? firstRow.height : implicitHeight
                }
                OverviewRegardCard {
                    id: regard
                    page: pageState
                    isDark: root.isDark
                    x: firstRow.beside ? firstRow.half + 13 : 0
                    y: firstRow.beside ? 0 : identity.height + 13
                    width: firstRow.beside ? firstRow.half : firstRow.width
                    fillsHeight: firstRow.beside
                    height: firstRow.beside ? firstRow.height : implicitHeight
                }
            }
            OverviewInstrumentsGrid { page: pageState; isDark: root.isDark; width: parent.width }
            GourmandsCard {
                width: parent.width
                height: Math.max(pageState.heavyMinimumHeight, 200, parent.parent ? parent.parent.height - y : 0)
            }
        }
    }

    OverviewQuitSheet {
        anchors.centerIn: parent
        page: pageState
        isDark: root.isDark
    }
}
