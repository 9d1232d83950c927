#include "infrastructure/player/hls_play_address.h"

#include "core/app_error.h"
#include "core/log.h"
#include "core/web_address.h"
#include "core/worker.h"
#include "data/net/file_download.h"
#include "data/parsers/variant_selector.h"
#include "infrastructure/player/playlist_failure.h"
#include "infrastructure/player/playlist_request.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {

// What a fetched master offers: none when the text is no playlist at all; a playlist with no variant is
// played as it is.
struct MasterChoice {
    std::optional<HlsVariant> variant;
    std::optional<QString> reducedMaster{}; // when the variant's audio is a rendition of its own
};

std::optional<MasterChoice> chooseVariant(QString text, QUrl finalUrl)
{
    // A byte order mark is tolerated, as other readers do.
    QStringView head = QStringView(text).trimmed();
    if (head.startsWith(QChar(0xFEFF))) {
        head = head.mid(1);
    }
    if (!head.startsWith(QLatin1String("#EXTM3U"))) {
        return std::nullopt;
    }
    if (!HlsVariantSelector::isMaster(text)) {
        return MasterChoice{};
    }
    const std::optional<HlsVariant> variant =
        HlsVariantSelector::select(HlsVariantSelector::parse(text, finalUrl));
    if (!variant || !isWebAddress(variant->uri)) {
        return std::nullopt;
    }
    MasterChoice choice{variant};
    if (HlsVariantSelector::hasRenditions(text)) {
        choice.reducedMaster = HlsVariantSelector::reducedMaster(text, finalUrl, *variant);
    }
    return choice;
}

} // namespace

QCoro::Task<PlayTarget> HlsPlayAddress::resolve(StreamRequest request)
{
    const QString url = request.url;
    if (const auto known = resolved_.constFind(url); known != resolved_.constEnd()) {
        co_return *known;
    }
    const PlayTarget asRequested{url};
    const bool named = url.toLower().contains(QLatin1String(".m3u8"));
    if (!(named || request.hlsPlaylist) || !isWebAddress(QUrl(url))) {
        co_return asRequested;
    }
    FetchedText answer;
    try {
        answer = co_await fetchText(http_, playlistRequest(QUrl(url), request), DownloadTimeouts{4s, 4s});
    } catch (const AppError& error) {
        logLine(QStringLiteral("master: ") + maskUrl(error.message()));
        co_return PlayTarget{.address = url, .failure = playlistFailure(error.message())};
    }
    // Reading a large master takes a while; the interface goes on meanwhile.
    const QPointer<HlsPlayAddress> self(this);
    const std::optional<MasterChoice> choice =
        co_await runOnWorker(chooseVariant, std::move(answer.text), answer.finalUrl);
    if (!self) {
        co_return asRequested;
    }
    if (!choice) {
        // An address that names a playlist and does not hold one is unfit; any other answered the
        // engine with something it could not read either, and may be opened as it is again.
        co_return PlayTarget{.address = url,
                             .failure = PlaylistFailure{PlayerFailureReason::notMedia, named}};
    }
    PlayTarget target{.address = url, .playlist = true};
    if (choice->variant) {
        target.address = choice->variant->uri.toString(QUrl::FullyEncoded);
        target.reducedMaster = choice->reducedMaster;
        logLine(QStringLiteral("variant: %1p %2bps")
                    .arg(choice->variant->height ? QString::number(*choice->variant->height)
                                                 : QStringLiteral("?"))
                    .arg(choice->variant->bandwidth));
    }
    resolved_.insert(url, target);
    co_return target;
}
