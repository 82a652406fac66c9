/*
 * A borderless, always-on-top tool window holding one raised, centred label; each new text also
 * re-centres the window horizontally on the primary screen, a little above mid-height.
 */
#include "ui/shell/StatusWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace velarin::ui {

StatusWindow::StatusWindow()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fStatus"));
    // Showing the status does not take focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label"));
    m_label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    setFixedSize(353, 17 + 4); // 5295 x 255 twips, with room for the panel's frame
}

void StatusWindow::setText(const QString& text)
{
    m_label->setText(text);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Multiplying by 85 then dividing by 200 puts the top edge at 42.5% of the available
        // height: on an area 1000 pixels tall starting at 0, y is 425.
        move(area.center().x() - width() / 2, area.top() + area.height() * 85 / 200);
    }
}

QString StatusWindow::text() const { return m_label->text(); }

} // namespace velarin::ui
