// The main window; its size and title come from C++.
import QtQuick

Window {
    id: root
    required property string windowTitle
    required property size defaultSize
    required property size minimumSize

    visible: true
    title: root.windowTitle
    width: root.defaultSize.width
    height: root.defaultSize.height
    minimumWidth: root.minimumSize.width
    minimumHeight: root.minimumSize.height
    color: "#16181d"
}
