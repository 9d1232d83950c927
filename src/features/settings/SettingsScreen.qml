import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common
import Corvina.Epg
import Corvina.Player

// The program's options on one page, in four sections. Every control acts at once: there is nothing
// to save.
Item {
    id: screen
    objectName: "settingsScreen"

    Rectangle {
        anchors.fill: parent
        color: Theme.window
    }

    AppHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }

        leading: HeaderIconButton {
            objectName: "settingsBackButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            iconName: "back"
            tooltip: qsTr("Back")
            onClicked: Navigation.closePage()
        }
        title: Row {
            anchors.verticalCenter: parent.verticalCenter
            // The whole width, so that in Hebrew the row starts at the right, by the back button.
            width: parent.width
            spacing: 20
            BrandMark { size: 34; anchors.verticalCenter: parent.verticalCenter }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 24
                color: Theme.line
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Settings")
                Accessible.name: text
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
        }

        HeaderClock { fontSize: 15; anchors.verticalCenter: parent.verticalCenter }
    }

    SubtitleControl {
        id: subtitles
        state: App.player
    }
    DataFolder {
        id: dataFolder
        state: App.state
    }

    Flickable {
        id: body
        objectName: "settingsBody"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        contentWidth: width
        contentHeight: sections.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ThemedScrollBar {}

        ColumnLayout {
            id: sections
            width: Math.min(820, body.width - 40)
            x: (body.width - width) / 2
            y: 20
            spacing: 12
            LayoutMirroring.enabled: Theme.rtl
            LayoutMirroring.childrenInherit: true

            SettingsSection {
                Layout.fillWidth: true
                title: qsTr("General")

                SettingsRow {
                    Layout.fillWidth: true
                    label: qsTr("Interface language")
                    ThemedComboBox {
                        objectName: "interfaceLanguageChoice"
                        Accessible.name: qsTr("Interface language")
                        width: 220
                        // Each language by its own name.
                        model: App.state.locale.languages
                        textRole: "name"
                        valueRole: "code"
                        currentIndex: count > 0 ? indexOfValue(App.state.locale.locale) : -1
                        onActivated: App.state.locale.set(currentValue)
                    }
                }
                SwitchRow {
                    objectName: "liteModeSwitch"
                    Layout.fillWidth: true
                    text: qsTr("Low-power look")
                    explanation: qsTr("No glow and shadow effects, for older graphics cards. Applies after restarting Corvina.")
                    checked: App.state.liteMode.value
                    onClicked: App.state.liteMode.set(!checked)
                }
                SwitchRow {
                    objectName: "updateCheckSwitch"
                    Layout.fillWidth: true
                    enabled: App.state.update.hasService
                    text: qsTr("Check for updates automatically")
                    explanation: App.state.update.hasService
                                 ? qsTr("Once a day Corvina asks its maker's website for the latest version number. It also sends an anonymous check-in, so that active installations can be counted: a random install number, the Corvina version, the operating system and the interface language. Nothing about you or your lists is sent.")
                                 : qsTr("This build of Corvina has no update service: it never checks for updates and sends nothing.")
                    checked: App.state.update.hasService && App.state.update.enabled
                    onClicked: App.state.update.setEnabled(!checked)
                }
            }

            SettingsSection {
                Layout.fillWidth: true
                title: qsTr("Playback")

                Text {
                    Layout.fillWidth: true
                    text: qsTr("Subtitles")
                    Accessible.name: text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    color: Theme.accent
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                SubtitlePrefsFields {
                    Layout.fillWidth: true
                    subtitles: subtitles
                }
                SwitchRow {
                    objectName: "hideFailedSwitch"
                    Layout.fillWidth: true
                    text: qsTr("Hide channels that didn't play recently")
                    checked: App.state.hideFailed.value
                    onClicked: App.state.hideFailed.toggle()
                }
                SwitchRow {
                    objectName: "showHiddenSwitch"
                    Layout.fillWidth: true
                    text: qsTr("Show hidden sources, groups and channels")
                    checked: App.state.showHidden.value
                    onClicked: App.state.showHidden.toggle()
                }
            }

            SettingsSection {
                Layout.fillWidth: true
                title: qsTr("Sources & guide")

                AutoRefreshRow {
                    Layout.fillWidth: true
                }
                GuideSection {
                    Layout.fillWidth: true
                }
            }

            SettingsSection {
                Layout.fillWidth: true
                title: qsTr("Data")

                SettingsRow {
                    Layout.fillWidth: true
                    label: qsTr("Data folder")
                    TextButton {
                        objectName: "openDataFolderButton"
                        iconName: "folder"
                        text: qsTr("Open")
                        onClicked: dataFolder.open()
                    }
                }
                TextEdit {
                    objectName: "dataFolderPath"
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Data folder")
                    Accessible.readOnly: true
                    Layout.fillWidth: true
                    text: dataFolder.path
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    // A path reads left to right in every language.
                    LayoutMirroring.enabled: false
                    horizontalAlignment: Theme.rtl ? TextEdit.AlignRight : TextEdit.AlignLeft
                    color: Theme.text
                    selectionColor: Theme.alpha(Theme.accent, 0.4)
                    font.family: Theme.monoFamily
                    font.pixelSize: 13
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Sources, favorites, settings and the program guide are kept here.")
                    Accessible.name: text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    color: Theme.muted
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                }
            }
        }
    }
}
