#pragma once

#include "core/bounded_queue.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <thread>

// Runs two stages of one job on two threads: produce(deliver) on a thread of its own, handing its
// results to deliver, and consume(item) on the calling thread, in the order they were delivered, with at
// most `capacity` items waiting between them. A failure of either stage ends both and is rethrown
// here once the producer has stopped; a producer's failure comes after everything it delivered before
// it was consumed. A dedicated thread rather than the shared pool: a pool thread busy with another
// job would leave the consumer waiting for a producer that never starts.
template <typename T>
void runPipeline(std::size_t capacity,
                 const std::function<void(const std::function<void(T)>& deliver)>& produce,
                 const std::function<void(T)>& consume)
{
    // Thrown through the producer's own code when the consumer has stopped taking items.
    struct ConsumerStopped {};

    BoundedQueue<T> queue(capacity);
    std::exception_ptr producerFailure;
    std::thread producer([&] {
        try {
            produce([&](T item) {
                if (!queue.push(std::move(item))) {
                    throw ConsumerStopped{};
                }
            });
        } catch (const ConsumerStopped&) {
        } catch (...) {
            producerFailure = std::current_exception();
        }
        queue.close();
    });
    try {
        while (auto item = queue.pop()) {
            consume(std::move(*item));
        }
    } catch (...) {
        queue.close();
        producer.join();
        throw;
    }
    producer.join();
    if (producerFailure) {
        std::rethrow_exception(producerFailure);
    }
}
