#pragma once
// progress.h: how a period run reports its progress. The windows show it in TmProgressWnd
// (shell/ui/tmprogresswnd.h); ledgora-cli and the tests leave it empty or count the steps.
// Every member may be empty. start() comes once before the first step with the caption and
// the number of steps; step() with a running position; finish() once, also after a failure.

#include <functional>

#include <QString>

namespace periods {

struct Progress {
    std::function<void(const QString& caption, int maximum)> start;
    std::function<void(int position)> step;
    std::function<void()> finish;

    void begin(const QString& caption, int maximum) const {
        if (start)
            start(caption, maximum);
    }
    void at(int position) const {
        if (step)
            step(position);
    }
    void end() const {
        if (finish)
            finish();
    }
};

// Calls end() when it goes, so that the progress window closes on every way out of a run.
class [[nodiscard]] ProgressScope {
public:
    ProgressScope(const Progress& progress, const QString& caption, int maximum)
        : m_progress(progress) {
        m_progress.begin(caption, maximum);
    }
    ~ProgressScope() { m_progress.end(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    const Progress& m_progress;
};

} // namespace periods
