import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common

// The context menu of a channel row. The list fills in the row's values before it opens the menu.
ThemedMenu {
    id: menu

    property var channelId: 0
    property string name
    property bool favorite: false
    property bool hidden: false
    property bool failed: false
    // For the rename dialog.
    property string playlistName
    property bool renamed: false

    signal favoriteToggled()
    signal hiddenToggled()
    signal failedCleared()
    signal renameRequested()
    signal guideLinkRequested()

    ThemedMenuItem {
        text: menu.favorite ? qsTr("Remove from favorites") : qsTr("Add to favorites")
        iconName: menu.favorite ? "starFilled" : "star"
        onTriggered: menu.favoriteToggled()
    }
    ThemedMenuItem {
        text: menu.hidden ? qsTr("Show channel") : qsTr("Hide channel")
        iconName: menu.hidden ? "eye" : "eyeOff"
        onTriggered: menu.hiddenToggled()
    }
    ThemedMenuItem {
        visible: menu.failed
        height: visible ? implicitHeight : 0
        text: qsTr("Clear \"didn't play\" mark")
        iconName: "bandage"
        onTriggered: menu.failedCleared()
    }
    MenuSeparator {
        topPadding: 7.5
        bottomPadding: 7.5
        contentItem: Rectangle { implicitHeight: 1; color: Theme.outlineVariant }
    }
    ThemedMenuItem {
        objectName: "renameItem"
        text: qsTr("Rename…")
        iconName: "pencil"
        onTriggered: menu.renameRequested()
    }
    ThemedMenuItem {
        objectName: "guideLinkItem"
        text: qsTr("Guide channel…")
        iconName: "calendar"
        onTriggered: menu.guideLinkRequested()
    }
}
