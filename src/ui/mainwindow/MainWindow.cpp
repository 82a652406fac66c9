#include "ui/mainwindow/MainWindow.h"

#include "ui/shell/LegendLabel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace velarin::ui {

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("fPpale"));
    setWindowTitle(QStringLiteral("Morvelle version 2.NTi béta"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Fond"));
    setCentralWidget(central);
    m_legend = new LegendLabel(central);
}

void MainWindow::placeAtStart()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(area.left(), area.top(), area.width(), std::max(200, area.height() - 80));
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (onCloseBox && !onCloseBox())
        event->ignore();
    else
        event->accept();
}

} // namespace velarin::ui
