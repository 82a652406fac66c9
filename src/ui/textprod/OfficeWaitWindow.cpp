/*
 * Blocks in a modal, always-on-top "Patience..." window until the ready check passes, the deadline
 * passes or "Annuler" is pressed, and reports which one ended the wait.
 */
#include "ui/textprod/OfficeWaitWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velarin::ui {

WaitEnd OfficeWaitWindow::waitUntil(const QString& program, const std::function<bool()>& ready, int timeoutMs)
{
    // When already ready, no window is shown at all.
    if (ready())
        return WaitEnd::Ready;
    QDialog window(m_parent ? m_parent : QApplication::activeWindow(), Qt::WindowStaysOnTopHint);
    window.setObjectName(QStringLiteral("fSynchro"));
    window.setWindowTitle(QStringLiteral("Patience..."));
    window.setModal(true);
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLabel(QStringLiteral("Attendez que l'application ") + program + QStringLiteral(" ait fini de se lancer."), &window);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), &window);
    cancel->setObjectName(QStringLiteral("CmdAnnuler"));
    layout->addWidget(cancel, 0, Qt::AlignCenter);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);

    // Only the poll sets Ready or TimedOut, so "Annuler" and closing the window both leave
    // Cancelled.
    WaitEnd end = WaitEnd::Cancelled;
    // The deadline is checked only on each tick, so with timeoutMs 2000 and ticks every 500 ms the
    // wait ends at the fourth tick at the earliest.
    const QDeadlineTimer deadline(timeoutMs);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (ready()) {
            end = WaitEnd::Ready;
            window.accept();
        } else if (deadline.hasExpired()) {
            end = WaitEnd::TimedOut;
            window.reject();
        }
    });
    poll.start(kPollMs);
    // exec runs a nested event loop; the lambda's references to end, window and deadline stay
    // valid because all of them outlive exec.
    window.exec();
    return end;
}

} // namespace velarin::ui
