#include "core/pipeline.h"

#include <atomic>
#include <QTest>
#include <stdexcept>
#include <vector>

class TestPipeline : public QObject {
    Q_OBJECT

private slots:
    // Everything the producer emits reaches the consumer in order, and the producer never runs more
    // than the queue's capacity (and the item in its hands) ahead of the consumer.
    void deliversInOrderWithinCapacity()
    {
        constexpr int items = 20'000;
        constexpr std::size_t capacity = 4;
        std::atomic<int> produced = 0;
        int consumed = 0;
        int furthestAhead = 0;
        std::vector<int> received;
        runPipeline<int>(
            capacity,
            [&](const std::function<void(int)>& deliver) {
                for (int i = 0; i < items; ++i) {
                    ++produced;
                    deliver(i);
                }
            },
            [&](int item) {
                furthestAhead = std::max(furthestAhead, produced - consumed);
                received.push_back(item);
                ++consumed;
            });
        QCOMPARE(int(received.size()), items);
        for (int i = 0; i < items; ++i) {
            QCOMPARE(received[i], i);
        }
        QVERIFY2(furthestAhead <= int(capacity) + 2, qPrintable(QString::number(furthestAhead)));
    }

    // A producer that fails hands over what it emitted first; its failure comes after.
    void producerFailureFollowsWhatItEmitted()
    {
        std::vector<int> received;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runPipeline<int>(
                                                         2,
                                                         [](const std::function<void(int)>& deliver) {
                                                             for (int i = 0; i < 10; ++i) {
                                                                 deliver(i);
                                                             }
                                                             throw std::runtime_error("bad input");
                                                         },
                                                         [&](int item) { received.push_back(item); }));
        QCOMPARE(received.size(), std::size_t(10));
        QCOMPARE(received.back(), 9);
    }

    // A consumer that fails stops an endless producer, and its own failure is the one rethrown.
    void consumerFailureStopsTheProducer()
    {
        std::atomic<bool> producerEnded = false;
        try {
            runPipeline<int>(
                2,
                [&](const std::function<void(int)>& deliver) {
                    try {
                        for (int i = 0;; ++i) {
                            deliver(i);
                        }
                    } catch (...) {
                        producerEnded = true;
                        throw;
                    }
                },
                [](int item) {
                    if (item == 100) {
                        throw std::logic_error("disk full");
                    }
                });
            QFAIL("no failure came through");
        } catch (const std::logic_error& error) {
            QCOMPARE(QByteArray(error.what()), QByteArray("disk full"));
        }
        QVERIFY(producerEnded);
    }
};

QTEST_APPLESS_MAIN(TestPipeline)
#include "tst_pipeline.moc"
