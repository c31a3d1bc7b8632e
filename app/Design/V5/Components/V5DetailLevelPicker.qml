// The title bar's choice between the essential and the complete detail level; the level is the shell's.
import QtQuick
import Orvanel

V5Segment {
    id: root
    required property string level  // "essential" or "complete"
    signal levelRequested(string level)

    options: V5ControlLooks.detailLevelOptions
    selection: root.level
    accessibilityLabel: V5ControlLooks.detailLevelAccessibilityLabel
    onSelectionRequested: (tag) => root.levelRequested(tag)
}
