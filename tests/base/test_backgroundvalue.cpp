#include "base/backgroundvalue.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

using namespace tessaly;
using namespace std::chrono_literals;

namespace {

// Holds its thread's end until released: a thread-local one is destroyed as its thread ends.
struct HeldEnd {
    std::shared_future<void> release;
    ~HeldEnd() { release.wait(); }
};

} // namespace

class TestBackgroundValue final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The value is there as soon as it is made, while its thread has yet to end; the thread is
    // joined when the value goes.
    void valueIsThereBeforeItsThreadEnds()
    {
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> ended = false;
        {
            BackgroundValue<int> value([released, &ended] {
                thread_local HeldEnd held { released };
                thread_local struct Ended {
                    std::atomic<bool>* flag;
                    ~Ended() { *flag = true; }
                } marks { &ended };
                (void)held;
                (void)marks;
                return 7;
            });
            auto taken = std::async(std::launch::async, [&value] { return value.get(); });
            const bool inTime = taken.wait_for(10s) == std::future_status::ready;
            release.set_value();
            QVERIFY2(inTime, "the value waited for its thread to end");
            QCOMPARE(taken.get(), 7);
        }
        QVERIFY(ended);
    }

    // What making it threw comes out of get(); a value never taken is waited for at the end, and
    // one assigned over is waited for first.
    void throwsAndJoinsAsTheFutureWould()
    {
        BackgroundValue<int> failing([]() -> int { throw std::runtime_error("no book"); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, failing.get());
        QVERIFY(!failing.valid());

        std::atomic<int> made = 0;
        const auto slow = [&made] {
            std::this_thread::sleep_for(50ms);
            return ++made;
        };
        {
            BackgroundValue<int> untaken(slow);
        }
        QCOMPARE(made.load(), 1);
        BackgroundValue<int> replaced(slow);
        replaced = BackgroundValue<int>([] { return 0; });
        QCOMPARE(made.load(), 2);
        QCOMPARE(replaced.get(), 0);
        QVERIFY(!BackgroundValue<int>().valid());
    }

    // A make that takes a stop token runs until it is no longer wanted: asked by stop(), by the
    // value going, or by another put in its place. Each would wait for ever if the request did
    // not reach it (the test's timeout says so).
    void aValueNoLongerWantedIsAskedToStop()
    {
        std::atomic<int> stopped = 0;
        const auto untilStopped = [&stopped](std::stop_token stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(1ms);
            return ++stopped;
        };
        {
            BackgroundValue<int> going(untilStopped);
        }
        QCOMPARE(stopped.load(), 1);
        BackgroundValue<int> replaced(untilStopped);
        replaced = BackgroundValue<int>(untilStopped);
        QCOMPARE(stopped.load(), 2);
        replaced.stop();
        QCOMPARE(replaced.get(), 3);
        BackgroundValue<void> nothingMade([&stopped](std::stop_token stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(1ms);
            ++stopped;
        });
        nothingMade.stop();
        nothingMade.get();
        QCOMPARE(stopped.load(), 4);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundValue)
#include "test_backgroundvalue.moc"
