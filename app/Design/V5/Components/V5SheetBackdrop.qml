// The shade under a modal sheet: a popup's T.Overlay.modal, so it covers the whole window, sidebar, bars and the
// assistant's button included, and takes every click outside the sheet.
import QtQuick
import Orvanel

Rectangle {
    id: root
    // The overlay sits outside the page's tree: the sheet hands its appearance down.
    property bool isDark: false

    objectName: "sheetBackdrop"
    color: V5ControlLooks.sheetBackdrop(root.isDark)
}
