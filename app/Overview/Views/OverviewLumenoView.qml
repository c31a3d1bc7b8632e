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

    // The cards the later parts fill in; each stands as an empty persona card meanwhile.
    component Slot: LumenoCard {
        radius: 18
        isDark: root.isDark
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
            Slot {
                objectName: "scorePoster"
                width: pageState.posterWidth
                height: parent.height
            }
            Column {
                id: side
                x: pageState.posterWidth + 13
                width: parent.width - x
                spacing: 13
                Slot { objectName: "fautiveCard"; width: parent.width; height: 120 }
                Slot { objectName: "regardCard"; width: parent.width; height: 120 }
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
            Slot { objectName: "scorePosterCompact"; width: parent.width; height: 150 }
            Slot { objectName: "fautiveCard"; width: parent.width; height: 120 }
            Slot { objectName: "regardCard"; width: parent.width; height: 120 }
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
                width: parent.width
                height: pageState.identityBesideRegard ? 200 : 413
                Slot {
                    objectName: "identityCard"
                    width: pageState.identityBesideRegard ? (parent.width - 13) / 2 : parent.width
                    height: 200
                }
                Slot {
                    objectName: "regardCard"
                    x: pageState.identityBesideRegard ? (parent.width + 13) / 2 : 0
                    y: pageState.identityBesideRegard ? 0 : 213
                    width: pageState.identityBesideRegard ? (parent.width - 13) / 2 : parent.width
                    height: 200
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
