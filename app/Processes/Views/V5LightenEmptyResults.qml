// The results without a candidate: settled ("Rien à alléger"), or too early to tell, with a new search.
import QtQuick
import Orvanel

V5EmptyState {
    id: root
    required property V5ProcessPage page
    readonly property var empty: root.page.lightenView.empty

    objectName: "lightenEmpty"
    icon: root.empty.isSettled ? V5LightenLooks.doneIcon : V5LightenLooks.partialIcon
    title: root.empty.title
    message: root.empty.message
    hasAction: root.empty.actionLabel.length > 0
    actionLabel: root.empty.actionLabel
    onActionRequested: root.page.rescan()
}
