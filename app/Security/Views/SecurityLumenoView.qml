// The first-generation Security page: the persona ground; while no check is known and a scan runs, the full
// loader; otherwise the header (title, verdict tag, "Essentiel"/"Complet"), the spine row, the bento of the five
// audit cards and the sovereignty band (scrolling below the wide tier), then the footer. The popup loader covers
// the page during a rescan or a reset; the confirmations, the reset failure and the inspection sheet are the page's
// own dialogs.
import QtQuick
import QtQuick.Controls
import Orvanel

Item {
    id: root
    required property SecurityLumenoHost host
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property SecurityLumenoContent page: pageState
    readonly property bool wide: pageState.tier === 0
    // The cards' contents by card name.
    readonly property var cardContents: ({"posture": postureContent, "privacy": privacyContent,
                                          "integrity": integrityContent, "ports": portsContent,
                                          "threats": threatsContent})
    // What a card keeps under its list, outside the scroll.
    readonly property var cardFooters: ({"posture": postureStrip, "integrity": inspectFooter,
                                         "threats": startupDeepLink})

    SecurityLumenoContent {
        id: pageState
        host: root.host
        pageW: root.width > 0 ? root.width : 1200
    }
    Component.onCompleted: pageState.appear()

    LumenoBackground {
        anchors.fill: parent
        isDark: root.isDark
    }

    LumenoScanLoader {
        objectName: "fullLoader"
        visible: pageState.showsFullLoader
        anchors.fill: parent
        title: "J'inspecte la sécurité de ton ordinateur…"
        phase: "réglages, accès, intégrité, démarrage"
        isDark: root.isDark
    }

    Item {
        id: pageColumn
        objectName: "pageColumn"
        visible: !pageState.showsFullLoader
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 14
        anchors.bottomMargin: 14

        Item {
            id: header
            objectName: "header"
            width: parent.width
            height: Math.max(title.implicitHeight, choice.implicitHeight)

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 13
                Text {
                    id: title
                    text: "Sécurité"
                    font: Lumeno.bricolage(Font.Bold, 24)
                    color: root.palette.ink
                }
                Row {
                    objectName: "verdictTag"
                    visible: pageState.tier !== 2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: root.palette[pageState.verdictColor]
                    }
                    Text {
                        objectName: "verdictWord"
                        text: pageState.verdictWord
                        font: Lumeno.spline(Font.Normal, 10)
                        color: root.palette.inkFaint
                    }
                }
            }
            LumenoSegmented {
                id: choice
                objectName: "detailChoice"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                options: ["Essentiel", "Complet"]
                selection: pageState.expertMode ? 1 : 0
                isDark: root.isDark
                onChosen: (index) => pageState.chooseDetail(index)
            }
        }

        // The wide tier lays the middle out directly; the narrower ones scroll it.
        Flickable {
            id: middle
            objectName: "middle"
            y: header.height + 12
            width: parent.width
            height: footer.y - 12 - y
            contentWidth: width
            // The wide tier scrolls only when its rows need more than the window gives.
            contentHeight: root.wide ? Math.max(height, stack.implicitHeight) : stack.implicitHeight + 4
            interactive: !root.wide || contentHeight > height + 0.5
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: stack
                width: middle.width
                spacing: 12

                // The wide tier keeps the row at 192 unless its content needs more: nothing in it is ever cut.
                Loader {
                    id: spine
                    objectName: "spineRow"
                    width: stack.width
                    height: root.wide ? Math.max(192, item ? item.implicitHeight : 0) : (item ? item.implicitHeight : 0)
                    sourceComponent: pageState.tier === 2 ? spineColumn : spineRowComponent
                }
                Column {
                    id: bento
                    objectName: "bento"
                    width: stack.width
                    spacing: 11
                    readonly property real wideHeight: Math.max(0, middle.height - spine.height - band.height - 24)
                    // The two wide rows: each as tall as its cards need, sharing what is left.
                    readonly property var wideRows: pageState.wideRowHeights(
                        wideHeight - spacing, rows.itemAt(0) ? rows.itemAt(0).need : 0,
                        rows.itemAt(1) ? rows.itemAt(1).need : 0)
                    height: root.wide ? wideRows[0] + spacing + wideRows[1] : implicitHeight

                    Repeater {
                        id: rows
                        model: pageState.bentoRows

                        Row {
                            id: bentoRow
                            required property var modelData
                            required property int index
                            objectName: "bentoRow" + index
                            spacing: 11
                            width: bento.width
                            readonly property real cardWidth: (width - spacing * (modelData.length - 1)) / modelData.length
                            readonly property real tallest: {
                                let most = 0
                                for (let i = 0; i < cards.count; ++i) {
                                    const card = cards.itemAt(i)
                                    if (card) most = Math.max(most, card.naturalHeight)
                                }
                                return most
                            }
                            // What the row needs in the wide tier: the posture card whole, as its badge counts
                            // every check, and the other cards up to half the height, their lists scrolling inside.
                            readonly property real need: {
                                const half = (bento.wideHeight - bento.spacing) / 2
                                let most = 0
                                for (let i = 0; i < cards.count; ++i) {
                                    const card = cards.itemAt(i)
                                    if (card)
                                        most = Math.max(most, card.name === "posture" ? card.naturalHeight
                                                                                      : Math.min(card.naturalHeight, half))
                                }
                                return most
                            }
                            height: root.wide ? (bento.wideRows[index] ?? 0) : tallest

                            Repeater {
                                id: cards
                                model: bentoRow.modelData

                                Pillar {
                                    required property string modelData
                                    name: modelData
                                    width: bentoRow.cardWidth
                                    height: root.wide ? bentoRow.height : naturalHeight
                                }
                            }
                        }
                    }
                }
                SovereigntyBand {
                    id: band
                    width: stack.width
                }
            }
        }

        Item {
            id: footer
            objectName: "footer"
            anchors.bottom: parent.bottom
            width: parent.width
            height: footerLead.implicitHeight
            Text {
                id: footerLead
                objectName: "footerScan"
                x: 4
                width: Math.max(0, parent.width - 4 - footerTail.implicitWidth - LumenoControls.footerTrailingRoom - 8)
                text: "contrôle de posture, vie privée, intégrité · " + pageState.scanText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Lumeno.spline(Font.Normal, 10)
                color: root.palette.inkFaint
            }
            Text {
                id: footerTail
                objectName: "footerTail"
                anchors.right: parent.right
                anchors.rightMargin: LumenoControls.footerTrailingRoom  // the assistant's button has that corner
                text: "Orvanel ne contacte aucun serveur"
                font: Lumeno.spline(Font.Normal, 10)
                color: root.palette.inkFaint
            }
        }
    }

    // Made only while it shows: the loader fades itself in once made, which a binding on its own opacity would
    // not survive, and its sonar runs while it exists.
    Item {
        id: popupLayer
        objectName: "popupLoader"
        anchors.fill: parent
        opacity: pageState.showsPopupLoader ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }

        Loader {
            anchors.fill: parent
            active: popupLayer.visible
            sourceComponent: LumenoScanLoader {
                objectName: "popupScanLoader"
                popup: true
                title: pageState.popupTitle
                phase: pageState.popupPhase
                isDark: root.isDark
            }
        }
    }

    // ---- the spine row: the verdict hero and the changes card ----
    component Slot: LumenoCard {
        radius: 16
        hoverLift: false
        isDark: root.isDark
    }
    Component {
        id: spineRowComponent
        Item {
            implicitHeight: Math.max(188, heroInRow.implicitHeight, changesInRow.naturalHeight)
            Hero {
                id: heroInRow
                width: (parent.width - 11) / 2
                height: parent.height
            }
            ChangesCard {
                id: changesInRow
                x: (parent.width + 11) / 2
                width: (parent.width - 11) / 2
                height: parent.height
            }
        }
    }
    Component {
        id: spineColumn
        Column {
            spacing: 11
            Hero { width: parent.width; height: implicitHeight }
            ChangesCard { width: parent.width; height: naturalHeight }
        }
    }

    // The verdict: owl, title, voice and the ask button, then the check and the batch fix.
    component Hero: Rectangle {
        id: hero
        objectName: "hero"
        readonly property var tint: pageState.heroTint
        readonly property color fillBase: root.palette[hero.tint.fill] ?? root.palette.good
        readonly property color outlineBase: root.palette[hero.tint.outline] ?? root.palette.good
        implicitHeight: Math.max(188, 20 + heroTop.implicitHeight + 4 + heroActions.implicitHeight + 20)
        radius: 16
        color: Qt.rgba(hero.fillBase.r, hero.fillBase.g, hero.fillBase.b, hero.tint.fillOpacity)
        border.width: 1.5
        border.color: Qt.rgba(hero.outlineBase.r, hero.outlineBase.g, hero.outlineBase.b, hero.tint.outlineOpacity)

        Row {
            id: heroTop
            x: 20
            y: 20
            width: hero.width - 40
            spacing: 16
            LumenoOwl {
                size: 50
                mood: "normal"
                hull: root.palette.ink
                blinks: false
                isDark: root.isDark
            }
            Column {
                width: heroTop.width - 50 - heroTop.spacing
                spacing: 7
                Text {
                    objectName: "heroTitle"
                    width: parent.width
                    text: pageState.heroTitle
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    font: Lumeno.bricolage(Font.Bold, 19)
                    color: root.palette.ink
                }
                Text {
                    objectName: "heroVoice"
                    width: parent.width
                    text: pageState.heroVoice
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Lumeno.fraunces(Font.Normal, 15)
                    color: root.palette.inkSoft
                }
                LumenoPress {
                    objectName: "askButton"
                    topPadding: 1
                    onClicked: pageState.askHero()
                    contentItem: Row {
                        spacing: 5
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Demander à Orvanel"
                            font: Lumeno.bricolage(Font.DemiBold, 12.5)
                            color: root.palette.amberDeep
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: pageState.glyph("arrow.up.right")
                            font.family: "Material Icons"
                            font.pixelSize: 10
                            color: root.palette.amberDeep
                        }
                    }
                }
            }
        }
        // The check and the batch fix side by side, the fix under the check where the hero is too narrow for both:
        // the hero's height counts the second line, so nothing reaches into the card beside or below.
        Flow {
            id: heroActions
            objectName: "heroActions"
            x: 20
            width: hero.width - 40
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            spacing: 9
            LumenoPress {
                id: scanButton
                objectName: "scanButton"
                enabled: !pageState.isLoading
                opacity: scanButton.enabled ? 1 : 0.5
                onClicked: pageState.startScan()
                background: Rectangle {
                    radius: 12
                    color: root.palette.amber
                }
                contentItem: Item {
                    implicitWidth: scanLabel.implicitWidth + 36
                    implicitHeight: scanLabel.implicitHeight + 22
                    Row {
                        id: scanLabel
                        anchors.centerIn: parent
                        spacing: 8
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: pageState.glyph("shield.lefthalf.filled")
                            font.family: "Material Icons"
                            font.pixelSize: 14
                            color: root.palette.onAmber
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Lancer le contrôle"
                            font: Lumeno.bricolage(Font.DemiBold, 14)
                            color: root.palette.onAmber
                        }
                    }
                }
            }
            LumenoPress {
                objectName: "fixAllButton"
                visible: pageState.fixableCount > 0
                onClicked: pageState.requestFixAll()
                background: Rectangle {
                    radius: 12
                    color: "transparent"
                    border.width: 1
                    border.color: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.45)
                }
                contentItem: Item {
                    implicitWidth: fixLabel.implicitWidth + 28
                    implicitHeight: fixLabel.implicitHeight + 22
                    Row {
                        id: fixLabel
                        anchors.centerIn: parent
                        spacing: 7
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: pageState.glyph("wand.and.sparkles")
                            font.family: "Material Icons"
                            font.pixelSize: 13
                            color: root.palette.ink
                        }
                        Text {
                            objectName: "fixAllLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: pageState.fixAllLabel
                            font: Lumeno.bricolage(Font.DemiBold, 13.5)
                            color: root.palette.ink
                        }
                    }
                }
            }
        }
    }

    // What changed since the reference check: at most four rows and the count of all, or where the memory stands.
    component ChangesCard: Slot {
        id: changes
        objectName: "changesCard"
        readonly property real naturalHeight: changesColumn.implicitHeight
        clipsContent: true
        Column {
            id: changesColumn
            width: changes.width
            Item {
                width: parent.width
                height: 13 + changesTitle.implicitHeight + 8
                Row {
                    x: 15
                    y: 13
                    spacing: 7
                    Text {
                        anchors.verticalCenter: changesTitle.verticalCenter
                        text: pageState.glyph("clock.arrow.circlepath")
                        font.family: "Material Icons"
                        font.pixelSize: 12
                        color: root.palette.amberDeep
                    }
                    Text {
                        id: changesTitle
                        text: "CE QUI A CHANGÉ"
                        font: Lumeno.bricolage(Font.ExtraBold, 9.5, 0.8)
                        color: root.palette.inkFaint
                    }
                }
                Rectangle {
                    objectName: "changesBadge"
                    visible: pageState.changeCount > 0
                    anchors.right: parent.right
                    anchors.rightMargin: 15
                    y: 13
                    width: badgeText.implicitWidth + 10
                    height: badgeText.implicitHeight
                    radius: 5
                    color: root.palette.amberWash
                    Text {
                        id: badgeText
                        objectName: "changesCount"
                        anchors.centerIn: parent
                        text: pageState.changeCount
                        font: Lumeno.spline(Font.Bold, 9.5)
                        color: root.palette.amberDeep
                    }
                }
            }
            Column {
                objectName: "changeList"
                visible: pageState.changeCount > 0
                x: 11
                width: parent.width - 22
                spacing: 6
                bottomPadding: 11
                Repeater {
                    model: pageState.changeRows
                    ChangeRow {
                        required property var modelData
                        look: modelData
                        width: parent.width
                    }
                }
            }
            LumenoPress {
                objectName: "understandButton"
                visible: pageState.changeCount > 0
                x: 15
                bottomPadding: 13
                onClicked: pageState.askChanges()
                contentItem: Row {
                    spacing: 5
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Comprendre ces changements"
                        font: Lumeno.bricolage(Font.DemiBold, 12)
                        color: root.palette.amberDeep
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: pageState.glyph("arrow.up.right")
                        font.family: "Material Icons"
                        font.pixelSize: 10
                        color: root.palette.amberDeep
                    }
                }
            }
            Column {
                objectName: "changesEmpty"
                visible: pageState.changeCount === 0
                x: 15
                width: parent.width - 30
                spacing: 6
                bottomPadding: 14
                Row {
                    width: parent.width
                    spacing: 8
                    Text {
                        id: emptySymbol
                        objectName: "changesEmptySymbol"
                        text: pageState.glyph(pageState.changesEmpty.symbol)
                        font.family: "Material Icons"
                        font.pixelSize: 15
                        color: root.palette[pageState.changesEmpty.ink]
                    }
                    Text {
                        objectName: "changesEmptySentence"
                        width: parent.width - emptySymbol.width - 8
                        text: pageState.changesEmpty.sentence
                        wrapMode: Text.Wrap
                        font: Lumeno.fraunces(Font.Normal, 13)
                        color: root.palette.inkSoft
                    }
                }
                Text {
                    width: parent.width
                    text: "Orvanel compare ta sécurité dans le temps : nouvel accès, élément ajouté au démarrage, "
                          + "réglage désactivé — il te le dira ici."
                    wrapMode: Text.Wrap
                    font: Lumeno.bricolage(Font.Normal, 10.5)
                    color: root.palette.inkFaint
                }
            }
        }
    }

    component ChangeRow: Rectangle {
        id: changeRow
        property var look
        objectName: "changeRow-" + changeRow.look.id
        height: changeText.implicitHeight + 14
        radius: 9
        readonly property color base: root.palette[changeRow.look.fill]
        color: Qt.rgba(changeRow.base.r, changeRow.base.g, changeRow.base.b, 0.5)
        Text {
            id: changeSymbol
            x: 10
            y: 8
            text: pageState.glyph(changeRow.look.symbol)
            font.family: "Material Icons"
            font.pixelSize: 12
            color: root.palette[changeRow.look.ink]
        }
        Text {
            id: changeText
            objectName: "changeText"
            x: changeSymbol.x + changeSymbol.width + 9
            y: 7
            width: changeRow.width - x - 10
            text: changeRow.look.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Lumeno.fraunces(Font.Normal, 12.5)
            color: root.palette.ink
        }
    }

    // ---- the shared card pieces ----
    // One audit card: its header, then its content, which scrolls inside the card in the wide tier only.
    component Pillar: LumenoCard {
        id: pillar
        property string name
        readonly property int position: ["posture", "privacy", "integrity", "ports", "threats"].indexOf(pillar.name)
        readonly property var look: pageState.headers[pillar.position]
        readonly property real naturalHeight: pillarHeader.height + (body.item ? body.item.implicitHeight : 0)
                                              + pillarFooter.height
        objectName: pillar.name + "Card"
        radius: 16
        hoverLift: false
        clipsContent: true
        isDark: root.isDark

        LumenoWatermark {
            visible: pillar.name === "privacy"
            objectName: "watermark"
            trailing: true
            isDark: root.isDark
        }
        PillarHeader {
            id: pillarHeader
            width: pillar.width
            title: pillar.look ? pillar.look.title : ""
            hasCount: pillar.look ? pillar.look.hasCount : false
            count: pillar.look ? pillar.look.count : 0
            trailing: pillar.look ? pillar.look.trailing : ""
        }
        Flickable {
            objectName: pillar.name + "Scroll"
            y: pillarHeader.height
            width: pillar.width
            height: pillar.height - y - pillarFooter.height
            contentWidth: width
            contentHeight: body.item ? body.item.implicitHeight : 0
            interactive: root.wide && contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Loader {
                id: body
                width: parent.width
                sourceComponent: root.cardContents[pillar.name] ?? null
            }
        }
        Loader {
            id: pillarFooter
            anchors.bottom: parent.bottom
            width: pillar.width
            height: item ? item.implicitHeight : 0
            sourceComponent: root.cardFooters[pillar.name] ?? null
        }
    }

    component PillarHeader: Item {
        id: pieceHeader
        property string title
        property bool hasCount: false
        property int count: 0
        property string trailing
        objectName: "pillarHeader"
        height: 13 + Math.max(titleText.implicitHeight, trailingText.implicitHeight) + 7
        Row {
            x: 15
            y: 13
            spacing: 7
            Text {
                id: titleText
                objectName: "pillarTitle"
                text: pieceHeader.title.toLocaleUpperCase(Qt.locale("fr_FR"))
                textFormat: Text.PlainText
                font: Lumeno.bricolage(Font.ExtraBold, 9.5, 0.8)
                color: root.palette.inkFaint
            }
            Rectangle {
                objectName: "pillarCount"
                visible: pieceHeader.hasCount
                anchors.verticalCenter: titleText.verticalCenter
                width: countText.implicitWidth + 10
                height: countText.implicitHeight
                radius: 5
                color: root.palette.amberWash
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: pieceHeader.count
                    font: Lumeno.spline(Font.Bold, 9.5)
                    color: root.palette.amberDeep
                }
            }
        }
        Text {
            id: trailingText
            objectName: "pillarTrailing"
            anchors.right: parent.right
            anchors.rightMargin: 15
            y: 13
            text: pieceHeader.trailing
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.Normal, 9.5)
            color: root.palette.inkFaint
        }
    }

    // The empty state of a card.
    component EmptyPillar: Column {
        id: empty
        property string icon
        property string title
        property string detail
        objectName: "emptyPillar"
        spacing: 8
        topPadding: 14
        bottomPadding: 14
        height: Math.max(180, implicitHeight)
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: pageState.glyph(empty.icon)
            font.family: "Material Icons"
            font.pixelSize: 24
            color: root.palette.good
        }
        Text {
            width: empty.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: empty.title
            textFormat: Text.PlainText
            font: Lumeno.bricolage(Font.DemiBold, 13)
            color: root.palette.ink
        }
        Text {
            x: 16
            width: empty.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: empty.detail
            textFormat: Text.PlainText
            font: Lumeno.fraunces(Font.Normal, 12)
            color: root.palette.inkSoft
        }
    }

    // The small outlined button that opens a setting or asks a question.
    component SettingsButton: LumenoPress {
        id: settingsButton
        property string title
        property string help
        implicitWidth: settingsLabel.implicitWidth + 20
        implicitHeight: settingsLabel.implicitHeight + 8
        leftPadding: 10
        rightPadding: 10
        topPadding: 4
        bottomPadding: 4
        focusPolicy: Qt.TabFocus
        ToolTip.visible: settingsButton.help.length > 0 && settingsButton.hovered
        ToolTip.text: settingsButton.help
        background: Rectangle {
            radius: 7
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.4)
        }
        contentItem: Row {
            id: settingsLabel
            spacing: 4
            Text {
                text: settingsButton.title
                textFormat: Text.PlainText
                font: Lumeno.bricolage(Font.DemiBold, 10.5)
                color: root.palette.amberDeep
            }
            Text {
                text: pageState.glyph("arrow.up.forward")
                font.family: "Material Icons"
                font.pixelSize: 11
                color: root.palette.amberDeep
            }
        }
    }

    // ---- the posture card ----
    Component {
        id: postureContent
        Column {
            objectName: "postureContent"
            Column {
                objectName: "checkList"
                x: 8
                width: parent.width - 16
                spacing: 5
                bottomPadding: 6
                Repeater {
                    model: pageState.checks
                    CheckRow {
                        required property var modelData
                        look: modelData
                        width: parent.width
                    }
                }
            }
        }
    }
    Component {
        id: postureStrip
        Item {
            implicitHeight: strip.implicitHeight
            Column {
                id: strip
                objectName: "networkProfilesStrip"
                x: 8
                width: parent.width - 16
                spacing: 5
                topPadding: 2
                bottomPadding: 10
                Rectangle {
                    x: 9
                    width: parent.width - 18
                    height: 1
                    color: root.palette.hairline
                }
                Repeater {
                    model: pageState.vectors
                    VectorRow {
                        required property var modelData
                        look: modelData
                        width: parent.width
                    }
                }
            }
        }
    }

    component CheckRow: Rectangle {
        id: checkRow
        property var look
        objectName: "checkRow-" + checkRow.look.id
        height: Math.max(32, textColumn.implicitHeight) + 16
        radius: 10
        color: Qt.rgba(root.palette.sunken.r, root.palette.sunken.g, root.palette.sunken.b, 0.45)
        Rectangle {
            id: tile
            x: 9
            y: 8
            width: 32
            height: 32
            radius: 9
            readonly property color base: root.palette[checkRow.look.tileFill]
            color: Qt.rgba(tile.base.r, tile.base.g, tile.base.b, checkRow.look.tileFillOpacity)
            Text {
                anchors.centerIn: parent
                text: pageState.glyph(checkRow.look.symbol)
                font.family: "Material Icons"
                font.pixelSize: 14
                color: root.palette[checkRow.look.tileInk]
            }
        }
        Column {
            id: textColumn
            x: tile.x + tile.width + 11
            y: 8
            width: (action.visible ? action.x - 11 : checkRow.width - 9) - x
            spacing: 2
            Row {
                spacing: 7
                Text {
                    objectName: "checkTitle"
                    text: checkRow.look.title
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.DemiBold, 13)
                    color: root.palette.ink
                }
                Text {
                    objectName: "stateGlyph"
                    anchors.verticalCenter: parent.verticalCenter
                    text: pageState.glyph(checkRow.look.stateSymbol)
                    font.family: "Material Icons"
                    font.pixelSize: 12
                    color: root.palette[checkRow.look.stateColor]
                    Accessible.name: checkRow.look.help
                    HoverHandler { id: glyphHover }
                    ToolTip.visible: glyphHover.hovered
                    ToolTip.text: checkRow.look.help
                }
            }
            Text {
                width: textColumn.width
                text: checkRow.look.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Lumeno.fraunces(Font.Normal, 11.5)
                color: root.palette.inkSoft
            }
            Text {
                objectName: "expertLine"
                visible: pageState.expertMode
                topPadding: 1
                width: textColumn.width
                text: checkRow.look.expertLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Lumeno.spline(Font.Normal, 9.5)
                color: root.palette.inkFaint
            }
        }
        SettingsButton {
            id: action
            objectName: "checkAction"
            visible: checkRow.look.action !== 0
            x: checkRow.width - 9 - width
            y: 8
            title: checkRow.look.actionTitle
            help: checkRow.look.actionHelp
            onClicked: checkRow.look.action === 1 ? pageState.openSettings(checkRow.look.actionLink)
                                                  : pageState.ask(checkRow.look.question)
        }
    }

    component VectorRow: Item {
        id: vectorRow
        property var look
        objectName: "vectorRow"
        height: Math.max(vectorText.implicitHeight, vectorValue.implicitHeight) + 12
        readonly property color tint: vectorRow.look.warn ? root.palette.amberDeep : root.palette.inkSoft
        Text {
            x: 9
            width: 18
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: pageState.glyph(vectorRow.look.symbol)
            font.family: "Material Icons"
            font.pixelSize: 12
            color: vectorRow.tint
        }
        Column {
            id: vectorText
            x: 9 + 18 + 10
            anchors.verticalCenter: parent.verticalCenter
            width: vectorValue.x - 6 - x
            spacing: 1
            Text {
                text: vectorRow.look.title
                font: Lumeno.bricolage(Font.DemiBold, 11.5)
                color: root.palette.ink
            }
            Text {
                visible: vectorRow.look.hint.length > 0
                width: vectorText.width
                text: vectorRow.look.hint
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Lumeno.bricolage(Font.Normal, 9.5)
                color: root.palette.inkFaint
            }
        }
        Text {
            id: vectorValue
            objectName: "vectorValue"
            anchors.right: parent.right
            anchors.rightMargin: 9
            anchors.verticalCenter: parent.verticalCenter
            text: vectorRow.look.value
            textFormat: Text.PlainText
            font: Lumeno.spline(Font.DemiBold, 11)
            color: vectorRow.tint
        }
    }

    // ---- the privacy card ----
    Component {
        id: privacyContent
        Item {
            objectName: "privacyContent"
            implicitHeight: pageState.privacyReadable ? privacyList.implicitHeight : gate.implicitHeight
            Column {
                id: privacyList
                objectName: "privacyList"
                visible: pageState.privacyReadable
                x: 8
                width: parent.width - 16
                spacing: 5
                bottomPadding: 9
                Repeater {
                    model: pageState.privacyReadable ? pageState.grants : []
                    GrantRow {
                        required property var modelData
                        look: modelData
                        width: parent.width
                    }
                }
                EmptyPillar {
                    visible: pageState.grants.length === 0
                    width: parent.width
                    icon: "checkmark.shield"
                    title: "Aucune app n'a d'accès sensible"
                    detail: "Personne ne peut utiliser ta caméra, ton micro, ton écran ni tes fichiers."
                }
            }
            Column {
                id: gate
                objectName: "fdaGate"
                visible: !pageState.privacyReadable
                x: 16
                width: parent.width - 32
                spacing: 12
                topPadding: 6
                bottomPadding: 6
                height: Math.max(260, implicitHeight)
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pageState.glyph("lock.doc")
                    font.family: "Material Icons"
                    font.pixelSize: 28
                    color: root.palette.amberDeep
                }
                Text {
                    width: gate.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Le registre du portail ne répond pas"
                    font: Lumeno.bricolage(Font.Bold, 14)
                    color: root.palette.ink
                }
                Text {
                    x: 10
                    width: gate.width - 20
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Avec le registre des autorisations du portail, Orvanel te montre — en lecture seule — qui peut utiliser :"
                    font: Lumeno.fraunces(Font.Normal, 12)
                    color: root.palette.inkSoft
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 14
                    Repeater {
                        model: pageState.gateTiles
                        Column {
                            required property var modelData
                            objectName: "gateTile-" + modelData.word
                            spacing: 5
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: pageState.glyph(parent.modelData.symbol)
                                font.family: "Material Icons"
                                font.pixelSize: 15
                                color: root.palette.inkSoft
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: parent.modelData.word
                                font: Lumeno.bricolage(Font.Normal, 9)
                                color: root.palette.inkFaint
                            }
                        }
                    }
                }
            }
        }
    }

    component GrantRow: Rectangle {
        id: grantRow
        property var look
        objectName: "grantRow"
        height: Math.max(32, grantText.implicitHeight) + 16
        radius: 10
        color: Qt.rgba(root.palette.sunken.r, root.palette.sunken.g, root.palette.sunken.b, 0.45)
        Rectangle {
            id: grantIcon
            objectName: "grantIcon"
            x: 9
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 8
            color: grantRow.look.picture.length > 0 ? "transparent" : root.palette.sunken
            clip: true
            Image {
                objectName: "grantPicture"
                visible: grantRow.look.picture.length > 0
                anchors.fill: parent
                source: grantRow.look.picture
                sourceSize: Qt.size(64, 64)
                smooth: true
                mipmap: true
                asynchronous: true
            }
            Text {
                objectName: "grantSymbol"
                visible: grantRow.look.picture.length === 0
                anchors.centerIn: parent
                text: pageState.glyph(grantRow.look.fallbackSymbol)
                font.family: "Material Icons"
                font.pixelSize: 14
                color: root.palette.inkSoft
            }
        }
        Column {
            id: grantText
            x: grantIcon.x + 32 + 11
            anchors.verticalCenter: parent.verticalCenter
            width: resetButton.x - 11 - x
            spacing: 3
            Text {
                objectName: "grantName"
                width: grantText.width
                text: grantRow.look.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Lumeno.bricolage(Font.DemiBold, 13)
                color: root.palette.ink
            }
            Row {
                spacing: 7
                Repeater {
                    model: grantRow.look.badges
                    Rectangle {
                        required property var modelData
                        objectName: "accessGlyph-" + modelData.word
                        Accessible.name: modelData.label
                        width: badgeRow.implicitWidth + 12
                        height: badgeRow.implicitHeight + 4
                        radius: 6
                        color: root.palette[modelData.fill]
                        Row {
                            id: badgeRow
                            anchors.centerIn: parent
                            spacing: 3
                            Text {
                                text: pageState.glyph(parent.parent.modelData.symbol)
                                font.family: "Material Icons"
                                font.pixelSize: 10
                                color: root.palette[parent.parent.modelData.ink]
                            }
                            Text {
                                text: parent.parent.modelData.word
                                font: Lumeno.bricolage(Font.DemiBold, 9.5)
                                color: root.palette[parent.parent.modelData.ink]
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "grantClient"
                visible: pageState.expertMode
                width: grantText.width
                text: grantRow.look.client
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: Lumeno.spline(Font.Normal, 9)
                color: root.palette.inkFaint
            }
        }
        LumenoPress {
            id: resetButton
            objectName: "resetButton"
            x: grantRow.width - 9 - width
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.TabFocus
            implicitWidth: resetLabel.implicitWidth + 18
            implicitHeight: resetLabel.implicitHeight + 8
            ToolTip.visible: resetButton.hovered
            ToolTip.text: "Remet ses accès à « non décidé » — l'app redemandera"
            onClicked: pageState.chooseReset(grantRow.look.client)
            background: Rectangle {
                radius: 7
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.4)
            }
            contentItem: Item {
                Text {
                    id: resetLabel
                    anchors.centerIn: parent
                    text: "Réinitialiser"
                    font: Lumeno.bricolage(Font.DemiBold, 10)
                    color: root.palette.amberDeep
                }
            }
        }
    }

    // ---- the integrity card ----
    Component {
        id: integrityContent
        Column {
            objectName: "integrityContent"
            Column {
                x: 10
                width: parent.width - 20
                spacing: 8
                bottomPadding: 8
                InfoRow {
                    objectName: "protectionRow"
                    visible: pageState.protectionSentence.length > 0
                    width: parent.width
                    tileFill: "good"
                    tileOpacity: 0.14
                    symbol: "checkmark.shield.fill"
                    symbolInk: "good"
                    title: "Protection du système active"
                    detail: pageState.protectionSentence
                }
                Column {
                    objectName: "downloadsSection"
                    width: parent.width
                    spacing: 5
                    Row {
                        x: 4
                        spacing: 6
                        Text {
                            id: downloadsTitle
                            text: "TÉLÉCHARGEMENTS À SURVEILLER"
                            font: Lumeno.bricolage(Font.ExtraBold, 9.5, 0.6)
                            color: root.palette.inkFaint
                        }
                        Rectangle {
                            objectName: "downloadsBadge"
                            visible: pageState.downloadCount > 0
                            anchors.verticalCenter: downloadsTitle.verticalCenter
                            width: downloadsCount.implicitWidth + 10
                            height: downloadsCount.implicitHeight
                            radius: 5
                            color: root.palette.amberWash
                            Text {
                                id: downloadsCount
                                objectName: "downloadsCount"
                                anchors.centerIn: parent
                                text: pageState.downloadCount
                                font: Lumeno.spline(Font.Bold, 9.5)
                                color: root.palette.amberDeep
                            }
                        }
                    }
                    Repeater {
                        model: pageState.downloadRows
                        DownloadRow {
                            required property var modelData
                            look: modelData
                            width: parent.width
                        }
                    }
                    Text {
                        objectName: "downloadsMore"
                        visible: pageState.downloadsMore.length > 0
                        x: 4
                        topPadding: 1
                        text: pageState.downloadsMore
                        font: Lumeno.bricolage(Font.Normal, 10.5)
                        color: root.palette.inkFaint
                    }
                    Text {
                        objectName: "downloadsEmpty"
                        visible: pageState.downloadCount === 0
                        x: 4
                        width: parent.width - 8
                        text: pageState.downloadsEmpty
                        wrapMode: Text.Wrap
                        font: Lumeno.fraunces(Font.Normal, 11.5)
                        color: root.palette.inkFaint
                    }
                }
                InfoRow {
                    objectName: "extensionsRow"
                    visible: pageState.hasExtensionsRow
                    width: parent.width
                    tileFill: "sunken"
                    tileOpacity: 1
                    symbol: "puzzlepiece.extension.fill"
                    symbolInk: "inkSoft"
                    title: "Extensions de navigateur"
                    detail: pageState.extensionsDetail
                    detailLines: 2
                }
            }
        }
    }
    Component {
        id: inspectFooter
        Item {
            implicitHeight: inspectButton.implicitHeight + 11
            LumenoPress {
                id: inspectButton
                objectName: "inspectButton"
                x: 10
                width: parent.width - 20
                ToolTip.visible: inspectButton.hovered
                ToolTip.text: "Choisis une app : Orvanel en assemble la confiance (signature, origine, accès, démarrage)"
                onClicked: pageState.pickAndInspect()
                background: Rectangle {
                    radius: 10
                    color: "transparent"
                    border.width: 1
                    border.color: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.4)
                }
                contentItem: Item {
                    implicitHeight: inspectLabel.implicitHeight + 20
                    Row {
                        id: inspectLabel
                        anchors.centerIn: parent
                        spacing: 7
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: pageState.glyph("magnifyingglass")
                            font.family: "Material Icons"
                            font.pixelSize: 13
                            color: root.palette.amberDeep
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Inspecter une app…"
                            font: Lumeno.bricolage(Font.DemiBold, 12.5)
                            color: root.palette.amberDeep
                        }
                    }
                }
            }
        }
    }

    // A row with a tile, a title and a sentence: the protection and extensions rows.
    component InfoRow: Rectangle {
        id: infoRow
        property string tileFill
        property real tileOpacity: 1
        property string symbol
        property string symbolInk
        property string title
        property string detail
        property int detailLines: 0
        height: Math.max(32, infoText.implicitHeight) + 16
        radius: 10
        color: Qt.rgba(root.palette.sunken.r, root.palette.sunken.g, root.palette.sunken.b, 0.45)
        Rectangle {
            id: infoTile
            x: 9
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 9
            readonly property color base: root.palette[infoRow.tileFill]
            color: Qt.rgba(infoTile.base.r, infoTile.base.g, infoTile.base.b, infoRow.tileOpacity)
            Text {
                anchors.centerIn: parent
                text: pageState.glyph(infoRow.symbol)
                font.family: "Material Icons"
                font.pixelSize: 14
                color: root.palette[infoRow.symbolInk]
            }
        }
        Column {
            id: infoText
            x: infoTile.x + 32 + 11
            anchors.verticalCenter: parent.verticalCenter
            width: infoRow.width - 9 - x
            spacing: 2
            Text {
                text: infoRow.title
                font: Lumeno.bricolage(Font.DemiBold, 13)
                color: root.palette.ink
            }
            Text {
                objectName: "infoDetail"
                width: infoText.width
                text: infoRow.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: infoRow.detailLines > 0 ? infoRow.detailLines : 1000
                elide: infoRow.detailLines > 0 ? Text.ElideRight : Text.ElideNone
                font: Lumeno.fraunces(Font.Normal, 11.5)
                color: root.palette.inkSoft
            }
        }
    }

    component DownloadRow: Rectangle {
        id: downloadRow
        property var look
        objectName: "downloadRow-" + downloadRow.look.id
        height: Math.max(24, downloadText.implicitHeight) + 12
        radius: 9
        color: Qt.rgba(root.palette.sunken.r, root.palette.sunken.g, root.palette.sunken.b, 0.4)
        Text {
            id: downloadSymbol
            x: 9
            width: 18
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: pageState.glyph("arrow.down.doc")
            font.family: "Material Icons"
            font.pixelSize: 14
            color: root.palette.inkSoft
        }
        Column {
            id: downloadText
            x: downloadSymbol.x + 18 + 9
            anchors.verticalCenter: parent.verticalCenter
            width: revealButton.x - 4 - x
            spacing: 1
            Text {
                objectName: "downloadName"
                width: downloadText.width
                text: downloadRow.look.name
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: Lumeno.bricolage(Font.DemiBold, 11.5)
                color: root.palette.ink
            }
            Row {
                spacing: 5
                Repeater {
                    model: [downloadRow.look.via, downloadRow.look.date, downloadRow.look.size]
                    Text {
                        required property string modelData
                        visible: modelData.length > 0
                        text: modelData
                        textFormat: Text.PlainText
                        font: Lumeno.spline(Font.Normal, 9)
                        color: root.palette.inkFaint
                    }
                }
            }
        }
        IconButton {
            id: revealButton
            objectName: "revealButton"
            visible: WindowReveal.offered
            x: trashButton.x - 9 - width
            anchors.verticalCenter: parent.verticalCenter
            symbol: "magnifyingglass"
            help: "Révéler dans le gestionnaire de fichiers"
            tint: root.palette.amberDeep
            onClicked: pageState.revealDownload(downloadRow.look.id)
        }
        IconButton {
            id: trashButton
            objectName: "trashButton"
            x: downloadRow.width - 9 - width
            anchors.verticalCenter: parent.verticalCenter
            symbol: "trash"
            help: "Mettre à la Corbeille (réversible)"
            tint: root.palette.alert
            onClicked: pageState.trashDownload(downloadRow.look.id)
        }
    }

    // The small square button of the download and port rows.
    component IconButton: LumenoPress {
        id: iconButton
        property string symbol
        property string help
        property color tint
        implicitWidth: 26
        implicitHeight: 24
        ToolTip.visible: iconButton.hovered
        ToolTip.text: iconButton.help
        Accessible.name: iconButton.help
        background: Rectangle {
            radius: 7
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(iconButton.tint.r, iconButton.tint.g, iconButton.tint.b, 0.4)
        }
        contentItem: Item {
            implicitWidth: 26
            implicitHeight: 24
            Text {
                anchors.centerIn: parent
                text: pageState.glyph(iconButton.symbol)
                font.family: "Material Icons"
                font.pixelSize: 12
                color: iconButton.tint
            }
        }
    }

    // ---- the ports card ----
    Component {
        id: portsContent
        Column {
            objectName: "portsContent"
            Column {
                objectName: "portList"
                visible: pageState.portRows.length > 0
                x: 8
                width: parent.width - 16
                spacing: 5
                bottomPadding: 6
                Repeater {
                    model: pageState.portRows
                    PortRow {
                        required property var modelData
                        look: modelData
                        width: parent.width
                    }
                }
            }
            EmptyPillar {
                objectName: "portsEmpty"
                visible: pageState.portRows.length === 0
                width: parent.width
                icon: "network.slash"
                title: "Rien d'ouvert sur le réseau"
                detail: pageState.portsEmptyDetail
            }
        }
    }

    component PortRow: Rectangle {
        id: portRow
        property var look
        objectName: "portRow-" + portRow.look.id
        height: Math.max(32, portText.implicitHeight) + 16
        radius: 10
        color: Qt.rgba(root.palette.sunken.r, root.palette.sunken.g, root.palette.sunken.b, 0.45)
        Rectangle {
            id: portBadge
            x: 9
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 9
            color: root.palette[portRow.look.badgeFill]
            Text {
                anchors.centerIn: parent
                text: pageState.glyph(portRow.look.symbol)
                font.family: "Material Icons"
                font.pixelSize: 14
                color: root.palette[portRow.look.symbolInk]
            }
        }
        Column {
            id: portText
            x: portBadge.x + 32 + 11
            anchors.verticalCenter: parent.verticalCenter
            width: (stopButton.visible ? stopButton.x - 11 : portRow.width - 9) - x
            spacing: 2
            Text {
                objectName: "portName"
                width: portText.width
                text: portRow.look.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Lumeno.bricolage(Font.DemiBold, 13)
                color: root.palette.ink
            }
            Text {
                objectName: "portDetail"
                width: portText.width
                text: portRow.look.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Lumeno.fraunces(Font.Normal, 11.5)
                color: root.palette.inkSoft
            }
            Text {
                objectName: "portExpertLine"
                visible: portRow.look.expertLine.length > 0
                text: portRow.look.expertLine
                font: Lumeno.spline(Font.Normal, 9)
                color: root.palette.inkFaint
            }
        }
        IconButton {
            id: stopButton
            objectName: "stopButton"
            visible: portRow.look.stoppable
            x: portRow.width - 9 - width
            anchors.verticalCenter: parent.verticalCenter
            symbol: "xmark.circle"
            help: "Couper ce process (SIGTERM)"
            tint: root.palette.alert
            onClicked: pageState.chooseCut(portRow.look.id)
        }
    }

    // ---- the persistence threats card ----
    Component {
        id: threatsContent
        Column {
            objectName: "threatsContent"
            Column {
                objectName: "threatList"
                visible: pageState.threatRows.length > 0
                x: 8
                width: parent.width - 16
                spacing: 5
                bottomPadding: 6
                Repeater {
                    model: pageState.threatRows
                    ThreatRow {
                        required property var modelData
                        look: modelData
                        width: parent.width
                    }
                }
            }
            EmptyPillar {
                objectName: "threatsEmpty"
                visible: pageState.threatRows.length === 0
                width: parent.width
                icon: "checkmark.shield"
                title: "Rien de suspect au démarrage"
                detail: pageState.threatsEmptyDetail
            }
        }
    }
    Component {
        id: startupDeepLink
        Item {
            implicitHeight: deepLink.implicitHeight
            LumenoPress {
                id: deepLink
                objectName: "startupDeepLink"
                width: parent.width
                onClicked: pageState.openStartup()
                contentItem: Item {
                    implicitHeight: deepLinkText.implicitHeight + 20
                    Text {
                        id: deepLinkPower
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: pageState.glyph("power")
                        font.family: "Material Icons"
                        font.pixelSize: 12
                        color: root.palette.amberDeep
                    }
                    Text {
                        id: deepLinkText
                        objectName: "deepLinkText"
                        x: deepLinkPower.x + deepLinkPower.width + 6
                        anchors.verticalCenter: parent.verticalCenter
                        text: pageState.deepLinkText
                        font: Lumeno.bricolage(Font.DemiBold, 12)
                        color: root.palette.amberDeep
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        text: pageState.glyph("arrow.up.right")
                        font.family: "Material Icons"
                        font.pixelSize: 10
                        color: root.palette.amberDeep
                    }
                }
            }
        }
    }

    component ThreatRow: Rectangle {
        id: threatRow
        property var look
        objectName: "threatRow-" + threatRow.look.id
        height: Math.max(32, threatText.implicitHeight) + 16
        radius: 10
        color: Qt.rgba(root.palette.sunken.r, root.palette.sunken.g, root.palette.sunken.b, 0.45)
        Rectangle {
            id: threatBadge
            objectName: "threatBadge"
            x: 9
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 9
            color: root.palette[threatRow.look.badgeFill]
            Text {
                anchors.centerIn: parent
                text: pageState.glyph(threatRow.look.symbol)
                font.family: "Material Icons"
                font.pixelSize: 14
                color: root.palette[threatRow.look.symbolInk]
            }
        }
        Column {
            id: threatText
            x: threatBadge.x + 32 + 11
            anchors.verticalCenter: parent.verticalCenter
            width: (threatButton.visible ? threatButton.x - 11 : threatRow.width - 9) - x
            spacing: 2
            Text {
                objectName: "threatName"
                width: threatText.width
                text: threatRow.look.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Lumeno.bricolage(Font.DemiBold, 13)
                color: root.palette.ink
            }
            Text {
                objectName: "threatSentence"
                width: threatText.width
                text: threatRow.look.sentence
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Lumeno.fraunces(Font.Normal, 11.5)
                color: root.palette.inkSoft
            }
            Text {
                objectName: "threatPath"
                visible: threatRow.look.path.length > 0
                width: threatText.width
                text: threatRow.look.path
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font: Lumeno.spline(Font.Normal, 9)
                color: root.palette.inkFaint
            }
        }
        SettingsButton {
            id: threatButton
            objectName: "threatButton"
            visible: threatRow.look.hasButton
            enabled: !threatRow.look.buttonDisabled
            opacity: threatButton.enabled ? 1 : 0.5
            x: threatRow.width - 9 - width
            anchors.verticalCenter: parent.verticalCenter
            title: threatRow.look.buttonTitle
            onClicked: pageState.toggleThreat(threatRow.look.id)
        }
    }

    // ---- the sovereignty band ----
    component SovereigntyBand: Rectangle {
        id: bandItem
        objectName: "sovereigntyBand"
        height: Math.max(bandText.implicitHeight, chip.height) + 24
        radius: 16
        color: Qt.rgba(root.palette.good.r, root.palette.good.g, root.palette.good.b, 0.07)
        border.width: 1
        border.color: Qt.rgba(root.palette.good.r, root.palette.good.g, root.palette.good.b, 0.22)

        Text {
            id: seal
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: pageState.glyph("checkmark.seal.fill")
            font.family: "Material Icons"
            font.pixelSize: 17
            color: root.palette.good
        }
        Column {
            id: bandText
            x: seal.x + seal.width + 12
            anchors.verticalCenter: parent.verticalCenter
            width: chip.x - 8 - x
            spacing: 1
            Text {
                objectName: "bandTitle"
                text: "Tout reste sur ton ordinateur"
                font: Lumeno.bricolage(Font.Bold, 13)
                color: root.palette.ink
            }
            Text {
                objectName: "bandSentence"
                width: bandText.width
                text: "Orvanel analyse ta sécurité en local — aucune donnée de ton ordinateur n'est envoyée sur Internet."
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Lumeno.fraunces(Font.Normal, 12)
                color: root.palette.inkSoft
            }
        }
        Rectangle {
            id: chip
            objectName: "bandChip"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: chipText.implicitWidth + 18
            height: chipText.implicitHeight + 8
            radius: 8
            color: Qt.rgba(root.palette.good.r, root.palette.good.g, root.palette.good.b, 0.12)
            Text {
                id: chipText
                anchors.centerIn: parent
                text: "100 % local"
                font: Lumeno.spline(Font.DemiBold, 11)
                color: root.palette.good
            }
        }
    }

    // ---- the dialogs ----
    // A modal box: title, message, a cancel button and the default one. Escape cancels, Return confirms; closing it
    // any way clears what opened it.
    component Confirmation: Dialog {
        id: box
        property string message
        property string confirmText
        property bool destructive: false
        property bool hasConfirm: true
        property string cancelText: "Annuler"
        property bool shown: false
        signal confirmed()
        signal dismissed()
        modal: true
        focus: true
        anchors.centerIn: Overlay.overlay
        onOpened: box.contentItem.forceActiveFocus()
        width: 380
        padding: 20
        closePolicy: Popup.CloseOnEscape
        onClosed: box.dismissed()
        onShownChanged: box.shown ? box.open() : box.close()
        Component.onCompleted: if (box.shown) box.open()
        background: Rectangle {
            color: root.palette.card
            radius: 14
            border.width: 1
            border.color: root.palette.hairline
        }
        header: Text {
            objectName: "dialogTitle"
            leftPadding: 20
            rightPadding: 20
            topPadding: 18
            width: box.width
            text: box.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Lumeno.bricolage(Font.Bold, 15)
            color: root.palette.ink
        }
        contentItem: Text {
            objectName: "dialogMessage"
            text: box.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Lumeno.fraunces(Font.Normal, 12.5)
            color: root.palette.inkSoft
            focus: true
            Keys.onReturnPressed: box.hasConfirm ? box.confirm() : box.close()
            Keys.onEnterPressed: box.hasConfirm ? box.confirm() : box.close()
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: 8
            padding: 16
            Button {
                objectName: "dialogConfirm"
                visible: box.hasConfirm
                text: box.confirmText
                palette.buttonText: box.destructive ? root.palette.alert : root.palette.amberDeep
                onClicked: box.confirm()
            }
            Button {
                objectName: "dialogCancel"
                text: box.cancelText
                onClicked: box.close()
            }
        }
        function confirm() {
            box.confirmed()
            box.close()
        }
    }

    // The inspection of one application: its icon and names, four trust rows, the question and "Fermer".
    Popup {
        id: inspectSheet
        objectName: "inspectSheet"
        readonly property bool shown: pageState.hasInspectReport
        modal: true
        focus: true
        anchors.centerIn: Overlay.overlay
        width: 440
        padding: 22
        closePolicy: Popup.CloseOnEscape
        onShownChanged: inspectSheet.shown ? inspectSheet.open() : inspectSheet.close()
        Component.onCompleted: if (inspectSheet.shown) inspectSheet.open()
        onOpened: sheetColumn.forceActiveFocus()
        onClosed: pageState.clearInspectReport()
        background: Rectangle {
            color: root.palette.card
            radius: 14
            border.width: 1
            border.color: root.palette.hairline
        }
        contentItem: Column {
            id: sheetColumn
            spacing: 16
            focus: true
            Keys.onReturnPressed: pageState.clearInspectReport()
            Keys.onEnterPressed: pageState.clearInspectReport()
            Row {
                width: sheetColumn.width
                spacing: 12
                LumenoAppIconAtPath {
                    objectName: "sheetIcon"
                    path: pageState.inspectPath
                    size: 44
                    cornerRadius: 10
                }
                Column {
                    width: sheetColumn.width - 44 - 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "sheetName"
                        width: parent.width
                        text: pageState.inspectName
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Lumeno.bricolage(Font.ExtraBold, 17)
                        color: root.palette.ink
                    }
                    Text {
                        objectName: "sheetPath"
                        width: parent.width
                        text: pageState.inspectPath
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font: Lumeno.spline(Font.Normal, 9.5)
                        color: root.palette.inkFaint
                    }
                }
            }
            Column {
                width: sheetColumn.width
                spacing: 8
                Repeater {
                    model: pageState.trustRows
                    TrustRow {
                        required property var modelData
                        look: modelData
                        width: sheetColumn.width
                    }
                }
            }
            LumenoPress {
                id: sheetAsk
                objectName: "sheetAskButton"
                width: sheetColumn.width
                onClicked: pageState.askAboutInspected()
                background: Rectangle {
                    radius: 10
                    color: Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g, root.palette.amberWash.b, 0.5)
                }
                contentItem: Item {
                    implicitHeight: sheetAskLabel.implicitHeight + 18
                    Row {
                        id: sheetAskLabel
                        anchors.centerIn: parent
                        spacing: 6
                        LumenoOwl {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 18
                            mood: "normal"
                            hull: root.palette.ink
                            blinks: false
                            isDark: root.isDark
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Demander l'avis d'Orvanel"
                            font: Lumeno.bricolage(Font.DemiBold, 12.5)
                            color: root.palette.amberDeep
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: pageState.glyph("arrow.up.right")
                            font.family: "Material Icons"
                            font.pixelSize: 10
                            color: root.palette.amberDeep
                        }
                    }
                }
            }
            Item {
                width: sheetColumn.width
                height: closeSheet.implicitHeight
                Button {
                    id: closeSheet
                    objectName: "sheetClose"
                    anchors.right: parent.right
                    text: "Fermer"
                    onClicked: pageState.clearInspectReport()
                }
            }
        }
    }

    component TrustRow: Rectangle {
        id: trustRow
        property var look
        objectName: "trustRow-" + trustRow.look.title
        height: trustText.implicitHeight + 22
        radius: 10
        color: root.palette.sunken
        Text {
            id: trustSymbol
            x: 11
            y: 11
            width: 22
            horizontalAlignment: Text.AlignHCenter
            text: pageState.glyph(trustRow.look.icon)
            font.family: "Material Icons"
            font.pixelSize: 15
            color: root.palette[trustRow.look.tint]
        }
        Column {
            id: trustText
            x: trustSymbol.x + 22 + 11
            y: 11
            width: trustRow.width - x - 11
            spacing: 1
            Text {
                text: trustRow.look.title.toLocaleUpperCase(Qt.locale("fr_FR"))
                font: Lumeno.bricolage(Font.ExtraBold, 9, 0.8)
                color: root.palette.inkFaint
            }
            Text {
                objectName: "trustValue"
                width: trustText.width
                text: trustRow.look.value
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Lumeno.fraunces(Font.Normal, 13)
                color: root.palette.ink
            }
        }
    }

    Confirmation {
        objectName: "resetDialog"
        shown: pageState.hasResetTarget
        title: pageState.resetTitle
        message: pageState.resetMessage
        confirmText: "Réinitialiser"
        onConfirmed: pageState.confirmReset()
        onDismissed: pageState.clearResetTarget()
    }
    Confirmation {
        objectName: "fixAllDialog"
        shown: pageState.confirmFixAll
        title: pageState.fixAllTitle
        message: pageState.fixAllMessage
        confirmText: "Tout corriger"
        onConfirmed: pageState.fixAll()
        onDismissed: pageState.clearFixAll()
    }
    Confirmation {
        objectName: "resetErrorDialog"
        shown: pageState.hasResetError
        title: "Réinitialisation impossible"
        message: pageState.resetErrorText
        hasConfirm: false
        cancelText: "Compris"
        onDismissed: pageState.dismissResetError()
    }
    Confirmation {
        objectName: "cutDialog"
        shown: pageState.hasCutTarget
        title: pageState.cutTitle
        message: pageState.cutMessage
        confirmText: "Couper"
        destructive: true
        onConfirmed: pageState.confirmCut()
        onDismissed: pageState.clearCutTarget()
    }
}
