import QtQuick
import QtQuick.Controls.Basic
import Corvina.Common
import Corvina.Live

// The left pane of the live screen: favourites, recently watched and all channels, then the sources
// (while all sources are shown) or the groups of the active source.
ListView {
    id: panel
    objectName: "groupsPanel"

    function openMenu(tile, row, name, hidden, x, y) {
        groupMenu.row = row
        groupMenu.name = name
        groupMenu.hidden = hidden
        groupMenu.popup(tile, x, y)
    }

    // The keyboard goes to the chosen row, or to the first one.
    function focusGroups() {
        const rows = []
        const collect = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.navTile === true && child.visible)
                    rows.push(child)
                collect(child)
            }
        }
        collect(contentItem)
        const chosen = rows.find(row => row.selected)
        const row = chosen || rows.find(row => row.objectName === "favoritesRow")
        if (row)
            row.forceActiveFocus(Qt.TabFocusReason)
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ThemedScrollBar {}
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Groups")

    GroupsModel {
        id: groups
        state: App.state
    }

    model: groups

    header: Column {
        width: panel.width

        SectionLabel {
            width: parent.width
            label: qsTr("Live TV")
        }
        NavTile {
            objectName: "favoritesRow"
            width: parent.width
            pane: panel
            onActiveFocusChanged: if (activeFocus) panel.positionViewAtBeginning()
            label: qsTr("Favorites")
            iconName: "star"
            selected: groups.favoritesSelected
            onClicked: groups.showFavorites()
        }
        NavTile {
            objectName: "recentRow"
            width: parent.width
            pane: panel
            label: qsTr("Recently watched")
            iconName: "history"
            selected: groups.recentSelected
            onClicked: groups.showRecent()
        }
        NavTile {
            objectName: "allChannelsRow"
            width: parent.width
            pane: panel
            label: qsTr("All channels")
            iconName: "grid"
            countText: App.state.allChannelsCount.count
            selected: groups.allSelected
            onClicked: groups.showAll()
        }
        SectionLabel {
            width: parent.width
            label: groups.sources ? qsTr("Sources") : qsTr("Categories")

            Text {
                anchors.verticalCenter: parent.verticalCenter
                LayoutMirroring.enabled: false
                Accessible.name: groups.sources ? qsTr("%n source(s)", "", groups.count)
                                                : qsTr("%n group(s)", "", groups.count)
                text: groups.count
                textFormat: Text.PlainText
                color: Theme.dim
                font.family: Theme.monoFamily
                font.pixelSize: 11
            }
            Item { width: 4; height: 1 }
            SmallIconButton {
                objectName: "showHiddenButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: App.state.showHidden.value ? "eye" : "eyeOff"
                active: App.state.showHidden.value
                tooltip: qsTr("Show hidden items")
                onClicked: App.state.showHidden.toggle()
            }
            SmallIconButton {
                objectName: "organizeButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "sliders"
                tooltip: qsTr("Organize")
                onClicked: arrangeDialog.openArrange()
            }
        }
    }

    delegate: NavTile {
        id: tile
        required property int index
        required property string name
        required property var count
        required hidden
        required selected

        width: ListView.view.width
        pane: panel
        label: name
        countText: count
        hasMenu: true
        onActiveFocusChanged: if (activeFocus) panel.positionViewAtIndex(index, ListView.Contain)
        onClicked: groups.select(index)
        onMenuRequested: (x, y) => panel.openMenu(tile, index, name, hidden, x, y)
    }

    footer: Item { width: panel.width; height: 12 }

    GroupMenu {
        id: groupMenu
        onHiddenToggled: {
            if (groups.toggleHidden(row))
                hiddenConfirmation.show(name, () => groups.undoHide())
        }
        onMovedToTop: groups.moveToTop(row)
        onOrganizeRequested: arrangeDialog.openArrange()
    }

    HiddenConfirmation {
        id: hiddenConfirmation
    }

    ArrangeDialog {
        id: arrangeDialog
    }
}
