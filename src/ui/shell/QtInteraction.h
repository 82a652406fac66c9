#pragma once
// How the core talks to the person in the windowed program.
#include "core/shell/Interaction.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>


namespace velarin::ui {

class ProgressWindow;
class StatusWindow;

class QtInteraction : public Interaction {
public:
    QtInteraction();
    ~QtInteraction() override;

    // Message boxes are centred on this window.
    void setParentWindow(QWidget* window) { m_parent = window; }

    int showMessage(const QString& text, int flags, const QString& title) override;
    void beep() override;
    void showBusy(const QString& statusText) override;
    void hideBusy() override;
    void restoreCursor() override;
    void showProgress(const QString& text) override;
    void setProgressText(const QString& text) override;
    bool progressCancelled() override;
    void hideProgress() override;
    void yieldOnce() override;
    QString chooseFile(const QString& caption, const QString& directory, const QString& filter,
                       bool forSaving) override;

    // While another program waits for the outcome of its command, notices (a
    // box with "OK" alone) are held, so that the program hears the outcome
    // first; questions show at once.  Holds nest; showHeldNotices() shows what
    // was held once the last hold ends.
    void holdNotices() { ++m_holds; }
    void releaseNotices() { --m_holds; }
    void showHeldNotices();

    StatusWindow* statusWindow() const { return m_status.get(); }
    ProgressWindow* progressWindow() const { return m_progress.get(); }

private:
    QPointer<QWidget> m_parent;
    std::unique_ptr<StatusWindow> m_status;
    std::unique_ptr<ProgressWindow> m_progress;
    bool m_cursorSet = false;
    struct Notice {
        QString text;
        int flags;
        QString title;
    };
    int m_holds = 0;
    std::vector<Notice> m_held;
};

} // namespace velarin::ui
