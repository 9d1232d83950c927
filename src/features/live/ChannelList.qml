import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQml.Models
import Corvina.Common
import Corvina.Live

// The channel list of the live screen: the channels the filter selects, narrowed by the search
// field, with what plays, favourites, hidden and failed channels marked. A click plays a channel;
// in the favourites list the rows can be dragged into a new order by their handles.
Item {
    id: pane
    objectName: "channelList"

    // No preview pane beside the list: a click also opens the full-screen player.
    property bool narrow: false

    // The guide link dialog of a channel, which the screen owns.
    signal guideLinkRequested(var channelId)

    function activate(row) {
        if (rows.activate(row))
            Navigation.openFullscreenPlayer()
    }

    // The keyboard goes to the rows, or to the search field.
    function focusList() {
        if (list.currentIndex < 0 && list.count > 0)
            list.currentIndex = 0
        list.forceActiveFocus(Qt.TabFocusReason)
    }
    function focusSearch() {
        search.forceActiveFocus(Qt.ShortcutFocusReason)
        search.selectAll()
    }

    function openMenu(tile, x, y) {
        channelMenu.channelId = tile.channelId
        channelMenu.name = tile.name
        channelMenu.favorite = tile.favorite
        channelMenu.hidden = tile.hidden
        channelMenu.failed = tile.failedOn !== ""
        channelMenu.playlistName = tile.playlistName
        channelMenu.renamed = tile.renamed
        channelMenu.popup(tile, x, y)
    }

    ChannelRowsModel {
        id: rows
        state: App.state
        player: App.player
        narrow: pane.narrow
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SectionLabel {
            Layout.fillWidth: true
            label: qsTr("Channels")

            SmallIconButton {
                objectName: "hideFailedButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "wifiOff"
                active: App.state.hideFailed.value
                tooltip: App.state.hideFailed.value ? qsTr("Show channels that didn't play")
                                                   : qsTr("Hide channels that didn't play")
                onClicked: App.state.hideFailed.toggle()
            }
            Item { width: 6; height: 1 }
            InfoChip {
                objectName: "channelCount"
                anchors.verticalCenter: parent.verticalCenter
                mono: true
                tint: Theme.muted
                text: rows.count
                Accessible.name: qsTr("%n channel(s)", "", rows.count)
            }
        }

        SearchField {
            id: search
            objectName: "channelSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 10
            placeholderText: qsTr("Search channels…")
            text: rows.searchText
            onTextEdited: rows.search(text)
            onCleared: rows.search("")
            // Escape leaves the field and Down goes on to the rows; the search stays.
            Keys.onEscapePressed: pane.focusList()
            Keys.onDownPressed: pane.focusList()
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outlineVariant
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Text {
                anchors.centerIn: parent
                visible: rows.count === 0
                text: qsTr("No channels to show")
                Accessible.name: text
                textFormat: Text.PlainText
                color: Theme.dim
                font.family: Theme.fontFamily
                font.pixelSize: 14
            }

            ListView {
                id: list
                objectName: "channelRows"
                anchors.fill: parent
                visible: rows.count > 0
                clip: true
                topMargin: 6
                bottomMargin: 6
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ThemedScrollBar {}
                model: visualRows
                // One stop of the Tab order: the arrows move the current row, Enter plays it and
                // the Menu key opens its menu.
                activeFocusOnTab: true
                keyNavigationEnabled: true
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Channels")
                Keys.onReturnPressed: if (currentIndex >= 0) pane.activate(currentIndex)
                Keys.onEnterPressed: if (currentIndex >= 0) pane.activate(currentIndex)
                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                Keys.onMenuPressed: {
                    if (currentItem)
                        pane.openMenu(currentItem, currentItem.width / 2, currentItem.height / 2)
                }
            }
        }
    }

    // The rows in the order shown: while a row is dragged the others make way here, and the drop
    // stores the new order, which then comes back from the store.
    DelegateModel {
        id: visualRows
        model: rows
        delegate: ChannelTile {
            id: tile
            reorderMode: rows.reorderMode
            onActivated: {
                list.currentIndex = index
                pane.focusList()
                pane.activate(index)
            }
            onFavoriteToggled: rows.toggleFavorite(channelId)
            onMenuRequested: (x, y) => pane.openMenu(tile, x, y)
            onDragEntered: (from, to) => visualRows.items.move(from, to)
            onMoved: (from, to) => rows.move(from, to)
        }
    }

    ChannelMenu {
        id: channelMenu

        onFavoriteToggled: rows.toggleFavorite(channelId)
        onHiddenToggled: {
            if (rows.toggleHidden(channelId))
                hiddenConfirmation.show(name, () => rows.undoHide())
        }
        onFailedCleared: rows.clearFailed(channelId)
        onRenameRequested: renameDialog.openFor(channelId, name, playlistName, renamed)
        onGuideLinkRequested: pane.guideLinkRequested(channelId)
    }

    HiddenConfirmation {
        id: hiddenConfirmation
    }

    RenameDialog {
        id: renameDialog
        onSaved: (channelId, name) => rows.rename(channelId, name)
        onRestored: channelId => rows.restoreName(channelId)
    }
}
