/*
 * Checks how trackLists() turns libmpv's track list into separate audio and subtitle lists,
 * without a player or a media file. TrackListNode builds the nested nodes in its constructor and
 * owns the memory they point to, so it must stay alive while its node is read.
 */
#include "infrastructure/player/mpv_track_list.h"

#include <deque>
#include <QtTest>
#include <vector>

namespace {

// libmpv's track-list as it arrives: an array of maps, built here by hand.
class TrackListNode {
public:
    // A null lang or title leaves the key out of the map altogether, where an empty string would
    // add it with an empty value.
    struct Track {
        qint64 id;
        const char* type;
        const char* codec;
        const char* lang = nullptr;
        const char* title = nullptr;
    };

    explicit TrackListNode(const std::vector<Track>& tracks)
    {
        for (const Track& track : tracks) {
            auto& keys = keys_.emplace_back();
            auto& values = values_.emplace_back();
            const auto add = [&](const char* key, mpv_node value) {
                keys.push_back(const_cast<char*>(key));
                values.push_back(value);
            };
            mpv_node id{};
            id.format = MPV_FORMAT_INT64;
            id.u.int64 = track.id;
            add("id", id);
            add("type", text(track.type));
            add("codec", text(track.codec));
            if (track.lang) {
                add("lang", text(track.lang));
            }
            if (track.title) {
                add("title", text(track.title));
            }
            // Takes the data pointers after the last add(), because a growing vector may move its
            // contents.
            maps_.push_back({static_cast<int>(values.size()), values.data(), keys.data()});
        }
        for (mpv_node_list& map : maps_) {
            mpv_node node{};
            node.format = MPV_FORMAT_NODE_MAP;
            node.u.list = &map;
            items_.push_back(node);
        }
        // Likewise taken once the items are complete. An array has no keys, hence the null
        // pointer.
        array_ = {static_cast<int>(items_.size()), items_.data(), nullptr};
        node_.format = MPV_FORMAT_NODE_ARRAY;
        node_.u.list = &array_;
    }

    const mpv_node& node() const { return node_; }

private:
    static mpv_node text(const char* value)
    {
        mpv_node node{};
        node.format = MPV_FORMAT_STRING;
        // The node's field is a non-const pointer. The text is only read, never written or freed.
        node.u.string = const_cast<char*>(value);
        return node;
    }

    // Deques, because adding at the end does not move the elements already there. The nodes point
    // into these members, so a copy of the object would still point into the original.
    std::deque<std::vector<char*>> keys_;
    std::deque<std::vector<mpv_node>> values_;
    std::deque<mpv_node_list> maps_;
    std::vector<mpv_node> items_;
    mpv_node_list array_{};
    mpv_node node_{};
};

QStringList ids(const QList<TrackInfo>& tracks)
{
    QStringList result;
    for (const TrackInfo& track : tracks) {
        result.append(track.id);
    }
    return result;
}

} // namespace

class TestMpvTrackList : public QObject {
    Q_OBJECT

private slots:
    void splitsAndFiltersTracks();
    void notAnArrayGivesNoTracks();
};

void TestMpvTrackList::splitsAndFiltersTracks()
{
    // Ids are unique only within a type: 1 is used by video, audio and subtitles.
    const TrackListNode list({
        {1, "video", "h264"},
        {1, "audio", "aac", "eng", "Main"},
        {2, "audio", "ac3", "heb"},
        {1, "sub", "eia_608"},
        {2, "sub", "subrip", "heb", "Hebrew"},
        {3, "sub", "hdmv_pgs_subtitle", "eng"},
        {4, "sub", "dvb_teletext"},
        {5, "sub", "eia_708"},
        {6, "sub", "ass"},
    });
    const TrackLists lists = trackLists(list.node());

    QCOMPARE(ids(lists.audio), (QStringList{"1", "2"}));
    QCOMPARE(lists.audio[0], (TrackInfo{"1", QStringLiteral("Main"), QStringLiteral("eng")}));
    // A track without a title gives no value, not an empty string.
    QCOMPARE(lists.audio[1], (TrackInfo{"2", std::nullopt, QStringLiteral("heb")}));
    // The text formats subrip and ass are kept. Tracks 1, 3, 4 and 5 are dropped for their codecs,
    // and the remaining ids are not renumbered.
    QCOMPARE(ids(lists.subtitles), (QStringList{"2", "6"}));
    QCOMPARE(lists.subtitles[0], (TrackInfo{"2", QStringLiteral("Hebrew"), QStringLiteral("heb")}));
}

void TestMpvTrackList::notAnArrayGivesNoTracks()
{
    mpv_node none{};
    // This format carries no value, so there is no list pointer to follow.
    none.format = MPV_FORMAT_NONE;
    const TrackLists lists = trackLists(none);
    QVERIFY(lists.audio.isEmpty() && lists.subtitles.isEmpty());
}

// Nothing here needs an event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestMpvTrackList)
#include "tst_mpv_track_list.moc"
