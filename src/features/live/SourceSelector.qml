import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Corvina.Common
import Corvina.Live

// Which source the lists show: one source or all together. A box in the header opens a panel with
// a search field and the entries.
Item {
    id: selector
    objectName: "sourceSelector"

    property real maximumWidth: 400
    readonly property int rowHeight: 40

    implicitWidth: Math.min(box.implicitWidth, maximumWidth)
    implicitHeight: box.implicitHeight
    visible: selectorModel.shown

    SourceSelectorModel {
        id: selectorModel
        state: App.state
        allSourcesLabel: qsTr("All sources")
        onCloseRequested: panel.close()
    }

    AbstractButton {
        id: box
        objectName: "sourceSelectorBox"
        width: selector.width
        implicitWidth: boxRow.implicitWidth + 24
        implicitHeight: 40
        hoverEnabled: true
        focusPolicy: Qt.TabFocus
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.name: qsTr("Sources")
        Accessible.description: qsTr("%1, %n channel(s)", "", selectorModel.count).arg(selectorModel.label)
        Accessible.onPressAction: clicked()
        onClicked: panel.visible ? panel.close() : panel.open()

        background: Rectangle {
            radius: 8
            color: Theme.alpha(Theme.field, 0.7)
            border.color: panel.visible ? Theme.alpha(Theme.accent, 0.6) : Theme.line
            FocusRing { shown: box.visualFocus }
        }
        contentItem: Item {
            RowLayout {
                id: boxRow
                anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                spacing: 8
                Icon {
                    objectName: "sourceBoxIcon"
                    name: selectorModel.allSources ? "globe" : selectorModel.activeHidden ? "eyeOff" : "playlist"
                    size: 20
                    color: selectorModel.activeHidden ? Theme.dim : Theme.accent
                }
                Text {
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    Layout.minimumWidth: Math.min(implicitWidth, 160)
                    text: selectorModel.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
                Item { Layout.preferredWidth: 2 }
                InfoChip { mono: true; icon: "tv"; text: selectorModel.count }
                Icon { name: panel.visible ? "chevronUp" : "chevronDown"; size: 18 }
            }
        }

        ToolTip.visible: hovered && !panel.visible
        ToolTip.delay: 500
        ToolTip.text: qsTr("Sources")
    }

    Popup {
        id: panel
        objectName: "sourcePanel"
        parent: box
        y: box.height + 6
        x: Theme.rtl ? box.width - width : 0
        width: 320
        padding: 0
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onAboutToShow: selectorModel.reset()
        onOpened: search.forceActiveFocus()

        background: Item {}
        contentItem: MetalPanel {
            implicitHeight: column.implicitHeight + 2
            LayoutMirroring.enabled: Theme.rtl
            LayoutMirroring.childrenInherit: true

            ColumnLayout {
                id: column
                width: parent.width
                spacing: 0

                SearchField {
                    id: search
                    objectName: "sourceSearch"
                    Layout.fillWidth: true
                    Layout.margins: 10
                    placeholderText: qsTr("Search sources…")
                    text: selectorModel.searchText
                    onTextEdited: selectorModel.searchText = text
                    Keys.onPressed: event => {
                        if (selectorModel.key(event.key)) {
                            event.accepted = true
                            if (event.key === Qt.Key_Up || event.key === Qt.Key_Down)
                                list.positionViewAtIndex(selectorModel.highlight, ListView.Contain)
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.outlineVariant }

                Text {
                    objectName: "sourceNoEntries"
                    visible: list.count === 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    text: search.text !== "" ? qsTr("No matches")
                                             : qsTr("Every source is hidden. Turn on \"Show hidden items\" to list them.")
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.dim
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                }
                ListView {
                    id: list
                    objectName: "sourceEntries"
                    visible: count > 0
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(count * selector.rowHeight, 440)
                    clip: true
                    model: selectorModel
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ThemedScrollBar {}

                    delegate: AbstractButton {
                        id: row
                        required property int index
                        required property string label
                        required property var count
                        required property bool hidden
                        required property bool active
                        required property bool allSources

                        width: ListView.view.width
                        height: selector.rowHeight
                        hoverEnabled: true
                        // The search field's arrows and Enter choose the entries.
                        focusPolicy: Qt.NoFocus
                        Accessible.name: {
                            const facts = [qsTr("%1, %n channel(s)", "", row.count).arg(row.label)]
                            if (row.hidden)
                                facts.push(qsTr("hidden"))
                            if (row.active)
                                facts.push(qsTr("shown now"))
                            return facts.join(", ")
                        }
                        Accessible.selected: row.index === selectorModel.highlight
                        Accessible.onPressAction: row.clicked()
                        onClicked: selectorModel.pick(index)

                        background: Rectangle {
                            color: row.index === selectorModel.highlight ? Theme.alpha(Theme.accent, 0.1)
                                   : row.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                        }
                        contentItem: RowLayout {
                            anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
                            spacing: 10
                            Icon {
                                visible: row.allSources || row.hidden
                                name: row.allSources ? "globe" : "eyeOff"
                                size: row.allSources ? 18 : 16
                                color: row.allSources ? Theme.accent : Theme.dim
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.label
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignLeft // set, so that it mirrors
                                elide: Text.ElideRight
                                color: row.active ? Theme.accent : row.hidden ? Theme.dim : Theme.text
                                font.family: Theme.fontFamily
                                font.pixelSize: 14
                                font.weight: row.allSources || row.active ? Font.DemiBold : Font.Normal
                            }
                            Item { Layout.preferredWidth: 6 }
                            Text {
                                text: row.count
                                textFormat: Text.PlainText
                                color: row.active ? Theme.accent : Theme.dim
                                font.family: Theme.monoFamily
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
        }
    }
}
