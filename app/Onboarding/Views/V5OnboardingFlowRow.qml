// Flow cards side by side, 8 apart, sharing the width and all as tall as the tallest.
import QtQuick
import Orvanel

Item {
    id: root
    required property var flows
    required property v5OnboardingLook look
    readonly property int count: root.flows.length
    readonly property real cardWidth: Math.max(0, (root.width - 8 * (root.count - 1)) / Math.max(1, root.count))
    property real tallest: 0

    implicitHeight: root.tallest

    function measure() {
        let most = 0;
        for (let i = 0; i < cards.count; ++i) {
            const card = cards.itemAt(i);
            if (card)
                most = Math.max(most, card.contentHeight);
        }
        root.tallest = most;
    }

    Repeater {
        id: cards
        model: root.flows
        delegate: V5OnboardingFlux {
            required property var modelData
            required property int index
            objectName: "flux-" + modelData.title
            flow: modelData
            look: root.look
            width: root.cardWidth
            x: index * (root.cardWidth + 8)
            height: root.tallest
            onContentHeightChanged: root.measure()
        }
        onItemAdded: root.measure()
        onItemRemoved: root.measure()
    }
}
