// The main window; its size and title come from C++. It holds the second-generation content when there is one, the
// first-generation content otherwise.
import QtQuick
import Orvanel

Window {
    id: root
    required property string windowTitle
    required property size defaultSize
    required property size minimumSize
    property V5Dashboard dashboard: null
    property Dashboard firstGeneration: null

    visible: true
    title: root.windowTitle
    width: root.defaultSize.width
    height: root.defaultSize.height
    minimumWidth: root.minimumSize.width
    minimumHeight: root.minimumSize.height
    color: "#16181d"

    Loader {
        anchors.fill: parent
        active: root.dashboard !== null
        sourceComponent: V5DashboardView {
            dashboard: root.dashboard
        }
    }
    Loader {
        anchors.fill: parent
        active: root.dashboard === null && root.firstGeneration !== null
        sourceComponent: DashboardView {
            dashboard: root.firstGeneration
        }
    }
}
