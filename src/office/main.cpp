// velarin-office: the live link's partner.  It talks to the person's
// LibreOffice through UNO and to the program through its standard input and
// output, one request and one answer per line, so that a fault of the office
// connection never reaches the program's windows.
#include "office/OfficeSession.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

int main(int argc, char* argv[])
{
    // The office's own libraries and type libraries are found from its program folder.
    if (!std::getenv("URE_BOOTSTRAP"))
        setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" VELARIN_OFFICE_PROGRAM_DIR "/fundamentalrc", 1);
    // The answers keep standard output to themselves: whatever the office's
    // libraries print goes to the error output.
    FILE* answers = fdopen(dup(STDOUT_FILENO), "w");
    if (!answers || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    QCoreApplication app(argc, argv);
    velarin::office::OfficeSession session;
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto request = velarin::OfficeMessage::parse(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        if (request.word == velarin::OfficeVerb::Quit)
            break;
        const QByteArray answer = session.answer(request).line().toUtf8() + '\n';
        fwrite(answer.constData(), 1, size_t(answer.size()), answers);
        fflush(answers);
    }
    return 0;
}
