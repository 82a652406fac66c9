/*
 * Routes the program's help requests to a single help window: window() picks or builds the
 * HelpWindow, and each show method passes the request on to it. Outside a modal dialog, one window
 * owned here is reused. Inside one, a window parented to that dialog is made and deleted on close.
 * m_shown tracks whichever window was used last, and watchF1 turns an unmodified F1 anywhere into
 * the page of the window in front.
 */
#include "ui/help/HelpDesk.h"

#include "ui/help/HelpWindow.h"

#include <QApplication>
#include <QKeyEvent>

namespace velarin::ui {

HelpDesk::HelpDesk(const QString& directory) : m_pages(directory) {}

HelpDesk::~HelpDesk() = default;

HelpWindow& HelpDesk::window()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) {
        // A window outside the modal dialog would not take the person's input.
        if (m_shown && m_shown->parentWidget() == modal)
            return *m_shown;
        // One window per modal dialog: WA_DeleteOnClose frees it on close, the QPointer m_shown
        // then reads null, and the next call builds another.
        auto* inside = new HelpWindow(m_pages, modal);
        inside->setAttribute(Qt::WA_DeleteOnClose);
        m_shown = inside;
        return *inside;
    }
    if (!m_window)
        m_window = std::make_unique<HelpWindow>(m_pages);
    m_shown = m_window.get();
    return *m_window;
}

void HelpDesk::showIndex() { window().showIndex(); }

void HelpDesk::showSearch() { window().showSearch(); }

void HelpDesk::showContext(int context) { window().showContext(context); }

void HelpDesk::showWindowPage(const QWidget* shown)
{
    // A null window, or the help window itself, has no page of its own, so the index shows.
    if (!shown || dynamic_cast<const HelpWindow*>(shown))
        window().showIndex();
    else
        window().showWindowPage(shown->objectName());
}

void HelpDesk::watchF1() { qApp->installEventFilter(this); }

bool HelpDesk::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            showWindowPage(static_cast<QWidget*>(watched)->window());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velarin::ui
