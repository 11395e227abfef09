#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

// Long work shows how far it got and can be stopped: a dialog appears once the work has taken
// half a second, and only then lets events in. Quick work shows nothing.
class WorkProgress
{
public:
    // What the dialog says after `done` of `total` steps (total 0: not known yet).
    using Label = std::function<QString(int done, int total)>;

    WorkProgress(QWidget* parent, Label label);
    ~WorkProgress();

    // Reports a step; false once the user pressed "إلغاء".
    bool step(int done, int total);
    // step() as a callback for the core's long work.
    std::function<bool(int done, int total)> callback()
    {
        return [this](int done, int total) { return step(done, total); };
    }

private:
    static constexpr qint64 ShowAfterMilliseconds = 500;

    QWidget* m_parent;
    Label m_label;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_dialog;
};
