// velarin: the program with its windows.
#include "ui/shell/ProgramShell.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace {

// Errors that reach the event loop go to the program's global error handler.
class VelarinApplication : public QApplication {
public:
    using QApplication::QApplication;
    velarin::ui::ProgramShell* shell = nullptr;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            report(QString::fromUtf8(e.what()));
        } catch (...) {
            report(QStringLiteral("erreur inconnue"));
        }
        return false;
    }

private:
    void report(const QString& text)
    {
        if (shell)
            shell->handleGlobalError(text);
    }
};

} // namespace

int main(int argc, char** argv)
{
    VelarinApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velarin"));
    QApplication::setApplicationVersion(QStringLiteral(VELARIN_VERSION));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);

    velarin::SystemClock clock;
    velarin::ui::ProgramShell shell(clock);
    app.shell = &shell;
    if (!shell.start(QApplication::arguments().mid(1)))
        return 0;
    return QApplication::exec();
}
