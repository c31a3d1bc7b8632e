// The complete perspective's workbench: what the analysis is, the report and scan buttons, the search and the six
// filters with their counts, and a line on what stays unknown. Compact: the search on its own line and the filters
// in a strip that scrolls sideways.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5Card {
    id: root
    required property V5SecurityContent page
    property bool compact: false
    readonly property var complete: root.page.complete
    readonly property var workbench: root.complete.workbench
    readonly property var sizes: V5SecurityLooks.sizes

    radius: root.sizes.sceneRadius
    isElevated: true
    implicitHeight: stack.implicitHeight + 2 * root.sizes.cardInset

    Column {
        id: stack
        x: root.sizes.cardInset
        y: root.sizes.cardInset
        width: root.width - 2 * root.sizes.cardInset
        spacing: root.sizes.workbenchSpacing

        Item {
            width: stack.width
            height: Math.max(titles.implicitHeight, buttons.height)

            Column {
                id: titles
                width: stack.width - buttons.width - root.sizes.leadingSpacer
                spacing: 1

                Text {
                    text: "Analyse complète"
                    font: V5SecurityLooks.eyebrow
                    color: V5SecurityLooks.greenInk(root.V5Env.v5IsDark)
                }
                Text {
                    width: titles.width
                    text: "Résultats et éléments relevés"
                    font: V5SecurityLooks.headline
                    color: root.V5Env.tokens.ink
                    elide: Text.ElideRight
                }
            }
            Row {
                id: buttons
                anchors.right: parent.right
                spacing: root.sizes.buttonSpacing

                V5Button {
                    objectName: "openReport"
                    text: "Ouvrir le rapport"
                    role: "quiet"
                    accent: V5SecurityLooks.amber
                    enabled: root.workbench.reportEnabled
                    onClicked: root.page.openReport()
                }
                V5Button {
                    id: scanButton
                    objectName: "workbenchScan"
                    text: root.workbench.scanLabel
                    role: "primary"
                    accent: V5SecurityLooks.green
                    enabled: root.workbench.scanEnabled
                    onClicked: root.page.scanFromWorkbench()
                    contentItem: Row {
                        spacing: 6

                        V5IconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: V5SecurityLooks.icons.navSecurity
                            box: 16
                            glyph: 13
                            tint: scanButton.look.labelColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: scanButton.text
                            font: scanButton.look.font
                            color: scanButton.look.labelColor
                        }
                    }
                }
            }
        }

        // Search and filters: one centred row, or two lines in the compact form.
        Item {
            id: finder
            width: stack.width
            height: root.compact ? search.height + root.sizes.workbenchSpacing + strip.height
                                 : Math.max(search.height, filters.height)

            V5SearchField {
                id: search
                objectName: "search"
                width: root.compact ? finder.width : Math.min(root.sizes.searchMaxWidth, finder.width / 3)
                x: root.compact ? 0 : Math.max(0, (finder.width - search.width - filters.width
                                                   - root.sizes.buttonSpacing) / 2)
                text: root.page.search
                prompt: "Nom, chemin ou famille"
                onTextRequested: (text) => root.page.search = text
            }
            Flickable {
                id: strip
                x: root.compact ? 0 : search.x + search.width + root.sizes.buttonSpacing
                y: root.compact ? search.height + root.sizes.workbenchSpacing : 0
                width: root.compact ? finder.width : filters.width
                height: filters.height + (root.compact ? 2 : 0)
                contentWidth: filters.width
                interactive: root.compact && filters.width > strip.width
                clip: root.compact
                boundsBehavior: Flickable.StopAtBounds

                V5FilterBar {
                    id: filters
                    objectName: "filters"
                    options: root.complete.filterOptions
                    selection: root.page.filter
                    accessibilityLabel: "Filtrer les résultats"
                    onSelectionRequested: (tag) => root.page.filter = tag
                }
            }
        }

        Row {
            spacing: 4
            width: stack.width

            V5IconView {
                icon: V5SecurityLooks.icons.statusLocal
                box: root.sizes.stepMarker
                glyph: root.sizes.stepGlyph
                tint: root.V5Env.tokens.ink3
            }
            Text {
                objectName: "workbenchFooter"
                anchors.verticalCenter: parent.verticalCenter
                width: stack.width - root.sizes.stepMarker - 4
                text: root.workbench.footer
                font: V5SecurityLooks.callout
                color: root.V5Env.tokens.ink3
                wrapMode: Text.Wrap
            }
        }
    }
}
