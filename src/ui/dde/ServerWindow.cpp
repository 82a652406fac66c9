/*
 * Builds the top-level server window: a panel with the link checkbox and a read-only line edit for
 * the hot spot value, above a read-only log view. showLog replaces the whole log text and scrolls
 * to its last line.
 */
#include "ui/dde/ServerWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velarin::ui {

ServerWindow::ServerWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ServeurDDE"));
    setWindowTitle(QStringLiteral("Pallador: Serveur DDE"));
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    m_link = new QCheckBox(kLinkCaption, panel);
    m_link->setObjectName(QStringLiteral("CheckLiaison"));
    auto* label = new QLabel(QStringLiteral("Point chaud: "), panel);
    m_hotSpot = new QLineEdit(panel);
    m_hotSpot->setObjectName(QStringLiteral("HotSpot"));
    m_hotSpot->setReadOnly(true);
    label->setBuddy(m_hotSpot);
    auto* top = new QHBoxLayout(panel);
    top->addWidget(m_link);
    top->addSpacing(12);
    top->addWidget(label);
    top->addWidget(m_hotSpot, 1);
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("Texte1"));
    m_log->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(m_log, 1);
    resize(520, 320);
}

void ServerWindow::showLog(const QString& text)
{
    m_log->setPlainText(text);
    // Setting the scroll bar to its maximum keeps the newest entries in view after each full
    // replacement of the text.
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

} // namespace velarin::ui
