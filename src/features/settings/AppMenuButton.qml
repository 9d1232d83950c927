import QtQuick
import Corvina.Common

// The menu at the end of the live screen's header: settings, sources and opening a video file.
HeaderIconButton {
    id: button
    objectName: "appMenuButton"

    // Opens a video file: the live screen's own action.
    signal openFileRequested()

    iconName: "menu"
    tooltip: qsTr("Menu")
    onClicked: menu.open()

    component Entry: ThemedMenuItem {
        implicitHeight: 48
    }

    ThemedMenu {
        id: menu
        objectName: "appMenu"
        y: button.height

        Entry {
            objectName: "settingsItem"
            iconName: "settings"
            text: qsTr("Settings")
            onTriggered: Navigation.openSettings()
        }
        Entry {
            objectName: "sourcesItem"
            iconName: "videoLibrary"
            text: qsTr("Manage sources")
            onTriggered: Navigation.openSources()
        }
        Entry {
            objectName: "openFileItem"
            iconName: "videoFile"
            text: qsTr("Open video file…")
            onTriggered: button.openFileRequested()
        }
    }
}
