// The reference window's controls: the button row, the menus, and the field
// box built from the columns of the reference table.
#include "ui/references/ReferenceWindow.h"

#include "core/shell/Legend.h"
#include "core/shell/Session.h"
#include "ui/keys/DialogControls.h"
#include "ui/mainwindow/ToolIcons.h"
#include "ui/shell/LegendLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace velarin::ui {

namespace {

// 1440 twips per inch at 96 pixels per inch gives 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;

// Editor widths by the column's type, in twips.
int editorWidth(FieldType type)
{
    // Widths in pixels come from dividing by kTwipsPerPixel: Double gives 2200 / 15 = 146 px, and
    // any other type falls back to 3250 / 15 = 216 px.
    switch (type) {
    case FieldType::YesNo:
        return 850;
    case FieldType::Integer:
        return 900;
    case FieldType::Long:
        return 1100;
    case FieldType::Single:
        return 1800;
    case FieldType::Double:
        return 2200;
    case FieldType::Date:
        return 2000;
    default:
        return 3250;
    }
}

// With the default empty key sequence the entry has no shortcut.
QAction* entry(QMenu* menu, const QString& caption, const QKeySequence& keys = {})
{
    QAction* a = menu->addAction(caption);
    a->setShortcut(keys);
    return a;
}

} // namespace

QToolButton* ReferenceWindow::button(const char* name, const QString& caption, const QString& legend)
{
    auto* b = named(new QToolButton(this), QString::fromUtf8(name));
    b->setText(caption);
    b->setAutoRaise(true);
    // Mouse tracking lets MouseMove reach eventFilter without a pressed button, and the entry in
    // m_legends is what the filter looks up to show the button's legend.
    b->setMouseTracking(true);
    b->installEventFilter(this);
    m_legends.insert(b, legend);
    return b;
}

void ReferenceWindow::buildButtons()
{
    using P = ToolIcons::Picture;
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto picture = [](QToolButton* b, P p) {
        b->setIcon(ToolIcons::icon(p));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return b;
    };
    QToolButton* fresh = picture(button("Command_nouveau", QStringLiteral("Nouvelle"), QStringLiteral(" Nouvelle référence ")), P::NewIdea);
    m_save = picture(button("Command_enregistrer", QStringLiteral("Enregistrer"), QStringLiteral(" Enregistrer la référence ")), P::Save);
    m_identifier = named(new QLabel(this), QStringLiteral("Référence"));
    m_identifier->setFrameShape(QFrame::Panel);
    m_identifier->setFrameShadow(QFrame::Sunken);
    // The identifier panel is at least as wide as twelve "W" characters in its font.
    m_identifier->setMinimumWidth(m_identifier->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWWW")));
    m_link = button("CommandLier", QStringLiteral("Lier"), QStringLiteral(" Lier "));
    QToolButton* unlink = button("CommandDélier", QStringLiteral("Délier"), QStringLiteral(" Délier "));
    QToolButton* cut = picture(button("Command_couper", QStringLiteral("Couper"), QStringLiteral(" Couper ")), P::Cut);
    QToolButton* copy = picture(button("Command_Copier", QStringLiteral("Copier"), QStringLiteral(" Copier ")), P::Copy);
    QToolButton* paste = picture(button("Command_coller", QStringLiteral("Coller"), QStringLiteral(" Coller ")), P::Paste);
    QToolButton* search = picture(button("CommandRech", QStringLiteral("Recherche"), QStringLiteral(" Recherche et liste ")), P::KeySearch);
    QToolButton* main = picture(button("CommandIdée", QStringLiteral("Idée"), QStringLiteral(" Fenêtre principale ")), P::Window);
    QToolButton* ideas = picture(button("CommandListeIdées", QStringLiteral("Idées"), QStringLiteral(" Idées liées ")), P::List);
    m_readOnly = named(new QLabel(QStringLiteral("Lecture seule"), this), QStringLiteral("LabelReadOnly"));
    // The filter locks the reference when this label is pressed.
    m_readOnly->installEventFilter(this);
    auto* hide = named(new QToolButton(this), QStringLiteral("CommandOk"));
    hide->setText(QStringLiteral("&Cacher"));
    for (QWidget* w : std::initializer_list<QWidget*>{fresh, m_save, m_identifier, m_link, unlink, cut, copy, paste,
                                                      search, main, ideas, m_readOnly})
        row->addWidget(w);
    // The stretch pushes "&Cacher" to the far right of the button row.
    row->addStretch();
    row->addWidget(hide);
    // The vertical layout begins with the button row; buildFieldBox appends the field box below
    // it.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 4);
    column->addWidget(bar);
    setCentralWidget(central);

    connect(fresh, &QToolButton::clicked, this, &ReferenceWindow::runNew);
    connect(m_save, &QToolButton::clicked, this, &ReferenceWindow::runSave);
    connect(m_link, &QToolButton::clicked, this, &ReferenceWindow::runLink);
    connect(unlink, &QToolButton::clicked, this, [this] { m_ref.unlinkIdea(); });
    connect(cut, &QToolButton::clicked, this, [this] { runEdit([](QLineEdit* l) { l->cut(); }); });
    connect(copy, &QToolButton::clicked, this, [this] { runEdit([](QLineEdit* l) { l->copy(); }); });
    connect(paste, &QToolButton::clicked, this, [this] { runEdit([](QLineEdit* l) { l->paste(); }); });
    // The button asks for the centred search window, while the "&Sélection" menu entry emits
    // searchRequested instead.
    connect(search, &QToolButton::clicked, this, &ReferenceWindow::centredSearchRequested);
    connect(main, &QToolButton::clicked, this, &ReferenceWindow::mainWindowRequested);
    connect(ideas, &QToolButton::clicked, this, &ReferenceWindow::runLinkedIdeas);
    connect(hide, &QToolButton::clicked, this, &ReferenceWindow::hideReleased);
}

QMenu* ReferenceWindow::buildReferenceMenu()
{
    QMenu* m = menuBar()->addMenu(QStringLiteral("&Référence"));
    QAction* table = entry(m, QStringLiteral("&Table..."), QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(table, &QAction::triggered, this, &ReferenceWindow::runChooseTable);
    connect(entry(m, QStringLiteral("&Nouvelle        "), QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered,
            this, &ReferenceWindow::runNew);
    m_saveAction = entry(m, QStringLiteral("&Enregistrer"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_saveAction, &QAction::triggered, this, &ReferenceWindow::runSave);
    connect(entry(m, QStringLiteral("&Supprimer")), &QAction::triggered, this, &ReferenceWindow::runDelete);
    m_linkAction = entry(m, QStringLiteral("&Lier"), QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(m_linkAction, &QAction::triggered, this, &ReferenceWindow::runLink);
    m_unlinkAction = entry(m, QStringLiteral("&Délier"), QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(m_unlinkAction, &QAction::triggered, this, [this] { m_ref.unlinkIdea(); });
    // The unlink entry is re-evaluated each time the menu opens, because linking can change
    // between openings.
    connect(m, &QMenu::aboutToShow, this, &ReferenceWindow::updateReferenceMenu);
    return m;
}

QMenu* ReferenceWindow::buildEditMenu()
{
    QMenu* m = menuBar()->addMenu(QStringLiteral("&Edition   "));
    // The order of entries fixes the indices of m_editActions that updateEditMenu relies on.
    const struct {
        const char* caption;
        QKeySequence keys;
        void (*command)(QLineEdit*);
    } entries[] = {{"&Couper            ", QKeySequence(Qt::CTRL | Qt::Key_X), [](QLineEdit* l) { l->cut(); }},
                   {"Co&pier", QKeySequence(Qt::CTRL | Qt::Key_C), [](QLineEdit* l) { l->copy(); }},
                   {"C&oller", QKeySequence(Qt::CTRL | Qt::Key_V), [](QLineEdit* l) { l->paste(); }},
                   {"Coller avec &liaison", QKeySequence(), [](QLineEdit* l) { l->paste(); }},
                   {"E&ffacer", QKeySequence(Qt::Key_Delete), [](QLineEdit* l) { l->del(); }}};
    for (const auto& e : entries) {
        QAction* a = entry(m, QString::fromUtf8(e.caption), e.keys);
        a->setShortcutContext(Qt::WidgetShortcut); // the field's own keys stay its own
        // The function pointer is copied so that each lambda captures its own command, not the
        // loop variable.
        const auto command = e.command;
        connect(a, &QAction::triggered, this, [this, command] { runEdit(command); });
        m_editActions << a;
    }
    connect(m, &QMenu::aboutToShow, this, &ReferenceWindow::updateEditMenu);
    return m;
}

void ReferenceWindow::buildMenus()
{
    buildReferenceMenu();
    buildEditMenu();
    QMenu* m = menuBar()->addMenu(QStringLiteral("&Sélection"));
    connect(entry(m, QStringLiteral("&Recherche et liste..."), QKeySequence(Qt::CTRL | Qt::Key_L)), &QAction::triggered,
            this, &ReferenceWindow::searchRequested);
    m_linkedAction = entry(m, QStringLiteral("&Idées liées..."));
    connect(m_linkedAction, &QAction::triggered, this, &ReferenceWindow::runLinkedIdeas);
    // "&Idées liées..." is enabled only when the reference has at least one link.
    connect(m, &QMenu::aboutToShow, this, [this] { m_linkedAction->setEnabled(m_ref.links() >= 1); });
}

void ReferenceWindow::buildFieldBox()
{
    m_box = named(new QScrollArea(this), QStringLiteral("Cadre"));
    m_box->setFrameShadow(QFrame::Sunken);
    m_box->setWidgetResizable(true);
    m_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With widgetResizable set, the panel follows the scroll area's width, and horizontal
    // scrolling is turned off.
    m_panel = new QWidget(m_box);
    m_grid = new QGridLayout(m_panel);
    m_grid->setContentsMargins(4, 2, 4, 2);
    m_grid->setVerticalSpacing(2);
    m_box->setWidget(m_panel);
    m_box->installEventFilter(this);
    centralWidget()->layout()->addWidget(m_box);

    // The value box is a child of the panel but is left out of the grid, so it floats over the
    // rows at the place offerValues gives it.
    m_valueBox = named(new QWidget(m_panel), QStringLiteral("ListeValeurs"));
    auto* row = new QHBoxLayout(m_valueBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* ok = named(new QToolButton(m_valueBox), QStringLiteral("CommandClefOk"));
    ok->setText(QStringLiteral("✓"));
    auto* clear = named(new QToolButton(m_valueBox), QStringLiteral("CommandClefEff"));
    clear->setText(QStringLiteral("✗"));
    m_values = named(new QComboBox(m_valueBox), QStringLiteral("ComboClefs"));
    m_values->setEditable(true);
    row->addWidget(ok);
    row->addWidget(clear);
    row->addWidget(m_values, 1);
    m_valueBox->hide();
    connect(ok, &QToolButton::clicked, this, [this] { applyValue(true); });
    // ✗ empties only the combo box's text; nothing is applied to the field.
    connect(clear, &QToolButton::clicked, m_values, &QComboBox::clearEditText);
    // Picking an item applies it without remembering it; only ✓ remembers.
    connect(m_values, &QComboBox::activated, this, [this] { applyValue(false); });
}

bool ReferenceWindow::fieldsMatchForm() const
{
    const ReferenceForm& form = m_ref.form();
    // Matching is by count and names only, so a column whose type changes under the same name
    // keeps its existing editor.
    if (m_labels.size() != form.count())
        return false;
    for (int i = 0; i < form.count(); ++i)
        if (m_labels[i]->text() != form.field(i).name)
            return false;
    return true;
}

void ReferenceWindow::addEditor(int i, const ReferenceField& field)
{
    auto* label = named(new QLabel(field.name, m_panel), QStringLiteral("Label%1").arg(i + 1));
    // Labels are at least 1575 / 15 = 105 px wide.
    label->setMinimumWidth(1575 / kTwipsPerPixel);
    QWidget* editor = nullptr;
    if (field.type == FieldType::YesNo) {
        auto* box = new QCheckBox(m_panel);
        // Check boxes report directly through fieldTicked, bypassing fieldTyped and its m_showing
        // guard; clicked is emitted only by user action.
        connect(box, &QCheckBox::clicked, this, [this, i](bool on) { m_ref.fieldTicked(i, on); });
        editor = box;
    } else {
        auto* line = new QLineEdit(m_panel);
        connect(line, &QLineEdit::textEdited, this, [this, i](const QString& text) { fieldTyped(i, text); });
        // Return moves focus to the next widget, whose FocusIn in eventFilter then selects that
        // field.
        connect(line, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        // The read-only state is applied when the editor is built.
        line->setReadOnly(m_ref.readOnly());
        editor = line;
    }
    // Object names are 1-based: field 0 becomes "Champ1".
    editor->setObjectName(QStringLiteral("Champ%1").arg(i + 1));
    editor->setAccessibleName(field.name);
    const int width = editorWidth(field.type) / kTwipsPerPixel;
    // A date editor gets at least 2000 / 15 = 133 px, widened if the sample date-and-time text
    // needs more.
    editor->setFixedWidth(field.type == FieldType::Date ? std::max(width, editor->fontMetrics().horizontalAdvance(
                                                                              QStringLiteral("00 MMMM 0000 00:00 ")))
                                                        : width);
    editor->installEventFilter(this);
    m_grid->addWidget(label, i, 0);
    m_grid->addWidget(editor, i, 1, Qt::AlignLeft);
    m_labels << label;
    m_editors << editor;
}

void ReferenceWindow::rebuildFields()
{
    // The value box is hidden and m_valueField cleared before the editors it indexes are deleted;
    // m_selected is reset for the same reason.
    hideValues();
    qDeleteAll(m_labels);
    qDeleteAll(m_editors);
    m_labels.clear();
    m_editors.clear();
    m_selected = 0;
    const ReferenceForm& form = m_ref.form();
    for (int i = 0; i < form.count(); ++i)
        addEditor(i, form.field(i));
    // The stretch row after the last field keeps the rows packed at the top.
    m_grid->setRowStretch(form.count(), 1);
    m_grid->setColumnStretch(1, 1);
    // The box shows RefPresenteNbClef rows at most; a scroll bar moves the others by a row.
    const int rowHeight = m_editors.isEmpty() ? 24 : m_editors.first()->sizeHint().height() + m_grid->verticalSpacing();
    // At least one row is shown, but never more than the form has; a form with no fields gives 0.
    const int shownRows = std::min<int>(static_cast<int>(form.count()), std::max(1, m_ref.shownRows()));
    const QMargins margins = m_grid->contentsMargins();
    // With 8 rows shown, 24 px rows, spacing 2, a top margin of 2 and a frame width of 1, the
    // height is 8 × 24 − 2 + 2 + 2 = 194 px.
    m_box->setFixedHeight(shownRows * rowHeight - m_grid->verticalSpacing() + margins.top() + 2 * m_box->frameWidth());
    m_box->verticalScrollBar()->setSingleStep(rowHeight);
    m_box->verticalScrollBar()->setPageStep(shownRows * rowHeight);
    // The scroll bar is shown only when more fields exist than fit in the box.
    m_box->setVerticalScrollBarPolicy(form.count() > shownRows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    adjustSize();
}

} // namespace velarin::ui
