#pragma once

#include <future>
#include <thread>
#include <utility>

namespace tessaly {

// A value made on a thread of its own. It is there the moment it is made: the future of
// std::async is ready only once its thread has ended, which on a start's critical path costs a
// thread's teardown (and the wake-up after it). The thread is joined when this goes.
template <typename T> class BackgroundValue {
public:
    BackgroundValue() = default;
    template <typename Make> explicit BackgroundValue(Make&& make)
    {
        std::packaged_task<T()> task(std::forward<Make>(make));
        m_value = task.get_future();
        m_thread = std::thread(std::move(task));
    }
    ~BackgroundValue() { join(); }
    BackgroundValue(BackgroundValue&& other) noexcept = default;
    BackgroundValue& operator=(BackgroundValue&& other) noexcept
    {
        if (this != &other) {
            join();
            m_value = std::move(other.m_value);
            m_thread = std::move(other.m_thread);
        }
        return *this;
    }

    // False once the value is taken, or when nothing was started.
    bool valid() const { return m_value.valid(); }
    void wait() const { m_value.wait(); }
    // Rethrows what making it threw.
    T get() { return m_value.get(); }

private:
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::future<T> m_value;
    std::thread m_thread;
};

} // namespace tessaly
