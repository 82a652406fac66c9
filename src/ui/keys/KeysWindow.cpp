/*
 * Shows the key side of the workspace's idea: its identifier and dates, a two-column grid of key
 * labels and values with a value chooser, and the free key list. refresh redraws everything from
 * m_ws.idea(); it runs on show and on the workspace notifications. Grid edits go through
 * ClassificationEditor. Box edits go straight into the idea's keyList, and the commands are told
 * when the box loses focus. m_showing marks updates made by the window itself, so the signals they
 * raise are not taken for the person's edits. An event filter handles Escape and Enter, keystrokes
 * in the key list, and the legends shown while the mouse moves over controls.
 */
#include "ui/keys/KeysWindow.h"

#include "core/shell/Session.h"
#include "core/shell/Legend.h"
#include "ui/keys/AnalysisOptionsDialog.h"
#include "ui/richtext/TextKeys.h"
#include "ui/shell/GridColumns.h"
#include "ui/shell/LegendLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace velarin::ui {

namespace {

const QString kNoIdea = QStringLiteral("ND");

// A move over a button that the button passed on to the window behind it.
bool passedOnByControl(QWidget* area, const QMouseEvent* event, const QHash<QWidget*, QString>& legends)
{
    // True when the child of area under the pointer has a legend, so a move that area receives
    // from such a button does not hide the legend the button shows.
    return legends.contains(area->childAt(event->position().toPoint()));
}

bool closesWindow(const QKeyEvent* event)
{
    const int key = event->key();
    // Escape and both Return and Enter close the window through "&Cacher".
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    // Items are made only on first use, enabled and selectable but not editable, so values change
    // only through the chooser.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

} // namespace

KeysWindow::KeysWindow(IdeaWorkspace& ws, [[maybe_unused]] Interaction& ui, bool completeMenus, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ws(ws), m_classification(ws), m_ownLegend(std::make_unique<Legend>())
{
    setObjectName(QStringLiteral("fClass2"));
    setWindowTitle(QStringLiteral("Clefs"));
    // m_legend starts as the window's own legend; setLegend can point it at another one, and
    // passing null returns it to this one.
    m_legend = m_ownLegend.get();
    buildControls(completeMenus);
    m_legendPanel = new LegendLabel(this);
    showChooser(false);

    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { chooseRow(row); });
    // currentCellChanged also fires on changes made by the code, which m_showing screens out. The
    // mouse-button test leaves clicks to cellClicked, so a click does not choose its row twice.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Moves with the keyboard; a click chooses its row once the button is released.
        if (!m_showing && row >= 0 && m_grid->hasFocus() && QGuiApplication::mouseButtons() == Qt::NoButton)
            chooseRow(row);
    });
    connect(m_chooser->lineEdit(), &QLineEdit::textEdited, this, &KeysWindow::chooserTyped);
    connect(m_chooser, &QComboBox::activated, this, &KeysWindow::chooserPicked);
    connect(m_validate, &QToolButton::clicked, this, &KeysWindow::validateValue);
    connect(m_erase, &QToolButton::clicked, this, &KeysWindow::eraseValue);
    connect(m_keyList, &QPlainTextEdit::textChanged, this, &KeysWindow::keyListEdited);
    m_keyList->installEventFilter(this);
    m_chooser->lineEdit()->installEventFilter(this);
    connect(m_followReference, &QCheckBox::toggled, this, &KeysWindow::referenceTicked);
    connect(m_bar, &QToolButton::clicked, this, &KeysWindow::showButtonBar);
    connect(m_hide, &QPushButton::clicked, this, &QWidget::hide);

    // Rows are loaded before the first refresh, so the first drawing already has them.
    m_classification.loadRows();
    refresh();
}

KeysWindow::~KeysWindow()
{
    // The observer is cleared only if it is still this window, so an observer set later stays in
    // place.
    if (m_ws.observer == this)
        m_ws.observer = nullptr;
}

void KeysWindow::setLegend(Legend* legend) { m_legend = legend ? legend : m_ownLegend.get(); }

bool KeysWindow::referenceFollowed() const { return m_followReference->isChecked(); }

// Showing the working copy ---------------------------------------------------

void KeysWindow::ideaShown() { refresh(); }

void KeysWindow::editStateChanged(bool) { refresh(); }

void KeysWindow::keyListChanged() { refresh(); }

void KeysWindow::refresh()
{
    // An idea with no identifier shows kNoIdea; comparing with the label already shown detects a
    // change of idea.
    const QString id = m_ws.idea().id.isEmpty() ? kNoIdea : m_ws.idea().id;
    if (m_id->text() != id) {
        // Another idea: the chooser goes and the grid loses its highlight.
        showChooser(false);
        // m_showing keeps the handler from taking the cleared current cell for a move by the
        // person.
        m_showing = true;
        m_grid->setCurrentCell(-1, -1);
        m_grid->clearSelection();
        m_showing = false;
    }
    showLabels();
    showGrid();
    showKeyList();
}

void KeysWindow::showLabels()
{
    const CurrentIdea& idea = m_ws.idea();
    m_id->setText(idea.id.isEmpty() ? kNoIdea : idea.id);
    m_created->setText(idea.creationLabel);
    m_updated->setText(idea.updateLabel);
    m_reference->setText(idea.reference.trimmed());
}

void KeysWindow::showGrid()
{
    const QList<KeyLine>& lines = m_ws.idea().keyLines;
    m_showing = true;
    // With three key lines the grid has four rows, the last one with two empty cells.
    m_grid->setRowCount(int(lines.size()) + 1); // and one empty row after the last
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const bool line = row < lines.size();
        setCell(m_grid, row, 0, line ? lines[row].label : QString());
        setCell(m_grid, row, 1, line ? lines[row].value : QString());
    }
    // The columns are fitted after all the texts are in.
    m_columns->fit();
    m_showing = false;
}

void KeysWindow::showKeyList()
{
    const CurrentIdea& idea = m_ws.idea();
    // The box is rewritten only when its text differs, since setPlainText resets its caret and
    // undo history.
    if (m_keyList->toPlainText() != idea.keyList) {
        m_showing = true;
        m_keyList->setPlainText(idea.keyList);
        m_showing = false;
        // A list written by the program (the analysis) is no edit by hand.
        m_recordedKeyList = idea.keyList;
    }
    // The stop button shows only while analysis is not allowed.
    m_stop->setVisible(!idea.analysisAllowed);
}

void KeysWindow::showChooser(bool shown)
{
    m_chooser->setVisible(shown);
    m_erase->setVisible(shown);
    m_validate->setVisible(shown);
}

// The key grid and its value chooser ----------------------------------------

int KeysWindow::chosenRow() const { return m_grid->currentRow(); }

void KeysWindow::chooseRow(int row)
{
    const ClassificationEditor::Choice choice = m_classification.chooseRow(row);
    if (!choice.shown) {
        showChooser(false);
        return;
    }
    m_showing = true;
    // Clearing the current index before setEditText shows the row's text without selecting any
    // item.
    m_chooser->clear();
    m_chooser->addItems(choice.items);
    m_chooser->setCurrentIndex(-1);
    m_chooser->setEditText(choice.text);
    m_showing = false;
    showChooser(true);
}

void KeysWindow::chooserTyped() { m_classification.typed(); }

void KeysWindow::chooserPicked(int index)
{
    // A picked item goes straight into the chosen row; typed text waits for the validate button.
    m_classification.putValue(chosenRow(), m_chooser->itemText(index));
    showGrid();
}

void KeysWindow::validateValue()
{
    m_classification.validate(chosenRow(), m_chooser->currentText());
    showGrid();
}

void KeysWindow::eraseValue()
{
    // The box is emptied before the row's value is erased, and the grid is then redrawn.
    m_chooser->setEditText(QString());
    m_classification.erase(chosenRow());
    showGrid();
}

// The key list box and the buttons ------------------------------------------

bool KeysWindow::keyListKey(QKeyEvent* event)
{
    // Keys that change no text pass on untouched. For the others, the commands decide, and
    // returning true swallows a refused key.
    if (!keyChangesText(event, m_keyList->tabChangesFocus()))
        return false;
    return !m_ws.commands().keystroke(false); // refused keys beep and go no further
}

void KeysWindow::keyListEdited()
{
    // Only the person's edits are stored; text set by showKeyList runs with m_showing set.
    if (!m_showing)
        m_ws.idea().keyList = m_keyList->toPlainText();
}

void KeysWindow::analyse()
{
    m_ws.editor().editOnTyping(1);
    // Analysis runs only when the commands allow it now; refresh then redraws either way.
    if (m_ws.commands().canAnalyseNow())
        m_ws.analysis().analyseIdea(true);
    refresh();
}

void KeysWindow::configure() { AnalysisOptionsDialog::configure(m_ws.analyzer(), m_ws.session().settings(), this); }

void KeysWindow::referenceTicked(bool ticked)
{
    // Unticking always hides the reference window; ticking asks for it only when the
    // classification says it can be shown.
    if (!ticked)
        Q_EMIT referenceWindowRequested(false);
    else if (m_classification.referenceCanBeShown())
        Q_EMIT referenceWindowRequested(true);
}

// The button's top-left corner in screen coordinates, so the bar opens at the button.
void KeysWindow::showButtonBar() { Q_EMIT buttonBarRequested(m_bar->mapToGlobal(QPoint(0, 0))); }

// Events ----------------------------------------------------------------------

bool KeysWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Escape and Return in the key list or the chooser's box are taken here before the control can
    // handle them.
    if (type == QEvent::KeyPress && (watched == m_keyList || watched == m_chooser->lineEdit())) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (closesWindow(key)) {
            m_hide->click(); // the default button
            return true;
        }
        // Other keys in the chooser pass on; in the key list, keyListKey decides.
        return watched == m_keyList && keyListKey(key);
    }
    if (watched == m_keyList && type == QEvent::FocusIn) {
        // The text on entry is recorded. On leaving, the commands get that earlier text, then the
        // record is updated and the box redrawn from the idea.
        m_recordedKeyList = m_keyList->toPlainText();
    } else if (watched == m_keyList && type == QEvent::FocusOut) {
        m_ws.commands().keyListFocusLost(m_recordedKeyList);
        m_recordedKeyList = m_keyList->toPlainText();
        showKeyList();
    } else if (type == QEvent::MouseMove) {
        auto* widget = static_cast<QWidget*>(watched);
        if (m_legends.contains(widget)) {
            m_legend->show(m_legends.value(widget), widget->geometry(), m_legendPanel);
            if (m_legend == m_ownLegend.get())
                m_legend->place(); // no loop places this one
        } else if (m_legendHiders.contains(widget) && !passedOnByControl(widget, static_cast<QMouseEvent*>(event), m_legends)) {
            m_legend->hide();
        }
    }
    // Apart from the keys above, no event is consumed.
    return false;
}

void KeysWindow::keyPressEvent(QKeyEvent* event)
{
    if (closesWindow(event))
        m_hide->click(); // Escape and Enter: the default button "&Cacher"
    else
        QWidget::keyPressEvent(event);
}

void KeysWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Refreshing on every show means a window shown again draws the idea as it is now.
    refresh();
}

} // namespace velarin::ui
