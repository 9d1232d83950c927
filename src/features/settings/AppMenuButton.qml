import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common

// The menu at the end of the live screen's header: settings, sources, opening a video file, the
// contact dialog and the About dialog.
HeaderIconButton {
    id: button
    objectName: "appMenuButton"

    // Opens a video file: the live screen's own action.
    signal openFileRequested()

    iconName: "menu"
    tooltip: qsTr("Menu")
    onClicked: menu.open()
    // Not over its own menu.
    ToolTip.visible: hovered && !menu.visible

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
        MenuSeparator {
            topPadding: 7.5
            bottomPadding: 7.5
            contentItem: Rectangle { implicitHeight: 1; color: Theme.outlineVariant }
        }
        Entry {
            objectName: "contactItem"
            iconName: "mail"
            text: qsTr("Contact us")
            onTriggered: Navigation.showContactUs()
        }
        Entry {
            objectName: "aboutItem"
            iconName: "info"
            text: qsTr("About")
            onTriggered: Navigation.showAboutCorvina()
        }
    }
}
