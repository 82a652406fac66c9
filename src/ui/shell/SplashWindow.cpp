/*
 * Builds the frameless splash window: a bold program name at three times the label's default point
 * size above a subtitle, both centred, white on black.
 */
#include "ui/shell/SplashWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velarin::ui {

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Bienvenue"));
    setWindowTitle(QStringLiteral("Velarin"));
    setStyleSheet(QStringLiteral("background: black; color: white;"));
    auto* name = new QLabel(QStringLiteral("Velarin"), this);
    name->setObjectName(QStringLiteral("Nom"));
    QFont big = name->font();
    // Scaled from the label's own font rather than set to a fixed size.
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    name->setFont(big);
    auto* subtitle = new QLabel(QStringLiteral("Gestion d'idées et production de textes"), this);
    subtitle->setObjectName(QStringLiteral("SousTitre"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 30);
    layout->addWidget(name, 0, Qt::AlignCenter);
    layout->addWidget(subtitle, 0, Qt::AlignCenter);
}

} // namespace velarin::ui
