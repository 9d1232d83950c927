/*
 * Holds the form for adding or editing one source and stores it through the state's source
 * actions. url_ is always the clear address; while its secrets are hidden the field shows masked_,
 * and hidden_ keeps the position of each mask and the secret behind it. These three must change
 * together, which is the work of setUrl(), editAddress() and setSecretsHidden(). save() checks the
 * form, sets busy_ and starts store(), a coroutine that ends in saved() or in a status change with
 * busy_ cleared.
 */
#include "features/sources/source_dialog_model.h"

#include "app/app_state.h"
#include "core/app_error.h"
#include "core/folder_name.h"
#include "core/local_path.h"
#include "core/secret_mask.h"
#include "core/web_address.h"
#include "data/parsers/source_list_parser.h"

#include <algorithm>
#include <QFileInfo>
#include <utility>

namespace {

// Blank text becomes no value, so a field holding only spaces is stored as not set; " x " becomes
// "x".
std::optional<QString> orNone(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

} // namespace

// Falls back in three steps: the typed name, the host or path name, then the whole location. The
// result is empty only when the location is empty too.
QString sourceNameFor(const QString& nameField, const QString& location, SourceType type)
{
    const QString typed = nameField.trimmed();
    if (!typed.isEmpty()) {
        return typed;
    }
    // A local path reads as an address without a host: it is named after the file or folder, so
    // that no source is left without a name.
    const QString name = type == SourceType::url ? QUrl(location).host() : chosenPathName(location, type);
    return name.isEmpty() ? location : name;
}

QString chosenPathName(const QString& path, SourceType type)
{
    if (type == SourceType::folder) {
        return folderName(path);
    }
    return SourceListParser::withoutPlaylistExtension(QFileInfo(path).fileName());
}

void SourceDialogModel::setUrl(const QString& url)
{
    if (url == url_) {
        return;
    }
    // The field keeps hiding or showing; hidden, it masks the new address.
    const bool hide = secretsHidden();
    url_ = url;
    // Emptied first so that setSecretsHidden() starts from the shown state and builds masks for
    // the new address; otherwise it would find the secrets hidden already and return.
    hidden_.clear();
    masked_.clear();
    setSecretsHidden(hide);
    emit formChanged();
    // Editing only takes the mark away, as soon as the address is valid; save() is what sets it.
    if (addressInvalid_ && isWebAddress(url_)) {
        addressInvalid_ = false;
        emit statusChanged();
    }
}

QString SourceDialogModel::addressText() const
{
    return secretsHidden() ? masked_ : url_;
}

// Carries an edit of the masked field over to url_: it finds the replaced stretch in masked_,
// converts both ends to positions in the clear address and replaces the same stretch there.
void SourceDialogModel::editAddress(const QString& text)
{
    if (!secretsHidden()) {
        setUrl(text);
        return;
    }
    // Without this return, from and to would both lie at the end, and an address ending in a mask
    // would count as touched and be uncovered.
    if (text == masked_) {
        return;
    }
    // One edit replaces one stretch of the field: what lies between the common start and the
    // common end of the old and the new text.
    const qsizetype shorter = std::min(masked_.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && masked_.at(prefix) == text.at(prefix)) {
        ++prefix;
    }
    qsizetype suffix = 0;
    // The bound keeps the two common parts from overlapping. From "aa" to "aaa" the prefix is 2
    // and the suffix must stay 0, which gives an insertion of "a" at 2; unbounded, to would fall
    // before from.
    while (suffix < shorter - prefix &&
           masked_.at(masked_.size() - 1 - suffix) == text.at(text.size() - 1 - suffix)) {
        ++suffix;
    }
    const qsizetype from = prefix;
    const qsizetype to = masked_.size() - suffix;
    const QString inserted = text.mid(prefix, text.size() - suffix - prefix);

    // The same stretch in the clear address; a mask it cuts into counts whole.
    const qsizetype maskLength = secretMask.size();
    // from and to stay positions in the masked text; the clear ones gather the length difference
    // of each mask before them. With a mask of 3 for a secret of 8 at 10, position 20 becomes 25.
    // A stretch from 11 to 12, inside the mask, becomes 10 to 18, the whole secret.
    qsizetype clearFrom = from;
    qsizetype clearTo = to;
    bool touchesSecret = false;
    for (const HiddenSecret& hidden : std::as_const(hidden_)) {
        const qsizetype maskEnd = hidden.start + maskLength;
        // Negative for a secret shorter than the mask; positions behind it then move back.
        const qsizetype grown = hidden.secret.size() - maskLength;
        // The edges are included: typing directly before or after a mask counts as touching it,
        // since the new characters may become part of the secret.
        touchesSecret = touchesSecret || (from <= maskEnd && to >= hidden.start);
        if (from >= maskEnd) {
            clearFrom += grown;
        } else if (from > hidden.start) {
            clearFrom -= from - hidden.start;
        }
        if (to >= maskEnd) {
            clearTo += grown;
        } else if (to > hidden.start) {
            clearTo += maskEnd - to + grown;
        }
    }
    url_ = url_.left(clearFrom) + inserted + url_.mid(clearTo);
    if (touchesSecret) {
        // One touched secret uncovers the whole address, as no masks remain.
        hidden_.clear();
        masked_.clear();
    } else {
        masked_ = text;
        for (HiddenSecret& hidden : hidden_) {
            // No mask is touched here, so each lies wholly before or after the stretch. Replacing
            // 4 to 6 by five characters moves a mask at 10 to 13.
            if (hidden.start >= to) {
                hidden.start += inserted.size() - (to - from);
            }
        }
    }
    emit formChanged();
    if (addressInvalid_ && isWebAddress(url_)) {
        addressInvalid_ = false;
        emit statusChanged();
    }
}

bool SourceDialogModel::hasSecrets() const
{
    // Limited to editing a stored address, so one typed for a new source is never masked.
    return editing() && type_ == SourceType::url && !secretRanges(url_).isEmpty();
}

void SourceDialogModel::setSecretsHidden(bool hide)
{
    if (hide == secretsHidden() || (hide && !hasSecrets())) {
        return;
    }
    hidden_.clear();
    masked_.clear();
    if (hide) {
        // The masks in the field and the secrets they stand for, in order.
        qsizetype copied = 0;
        for (const SecretRange& range : secretRanges(url_)) {
            masked_ += QStringView(url_).mid(copied, range.start - copied);
            // The size is taken before the mask is added, so start counts in the masked text. With
            // masks of 3 and secrets of 8 at 10 and 25 in url_, the starts are 10 and 20.
            hidden_.append({masked_.size(), url_.mid(range.start, range.length)});
            masked_ += secretMask;
            copied = range.end();
        }
        masked_ += QStringView(url_).mid(copied);
    }
    emit formChanged();
}

QString SourceDialogModel::type() const
{
    return sourceTypeName(type_);
}

void SourceDialogModel::setType(const QString& type)
{
    const std::optional<SourceType> chosen = sourceTypeFromName(type);
    // The type of a stored source is fixed, and so is that of one being saved; unknown names are
    // ignored.
    if (!chosen || editing() || busy_ || *chosen == type_) {
        return;
    }
    type_ = *chosen;
    // A file path does not serve as a folder or the reverse. url_ is kept, so switching back to an
    // address finds it again.
    filePath_.clear();
    emit formChanged();
    // What went wrong belonged to the other kind of source.
    if (addressInvalid_ || pathMissing_ || !failure_.isEmpty()) {
        addressInvalid_ = false;
        pathMissing_ = false;
        failure_.clear();
        emit statusChanged();
    }
}

// Fills the form from a stored source. With no state or an unknown id it returns false and leaves
// the form as it was.
bool SourceDialogModel::edit(qint64 sourceId)
{
    if (!state_) {
        return false;
    }
    for (const Source& source : state_->sources().sources()) {
        if (source.id != sourceId) {
            continue;
        }
        existing_ = source;
        name_ = source.name;
        userAgent_ = source.userAgent.value_or(QString());
        referer_ = source.referer.value_or(QString());
        type_ = source.type;
        url_ = source.type == SourceType::url ? source.location : QString();
        filePath_ = source.type == SourceType::url ? QString() : source.location;
        hidden_.clear();
        // Must follow the type and the address, which hasSecrets() looks at.
        setSecretsHidden(true);
        // Needed even after the call above, which returns without a signal when the address has no
        // secrets.
        emit formChanged();
        return true;
    }
    return false;
}

void SourceDialogModel::choosePath(const QUrl& chosen)
{
    const QString path = localPathOf(chosen.toString());
    if (path.isEmpty() || type_ == SourceType::url || busy_) {
        return;
    }
    filePath_ = path;
    // Proposes a name only for a blank field; one already there, typed or from an earlier choice,
    // stays.
    if (name_.trimmed().isEmpty()) {
        name_ = chosenPathName(path, type_);
    }
    emit formChanged();
}

void SourceDialogModel::save()
{
    if (!state_ || busy_) {
        return;
    }
    if (type_ == SourceType::url && !isWebAddress(url_)) {
        addressInvalid_ = true;
        emit statusChanged();
        return;
    }
    if (type_ != SourceType::url && filePath_.isEmpty()) {
        pathMissing_ = true;
        emit statusChanged();
        return;
    }
    // Set before store() starts, so that a second save() during the import returns at once.
    busy_ = true;
    addressInvalid_ = false;
    pathMissing_ = false;
    failure_.clear();
    emit statusChanged();
    store();
}

void SourceDialogModel::cancel()
{
    // The token exists only while store() runs. busy_ is not cleared here but in store(), once the
    // cancellation comes back as ImportCancelled.
    if (cancel_) {
        cancel_->cancel();
    }
}

QCoro::Task<> SourceDialogModel::store()
{
    const QPointer<SourceDialogModel> self(this);
    const QPointer<AppState> state = state_;
    // The fields are copied before the first suspension, so changes to the form during the import
    // do not alter what is stored.
    const QString location = type_ == SourceType::url ? url_.trimmed() : filePath_;
    const QString name = sourceNameFor(name_, location, type_);
    const std::optional<QString> userAgent = orNone(userAgent_);
    const std::optional<QString> referer = orNone(referer_);

    cancel_ = std::make_shared<CancelToken>();
    std::optional<ImportResult> result;
    QString failure;
    bool cancelled = false;
    try {
        // The two calls pass referer and userAgent in opposite order. Both are optional strings,
        // so the compiler would not notice a swap.
        if (existing_) {
            result = co_await state->sourceActions().update(*existing_, location, name, referer, userAgent,
                                                            cancel_);
        } else {
            result =
                co_await state->sourceActions().add(location, name, type_, userAgent, referer, true, cancel_);
        }
    } catch (const ImportCancelled&) {
        cancelled = true;
    } catch (const AppError& error) {
        failure = error.message();
    }
    if (!self) {
        co_return; // the dialog went away meanwhile: nothing to report to
    }
    cancel_.reset();
    // After a cancellation failure is empty, so the form becomes usable again without a message.
    if (cancelled || !failure.isEmpty()) {
        busy_ = false;
        failure_ = maskSecrets(failure);
        emit statusChanged();
        co_return;
    }
    // An update can end without an import result; saved() then carries false and two zeros.
    emit saved(result.has_value(), result ? result->channels : 0, result ? result->skipped : 0);
}
