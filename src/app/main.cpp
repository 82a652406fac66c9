// velarin: the program with its windows.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setObjectName(QStringLiteral("fPpale"));
    w.setWindowTitle(QStringLiteral("Morvelle version 2.NTi béta"));
    w.show();
    return QApplication::exec();
}
