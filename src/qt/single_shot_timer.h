// A one-shot timer on the window's thread, for a controller that asks for one through
// TimerView: when it runs out it calls the handler it was made with.
#pragma once

#include <QTimer>
#include <functional>
#include <utility>

#include "shell/timer_view.h"

namespace ovrin::qt {

class SingleShotTimer : public TimerView {
  public:
    explicit SingleShotTimer(std::function<void()> handler) : mHandler(std::move(handler)) {
        mTimer.setSingleShot(true);
        QObject::connect(&mTimer, &QTimer::timeout, [this] { mHandler(); });
    }

    void StartTimer(std::chrono::milliseconds interval) override { mTimer.start(interval); }
    void StopTimer() override { mTimer.stop(); }
    bool bRunning() const { return mTimer.isActive(); }

  private:
    std::function<void()> mHandler;
    QTimer mTimer;
};

}  // namespace ovrin::qt
