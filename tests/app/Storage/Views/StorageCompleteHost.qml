// The storage explorer alone in a window, over the engine it is given.
import QtQuick
import Orvanel

Window {
    id: root
    required property StorageScanEngine storage
    property bool isDark: false
    property bool sheetOpen: false
    property V5StorageContent page: null

    width: 1000
    // Room below the explorer for the clean-up sheet centred on it.
    height: 700
    color: view.V5Env.tokens.canvas

    V5StorageCompleteView {
        id: view
        objectName: "explorer"
        x: 20
        y: 20
        width: 960
        height: 660
        V5Env.v5IsDark: root.isDark
        storage: root.storage
        page: root.page
        sheetOpen: root.sheetOpen
    }
}
