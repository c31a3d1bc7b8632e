// The essential perspective: the signature card, the lighten card and the watch card (two columns from 924 points
// of width, else one under the other), then the shortlist at full width, in one scrolling column.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Flickable {
    id: root
    required property V5ProcessPage page
    readonly property var essential: root.page.essential
    readonly property var layout: root.page.essentialLayout(root.width)

    objectName: "essentialPerspective"
    contentWidth: width
    contentHeight: stack.implicitHeight + 2 * V5ProcessLooks.inset + 86
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Column {
        id: stack
        x: V5ProcessLooks.inset
        y: V5ProcessLooks.inset
        width: Math.max(0, root.layout.contentWidth)
        spacing: V5ProcessLooks.gap

        Row {
            visible: root.layout.isWide
            spacing: V5ProcessLooks.gap

            Loader {
                id: wideSignature
                width: root.layout.signatureWidth
                height: Math.max(item ? item.implicitHeight : 0, side.implicitHeight)
                active: root.layout.isWide
                sourceComponent: signature
            }
            Column {
                id: side
                width: root.layout.sideWidth
                spacing: V5ProcessLooks.gap

                Loader {
                    id: wideLighten
                    width: parent.width
                    active: root.layout.isWide
                    sourceComponent: lightenCard
                }
                // The watch card reaches down to the signature card's foot, so its disclosure sits at the bottom.
                Loader {
                    width: parent.width
                    height: Math.max(item ? item.implicitHeight : 0,
                                     (wideSignature.item ? wideSignature.item.implicitHeight : 0)
                                         - wideLighten.height - side.spacing)
                    active: root.layout.isWide
                    sourceComponent: watch
                }
            }
        }
        Loader {
            width: stack.width
            active: !root.layout.isWide
            visible: active
            sourceComponent: signature
        }
        Loader {
            width: stack.width
            active: !root.layout.isWide
            visible: active
            sourceComponent: lightenCard
        }
        Loader {
            width: stack.width
            active: !root.layout.isWide
            visible: active
            sourceComponent: watch
        }
        V5ProcessShortlistCard {
            // Nothing to list once a reading showed no program: the signature card says so.
            visible: root.essential.isEmpty !== true
            width: stack.width
            page: root.page
            essential: root.essential
        }
    }

    Component {
        id: signature
        V5ProcessSignatureCard {
            page: root.page
            essential: root.essential
        }
    }
    Component {
        id: lightenCard
        V5ProcessLightenCard {
            page: root.page
        }
    }
    Component {
        id: watch
        V5ProcessWatchCard {
            essential: root.essential
        }
    }
}
