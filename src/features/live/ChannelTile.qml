import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQml.Models
import Corvina.Common
import Corvina.Epg
import Corvina.Live

// One row of the channel list: what plays, the number, logo, name and second line, the marks at the
// end and the favourite star; in reorder mode a handle from which the row is dragged.
Item {
    id: tile
    objectName: "channelRow"

    // The row's values, as the channel rows model gives them.
    required property int index
    required property var channelId
    required property string name
    required property string numberText
    required property string detailText
    required property string programmeTitle
    required property real programmeProgress
    required property string resumedTo
    required property real resumeProgress
    required property int secondLine
    required property bool playing
    required property bool favorite
    required property string failedOn
    required property bool dimmed
    required property bool showsLive
    required property bool hidden
    required property bool renamed
    required property string playlistName
    required property string logoUrl

    property bool reorderMode: false
    // Where the row is shown now; differs from index while rows are dragged.
    readonly property int visualIndex: DelegateModel.itemsIndex

    signal activated()
    signal favoriteToggled()
    // x and y in the row's coordinates.
    signal menuRequested(real x, real y)
    // A row dropped on a new place: from its index to the index it is shown at.
    signal moved(int from, int to)
    // Another row dragged over this one.
    signal dragEntered(int from, int to)

    // The row the list's keys act on, while the list has the keyboard.
    readonly property bool current: ListView.isCurrentItem && ListView.view !== null && ListView.view.activeFocus

    width: ListView.view ? ListView.view.width : 0
    height: 64
    // The list's current row holds the keyboard focus while the list has it, so each move of the
    // arrows is announced as a focus change to this row. It is read as its visible facts in reading
    // order, such as "12, BBC One, now: News at Six, favorite".
    Accessible.role: Accessible.ListItem
    Accessible.name: {
        const facts = tile.numberText !== "" ? [tile.numberText, tile.name] : [tile.name]
        if (tile.secondLine === ChannelRowsModel.ProgrammeLine)
            facts.push(qsTr("now: %1").arg(tile.programmeTitle))
        else if (tile.secondLine === ChannelRowsModel.ResumeLine)
            facts.push(qsTr("Watched to %1").arg(tile.resumedTo))
        else if (tile.secondLine === ChannelRowsModel.DetailLine)
            facts.push(tile.detailText)
        if (tile.playing)
            facts.push(qsTr("playing"))
        if (tile.favorite)
            facts.push(qsTr("favorite"))
        if (tile.hidden)
            facts.push(qsTr("hidden"))
        if (tile.failedOn !== "")
            facts.push(qsTr("Didn't play on %1").arg(tile.failedOn))
        return facts.join(", ")
    }
    Accessible.focusable: true
    Accessible.onPressAction: tile.activated()
    z: dragHandle.drag.active ? 10 : 0

    DropArea {
        anchors { fill: parent; margins: 8 }
        enabled: tile.reorderMode
        onEntered: drag => tile.dragEntered(drag.source.visualIndex, tile.visualIndex)
    }

    Item {
        id: body
        width: tile.width
        height: tile.height
        anchors.verticalCenter: tile.verticalCenter

        Drag.active: dragHandle.drag.active
        Drag.source: tile
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2

        // While dragged the row floats over the list, so rows making way for it do not carry it along.
        states: State {
            when: dragHandle.drag.active
            ParentChange { target: body; parent: tile.ListView.view }
            AnchorChanges { target: body; anchors.verticalCenter: undefined }
        }

        Rectangle {
            id: background
            anchors { fill: parent; leftMargin: 8; rightMargin: 8; topMargin: 2; bottomMargin: 2 }
            radius: 10
            color: "transparent"
            border.width: tile.playing ? 1 : 0
            border.color: Theme.alpha(Theme.accent, 0.35)
            gradient: tile.playing ? playingGradient : null
            opacity: 1

            Gradient {
                id: playingGradient
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.alpha(Theme.accent, Theme.rtl ? 0.02 : 0.16) }
                GradientStop { position: 1; color: Theme.alpha(Theme.accent, Theme.rtl ? 0.16 : 0.02) }
            }

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: tile.current ? Theme.alpha(Theme.accent, 0.12)
                                    : rowArea.containsMouse ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
            }
            FocusRing { shown: tile.current; outset: 0 }
        }

        MouseArea {
            id: rowArea
            anchors.fill: background
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            hoverEnabled: true
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton) {
                    tile.menuRequested(mouse.x + background.x, mouse.y + background.y)
                } else {
                    tile.activated()
                }
            }
            onPressAndHold: mouse => {
                if (mouse.button === Qt.LeftButton)
                    tile.menuRequested(tile.width / 2, tile.height / 2)
            }
        }

        RowLayout {
            anchors { fill: background; rightMargin: 10 }
            spacing: 0

            // The bar grows from the row's middle.
            Item {
                Layout.preferredWidth: 3
                Layout.fillHeight: true
                AccentBar {
                    anchors.verticalCenter: parent.verticalCenter
                    active: tile.playing
                    barHeight: 28
                }
            }
            Text {
                Layout.preferredWidth: 44
                horizontalAlignment: Text.AlignHCenter
                LayoutMirroring.enabled: false
                text: tile.numberText
                textFormat: Text.PlainText
                color: tile.playing ? Theme.accent : Theme.dim
                font.family: Theme.monoFamily
                font.pixelSize: 13
            }
            ChannelLogo {
                name: tile.name
                logoUrl: tile.logoUrl
                size: 42
                opacity: tile.dimmed ? 0.5 : 1
            }
            Item { Layout.preferredWidth: 12 }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Text {
                    id: nameText
                    Layout.fillWidth: true
                    text: tile.name
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: tile.playing ? Theme.accent : tile.dimmed ? Theme.dim : Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium

                    HoverHandler { id: nameHover; enabled: tile.renamed }
                    PlainToolTip {
                        visible: tile.renamed && nameHover.hovered
                        text: tile.playlistName
                    }
                }
                Text {
                    visible: tile.secondLine !== ChannelRowsModel.NoLine
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    text: tile.secondLine === ChannelRowsModel.ProgrammeLine ? tile.programmeTitle
                        : tile.secondLine === ChannelRowsModel.ResumeLine ? qsTr("Watched to %1").arg(tile.resumedTo)
                        : tile.detailText
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: tile.secondLine === ChannelRowsModel.DetailLine ? Theme.dim : Theme.muted
                    font.family: Theme.fontFamily
                    font.pixelSize: 12

                    HoverHandler { id: lineHover; enabled: tile.secondLine === ChannelRowsModel.ProgrammeLine }
                    PlainToolTip {
                        visible: lineHover.hovered && tile.detailText !== ""
                        text: tile.detailText
                    }
                }
                // Anchored rather than laid out: anchors follow a change of direction at once, a
                // layout only at its next rebuild.
                Item {
                    readonly property bool programme: tile.secondLine === ChannelRowsModel.ProgrammeLine
                    visible: programme || (tile.secondLine === ChannelRowsModel.ResumeLine && tile.resumeProgress >= 0)
                    Layout.fillWidth: true
                    Layout.topMargin: 3
                    implicitHeight: progress.implicitHeight

                    ProgrammeProgress {
                        id: progress
                        objectName: "rowProgress"
                        anchors.left: parent.left
                        width: parent.width * 0.6
                        barHeight: 2
                        value: parent.programme ? tile.programmeProgress : tile.resumeProgress
                    }
                }
            }
            Icon {
                visible: tile.hidden
                Layout.leftMargin: 8
                name: "eyeOff"
                size: 16
                color: Theme.dim
            }
            Icon {
                visible: tile.failedOn !== ""
                Layout.leftMargin: 8
                name: "warning"
                size: 18
                color: Theme.amber

                HoverHandler { id: warningHover }
                ToolTip.visible: warningHover.hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("Didn't play on %1").arg(tile.failedOn)
            }
            LivePill {
                visible: tile.showsLive
                Layout.leftMargin: 8
                Layout.rightMargin: 4
                label: qsTr("LIVE")
            }
            AbstractButton {
                objectName: "favoriteButton"
                Layout.leftMargin: 4
                implicitWidth: 28
                implicitHeight: 28
                hoverEnabled: true
                // The list is one stop of the Tab order; its keys reach favourites through the menu.
                focusPolicy: Qt.NoFocus
                // Every row has one: the name says which channel it acts on.
                Accessible.name: tile.favorite ? qsTr("Remove %1 from favorites").arg(tile.name)
                                               : qsTr("Add %1 to favorites").arg(tile.name)
                Accessible.onPressAction: tile.favoriteToggled()
                onClicked: tile.favoriteToggled()
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        name: tile.favorite ? "starFilled" : "star"
                        size: 20
                        color: tile.favorite ? Theme.amber : Theme.alpha(Theme.muted, 0.6)
                    }
                }
                background: null
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: tile.favorite ? qsTr("Remove from favorites") : qsTr("Add to favorites")
            }
            Icon {
                visible: tile.reorderMode
                Layout.leftMargin: 6
                name: "grip"
                size: 20
            }
        }
    }

    // Over the grip at the end of the row; outside the row's body, which it moves.
    MouseArea {
        id: dragHandle
        objectName: "dragHandle"
        visible: tile.reorderMode
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: 26
        height: 32
        hoverEnabled: true
        cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        drag.target: body
        drag.axis: Drag.YAxis
        // The list would take a vertical drag for scrolling.
        preventStealing: true
        onReleased: {
            if (tile.visualIndex !== tile.index)
                tile.moved(tile.index, tile.visualIndex)
        }
        ToolTip.visible: containsMouse && !drag.active
        ToolTip.delay: 500
        ToolTip.text: qsTr("Drag to reorder")
    }
}
