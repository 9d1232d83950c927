/*
 * Moves disk writes off the caller's thread through a queue to one writer thread. append() queues
 * pieces; run() writes them in order and counts them off pending_. mutex_ guards what both threads
 * touch and is released during the write itself. finish() must follow the last append() and lets
 * the queue drain, whereas the destructor drops what is still queued.
 */
#include "data/net/file_writer.h"

#include "data/net/file_download.h"

#include <QCoroSignal>

FileWriter::FileWriter(const QString& path, qint64 room, QObject* parent)
    : QObject(parent)
    , file_(path)
    , room_(room)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw DownloadError(file_.errorString());
    }
    // Started last, so a file that fails to open throws before there is a thread to join.
    thread_ = std::thread([this] { run(); });
}

FileWriter::~FileWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void FileWriter::append(const QByteArray& piece)
{
    if (piece.isEmpty()) {
        return;
    }
    size_ += piece.size();
    {
        std::lock_guard lock(mutex_);
        pieces_.push_back(piece);
        pending_ += piece.size();
        // Stays set until run() has drained the queue to half, so one filling yields one
        // roomAvailable().
        waitingForRoom_ = waitingForRoom_ || pending_ >= room_;
    }
    changed_.notify_all();
}

bool FileWriter::hasRoom() const
{
    std::lock_guard lock(mutex_);
    return pending_ < room_;
}

std::optional<QString> FileWriter::failure() const
{
    std::lock_guard lock(mutex_);
    return failure_;
}

QCoro::Task<void> FileWriter::finish()
{
    {
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    changed_.notify_all();
    // run() queues the lambda that sets done_ to this thread, so it cannot slip in between this
    // check and the wait.
    if (!done_) {
        co_await qCoro(this, &FileWriter::finished);
    }
    if (const auto why = failure()) {
        throw DownloadError(*why);
    }
}

void FileWriter::run()
{
    for (;;) {
        QByteArray piece;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || finishing_ || !pieces_.empty(); });
            if (stopping_) {
                return;
            }
            // Waking with an empty queue means finishing_ is set and every piece has been taken.
            if (pieces_.empty()) {
                break;
            }
            piece = std::move(pieces_.front());
            pieces_.pop_front();
        }
        // After a failure the rest is only counted off: the transfer stops at its next piece.
        const bool failed = failure().has_value();
        const bool written = failed || file_.write(piece) == piece.size();
        bool room = false;
        {
            std::lock_guard lock(mutex_);
            if (!written) {
                failure_ = file_.errorString();
            }
            pending_ -= piece.size();
            // With room for 4 MiB, the signal goes out once 2 MiB or less is pending.
            if (waitingForRoom_ && pending_ <= room_ / 2) {
                waitingForRoom_ = false;
                room = true;
            }
        }
        if (room) {
            QMetaObject::invokeMethod(this, &FileWriter::roomAvailable, Qt::QueuedConnection);
        }
    }
    const bool flushed = file_.flush();
    {
        std::lock_guard lock(mutex_);
        if (!flushed && !failure_) {
            failure_ = file_.errorString();
        }
    }
    // Queued to this object's thread, and dropped if the object is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            done_ = true;
            emit finished();
        },
        Qt::QueuedConnection);
}
