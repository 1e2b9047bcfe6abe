// A one-shot timer the window runs for its controller: once started it calls the controller's
// handler after the interval, on the window's thread, unless it is stopped first.
#pragma once

#include <chrono>

namespace ovrin {

class TimerView {
  public:
    virtual ~TimerView() = default;
    // Starts the timer, or starts it again from now when it runs.
    virtual void StartTimer(std::chrono::milliseconds interval) = 0;
    virtual void StopTimer() = 0;
};

}  // namespace ovrin
