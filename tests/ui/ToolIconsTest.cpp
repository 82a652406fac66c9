// The pictures of the tool buttons: the desktop's icon theme gives those it has
// a name for; the program draws the others, and those the theme lacks.
#include "FreeEditHost.h"
#include "ui/mainwindow/ButtonBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/ToolIcons.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velarin;

namespace {

// A desktop icon theme holding a few icons, the desktop's theme while it lives.
class IconTheme {
public:
    explicit IconTheme(const QStringList& names)
        : m_oldPaths(QIcon::themeSearchPaths()), m_oldName(QIcon::themeName())
    {
        const QString theme = m_root.filePath(QStringLiteral("essai"));
        QDir().mkpath(theme + QStringLiteral("/22x22"));
        QFile index(theme + QStringLiteral("/index.theme"));
        if (index.open(QIODevice::WriteOnly))
            index.write("[Icon Theme]\nName=essai\nDirectories=22x22\n\n[22x22]\nSize=22\nType=Fixed\n");
        QImage picture(22, 22, QImage::Format_ARGB32);
        picture.fill(Qt::darkGreen);
        for (const QString& name : names)
            picture.save(theme + QStringLiteral("/22x22/") + name + QStringLiteral(".png"));
        QIcon::setThemeSearchPaths({m_root.path()});
        QIcon::setThemeName(QStringLiteral("essai"));
    }
    ~IconTheme()
    {
        QIcon::setThemeSearchPaths(m_oldPaths);
        QIcon::setThemeName(m_oldName);
    }
    IconTheme(const IconTheme&) = delete;
    IconTheme& operator=(const IconTheme&) = delete;

private:
    QTemporaryDir m_root;
    QStringList m_oldPaths;
    QString m_oldName;
};

QIcon iconOf(const QWidget* window, const char* button)
{
    const auto* b = window->findChild<QToolButton*>(QString::fromUtf8(button));
    return b ? b->icon() : QIcon();
}

TEST(ToolIcons, TheDesktopsThemeFirstThenTheProgramsDrawings)
{
    const IconTheme theme({"document-new", "edit-find", "window-close"});
    test::FreeEditHost host;
    ui::MainWindow window;
    window.setEditHost(&host);
    const struct {
        const QWidget* window;
        const char* button;
        const char* themed; // nullptr: drawn by the program
    } cases[] = {
        {&window, "Command_nouveau", "document-new"},
        {&window, "CommandText", "edit-find"},
        {window.buttonBar(), "CmdFermer", "window-close"},
        {&window, "Command_couper", nullptr}, // the theme lacks "edit-cut"
        {&window, "Command_Plan", nullptr},   // no name fits a plan
    };
    for (const auto& c : cases) {
        const QIcon icon = iconOf(c.window, c.button);
        EXPECT_FALSE(icon.isNull()) << c.button;
        EXPECT_EQ(icon.name(), QString::fromUtf8(c.themed ? c.themed : "")) << c.button;
    }
}

} // namespace
