import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common
import Corvina.Epg
import Corvina.Settings
import Corvina.Sources

// The user's sources as cards, with adding, bulk import, the automatic refresh and the guide
// addresses. The home screen while there is no source (first run); otherwise pushed over the live
// screen.
Item {
    id: screen
    objectName: "sourcesScreen"

    property bool firstRun: false
    readonly property bool canGoBack: StackView.view !== null && StackView.index > 0

    function close() {
        StackView.view.pop()
    }

    // Enter or Space adds the first source.
    Component.onCompleted: {
        if (cards.count === 0)
            firstAddSource.forceActiveFocus(Qt.TabFocusReason)
    }

    SourceCardsModel {
        id: cards
        state: App.state
        onRefreshed: (channels, skipped) => Snack.showImported(channels, skipped)
        onRefreshFailed: message => Snack.showImportFailed(message)
    }

    AppHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }

        leading: Loader {
            active: screen.canGoBack
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            sourceComponent: HeaderIconButton {
                objectName: "backButton"
                iconName: "back"
                tooltip: qsTr("Back")
                onClicked: screen.close()
            }
        }
        title: Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 20
            BrandMark { size: 34; anchors.verticalCenter: parent.verticalCenter }
            Rectangle {
                visible: !screen.firstRun
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 24
                color: Theme.line
            }
            Text {
                visible: !screen.firstRun
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Manage sources")
                Accessible.name: text
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.weight: Font.Medium
            }
        }

        HeaderClock { fontSize: 15; anchors.verticalCenter: parent.verticalCenter }
        Item { width: 12; height: 1 }
        LanguageButton { anchors.verticalCenter: parent.verticalCenter }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        // Nothing yet: a welcome that leads to the first source.
        MetalPanel {
            objectName: "noSourcesPanel"
            visible: cards.count === 0
            anchors.centerIn: parent
            width: 520
            height: welcome.implicitHeight + 2 * (inset + 1)
            inset: 40

            Column {
                id: welcome
                width: parent.width
                spacing: 0

                BrandMark { size: 52; anchors.horizontalCenter: parent.horizontalCenter }
                Item { width: 1; height: 28 }
                Text {
                    width: parent.width
                    text: qsTr("No sources yet")
                    Accessible.name: text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                }
                Item { width: 1; height: 8 }
                Text {
                    width: parent.width
                    text: qsTr("Add an M3U playlist from a URL or a file to get started")
                    Accessible.name: text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.dim
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                }
                Item { width: 1; height: 28 }
                PrimaryButton {
                    id: firstAddSource
                    objectName: "firstAddSourceButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconName: "plus"
                    text: qsTr("Add source")
                    onClicked: Navigation.showSourceDialog(0)
                }
                Item { width: 1; height: 10 }
                TextButton {
                    objectName: "firstImportListButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconName: "playlistAdd"
                    text: qsTr("Import list")
                    onClicked: bulkImport.open()
                }
            }
        }

        Flickable {
            id: scroller
            visible: cards.count > 0
            anchors.fill: parent
            contentHeight: list.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ThemedScrollBar {}

            ColumnLayout {
                id: list
                x: (scroller.width - width) / 2
                y: 20
                width: Math.min(900, scroller.width - 40)
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    SectionLabel {
                        Layout.fillWidth: true
                        label: qsTr("Sources")
                        InfoChip {
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            mono: true
                            text: cards.count
                            Accessible.name: qsTr("%n source(s)", "", cards.count)
                        }
                    }
                    OutlinedButton {
                        objectName: "importListButton"
                        iconName: "playlistAdd"
                        text: qsTr("Import list")
                        onClicked: bulkImport.open()
                    }
                    Item { Layout.preferredWidth: 10 }
                    PrimaryButton {
                        objectName: "addSourceButton"
                        iconName: "plus"
                        text: qsTr("Add source")
                        onClicked: Navigation.showSourceDialog(0)
                    }
                }

                AutoRefreshRow {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                }
                GuideSection {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 14
                }

                Repeater {
                    model: cards
                    delegate: SourceCard {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 10
                        onChosen: {
                            cards.choose(sourceId)
                            if (screen.canGoBack)
                                screen.close()
                        }
                        onRefreshRequested: cards.refresh(sourceId)
                        onCancelRequested: cards.cancel(sourceId)
                        onEditRequested: Navigation.showSourceDialog(sourceId)
                        onHiddenToggled: cards.setHidden(sourceId, !hidden)
                        onDeleteRequested: confirmDelete.openFor(sourceId, name)
                    }
                }
            }
        }
    }

    DeleteSourceDialog {
        id: confirmDelete
        onConfirmed: sourceId => cards.remove(sourceId)
    }

    BulkImportDialog {
        id: bulkImport
    }
}
