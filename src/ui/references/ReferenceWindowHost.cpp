/*
 * Owns the reference window and creates it lazily: loadedWindow makes sure the shared
 * CurrentReference holds a record (the current idea's reference, or else a new one) before
 * building the window and connecting its requests to the main window, the list window and the
 * reference search. Registered with the shell's observers, it handles each newly shown idea in
 * ideaShown by letting the reference follow the idea and then showing or hiding the window. unload
 * releases the record, destroys the window and forgets the reference.
 */
#include "ui/references/ReferenceWindowHost.h"

#include "core/references/CurrentReference.h"
#include "core/search/SelectionList.h"
#include "core/storage/base/IdeaBase.h"
#include "ui/keys/KeysWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/references/ReferenceWindow.h"
#include "ui/search/ListWindow.h"
#include "ui/shell/ProgramShell.h"
#include "ui/shell/SecondaryWindows.h"
#include "ui/shell/WindowUtils.h"

namespace velarin::ui {

ReferenceWindowHost::ReferenceWindowHost(ProgramShell& shell, SecondaryWindows& windows)
    : m_shell(shell), m_windows(windows)
{
    // The destructor removes this registration before the window is destroyed.
    m_shell.observers().add(this);
}

ReferenceWindowHost::~ReferenceWindowHost()
{
    m_shell.observers().remove(this);
    m_window.reset();
}

ReferenceWindow& ReferenceWindowHost::loadedWindow()
{
    if (!m_window) {
        CurrentReference& reference = m_shell.reference();
        if (!reference.loaded()) {
            const QString docRef = m_shell.ideas().idea().reference.trimmed();
            // A blank idea reference, or one that does not load, falls back to a new reference.
            if (docRef.isEmpty() || reference.load(docRef) != ReferenceLoad::Loaded)
                reference.load(CurrentReference::kNew);
        }
        m_window = std::make_unique<ReferenceWindow>(reference);
        // The window then uses the program's legend instead of its own.
        m_window->setLegend(&m_shell.legend());
        connect(m_window.get(), &ReferenceWindow::mainWindowRequested, this, [this] {
            if (m_shell.mainWindow())
                bringForward(m_shell.mainWindow());
        });
        connect(m_window.get(), &ReferenceWindow::linkedIdeasFound, this, &ReferenceWindowHost::showLinkedIdeas);
        connect(m_window.get(), &ReferenceWindow::searchRequested, &m_windows, &SecondaryWindows::showReferenceSearch);
        connect(m_window.get(), &ReferenceWindow::centredSearchRequested, &m_windows,
                &SecondaryWindows::showReferenceSearchCentred);
    }
    return *m_window;
}

void ReferenceWindowHost::showForCurrentIdea()
{
    ReferenceWindow& window = loadedWindow();
    const QString docRef = m_shell.ideas().idea().reference.trimmed();
    // When the idea has no reference or it cannot be opened, the window reopens on the reference
    // it already holds.
    if (docRef.isEmpty() || !window.openOn(docRef))
        window.openOn(m_shell.reference().docRef());
}

bool ReferenceWindowHost::openReference(const QString& docRef) { return loadedWindow().openOn(docRef); }

bool ReferenceWindowHost::followed() const
{
    const KeysWindow* keys = m_windows.keys();
    // Without a keys window, the reference is not followed.
    return keys && keys->referenceFollowed();
}

void ReferenceWindowHost::hideWindow()
{
    if (m_window && m_window->isVisible())
        m_window->hideReleased();
}

void ReferenceWindowHost::followTicked(bool shown)
{
    // The window opens only when following is asked for and followIdea succeeds; otherwise it is
    // hidden with its record released.
    if (shown && m_shell.reference().followIdea(true))
        loadedWindow().openOn(m_shell.reference().docRef());
    else
        hideWindow();
}

void ReferenceWindowHost::ideaShown()
{
    const QString id = m_shell.ideas().idea().id;
    CurrentReference& reference = m_shell.reference();
    // A repeat of the shown idea, an empty id or a closed idea base only lets the caption follow,
    // and m_shownIdea is left unchanged.
    if (id == m_shownIdea || id.isEmpty() || !m_shell.session().ideaBase().isOpen()) {
        reference.followIdea(false); // the caption follows the idea's reference
        return;
    }
    m_shownIdea = id;
    if (reference.followIdea(followed()))
        loadedWindow().openOn(reference.docRef());
    else
        hideWindow();
}

void ReferenceWindowHost::showLinkedIdeas(const QStringList& identifiers)
{
    ListWindow& list = m_windows.listWindow();
    list.selectionList().selection() = identifiers;
    list.showSelection();
    bringForward(&list);
}

void ReferenceWindowHost::unload()
{
    if (m_window) {
        // The record is released before the window is destroyed, and m_shownIdea is cleared so the
        // next ideaShown is handled even for the same idea.
        m_shell.reference().releaseReference();
        m_window.reset();
    }
    m_shell.reference().forget();
    m_shownIdea.clear();
}

} // namespace velarin::ui
