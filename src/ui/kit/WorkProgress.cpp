/*
 * Counts time from construction, and step returns true without showing anything for the first
 * ShowAfterMilliseconds. After that, the first step creates one window-modal progress dialog, and
 * every step updates its range, label and value, processes events, and returns false once cancel
 * was pressed.
 */
#include "WorkProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

using namespace Qt::Literals::StringLiterals;

WorkProgress::WorkProgress(QWidget* parent, Label label)
    : m_parent(parent), m_label(std::move(label))
{
    m_clock.start();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::step(int done, int total)
{
    if (m_clock.elapsed() < ShowAfterMilliseconds)
        return true;
    if (!m_dialog) {
        m_dialog = std::make_unique<QProgressDialog>(QString(), u"إلغاء"_s, 0, 0, m_parent);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setLayoutDirection(Qt::RightToLeft);
    }
    m_dialog->setMaximum(total);
    m_dialog->setLabelText(m_label(done, total));
    // A total of 0 gives the range 0 to 0, which the progress dialog shows as a busy indicator
    // with no percentage.
    m_dialog->setValue(total == 0 ? 0 : done);
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}
