#include "features/player/remote_keys.h"

#include "app/now_playing_notifier.h"
#include "app/player_state.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace {

constexpr int maxDigits = 3;

// The three letter rows of a PC keyboard by scan code (set 1, which Linux's evdev codes follow).
struct LetterRow {
    quint32 firstCode;
    const char* letters;
};
constexpr LetterRow letterRows[] = {{16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}};

#ifdef Q_OS_WIN
constexpr quint32 scanCodeOffset = 0;
#else
// X11 and Wayland report the evdev code plus 8.
constexpr quint32 scanCodeOffset = 8;
#endif

// The key code of the letter at the key's place on a US keyboard, so that letter keys work under
// any layout; 0 when the key is not a letter key.
int physicalLetter(int key, quint32 nativeScanCode)
{
    if (nativeScanCode == 0) {
        return key >= Qt::Key_A && key <= Qt::Key_Z ? key : 0;
    }
    const quint32 code = nativeScanCode - scanCodeOffset;
    for (const LetterRow& row : letterRows) {
        const quint32 length = quint32(qstrlen(row.letters));
        if (code >= row.firstCode && code < row.firstCode + length) {
            return Qt::Key_A + (row.letters[code - row.firstCode] - 'A');
        }
    }
    return 0;
}

// Main keyboard and keypad digits share their key codes; only the keypad modifier tells them apart.
std::optional<QChar> digitOf(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return QChar(u'0' + (key - Qt::Key_0));
    }
    return std::nullopt;
}

bool insideTextInput(const QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
            return true;
        }
    }
    return false;
}

} // namespace

RemoteKeys::RemoteKeys(QObject* parent)
    : QObject(parent)
{
    commitTimer_.setSingleShot(true);
    commitTimer_.setInterval(commitDelay);
    connect(&commitTimer_, &QTimer::timeout, this, &RemoteKeys::commit);
    messageTimer_.setSingleShot(true);
    messageTimer_.setInterval(messageTime);
    connect(&messageTimer_, &QTimer::timeout, this, [this] {
        message_.reset();
        emit badgeChanged();
    });
}

void RemoteKeys::setDelays(std::chrono::milliseconds commit, std::chrono::milliseconds message)
{
    commitTimer_.setInterval(commit);
    messageTimer_.setInterval(message);
}

void RemoteKeys::setKeyMap(const QJSValue& keyMap)
{
    keyMap_ = keyMap;
    emit keyMapChanged();
}

QString RemoteKeys::badge() const
{
    if (!digits_.isEmpty()) {
        return digits_.size() < maxDigits ? digits_ + QLatin1Char('_') : digits_;
    }
    return message_.value_or(QString());
}

bool RemoteKeys::press(int key, quint32 nativeScanCode, bool autoRepeat, QQuickItem* focus)
{
    if (autoRepeat || insideTextInput(focus)) {
        return false;
    }
    if (const std::optional<QChar> digit = digitOf(key)) {
        typeDigit(*digit);
        return true;
    }
    if (!digits_.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        commit();
        return true;
    }
    if (!digits_.isEmpty() && key == Qt::Key_Escape) {
        commitTimer_.stop();
        digits_.clear();
        emit badgeChanged();
        return true;
    }
    // Linux reports the play/pause key of most keyboards as Play.
    if (key == Qt::Key_Space || key == Qt::Key_MediaTogglePlayPause || key == Qt::Key_MediaPlay) {
        if (state_) {
            togglePause(state_->player());
        }
        return true;
    }
    return runMapped(key, nativeScanCode);
}

void RemoteKeys::typeDigit(QChar digit)
{
    digits_ = digits_.size() < maxDigits ? digits_ + digit : QString(digit);
    message_.reset();
    commitTimer_.start();
    emit badgeChanged();
}

void RemoteKeys::commit()
{
    commitTimer_.stop();
    bool isNumber = false;
    const int number = std::exchange(digits_, QString()).toInt(&isNumber);
    emit badgeChanged();
    if (!isNumber || !state_) {
        return;
    }
    if (!state_->nowPlaying().playFavorite(number)) {
        message_ = QCoreApplication::translate("RemoteKeys", "No favorite number ") + QString::number(number);
        messageTimer_.start();
        emit badgeChanged();
    }
}

bool RemoteKeys::runMapped(int key, quint32 nativeScanCode)
{
    const int letter = physicalLetter(key, nativeScanCode);
    if (letter == 0 || !keyMap_.isObject()) {
        return false;
    }
    QJSValue action = keyMap_.property(QString::number(letter));
    if (!action.isCallable()) {
        return false;
    }
    action.call();
    return true;
}
