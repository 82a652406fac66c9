/*
 * Builds the floating button bar: a column with a close button and one tool button per kButtons
 * entry, and beside it a vertical scroll bar framed by first and last buttons. A click emits
 * commandRequested, or mainWindowRequested for the entry carrying MainCommand::Count. The scroll
 * bar mirrors the idea list: setListState sets its range and value with its signals blocked, so
 * only a person's moves or the first and last buttons emit placeChosen. Showing or activating the
 * bar emits activated, so that its owner can push the list state back in.
 */
#include "ui/mainwindow/ButtonBar.h"

#include "core/mainwindow/MainLayout.h"
#include "ui/mainwindow/ToolIcons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velarin::ui {

namespace {

using Picture = ToolIcons::Picture;

// One button of the column: index gives its object name, "Cmd" followed by the number, picture its
// icon, tip its tooltip and command what a click asks for.
struct BarButton {
    int index;
    Picture picture;
    const char* tip;
    MainCommand command;
};

// Top to bottom, below the close button.
const BarButton kButtons[] = {
    {2, Picture::Word, "Document dans le traitement de texte", MainCommand::OpenDocument},
    {3, Picture::Keys, "Clefs", MainCommand::Keys},
    {6, Picture::Reference, "Référence", MainCommand::Reference},
    {4, Picture::KeySearch, "Recherche sur clefs", MainCommand::CentredKeySearch},
    {7, Picture::HideKeySearch, "Cacher la recherche sur clefs", MainCommand::HideKeySearch},
    {5, Picture::List, "Recherches et liste", MainCommand::IdeaList},
    {1, Picture::Plan, "Plan", MainCommand::Plan},
    {0, Picture::Window, "Fenêtre principale", MainCommand::Count},
};

} // namespace

ButtonBar::ButtonBar()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                           | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Boutons"));
    setWindowTitle(QStringLiteral("Vela."));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    row->addLayout(column);
    QToolButton* close = addButton(QStringLiteral("CmdFermer"), ToolIcons::icon(Picture::Close),
                                   QStringLiteral("Fermer"));
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    column->addWidget(close);
    for (const BarButton& b : kButtons) {
        QToolButton* button = addButton(QStringLiteral("Cmd%1").arg(b.index), ToolIcons::icon(b.picture),
                                        QString::fromUtf8(b.tip));
        const MainCommand command = b.command;
        connect(button, &QToolButton::clicked, this, [this, command] {
            // MainCommand::Count is not a real command here; it marks the button that brings the
            // main window forward.
            if (command == MainCommand::Count)
                Q_EMIT mainWindowRequested();
            else
                Q_EMIT commandRequested(command);
        });
        column->addWidget(button);
    }
    // The stretch keeps the buttons packed at the top when the bar is taller than they need.
    column->addStretch();

    auto* scrollColumn = new QVBoxLayout;
    scrollColumn->setSpacing(1);
    row->addLayout(scrollColumn);
    QToolButton* first = addButton(QStringLiteral("CmdPremier"), ToolIcons::icon(Picture::First),
                                   QStringLiteral("Première idée de la liste"));
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("Defile"));
    QToolButton* last = addButton(QStringLiteral("CmdDernier"), ToolIcons::icon(Picture::Last),
                                  QStringLiteral("Dernière idée de la liste"));
    for (QToolButton* b : {first, last})
        b->setFixedSize(16, 16);
    scrollColumn->addWidget(first);
    scrollColumn->addWidget(m_scroll, 1);
    scrollColumn->addWidget(last);
    connect(first, &QToolButton::clicked, this, [this] { choose(m_scroll->minimum()); });
    connect(last, &QToolButton::clicked, this, [this] { choose(m_scroll->maximum()); });
    // actionTriggered comes from a person's moves, not from setValue, and it fires before the
    // value changes, so the slider position is the place to report.
    connect(m_scroll, &QScrollBar::actionTriggered, this, [this] {
        Q_EMIT placeChosen(m_scroll->sliderPosition());
    });
    // The width is given in twips and turned into pixels by MainLayout.
    setFixedWidth(MainLayout::pixels(kWidthTwips));
    // Starts empty: range 0 to 0 and a disabled scroll bar.
    setListState(0, -1);
}

QToolButton* ButtonBar::addButton(const QString& name, const QIcon& icon, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(tip);
    button->setAutoRaise(false);
    return button;
}

void ButtonBar::setListState(int count, int currentIndex)
{
    // Example: count 5 and currentIndex 2 give the range 0 to 4 at value 2; count 0 gives 0 to 0
    // and a disabled bar; an index of -1 or past the end leaves the value where it was.
    m_scroll->setEnabled(count > 0);
    // Blocks the scroll bar's signals until the method returns, so the range and value set from
    // the list reach no connected slot.
    const QSignalBlocker quiet(m_scroll);
    m_scroll->setRange(0, std::max(0, count - 1));
    if (currentIndex >= 0 && currentIndex <= m_scroll->maximum())
        m_scroll->setValue(currentIndex);
}

void ButtonBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Q_EMIT activated();
}

void ButtonBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only gaining activation counts; losing it also sends ActivationChange.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Q_EMIT activated();
}

void ButtonBar::choose(int index)
{
    // The first and last buttons stay enabled, so this check keeps them from choosing a place in
    // an empty list.
    if (!m_scroll->isEnabled())
        return;
    m_scroll->setValue(index);
    Q_EMIT placeChosen(index);
}

} // namespace velarin::ui
