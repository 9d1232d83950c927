/*
 * Turns libmpv's node tree into Qt values. The two readers look a key up through member() and
 * check the value's format before touching the union; trackLists() uses the text reader on each
 * entry and sorts the entries into audio and subtitles. A wrong format or a missing key gives an
 * empty result, not an error.
 */
#include "infrastructure/player/mpv_track_list.h"

#include <QStringList>

namespace {

// The returned pointer refers into the map's own memory and is valid only as long as the node is.
const mpv_node* member(const mpv_node& map, const char* key)
{
    if (map.format != MPV_FORMAT_NODE_MAP) {
        return nullptr;
    }
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], key) == 0) {
            return &map.u.list->values[i];
        }
    }
    return nullptr;
}

bool hiddenSubtitleCodec(const std::optional<QString>& codec)
{
    static const QStringList codecs{QStringLiteral("eia_608"), QStringLiteral("eia_708"),
                                    QStringLiteral("hdmv_pgs_subtitle"), QStringLiteral("dvb_teletext")};
    // A track without a codec entry is not hidden.
    return codec && codecs.contains(*codec);
}

} // namespace

std::optional<QString> nodeText(const mpv_node& map, const char* key)
{
    const mpv_node* value = member(map, key);
    if (value && value->format == MPV_FORMAT_STRING) {
        return QString::fromUtf8(value->u.string);
    }
    // Numeric track ids pass here: 2 becomes "2".
    if (value && value->format == MPV_FORMAT_INT64) {
        return QString::number(value->u.int64);
    }
    return std::nullopt;
}

std::optional<qint64> nodeNumber(const mpv_node& map, const char* key)
{
    const mpv_node* value = member(map, key);
    if (value && value->format == MPV_FORMAT_INT64) {
        return value->u.int64;
    }
    return std::nullopt;
}

TrackLists trackLists(const mpv_node& tracks)
{
    TrackLists lists;
    if (tracks.format != MPV_FORMAT_NODE_ARRAY) {
        return lists;
    }
    for (int i = 0; i < tracks.u.list->num; ++i) {
        const mpv_node& track = tracks.u.list->values[i];
        const std::optional<QString> id = nodeText(track, "id");
        // An entry without an id could not be selected, and "auto" and "no" are choices, not
        // tracks.
        if (!id || *id == QLatin1String("auto") || *id == QLatin1String("no")) {
            continue;
        }
        const TrackInfo info{*id, nodeText(track, "title"), nodeText(track, "lang")};
        const std::optional<QString> type = nodeText(track, "type");
        if (type == QLatin1String("audio")) {
            lists.audio.append(info);
        } else if (type == QLatin1String("sub") && !hiddenSubtitleCodec(nodeText(track, "codec"))) {
            lists.subtitles.append(info);
        }
    }
    return lists;
}
