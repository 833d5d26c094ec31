#pragma once

#include <future>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace tessaly {

// A value made on a thread of its own. It is there the moment it is made: the future of
// std::async is ready only once its thread has ended, which on a start's critical path costs a
// thread's teardown (and the wake-up after it). The thread is joined when this goes.
//
// A make that takes a std::stop_token is asked to stop when the value is no longer wanted: by
// stop(), by this going, or by another value put in its place. It ends as soon as it sees the
// request, so none of these waits longer than the make takes to look.
template <typename T> class BackgroundValue {
public:
    BackgroundValue() = default;
    template <typename Make> explicit BackgroundValue(Make&& make)
    {
        std::packaged_task<T()> task = [&] {
            if constexpr (std::is_invocable_v<Make&, std::stop_token>)
                return std::packaged_task<T()>(
                    [make = std::forward<Make>(make), token = m_stop.get_token()]() mutable {
                        return make(token);
                    });
            else
                return std::packaged_task<T()>(std::forward<Make>(make));
        }();
        m_value = task.get_future();
        m_thread = std::thread(std::move(task));
    }
    ~BackgroundValue() { stopAndJoin(); }
    BackgroundValue(BackgroundValue&& other) noexcept = default;
    BackgroundValue& operator=(BackgroundValue&& other) noexcept
    {
        if (this != &other) {
            stopAndJoin();
            m_value = std::move(other.m_value);
            m_thread = std::move(other.m_thread);
            m_stop = std::move(other.m_stop);
        }
        return *this;
    }

    void stop() { m_stop.request_stop(); }

    // False once the value is taken, or when nothing was started.
    bool valid() const { return m_value.valid(); }
    void wait() const { m_value.wait(); }
    // Rethrows what making it threw.
    T get() { return m_value.get(); }

private:
    void stopAndJoin()
    {
        if (m_thread.joinable()) {
            m_stop.request_stop();
            m_thread.join();
        }
    }

    std::future<T> m_value;
    std::thread m_thread;
    std::stop_source m_stop;
};

} // namespace tessaly
