// The page frame in one appearance: headers with and without a badge, a scaffold holding a header and a row of
// cards, rows of cards side by side and stacked, and introduction banners at two widths. A gallery section, not a product view.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    required property var content

    component Block: V5Card {
        id: block
        property string label
        height: 56

        Text {
            anchors.centerIn: parent
            text: block.label + " · " + Math.round(block.width)
            font.pixelSize: 11
            color: block.V5Env.tokens.ink2
        }
    }

    spacing: 16

    Repeater {
        model: root.content.headers

        delegate: V5PageHeader {
            id: header
            required property var modelData
            width: root.width
            header: header.modelData

            V5StatusBadge {
                status: 3
                text: "Essentiel"
                showsIcon: false
            }
        }
    }
    Rectangle {
        width: root.width
        height: 250
        color: "transparent"
        border.color: root.half.V5Env.tokens.strokeStrong
        border.width: 1

        V5PageScaffold {
            id: scaffold
            profil: V5PageLooks.Utilitaire
            reserveFAB: true
            espacement: 12

            V5PageHeader {
                width: scaffold.columnWidth
                header: root.content.headers[0]
            }
            V5Row {
                id: scaffoldRow
                available: scaffold.columnWidth
                spans: [8, 4]
                collapses: false

                Block { width: scaffoldRow.widths[0]; label: "8" }
                Block { width: scaffoldRow.widths[1]; label: "4" }
            }
            Block { width: scaffold.columnWidth; label: "bloc" }
            Block { width: scaffold.columnWidth; label: "bloc" }
        }
    }
    V5Row {
        id: threeRow
        available: root.width
        spans: [4, 4, 4]
        collapses: false

        Block { width: threeRow.widths[0]; label: "4" }
        Block { width: threeRow.widths[1]; label: "4" }
        Block { width: threeRow.widths[2]; label: "4" }
    }
    V5Row {
        id: stackedRow
        available: root.width
        spans: [7, 5]

        Block { width: stackedRow.widths[0]; label: "7 (empilé)" }
        Block { width: stackedRow.widths[1]; label: "5 (empilé)" }
    }
    Repeater {
        model: root.content.banners

        delegate: V5AmorceView {
            id: banner
            required property var modelData
            required property int index
            width: banner.index === 1 ? root.width / 2 : root.width
            texte: banner.modelData.texte
            tone: banner.modelData.tone
        }
    }
}
