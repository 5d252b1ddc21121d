#pragma once

// Ends the test program when the scope is not left within the given seconds, so that a
// step that would block for ever fails the run rather than hanging it.

#ifdef _WIN32

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class Deadline {
  public:
    explicit Deadline(unsigned seconds)
        : watcher_([this, seconds] {
              std::unique_lock lock(mutex_);
              if (!left_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) {
                  std::fputs("deadline passed: the test blocked\n", stderr);
                  std::_Exit(1);
              }
          }) {}
    ~Deadline() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        left_.notify_one();
        watcher_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable left_;
    bool done_ = false;
    std::thread watcher_;
};

#else

#include <unistd.h>

// SIGALRM ends the program.
class Deadline {
  public:
    explicit Deadline(unsigned seconds) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

#endif
