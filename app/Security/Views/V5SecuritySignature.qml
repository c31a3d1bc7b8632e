// The signature card at the top of the essential perspective: the page's verdict and badge, what was read and
// what the audit is not (side by side when they fit, else the scope first), then the action bar.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5SecurityContent page
    readonly property var signature: root.page.essential.signature
    readonly property var sizes: V5SecurityLooks.sizes
    readonly property real inner: root.width - 40
    // Side by side when the honesty panel's 320, the gap and the scope panel's natural width fit.
    readonly property bool sideBySide: 320 + 12 + scope.naturalWidth <= root.inner

    implicitHeight: column.implicitHeight + 40

    V5ChromaticSurface {
        anchors.fill: parent
        surface: V5SecurityLooks.securityFold
        hasFallbackTint: true
        fallbackTint: V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
        radius: 26
        scrim: 1
    }
    V5SceneCard {
        anchors.fill: parent
        radius: 26
        hasTone: true
        tone: V5SecurityLooks.green
        porteMatiere: true
    }

    Column {
        id: column
        x: 20
        y: 20
        width: root.inner
        spacing: 16

        Item {
            width: column.width
            height: Math.max(titles.implicitHeight, badge.height)

            Column {
                id: titles
                width: column.width - badge.width - 16
                spacing: 4

                Text {
                    text: root.signature.eyebrow
                    font: V5SecurityLooks.eyebrow
                    color: V5SecurityLooks.onMatter(root.V5Env.v5IsDark)
                }
                Text {
                    objectName: "signatureHeadline"
                    width: titles.width
                    text: root.signature.headline
                    font: V5SecurityLooks.heroHeadline
                    color: root.V5Env.tokens.ink
                    wrapMode: Text.Wrap
                }
                Text {
                    width: titles.width
                    text: root.signature.caption
                    font: V5SecurityLooks.callout
                    // The second ink is too pale over the light appearance's coloured matter.
                    color: root.V5Env.v5IsDark ? root.V5Env.tokens.ink2 : root.V5Env.tokens.ink
                    wrapMode: Text.Wrap
                }
            }
            V5StatusBadge {
                id: badge
                objectName: "signatureBadge"
                anchors.right: parent.right
                status: root.signature.badge.status
                text: root.signature.badge.text
            }
        }
        V5CardLoading {
            objectName: "signatureLoading"
            visible: !root.signature.hasScanned
            width: column.width
            what: root.signature.loadingText
            tint: V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
            minHeight: 200
            centred: true
        }
        Item {
            objectName: "signaturePanels"
            visible: root.signature.hasScanned
            width: column.width
            height: root.sideBySide ? Math.max(scope.implicitHeight, honesty.implicitHeight)
                                    : scope.implicitHeight + 12 + honesty.implicitHeight

            V5SecurityScopePanel {
                id: scope
                width: root.sideBySide ? column.width - 320 - 12 : column.width
                height: root.sideBySide ? parent.height : scope.implicitHeight
                page: root.page
            }
            V5SecurityHonestyPanel {
                id: honesty
                x: root.sideBySide ? scope.width + 12 : 0
                y: root.sideBySide ? 0 : scope.height + 12
                width: root.sideBySide ? 320 : column.width
                height: root.sideBySide ? parent.height : honesty.implicitHeight
                page: root.page
            }
        }
        V5SecurityActionBar {
            width: column.width
            page: root.page
        }
    }
}
