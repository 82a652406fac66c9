// The shown idea in the main window: its boxes, the lock box, the protection
// list, and the changes of the boxes that the idea refuses.
#include "ui/mainwindow/MainWindow.h"

#include "ui/richtext/RichTextBox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace velarin::ui {

namespace {

// Keys, the wheel and input methods choose nothing in the protection list
// (nor type a level of their own): a level is chosen with the mouse only.
// Tab still leaves the list and Escape closes its drop-down part.
class MouseChoiceOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride: // the open list takes Enter there
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape;
        }
        case QEvent::Wheel:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }
};

// The list's text box, while the list shows "ND", takes no typing either;
// the keys it leaves go on to the list.
void keepTypingOut(QComboBox* list)
{
    if (QLineEdit* text = list->lineEdit())
        text->setReadOnly(true);
}

} // namespace

void MainWindow::connectIdeaControls()
{
    for (RichTextBox* box : {m_title, m_text}) {
        // Whatever way the person changes a box, the idea may refuse it.
        box->changeGate = [this, box](RichTextBox::Change change) {
            return m_host->personChange(box == m_title, change == RichTextBox::Change::Key);
        };
        connect(box, &QTextEdit::textChanged, this, [this, box] {
            if (!m_showingIdea)
                m_host->contentChanged(box == m_title);
        });
    }
    connect(m_protection, &QComboBox::activated, this, &MainWindow::protectionChosen);
    m_protection->setInsertPolicy(QComboBox::NoInsert);
    auto* mouseOnly = new MouseChoiceOnly(m_protection);
    m_protection->installEventFilter(mouseOnly);
    m_protection->view()->installEventFilter(mouseOnly);
    keepTypingOut(m_protection);
}

void MainWindow::showIdeaContent(const QString& titleRtf, const QString& textRtf, const QColor& background)
{
    m_showingIdea = true;
    m_title->setRtf(titleRtf);
    m_text->setRtf(textRtf);
    m_title->setBackColor(background);
    m_text->setBackColor(background);
    m_showingIdea = false;
    clearUndo();
}

void MainWindow::showLock(bool checked)
{
    const QSignalBlocker quiet(m_lock);
    m_lock->setChecked(checked);
}

bool MainWindow::lockChecked() const { return m_lock->isChecked(); }

void MainWindow::showProtectionLevels(const QStringList& names, int index, bool enabled)
{
    const QSignalBlocker quiet(m_protection);
    if (m_protection->count() != names.size() || m_protection->property("levels").toStringList() != names) {
        m_protection->clear();
        m_protection->addItems(names);
        m_protection->setProperty("levels", names);
        m_protection->resize(std::max(m_protection->minimumWidth(), m_protection->sizeHint().width()),
                             m_protection->height());
    }
    // Without a level the list shows "ND" in a box that cannot be typed in.
    m_protection->setEditable(index < 0);
    keepTypingOut(m_protection);
    m_protection->setCurrentIndex(index);
    if (index < 0)
        m_protection->setEditText(QStringLiteral("ND"));
    m_protection->setEnabled(enabled);
}

} // namespace velarin::ui
