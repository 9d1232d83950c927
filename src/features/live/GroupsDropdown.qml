import QtQuick
import Corvina.Common
import Corvina.Live

// The narrow layout's choice of list: favourites, recently watched, all channels or one entry of the
// groups panel, in a drop-down field.
ThemedComboBox {
    id: dropdown
    objectName: "groupsDropdown"

    GroupsDropdownModel {
        id: entries
        state: App.state
        favoritesLabel: qsTr("Favorites")
        recentLabel: qsTr("Recently watched")
        allLabel: qsTr("All channels")
    }

    Accessible.name: qsTr("Groups")
    model: entries
    textRole: "label"
    valueRole: "key"
    currentIndex: entries.currentIndex
    onActivated: entries.choose(currentValue)
}
