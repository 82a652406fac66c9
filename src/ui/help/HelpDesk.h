#pragma once
// The program's help window and the ways to it: the index, the keyword search,
// a help context, and F1 in any window, which opens the page of the window in
// front.  While a modal dialog is open the help opens inside it, so that the
// person can read it and use the dialog alike.
#include "core/config/HelpPages.h"
#include "ui/help/HelpWindow.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace velarin::ui {

class HelpDesk : public QObject {
public:
    explicit HelpDesk(const QString& directory = HelpPages::findDirectory());
    ~HelpDesk() override;

    void showIndex();
    void showSearch();
    void showContext(int context);
    // The page of a window (of the help index when no page describes it).
    void showWindowPage(const QWidget* window);
    // F1 in every window of the program opens the page of the window in front.
    void watchF1();

    // The help window last shown; nullptr before any.
    HelpWindow* shownWindow() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpWindow& window();

    HelpPages m_pages;
    std::unique_ptr<HelpWindow> m_window;
    QPointer<HelpWindow> m_shown;
};

} // namespace velarin::ui
